/*
 * Reads a coefficient file into per-class lists of folded keys and value texts, and makes two
 * grids from them: the percentages as written, and the prices of fifteen designations per section
 * class. Both grids look their keys up through FoldedValues, which needs keys already folded by
 * KeyOf and gives "0" for a missing one. PriceGrid turns the texts into fractions, the fractions
 * into factors, and the factors times the base price into text. Whether the file is in two-tone
 * mode decides the keys, the designations and the arithmetic together. As a file may name very
 * many classes, equal texts, fractions and price rows are made once and shared.
 */
#include "cable_price.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/ini_file.h"
#include "platform/number_text.h"
#include "pricing/text_between.h"

namespace cable_price {

namespace {

const QString kSlash = QStringLiteral("/");

// Keys compare as the ini layer compares them: without regard to letter case.
QString KeyOf(const QString& key) {
    return key.trimmed().toCaseFolded();
}

// Section names compare as the ini layer compares them: trimmed, without regard to letter case.
QString SectionKey(const QString& name) {
    return name.trimmed().toCaseFolded();
}

// A percentage text as the single-precision fraction the formulas use.
double Fraction(const QString& percentText) {
    // The division is done in double precision and its result rounded to single: "12.5" gives
    // exactly 0.125, while "10" gives the single nearest to 0.1, slightly more than 0.1.
    return double(num::Single(num::FromText(percentText) / 100.0));
}

}  // namespace

// The city may stand anywhere in the price source text.
bool CoefficientFile::TwoTone() const {
    return priceInfo.contains(QStringLiteral("广州"));
}

namespace {

const QString kZero = QStringLiteral("0");

// The value texts of keys already folded (KeyOf) in one pass over a class's keys, as pointers
// into `keys` (or to "0" for a missing key); of repeated keys the first counts.
template <qsizetype N>
void FoldedValues(const QList<QPair<QString, QString>>& keys, const QStringList& folded,
                  QVarLengthArray<const QString*, N>& texts) {
    // Slot k of texts belongs to folded[k], and starts at "0" so that keys not found need no
    // further step. The pointers hold only while keys lives unchanged, so callers must not pass a
    // temporary list and use texts afterwards.
    texts.resize(folded.size());
    std::fill(texts.begin(), texts.end(), &kZero);
    QVarLengthArray<bool, N> found(folded.size(), false);
    for (const auto& [known, value] : keys) {
        // The inner loop goes on after a match because folded may name one key twice, and both
        // slots must then be filled. The found flag keeps the first value: with NH = 5 and later
        // NH = 7, the result is "5".
        for (qsizetype k = 0; k < folded.size(); ++k) {
            if (!found[k] && known == folded[k]) {
                texts[k] = &value;
                found[k] = true;
            }
        }
    }
}

// The same as texts.
QStringList FoldedValues(const QList<QPair<QString, QString>>& keys, const QStringList& folded) {
    // Calls the overload above, then copies the texts, so this result does not depend on the life
    // of keys. Up to 16 pointers fit without a heap allocation.
    QVarLengthArray<const QString*, 16> found;
    FoldedValues(keys, folded, found);
    QStringList texts;
    texts.reserve(found.size());
    for (const QString* text : found) texts << *text;
    return texts;
}

// KeysOf returns a reference, so the empty list must outlive the call.
const QList<QPair<QString, QString>> kNoKeys;

// The keys of a section (none where the file has no such class).
const QList<QPair<QString, QString>>& KeysOf(const CoefficientFile& file, const QString& section) {
    // The name is matched exactly here, as values is keyed by the spelling in sectionClasses;
    // letter case was already disregarded when the reader looked for the section.
    const auto found = file.values.constFind(section);
    return found != file.values.constEnd() ? *found : kNoKeys;
}

// The keys of the class at `index` of the file's section classes.
const QList<QPair<QString, QString>>& KeysOf(const CoefficientFile& file, qsizetype index) {
    // The index is good for classKeys only when it has one list per class. Otherwise, as in a file
    // put together by hand, the class is looked up by name.
    if (file.classKeys.size() == file.sectionClasses.size()) return file.classKeys[index];
    return KeysOf(file, file.sectionClasses[index]);
}

QStringList Folded(const QStringList& keys) {
    QStringList folded;
    folded.reserve(keys.size());
    for (const QString& key : keys) folded << KeyOf(key);
    return folded;
}

}  // namespace

// One key in gives one text out, so front() has an element even when the section or the key is
// missing.
QString CoefficientFile::Value(const QString& section, const QString& key) const {
    return FoldedValues(KeysOf(*this, section), {KeyOf(key)}).front();
}

QStringList CoefficientFile::Values(const QString& section, const QStringList& keys) const {
    return FoldedValues(KeysOf(*this, section), Folded(keys));
}

CoefficientFile ReadCoefficientFile(const QString& path) {
    // The file is read in one pass; a name takes the first section of that name in any letter
    // case, and a key its first line in that section, as a lookup of that one value would.
    const QList<ini::Section> sections = ini::Sections(path);
    // Folded section name to the index of the first section so named. Later sections of the same
    // name are left out entirely; their keys do not fill gaps in the first.
    QHash<QString, qsizetype> firstOf;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const QString name = SectionKey(sections[i].name);
        if (!firstOf.contains(name)) firstOf.insert(name, i);
    }
    // The fallback stands in for a missing section or key only. A key that is present with an
    // empty value gives that empty text.
    auto text = [&](const QString& section, const QString& key, const QString& fallback) {
        const auto found = firstOf.constFind(SectionKey(section));
        if (found == firstOf.constEnd()) return fallback;
        const QString k = KeyOf(key);
        for (const auto& [name, value] : sections[*found].entries) {
            if (KeyOf(name) == k) return value;
        }
        return fallback;
    };
    // The section and its key have the same name. "A类/B类/C类" gives three items; an empty value
    // gives one empty item, not an empty list, and the items are not trimmed here.
    auto list = [&](const QString& name, const QString& fallback) {
        return text(name, name, fallback).split(kSlash);
    };
    CoefficientFile file;
    file.sectionClasses =
        list(QStringLiteral("截面类型"), QStringLiteral("<10mm2/10~35mm2/50~120mm2/>120mm2"));
    file.crossLinkedModels = list(QStringLiteral("交联类型"), QStringLiteral("YJV"));
    file.flameClasses = list(QStringLiteral("阻燃类型"), QStringLiteral("A类/B类/C类"));
    file.note =
        text(QStringLiteral("说明"), QStringLiteral("说明"), QStringLiteral("数据仅供参考！"));
    file.priceInfo =
        text(QStringLiteral("说明"), QStringLiteral("价格信息"), QStringLiteral("自定义"));
    // Every class names the same few keys, and most give them one of a few values: each key is
    // folded once, and the classes share its text and the texts of equal values.
    QHash<QString, QString> folded;
    // A pool of value texts: a QString copied from it shares its characters with the others, so
    // 100,000 classes with the value "5" hold that text once.
    QSet<QString> texts;
    file.classKeys.reserve(file.sectionClasses.size());
    // Iterating over the const list keeps Qt from detaching it, which could copy the whole list.
    for (const QString& section : std::as_const(file.sectionClasses)) {
        // A class named twice is built once; the second time its list is taken from values and
        // appended again, which keeps classKeys in step with sectionClasses.
        auto known = file.values.constFind(section);
        if (known == file.values.constEnd()) {
            QList<QPair<QString, QString>> keys;
            const auto found = firstOf.constFind(SectionKey(section));
            if (found != firstOf.constEnd()) {
                const auto& entries = sections[*found].entries;
                keys.reserve(entries.size());
                for (const auto& [key, value] : entries) {
                    // The cache is keyed by the spelling in the file, so "nh" and "NH" have an
                    // entry each, with equal folded texts.
                    auto name = folded.constFind(key);
                    if (name == folded.constEnd()) name = folded.insert(key, KeyOf(key));
                    auto text = texts.constFind(value);
                    if (text == texts.constEnd()) text = texts.insert(value);
                    keys.append({*name, *text});
                }
            }
            // A class without a section gets an empty list, and all its percentages then read as
            // "0".
            known = file.values.insert(section, keys);
        }
        file.classKeys.append(*known);
    }
    return file;
}

