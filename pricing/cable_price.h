// Cable prices from coefficient files: one base price turned into the prices of fifteen model
// designations (cross-linked, flame-retardant, fire-resistant or two-tone, halogen-free low
// smoke) for every conductor-section class, by percentage increases read from a coefficient file
// of the install folder's dlxs.
//
// Coefficient file: a GBK ini file.
//   [截面类型] 截面类型 = section classes separated by "/", each also a section name
//   [交联类型] 交联类型 = cross-linked model names ("YJV")
//   [阻燃类型] 阻燃类型 = flame-retardant classes ("A类/B类/C类")
//   [<class>]  <model>, <flame class>, NH, 双色线, WD, NH调, WD调 = percentages
//   [说明]     说明 = explanation; 价格信息 = price source ("广州" in it: two-tone mode)
// A file in two-tone mode multiplies the factors and has a two-tone wire variant (双色线) in place
// of fire resistance; otherwise the increases are added, with the combination corrections NH调
// and WD调. Base price and coefficients are held in single precision (a coefficient as its
// percentage / 100); products and sums are formed in double precision from them.
//
// Pure functions; the reader reads the file once. Any thread.
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <vector>

namespace cable_price {

// What the panel needs of one coefficient file, keys' texts as written.
struct CoefficientFile {
    QStringList sectionClasses;
    QStringList crossLinkedModels;
    QStringList flameClasses;
    QString note;       // [说明] 说明
    QString priceInfo;  // [说明] 价格信息
    // Section name -> its keys (folded as the ini layer matches them, in any letter case) and
    // value texts in file order, for every section class; the first of repeated keys counts.
    // A list, not a table: a class has a handful of keys, and a file may hold 100,000 classes.
    QHash<QString, QList<QPair<QString, QString>>> values;
    // The same lists in the order of sectionClasses, one for each (a class named twice has its
    // list twice), as the reader gives them; the classes share their key texts, and their value
    // texts where equal. A file put together otherwise may leave this empty.
    QList<QList<QPair<QString, QString>>> classKeys;

    bool TwoTone() const;
    // The value text of `key` in `section`, "0" when missing.
    QString Value(const QString& section, const QString& key) const;
    // The value texts of several keys of `section` in one pass, as Value gives each.
    QStringList Values(const QString& section, const QStringList& keys) const;
};

// Reads a coefficient file (*.ini or *.txt). A missing file or key takes the defaults: the four
// section classes "<10mm2/10~35mm2/50~120mm2/>120mm2", "YJV", "A类/B类/C类", every percentage
// "0", the note "数据仅供参考！", the price information "自定义".
CoefficientFile ReadCoefficientFile(const QString& path);

// A grid as shown: row 0 the headers, column 0 the section classes.
struct Grid {
    QStringList header;             // cell (0, c)
    QStringList rowNames;           // cell (r, 0), r >= 1
    std::vector<QStringList> rows;  // cells (r, 1...), one list per row name
};

// The coefficient grid: "规格", "交联(<model>)系数"..., "阻燃(<class>)系数"..., then
// "(双色线)系数" (two-tone) or "耐火(NH)系数", and "无卤低烟(WD)系数"; each cell the file's text
// of the key named between the header's brackets.
Grid CoefficientGrid(const CoefficientFile& file);

// The price grid for the chosen cross-linked model and flame class and the base price box's text
// (no number reads as 0): "型号规格" and fifteen designations, prices with 2 decimals.
struct Prices {
    Grid grid;
    // True when a combination correction (NH调 or WD调) is set in any row (additive mode): the
    // notice below must then be shown.
    bool corrected = false;
};
Prices PriceGrid(const CoefficientFile& file, const QString& crossLinked, const QString& flameClass,
                 const QString& basePrice);

inline constexpr int kPriceColumns = 16;

// The notice shown while corrected combinations are in use.
QString CorrectionNotice();

// "交联类型：" BYJ -> BV, KYJV -> KVV, otherwise VV: the plain model of the same cable.
QString PlainModel(const QString& crossLinked);
// "阻燃类型：" A类 -> ZA, B类 -> ZB, C类 -> ZC, another class X -> ZR(X).
QString FlamePrefix(const QString& flameClass);

// The coefficient group box's caption for a file: its file name with every ".ini" removed and
// "电缆系数（%）" appended ("自定义.ini" -> "自定义电缆系数（%）").
QString CoefficientCaption(const QString& path);
// The caption and the box when the file at `path` is there but cannot be read (`reason`, e.g.
// ini::UnusableReason): the grids then show the default coefficients, as for a missing file.
QString UnreadableCaption(const QString& path);
QString UnreadableFileText(const QString& path, const QString& reason);
inline const QString kUnreadableFileTitle = QStringLiteral("错误：");

// The "说明" button's box.
QString ExplanationText(const CoefficientFile& file);

inline const QString kBasePriceDefault = QStringLiteral("1");

struct Texts {
    QString settings;     // the group of the inputs
    QString crossLinked;  // the labels of the two lists and the base price box
    QString flameClass;
    QString basePrice;
    QString basePriceUnit;
    QString choose;  // choose another coefficient file
    QString chooseHint;
    QString download;  // the download page of coefficient files
    QString downloadHint;
    QString explain;  // shows the file's explanation
    QString explainHint;
    QString edit;  // opens the editor of the default file
    QString editHint;
    QString price;             // the group of the price grid
    QString explanationTitle;  // the "说明" button's box
    QString chooseTitle;       // the open-file dialog
    QString chooseFilter;      // its filter, in Qt's form
};
Texts PanelTexts();

}  // namespace cable_price
