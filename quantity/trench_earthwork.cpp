/*
 * Turns the texts of the boxes and of two editable tables into a trench volume, and supplies the
 * lists, default tables, file names and messages around it. The values of the list entries are row
 * and column numbers, which Volume uses to look up the slope coefficient and the working face.
 * Nothing is kept between calls: the tables are passed in as texts each time, so an edited cell
 * counts from the next computation on. The lists and the default tables must therefore keep the
 * same layout.
 */
#include "trench_earthwork.h"

#include "platform/install_paths.h"
#include "platform/number_text.h"

namespace trench {

namespace {

// Upper bounds of the bottom-width classes 1-4 (m); class 5 is anything wider.
constexpr double kClassBounds[] = {0.1, 0.5, 1.0, 2.5};

// The text of cell (row, column), or "" outside the table.
QString Cell(const Cells& table, int row, int column) {
    if (row < 0 || row >= int(table.size())) return {};
    const QStringList& cells = table[size_t(row)];
    if (column < 0 || column >= cells.size()) return {};
    return cells[column];
}

// An index outside the table reaches the parser as an empty text, so lookups need no range check
// of their own.
float CellValue(const Cells& table, int row, int column) {
    return num::SingleFromText(Cell(table, row, column));
}

}  // namespace

Texts PanelTexts() {
    Texts t;
    t.inputs = QStringLiteral("沟槽土方计算");
    t.slope = QStringLiteral("放坡：");
    t.workingFace = QStringLiteral("工作面：");
    t.bottomWidth = QStringLiteral("沟槽底宽");
    t.depth = QStringLiteral("沟槽深度");
    t.length = QStringLiteral("沟槽长度");
    t.dimensionUnit = QStringLiteral("m");
    t.volume = QStringLiteral("挖方量：");
    t.volumeUnit = QStringLiteral("m3");
    t.slopeGroup = QStringLiteral("放坡系数设置");
    t.save = QStringLiteral("保存设置");
    t.restore = QStringLiteral("恢复默认");
    t.note = QStringLiteral("说明");
    t.faceGroup = QStringLiteral("每侧增加工作面宽度设置");
    return t;
}

std::vector<ListItem> SoilClasses() {
    return {{QStringLiteral("一、二类土"), 1},
            {QStringLiteral("三类土"), 2},
            {QStringLiteral("四类土"), 3}};
}

// Values start at 2 because column 1 of the slope table holds the start depth, not a coefficient.
std::vector<ListItem> DiggingMethods() {
    return {{QStringLiteral("人工挖土"), 2},
            {QStringLiteral("机械挖土(坑内作业)"), 3},
            {QStringLiteral("机械挖土(坑上作业)"), 4},
            {QStringLiteral("机械挖土(顺沟槽坑上作业)"), 5}};
}

// These values are table rows, one more than the position in the list: the last entry is at index
// 6 but stands for row 7.
std::vector<ListItem> Foundations() {
    return {{QStringLiteral("砖基础"), 1},
            {QStringLiteral("浆砌毛石、条石基础"), 2},
            {QStringLiteral("混凝土基础垫层支模板"), 3},
            {QStringLiteral("混凝土基础支模板"), 4},
            {QStringLiteral("基础垂直面做防水层"), 5},
            {QStringLiteral("混凝土及钢筋混凝土管道"), 6},
            {QStringLiteral("其他材质管道"), 7}};
}

// Slope start depth (m) and slope coefficients of the four digging methods.
Cells DefaultSlopeTable() {
    // Rows follow the values of SoilClasses and columns those of DiggingMethods: soil row 2 with
    // method column 4 reads 0.67.
    return {
        {"土壤类别", "放坡起点(m)", "人工挖土", "机械挖土\r\n在坑内作业", "机械挖土\r\n在坑上作业",
         "机械挖土\r\n顺沟槽在坑上作业"},
        {"一、二类土", "1.2", "0.5", "0.33", "0.75", "0.5"},
        {"三类土", "1.5", "0.33", "0.25", "0.67", "0.33"},
        {"四类土", "2", "0.25", "0.1", "0.33", "0.25"},
    };
}

// Working face per side (mm) by bottom-width class.
Cells DefaultWorkingFaceTable() {
    // Columns 1 to 5 are the results of WidthClass. Row 6 at a bottom width of 0.8 m falls in
    // class 3 and reads 500 mm.
    return {
        {"类别与宽度(mm)", "100以内", "500以内", "1000以内", "2500以内", "2500以上"},
        {"砖基础", "200", "200", "200", "200", "200"},
        {"浆砌毛石、条石基础", "150", "150", "150", "150", "150"},
        {"混凝土基础垫层支模板", "300", "300", "300", "300", "300"},
        {"混凝土基础支模板", "300", "300", "300", "300", "300"},
        {"基础垂直面做防水层", "1000", "1000", "1000", "1000", "1000"},
        {"混凝土及钢筋混凝土管道", "400", "400", "500", "600", "700"},
        {"其他材质管道", "300", "300", "400", "500", "600"},
    };
}

// The name also decides whether saved values are found: when no file has it, the panel starts from
// the defaults and writes them there.
QString SlopeTableFile() {
    return QString::fromUtf16(paths::kSettingsFolder) + QStringLiteral("/放坡系数设置");
}

QString WorkingFaceTableFile() {
    return QString::fromUtf16(paths::kSettingsFolder) + QStringLiteral("/工作面宽设置");
}

int WidthClass(float bottomWidth) {
    int widthClass = 1;
    // The bounds ascend, so the first one that holds gives the narrowest class: 0.8 fails 0.1 and
    // 0.5, passes 1.0 and returns 3. A plain <= would put 0.1 m in class 2, as 0.1f widens to
    // slightly more than the double 0.1.
    for (double bound : kClassBounds) {
        if (num::LessOrEqual(bottomWidth, bound)) return widthClass;
        ++widthClass;
    }
    return widthClass;
}

// Example with soil row 1, method column 2, foundation row 7 and both options on: B = 1, H = 2, L
// = 10 give K = 0.5 (2 is past the 1.2 m start) and C = 0.4 (class 3, 400 mm), so V = (1 + 0.8 +
// 1) x 2 x 10 = 56.
double Volume(const Inputs& inputs, const Cells& slope, const Cells& workingFace) {
    // Inputs and cells are held in single precision; the formula runs in double.
    const float B = num::SingleFromText(inputs.bottomWidth);
    const float H = num::SingleFromText(inputs.depth);
    const float L = num::SingleFromText(inputs.length);

    float K = 0;
    if (inputs.slope) {
        // An empty start cell reads as 0, which makes the coefficient apply from the surface down.
        const float start = CellValue(slope, inputs.soilRow, 1);
        // The slope applies from the start depth on, compared as it stands.
        if (!(H < start)) K = CellValue(slope, inputs.soilRow, inputs.methodColumn);
    }
    float C = 0;
    if (inputs.workingFace) {
        C = num::Single(num::Metres(CellValue(workingFace, inputs.foundationRow, WidthClass(B))));
    }
    // K x H enters once although both sides slope: each side opens by K x H at the top and by
    // nothing at the bottom, which averages to half of it per side.
    return (double(B) + double(C) * 2 + double(K) * double(H)) * double(H) * double(L);
}

QString VolumeText(const Inputs& inputs, const Cells& slope, const Cells& workingFace) {
    return num::Fixed(Volume(inputs, slope, workingFace), 2);
}

Message SaveMessage(bool saved) {
    return saved
               ? Message{QStringLiteral("保存成功！"), QStringLiteral("成功："),
                         msg::Icon::Information}
               : Message{QStringLiteral("保存失败！"), QStringLiteral("失败："), msg::Icon::Error};
}

Message RestoreMessage(bool saved) {
    return saved ? Message{QStringLiteral("恢复默认成功！"), QStringLiteral("成功："),
                           msg::Icon::Information}
                 : Message{QStringLiteral("恢复默认失败！"), QStringLiteral("失败："),
                           msg::Icon::Error};
}

// The formula and its symbols are repeated here as text, so a change to Volume has to be made in
// this note as well.
Message Note() {
    return {QStringLiteral(
                "1、本表放坡系数和工作面宽按照《建设工程工程量清单计价规范GB50500-2013》建筑专业土"
                "石方工程章节进行默认设置。\r\n\r\n"
                "2、相关说明如下：\r\n"
                "(1)沟槽土方的划分为：底宽≤7m，底长＞3 倍底宽为沟槽。\r\n"
                "(2)计算放坡时，在交接处的重复工程量不予扣除，原槽、坑作基础垫层时，放坡自垫层上"
                "表面开始计算。\r\n"
                "(3)管道结构宽：有管座的按基础外缘，无管座的按管道外径。\r\n\r\n"
                "3、沟槽土方的计算公式为： V挖=(B＋2C＋KH)×H×L，其中：\r\n"
                "   B 为槽底宽\r\n"
                "   C 为每侧工作面宽\r\n"
                "   K 为放坡系数\r\n"
                "   H 为沟槽深度\r\n"
                "   L 为沟槽长度\r\n\r\n"
                "（注：如若各省市区所规定的放坡系数和工作面宽不同时，则自行在表格中修改后保存即可。"
                "）"),
            QStringLiteral("沟槽土方计算说明："), msg::Icon::Information};
}

}  // namespace trench