// The headers are made first and the keys then cut out of them, so a column and its values cannot
// drift apart. For YJV and three flame classes that makes seven columns: 规格, one model, three
// classes, then NH or 双色线, and WD.
Grid CoefficientGrid(const CoefficientFile& file) {
    Grid grid;
    grid.header << QStringLiteral("规格");
    for (const QString& model : file.crossLinkedModels) {
        grid.header << QStringLiteral("交联(") + model + QStringLiteral(")系数");
    }
    for (const QString& flame : file.flameClasses) {
        grid.header << QStringLiteral("阻燃(") + flame + QStringLiteral(")系数");
    }
    grid.header << (file.TwoTone() ? QStringLiteral("(双色线)系数")
                                   : QStringLiteral("耐火(NH)系数"));
    grid.header << QStringLiteral("无卤低烟(WD)系数");
    grid.rowNames = file.sectionClasses;
    QStringList keys;
    // Starts at 1 because "规格" heads the row names and has no key. Key c - 1 therefore belongs to
    // header c, the same shift the rows have.
    for (qsizetype c = 1; c < grid.header.size(); ++c) {
        keys << TextBetween(grid.header[c], QStringLiteral("("), QStringLiteral(")"));
    }
    const QStringList folded = Folded(keys);
    grid.rows.reserve(size_t(file.sectionClasses.size()));
    for (qsizetype c = 0; c < file.sectionClasses.size(); ++c) {
        grid.rows.push_back(FoldedValues(KeysOf(file, c), folded));
    }
    return grid;
}

