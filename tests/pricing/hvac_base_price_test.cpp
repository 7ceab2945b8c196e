/*
 * Checks the rules behind a price file save as plain functions, with no window: how the notes
 * follow a coefficient, which value stops a save, which names become files and what gets written.
 * Three parameterised suites pair a case struct with one test body and a table, and the case's
 * name becomes part of the test's name. The single tests after them cover overwriting, characters
 * that GBK lacks, line breaks and the way of a row through the grid. Tests that write make their
 * own temporary folder, so they share no state and need no order.
 */
#include "pricing/hvac_base_price.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>
#include <string>

#include "platform/gbk.h"
#include "platform/line_breaks.h"

namespace {

using hvac_base_price::Coefficient;
using hvac_base_price::SaveProblem;

// Each marker ends right where the figure begins. Neither contains the other, so a search for one
// cannot stop inside the other.
const QString kAluminiumMarker = QStringLiteral("铝合金通风空调部件价格计算公式调整系数为：");
const QString kSteelMarker = QStringLiteral("钢制通风空调部件价格计算公式调整系数为：");

QString DefaultNotes() {
    // The whole default text is used, so a case also fails if anything around the figure changes.
    return hvac_price_file::DefaultPriceFile().notes;
}

// ---- the notes follow the coefficient boxes ---------------------------------------------------

struct NotesCase {
    // Becomes part of the googletest name, so it may hold only letters, digits and underscores and
    // must be unique within its table.
    const char* name;
    QString notes;
    Coefficient which;
    // UTF-8 text as typed into the box; an empty string stands for a cleared box.
    const char* newText;
    QString expected;
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of a dump
// of the struct's bytes.
void PrintTo(const NotesCase& c, std::ostream* os) {
    *os << c.name;
}

class Notes : public testing::TestWithParam<NotesCase> {};

TEST_P(Notes, QuoteTheNewFigure) {
    const NotesCase& c = GetParam();
    EXPECT_EQ(hvac_base_price::UpdateNotes(c.notes, c.which, QString::fromUtf8(c.newText)),
              c.expected);
}

// Takes the text by value, so the caller's copy is untouched. If `before` does not occur, the text
// comes back unchanged; a case built on a wrong old figure would then expect no change and fail
// instead of passing unnoticed.
QString Replaced(QString text, const QString& before, const QString& after) {
    return text.replace(before, after);
}

// The figure runs from the marker to the next full-width semicolon and is replaced at every place
// where the marker stands. With no semicolon there is no end to replace up to, so the new text is
// put in front of the old: "2" before "1.58" reads "21.58". With no marker the notes stay as they
// are, and they may be empty.
INSTANTIATE_TEST_SUITE_P(
    HvacBasePrice, Notes,
    testing::Values(
        NotesCase{"aluminium_1_26_to_1_3", DefaultNotes(), Coefficient::Aluminium, "1.3",
                  Replaced(DefaultNotes(), kAluminiumMarker + QStringLiteral("1.26；"),
                           kAluminiumMarker + QStringLiteral("1.3；"))},
        NotesCase{"aluminium_cleared", DefaultNotes(), Coefficient::Aluminium, "",
                  Replaced(DefaultNotes(), kAluminiumMarker + QStringLiteral("1.26；"),
                           kAluminiumMarker + QStringLiteral("；"))},
        NotesCase{"steel_leaves_the_others", DefaultNotes(), Coefficient::Steel, "2",
                  Replaced(DefaultNotes(), kSteelMarker + QStringLiteral("1.58；"),
                           kSteelMarker + QStringLiteral("2；"))},
        NotesCase{"galvanised",
                  QStringLiteral("镀锌钢板通风空调部件价格计算公式调整系数为：1.43；"),
                  Coefficient::Galvanised, "1.5",
                  QStringLiteral("镀锌钢板通风空调部件价格计算公式调整系数为：1.5；")},
        NotesCase{"every_quote_of_the_figure",
                  kSteelMarker + QStringLiteral("1；甲") + kSteelMarker + QStringLiteral("1；"),
                  Coefficient::Steel, "3",
                  kSteelMarker + QStringLiteral("3；甲") + kSteelMarker + QStringLiteral("3；")},
        NotesCase{"no_semicolon_inserts_after_the_marker", kSteelMarker + QStringLiteral("1.58"),
                  Coefficient::Steel, "2", kSteelMarker + QStringLiteral("21.58")},
        NotesCase{"no_marker_unchanged", QStringLiteral("数据仅供参考；"), Coefficient::Aluminium,
                  "9", QStringLiteral("数据仅供参考；")},
        NotesCase{"empty_notes", QString(), Coefficient::Aluminium, "9", QString()},
        // Each box looks for its own marker only.
        NotesCase{"aluminium_does_not_touch_steel", kSteelMarker + QStringLiteral("1.58；"),
                  Coefficient::Aluminium, "9", kSteelMarker + QStringLiteral("1.58；")}),
    [](const testing::TestParamInfo<NotesCase>& info) { return std::string(info.param.name); });

// ---- checks before a save ---------------------------------------------------------------------

struct CheckCase {
    const char* name;
    // In the order aluminium, steel, galvanised; a coefficient problem's index is the position in
    // this array.
    std::array<const char*, 3> coefficients;
    // The unit price cells as text, in row order and without the header.
    std::vector<QString> unitPrices;
    // When true, no problem may be reported, and `where` and `index` are not looked at.
    bool ok;
    SaveProblem::Where where;
    // Counts from 0 for coefficients but from 1 for unit prices, which makes the latter the grid
    // row: six good prices and then a "0" give 7.
    int index;
    bool tooLarge = false;  // refused as past what single precision holds
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class BeforeSave : public testing::TestWithParam<CheckCase> {};

// The coefficients come first: with "0" as both aluminium and a unit price, aluminium is reported.
// A value must be more than marginally above zero, so 0.00000005 is refused, while "200元" passes
// in spite of the text behind the number. The upper limit 16777216 is 2 to the power 24: single
// precision holds every whole number up to it but not 16777217.
TEST_P(BeforeSave, StopsAtTheFirstBadValue) {
    const CheckCase& c = GetParam();
    const auto problem = hvac_base_price::CheckBeforeSave(
        {QString::fromUtf8(c.coefficients[0]), QString::fromUtf8(c.coefficients[1]),
         QString::fromUtf8(c.coefficients[2])},
        c.unitPrices);
    // Fatal on a mismatch, because the lines below read the problem and would otherwise
    // dereference an empty optional.
    ASSERT_EQ(!problem.has_value(), c.ok);
    // Reached with no problem only when the case expects none, so there is nothing more to
    // compare.
    if (!problem) return;
    EXPECT_EQ(problem->where, c.where);
    EXPECT_EQ(problem->index, c.index);
    EXPECT_EQ(problem->title, QStringLiteral("错误："));
    // The two kinds of message differ in this word alone, so the expected text for a value that is
    // too large is put together from it.
    const QString what = c.where == SaveProblem::Where::Coefficient ? QStringLiteral("系数")
                                                                    : QStringLiteral("单价");
    if (c.tooLarge) {
        EXPECT_EQ(problem->text, QStringLiteral("您设置的数据有误，请重新设置！\r\n") + what +
                                     QStringLiteral("不能大于16777216！"));
        // A value that is too large has a message of its own, so the text about empty or zero
        // values below does not apply.
        return;
    }
    EXPECT_EQ(problem->text,
              c.where == SaveProblem::Where::Coefficient
                  ? QStringLiteral(
                        "您设置的数据有误，请重新设置！\r\n系数不能为空且必须设置为大于0的数值！")
                  : QStringLiteral(
                        "您设置的数据有误，请重新设置！\r\n单价不能为空且必须设置为大于0的数值！"));
}

// Lets the table list prices as plain literals; they are read as UTF-8, which "200元" needs.
std::vector<QString> Prices(std::initializer_list<const char*> texts) {
    std::vector<QString> out;
    for (const char* t : texts) out.push_back(QString::fromUtf8(t));
    return out;
}

// Short names that keep each case of the table on one line.
constexpr auto kCoefficient = SaveProblem::Where::Coefficient;
constexpr auto kUnitPrice = SaveProblem::Where::UnitPrice;

// clang-format off
INSTANTIATE_TEST_SUITE_P(HvacBasePrice, BeforeSave, testing::Values(
    CheckCase{"all_good", {"1.26", "1.58", "1.43"}, Prices({"200", "310"}), true, kCoefficient, 0},
    CheckCase{"no_rows_only_coefficients", {"1", "1", "1"}, {}, true, kCoefficient, 0},
    CheckCase{"steel_empty_aluminium_not_blamed", {"1.26", "", "1.43"}, Prices({"200"}), false, kCoefficient, 1},
    CheckCase{"galvanised_text", {"1.26", "1.58", "abc"}, Prices({"200"}), false, kCoefficient, 2},
    CheckCase{"galvanised_negative", {"1.26", "1.58", "-1"}, Prices({"200"}), false, kCoefficient, 2},
    CheckCase{"coefficients_before_prices", {"0", "1", "1"}, Prices({"0"}), false, kCoefficient, 0},
    CheckCase{"coefficient_within_tolerance", {"1", "0.00000005", "1"}, {}, false, kCoefficient, 1},
    CheckCase{"unit_price_zero_in_row_7", {"1", "1", "1"}, Prices({"1", "1", "1", "1", "1", "1", "0", "0"}), false, kUnitPrice, 7},
    CheckCase{"empty_unit_price", {"1", "1", "1"}, Prices({""}), false, kUnitPrice, 1},
    CheckCase{"unit_price_with_unit_text", {"1", "1", "1"}, Prices({"200元"}), true, kCoefficient, 0},
    CheckCase{"largest_single_values", {"16777216", "1", "1"}, Prices({"16777216"}), true, kCoefficient, 0},
    CheckCase{"coefficient_of_41_digits", {"1", "1", "12345678901234567890123456789012345678901"}, Prices({"200"}), false, kCoefficient, 2, true},
    CheckCase{"coefficient_past_single", {"16777217", "1", "1"}, {}, false, kCoefficient, 0, true},
    CheckCase{"unit_price_past_single", {"1", "1", "1"}, Prices({"200", "16777217"}), false, kUnitPrice, 2, true}
), [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });
// clang-format on

// ---- names and saving -------------------------------------------------------------------------

struct NameCase {
    const char* name;
    // The name as typed, without an extension; ".json" is appended to it.
    const char* saveName;
    const char* fileName;  // nullptr: refused
};

void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveName : public testing::TestWithParam<NameCase> {};

// Path separators of either kind, control characters and a bare ".." are refused, while dots
// within a longer name are kept. So "深圳.." becomes "深圳...json", two dots from the name and one
// from the extension, and an empty name gives ".json".
TEST_P(SaveName, IsAPlainFileName) {
    const NameCase& c = GetParam();
    QTemporaryDir dir;
    // The price folder lies one level down, so that a name such as "../深圳" would leave its file in
    // the root listed below.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("tfjg")));
    const QString folder = dir.filePath(QStringLiteral("tfjg"));
    hvac_price_file::PriceFile file = hvac_price_file::DefaultPriceFile();
    file.name = QString::fromUtf8(c.saveName);

    // The path is asked for separately from the save, to show that both judge a name alike and
    // that the save reports this same path.
    const auto path = hvac_base_price::SavePath(folder, file.name);
    const hvac_base_price::SaveResult result = hvac_base_price::SaveHvacPriceFile(folder, file);
    if (c.fileName) {
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(*path, QDir(folder).filePath(QString::fromUtf8(c.fileName)));
        EXPECT_TRUE(result.saved);
        EXPECT_EQ(result.path, *path);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.text, QStringLiteral("设置数据已成功保存！"));
        EXPECT_EQ(result.title, QStringLiteral("提示："));
        // Reading the file back and comparing it whole shows that the saved name is the one typed,
        // without the extension.
        const auto back = hvac_price_file::ReadHvacPriceFile(*path);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, file);
    } else {
        EXPECT_FALSE(path.has_value());
        EXPECT_FALSE(result.saved);
        EXPECT_TRUE(result.path.isEmpty());
        EXPECT_TRUE(result.error);
        EXPECT_EQ(result.text, QStringLiteral("抱歉，数据保存失败，请检查！"));
        EXPECT_EQ(result.title, QStringLiteral("出错啦："));
    }
    // Nothing lands anywhere but in the price folder, and a refused name writes nothing.
    QStringList everywhere;
    QDir root(dir.path());
    for (const QFileInfo& info :
         root.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        everywhere << info.fileName();
    }
    // Holds for good and refused names alike: beside the price folder nothing may appear.
    EXPECT_EQ(everywhere, QStringList{QStringLiteral("tfjg")});
    // The Hidden flag matters here: ".json" and "..深圳.json" start with a dot and would be left out
    // of a plain listing on Unix.
    const QStringList inFolder = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(inFolder.size(), c.fileName ? 1 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(HvacBasePrice, SaveName, testing::Values(
    NameCase{"default_name", "自定义价格", "自定义价格.json"},
    NameCase{"new_name", "深圳2023", "深圳2023.json"},
    NameCase{"empty_name", "", ".json"},
    NameCase{"single_dot_inside", "深圳.2023", "深圳.2023.json"},
    NameCase{"blanks", "深圳 2023 年", "深圳 2023 年.json"},
    NameCase{"slash", "a/b", nullptr},
    NameCase{"parent_folder", "../深圳", nullptr},
    NameCase{"absolute_path", "/tmp/x", nullptr},
    NameCase{"backslash", "a\\b", nullptr},
    NameCase{"two_dots", "..", nullptr},
    NameCase{"two_dots_inside", "x..y", "x..y.json"},
    NameCase{"two_dots_at_the_end", "深圳..", "深圳...json"},
    NameCase{"two_dots_at_the_start", "..深圳", "..深圳.json"},
    NameCase{"line_break", "a\nb", nullptr},
    NameCase{"tab", "a\tb", nullptr}
), [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(HvacBasePrice, SaveReplacesTheFileAndAFailedWriteSaysSo) {
    QTemporaryDir dir;
    // The save derives the file name from the default file's own name, so it has to hit exactly
    // this path.
    const QString path = dir.filePath(QStringLiteral("自定义价格.json"));
    {
        // The inner block closes the file, which flushes the old content to disk before the save
        // replaces it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    hvac_price_file::PriceFile file = hvac_price_file::DefaultPriceFile();
    ASSERT_TRUE(hvac_base_price::SaveHvacPriceFile(dir.path(), file).saved);
    // An optional compared with a plain value is unequal when empty, so an unreadable file fails
    // here as well.
    EXPECT_EQ(hvac_price_file::ReadHvacPriceFile(path), file);

    // The folder "no" does not exist. The save must not create it; it reports the failure and
    // gives no path.
    const auto missing =
        hvac_base_price::SaveHvacPriceFile(dir.filePath(QStringLiteral("no")), file);
    EXPECT_FALSE(missing.saved);
    EXPECT_TRUE(missing.error);
    EXPECT_TRUE(missing.path.isEmpty());
}

// GBK has no emoji and no Korean: saved, they would come back as "?". The save names the
// first such character and writes nothing.
TEST(HvacBasePrice, TextGbkLacksIsRefusedByNameAndNothingIsWritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("自定义价格.json"));
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*edit)(hvac_price_file::PriceFile&);
        // The part of the message that names the character: the character in quotes, then its code
        // point.
        const char16_t* named;
    };
    // One case for each place that text comes from: the name, a row and the notes. In "價格😀" the
    // first two characters are in GBK, so the third is named; it takes two UTF-16 units but must
    // be reported as the one code point U+1F600. In "한국형" all three are missing and the first is
    // named.
    const Case cases[] = {
        {"name", [](hvac_price_file::PriceFile& f) { f.name = QStringLiteral("價格😀"); },
         u"“😀”(U+1F600)"},
        {"cell", [](hvac_price_file::PriceFile& f) { f.rows[7].type = QStringLiteral("한국형"); },
         u"“한”(U+D55C)"},
        {"notes", [](hvac_price_file::PriceFile& f) { f.notes += QStringLiteral("✅"); },
         u"“✅”(U+2705)"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, since all the cases run through the same lines.
        SCOPED_TRACE(c.name);
        hvac_price_file::PriceFile file = hvac_price_file::DefaultPriceFile();
        c.edit(file);
        const auto result = hvac_base_price::SaveHvacPriceFile(dir.path(), file);
        EXPECT_FALSE(result.saved);
        EXPECT_TRUE(result.error);
        EXPECT_TRUE(result.text.contains(QString::fromUtf16(c.named))) << result.text.toStdString();
        // The folder is shared by the cases and must stay empty after each, which also rules out a
        // partly written file.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // 價 is traditional, and GBK has it: such a name saves.
    hvac_price_file::PriceFile file = hvac_price_file::DefaultPriceFile();
    // The control case: a name GBK can hold saves into the same folder, so the refusals above were
    // not caused by the folder.
    file.name = QStringLiteral("價格");
    EXPECT_TRUE(hvac_base_price::SaveHvacPriceFile(dir.path(), file).saved);
}

TEST(HvacBasePrice, NotesKeepCrLfLineBreaks) {
    // All three kinds of line break in one text. The CR LF already there must stay one break and
    // not become two.
    EXPECT_EQ(hvac_base_price::NotesForFile(QStringLiteral("a\nb\r\nc\rd")),
              QStringLiteral("a\r\nb\r\nc\r\nd"));
    EXPECT_EQ(hvac_base_price::NotesForFile(QString()), QString());
    // The default notes shown in a box (LF) come back as the default file holds them.
    EXPECT_EQ(hvac_base_price::NotesForFile(linebreaks::CrLfToLf(DefaultNotes())), DefaultNotes());
}

TEST(HvacBasePrice, GridRowsGoBackUnchanged) {
    // Index 20 is the 21st row, so 21 is passed as its number.
    const hvac_price_file::Row row = hvac_price_file::DefaultPriceFile().rows[20];
    const auto cells = hvac_base_price::GridRowCells(21, row);
    EXPECT_EQ(cells[0], QStringLiteral("21"));
    EXPECT_EQ(cells[2], QStringLiteral("654"));
    EXPECT_EQ(cells[6], QStringLiteral("673/673"));
    // The running number in cells[0] is made for display and is no part of the row; it must drop
    // out on the way back.
    EXPECT_EQ(hvac_base_price::RowFromCells(cells), row);
    EXPECT_EQ(hvac_base_price::GridHeaders().size(), hvac_base_price::kGridColumns);
    EXPECT_EQ(hvac_base_price::GridHeaders()[6], QStringLiteral("执行机构单价(元)"));
}

}  // namespace
