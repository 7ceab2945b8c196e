/*
 * Checks how a coefficient file is read and how its percentages turn into the grid of coefficients
 * and the grid of fifteen cable prices. Most tests write an ini text into a temporary folder, read
 * it back with ReadCoefficientFile, and hand the result to CoefficientGrid or PriceGrid; the
 * header and base price tests fill a CoefficientFile in memory instead. Two modes run through the
 * price tests: percentages are added up for an ordinary file and multiplied as factors for one
 * whose price information names 广州. The first tests cover TextBetween, which takes the key out of
 * a header such as 交联(YJV)系数 and which the one-pass test uses again for that purpose.
 */
#include "pricing/cable_price.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "pricing/text_between.h"

namespace {

// A coefficient file in a temporary folder.
class CoefficientFileTest : public testing::Test {
protected:
    // Each test gets a new fixture object and so a new folder, which means two tests may use the
    // same file name without meeting each other's file.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        // f closes when the function returns, and that writes out its buffer, so the file is whole
        // on disk before the caller reads it. WriteOnly also empties a file that is already there;
        // EachClassHasThePricesOfItsOwnPercentages counts on this when it writes one.ini anew for
        // every class.
        QFile f(path);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns the path.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QString WriteText(const QString& name, const QString& text) {
        return Write(name, gbk::Encode(text));
    }
    // The coefficient file of that name written with `text` (in GBK), as read back.
    cable_price::CoefficientFile ReadText(const QString& name, const QString& text) {
        return cable_price::ReadCoefficientFile(WriteText(name, text));
    }
    // The bytes go to disk as the install code gives them, without another pass through
    // gbk::Encode, so tests on this file see what an installation would hold.
    QString Default() {
        return Write(QStringLiteral("自定义.ini"), install::DefaultCoefficientFileBytes());
    }
    QTemporaryDir dir_;
};

// ---- TextBetween ---------------------------------------------------------------------------

struct BetweenCase {
    const char* name;
    const char16_t* text;
    const char16_t* start;
    const char16_t* end;
    // Counted from 1. The quote_marker_json_value case shows it: its opening quote is the first
    // character, and a start of 1 still finds it. Counted from 0, the search would begin behind
    // that quote and meet the closing one first.
    int startPos;
    bool ignoreCase;
    const char16_t* expected;
};

// gtest finds this by the argument's type, so it has to stay in the same namespace as BetweenCase.
// Without it a failure would print the bytes of the struct, which are mostly pointers.
void PrintTo(const BetweenCase& c, std::ostream* os) {
    *os << c.name;
}

class TextBetweenCases : public testing::TestWithParam<BetweenCase> {};

TEST_P(TextBetweenCases, GivesTheTextBetweenTheMarkers) {
    const BetweenCase& c = GetParam();
    EXPECT_EQ(TextBetween(QString::fromUtf16(c.text), QString::fromUtf16(c.start),
                          QString::fromUtf16(c.end), c.startPos, c.ignoreCase),
              QString::fromUtf16(c.expected));
}

// The case names become part of the test names, so each must be unique within its list and made of
// letters, digits and underscores only. In the quote case #引号 is not searched for as written: it
// stands for the double quote character, for both the start and the end.
INSTANTIATE_TEST_SUITE_P(
    Markers, TextBetweenCases,
    testing::Values(BetweenCase{"header_key", u"交联(YJV)系数", u"(", u")", 1, false, u"YJV"},
                    BetweenCase{"no_start_marker", u"耐火NH系数", u"(", u")", 1, false, u""},
                    BetweenCase{"end_follows_at_once", u"交联()系数", u"(", u")", 1, false, u""},
                    BetweenCase{"no_end_marker", u"交联(YJV系数", u"(", u")", 1, false, u""},
                    BetweenCase{"first_start_next_end", u"a(b)c(d)", u"(", u")", 1, false, u"b"},
                    BetweenCase{"from_a_later_position", u"a(b)c(d)", u"(", u")", 4, false, u"d"},
                    BetweenCase{"quote_marker_json_value", u"\"铜芯电缆\"", u"#引号", u"#引号", 1,
                                false, u"铜芯电缆"},
                    BetweenCase{"ignore_case_finds_lower_x", u"3x95+", u"X", u"+", 1, true, u"95"},
                    BetweenCase{"exact_case_misses_lower_x", u"3x95+", u"X", u"+", 1, false, u""},
                    BetweenCase{"double_byte_characters_whole", u"规格×185+1×95", u"×", u"+", 1,
                                false, u"185"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Coefficient file -----------------------------------------------------------------------

TEST_F(CoefficientFileTest, DefaultFileGivesItsCoefficientGrid) {
    const cable_price::Grid grid =
        cable_price::CoefficientGrid(cable_price::ReadCoefficientFile(Default()));
    // The header has one name more than a row has values: 规格 heads the row names, which the grid
    // keeps apart in rowNames. So header[c] belongs to rows[r][c - 1].
    EXPECT_EQ(grid.header, (QStringList{"规格", "交联(YJV)系数", "阻燃(A类)系数", "阻燃(B类)系数",
                                        "阻燃(C类)系数", "耐火(NH)系数", "无卤低烟(WD)系数"}));
    EXPECT_EQ(grid.rowNames, (QStringList{"<10mm2", "10~35mm2", "50~120mm2", ">120mm2"}));
    // ASSERT, since rows[3] below would be read past the end if the grid came out shorter.
    ASSERT_EQ(grid.rows.size(), 4u);
    EXPECT_EQ(grid.rows[0], (QStringList{"2", "5", "3", "2", "32", "12"}));
    EXPECT_EQ(grid.rows[3], (QStringList{"2", "5", "3", "2", "14", "3"}));
}

TEST_F(CoefficientFileTest, MissingFileTakesTheDefaultsAndEveryPriceIsTheBase) {
    // none.ini is never written, so everything checked below has to come from the reader's own
    // defaults.
    const auto file = cable_price::ReadCoefficientFile(dir_.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(file.sectionClasses, (QStringList{"<10mm2", "10~35mm2", "50~120mm2", ">120mm2"}));
    EXPECT_EQ(file.crossLinkedModels, QStringList{"YJV"});
    EXPECT_EQ(file.flameClasses, (QStringList{"A类", "B类", "C类"}));
    EXPECT_EQ(cable_price::ExplanationText(file), QStringLiteral("说明：\r\n数据仅供参考！"));
    EXPECT_FALSE(file.TwoTone());
    for (const QStringList& row : cable_price::CoefficientGrid(file).rows) {
        EXPECT_EQ(row, QStringList(6, QStringLiteral("0")));
    }
    // Every coefficient is "0", so each of the fifteen prices is 37.5 x (1 + 0), shown with two
    // decimals as 37.50.
    const auto prices = cable_price::PriceGrid(file, "YJV", "A类", "37.5");
    EXPECT_FALSE(prices.corrected);
    for (const QStringList& row : prices.grid.rows) {
        EXPECT_EQ(row, QStringList(15, QStringLiteral("37.50")));
    }
}

TEST_F(CoefficientFileTest, PercentagesReadFromTheStartOfTheirTextAndKeysInAnyCase) {
    const auto file = ReadText(QStringLiteral("t.txt"),
                               "[截面类型]\r\n截面类型=S\r\n[S]\r\nyjv=10%左右\r\n"
                               "A类=abc\r\nNH=-1.5\r\nWD=\r\n");
    // The grid shows each value as the file writes it; only the price calculation turns it into a
    // number. B类 and C类 have no key and show "0", while WD has a key with nothing behind the
    // equals sign and stays blank.
    EXPECT_EQ(cable_price::CoefficientGrid(file).rows[0],
              (QStringList{"10%左右", "abc", "0", "0", "-1.5", ""}));
    const auto prices = cable_price::PriceGrid(file, "YJV", "A类", "200");
    // YJV +10%, ZA-VV +0%, NH-VV -1.5%, WD-VV +0%.
    EXPECT_EQ(prices.grid.rows[0].mid(0, 3), (QStringList{"220.00", "200.00", "197.00"}));
    // Price column 7 is WD-VV. The blank WD counts as no increase, the same as the "0" of a key
    // that is absent.
    EXPECT_EQ(prices.grid.rows[0][7], QStringLiteral("200.00"));
}

// A class takes the first section of its name in any letter case; what lies before the first
// section, comments and a section's repeat are no part of it.
TEST_F(CoefficientFileTest, EachClassTakesTheFirstSectionOfItsName) {
    // The class list spells its names s1/S2/s3 while the sections are [ S1 ] and [s2], so both the
    // letter case and the blanks inside the brackets must be passed over. No section is written
    // for s3.
    const auto file = ReadText(QStringLiteral("t.ini"),
                               "YJV=99\r\n[截面类型]\r\n截面类型=s1/S2/s3\r\n"
                               "[ S1 ]\r\nYJV=1\r\n;NH=7\r\n[s2]\r\nyjv=2\r\nYJV=3\r\n"
                               "[s1]\r\nYJV=4\r\nNH=5\r\n");
    EXPECT_EQ(file.Value("s1", "YJV"), "1");
    // NH=7 is commented out, and NH=5 stands in the second [s1]. A repeated section does not fill
    // in keys the first one lacks, so the default "0" is left.
    EXPECT_EQ(file.Value("s1", "NH"), "0");
    // Within a section the first of two equal keys counts, again in any letter case: yjv=2 comes
    // before YJV=3.
    EXPECT_EQ(file.Value("S2", "YJV"), "2");
    EXPECT_EQ(file.Value("s3", "YJV"), "0");
}

// Twenty thousand classes, read in one pass (each class's section was searched from the top
// of the file: hours for this one).
TEST_F(CoefficientFileTest, ManyClassesReadInOnePass) {
    constexpr int kClasses = 20000;
    QStringList names;
    QString body;
    for (int i = 0; i < kClasses; ++i) {
        names << QStringLiteral("%1mm2").arg(i);
        // arg replaces both %1 marks with the same number, so class 7mm2 has YJV=7. A value that
        // slipped into a neighbouring class would therefore show.
        body += QStringLiteral("[%1mm2]\r\nYJV=%1\r\nA类=3\r\nNH=17\r\nWD=5\r\n").arg(i);
    }
    const auto file =
        ReadText(QStringLiteral("big.ini"), QStringLiteral("[截面类型]\r\n截面类型=") +
                                                names.join(u'/') + QStringLiteral("\r\n") + body);
    ASSERT_EQ(file.sectionClasses.size(), kClasses);
    // Steps of 997 look at 21 classes spread from 0 to 19940; the last class is checked on its own
    // below, where a reader that drops the final section would fail.
    for (int i = 0; i < kClasses; i += 997) {
        EXPECT_EQ(file.Value(names[i], "YJV"), QString::number(i)) << i;
    }
    EXPECT_EQ(file.Value(names.last(), "WD"), "5");
    const auto grid = cable_price::CoefficientGrid(file);
    ASSERT_EQ(grid.rows.size(), size_t(kClasses));
    EXPECT_EQ(grid.rows.back()[0], QString::number(kClasses - 1));
}

// The file read in one pass gives every list, note and value a lookup of that one value in the
// file gives, whatever the file's shape.
TEST_F(CoefficientFileTest, OnePassReadsWhatEachLookupReads) {
    // The shapes are chosen for the places where a one-pass reader and a search from the top could
    // part ways: repeated sections and keys, a section line without its closing bracket, a line
    // without an equals sign, a value that itself starts with one, and lists with nothing in them.
    const struct {
        const char* name;
        const char16_t* text;
    } files[] = {
        {"empty", u""},
        {"lists only", u"[截面类型]\r\n截面类型=a/b\r\n[交联类型]\r\n交联类型=YJV/BYJ\r\n"},
        {"every part",
         u"[截面类型]\r\n截面类型=a/b/c\r\n[交联类型]\r\n交联类型=KYJV\r\n[阻燃类型]\r\n"
         u"阻燃类型=B类/A类\r\n[说明]\r\n说明=参考\r\n价格信息=广州\r\n[a]\r\nKYJV=1\r\n"
         u"A类=2\r\nB类=3\r\nNH=4\r\nWD=5\r\n[b]\r\nkyjv=6\r\n[c]\r\n"},
        {"names in other cases and blanks",
         u"[ 截面类型 ]\r\n 截面类型 = \"x/Y\" \r\n[说明]\r\n价格信息='自定义2'\r\n[X]\r\n"
         u"yjv=1\r\n[y]\r\nYjV = 2\r\na类=3\r\n"},
        {"repeats",
         u"[截面类型]\r\n截面类型=s/s/S\r\n截面类型=t\r\n[说明]\r\n说明=one\r\n[说明]\r\n"
         u"说明=two\r\n价格信息=late\r\n[s]\r\nYJV=1\r\nYJV=2\r\n[S]\r\nYJV=3\r\nNH=9\r\n"
         u"[截面类型]\r\n截面类型=u\r\n"},
        {"comments and stray lines",
         u"YJV=0\r\n;x\r\n[截面类型]\r\n;截面类型=no\r\n截面类型=k\r\n[k\r\nYJV=7\r\n[k]\r\n"
         u";YJV=8\r\nnoequals\r\nYJV=\r\nWD==5\r\n"},
        {"empty lists", u"[截面类型]\r\n截面类型=\r\n[阻燃类型]\r\n阻燃类型=/\r\n"},
    };
    // More keys than any one file uses: other models, absent flame classes and the two corrections
    // are asked for too, so the default is compared as well as the values found.
    const QStringList keys = {"YJV", "KYJV", "BYJ", "A类",  "B类",
                              "C类", "NH",   "WD",  "NH调", "WD调"};
    int n = 0;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path =
            WriteText(QStringLiteral("f%1.ini").arg(n++), QString::fromUtf16(f.text));
        const auto file = cable_price::ReadCoefficientFile(path);
        // Reads one value straight from the file on each call, as the measure for the one-pass
        // result. The fallbacks passed below have to match the reader's defaults, or the files
        // without those keys would fail.
        auto lookUp = [&](const char16_t* section, const char16_t* key, const char16_t* fallback) {
            return ini::ReadText(path, QString::fromUtf16(section), QString::fromUtf16(key),
                                 QString::fromUtf16(fallback));
        };
        // split keeps empty parts, so a list of just "/" is two classes with empty names, not
        // none. The reader must keep them as well.
        EXPECT_EQ(
            file.sectionClasses,
            lookUp(u"截面类型", u"截面类型", u"<10mm2/10~35mm2/50~120mm2/>120mm2").split(u'/'));
        EXPECT_EQ(file.crossLinkedModels, lookUp(u"交联类型", u"交联类型", u"YJV").split(u'/'));
        EXPECT_EQ(file.flameClasses, lookUp(u"阻燃类型", u"阻燃类型", u"A类/B类/C类").split(u'/'));
        EXPECT_EQ(file.note, lookUp(u"说明", u"说明", u"数据仅供参考！"));
        EXPECT_EQ(file.priceInfo, lookUp(u"说明", u"价格信息", u"自定义"));
        // The added "none" is a section that none of the files has, so all its keys must give "0".
        for (const QString& section : file.sectionClasses + QStringList{"none"}) {
            QStringList asked, expected;
            for (const QString& key : keys) {
                // Each key is asked for as written, in lower case and with a blank in front. That
                // makes 30 questions for each section, gathered in asked and expected in the same
                // order so that Values can be compared with them in one go.
                for (const QString& each : {key, key.toLower(), QStringLiteral(" ") + key}) {
                    asked << each;
                    expected << ini::ReadText(path, section, each, QStringLiteral("0"));
                    EXPECT_EQ(file.Value(section, each), expected.back())
                        << section.toStdString() << " " << each.toStdString();
                }
            }
            // All keys of a class looked up in one pass, as the price grid does.
            EXPECT_EQ(file.Values(section, asked), expected) << section.toStdString();
        }
        // The coefficient grid: each cell the value of the key its header names.
        const cable_price::Grid grid = cable_price::CoefficientGrid(file);
        ASSERT_EQ(grid.rows.size(), size_t(file.sectionClasses.size()));
        for (qsizetype r = 0; r < file.sectionClasses.size(); ++r) {
            // Starts at 1 because header[0] names the row and has no cell. The key is cut from the
            // header: 阻燃(A类)系数 gives A类, which is then looked up in the section of that row.
            for (qsizetype c = 1; c < grid.header.size(); ++c) {
                EXPECT_EQ(grid.rows[size_t(r)].value(c - 1),
                          ini::ReadText(
                              path, file.sectionClasses[r],
                              TextBetween(grid.header[c], QStringLiteral("("), QStringLiteral(")")),
                              QStringLiteral("0")))
                    << r << " " << c;
            }
        }
    }
}

// ---- Prices ----------------------------------------------------------------------------------

struct PriceRowCase {
    const char* name;
    int row;
    QStringList expected;
};

void PrintTo(const PriceRowCase& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time beside the one that CoefficientFileTest already has.
class DefaultFilePrices : public CoefficientFileTest,
                          public testing::WithParamInterface<PriceRowCase> {};

// With a base of 1 each price is the factor itself, so 1.37 reads directly as an increase of 37%.
TEST_P(DefaultFilePrices, YjvClassABaseOne) {
    const PriceRowCase& c = GetParam();
    const auto prices =
        cable_price::PriceGrid(cable_price::ReadCoefficientFile(Default()), "YJV", "A类", "1");
    ASSERT_EQ(prices.grid.rows.size(), 4u);
    EXPECT_EQ(prices.grid.rows[size_t(c.row)], c.expected);
    EXPECT_FALSE(prices.corrected);
}

// The increases are added, not multiplied. Below 10mm2 the default file has YJV 2, A类 5, NH 32 and
// WD 12, so the last column, which has all four, is 1 + 0.51 = 1.51. The third, with NH alone, is
// 1.32, and the seventh, with YJV, A类 and NH, is 1.39.
INSTANTIATE_TEST_SUITE_P(
    Rows, DefaultFilePrices,
    testing::Values(PriceRowCase{"below_10mm2",
                                 0,
                                 {"1.02", "1.05", "1.32", "1.07", "1.34", "1.37", "1.39", "1.12",
                                  "1.17", "1.44", "1.49", "1.14", "1.19", "1.46", "1.51"}},
                    PriceRowCase{"above_120mm2",
                                 3,
                                 {"1.02", "1.05", "1.14", "1.07", "1.16", "1.19", "1.21", "1.03",
                                  "1.08", "1.17", "1.22", "1.05", "1.10", "1.19", "1.24"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct HeaderCase {
    const char* name;
    const char16_t* crossLinked;
    const char16_t* flame;
    bool twoTone;
    // The fifteen price columns only; the first header, 型号规格, is checked apart from them.
    QStringList expected;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
    *os << c.name;
}

class Headers : public CoefficientFileTest, public testing::WithParamInterface<HeaderCase> {};

TEST_P(Headers, NameTheFifteenDesignations) {
    const HeaderCase& c = GetParam();
    cable_price::CoefficientFile file;
    file.sectionClasses = QStringList{"S"};
    // The mode follows from the price information: with 广州 in it the file is two-tone, with 自定义 it
    // is additive. Nothing else in this CoefficientFile differs between the cases.
    file.priceInfo = c.twoTone ? QStringLiteral("2023年广州信息价") : QStringLiteral("自定义");
    const auto prices = cable_price::PriceGrid(file, QString::fromUtf16(c.crossLinked),
                                               QString::fromUtf16(c.flame), "1");
    ASSERT_EQ(prices.grid.header.size(), cable_price::kPriceColumns);
    EXPECT_EQ(prices.grid.header[0], QStringLiteral("型号规格"));
    EXPECT_EQ(prices.grid.header.mid(1), c.expected);
}

// Two rules make up the names. The class letter follows Z, as in ZA, ZB and ZC, and a class other
// than those three is written out as ZR(D类). The model without cross-linking is VV for YJV, BV for
// BYJ and KVV for KYJV. In two-tone mode 双色 takes the place of the NH mark and moves to the front:
// ZAN-VV has its counterpart in 双色-ZCVV.
INSTANTIATE_TEST_SUITE_P(
    Designations, Headers,
    testing::Values(
        HeaderCase{"additive_yjv_class_a",
                   u"YJV",
                   u"A类",
                   false,
                   {"YJV", "ZA-VV", "NH-VV", "ZA-YJV", "NH-YJV", "ZAN-VV", "ZAN-YJV", "WD-VV",
                    "WDZA-VV", "WDN-VV", "WDZAN-VV", "WD-YJV", "WDZA-YJV", "WDN-YJV", "WDZAN-YJV"}},
        HeaderCase{"byj_is_plain_bv",
                   u"BYJ",
                   u"B类",
                   false,
                   {"BYJ", "ZB-BV", "NH-BV", "ZB-BYJ", "NH-BYJ", "ZBN-BV", "ZBN-BYJ", "WD-BV",
                    "WDZB-BV", "WDN-BV", "WDZBN-BV", "WD-BYJ", "WDZB-BYJ", "WDN-BYJ", "WDZBN-BYJ"}},
        HeaderCase{"kyjv_is_plain_kvv_other_class_zr",
                   u"KYJV",
                   u"D类",
                   false,
                   {"KYJV", "ZR(D类)-KVV", "NH-KVV", "ZR(D类)-KYJV", "NH-KYJV", "ZR(D类)N-KVV",
                    "ZR(D类)N-KYJV", "WD-KVV", "WDZR(D类)-KVV", "WDN-KVV", "WDZR(D类)N-KVV",
                    "WD-KYJV", "WDZR(D类)-KYJV", "WDN-KYJV", "WDZR(D类)N-KYJV"}},
        HeaderCase{"two_tone_class_c",
                   u"YJV",
                   u"C类",
                   true,
                   {"YJV", "ZC-VV", "双色-VV", "ZC-YJV", "双色-YJV", "双色-ZCVV", "双色-ZCYJV",
                    "WD-VV", "WDZC-VV", "双色-WD-VV", "双色-WDZCVV", "WD-YJV", "WDZC-YJV",
                    "双色-WD-YJV", "双色-WDZCYJV"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoefficientFileTest, TwoToneFilesMultiplyTheFactors) {
    const auto file = ReadText(QStringLiteral("广州.ini"),
                               "[截面类型]\r\n截面类型=<10mm2\r\n[<10mm2]\r\nYJV=2\r\nA类=5\r\n"
                               "双色线=10\r\nWD=12\r\nNH=99\r\nNH调=-50\r\n"
                               "[说明]\r\n价格信息=广州2023年第1期\r\n");
    EXPECT_TRUE(file.TwoTone());
    const auto grid = cable_price::CoefficientGrid(file);
    // The last but one column is the one an additive file heads 耐火(NH)系数; here it shows the 双色线
    // key instead.
    EXPECT_EQ(grid.header[grid.header.size() - 2], QStringLiteral("(双色线)系数"));
    const auto prices = cable_price::PriceGrid(file, "YJV", "A类", "100");
    // NH and the corrections play no part in two-tone mode.
    EXPECT_FALSE(prices.corrected);
    // The factors are YJV 1.02, A类 1.05, 双色线 1.10 and WD 1.12. The seventh price is 100 x 1.02 x
    // 1.05 x 1.10 = 117.81, where adding up would give 117.00. The last takes WD as well: 131.947,
    // shown as 131.95.
    EXPECT_EQ(prices.grid.rows[0], (QStringList{"102.00", "105.00", "110.00", "107.10", "112.20",
                                                "115.50", "117.81", "112.00", "117.60", "123.20",
                                                "129.36", "114.24", "119.95", "125.66", "131.95"}));
}

TEST_F(CoefficientFileTest, CombinationCorrectionsLowerOnlyTheirColumns) {
    // The %1 stands in section A only, so a correction put there must leave section B as it was.
    // Otherwise the two sections are the same.
    const QString base =
        "[截面类型]\r\n截面类型=A/B\r\n[A]\r\nYJV=2\r\nA类=5\r\nNH=20\r\nWD=8\r\n%1"
        "[B]\r\nYJV=2\r\nA类=5\r\nNH=20\r\nWD=8\r\n";
    const auto plain =
        cable_price::PriceGrid(ReadText("plain.ini", base.arg("")), "YJV", "A类", "100");
    EXPECT_FALSE(plain.corrected);

    struct Case {
        const char* name;
        QString keys;
        std::vector<int> lowered;  // 0-based price columns 2 points lower
    };
    // NH调 reaches the columns that join a flame class with NH: ZAN-VV (5), ZAN-YJV (6), WDZAN-VV
    // (10) and WDZAN-YJV (14). WD调 reaches only the two of them that also have WD. Columns with
    // just one of the properties, such as NH-VV (2), keep their price.
    const Case cases[] = {
        {"nh_correction", "NH调=-2\r\n", {5, 6, 10, 14}},
        {"wd_correction", "WD调=-2\r\n", {10, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto corrected = cable_price::PriceGrid(
            ReadText(QString::fromLatin1(c.name) + ".ini", base.arg(c.keys)), "YJV", "A类", "100");
        EXPECT_TRUE(corrected.corrected);
        EXPECT_EQ(corrected.grid.rows[1], plain.grid.rows[1]);  // the other section is untouched
        for (int column = 0; column < 15; ++column) {
            // At a base of 100 one percentage point is 1.00 in the price. Column 5 goes from 100 +
            // 5 + 20 = 125 to 123, and since all these prices are whole numbers the comparison
            // below is exact.
            const double was = plain.grid.rows[0][column].toDouble();
            const double now = corrected.grid.rows[0][column].toDouble();
            const bool lowered =
                std::find(c.lowered.begin(), c.lowered.end(), column) != c.lowered.end();
            EXPECT_DOUBLE_EQ(now, lowered ? was - 2 : was) << "column " << column;
        }
    }
    EXPECT_EQ(cable_price::CorrectionNotice(),
              QStringLiteral("（注意：本期阻燃耐火和无卤低烟等组合系数并不等于各自相加，"
                             "组合系数已做调整！)"));
}

// Classes of the same percentages share one row of prices; a class that differs from another in
// any one of the keys the grid reads has the prices of its own, as a file of that class alone
// gives them, in either mode.
TEST_F(CoefficientFileTest, EachClassHasThePricesOfItsOwnPercentages) {
    // The order matters, as the checks below go by index: 1 and 8 must equal class 0, 2 to 7 each
    // change something, and 6 and 7 change only a correction. Class 4 changes both NH and 双色线,
    // because each mode reads just one of the two and the class has to differ in both.
    const QStringList classes = {
        "YJV=2\r\nA类=5\r\nNH=20\r\nWD=8\r\n",
        "YJV=2\r\nA类=5\r\nNH=20\r\nWD=8\r\n",  // as the first
        "YJV=3\r\nA类=5\r\nNH=20\r\nWD=8\r\n",
        "YJV=2\r\nA类=6\r\nNH=20\r\nWD=8\r\n",
        "YJV=2\r\nA类=5\r\nNH=21\r\n双色线=7\r\nWD=8\r\n",
        "YJV=2\r\nA类=5\r\nNH=20\r\nWD=9\r\n",
        "YJV=2\r\nA类=5\r\nNH=20\r\nWD=8\r\nNH调=-1\r\n",
        "YJV=2\r\nA类=5\r\nNH=20\r\nWD=8\r\nWD调=-1\r\n",
        "YJV=2.0\r\nA类=5\r\nNH=20\r\nWD=8\r\n",  // the same percentage, written otherwise
        "yjv=2\r\nB类=5\r\nNH=20\r\nWD=8\r\n",    // no A类 here
    };
    // The first text gives an additive file, the second a two-tone one.
    for (const QString info : {"自定义", "广州"}) {
        SCOPED_TRACE(info.toStdString());
        QStringList names;
        QString body;
        for (qsizetype i = 0; i < classes.size(); ++i) {
            names << QStringLiteral("c%1").arg(i);
            body += QStringLiteral("[c%1]\r\n").arg(i) + classes[i];
        }
        const QString tail = "[说明]\r\n价格信息=" + info + "\r\n";
        const auto all = cable_price::PriceGrid(
            ReadText("all.ini",
                     "[截面类型]\r\n截面类型=" + names.join(u'/') + "\r\n" + body + tail),
            "YJV", "A类", "100");
        ASSERT_EQ(all.grid.rows.size(), size_t(classes.size()));
        for (qsizetype i = 0; i < classes.size(); ++i) {
            SCOPED_TRACE(i);
            // The same section in a file of its own, where there is no other class to share a row
            // with. If sharing ever joined two classes that differ, the row from the full file
            // would no longer match this one.
            const auto alone = cable_price::PriceGrid(
                ReadText("one.ini", "[截面类型]\r\n截面类型=c\r\n[c]\r\n" + classes[i] + tail),
                "YJV", "A类", "100");
            EXPECT_EQ(all.grid.rows[size_t(i)], alone.grid.rows[0]);
        }
        EXPECT_EQ(all.grid.rows[1], all.grid.rows[0]);
        EXPECT_EQ(all.grid.rows[8], all.grid.rows[0]);
        // Stops before 8, which equals class 0. Class 9 is not compared with class 0 here; the
        // loop above has already held it against its own file, in which A类 is absent and counts as
        // 0.
        for (size_t i = 2; i < 8; ++i) {
            // The corrections play no part in two-tone files.
            const bool corrects = i == 6 || i == 7;
            if (info == "广州" && corrects) {
                EXPECT_EQ(all.grid.rows[i], all.grid.rows[0]);
            } else {
                EXPECT_NE(all.grid.rows[i], all.grid.rows[0]);
            }
        }
    }
}

struct BaseCase {
    const char* name;
    const char* base;
    const char* expected;
};

void PrintTo(const BaseCase& c, std::ostream* os) {
    *os << c.name;
}

class BasePrices : public testing::TestWithParam<BaseCase> {};

TEST_P(BasePrices, AreHeldInSinglePrecision) {
    const BaseCase& c = GetParam();
    // No percentages are set, so the YJV column is the base times 1 and shows nothing but how the
    // base text was read and rounded.
    cable_price::CoefficientFile file;
    file.sectionClasses = QStringList{"S"};
    const auto prices = cable_price::PriceGrid(file, "YJV", "A类", QString::fromLatin1(c.base));
    EXPECT_EQ(prices.grid.rows[0][0], QString::fromLatin1(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BasePrices,
    testing::Values(
        // 2.675 as a float is 2.67499995...; as a double it would round to 2.68.
        BaseCase{"single_precision_rounds_down", "2.675", "2.67"},
        BaseCase{"leading_number_only", "12.5元", "12.50"},
        BaseCase{"letters_read_as_zero", "abc", "0.00"},
        BaseCase{"empty_reads_as_zero", "", "0.00"},
        // 123456789 is 123456792 in single precision.
        BaseCase{"huge_shows_every_digit", "123456789", "123456792.00"}),
    [](const auto& info) { return std::string(info.param.name); });

// The caption drops the folder and takes out ".ini" wherever it occurs in the name, not just at
// the end: a.ini.b.ini becomes a.b. It goes by exact letter case, so B.INI keeps its ending, and
// so does any other extension, as with 电缆.txt.
TEST(CoefficientCaption, NamesTheFileWithoutIni) {
    EXPECT_EQ(cable_price::CoefficientCaption("/x/dlxs/自定义.ini"),
              QStringLiteral("自定义电缆系数（%）"));
    EXPECT_EQ(cable_price::CoefficientCaption("/x/电缆.txt"),
              QStringLiteral("电缆.txt电缆系数（%）"));
    EXPECT_EQ(cable_price::CoefficientCaption("/x/a.ini.b.ini"),
              QStringLiteral("a.b电缆系数（%）"));
    EXPECT_EQ(cable_price::CoefficientCaption("/x/B.INI"), QStringLiteral("B.INI电缆系数（%）"));
}

}  // namespace