// The comparison is exact, unlike the lookup of keys: "byj" gives VV, although its percentage is
// found under BYJ.
QString PlainModel(const QString& crossLinked) {
    if (crossLinked == QStringLiteral("BYJ")) return QStringLiteral("BV");
    if (crossLinked == QStringLiteral("KYJV")) return QStringLiteral("KVV");
    return QStringLiteral("VV");
}

QString FlamePrefix(const QString& flameClass) {
    if (flameClass == QStringLiteral("A类")) return QStringLiteral("ZA");
    if (flameClass == QStringLiteral("B类")) return QStringLiteral("ZB");
    if (flameClass == QStringLiteral("C类")) return QStringLiteral("ZC");
    return QStringLiteral("ZR(") + flameClass + u')';
}

QString CorrectionNotice() {
    return QStringLiteral(
        "（注意：本期阻燃耐火和无卤低烟等组合系数并不等于各自相加，组合系数已做调整！)");
}

namespace {

// The fifteen designations of a row and their factors, in column order. Two-tone files multiply
// the factors; additive files add the increases and apply the combination corrections n and m.
struct Increases {
    // PriceGrid fills them in this order: w for the cross-linked model, a for the flame class, d
    // for NH or the two-tone wire, e for WD, n for NH调 and m for WD调. Factors unpacks them by
    // position, so a change of order here must be made there too.
    double w, a, d, e, n, m;
    // The same fractions, bit for bit, give the same prices.
    bool operator==(const Increases& o) const {
        // Equality and hash both go by the bytes, so equal keys have equal hashes. 0.0 and -0.0
        // count as different, which costs no more than working out a row twice.
        return std::memcmp(this, &o, sizeof(Increases)) == 0;
    }
    friend size_t qHash(const Increases& i, size_t seed = 0) {
        return qHashBits(&i, sizeof(Increases), seed);
    }
};
// Padding bytes would have no defined value and would make equal fractions compare as different;
// the size proves there are none.
static_assert(sizeof(Increases) == 6 * sizeof(double));

// x is the chosen model, f the flame prefix and b the plain model. The order must match Factors
// entry by entry, since only the position joins a designation to its price. With YJV, ZA and VV,
// additive entry 1 is "ZA-VV" and entry 10 "WDZAN-VV", priced by 1 + a and 1 + a + d + e + n + m.
QStringList Designations(bool twoTone, const QString& x, const QString& f, const QString& b) {
    if (twoTone) {
        return {x,
                f + u'-' + b,
                QStringLiteral("双色-") + b,
                f + u'-' + x,
                QStringLiteral("双色-") + x,
                QStringLiteral("双色-") + f + b,
                QStringLiteral("双色-") + f + x,
                QStringLiteral("WD-") + b,
                QStringLiteral("WD") + f + u'-' + b,
                QStringLiteral("双色-WD-") + b,
                QStringLiteral("双色-WD") + f + b,
                QStringLiteral("WD-") + x,
                QStringLiteral("WD") + f + u'-' + x,
                QStringLiteral("双色-WD-") + x,
                QStringLiteral("双色-WD") + f + x};
    }
    return {x,
            f + u'-' + b,
            QStringLiteral("NH-") + b,
            f + u'-' + x,
            QStringLiteral("NH-") + x,
            f + QStringLiteral("N-") + b,
            f + QStringLiteral("N-") + x,
            QStringLiteral("WD-") + b,
            QStringLiteral("WD") + f + u'-' + b,
            QStringLiteral("WDN-") + b,
            QStringLiteral("WD") + f + QStringLiteral("N-") + b,
            QStringLiteral("WD-") + x,
            QStringLiteral("WD") + f + u'-' + x,
            QStringLiteral("WDN-") + x,
            QStringLiteral("WD") + f + QStringLiteral("N-") + x};
}

// Each entry combines the increases of the features in the designation at the same position. For w
// = 0.1 and a = 0.05, entry 3 is 1.1 * 1.05 = 1.155 in two-tone mode and 1 + 0.1 + 0.05 = 1.15 in
// additive mode.
std::array<double, 15> Factors(bool twoTone, const Increases& i) {
    const auto [w, a, d, e, n, m] = i;
    if (twoTone) {
        return {1 + w,
                1 + a,
                1 + d,
                (1 + w) * (1 + a),
                (1 + w) * (1 + d),
                (1 + a) * (1 + d),
                (1 + a) * (1 + d) * (1 + w),
                1 + e,
                (1 + a) * (1 + e),
                (1 + d) * (1 + e),
                (1 + a) * (1 + d) * (1 + e),
                (1 + w) * (1 + e),
                (1 + a) * (1 + w) * (1 + e),
                (1 + d) * (1 + w) * (1 + e),
                (1 + a) * (1 + d) * (1 + w) * (1 + e)};
    }
    // n enters only where a and d meet, in entries 5, 6, 10 and 14, and m only where e joins them,
    // in 10 and 14. With a = 0.05, d = 0.2 and n = -0.03, entry 5 is 1.22 instead of 1.25.
    return {1 + w,
            1 + a,
            1 + d,
            1 + w + a,
            1 + w + d,
            1 + a + d + n,
            1 + a + d + w + n,
            1 + e,
            1 + a + e,
            1 + d + e,
            1 + a + d + e + n + m,
            1 + w + e,
            1 + a + w + e,
            1 + d + w + e,
            1 + a + d + w + e + n + m};
}

}  // namespace

