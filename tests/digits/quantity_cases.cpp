// The quantity calculators' cases: sizes in the ranges of real pipes, ducts, supports, wells and
// trenches, typed as a user types them.
#include <optional>

#include "calculator_cases.h"
#include "quantity/brick_handhole.h"
#include "quantity/duct_insulation.h"
#include "quantity/non_standard_well.h"
#include "quantity/paint_insulation.h"
#include "quantity/pipe_support.h"
#include "quantity/tray_support.h"
#include "quantity/trench_earthwork.h"

namespace calculator_cases {

namespace {

// Brings both outcomes into one text. A refusal is marked by its prefix, so it cannot pass for
// quantities; otherwise area, volume and formula are joined by the same | that Line puts between
// results.
QString Shown(const paint::Computed& c) {
    if (c.rejected) return QStringLiteral("refused: ") + c.rejected->resetText;
    return Joined({c.area, c.volume, c.formula});
}

// The numbers are drawn in statements of their own and then used twice, for the line and for the
// calculator. Drawn inside a call's arguments, their order would be up to the compiler, and two
// builds could get different cases.
QString PaintingCase(Random& r) {
    const QString diameter = r.TypedUpTo(6, 3000, 1);
    const QString length = r.TypedUpTo(0.1, 2000, 2);
    return Line({diameter, length}, {Shown(paint::ComputePaintingArea(diameter, length))});
}

QString AnticorrosionCase(Random& r) {
    // Drawn first, because it decides what the last input means and from which range it comes.
    const auto kind = paint::AnticorrosionKind(r.Index(5));
    const auto rules = paint::RuleSet(r.Index(2));
    const QString diameter = r.TypedUpTo(15, 1600, 1);
    // A count of fittings, or for a flange turn-up its width in mm.
    const QString count =
        kind == paint::AnticorrosionKind::FlangeTurnUp ? r.TypedUpTo(5, 300, 1) : r.Typed(1, 60, 0);
    return Line({QString::number(int(kind)), QString::number(int(rules)), diameter, count},
                {Shown(paint::ComputeAnticorrosionArea(kind, rules, diameter, count))});
}

QString InsulationCase(Random& r) {
    const auto kind = paint::InsulationKind(r.Index(7));
    const auto rules = paint::RuleSet(r.Index(2));
    const QString diameter = r.TypedUpTo(15, 3000, 1);
    // Pipe and Cylinder take a length, up to 1000 with at most two decimals; the other kinds take
    // a whole number of pieces from 1 to 60 through the same argument.
    const bool length =
        kind == paint::InsulationKind::Pipe || kind == paint::InsulationKind::Cylinder;
    const QString lengthOrCount = length ? r.TypedUpTo(0.1, 1000, 2) : r.Typed(1, 60, 0);
    const QString thickness = r.TypedUpTo(10, 200, 1);
    return Line({QString::number(int(kind)), QString::number(int(rules)), diameter, lengthOrCount,
                 thickness},
                {Shown(paint::ComputeInsulationQuantities(kind, rules, diameter, lengthOrCount,
                                                          thickness))});
}

// The two sides are drawn independently, so either may be the longer one, and the calculator gets
// them in the order in which the line shows them.
QString DuctCase(Random& r) {
    const QString a = r.TypedUpTo(100, 3000, 1);
    const QString b = r.TypedUpTo(100, 3000, 1);
    const QString length = r.TypedUpTo(0.5, 500, 2);
    const QString thickness = r.TypedUpTo(10, 100, 1);
    const duct::Result result = duct::ComputeDuctInsulation(a, b, length, thickness);
    return Line({a, b, length, thickness}, {result.area, result.volume});
}

// Shared by the pipe and tray supports, so both use the same ranges. Their cases still differ,
// because each calculator's name goes into its seed.
support_rods::Inputs RodInputs(Random& r) {
    support_rods::Inputs in;
    in.rodLength = r.TypedUpTo(0.2, 6, 2);
    in.wallDistance = r.TypedUpTo(5, 10, 1);  // the range the box takes
    in.material = support_rods::RodMaterial(r.Index(2));
    return in;
}

// Every cell of a support table: the weight of each type (1 to `types`) at each size column.
QString SupportTableCase(Random& r, int types, int sizes,
                         QString (*weightText)(int, int, const support_rods::Inputs&)) {
    // One draw serves the whole table, so a case has types times sizes results: 3 types and 4
    // sizes would give 12.
    const support_rods::Inputs in = RodInputs(r);
    QStringList weights;
    // Types count from 1 and size columns from 0. The weights carry no label in the line, so this
    // order, type by type, is what tells them apart.
    for (int type = 1; type <= types; ++type) {
        for (int size = 0; size < sizes; ++size) weights.push_back(weightText(type, size, in));
    }
    return Line({in.rodLength, in.wallDistance, QString::number(int(in.material))}, weights);
}

QString PipeSupportCase(Random& r) {
    return SupportTableCase(r, pipe_support::kTypeCount, pipe_support::kDiameterCount,
                            pipe_support::WeightText);
}

// WeightText is passed as a plain function pointer, so it must keep exactly the signature that
// SupportTableCase names.
QString TraySupportCase(Random& r) {
    return SupportTableCase(r, tray_support::kTypeCount, tray_support::kWidthCount,
                            tray_support::WeightText);
}

QString TrenchCase(Random& r) {
    // The tables and lists do not depend on the draws, so they are built on the first case and
    // reused.
    static const trench::Cells slope = trench::DefaultSlopeTable();
    static const trench::Cells face = trench::DefaultWorkingFaceTable();
    static const auto soils = trench::SoilClasses();
    static const auto methods = trench::DiggingMethods();
    static const auto foundations = trench::Foundations();
    trench::Inputs in;
    in.bottomWidth = r.TypedUpTo(0.05, 4, 2);
    in.depth = r.TypedUpTo(0.3, 6, 2);
    in.length = r.TypedUpTo(1, 800, 2);
    // The calculator gets the value stored in the drawn entry, not the entry's position in the
    // list; the same holds for the method and the foundation.
    in.soilRow = soils[size_t(r.Index(int(soils.size())))].value;
    in.methodColumn = methods[size_t(r.Index(int(methods.size())))].value;
    in.foundationRow = foundations[size_t(r.Index(int(foundations.size())))].value;
    // Each is off in one case out of five, so about 64% of the cases have both and 4% neither.
    // VolumeText is given both tables in any case.
    in.slope = r.Chance(0.8);
    in.workingFace = r.Chance(0.8);
    return Line({in.bottomWidth, in.depth, in.length, QString::number(in.soilRow),
                 QString::number(in.methodColumn), QString::number(in.foundationRow),
                 QString::number(in.slope), QString::number(in.workingFace)},
                {trench::VolumeText(in, slope, face)});
}

// The list must not be empty: Index(0) would ask for a number between 0 and -1, a range the
// distribution does not allow.
int ListValue(Random& r, const std::vector<non_standard_well::ListItem>& items) {
    return items[size_t(r.Index(int(items.size())))].value;
}

QString WellCase(Random& r) {
    non_standard_well::Inputs in;
    in.kind = non_standard_well::Kind(r.Index(4));
    in.wall = ListValue(r, non_standard_well::WallThicknesses());
    in.cushion = ListValue(r, non_standard_well::CushionThicknesses());
    in.cover = ListValue(r, non_standard_well::CoverThicknesses());
    // Typed with 0 decimals gives whole numbers and keeps their zeros, so 600 stays 600.
    in.length = r.Typed(600, 4000, 0);
    in.width = r.Typed(600, 4000, 0);
    in.height = r.Typed(800, 4000, 0);
    // Compute may give no results. The line then says none, which sets such a case apart from one
    // with empty texts.
    const auto results = non_standard_well::Compute(in);
    return Line(
        {QString::number(int(in.kind)), QString::number(in.wall), QString::number(in.cushion),
         QString::number(in.cover), in.length, in.width, in.height},
        results ? QStringList(results->begin(), results->end())
                : QStringList{QStringLiteral("none")});
}

QString HandholeCase(Random& r) {
    brick_handhole::Inputs in;
    in.length = r.Typed(400, 2500, 0);
    in.width = r.Typed(300, 2000, 0);
    in.height = r.Typed(400, 2000, 0);
    // Unlike the well, the handhole is given positions in its lists and not the values of the
    // entries, so reordering a list changes what a case means.
    in.wallIndex = r.Index(int(brick_handhole::WallThicknesses().size()));
    in.coverIndex = r.Index(int(brick_handhole::CoverTypes().size()));
    const brick_handhole::Results results = brick_handhole::Compute(in);
    return Line({in.length, in.width, in.height, QString::number(in.wallIndex),
                 QString::number(in.coverIndex)},
                QStringList(results.begin(), results.end()));
}

}  // namespace

// All puts these before the pricing calculators, which sets the order of the printed output and of
// the tests.
std::vector<Calculator> QuantityCalculators() {
    return {
        {QStringLiteral("PaintingArea"), PaintingCase},
        {QStringLiteral("AnticorrosionArea"), AnticorrosionCase},
        {QStringLiteral("InsulationQuantities"), InsulationCase},
        {QStringLiteral("DuctInsulation"), DuctCase},
        {QStringLiteral("PipeSupport"), PipeSupportCase},
        {QStringLiteral("TraySupport"), TraySupportCase},
        {QStringLiteral("TrenchEarthwork"), TrenchCase},
        {QStringLiteral("NonStandardWell"), WellCase},
        {QStringLiteral("BrickHandhole"), HandholeCase},
    };
}

}  // namespace calculator_cases
