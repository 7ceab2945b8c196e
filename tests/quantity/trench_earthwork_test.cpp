/*
 * Checks the trench volume without any window, from input texts and table cells to the text shown.
 * VolumeText takes the slope coefficient K by soil row and method column and the working face C by
 * foundation row and width class; the expected volumes follow (B + 2C + KH) x H x L. The
 * parameterised volume suite runs on the default tables, while later tests edit copies of them,
 * shorten them or leave cells without a number. The tables' shape and headers are pinned too,
 * because the list values serve as indices into them.
 */
#include "quantity/trench_earthwork.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>
#include <string>

namespace {

using trench::Cells;
using trench::Inputs;

// List values as the panel hands them over.
enum Soil { kSoil12 = 1, kSoil3 = 2, kSoil4 = 3 };
// Column of the slope table: column 0 holds the soil class and column 1 the start depth, so the
// coefficients begin at 2.
enum Method { kByHand = 2, kMachineInPit = 3, kMachineOnEdge = 4, kMachineAlongTrench = 5 };
// Row of the working-face table, where row 0 holds the headers; the bottom width picks the column.
enum Foundation {
    kBrick = 1,
    kRubble = 2,
    kConcreteCushion = 3,
    kWaterproofing = 5,
    kConcretePipe = 6,
    kOtherPipe = 7
};

struct VolumeCase {
    const char* name;
    // In metres, and also the key to the width class: 0.5 still belongs to class 2, 1 to class 3
    // and 2.5 to class 4. For concrete pipes 1 m gives 1 + 2 x 0.5 = 2.00, and 1.01 m gives 1.01 +
    // 2 x 0.6 = 2.21.
    const char* bottomWidth;
    // The slope applies from the start depth on, that depth included: kSoil3 slopes at 1.5 m but
    // not at 1.4 m, which gives (0.6 + 0.8) x 1.4 x 20 = 39.20.
    const char* depth;
    // A minus sign is kept and carries through to the volume: 1.8 x 1 x -10 = -18.00.
    const char* length;
    int soil;
    // Matters only where the slope applies. For kSoil4 at 2 m the machine columns give 0.10, 0.33
    // and 0.25; on the edge that makes (1 + 0.8 + 0.33 x 2) x 2 = 4.92.
    int method;
    // The table cell is in millimetres and counts on both sides: 200 mm for brick gives 1 + 2 x
    // 0.2 = 1.40.
    int foundation;
    // When false, K counts as 0 at any depth.
    bool slope;
    // When false, C counts as 0; with both flags false only B x H x L is left.
    bool workingFace;
    // Two decimals and no exponent, however large: (2.5 + 2 x 0.5 + 0.5 x 1000) x 1000 x 1000000 =
    // 503500000000.00.
    const char* shown;
};

// Has to stay in the namespace of VolumeCase, where GoogleTest looks it up; otherwise failures
// print the struct as bytes.
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name;
}

class TrenchVolume : public testing::TestWithParam<VolumeCase> {};