// The rows follow sectionClasses one for one, and the header has the row names' title and fifteen
// designations, which makes kPriceColumns. The model and flame class need not be in the file's
// lists: a name without a key has an increase of 0.
Prices PriceGrid(const CoefficientFile& file, const QString& crossLinked, const QString& flameClass,
                 const QString& basePrice) {
    const bool twoTone = file.TwoTone();
    // The base price is rounded to single precision before any product, then widened so that the
    // products are formed in double.
    const double p = double(num::SingleFromText(basePrice));

    Prices prices;
    prices.grid.header << QStringLiteral("型号规格")
                       << Designations(twoTone, crossLinked, FlamePrefix(flameClass),
                                       PlainModel(crossLinked));
    prices.grid.rowNames = file.sectionClasses;
    prices.grid.rows.reserve(size_t(file.sectionClasses.size()));
    // Each class's keys are looked up together, the keys folded once for all classes.
    QStringList keys = {crossLinked, flameClass,
                        twoTone ? QStringLiteral("双色线") : QStringLiteral("NH"),
                        QStringLiteral("WD")};
    // Slots 4 and 5 exist only in additive mode, so the loop below must read them under the same
    // condition.
    if (!twoTone) keys << QStringLiteral("NH调") << QStringLiteral("WD调");
    const QStringList folded = Folded(keys);
    // A file holds few distinct percentages: each text is read once, and the classes that have
    // the same ones share their row of prices.
    QHash<QString, double> fractions;
    auto fraction = [&fractions](const QString& text) {
        // The cache goes by the text: "5" and "5.0" are each read once. Where their fractions
        // agree, the classes still share a row through rows below.
        auto known = fractions.constFind(text);
        if (known == fractions.constEnd()) known = fractions.insert(text, Fraction(text));
        return *known;
    };
    QHash<Increases, QStringList> rows;
    // Reused for each class; FoldedValues resets every slot, so nothing carries over. The pointers
    // lead into file, which stays unchanged during the loop.
    QVarLengthArray<const QString*, 8> texts;
    for (qsizetype c = 0; c < file.sectionClasses.size(); ++c) {
        FoldedValues(KeysOf(file, c), folded, texts);
        // Zeroed because n and m are not set in two-tone mode, yet equality and hash read all six
        // values.
        Increases i{};
        i.w = fraction(*texts[0]);
        i.a = fraction(*texts[1]);
        i.d = fraction(*texts[2]);
        i.e = fraction(*texts[3]);
        if (!twoTone) {
            i.n = fraction(*texts[4]);
            i.m = fraction(*texts[5]);
            // The absolute value lets a negative correction count too. One class is enough, and
            // later classes do not clear the flag.
            if (num::Greater(std::abs(i.n), 0) || num::Greater(std::abs(i.m), 0)) {
                prices.corrected = true;
            }
        }
        auto row = rows.constFind(i);
        if (row == rows.constEnd()) {
            const std::array<double, 15> factors = Factors(twoTone, i);
            QStringList priced;
            priced.reserve(qsizetype(factors.size()));
            // The product is formed in full and only the text is cut to 2 decimals. A base price
            // of 100 with increases of 10 and 5 percent gives "115.00" in entry 3 of additive
            // mode.
            for (const double factor : factors) priced << num::Fixed(p * factor, 2);
            row = rows.insert(i, priced);
        }
        // Added for every class, shared row or not, so that row c belongs to name c.
        prices.grid.rows.push_back(*row);
    }
    return prices;
}

