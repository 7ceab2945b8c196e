// The calculator and table panels the launcher can open, and how each is made.
//
// Every panel has an id, and its row of the launcher's table (launcher_items.cpp) is its whole
// declaration: the class that makes it (whose name the panel's window takes as its object name)
// and its click kind, which says whether it is embedded or modal. A panel whose row has no maker
// is not built yet, and its launcher item does nothing.
//
// An embedded panel derives from EmbeddedPanel and has a constructor taking the work area as
// its parent. A modal panel derives from QDialog and has a constructor taking the main window
// as its parent; the launcher runs it with exec(), deletes it when it has closed and then shows
// the home page.
// GUI thread only.
#pragma once

#include <QString>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <vector>

namespace panels {

// The ids stand in the order in which CloseAllPanels destroys the embedded panels: that order
// is the program's rule for windows that are open at once, and it is not the launcher's order
// of items, so it is kept here.
enum class PanelId {
    PipeSupport,            // "管道支吊架"
    TraySupport,            // "桥架支吊架"
    PaintInsulation,        // "刷油绝热"
    CablePrice,             // "电缆价格系数换算"
    HvacComponent,          // "通风空调部件价格计算"
    InchSizeTable,          // "公称直径与几分管对照表", offline
    PipeDiameterTable,      // "管材公称直径与外径对照表", offline
    SupportSpacing,         // "管道支吊架最大间距表", offline
    DuctSheetThickness,     // "钢板风管板材厚度表", offline
    BrickHandhole,          // no launcher item; closed and sized like the others
    TrenchEarthwork,        // "沟槽土方"
    NonStandardWell,        // "非定型井"
    SpecialSymbols,         // "特殊符号"
    DelayPenalty,           // "工程延期罚款计算"
    ConsultingFee,          // "前期咨询收费计算"
    PipeWeightPrice,        // "管道重量及价格换算"
    CableResidualValue,     // "电缆残值计算"
    CableProcurementPrice,  // "深圳工务署电缆战采价计算"
    AmountInWords,          // "小写金额转大写", modal
};

// Makes the panel's window with the given parent (the work area, or the main window for a
// modal panel). The caller owns the result through Qt's parent.
using PanelFactory = std::function<QWidget*(QWidget* parent)>;

// The same as the launcher's table holds it: the function that makes the panel and the panel's
// class. A null maker stands for a panel that is not built yet.
struct PanelMaker {
    QWidget* (*make)(QWidget* parent) = nullptr;
    const QMetaObject* meta = nullptr;

    constexpr PanelMaker() = default;
    constexpr PanelMaker(std::nullptr_t) {}
    constexpr PanelMaker(QWidget* (*maker)(QWidget*), const QMetaObject* panelClass)
        : make(maker), meta(panelClass) {}
    explicit constexpr operator bool() const { return make != nullptr; }
    constexpr bool operator==(std::nullptr_t) const { return make == nullptr; }
    QWidget* operator()(QWidget* parent) const { return make(parent); }
};

template <class Panel>
QWidget* NewPanel(QWidget* parent) {
    return new Panel(parent);
}

// The maker of the panel class `Panel`, as a row of the launcher's table names it.
template <class Panel>
inline constexpr PanelMaker MakePanel{&NewPanel<Panel>, &Panel::staticMetaObject};

// The panel's class name; the launcher gives it to the panel's window as its object name.
QString PanelName(PanelId id);
// True for a panel that is run as a modal dialog instead of being embedded.
bool IsModal(PanelId id);
// The embedded panels, in closing order (the order of PanelId).
const std::vector<PanelId>& EmbeddedPanels();

// The factory a test put in place of the panel's own (ScopedFactory), or nullptr.
const PanelFactory* SubstituteOf(PanelId id);

// Replaces a panel's factory while it lives (tests register their own panels with it; an empty
// factory makes the panel count as not built).
class ScopedFactory {
public:
    ScopedFactory(PanelId id, PanelFactory factory);
    ~ScopedFactory();
    ScopedFactory(const ScopedFactory&) = delete;
    ScopedFactory& operator=(const ScopedFactory&) = delete;

private:
    PanelId id_;
    bool hadOverride_;
    PanelFactory previous_;
};

}  // namespace panels
