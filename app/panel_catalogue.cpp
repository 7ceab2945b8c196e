#include "panel_catalogue.h"

#include <map>

namespace panels {

namespace {

struct Name {
    PanelId id;
    const char16_t* name;
};

// clang-format off
constexpr Name kNames[] = {
    {PanelId::PipeSupport,           u"PipeSupportPanel"},
    {PanelId::TraySupport,           u"TraySupportPanel"},
    {PanelId::PaintInsulation,       u"PaintInsulationPanel"},
    {PanelId::CablePrice,            u"CablePricePanel"},
    {PanelId::HvacComponent,         u"HvacComponentPanel"},
    {PanelId::InchSizeTable,         u"InchSizeTablePanel"},
    {PanelId::PipeDiameterTable,     u"PipeDiameterTablePanel"},
    {PanelId::SupportSpacing,        u"SupportSpacingPanel"},
    {PanelId::DuctSheetThickness,    u"DuctSheetThicknessPanel"},
    {PanelId::BrickHandhole,         u"BrickHandholePanel"},
    {PanelId::TrenchEarthwork,       u"TrenchEarthworkPanel"},
    {PanelId::NonStandardWell,       u"NonStandardWellPanel"},
    {PanelId::SpecialSymbols,        u"SpecialSymbolsPanel"},
    {PanelId::DelayPenalty,          u"DelayPenaltyPanel"},
    {PanelId::ConsultingFee,         u"ConsultingFeePanel"},
    {PanelId::PipeWeightPrice,       u"PipeWeightPricePanel"},
    {PanelId::CableResidualValue,    u"CableResidualValuePanel"},
    {PanelId::CableProcurementPrice, u"CableProcurementPricePanel"},
    {PanelId::AmountInWords,         u"AmountInWordsPanel"},
};
// clang-format on

std::map<PanelId, PanelFactory>& Overrides() {
    static std::map<PanelId, PanelFactory> overrides;
    return overrides;
}

}  // namespace

QString PanelName(PanelId id) {
    for (const Name& n : kNames) {
        if (n.id == id) return QString::fromUtf16(n.name);
    }
    Q_UNREACHABLE();
}

bool IsModal(PanelId id) {
    return static_cast<int>(id) >= kEmbeddedPanelCount;
}

const std::vector<PanelId>& EmbeddedPanels() {
    static const std::vector<PanelId> order = [] {
        std::vector<PanelId> ids;
        for (int i = 0; i < kEmbeddedPanelCount; ++i) ids.push_back(static_cast<PanelId>(i));
        return ids;
    }();
    return order;
}

const PanelFactory* SubstituteOf(PanelId id) {
    const auto found = Overrides().find(id);
    return found != Overrides().end() ? &found->second : nullptr;
}

ScopedFactory::ScopedFactory(PanelId id, PanelFactory factory)
    : id_(id), hadOverride_(Overrides().count(id) != 0) {
    if (hadOverride_) previous_ = Overrides()[id];
    Overrides()[id] = std::move(factory);
}

ScopedFactory::~ScopedFactory() {
    if (hadOverride_) {
        Overrides()[id_] = std::move(previous_);
    } else {
        Overrides().erase(id_);
    }
}

}  // namespace panels