TEST_P(TrenchVolume, FromTheDefaultTables) {
    const VolumeCase& c = GetParam();
    // Filled by position: the three sizes are all texts and the two flags are both bool, so a
    // swapped pair would still compile.
    const Inputs inputs{QString::fromUtf8(c.bottomWidth),
                        QString::fromUtf8(c.depth),
                        QString::fromUtf8(c.length),
                        c.soil,
                        c.method,
                        c.foundation,
                        c.slope,
                        c.workingFace};
    // Asks for the default tables anew in each case, so no case depends on an edit made in another
    // test.
    EXPECT_EQ(
        trench::VolumeText(inputs, trench::DefaultSlopeTable(), trench::DefaultWorkingFaceTable())
            .toStdString(),
        std::string(c.shown));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Trench, TrenchVolume, testing::Values(
    // The worked examples.
    VolumeCase{"class3_slope_from_1_2",        "1",   "2",   "10", kSoil12, kByHand, kOtherPipe, true,  true,  "56.00"},
    VolumeCase{"below_start_depth_no_slope",   "1",   "1",   "10", kSoil12, kByHand, kOtherPipe, true,  true,  "18.00"},
    VolumeCase{"soil3_at_start_depth_slopes",  "0.6", "1.5", "20", kSoil3,  kByHand, kOtherPipe, true,  true,  "56.85"},
    VolumeCase{"soil3_below_start_depth",      "0.6", "1.4", "20", kSoil3,  kByHand, kOtherPipe, true,  true,  "39.20"},
    // Slope coefficient by digging method (soil 4 from 2 m).
    VolumeCase{"soil4_machine_in_pit",         "1",   "2",   "1",  kSoil4,  kMachineInPit,      kOtherPipe, true, true, "4.00"},
    VolumeCase{"soil4_machine_on_edge",        "1",   "2",   "1",  kSoil4,  kMachineOnEdge,     kOtherPipe, true, true, "4.92"},
    VolumeCase{"soil4_machine_along_trench",   "1",   "2",   "1",  kSoil4,  kMachineAlongTrench,kOtherPipe, true, true, "4.60"},
    VolumeCase{"soil4_just_below_2m",          "1",   "1.99","1",  kSoil4,  kByHand, kOtherPipe, true,  true,  "3.58"},
    // Check boxes.
    VolumeCase{"both_cleared_is_b_h_l",        "1",   "2",   "10", kSoil12, kByHand, kOtherPipe, false, false, "20.00"},
    VolumeCase{"slope_only",                   "1",   "2",   "10", kSoil12, kByHand, kOtherPipe, true,  false, "40.00"},
    VolumeCase{"working_face_only",            "1",   "2",   "10", kSoil12, kByHand, kOtherPipe, false, true,  "36.00"},
    // Working-face classes at their edges (concrete pipes: 400, 400, 500, 600, 700 mm).
    VolumeCase{"b0_class1",                    "0",   "1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "0.80"},
    VolumeCase{"b0_1_class1",                  "0.1", "1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "0.90"},
    VolumeCase{"b0_5_class2",                  "0.5", "1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "1.30"},
    VolumeCase{"b0_51_class3",                 "0.51","1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "1.51"},
    VolumeCase{"b1_class3",                    "1",   "1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "2.00"},
    VolumeCase{"b1_01_class4",                 "1.01","1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "2.21"},
    VolumeCase{"b2_5_class4",                  "2.5", "1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "3.70"},
    VolumeCase{"b2_6_class5",                  "2.6", "1",   "1",  kSoil12, kByHand, kConcretePipe, false, true, "4.00"},
    // Foundation rows.
    VolumeCase{"brick",                        "1",   "1",   "1",  kSoil12, kByHand, kBrick,           false, true, "1.40"},
    VolumeCase{"rubble",                       "1",   "1",   "1",  kSoil12, kByHand, kRubble,          false, true, "1.30"},
    VolumeCase{"concrete_cushion",             "1",   "1",   "1",  kSoil12, kByHand, kConcreteCushion, false, true, "1.60"},
    VolumeCase{"waterproofing",                "1",   "1",   "1",  kSoil12, kByHand, kWaterproofing,   false, true, "3.00"},
    // No input is checked: empty, letters and negatives go in as they read.
    VolumeCase{"all_empty",                    "",    "",    "",   kSoil12, kByHand, kOtherPipe, true,  true,  "0.00"},
    VolumeCase{"letters_read_zero",            "a",   "b",   "c",  kSoil12, kByHand, kOtherPipe, true,  true,  "0.00"},
    VolumeCase{"empty_length_zero",            "1",   "2",   "",   kSoil12, kByHand, kOtherPipe, true,  true,  "0.00"},
    VolumeCase{"negative_length",              "1",   "1",   "-10",kSoil12, kByHand, kOtherPipe, true,  true,  "-18.00"},
    // Held in single precision: (0.515f + 0.4f x 2) gives 1.3149999..., not 1.315.
    VolumeCase{"single_precision_bottom_width","0.515","1",  "1",  kSoil12, kByHand, kOtherPipe, false, true, "1.31"},
    // Huge inputs keep every digit.
    VolumeCase{"huge",                         "2.5", "1000", "1000000", kSoil12, kByHand, kOtherPipe, true, true, "503500000000.00"}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TrenchTables, AnEditedCellIsUsed) {
    Cells slope = trench::DefaultSlopeTable();
    Cells face = trench::DefaultWorkingFaceTable();
    const Inputs inputs{"1", "2", "10", kSoil12, kByHand, kOtherPipe, true, true};
    // K for kSoil12 dug by hand goes from 0.5 to 0.75: (1 + 0.8 + 1.5) x 20 = 66.
    slope[1][2] = QStringLiteral("0.75");
    EXPECT_EQ(trench::VolumeText(inputs, slope, face), QStringLiteral("66.00"));
    // The edits build on each other, so K is still 0.75: (1 + 0 + 1.5) x 20 = 50.
    face[7][3] = QStringLiteral("0");
    EXPECT_EQ(trench::VolumeText(inputs, slope, face), QStringLiteral("50.00"));
    // A start depth edited above the depth switches the slope off.
    slope[1][1] = QStringLiteral("2.5");
    // C is still 0 from the edit before, so only 1 x 2 x 10 is left.
    EXPECT_EQ(trench::VolumeText(inputs, slope, face), QStringLiteral("20.00"));
}

TEST(TrenchTables, CellsThatHoldNoNumberCountAsZero) {
    Cells slope = trench::DefaultSlopeTable();
    Cells face = trench::DefaultWorkingFaceTable();
    const Inputs inputs{"1", "2", "10", kSoil12, kByHand, kOtherPipe, true, true};
    // Four hundred written in Chinese characters is text to the number parser, so C becomes 0 and
    // not 400.
    face[7][3] = QStringLiteral("四百");
    slope[1][2] = QString();
    EXPECT_EQ(trench::VolumeText(inputs, slope, face), QStringLiteral("20.00"));
    // A table with headers only (a file that could not be read): K and C are 0.
    const Cells headersOnly{slope[0], {"一、二类土"}};
    EXPECT_EQ(trench::VolumeText(inputs, headersOnly, {}), QStringLiteral("20.00"));
    // An empty start depth is 0: the slope applies from the surface.
    slope = trench::DefaultSlopeTable();
    slope[1][1] = QString();
    // The working face is off, so the unreadable cell left in face plays no part: (1 + 0.5 x 0.5)
    // x 0.5 x 10 = 6.25.
    const Inputs shallow{"1", "0.5", "10", kSoil12, kByHand, kOtherPipe, true, false};
    EXPECT_EQ(trench::VolumeText(shallow, slope, face), QStringLiteral("6.25"));
}

TEST(TrenchTables, DefaultsHaveTheirShapeAndHeaders) {
    const Cells slope = trench::DefaultSlopeTable();
    const Cells face = trench::DefaultWorkingFaceTable();
    // ASSERT stops the test on a wrong row count, since the indices below would read past the end
    // of a shorter table.
    ASSERT_EQ(slope.size(), size_t(trench::kSlopeRows));
    ASSERT_EQ(face.size(), size_t(trench::kFaceRows));
    for (const QStringList& row : slope) EXPECT_EQ(row.size(), trench::kTableColumns);
    for (const QStringList& row : face) EXPECT_EQ(row.size(), trench::kTableColumns);
    EXPECT_EQ(slope[0][5], QStringLiteral("机械挖土\r\n顺沟槽在坑上作业"));
    EXPECT_EQ(face[0][0], QStringLiteral("类别与宽度(mm)"));
    // Every list value names a row or column of its table, whose header is the list text.
    for (const auto& soil : trench::SoilClasses())
        EXPECT_EQ(slope[size_t(soil.value)][0], soil.text);
    // Fails when a foundation's text or value no longer matches its table row, which would make
    // the panel calculate with another kind's width.
    for (const auto& kind : trench::Foundations())
        EXPECT_EQ(face[size_t(kind.value)][0], kind.text);
    // The method texts are not spelled like their column headers, so here the values are checked
    // by number: they run from column 2 to column 5.
    const auto methods = trench::DiggingMethods();
    ASSERT_EQ(methods.size(), 4u);
    EXPECT_EQ(methods[0].value, 2);
    EXPECT_EQ(methods[3].text, QStringLiteral("机械挖土(顺沟槽坑上作业)"));
    EXPECT_EQ(methods[3].value, 5);
    // The default is a position in the list, counted from 0, and not a table row, which counts
    // from 1.
    EXPECT_EQ(trench::Foundations()[trench::kDefaultFoundationIndex].text,
              QStringLiteral("其他材质管道"));
}

TEST(TrenchTables, FilesLiveInTheSettingsFolderWithoutExtension) {
    // Relative paths, which the panel's tests resolve against the install folder. Under a changed
    // name, tables saved earlier would no longer be found.
    EXPECT_EQ(trench::SlopeTableFile(), QStringLiteral("sz/放坡系数设置"));
    EXPECT_EQ(trench::WorkingFaceTableFile(), QStringLiteral("sz/工作面宽设置"));
}

struct MessageCase {
    const char* name;
    // Held by value: the function under test builds it while the cases are listed, and the test
    // body only compares.
    trench::Message message;
    const char* text;
    const char* title;
    bool error;
};

void PrintTo(const MessageCase& c, std::ostream* os) {
    *os << c.name;
}

class TrenchMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(TrenchMessages, SaySuccessOnlyWhenSaved) {
    const MessageCase& c = GetParam();
    EXPECT_EQ(c.message.text, QString::fromUtf8(c.text));
    EXPECT_EQ(c.message.title, QString::fromUtf8(c.title));
    // Tells only error from no error; the panel's tests pin the success icon to Information.
    EXPECT_EQ(c.message.icon == msg::Icon::Error, c.error);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Trench, TrenchMessages, testing::Values(
    MessageCase{"saved",          trench::SaveMessage(true),     "保存成功！",     "成功：", false},
    MessageCase{"save_failed",    trench::SaveMessage(false),    "保存失败！",     "失败：", true},
    MessageCase{"restored",       trench::RestoreMessage(true),  "恢复默认成功！", "成功：", false},
    MessageCase{"restore_failed", trench::RestoreMessage(false), "恢复默认失败！", "失败：", true}
),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TrenchNote, StatesTheFormulaAndTheCode) {
    const trench::Message note = trench::Note();
    EXPECT_EQ(note.title, QStringLiteral("沟槽土方计算说明："));
    EXPECT_NE(note.icon, msg::Icon::Error);
    // The opening, the formula and the closing remark are pinned, so the text between them can
    // change without failing here.
    EXPECT_TRUE(note.text.startsWith(
        QStringLiteral("1、本表放坡系数和工作面宽按照《建设工程工程量清单计价规范GB50500-2013》")));
    // The line breaks belong to the match, so the note has to keep its \r\n endings and the indent
    // before B.
    EXPECT_TRUE(
        note.text.contains(QStringLiteral("V挖=(B＋2C＋KH)×H×L，其中：\r\n   B 为槽底宽\r\n")));
    EXPECT_TRUE(
        note.text.endsWith(QStringLiteral("\r\n\r\n（注：如若各省市区所规定的放坡系数和工作面宽不同"
                                          "时，则自行在表格中修改后保存即可。）")));
}

}  // namespace
