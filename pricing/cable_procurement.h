// Cable prices under the framework supply contract of the public-works procurement: a cable
// picked from the price list (type, then model and size) with its bid base price, raised by the
// percentages of the properties ticked, lowered by the contract's discount, and moved with the
// copper price at the time of supply:
//
//   contract price K = base x (1 + S / 100) x (1 - r)          S: sum of the increases in %
//   supply price   V = K x (1 + 0.75 x (Q - A) / A)            Q: copper now, A: agreed copper
//
// Worked example (default contract, base 100, flame class B and fire-resistant ticked, model
// 0.6/1KV VV 3×95 in class 50~120mm2): S = 3 + 17 - 2 = 18, r = 0.125, K = 103.25; at copper
// 49470 元/t against 45753, V = 103.25 x (1 + 0.75 x 3717 / 45753) = 109.54 元/m.
//
// Price list dlzcj/szgwsdlzcj.json: the cached-text form of a JSON object whose array "data"
// holds entries with the strings 材料名称 (type), 型号规格 (model), 年度 (contract period) and
// 投标基准单价 (元/m). Contract ini (GBK): per section class the percentages YJV, A类, B类, C类,
// NH, WD, FZ, 柔性矿物绝缘, 20KV and the corrections NH调, WD调 (whole numbers); in [说明] the
// brand, the period, the discount, the agreed copper price, the copper cap and the explanation.
//
// Base price, discount, K and V are held in single precision. Pure functions (the readers read
// files); any thread.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "platform/file_version.h"
#include "platform/message.h"

namespace cable_procurement {

// ---- Price list ---------------------------------------------------------------------------

struct ListEntry {
    QString type;   // 材料名称
    QString model;  // 型号规格
    QString year;   // 年度
    QString price;  // 投标基准单价
};
using PriceList = std::vector<ListEntry>;

// The list in the file at `path`; nullopt when it cannot be read (anything but a regular file
// of at most 64 MiB), deciphered or parsed (a file being replaced while it is read fails to
// parse). `password` is the cached-text password.
std::optional<PriceList> ReadPriceList(const QString& path, const QString& password);
// The same from the deciphered JSON text; a value that is not a string reads as empty.
std::optional<PriceList> ParsePriceList(const QString& json);

// A list as read from its file, with the version of the file it came from: a panel keeps it
// until the file changes.
struct ListRead {
    std::optional<PriceList> list;                 // nullopt when it could not be read
    std::optional<file_version::Version> version;  // nullopt when there was no file
};
ListRead ReadPriceListVersion(const QString& path, const QString& password);

// The default list as JSON text; it holds the panel's first type and model for 2017-2019.
QString DefaultPriceListJson();
// The type and model the lists show until a price list is read (and go on showing when none can
// be): the first entry of the default list.
struct FirstCable {
    QString type;
    QString model;
};
FirstCable DefaultFirstCable();
// Writes the default list, enciphered with `password`, when `path` does not exist. True when the
// file exists afterwards.
bool EnsurePriceList(const QString& path, const QString& password);

// The types of the contract's year in list order, a repeat of the type just before dropped.
QStringList TypeNames(const PriceList& list, const QString& year);
// What the loader does away from the window: the list read, deciphered and parsed, and its type
// names for `year`; nullopt when the list cannot be read.
std::optional<QStringList> LoadTypeNames(const QString& path, const QString& password,
                                         const QString& year);
// The models of `type` in the contract's year, in list order.
QStringList Models(const PriceList& list, const QString& year, const QString& type);

// Why there is no price when the list cannot be read. Waiting does not help: the list is
// damaged, cut short or enciphered with another password, and only a new one does.
inline const QString kUnreadableList = QStringLiteral(
    "电缆价格表无法读取（文件已损坏、不完整或不是本程序的价格表）。请在联网状态下重新启动本程序，"
    "程序会从服务器下载新的价格表；或删除价格表文件 dlzcj/szgwsdlzcj.json 后重新打开本页面，"
    "改用内置的价格表。");

// The bid base price of one cable, or why there is none.
struct BasePrice {
    std::optional<float> price;
    QString reason;  // set when there is no price
};
// Looked up by type and model together (the last matching entry of the year wins). With no
// readable list, no entry of the year, no matching entry or a price that is empty or 0 there
// is no price.
BasePrice FindBasePrice(const std::optional<PriceList>& list, const QString& year,
                        const QString& type, const QString& model);

// ---- Contract -----------------------------------------------------------------------------

inline const QStringList kSectionClasses = {QStringLiteral("<10mm2"), QStringLiteral("10~35mm2"),
                                            QStringLiteral("50~120mm2"), QStringLiteral(">120mm2")};

struct Contract {
    // Section class -> key -> percentage, every key of the table present (defaults filled in).
    QHash<QString, QHash<QString, int>> percent;
    QString brand;         // 品牌
    QString year;          // 年度
    QString discount;      // 协议合同价下浮率, a fraction
    QString agreedCopper;  // 招标协议铜价 as written, 元/t
    QString copperCap;     // 铜价上限 as written, 元/t
    QString note;          // 说明, with its "\r\n" sequences turned into line breaks
    // Why the contract's percentages cannot be used, empty when they can: a percentage past
    // what a whole number holds, or percentages of a section class so large that their sum
    // would pass it (2147483647 would wrap to a negative increase).
    QString unusable;

