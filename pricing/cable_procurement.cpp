/*
 * Works out what a cable costs to supply under a contract. A base price from an enciphered JSON
 * price list is raised by the contract's percentages for the cable's section class, lowered by its
 * discount and then moved with the copper price. FindBasePrice picks the base price from the list,
 * ReadContract gathers the percentages and copper terms, and ComputeSupplyPrice joins the two.
 * Failures travel as values: a missing list as nullopt, a missing price as a reason, an unusable
 * contract as a text, and ComputeSupplyPrice writes the last two into the formula in place of a
 * result. Apart from constants nothing is kept between calls.
 */
#include "cable_procurement.h"

#include <QFileInfo>
#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/atomic_file.h"
#include "platform/cached_text_cipher.h"
#include "platform/file_read.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/json_records.h"
#include "platform/json_writer.h"
#include "platform/number_text.h"
#include "pricing/text_between.h"

namespace cable_procurement {

namespace {

// Names both the contract's general section and the key of the note within it, so ReadContract
// passes it twice for the note.
const QString kExplanation = QStringLiteral("说明");
const QString kSelection = QStringLiteral("当前选择：");

// The share of a cable's price that follows the copper price.
constexpr double kCopperShare = 0.75;

// The key is a plain UTF-16 pointer so that the table can be constexpr; ReadContract makes the
// QString. ComputeSupplyPrice spells the same keys out again, and the two must agree, because
// Contract::Percent answers 0 for a key it does not hold.
struct PercentKey {
    const char16_t* key;
    int fallback;
};

// The contract's percentages and their values when a key is missing.
constexpr PercentKey kPercentKeys[] = {
    {u"YJV", 2}, {u"A类", 3},           {u"B类", 3},  {u"C类", 3},   {u"NH", 17},  {u"WD", 5},
    {u"FZ", 5},  {u"柔性矿物绝缘", 23}, {u"20KV", 3}, {u"NH调", -2}, {u"WD调", 0},
};

// Every outcome that ComputeSupplyPrice explains, price or refusal, ends with the contract's note.
QString Explained(const Contract& contract, const QString& first) {
    return first + QStringLiteral("\r\n\r\n说明：\r\n") + contract.note;
}

// The members of an entry, in the order of ListEntry.
constexpr std::string_view kEntryFields[] = {"材料名称", "型号规格", "年度", "投标基准单价"};
// Sizes the arrays of ListBuilder. Record also names its four texts one by one, so a further field
// needs a change there too.
constexpr std::size_t kFieldCount = std::size(kEntryFields);

// Builds the list from the entries of its text as they are read, never as a whole tree of
// values. Types and years repeat from entry to entry: a value the same as the entry before's
// shares that entry's text.
class ListBuilder : public json_records::Sink {
public:
    // The list is filled in place and must outlive the builder.
    explicit ListBuilder(PriceList& list) : list_(list) {}