// Only the lower-case ending goes: "自定义.INI" and a name in ".txt" keep theirs in the caption.
QString CoefficientCaption(const QString& path) {
    QString name = QFileInfo(path).fileName();
    name.remove(QStringLiteral(".ini"), Qt::CaseSensitive);
    return name + QStringLiteral("电缆系数（%）");
}

QString UnreadableCaption(const QString& path) {
    QString name = QFileInfo(path).fileName();
    name.remove(QStringLiteral(".ini"), Qt::CaseSensitive);
    return name + QStringLiteral("无法读取，以下为默认电缆系数（%）");
}

// The text puts "。" after the reason, so the reason should come without a full stop of its own.
QString UnreadableFileText(const QString& path, const QString& reason) {
    return QStringLiteral("电缆系数文件无法读取：\r\n") + QDir::toNativeSeparators(path) +
           QStringLiteral("\r\n\r\n") + reason + QStringLiteral("。\r\n表中显示的是默认系数。");
}

QString ExplanationText(const CoefficientFile& file) {
    return QStringLiteral("说明：\r\n") + file.note;
}

// In chooseFilter Qt's file dialog takes the patterns from inside the brackets, separated by a
// space, so a change of wording must keep that form.
Texts PanelTexts() {
    Texts t;
    t.settings = QStringLiteral("电缆价格设置");
    t.crossLinked = QStringLiteral("交联类型：");
    t.flameClass = QStringLiteral("阻燃类型：");
    t.basePrice = QStringLiteral("基价：");
    t.basePriceUnit = QStringLiteral("元");
    t.choose = QStringLiteral("选择");
    t.chooseHint = QStringLiteral("选择电缆系数文件");
    t.download = QStringLiteral("下载");
    t.downloadHint = QStringLiteral("前往下载电缆系数文件");
    t.explain = QStringLiteral("说明");
    t.explainHint = QStringLiteral("查看电缆系数说明");
    t.edit = QStringLiteral("设置");
    t.editHint = QStringLiteral("电缆系数自定义设置");
    t.price = QStringLiteral("价格换算(元)");
    t.explanationTitle = QStringLiteral("电缆价格换算说明：");
    t.chooseTitle = QStringLiteral("请选择系数文件");
    t.chooseFilter = QStringLiteral("电缆系数文件(*.txt *.ini)");
    return t;
}

}  // namespace cable_price