    int Percent(const QString& sectionClass, const QString& key) const;
};
// Missing keys and a missing file take the defaults (brand 江苏亨通, year 2017-2019, no discount).
// A contract whose percentages cannot be used says why in `unusable`, and gives no price.
Contract ReadContract(const QString& path);
// The default contract file, byte for byte (GBK, CR LF after every line).
QByteArray DefaultContractBytes();
// Writes the default contract when `path` does not exist; true when the file exists afterwards.
bool EnsureContract(const QString& path);
// "当前选择：" + brand + "(" + year + "年度)".
QString SelectionLabel(const Contract& contract);

// ---- Supply price -------------------------------------------------------------------------

// The size of the main conductor: the number after the first multiplication sign ("×", or an
// "x"/"X" when the model has no "×") up to the next "+" or the end; 0 when there is none.
int ModelSize(const QString& model);
// <10mm2 up to 9, 10~35mm2 from 10 to 49, 50~120mm2 from 50 to 120, >120mm2 above.
QString SectionClassOf(int size);

// The classes of the flame-retardant list, in its order; each is a percentage key of the
// contract. The list shows DefaultFlameClass() first.
QStringList FlameClasses();   // "A类", "B类", "C类"
QString DefaultFlameClass();  // "B类"

struct Properties {
    bool crossLinked = false;  // 交联
    bool flame = false;        // 阻燃, with flameClass
    QString flameClass = DefaultFlameClass();
    bool fire = false;         // 耐火
    bool halogenFree = false;  // 无卤低烟
    bool irradiated = false;   // 辐照
    bool mineral = false;      // 柔性矿物绝缘
    bool kv20 = false;         // 20KV
};

// The result row and the formula label.
struct Supply {
    QString name;      // the type
    QString model;     // the model, 10KV shown as 20KV when that is ticked
    QString price;     // V with 2 decimals; empty when it cannot be computed
    QString remark;    // e.g. 阻燃B类+耐火(增加18%); empty when nothing is ticked
    QString formula;   // the formula (or why there is no price), then the contract's explanation
    int increase = 0;  // S
};
Supply ComputeSupplyPrice(const Contract& contract, const BasePrice& base,
                          const Properties& properties, const QString& type, const QString& model,
                          const QString& copper);

// ---- Property boxes -----------------------------------------------------------------------

// "20KV" only for a 10 kV model; "交联" neither for a model that already is cross-linked (YJV)
// nor for a mineral-insulated cable. A box that is disabled is unticked too.
bool Kv20Enabled(const QString& model);
bool CrossLinkedEnabled(const QString& model, bool mineral);

// ---- Copper price -------------------------------------------------------------------------

inline const QString kCopperDefault = QStringLiteral("49470");

// The box to show when the copper price reaches the contract's cap (a contract without a cap,
// or with a cap of 0, has none).
using msg::Message;
std::optional<Message> CheckCopperCap(const QString& copper, const Contract& contract);

// ---- Files --------------------------------------------------------------------------------

// The default contract file in the install folder's dlzcj.
QString DefaultContractFile();

// ---- Texts --------------------------------------------------------------------------------

struct Texts {
    QString settings;  // the group of the inputs
    QString choose;    // choose another contract file
    QString chooseHint;
    QString download;  // the download page of contract files
    QString downloadHint;
    QString selection;  // the contract label before the contract is read
    QString type;       // the labels of the type and model lists
    QString model;
    QString copper;  // the label of the copper price box, and the unit after it
    QString copperUnit;
    QString copperLink;   // the link to the copper prices, rich text
    QString price;        // the group of the options and the result
    QString crossLinked;  // the property boxes
    QString flame;
    QString fire;
    QString halogenFree;
    QString irradiated;
    QString mineral;
    QString kv20;
    QStringList resultHeaders;  // row 0 of the result grid
    QString priceUnit;          // the unit of the supply price, in the result row
    QString unusableTitle;      // the box that says why a contract cannot be used
    QString chooseTitle;        // the open-file dialog
    QString chooseFilter;       // its filter, in Qt's form
};
Texts PanelTexts();

}  // namespace cable_procurement
