#include "app/launcher_items.h"

#include "pricing/amount_in_words_panel.h"
#include "pricing/cable_price_panel.h"
#include "pricing/cable_procurement_panel.h"
#include "pricing/cable_residual_value_panel.h"
#include "pricing/consulting_fee_panel.h"
#include "pricing/delay_penalty_panel.h"
#include "pricing/hvac_component_panel.h"
#include "pricing/pipe_weight_price_panel.h"
#include "pricing/reference_table_panels.h"
#include "pricing/symbols_panel.h"
#include "quantity/brick_handhole_panel.h"
#include "quantity/non_standard_well_panel.h"
#include "quantity/paint_insulation_panel.h"
#include "quantity/pipe_support_panel.h"
#include "quantity/tray_support_panel.h"
#include "quantity/trench_earthwork_panel.h"

namespace launcher {

namespace {

using panels::MakePanel;
using panels::PanelId;
using settings::Key;
using enum Click;
using enum StatusAt;

constexpr int kCalc = kCalculationFolder;
constexpr int kData = kCommonDataFolder;
constexpr int kOther = kOtherFolder;

// One row per launcher item, in launcher order. A panel that is not built yet has an empty
// factory, and a click on its item does nothing. Building a panel fills in its row's factory
// (and adds the #include of its header above), e.g.
//
//   {kCalc, u"桥架支吊架", 1, Panel, u"桥架支吊架计算", Before, PanelId::TraySupport, {},
//    MakePanel<TraySupportPanel>},
//
// A new item is one row of the same form; its panel also needs its id in PanelId, whose order
// is the closing order.
// clang-format off
const Item kItems[] = {
    // folder "便捷计算"
    {kCalc,  u"管道支吊架",               0,  Panel,      u"管道支吊架计算", Before, PanelId::PipeSupport,           {},                         MakePanel<PipeSupportPanel>},
    {kCalc,  u"桥架支吊架",               1,  Panel,      u"桥架支吊架计算", Before, PanelId::TraySupport,           {},                         MakePanel<TraySupportPanel>},
    {kCalc,  u"刷油绝热",                 2,  Panel,      u"刷油绝热计算",   Before, PanelId::PaintInsulation,       {},                         MakePanel<PaintInsulationPanel>},
    {kCalc,  u"电缆价格系数换算",         3,  Panel,      nullptr,           Before, PanelId::CablePrice,            {},                         MakePanel<CablePricePanel>},
    {kCalc,  u"通风空调部件价格计算",     12, Panel,      nullptr,           Before, PanelId::HvacComponent,         {},                         MakePanel<HvacComponentPanel>},
    {kCalc,  u"基业配电箱箱体价格计算",   17, StoredPage, nullptr,           After,  {},                             {},                         nullptr},
    {kCalc,  u"管道重量及价格换算",       15, Panel,      nullptr,           Before, PanelId::PipeWeightPrice,       {},                         MakePanel<PipeWeightPricePanel>},
    {kCalc,  u"电缆残值计算",             16, Panel,      nullptr,           Before, PanelId::CableResidualValue,    {},                         MakePanel<CableResidualValuePanel>},
    {kCalc,  u"深圳工务署电缆战采价计算", 19, Panel,      nullptr,           Before, PanelId::CableProcurementPrice, {},                         MakePanel<CableProcurementPricePanel>},
    {kCalc,  u"非定型井",                 20, Panel,      u"非定型井计算",   Before, PanelId::NonStandardWell,       {},                         MakePanel<NonStandardWellPanel>},
    {kCalc,  u"沟槽土方",                 8,  Panel,      u"沟槽土方计算",   Before, PanelId::TrenchEarthwork,       {},                         MakePanel<TrenchEarthworkPanel>},
    {kCalc,  u"工程延期罚款计算",         18, Panel,      nullptr,           Before, PanelId::DelayPenalty,          {},                         MakePanel<DelayPenaltyPanel>},
    {kCalc,  u"前期咨询收费计算",         10, Panel,      nullptr,           Before, PanelId::ConsultingFee,         {},                         MakePanel<ConsultingFeePanel>},
    // folder "常用数据" (until the server gives items of its own)
    {kData,  u"公称直径与几分管对照表",   5,  Table,      nullptr,           After,  PanelId::InchSizeTable,         Key::ArticleInchSize,       MakePanel<InchSizeTablePanel>},
    {kData,  u"管材公称直径与外径对照表", 5,  Table,      nullptr,           After,  PanelId::PipeDiameterTable,     Key::ArticlePipeDiameter,   MakePanel<PipeDiameterTablePanel>},
    {kData,  u"管道支吊架最大间距表",     5,  Table,      nullptr,           After,  PanelId::SupportSpacing,        Key::ArticleSupportSpacing, MakePanel<SupportSpacingPanel>},
    {kData,  u"抗震支吊架最大间距表",     5,  Article,    nullptr,           After,  {},                             Key::ArticleSeismicSpacing, nullptr},
    {kData,  u"钢板风管板材厚度表",       5,  Table,      nullptr,           After,  PanelId::DuctSheetThickness,    Key::ArticleDuctSheet,      MakePanel<DuctSheetThicknessPanel>},
    // folder "其它"
    {kOther, u"小写金额转大写",           10, ModalPanel, nullptr,           Before, PanelId::AmountInWords,         {},                         MakePanel<AmountInWordsPanel>},
    {kOther, u"计算器",                   13, Calculator, nullptr,           After,  {},                             {},                         nullptr},
    {kOther, u"五金手册",                 11, Handbook,   nullptr,           After,  {},                             {},                         nullptr},
    {kOther, u"特殊符号",                 14, Panel,      nullptr,           Before, PanelId::SpecialSymbols,        {},                         MakePanel<SpecialSymbolsPanel>},
    // no launcher item: nothing in the program opens the brick handhole panel (the well item
    // "非定型井" opens NonStandardWellPanel, which carries the same title), yet it is one of the
    // embedded panels, closed in its place and sized like the others; its row declares it so
    {kNoFolder, u"",                      -1, Nothing,    nullptr,           Before, PanelId::BrickHandhole,         {},                         MakePanel<BrickHandholePanel>},
};
// clang-format on

}  // namespace

std::span<const Item> Items() {
    return kItems;
}

const Item* ItemOfPanel(panels::PanelId panel) {
    for (const Item& item : kItems) {
        if (item.panel == panel) return &item;
    }
    return nullptr;
}

panels::PanelFactory FactoryOf(panels::PanelId panel) {
    if (const panels::PanelFactory* substitute = panels::SubstituteOf(panel)) return *substitute;
    const Item* item = ItemOfPanel(panel);
    if (item && item->make) return item->make;
    return {};
}

}  // namespace launcher