    // Only the entries are dropped. last_ and texts_ may stay, since each text is still the
    // decoded form of the bytes beside it.
    void Restart() override { list_.clear(); }
    void Record(std::span<const std::string> fields) override {
        for (std::size_t f = 0; f < kFieldCount; ++f) {
            // Bytes are compared before anything is decoded, so a repeated type or year costs no
            // conversion. decoded_ covers the first entry: an empty first field would otherwise
            // equal the still empty last_ and be skipped.
            if (!decoded_ || fields[f] != last_[f]) {
                last_[f] = fields[f];
                texts_[f] = json_writer::FromUtf8(fields[f]);
            }
        }
        decoded_ = true;
        // Copying a QString only shares its data, which is how entries with the same year come to
        // hold one text between them.
        list_.push_back({texts_[0], texts_[1], texts_[2], texts_[3]});
    }

private:
    PriceList& list_;
    bool decoded_ = false;
    std::array<std::string, kFieldCount> last_;
    std::array<QString, kFieldCount> texts_;
};

// The builder may have added entries before the reading fails; they are dropped with the local
// list, so a caller gets a whole list or none.
std::optional<PriceList> ParsePriceListUtf8(std::string_view json) {
    PriceList list;
    ListBuilder builder(list);
    if (!json_records::Read(json, "data", kEntryFields, builder)) return std::nullopt;
    return list;
}

}  // namespace

// ---- Price list ---------------------------------------------------------------------------

std::optional<PriceList> ParsePriceList(const QString& json) {
    return ParsePriceListUtf8(json.toStdString());
}

// A file that cannot be read and a text that cannot be parsed both give nullopt; the caller cannot
// tell them apart.
std::optional<PriceList> ReadPriceList(const QString& path, const QString& password) {
    file_read::Result read = file_read::ReadRegularFile(path);
    if (read.status != file_read::Status::Ok) return std::nullopt;
    // A cached text is ASCII, whose bytes are their own UTF-8; a file holding any other byte is
    // no cached text either way.
    QByteArray enciphered = CachedTextBytes(read.bytes);
    // Lets go of the file's bytes before deciphering makes further copies of the text.
    read.bytes = QByteArray();
    return ParsePriceListUtf8(DecipherCachedBytes(std::move(enciphered), password).toStdString());
}

ListRead ReadPriceListVersion(const QString& path, const QString& password) {
    ListRead read;
    // Taken before the read on purpose. If the file changes in between, the list carries the older
    // version and a later comparison shows a difference; the other way round, old content could
    // pass for the new version.
    read.version = file_version::BeforeRead(path);
    read.list = ReadPriceList(path, password);
    return read;
}

// An existing file is left untouched whatever it holds, so true means that a file is there, not
// that ReadPriceList can use it.
bool EnsurePriceList(const QString& path, const QString& password) {
    if (QFileInfo::exists(path)) return true;
    return atomic_file::Write(path,
                              EncipherCachedText(DefaultPriceListJson(), password).toLatin1());
}

// Only neighbours within the year are merged: types A, A, B, A give A, B, A. One name per type
// therefore depends on the list keeping each type together.
QStringList TypeNames(const PriceList& list, const QString& year) {
    QStringList names;
    for (const ListEntry& e : list) {
        if (e.year != year) continue;
        if (names.isEmpty() || names.last() != e.type) names << e.type;
    }
    return names;
}

// nullopt means that the list could not be read; an empty result means that it was read but has
// nothing for this year.
std::optional<QStringList> LoadTypeNames(const QString& path, const QString& password,
                                         const QString& year) {
    const std::optional<PriceList> list = ReadPriceList(path, password);
    if (!list) return std::nullopt;
    return TypeNames(*list, year);
}

QStringList Models(const PriceList& list, const QString& year, const QString& type) {
    QStringList models;
    for (const ListEntry& e : list) {
        if (e.year == year && e.type == type) models << e.model;
    }
    return models;
}

// The search runs to the end, so of several entries with the same year, type and model the last
// one counts. The reasons go from wide to narrow: no list, no such year, no such cable, no price
// above 0. A price of 0 is reset because ComputeSupplyPrice only asks whether there is a price.
BasePrice FindBasePrice(const std::optional<PriceList>& list, const QString& year,
                        const QString& type, const QString& model) {
    if (!list) return {std::nullopt, kUnreadableList};
    bool yearFound = false;
    BasePrice found;
    for (const ListEntry& e : *list) {
        if (e.year != year) continue;
        yearFound = true;
        if (e.type == type && e.model == model) found.price = num::SingleFromText(e.price);
    }
    if (!yearFound) {
        found.reason = QStringLiteral("电缆价格表中没有") + year + QStringLiteral("年度的价格");
    } else if (!found.price) {
        found.reason = QStringLiteral("电缆价格表中没有所选电缆类型和型号规格的投标基准单价");
    } else if (!num::Greater(*found.price, 0)) {
        // An empty, non-numeric or zero price in the list is no price either.
        found.price.reset();
        found.reason = QStringLiteral("电缆价格表中所选型号规格的投标基准单价为空或为0");
    }
    return found;
}

// ---- Contract -----------------------------------------------------------------------------

int Contract::Percent(const QString& sectionClass, const QString& key) const {
    // An unknown section or key yields 0, so it adds nothing to the increase and raises no error.
    return percent.value(sectionClass).value(key);
}

// A missing percentage takes its fallback from kPercentKeys. Only the first percentage found too
// large is reported, but reading goes on, so the contract is filled either way.
Contract ReadContract(const QString& path) {
    Contract c;
    for (const QString& section : kSectionClasses) {
        QHash<QString, int>& keys = c.percent[section];
        // Whatever properties are ticked, the increase is a sum of some of these percentages:
        // it stays a whole number when the sum of their sizes does.
        qint64 sizes = 0;
        for (const PercentKey& k : kPercentKeys) {
            const QString key = QString::fromUtf16(k.key);
            const QString text = ini::ReadText(path, section, key, num::Plain(k.fallback));
            const int percent = num::WholeFromText(text);
            keys.insert(key, percent);
            // Widened before abs, since the size of the smallest int does not fit an int. With the
            // fallbacks a section comes to 66: the -2 counts as 2, so negative entries cannot hide
            // a large sum.
            sizes += std::abs(qint64(percent));
            if (c.unusable.isEmpty() &&
                (!num::Holds(text, num::Holder::Int) || sizes > qint64(num::kLargestInt))) {
                c.unusable = QStringLiteral("合同文件中") + section + QStringLiteral("的") + key +
                             QStringLiteral("百分比") + text.trimmed() +
                             QStringLiteral("过大，无法计算，请检查合同文件！");
            }
        }
    }
    c.brand = ini::ReadText(path, kExplanation, QStringLiteral("品牌"), QStringLiteral("江苏亨通"));
    c.year = ini::ReadText(path, kExplanation, QStringLiteral("年度"), QStringLiteral("2017-2019"));
    c.discount =
        ini::ReadText(path, kExplanation, QStringLiteral("协议合同价下浮率"), QStringLiteral("0"));
    // No fallback is given for these two. ComputeSupplyPrice refuses to calculate unless the
    // agreed copper price is above 0, while a cap that is not above 0 counts as no cap.
    c.agreedCopper = ini::ReadText(path, kExplanation, QStringLiteral("招标协议铜价"));
    c.copperCap = ini::ReadText(path, kExplanation, QStringLiteral("铜价上限"));
    c.note = ini::ReadText(path, kExplanation, kExplanation);
    // The file holds the line breaks of the note as the four characters \r\n, because an ini value
    // stays on one line; here they become real breaks.
    c.note.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"));
    return c;
}

bool EnsureContract(const QString& path) {
    if (QFileInfo::exists(path)) return true;
    return atomic_file::Write(path, DefaultContractBytes());
}

// With the fallback brand and year this reads 当前选择：江苏亨通(2017-2019年度).
QString SelectionLabel(const Contract& contract) {
    return kSelection + contract.brand + u'(' + contract.year + QStringLiteral("年度)");
}

// ---- Supply price -------------------------------------------------------------------------

int ModelSize(const QString& model) {
    // The size stands between the cross sign and a plus, as the 95 in 3×95+1×50. A model without a
    // plus, such as 3×95, gets one appended so that the text has an end. The letter X serves only
    // when there is no ×.
    const QString mark = model.contains(u'×') ? QStringLiteral("×") : QStringLiteral("X");
    const QString text = model.contains(u'+')
                             ? TextBetween(model, mark, QStringLiteral("+"), 1, true)
                             : TextBetween(model + u'+', mark, QStringLiteral("+"), 1, true);
    return num::WholeFromText(text);
}

// Upper bounds are inclusive: 9 is in the first class, 10 and 49 in the second, 50 and 120 in the
// third, 121 in the fourth. A size of 0 lands in the first.
QString SectionClassOf(int size) {
    if (size <= 9) return kSectionClasses[0];
    if (size <= 49) return kSectionClasses[1];
    if (size <= 120) return kSectionClasses[2];
    return kSectionClasses[3];
}

// These texts are also keys of the contract's percentages and go into the remark, so they cannot
// be reworded on their own.
QStringList FlameClasses() {
    return {QStringLiteral("A类"), QStringLiteral("B类"), QStringLiteral("C类")};
}

QString DefaultFlameClass() {
    return QStringLiteral("B类");
}

// Example: base price 100, discount 0.1, flame class B and fire at the fallback percentages give 3
// + 17 - 2 = 18, so k = 100 × 1.18 × 0.9 = 106.20. With agreed copper at 50000 and copper now at
// 60000, the factor is 1 + 0.75 × 10000 / 50000 = 1.15 and the price 122.13.
Supply ComputeSupplyPrice(const Contract& contract, const BasePrice& base, const Properties& p,
                          const QString& type, const QString& model, const QString& copper) {
    const QString section = SectionClassOf(ModelSize(model));
    Supply s;
    s.name = type;
    s.model = model;
    // Must come before the summing: sum is an int, and only a contract not marked unusable is
    // known to keep it in range.
    if (!contract.unusable.isEmpty()) {
        s.formula = Explained(contract, QStringLiteral("无法计算：") + contract.unusable);
        return s;
    }
    QStringList parts;
    int sum = 0;
    // An empty part adds its percentage without being named in the remark, as the two adjustments
    // below do.
    auto add = [&](bool on, const QString& key, const QString& part) {
        if (!on) return;
        sum += contract.Percent(section, key);
        if (!part.isEmpty()) parts << part;
    };
    add(p.crossLinked, QStringLiteral("YJV"), QStringLiteral("交联"));
    add(p.flame, p.flameClass, QStringLiteral("阻燃") + p.flameClass);
    add(p.fire, QStringLiteral("NH"), QStringLiteral("耐火"));
    add(p.halogenFree, QStringLiteral("WD"), QStringLiteral("无卤低烟"));
    add(p.irradiated, QStringLiteral("FZ"), QStringLiteral("辐照"));
    add(p.mineral, QStringLiteral("柔性矿物绝缘"), QStringLiteral("柔性矿物绝缘"));
    add(p.kv20, QStringLiteral("20KV"), QStringLiteral("20KV"));
    // Adjustments for combined properties, added on top of the single ones. Flame class B with
    // fire reads 阻燃B类+耐火(增加18%), the -2 showing only in the sum.
    add(p.flame && p.fire, QStringLiteral("NH调"), QString());
    add(p.flame && p.fire && p.halogenFree, QStringLiteral("WD调"), QString());
    s.increase = sum;
    // Changes only the model shown; the section class was taken from the model as passed in.
    if (p.kv20)
        s.model.replace(QStringLiteral("10KV"), QStringLiteral("20KV"), Qt::CaseInsensitive);
    if (!parts.isEmpty()) {
        s.remark =
            parts.join(u'+') + QStringLiteral("(增加") + num::Plain(sum) + QStringLiteral("%)");
    }

    // From here on a refusal still returns the name, model, increase and remark; only the price
    // stays unset.
    if (!base.price) {
        s.formula = Explained(contract, QStringLiteral("无法计算：") + base.reason + u'。');
        return s;
    }
    const double agreed = num::FromText(contract.agreedCopper);
    const double cap = num::FromText(contract.copperCap);
    const double q = num::FromText(copper);
    // The agreed price is the divisor below, so it has to be above 0 before the formula is
    // reached.
    if (!num::Greater(agreed, 0)) {
        s.formula =
            Explained(contract, QStringLiteral("无法计算：合同文件中的招标协议铜价缺失或为0。"));
        return s;
    }
    // Reaching the cap exactly already refuses. CheckCopperCap makes the same test for its
    // message, and the two should change together.
    if (num::Greater(cap, 0) && num::GreaterOrEqual(q, cap)) {
        s.formula = Explained(contract, QStringLiteral("无法计算：铜材价格已触及上限价") +
                                            contract.copperCap + QStringLiteral("元/吨。"));
        return s;
    }
    const double r = double(num::SingleFromText(contract.discount));
    // Dividing by 100.0 keeps the fraction, where whole numbers would turn 18 / 100 into 0. The
    // discount is a fraction too, not a percentage. k is rounded to single precision before v is
    // built on it, so merging the two steps can change the last digit of a price.
    const float k = num::Single(double(*base.price) * (1 + sum / 100.0) * (1 - r));
    const float v = num::Single(double(k) * (1 + kCopperShare * (q - agreed) / agreed));
    s.price = num::Fixed(v, 2);
    // Shows k with two decimals while the price comes from the unrounded k, so working the shown
    // formula by hand can differ slightly in the last digit.
    s.formula = Explained(contract, QStringLiteral("计算公式：") + num::Fixed(k, 2) +
                                        QStringLiteral("× (1 ＋ ") + num::Plain(kCopperShare) +
                                        QStringLiteral(" ×(") + copper + QStringLiteral("－") +
                                        contract.agreedCopper + QStringLiteral(")÷") +
                                        contract.agreedCopper + u')');
    return s;
}

// ---- Property boxes -----------------------------------------------------------------------

bool Kv20Enabled(const QString& model) {
    // Ignores case like the replacement in ComputeSupplyPrice, so a model that enables the box is
    // also one whose text changes.
    return model.contains(QStringLiteral("10KV"), Qt::CaseInsensitive);
}

// A model already marked YJV cannot be given the cross-linked increase on top, nor can a mineral
// insulated one.
bool CrossLinkedEnabled(const QString& model, bool mineral) {
    return !mineral && !model.contains(QStringLiteral("YJV"), Qt::CaseInsensitive);
}

// ---- Copper price -------------------------------------------------------------------------

std::optional<Message> CheckCopperCap(const QString& copper, const Contract& contract) {
    // Without a cap, or with copper below it, there is nothing to say. With a cap of 70000, 69999
    // passes and 70000 brings the message.
    const double cap = num::FromText(contract.copperCap);
    if (!num::Greater(cap, 0) || !num::GreaterOrEqual(num::FromText(copper), cap)) {
        return std::nullopt;
    }
    return Message{QStringLiteral("铜材价格已触及上限价") + contract.copperCap +
                       QStringLiteral("元/吨，无法计算，请重新填写！"),
                   QStringLiteral("提示："), msg::Icon::None};
}

// ---- Files --------------------------------------------------------------------------------

QString DefaultContractFile() {
    return install::CablePriceFolder() +
           QStringLiteral("/深圳工务署电缆战采（江苏亨通2017-2019）.ini");
}

// ---- Texts --------------------------------------------------------------------------------

Texts PanelTexts() {
    Texts t;
    t.settings = QStringLiteral("设置");
    t.choose = QStringLiteral("选择");
    t.chooseHint = QStringLiteral("选择电缆系数文件");
    t.download = QStringLiteral("下载");
    t.downloadHint = QStringLiteral("前往下载电缆系数文件");
    // The bare prefix; SelectionLabel starts with the same constant and adds brand and year.
    t.selection = kSelection;
    t.type = QStringLiteral("电缆类型：");
    t.model = QStringLiteral("型号规格：");
    t.copper = QStringLiteral("供货时期铜材价格：");
    t.copperUnit = QStringLiteral("元/吨");
    // The target is no address but a word that a rich text label hands on when the link is
    // clicked.
    t.copperLink = QStringLiteral("<a href=\"copper\">查询铜价</a>");
    t.price = QStringLiteral("价格换算(元)");
    t.crossLinked = QStringLiteral("交联");
    t.flame = QStringLiteral("阻燃");
    t.fire = QStringLiteral("耐火");
    t.halogenFree = QStringLiteral("无卤低烟");
    t.irradiated = QStringLiteral("辐照");
    t.mineral = QStringLiteral("柔性矿物绝缘");
    t.kv20 = QStringLiteral("20KV");
    t.resultHeaders = {QString(),
                       QStringLiteral("名称"),
                       QStringLiteral("型号规格"),
                       QStringLiteral("供货价格"),
                       QStringLiteral("单位"),
                       QStringLiteral("备注")};
    t.priceUnit = QStringLiteral("元/m");
    t.unusableTitle = QStringLiteral("提示：");
    t.chooseTitle = QStringLiteral("请选择系数文件");
    t.chooseFilter = QStringLiteral("电缆系数文件(*.txt *.ini)");
    return t;
}

}  // namespace cable_procurement
