/*
 * Builds each table afresh per call as a plain value that ReferenceTablePanel copies into its
 * grid. A builder sets the sizes, fills the cell texts row by row, then marks cell ranges for
 * colour, merging or alignment. The panel loops over rows and columns and indexes cells with them,
 * so both counts must match the lists. Ranges are zero-based and count the header cells, so an
 * added row or column shifts them too.
 */
#include "reference_tables.h"

namespace reference_tables {

namespace {

// Built during static initialisation, so PipeDiameterTable must not be called from another file's
// static initialiser.
const QString kNone = QStringLiteral("——");

}  // namespace

QString Caption() {
    return QStringLiteral("常用公称直径与几分管对照表");
}

Table InchSizeTable() {
    Table t;
    t.title = QStringLiteral("公称直径与几分管对照表");
    // The cells follow this rule: 4分 is 4/8 = 1/2 inch, and 1吋2分 is 1 + 2/8 = 1-1/4 inch.
    t.note = QStringLiteral("注：1英寸 = 25.4毫米 = 8英分");
    t.rows = 4;
    t.columns = 10;
    // Replaces the default of 1; headerColumns keeps its 1, so column 0 stays a header.
    t.headerRows = 0;  // header rows 0 and 2 alternate with the value rows
    t.cells = {
        {"公称直径", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN65", "DN80", "DN100"},
        {"口径", "4分(1/2\")", "6分(3/4\")", "1吋(1\")", "1吋2分\r\n(1-1/4\")",
         "1吋半\r\n(1-1/2\")", "2吋(2\")", "2吋半\r\n(2-1/2\")", "3吋(3\")", "4吋(4\")"},
        {"公称直径", "DN125", "DN150", "DN200", "DN250", "DN300", "DN350", "DN400", "DN450",
         "DN500"},
        {"口径", "5吋(5\")", "6吋(6\")", "8吋(8\")", "10吋(10\")", "12吋(12\")", "14吋(14\")",
         "16吋(16\")", "18吋(18\")", "20吋(20\")"},
    };
    // Two ranges, because the nominal sizes in row 2 lie between the value rows and must not turn
    // blue.
    t.values = {{1, 1, 1, 9}, {3, 1, 3, 9}};
    return t;
}

// Leaves the note empty, so the panel creates no label under this grid.
Table PipeDiameterTable() {
    Table t;
    t.title = QStringLiteral("管材公称直径与外径对照表");
    // One header row and 18 sizes, DN15 to DN500.
    t.rows = 19;
    t.columns = 10;
    const QString& n = kNone;
    t.cells = {
        {"DN＼De", "焊接钢管", "无缝钢管", "螺旋管", "UPVC管", "PP-R管", "PB管", "铝塑管",
         "铸铁排水管", "高密度聚乙烯管"},
        {"DN15", "De21.3", n, n, n, "De20", "De20", "De20", n, n},
        {"DN20", "De26.8", "De28", n, n, "De25", "De25", "De25", n, n},
        {"DN25", "De33.5", "De32", n, n, "De32", "De32", "De32", n, n},
        {"DN32", "De42.3", "De38", n, n, "De40", "De40", "De40", n, n},
        {"DN40", "De48", "De48", n, n, "De50", "De50", "De50", n, n},
        {"DN50", "De60", "De57", n, "De50", "De63", "De63", "De63", "De50", "De50"},
        {"DN65", "De75.5", "De76", n, n, "De75", "De75", "De75", n, "De75"},
        {"DN80", "De88.5", "De89", n, "De75", "De90", "De90", "De90", "De75", n},
        {"DN100", "De114", "De108", n, "De110", "De110", "De110", "De110", "De100", "De110"},
        {"DN125", "De140", "De133", n, n, n, n, n, "De125", n},
        {"DN150", "De165", "De159", n, "De160", n, n, n, "De150", "De160"},
        {"DN200", n, "De219", "De219", "De200", n, n, n, "De200", "De200"},
        {"DN250", n, "De273", "De273", n, n, n, n, n, n},
        {"DN300", n, "De325", "De325", n, n, n, n, n, n},
        {"DN350", n, "De377", "De377", n, n, n, n, n, n},
        {"DN400", n, "De426", "De426", n, n, n, n, n, n},
        {"DN450", n, "De480", "De480", n, n, n, n, n, n},
        {"DN500", n, "De530", "De530", n, n, n, n, n, n},
    };
    // The last corner is (rows - 1, columns - 1) = (18, 9); cells holding only a dash are coloured
    // as well.
    t.values = {{1, 1, 18, 9}};
    return t;
}

Table SupportSpacingTable() {
    Table t;
    t.title = QStringLiteral("管道支吊架最大间距表");
    t.note = QStringLiteral(
        "本表数据是根据《建筑给水排水及采暖工程施工质量验收规范GB50242-2002》进行编制，"
        "表中各项数据的单位均为“m”。");
    // A header and seven pipe kinds; across, the name column and 14 sizes. The last corner of the
    // value range below, (7, 14), follows from these.
    t.rows = 8;
    t.columns = 15;
    // Sizes a pipe kind is not laid in carry "--". The standard's column is DN70, not DN65.
    t.cells = {
        {"公称直径(mm)", "DN15", "DN20", "DN25", "DN32", "DN40", "DN50", "DN70", "DN80", "DN100",
         "DN125", "DN150", "DN200", "DN250", "DN300"},
        {"钢管(保温)", "2", "2.5", "2.5", "2.5", "3", "3", "4", "4", "4.5", "6", "7", "7", "8",
         "8.5"},
        {"钢管(不保温)", "2.5", "3", "3.5", "4", "4.5", "5", "6", "6", "6.5", "7", "8", "9.5", "11",
         "12"},
        {"塑料管及复合管(冷水管)", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0", "1.1", "1.2", "1.55",
         "--", "--", "--", "--", "--"},
        {"塑料管及复合管(热水管)", "0.25", "0.3", "0.35", "0.4", "0.5", "0.6", "0.7", "0.8", "--",
         "--", "--", "--", "--", "--"},
        {"塑料管及复合管(立管)", "0.7", "0.9", "1.0", "1.1", "1.3", "1.6", "1.8", "2.0", "2.4",
         "--", "--", "--", "--", "--"},
        {"铜管(水平管)", "1.2", "1.8", "1.8", "2.4", "2.4", "2.4", "3.0", "3.0", "3.0", "3.0",
         "3.5", "3.5", "--", "--"},
        {"铜管(垂直管)", "1.8", "2.4", "2.4", "3.0", "3.0", "3.0", "3.5", "3.5", "3.5", "3.5",
         "4.0", "4.0", "--", "--"},
    };
    t.values = {{1, 1, 7, 14}};
    return t;
}

Table DuctSheetThicknessTable() {
    Table t;
    t.title = QStringLiteral("钢板风管板材厚度表(mm)");
    // The wide blanks (U+3000) indent items 2 to 4 to stand under item 1, which follows the note's
    // heading.
    t.note = QStringLiteral(
        "  注：1．螺旋风管的钢板厚度可适当减小10％～15％．\r\n"
        "\u3000\u3000  2．排烟系统风管钢板厚度可按高压系统．\r\n"
        "\u3000\u3000  3．特殊除尘系统风管钢板厚度应符合设计要求．\r\n"
        "\u3000\u3000  4．不适用于地下人防与防火隔墙的预埋管．\r\n");
    t.rows = 10;
    t.columns = 5;
    // Values therefore start at row 3, which the value range and the merges rely on.
    t.headerRows = 3;
    t.cells = {
        // Cell (0,0) is the header of the merged first column; rows 1 and 2 keep the two halves
        // it was written from, hidden under the merge.
        {"                  类\u3000别\r\n风管直径D\r\n或长边尺寸b", "圆形风管", "矩形风管",
         "矩形风管", "除尘系统风管"},
        {"风管直径Ｄ", "圆形风管", "中、低压系统", "高压系统", "除尘系统风管"},
        {"或长边尺寸b", "圆形风管", "中、低压系统", "高压系统", "除尘系统风管"},
        {"D（b）≤320", "0.5", "0.5", "0.75", "1.5"},
        {"320<D（b）≤450", "0.6", "0.6", "0.75", "1.5"},
        {"450<D（b）≤630", "0.75", "0.6", "0.75", "2.0"},
        {"630<D（b）≤1000", "0.75", "0.75", "1.0", "2.0"},
        {"1000<D（b）≤1250", "1.0", "1.0", "1.0", "2.0"},
        {"1250<D（b）≤2000", "1.2", "1.0", "1.2", "按设计"},
        {"2000<D（b）≤4000", "按设计", "1.2", "按设计", "按设计"},
    };
    t.values = {{3, 1, 9, 4}};
    // The six ranges cover the 3 x 5 header cells without overlapping: columns 0, 1 and 4 merge
    // over all three rows, while columns 2 and 3 share one heading in row 0 and each merge rows 1
    // and 2 below it.
    t.merges = {{0, 0, 2, 0}, {0, 1, 2, 1}, {0, 2, 0, 3}, {1, 2, 2, 2}, {1, 3, 2, 3}, {0, 4, 2, 4}};
    // The corner text places its first line with leading blanks, which centring would upset.
    t.leftAligned = {{0, 0, 0, 0}};
    return t;
}

Explanation SupportSpacingExplanation() {
    // Filled by position in the order button, hint, title, text; all four are QString, so a swap
    // would still compile.
    return {QStringLiteral("其他说明"), QStringLiteral("单击此按钮查看说明"),
            QStringLiteral("相关说明："),
            QStringLiteral("\r\n采暖，给水及热水供应系统的金属管道立管管卡安装应符合下列规定："
                           "\r\n\r\n1,楼层高度小于或等于5m，每层必须安装1个。\r\n2,楼层高度大于5m，"
                           "每层不得少于2个。\r\n3,管卡安装高度，距地面应为1.5~1.8m，2个以上管卡"
                           "应匀称安装，同一房间管卡应安装在同一高度上。\r\n")};
}

}  // namespace reference_tables
