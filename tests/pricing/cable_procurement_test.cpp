/*
 * Checks the cable price calculation from end to end: contract files are read back, a model text
 * is turned into a size and a section class, ticked properties add percentages, and a base price
 * becomes a supply price with its formula, remark and shown model. Most tests write their own
 * contract or price list into a temporary directory and read it through the real readers, so text
 * encoding and enciphering are exercised too. The price list tests also keep a second, plain
 * reading of the same file as a whole JSON document and require both readings to agree. Failures
 * matter as much as results here: a refused contract, an unusable price and a list that cannot be
 * read each have to say why.
 */
#include "pricing/cable_procurement.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "platform/cached_text_cipher.h"
#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/json_document.h"
#include "platform/number_text.h"

namespace {

using cable_procurement::BasePrice;
using cable_procurement::Contract;
using cable_procurement::Properties;

// Lists are written and read with this one password; the cases that need a mismatch encipher or
// read with another one instead.
const QString kPassword = QStringLiteral("km507");
// This type and the model below are also the first entry of the default price list, which
// FirstCableIsWhatTheDefaultListShowsFirst checks, so a change to that list's order has to be
// followed here.
const QString kVvType = QStringLiteral("铜芯聚氯乙烯绝缘聚氯乙烯护套电力电缆");
// Its size of 95 falls in the class 50~120mm2, so tests that use this model draw their percentages
// from that section of the contract.
const QString kVv95 = QStringLiteral("0.6/1KV VV 3×95");

// Gives each test a temporary directory of its own, so files with the same name in different tests
// never meet.
class ContractFiles : public testing::Test {
protected:
    // Writes the bytes unchanged, so the caller chooses the encoding. An existing file of that
    // name is truncated, which lets loops reuse one name. The QFile closes when it goes out of
    // scope, so the content is on disk before the returned path is read. EXPECT is used because
    // the ASSERT macros only compile in functions that return void.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Sends the built-in contract through a file and the reader instead of building a Contract by
    // hand, so tests that use it also depend on the default bytes being readable.
    Contract Default() {
        return cable_procurement::ReadContract(
            Write(QStringLiteral("default.ini"), cable_procurement::DefaultContractBytes()));
    }
    // The directory and what the test put into it are removed when the fixture is destroyed, after
    // the test body has ended.
    QTemporaryDir dir_;
};

// ---- Contract -----------------------------------------------------------------------------

TEST_F(ContractFiles, DefaultContractReadsBack) {
    const QByteArray bytes = cable_procurement::DefaultContractBytes();
    // The file ends with a complete line and holds no two line feeds in a row.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    const Contract c = Default();
    EXPECT_EQ(cable_procurement::SelectionLabel(c),
              QStringLiteral("当前选择：江苏亨通(2017-2019年度)"));
    EXPECT_EQ(c.discount, QStringLiteral("0.125"));
    EXPECT_EQ(c.agreedCopper, QStringLiteral("45753"));
    EXPECT_EQ(c.copperCap, QStringLiteral("65753"));
    EXPECT_EQ(c.Percent("<10mm2", "柔性矿物绝缘"), 77);
    // The NH调 entry is negative: a correction can lower the increase, so percentages must stay
    // signed.
    EXPECT_EQ(c.Percent("10~35mm2", "NH调"), -1);
    EXPECT_EQ(c.Percent(">120mm2", "WD调"), 3);
    EXPECT_EQ(c.Percent("50~120mm2", "NH"), 17);
    // The explanation's "\r\n" sequences are line breaks; clauses ③ and ⑤ as the contract says.
    const QStringList clauses = c.note.split(QStringLiteral("\r\n"));
    // An assertion that ends the test, because the clauses below are taken by index and a shorter
    // list would be read past its end.
    ASSERT_EQ(clauses.size(), 7);
    EXPECT_EQ(clauses[2],
              QStringLiteral("③在项目实施过程中，电缆供货价格按下列公式进行调整计算，电缆供货价格="
                             "协议合同价×[1+0.75×（供货时期铜材价格-协议铜价）/协议铜价]。"));
    EXPECT_EQ(clauses[4], QStringLiteral("⑤本次招标协议铜价为45753元/吨"));
    // The C++ escapes stand for a literal backslash, r, backslash, n: none of the file's
    // written-out sequences may survive the reading.
    EXPECT_FALSE(c.note.contains(QStringLiteral("\\r\\n")));
}

TEST_F(ContractFiles, MissingKeysTakeTheirDefaults) {
    // The path names a file that was never written, so every value comes from the reader's own
    // fallback. The year and supplier still have one, but the agreed copper price and the cap stay
    // empty, and an empty agreed price later makes ComputeSupplyPrice refuse to calculate.
    const Contract c = cable_procurement::ReadContract(dir_.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(cable_procurement::SelectionLabel(c),
              QStringLiteral("当前选择：江苏亨通(2017-2019年度)"));
    EXPECT_EQ(c.discount, QStringLiteral("0"));
    EXPECT_TRUE(c.agreedCopper.isEmpty());
    EXPECT_TRUE(c.copperCap.isEmpty());
    // Fallbacks are the same in all section classes, unlike the default contract's own values: NH调
    // falls back to -2 here, while the default contract gives -1 for 10~35mm2. Tests with short
    // contracts rely on these numbers.
    const std::pair<const char*, int> defaults[] = {
        {"YJV", 2}, {"A类", 3},           {"B类", 3},  {"C类", 3},   {"NH", 17}, {"WD", 5},
        {"FZ", 5},  {"柔性矿物绝缘", 23}, {"20KV", 3}, {"NH调", -2}, {"WD调", 0}};
    for (const QString& section : cable_procurement::kSectionClasses) {
        for (const auto& [key, value] : defaults) {
            EXPECT_EQ(c.Percent(section, QString::fromUtf8(key)), value) << key;
        }
    }
}

TEST_F(ContractFiles, PercentagesAreWholeNumbers) {
    const QString path =
        Write("c.ini",
              gbk::Encode(QStringLiteral("[<10mm2]\r\nYJV=2.9\r\nNH= -3度\r\nWD=abc\r\nFZ=\r\n")));
    const Contract c = cable_procurement::ReadContract(path);
    // Reading stops at the first character that cannot continue a whole number, so 2.9 is cut to 2
    // and not rounded to 3, and in the next check the blank before -3 and the unit after it are
    // ignored.
    EXPECT_EQ(c.Percent("<10mm2", "YJV"), 2);
    EXPECT_EQ(c.Percent("<10mm2", "NH"), -3);
    EXPECT_EQ(c.Percent("<10mm2", "WD"), 0);
    // A key that is present but empty counts as 0, not as its fallback of 5. Only an absent key
    // takes the fallback, as the last check shows for a section the file does not have.
    EXPECT_EQ(c.Percent("<10mm2", "FZ"), 0);
    EXPECT_EQ(c.Percent("10~35mm2", "NH"), 17);
}

// ---- Sizes --------------------------------------------------------------------------------

struct SizeCase {
    // Becomes part of the test's name through the lambda in the instantiation, so it must be
    // unique within the suite and hold only letters, digits and underscores.
    const char* name;
    const char16_t* model;
    // The whole number right after the first multiplication sign: 185 for 4×185+1×95, and 2 for
    // 1×2.5 because the digits end at the point. It is 0 when the model has no such sign.
    int size;
    const char16_t* sectionClass;
};

// GoogleTest finds this overload through the argument's type and prints the case name in its
// messages; without it the struct would be shown as raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) {
    *os << c.name;
}

class Sizes : public testing::TestWithParam<SizeCase> {};

TEST_P(Sizes, GiveTheSectionClass) {
    const SizeCase& c = GetParam();
    // The size is passed on to SectionClassOf, so each case checks the two steps the price
    // calculation depends on, including the 0 that a model without a size yields.
    const int size = cable_procurement::ModelSize(QString::fromUtf16(c.model));
    EXPECT_EQ(size, c.size);
    EXPECT_EQ(cable_procurement::SectionClassOf(size), QString::fromUtf16(c.sectionClass));
}

// The last cases stand on both sides of each limit: 9 and 10, 49 and 50, 120 and 121. The label
// 10~35mm2 is narrower than what it covers, since 36 and 49 belong to it as well; a limit derived
// from the label would leave those sizes without a class.
INSTANTIATE_TEST_SUITE_P(
    Models, Sizes,
    testing::Values(SizeCase{"plain", u"0.6/1KV VV 3×95", 95, u"50~120mm2"},
                    SizeCase{"with_plus", u"0.6/1KV YJV 4×185+1×95", 185, u">120mm2"},
                    SizeCase{"lower_case_x", u"0.6/1KV VV 3x70", 70, u"50~120mm2"},
                    SizeCase{"upper_case_x", u"0.6/1KV VV 3X16+1X10", 16, u"10~35mm2"},
                    SizeCase{"no_multiplication_sign", u"0.6/1KV VV", 0, u"<10mm2"},
                    SizeCase{"decimal_size", u"450/750V BV 1×2.5", 2, u"<10mm2"},
                    SizeCase{"nine", u"VV 5×9", 9, u"<10mm2"},
                    SizeCase{"ten", u"VV 5×10", 10, u"10~35mm2"},
                    SizeCase{"thirty_six", u"VV 5×36", 36, u"10~35mm2"},
                    SizeCase{"forty_nine", u"VV 5×49", 49, u"10~35mm2"},
                    SizeCase{"fifty", u"VV 5×50", 50, u"50~120mm2"},
                    SizeCase{"one_twenty", u"VV 3×120", 120, u"50~120mm2"},
                    SizeCase{"one_twenty_one", u"VV 3×121", 121, u">120mm2"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Supply prices ------------------------------------------------------------------------

struct SupplyCase {
    const char* name;
    // A float, as in BasePrice, so that the expected prices include the rounding of single
    // precision.
    float base;
    Properties properties;
    const char16_t* model;
    // Handed over as text, the form in which ComputeSupplyPrice takes the copper price.
    const char* copper;
    const char16_t* price;
    // Only the beginning is compared, because the contract's explanation follows the formula.
    const char16_t* formulaStart;
    const char16_t* remark;
    // Differs from the model passed in when 20KV is ticked, since that rewrites the voltage in the
    // model text.
    const char16_t* shownModel;
};

void PrintTo(const SupplyCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a property set from pointers to its bool members, so a case lists just the boxes it
// ticks. The flame class is set even when the flame box is not among them; it then has no effect
// on the remark, as the fire-only cases show.
Properties Ticked(std::initializer_list<bool Properties::*> boxes,
                  const char16_t* flameClass = u"B类") {
    Properties p;
    for (bool Properties::*box : boxes) p.*box = true;
    p.flameClass = QString::fromUtf16(flameClass);
    return p;
}

// ContractFiles already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SupplyPrices : public ContractFiles, public testing::WithParamInterface<SupplyCase> {};

TEST_P(SupplyPrices, WithTheDefaultContract) {
    const SupplyCase& c = GetParam();
    // The braces after the base price leave the reason empty, as it is for a price that was found.
    const auto s =
        cable_procurement::ComputeSupplyPrice(Default(), BasePrice{c.base, {}}, c.properties,
                                              kVvType, QString::fromUtf16(c.model), c.copper);
    EXPECT_EQ(s.price, QString::fromUtf16(c.price));
    EXPECT_TRUE(s.formula.startsWith(QString::fromUtf16(c.formulaStart)))
        << s.formula.toStdString();
    // The contract's explanation comes after the closing bracket and a blank line, and starts with
    // its first clause. The breaks must be real CR LF pairs, which ties this to the way the
    // contract's note is read.
    EXPECT_TRUE(s.formula.contains(QStringLiteral(")\r\n\r\n说明：\r\n①")));
    EXPECT_EQ(s.remark, QString::fromUtf16(c.remark));
    EXPECT_EQ(s.model, QString::fromUtf16(c.shownModel));
    EXPECT_EQ(s.name, kVvType);
}

// The steps for flame_b_and_fire: 100 less the discount of 0.125 is 87.50, and 18% more is 103.25.
// Copper at 49470 lies 3717 above the agreed 45753, a rise of about 0.08124, of which 0.75 counts,
// so the factor is about 1.06093 and the price 109.54. Copper below the agreed price lowers the
// result in the same way: 106.75 at 40000 has a factor of about 0.9057 and gives 96.68.
INSTANTIATE_TEST_SUITE_P(
    Worked, SupplyPrices,
    testing::Values(
        SupplyCase{"flame_b_and_fire", 100, Ticked({&Properties::flame, &Properties::fire}),
                   u"0.6/1KV VV 3×95", "49470", u"109.54",
                   u"计算公式：103.25× (1 ＋ 0.75 ×(49470－45753)÷45753)", u"阻燃B类+耐火(增加18%)",
                   u"0.6/1KV VV 3×95"},
        SupplyCase{"nothing_at_agreed_copper", 100, Properties{}, u"0.6/1KV VV 3×95", "45753",
                   u"87.50", u"计算公式：87.50× (1 ＋ 0.75 ×(45753－45753)÷45753)", u"",
                   u"0.6/1KV VV 3×95"},
        SupplyCase{
            "twenty_five_percent", 250.5f,
            Ticked({&Properties::flame, &Properties::fire, &Properties::halogenFree}, u"A类"),
            u"0.6/1KV VV 3×95", "49470", u"290.68", u"计算公式：273.98×",
            u"阻燃A类+耐火+无卤低烟(增加25%)", u"0.6/1KV VV 3×95"},
        // WD调 only counts with flame-retardant, fire-resistant and halogen-free together.
        SupplyCase{
            "wd_correction_above_120", 100,
            Ticked({&Properties::flame, &Properties::fire, &Properties::halogenFree}, u"C类"),
            u"0.6/1KV VV 4×240+1×120", "45753", u"105.00", u"计算公式：105.00×",
            u"阻燃C类+耐火+无卤低烟(增加20%)", u"0.6/1KV VV 4×240+1×120"},
        SupplyCase{"mineral_below_10", 10, Ticked({&Properties::mineral}), u"VV 5×4", "45753",
                   u"15.49", u"计算公式：15.49×", u"柔性矿物绝缘(增加77%)", u"VV 5×4"},
        SupplyCase{"twenty_kv_renames_the_model", 200,
                   Ticked({&Properties::kv20, &Properties::irradiated}), u"8.7/10kv YJV22 3×95",
                   "45753", u"189.00", u"计算公式：189.00×", u"辐照+20KV(增加8%)",
                   u"8.7/20KV YJV22 3×95"},
        SupplyCase{"cross_linked_fire_below_copper", 100,
                   Ticked({&Properties::crossLinked, &Properties::fire}), u"VV 3×25", "40000",
                   u"96.68", u"计算公式：106.75× (1 ＋ 0.75 ×(40000－45753)÷45753)",
                   u"交联+耐火(增加22%)", u"VV 3×25"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContractFiles, PricesAreHeldInSinglePrecision) {
    // No discount, copper at the agreed price: V = K = the base. 2.675 as a float is
    // 2.67499995..., which shows as 2.67 where a double would show 2.68.
    const QString path = Write(
        "c.ini", gbk::Encode(QStringLiteral("[说明]\r\n招标协议铜价=45753\r\n铜价上限=65753\r\n")));
    const auto s = cable_procurement::ComputeSupplyPrice(cable_procurement::ReadContract(path),
                                                         BasePrice{2.675f, {}}, Properties{},
                                                         kVvType, kVv95, "45753");
    EXPECT_EQ(s.price, QStringLiteral("2.67"));
    // With no box ticked no percentage may enter, not even a fallback, although this contract has
    // no section for the size.
    EXPECT_EQ(s.increase, 0);
}

// A percentage past a whole number, or percentages of a class whose sizes add up past one (the
// increase of 2147483647 % and 17 % wrapped to a negative one), make the contract unusable: it
// names the first such percentage and gives no price and no remark.
TEST_F(ContractFiles, PercentagesTheIncreaseCannotHoldAreRefused) {
    // Each row overrides one or two percentages of a single section; the other keys keep their
    // fallbacks and count towards the limit too.
    struct Row {
        const char* name;
        const char16_t* contract;
        const char16_t* named;  // empty: usable
    };
    // The third row shows that magnitudes are added, not signed values: 1073741824 and -1073741824
    // would cancel to 0, but their sizes make 2147483648, one more than an int holds. NH is named
    // because it is the one that takes the total past the limit. Two rows put the bad value in a
    // class other than that of the model priced below, so one bad section refuses the whole
    // contract.
    const Row rows[] = {
        {"at the int limit", u"[50~120mm2]\r\nB类=2147483647\r\n",
         u"50~120mm2的B类百分比2147483647"},
        {"past a whole number", u"[>120mm2]\r\nWD=99999999999\r\n",
         u">120mm2的WD百分比99999999999"},
        {"two that add up past it", u"[<10mm2]\r\nYJV=1073741824\r\nNH=-1073741824\r\n",
         u"<10mm2的NH百分比-1073741824"},
        {"large but within it", u"[50~120mm2]\r\nB类=100000000\r\nNH=100000000\r\n", u""},
    };
    // The flame class is left at its default, which is B类, as the remark of the usable row shows.
    Properties ticked;
    ticked.flame = true;
    ticked.fire = true;
    for (const Row& row : rows) {
        const Contract c = cable_procurement::ReadContract(
            Write("c.ini", gbk::Encode(QStringLiteral("[说明]\r\n招标协议铜价=45753\r\n") +
                                       QString::fromUtf16(row.contract))));
        const QString named = QString::fromUtf16(row.named);
        const auto s = cable_procurement::ComputeSupplyPrice(c, BasePrice{100.0f, {}}, ticked,
                                                             kVvType, kVv95, "45753");
        if (named.isEmpty()) {
            EXPECT_TRUE(c.unusable.isEmpty()) << row.name;
            // 100000000 for B类 and 100000000 for NH, less 2 from the NH调 fallback, which applies
            // when flame and fire are ticked together.
            EXPECT_EQ(s.remark, QStringLiteral("阻燃B类+耐火(增加199999998%)")) << row.name;
            // A usable contract has been checked in full at this point; what follows holds for
            // refused ones only.
            continue;
        }
        EXPECT_TRUE(c.unusable.contains(named)) << row.name << ": " << c.unusable.toStdString();
        EXPECT_TRUE(s.price.isEmpty()) << row.name;
        // The remark quotes the increase, so it has to stay empty when the percentages cannot be
        // relied on. In the NoPrice cases the percentages are sound and the remark is still given.
        EXPECT_TRUE(s.remark.isEmpty()) << row.name;
        // The formula field doubles as the place for the explanation, so a reader of the result
        // sees the reason where the calculation would have been.
        EXPECT_TRUE(s.formula.startsWith(QStringLiteral("无法计算：合同文件中")));
    }
}

TEST_F(ContractFiles, DiscountIsHeldInSinglePrecision) {
    // A discount of 0.1 is 0.100000001... in single precision: 11.45 less it is 10.3049994...,
    // which shows as 10.30 where a discount held in double would give 10.3050003 and 10.31.
    const QString path = Write(
        "c.ini",
        gbk::Encode(QStringLiteral("[说明]\r\n协议合同价下浮率=0.1\r\n招标协议铜价=45753\r\n")));
    const auto s = cable_procurement::ComputeSupplyPrice(cable_procurement::ReadContract(path),
                                                         BasePrice{11.45f, {}}, Properties{},
                                                         kVvType, kVv95, "45753");
    EXPECT_EQ(s.price, QStringLiteral("10.30"));
    EXPECT_TRUE(s.formula.startsWith(QStringLiteral("计算公式：10.30×")))
        << s.formula.toStdString();
}

struct NoPriceCase {
    const char* name;
    const char16_t* contract;  // "" for the default contract
    // Holds either a price, or no price together with the reason that is expected to reach the
    // formula text.
    BasePrice base;
    const char* copper;
    // A fragment that must occur somewhere in the explanation, so the wording around it can change
    // without breaking the case.
    const char16_t* because;
};

void PrintTo(const NoPriceCase& c, std::ostream* os) {
    *os << c.name;
}

class NoPrice : public ContractFiles, public testing::WithParamInterface<NoPriceCase> {};

TEST_P(NoPrice, LeavesThePriceEmptyAndSaysWhy) {
    const NoPriceCase& c = GetParam();
    // Looks at the first character only: an empty string begins with the terminating zero, which
    // selects the default contract.
    const Contract contract = *c.contract
                                  ? cable_procurement::ReadContract(
                                        Write("c.ini", gbk::Encode(QString::fromUtf16(c.contract))))
                                  : Default();
    const auto s = cable_procurement::ComputeSupplyPrice(
        contract, c.base, Ticked({&Properties::fire}), kVvType, kVv95, c.copper);
    EXPECT_TRUE(s.price.isEmpty());
    EXPECT_TRUE(s.formula.startsWith(QStringLiteral("无法计算："))) << s.formula.toStdString();
    EXPECT_TRUE(s.formula.contains(QString::fromUtf16(c.because))) << s.formula.toStdString();
    // Fire alone adds 17% in every case, from the default contract's 50~120mm2 section or from the
    // fallback when the short contract has no such section. A missing price must not take the
    // remark or the model away.
    EXPECT_EQ(s.remark, QStringLiteral("耐火(增加17%)"));
    EXPECT_EQ(s.model, kVv95);
}

// The agreed copper price is the divisor in the formula, so a missing one and a 0 are both
// refused, with the key named. The cap counts as reached at exactly its value, 65753. In the last
// case the copper price of 49470 is above the agreed price, which is fine in itself, but also
// above the contract's lower cap of 40000.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoPrice,
    testing::Values(NoPriceCase{"no_base_price", u"",
                                BasePrice{std::nullopt, QStringLiteral("电缆价格表无法读取")},
                                "49470", u"电缆价格表无法读取"},
                    NoPriceCase{"agreed_copper_missing", u"[说明]\r\n铜价上限=65753\r\n",
                                BasePrice{100, {}}, "49470", u"招标协议铜价"},
                    NoPriceCase{"agreed_copper_zero", u"[说明]\r\n招标协议铜价=0\r\n",
                                BasePrice{100, {}}, "49470", u"招标协议铜价"},
                    NoPriceCase{"copper_at_the_cap", u"", BasePrice{100, {}}, "65753",
                                u"上限价65753"},
                    NoPriceCase{"reset_value_above_a_low_cap",
                                u"[说明]\r\n招标协议铜价=45753\r\n铜价上限=40000\r\n",
                                BasePrice{100, {}}, "49470", u"上限价40000"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Copper cap -----------------------------------------------------------------------------

TEST_F(ContractFiles, CopperCapIsReachedWithinTheTolerance) {
    const Contract c = Default();
    struct Case {
        const char* copper;
        bool reached;
    };
    // 65752.9 is still below the cap while 65752.99999999 counts as reaching it, so the tolerance
    // lies between 0.00000001 and 0.1. Empty text and text that is no number give no message: this
    // check speaks about the cap only.
    for (const Case& k :
         {Case{"49470", false}, Case{"65752.9", false}, Case{"65752.99999999", true},
          Case{"65753", true}, Case{"99999999999", true}, Case{"", false}, Case{"abc", false}}) {
        SCOPED_TRACE(k.copper);
        const auto message = cable_procurement::CheckCopperCap(k.copper, c);
        // Ends the test on a mismatch and prints the copper text from the trace; the message is
        // looked at only when there is one.
        ASSERT_EQ(message.has_value(), k.reached);
        if (message) {
            EXPECT_EQ(message->text,
                      QStringLiteral("铜材价格已触及上限价65753元/吨，无法计算，请重新填写！"));
            EXPECT_EQ(message->title, QStringLiteral("提示："));
        }
    }
    // A contract without a cap (or a cap of 0) never stops the copper price.
    for (const char* contract : {"[说明]\r\n招标协议铜价=45753\r\n", "[说明]\r\n铜价上限=0\r\n"}) {
        const Contract none = cable_procurement::ReadContract(Write("n.ini", contract));
        EXPECT_FALSE(cable_procurement::CheckCopperCap(cable_procurement::kCopperDefault, none));
        EXPECT_FALSE(cable_procurement::CheckCopperCap("1e9", none));
    }
}

// ---- Property boxes -----------------------------------------------------------------------

TEST(PropertyBoxes, FollowTheModel) {
    struct Case {
        const char16_t* model;
        bool mineral;
        bool kv20;
        bool crossLinked;
    };
    // The pairs show what each box depends on. Ticking mineral turns cross-linked off for the same
    // model, and a model that already names YJV turns it off too, also in lower case. The 20KV box
    // follows a 10KV voltage in the model, written in either case.
    for (const Case& c : {Case{u"0.6/1KV VV 3×95", false, false, true},
                          Case{u"0.6/1KV VV 3×95", true, false, false},
                          Case{u"0.6/1KV yjv 3×95", false, false, false},
                          Case{u"8.7/10KV YJV22 3×95", false, true, false},
                          Case{u"8.7/10kv VV22 3×95", false, true, true}}) {
        const QString model = QString::fromUtf16(c.model);
        SCOPED_TRACE(model.toStdString());
        EXPECT_EQ(cable_procurement::Kv20Enabled(model), c.kv20);
        EXPECT_EQ(cable_procurement::CrossLinkedEnabled(model, c.mineral), c.crossLinked);
    }
}

// The flame-retardant list is the contract's: the classes its file names, in that order, each a
// percentage of its own in every section class; the list shows the default class, and a new
// property set holds it.
TEST_F(ContractFiles, FlameClassesAreTheContractsAndTheDefaultIsOne) {
    const QStringList classes = cable_procurement::FlameClasses();
    const QString path = Write(QStringLiteral("c.ini"), cable_procurement::DefaultContractBytes());
    // The contract stores the classes as one value separated by slashes, so comparing the joined
    // text checks the names and their order at once.
    EXPECT_EQ(classes.join(u'/'), ini::ReadText(path, "阻燃类型", "阻燃类型"));
    EXPECT_TRUE(classes.contains(cable_procurement::DefaultFlameClass()));
    EXPECT_EQ(Properties().flameClass, cable_procurement::DefaultFlameClass());
    const Contract contract = cable_procurement::ReadContract(path);
    // The sizes 4, 25, 95 and 240 give one model for each of the four section classes, so every
    // flame class is looked up in every section.
    for (const char* model : {"VV 5×4", "VV 3×25", "VV 3×95", "VV 3×240"}) {
        const QString section =
            cable_procurement::SectionClassOf(cable_procurement::ModelSize(model));
        for (const QString& flameClass : classes) {
            SCOPED_TRACE((section + u' ' + flameClass).toStdString());
            const QString percent = ini::ReadText(path, section, flameClass);
            // An empty text means that the section lacks the key. Without this check a fallback
            // percentage could hide a class that the contract names but does not price.
            ASSERT_FALSE(percent.isEmpty());
            Properties flame = Ticked({&Properties::flame});
            flame.flameClass = flameClass;
            const auto s = cable_procurement::ComputeSupplyPrice(contract, BasePrice{100, {}},
                                                                 flame, kVvType, model, "45753");
            // Only the flame box is ticked, so no other percentage or correction is added and the
            // increase must equal the file's own text for that class.
            EXPECT_EQ(num::Plain(s.increase), percent);
        }
    }
}

// ---- Price list ---------------------------------------------------------------------------

// Until a list is read the panel shows the first type and model of the default list, which are
// what it shows once the default list is read: nothing moves when the load ends.
TEST_F(ContractFiles, FirstCableIsWhatTheDefaultListShowsFirst) {
    const cable_procurement::FirstCable first = cable_procurement::DefaultFirstCable();
    EXPECT_EQ(first.type, kVvType);
    EXPECT_EQ(first.model, kVv95);
    const auto list = cable_procurement::ParsePriceList(cable_procurement::DefaultPriceListJson());
    ASSERT_TRUE(list);
    const QString year = Default().year;
    // value(0) gives an empty string when the list is empty, so a wrong default list fails the
    // comparison instead of being indexed out of range.
    EXPECT_EQ(cable_procurement::TypeNames(*list, year).value(0), first.type);
    EXPECT_EQ(cable_procurement::Models(*list, year, first.type).value(0), first.model);
}

TEST_F(ContractFiles, DefaultListIsWrittenEncipheredAndReadBack) {
    const QString path = dir_.filePath(QStringLiteral("szgwsdlzcj.json"));
    // The file does not exist yet, so this call has to create it.
    ASSERT_TRUE(cable_procurement::EnsurePriceList(path, kPassword));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray stored = f.readAll();
    f.close();
    // The stored text is a single line without breaks, and the next check makes sure that the
    // JSON's key cannot be read in it.
    EXPECT_FALSE(stored.contains('\n'));
    EXPECT_FALSE(stored.contains("data"));
    // Deciphering must give back the default JSON exactly, not merely an equivalent document.
    EXPECT_EQ(DecipherCachedText(QString::fromLatin1(stored), kPassword),
              cable_procurement::DefaultPriceListJson());

    const auto list = cable_procurement::ReadPriceList(path, kPassword);
    ASSERT_TRUE(list);
    const QStringList types = cable_procurement::TypeNames(*list, "2017-2019");
    ASSERT_FALSE(types.isEmpty());
    EXPECT_EQ(types[0], kVvType);
    EXPECT_EQ(types.size(), types.toList().size());
    const QStringList models = cable_procurement::Models(*list, "2017-2019", kVvType);
    ASSERT_FALSE(models.isEmpty());
    EXPECT_EQ(models[0], kVv95);
    const BasePrice base = cable_procurement::FindBasePrice(list, "2017-2019", kVvType, kVv95);
    ASSERT_TRUE(base.price);
    EXPECT_GT(*base.price, 0);
    // Every model of every type has a price of its own.
    for (const QString& type : types) {
        // Looking up each listed type and model again ties the three functions together: whatever
        // the panel can offer for this year must lead to a price.
        for (const QString& model : cable_procurement::Models(*list, "2017-2019", type)) {
            EXPECT_TRUE(cable_procurement::FindBasePrice(list, "2017-2019", type, model).price)
                << model.toStdString();
        }
    }

    // A list already there (one the server stored) is left alone.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(EncipherCachedText(QStringLiteral("{\"data\":[]}"), kPassword).toLatin1());
    f.close();
    ASSERT_TRUE(cable_procurement::EnsurePriceList(path, kPassword));
    // The optional holds a list without entries, which is different from no list at all: the file
    // was readable, and the default list has not replaced it.
    EXPECT_TRUE(cable_procurement::ReadPriceList(path, kPassword)->empty());
}

TEST_F(ContractFiles, UnreadableListsAreNoList) {
    const QString cached = EncipherCachedText(cable_procurement::DefaultPriceListJson(), kPassword);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString password;
    };
    // Each row fails at another stage: the wrong key, text that ends early, text that is no
    // Base64, nothing at all, and a correctly enciphered document whose data is an object instead
    // of an array.
    const Case cases[] = {
        {"another_password", cached.toLatin1(), QStringLiteral("other")},
        {"half_written", cached.left(cached.size() / 2).toLatin1(), kPassword},
        {"not_base64", "这不是密文", kPassword},
        {"empty", "", kPassword},
        {"no_data_array", EncipherCachedText("{\"data\":{}}", kPassword).toLatin1(), kPassword},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto list = cable_procurement::ReadPriceList(Write("l.json", c.bytes), c.password);
        EXPECT_FALSE(list);
        // Waiting does not mend such a list: the price says so, and how to get a good one.
        const QString reason =
            cable_procurement::FindBasePrice(list, "2017-2019", kVvType, kVv95).reason;
        EXPECT_TRUE(reason.startsWith(QStringLiteral("电缆价格表无法读取")))
            << reason.toStdString();
        EXPECT_FALSE(reason.contains(QStringLiteral("请稍后"))) << reason.toStdString();
        EXPECT_TRUE(reason.contains(QStringLiteral("下载新的价格表")) &&
                    reason.contains(QStringLiteral("删除价格表文件")))
            << reason.toStdString();
    }
    EXPECT_FALSE(cable_procurement::ReadPriceList(dir_.filePath("missing.json"), kPassword));
}

// The loader reads the list on a pool thread: a FIFO or an endless device in its place must
// end the read at once (before, the thread waited for ever and memory grew past 2 GB).
TEST_F(ContractFiles, AListThatIsNoRegularFileIsNoList) {
    const QString fifo = dir_.filePath(QStringLiteral("fifo.json"));
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
    // the file's kind has to be found out before a blocking open.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_FALSE(cable_procurement::ReadPriceList(fifo, kPassword));
    EXPECT_FALSE(cable_procurement::LoadTypeNames(fifo, kPassword, "2017-2019"));
    const QString zero = dir_.filePath(QStringLiteral("zero.json"));
    // The device never reports an end of file, so reading up to the end would not finish. It is
    // reached through a link, so the target's kind is what counts, not the name in the directory.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    EXPECT_FALSE(cable_procurement::ReadPriceList(zero, kPassword));
    // A directory is the third kind of path that is no regular file; it gives no list either.
    EXPECT_FALSE(cable_procurement::ReadPriceList(dir_.path(), kPassword));
}

// The list as the whole document gives it: the document parsed, its array "data" copied, and
// each entry's members read by name.
std::optional<cable_procurement::PriceList> ParsedAsDocument(const QString& json) {
    JsonDocument doc;
    if (!doc.Parse(json)) return std::nullopt;
    const JsonDocument data = doc.GetObject(QStringLiteral("data"));
    // The empty name asks for the type of the extracted value itself. Without this check a data
    // member that is an object or is absent would pass as an empty list instead of as no list.
    if (data.TypeOf(QString()) != JsonDocument::kArray) return std::nullopt;
    cable_procurement::PriceList list;
    for (int i = 0; i < data.GetCount(); ++i) {
        const JsonDocument entry = data.GetItemObject(i);
        // The members are filled by position, so the order here must follow ListEntry: type,
        // model, year, price.
        list.push_back({entry.GetString(QStringLiteral("材料名称")),
                        entry.GetString(QStringLiteral("型号规格")),
                        entry.GetString(QStringLiteral("年度")),
                        entry.GetString(QStringLiteral("投标基准单价"))});
    }
    return list;
}

// The file as read before the list was read as its entries came: the bytes taken as Latin-1,
// their UTF-8 decoded by Qt's Base64 decoder, deciphered, and parsed as a whole document.
std::optional<cable_procurement::PriceList> ReadAsDocument(const QByteArray& bytes) {
    // A Latin-1 byte above 0x7F becomes two UTF-8 bytes, both above 0x7F, so the loop below
    // catches every letter that cannot belong to Base64.
    const QByteArray utf8 = QString::fromLatin1(bytes).toUtf8();
    for (const char c : utf8) {
        // Parsing the empty text gives no list, the same outcome as for text that does not decode.
        if (static_cast<unsigned char>(c) > 0x7F) return ParsedAsDocument(QString());
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        utf8, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    // Decoding errors abort instead of being skipped, so a stray character leads to no list and
    // not to slightly different bytes for the deciphering.
    return ParsedAsDocument(decoded ? DecipherCachedBytes(decoded.decoded, kPassword) : QString());
}

bool SameList(const std::optional<cable_procurement::PriceList>& a,
              const std::optional<cable_procurement::PriceList>& b) {
    // No list and an empty list are kept apart: two absent lists are equal, but an absent one
    // never equals one without entries.
    if (a.has_value() != b.has_value()) return false;
    if (!a) return true;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        // Entries are compared position by position, since the order of the list decides which
        // types and models are shown first and which repeat wins.
        const cable_procurement::ListEntry &x = (*a)[i], &y = (*b)[i];
        if (x.type != y.type || x.model != y.model || x.year != y.year || x.price != y.price) {
            return false;
        }
    }
    return true;
}

// Gives that many arrays inside one another, the innermost one empty: Nested(2) is [[]].
std::string Nested(int levels) {
    return std::string(std::size_t(levels), '[') + std::string(std::size_t(levels), ']');
}

// The list is read as its entries come, never as a whole document: what it holds must be what
// the document gives, whatever the text.
TEST_F(ContractFiles, ListReadAsItsEntriesComeIsWhatTheDocumentGives) {
    // One complete entry as raw JSON, put into several cases below, both as a normal entry and in
    // places where it must not be taken for one.
    const std::string entry =
        R"({"材料名称":"甲","型号规格":"M1","年度":"2017-2019","投标基准单价":"10"})";
    struct Case {
        const char* name;
        // Kept as UTF-8 and converted to a QString in the loop, so the raw string literals can
        // hold the Chinese keys directly.
        std::string json;
        bool readable;
    };
    // The depth cases sit on both sides of a limit of 512 levels. The root object, the data array
    // and the entry use three, so 509 nested arrays make 512 and are read, while 510 make 513 and
    // are not. When data is given twice the last one decides: an empty array after a filled one is
    // readable, but an object after it means no list, so entries already collected cannot be
    // handed out before the text has ended.
    const Case cases[] = {
        {"default_list", cable_procurement::DefaultPriceListJson().toStdString(), true},
        {"keys_in_another_order",
         R"({"data":[{"投标基准单价":"5","年度":"2017-2019","型号规格":"M","材料名称":"甲"}]})",
         true},
        {"data_after_other_members", R"({"x":[1,{"data":2}],"data":[)" + entry + R"(],"y":0})",
         true},
        {"missing_fields", R"({"data":[{},{"型号规格":"M2"}]})", true},
        {"fields_of_other_types",
         R"({"data":[{"材料名称":1,"型号规格":null,"年度":true,"投标基准单价":55.5}]})", true},
        {"field_given_twice", R"({"data":[{"材料名称":"甲","材料名称":"乙"}]})", true},
        {"field_last_given_as_no_string", R"({"data":[{"材料名称":"甲","材料名称":{}}]})", true},
        {"nested_members_are_not_the_entrys",
         R"({"data":[{"x":{"材料名称":"深"},"型号规格":[{"年度":"2017-2019"}]}]})", true},
        {"entries_that_are_no_object",
         R"({"data":[1,"甲",null,[)" + entry + "],true," + entry + "]}", true},
        {"escapes", R"({"data":[{"材料名称":"\u7532\"\\\/","型号规格":"\uFEFFM"}]})", true},
        {"repeats_share_nothing_wrong",
         R"({"data":[)" + entry + "," + entry + R"(,{"材料名称":"甲","型号规格":"M1"},)" + entry +
             "]}",
         true},
        {"data_given_twice", R"({"data":[)" + entry + R"(],"data":[]})", true},
        {"data_last_given_as_no_array", R"({"data":[)" + entry + R"(],"data":{}})", false},
        {"deep_inside_an_entry", R"({"data":[{"x":)" + Nested(509) + R"(,"材料名称":"甲"}]})",
         true},
        {"too_deep", R"({"data":[{"x":)" + Nested(510) + "}]}", false},
        {"data_nested_only", R"({"x":{"data":[]}})", false},
        {"root_an_array", "[" + entry + "]", false},
        {"root_null", "null", false},
        {"cut_short", R"({"data":[)" + entry + "," + entry.substr(0, 20), false},
        {"not_json", "这不是价格表", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString json = QString::fromStdString(c.json);
        const auto list = cable_procurement::ParsePriceList(json);
        EXPECT_EQ(list.has_value(), c.readable);
        // The expected flag only says whether there is a list; this comparison covers the content,
        // including the cases with repeated or oddly typed fields, whose outcome is defined by
        // what the document reading gives.
        EXPECT_TRUE(SameList(list, ParsedAsDocument(json)));
        // The same text in a file, enciphered, whole and cut short.
        const QByteArray bytes = EncipherCachedText(json, kPassword).toLatin1();
        // Four letters are one whole Base64 group, so the shortened text keeps its grouping and
        // loses bytes at the end of the enciphered data. The files after this loop cover cuts
        // inside a group.
        for (const QByteArray& stored : {bytes, bytes.left(bytes.size() - 4)}) {
            const auto read = cable_procurement::ReadPriceList(Write("l.json", stored), kPassword);
            EXPECT_TRUE(SameList(read, ReadAsDocument(stored)));
        }
    }

    // Files that hold no cached text of a list, or not only one.
    const QByteArray cached =
        EncipherCachedText(cable_procurement::DefaultPriceListJson(), kPassword).toLatin1();
    // No outcome is written down for these files: the reading through Qt's decoder decides whether
    // each one holds a list, and the reader must come to the same answer.
    const QByteArray files[] = {
        cached.left(cached.size() - 1),                        // the last letter missing
        cached + "\n",                                         // a line break after it
        QByteArray(1, '\xe9') + cached,                        // a Latin-1 letter before it
        cached.left(8) + QByteArray(1, '\0') + cached.mid(8),  // a zero byte inside
        cached.left(40) + "==",                                // cut short, padded again
        EncipherCachedText(cable_procurement::DefaultPriceListJson(), QStringLiteral("other"))
            .toLatin1(),  // another password
    };
    for (const QByteArray& stored : files) {
        const auto read = cable_procurement::ReadPriceList(Write("l.json", stored), kPassword);
        // Only the first 60 bytes go into the message, because a whole enciphered list would bury
        // the rest of the output.
        EXPECT_TRUE(SameList(read, ReadAsDocument(stored))) << stored.left(60).toStdString();
    }
}

TEST(PriceList, EntriesByYearTypeAndModel) {
    const auto list = cable_procurement::ParsePriceList(QStringLiteral(
        R"({"data":[
        {"材料名称":"甲","型号规格":"M1","年度":"2017-2019","投标基准单价":"10"},
        {"材料名称":"甲","型号规格":"M2","年度":"2017-2019","投标基准单价":"20"},
        {"材料名称":"乙","型号规格":"M1","年度":"2017-2019","投标基准单价":"30"},
        {"材料名称":"甲","型号规格":"M1","年度":"2020-2022","投标基准单价":"40"},
        {"材料名称":"甲","型号规格":"M3","年度":"2017-2019","投标基准单价":"50"},
        {"材料名称":"甲","型号规格":"M2","年度":"2017-2019","投标基准单价":"21"},
        {"材料名称":"\u4e19","型号规格":"M\"4","年度":"2017-2019","投标基准单价":55},
        {"材料名称":"丁","型号规格":"M5","年度":"2017-2019","投标基准单价":""}
        ]})"));
    ASSERT_TRUE(list);
    // Parsing keeps all entries, whatever their year and whether or not they have a price; the
    // choice is made by the lookups.
    ASSERT_EQ(list->size(), 8u);
    // Only a repeat of the type just before is dropped; other years are left out.
    EXPECT_EQ(cable_procurement::TypeNames(*list, "2017-2019"),
              (QStringList{"甲", "乙", "甲", "丙", "丁"}));
    EXPECT_EQ(cable_procurement::TypeNames(*list, "2020-2022"), QStringList{"甲"});
    // M2 appears twice because M3 stands between its two entries. The list of another type or year
    // adds nothing to it.
    EXPECT_EQ(cable_procurement::Models(*list, "2017-2019", "甲"),
              (QStringList{"M1", "M2", "M3", "M2"}));
    // The entry's escaped type and model are found by their plain text, so escapes are resolved
    // before anything is compared.
    EXPECT_EQ(cable_procurement::Models(*list, "2017-2019", "丙"), QStringList{"M\"4"});

    struct Case {
        const char* name;
        const char* year;
        const char* type;
        const char* model;
        float price;  // 0: none
        // A fragment of the reason, used only when no price is expected.
        const char16_t* because;
    };
    // M2 of type 甲 is listed with 20 and later with 21, and the later entry gives the price. The
    // failures are told apart: a year without entries, a type and model that do not occur
    // together, and an entry whose price is unusable. The number 55 without quotation marks
    // belongs to the last kind, because the price is read as text.
    const Case cases[] = {
        {"type_and_model_together", "2017-2019", "乙", "M1", 30, u""},
        {"same_model_other_type", "2017-2019", "甲", "M1", 10, u""},
        {"last_entry_wins", "2017-2019", "甲", "M2", 21, u""},
        {"other_year", "2020-2022", "甲", "M1", 40, u""},
        {"model_of_another_type_only", "2017-2019", "乙", "M3", 0, u"没有所选电缆类型和型号规格"},
        {"year_without_entries", "2023-2025", "甲", "M1", 0, u"没有2023-2025年度"},
        {"number_instead_of_text", "2017-2019", "丙", "M\"4", 0, u"为空或为0"},
        {"empty_price", "2017-2019", "丁", "M5", 0, u"为空或为0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BasePrice base = cable_procurement::FindBasePrice(
            list, c.year, QString::fromUtf8(c.type), QString::fromUtf8(c.model));
        // A price must come with an empty reason and a missing price with a filled one, so callers
        // can rely on exactly one of the two being there.
        if (c.price > 0) {
            ASSERT_TRUE(base.price);
            EXPECT_EQ(*base.price, c.price);
            EXPECT_TRUE(base.reason.isEmpty());
        } else {
            EXPECT_FALSE(base.price);
            EXPECT_TRUE(base.reason.contains(QString::fromUtf16(c.because)))
                << base.reason.toStdString();
        }
    }
    // Without a list there is no price, even for a type and model that the list above contains.
    EXPECT_FALSE(cable_procurement::FindBasePrice(std::nullopt, "2017-2019", "甲", "M1").price);
}

}  // namespace
