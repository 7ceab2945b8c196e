// The price, fee and reference calculators' cases: prices, percentages and sizes in the ranges
// of real cables, pipes, ducts and contracts, typed as a user types them.
#include <QDate>
#include <algorithm>
#include <array>

#include "calculator_cases.h"
#include "pricing/amount_in_words.h"
#include "pricing/cable_price.h"
#include "pricing/cable_procurement.h"
#include "pricing/cable_residual_value.h"
#include "pricing/consulting_fee.h"
#include "pricing/delay_penalty.h"
#include "pricing/hvac_component.h"
#include "pricing/hvac_price_file.h"
#include "pricing/pipe_weight_price.h"

namespace calculator_cases {

namespace {

// Half the amounts keep exactly two decimals, such as 1763.50; the others lose their trailing
// zeros, so whole amounts and single decimals turn up as well.
QString AmountInWordsCase(Random& r) {
    const QString amount = r.Chance(0.5) ? r.Typed(0, 99999999.99, 2) : r.TypedUpTo(0, 100000, 2);
    return Line({amount}, {amount_in_words::CapitalAmountOfText(amount)});
}

// ---- ventilation components -------------------------------------------------------------------

// The default price file's rows, a few of them with the unit price and adjustment edited in the
// base price editor, priced for a shape, three dimensions and the file's three coefficients.
QString HvacComponentCase(Random& r) {
    // Built on the first case and shared by the later ones. Edits go to the copy of a row, so they
    // do not carry over.
    static const hvac_price_file::PriceFile file = hvac_price_file::DefaultPriceFile();
    const auto shape = hvac_component::Shape(r.Index(int(hvac_component::ShapeNames().size())));
    std::array<QString, 3> dimensions;
    for (QString& d : dimensions) d = r.TypedUpTo(100, 3000, 1);
    // Braced initialisers are evaluated from left to right, so these three draws keep their order
    // with every compiler. As arguments of an ordinary function call they could be drawn in
    // another order.
    const hvac_price_file::Coefficients typed{r.TypedUpTo(0.8, 2.5, 3), r.TypedUpTo(0.8, 2.5, 3),
                                              r.TypedUpTo(0.8, 2.5, 3)};
    QStringList inputs = {QString::number(int(shape)),
                          dimensions[0],
                          dimensions[1],
                          dimensions[2],
                          typed.aluminium,
                          typed.steel,
                          typed.galvanised};
    // Two chances in a row: about 30% of the cases are edited at all, and in those each row with
    // chance 0.3, which makes some 9% of all rows. In an unedited case the loop draws nothing.
    const bool edited = r.Chance(0.3);
    std::vector<hvac_component::RowInputs> rows;
    for (const hvac_price_file::Row& row : file.rows) {
        hvac_component::RowInputs in{row.type, row.unitPrice, row.adjustment, row.formula,
                                     row.actuatorPrice};
        if (edited && r.Chance(0.3)) {
            in.unitPrice = r.TypedUpTo(50, 3000, 2);
            in.adjustment = r.TypedUpTo(0, 1000, 2);
            // The row is not in the list yet, so size() + 1 is its number counted from 1. A first
            // row edited to 120.5 and 30 is written as 1:120.5/30.
            inputs << QString::number(rows.size() + 1) + u':' + in.unitPrice + u'/' + in.adjustment;
        }
        rows.push_back(in);
    }
    const hvac_component::Prices prices = hvac_component::ComputeHvacPrices(
        shape, dimensions, hvac_component::CoefficientsOf(typed), rows);
    QStringList results;
    for (size_t i = 0; i < prices.rows.size(); ++i) {
        const hvac_component::RowPrices& p = prices.rows[i];
        // Rows without a price are left out, so each text starts with its row number, counted from
        // 1 like the edited rows in the inputs.
        if (!p.priced) continue;
        QString cells = QString::number(i + 1) + u':' + p.price;
        if (p.hasActuator) cells += u',' + p.actuatorCount + u',' + p.withActuator;
        results << cells;
    }
    // A dash stands for no current row, so the last result has a text in either case.
    results << (prices.currentRow ? QString::number(*prices.currentRow) : QStringLiteral("-"));
    return Line(inputs, results);
}

// ---- cable prices -----------------------------------------------------------------------------

// A coefficient file as ReadCoefficientFile gives one, in additive or two-tone mode, with a
// percentage for every key of every section class, and the price grid of one model and class.
QString CablePriceCase(Random& r) {
    cable_price::CoefficientFile file;
    file.sectionClasses = QStringList{QStringLiteral("<10mm2"), QStringLiteral("10~35mm2"),
                                      QStringLiteral("50~120mm2"), QStringLiteral(">120mm2")};
    file.crossLinkedModels =
        QStringList{QStringLiteral("YJV"), QStringLiteral("BYJ"), QStringLiteral("KYJV")};
    file.flameClasses =
        QStringList{QStringLiteral("A类"), QStringLiteral("B类"), QStringLiteral("C类")};
    // The mode decides which keys a section gets. An additive one has 3 models, 3 flame classes,
    // NH, WD and two adjustments, 10 percentages in all; a two-tone one has 双色线 in place of NH and
    // no adjustments, which leaves 8.
    const bool twoTone = r.Chance(0.3);
    file.note = QStringLiteral("数据仅供参考！");
    file.priceInfo = twoTone ? QStringLiteral("广州2023年第1期") : QStringLiteral("自定义");
    // The price info comes first in the line and shows there which of the two modes was drawn.
    QStringList inputs = {file.priceInfo};
    for (const QString& section : std::as_const(file.sectionClasses)) {
        QList<QPair<QString, QString>> keys;
        QStringList percents;
        // Keys folded as the reader folds them.
        auto put = [&](const QString& key, const QString& percent) {
            // Only the percentage goes to the line, without its key. A reader tells the numbers
            // apart by their order, which is the order of the put calls below.
            keys.append({key.toCaseFolded(), percent});
            percents << percent;
        };
        for (const QString& model : std::as_const(file.crossLinkedModels)) {
            put(model, r.TypedUpTo(0, 10, 2));
        }
        for (const QString& flame : std::as_const(file.flameClasses)) {
            put(flame, r.TypedUpTo(0, 12, 2));
        }
        put(twoTone ? QStringLiteral("双色线") : QStringLiteral("NH"), r.TypedUpTo(5, 40, 2));
        put(QStringLiteral("WD"), r.TypedUpTo(2, 20, 2));
        if (!twoTone) {
            // An adjustment may be negative, and at least half of them are 0, so that plain and
            // adjusted percentages both occur.
            put(QStringLiteral("NH调"),
                r.Chance(0.5) ? r.TypedUpTo(-5, 5, 1) : QStringLiteral("0"));
            put(QStringLiteral("WD调"),
                r.Chance(0.5) ? r.TypedUpTo(-5, 5, 1) : QStringLiteral("0"));
        }
        file.values.insert(section, keys);
        inputs << section + u':' + percents.join(u',');
    }
    // Model and class come from the lists the file was built with, so the percentages of both are
    // among its keys.
    const QString model = r.Pick(file.crossLinkedModels);
    const QString flame = r.Pick(file.flameClasses);
    const QString base = r.TypedUpTo(0.5, 2000, 2);
    inputs << model << flame << base;
    const cable_price::Prices prices = cable_price::PriceGrid(file, model, flame, base);
    QStringList results = {prices.grid.header.join(u',')};
    for (size_t row = 0; row < prices.grid.rows.size(); ++row) {
        results << prices.grid.rowNames.value(qsizetype(row)) + u':' +
                       prices.grid.rows[row].join(u',');
    }
    // Without a correction the last text is empty and the line ends in a bare |, so the number of
    // results does not depend on the outcome.
    results << (prices.corrected ? cable_price::CorrectionNotice() : QString());
    return Line(inputs, results);
}

// ---- cable procurement ------------------------------------------------------------------------

// A contract of percentages near the framework contract's, a discount, an agreed copper price
// and a cap; a cable of the default price list (or of a list whose price for it differs); the
// properties the panel lets one tick for it; the copper price at the time of supply.
QString CableSupplyCase(Random& r) {
    namespace cp = cable_procurement;
    // Parsed on the first case and shared by the later ones, so a case must not change it.
    static const cp::PriceList list = cp::ParsePriceList(cp::DefaultPriceListJson()).value();
    struct Range {
        const char16_t* key;
        int low, high;
    };
    // Whole percentages, both bounds included. The order of the entries is the order of the draws
    // and of the numbers in the line, where the keys are not written; moving an entry changes the
    // cases.
    static constexpr Range kPercents[] = {
        {u"YJV", 0, 5},  {u"A类", 1, 8},   {u"B类", 1, 8}, {u"C类", 1, 8},
        {u"NH", 10, 35}, {u"WD", 2, 15},   {u"FZ", 3, 8},  {u"柔性矿物绝缘", 20, 80},
        {u"20KV", 2, 5}, {u"NH调", -3, 0}, {u"WD调", 0, 3}};
    cp::Contract contract;
    contract.brand = QStringLiteral("江苏亨通");
    contract.year = QStringLiteral("2017-2019");
    contract.note = QStringLiteral("协议合同单价为投标基准单价下浮后的价格。");
    QStringList inputs;
    // Each section class draws its own eleven percentages, so the same key differs from one class
    // to the next.
    for (const QString& section : cp::kSectionClasses) {
        QStringList percents;
        for (const Range& k : kPercents) {
            const int percent = r.Whole(k.low, k.high);
            contract.percent[section].insert(QString::fromUtf16(k.key), percent);
            percents << QString::number(percent);
        }
        inputs << section + u':' + percents.join(u',');
    }
    // A fraction such as 0.125, or no discount.
    contract.discount = r.Chance(0.15) ? QStringLiteral("0") : r.Typed(0.05, 0.2, r.Whole(2, 3));
    const int agreed = r.Whole(40000, 70000);
    contract.agreedCopper = QString::number(agreed);
    // One contract in five has an empty cap. Otherwise the cap lies 20000 above the agreed price,
    // and the copper drawn below can go 1000 past it.
    contract.copperCap = r.Chance(0.8) ? QString::number(agreed + 20000) : QString();

    // A copy, because the price may be replaced on the next line and the shared list has to stay
    // as it was.
    cp::ListEntry cable = list[size_t(r.Index(int(list.size())))];
    if (r.Chance(0.4)) cable.price = r.TypedUpTo(0.5, 1000, 2);
    // The lookup gets a list of this one entry, so it works with the price just set and not with
    // the one in the shared list.
    const cp::BasePrice base =
        cp::FindBasePrice(cp::PriceList{cable}, contract.year, cable.type, cable.model);
    cp::Properties p;
    // Drawn first, because CrossLinkedEnabled takes it as an argument.
    p.mineral = r.Chance(0.1);
    // The && makes the chance draw only where the property can be ticked, so the number of draws
    // depends on the cable.
    p.crossLinked = cp::CrossLinkedEnabled(cable.model, p.mineral) && r.Chance(0.4);
    // For a mineral cable these five properties stay as Properties sets them, and nothing is drawn
    // for them.
    if (!p.mineral) {
        p.flame = r.Chance(0.5);
        // Drawn even when flame is off, so the line can name a class that was not ticked.
        p.flameClass = r.Pick(cp::FlameClasses());
        p.fire = r.Chance(0.4);
        p.halogenFree = r.Chance(0.3);
        p.irradiated = r.Chance(0.15);
    }
    p.kv20 = cp::Kv20Enabled(cable.model) && r.Chance(0.4);
    // Copper from well below the agreed price to just past the cap.
    const double lowest = std::max(30000, agreed - 15000);
    // An agreed price of 50000 gives a cap of 70000 and copper from 35000 to 71000. With 40000 the
    // lower bound is 30000, as 25000 is raised to it.
    const QString copper =
        r.Chance(0.5) ? r.Typed(lowest, agreed + 21000, 0) : r.TypedUpTo(lowest, agreed + 21000, 2);
    // The properties make up one text: cross-linked and flame as 0 or 1, the flame class, then
    // five more digits. With flame and fire alone ticked that is 01, the class, and 10000.
    inputs << contract.discount << contract.agreedCopper << contract.copperCap << cable.model
           << cable.price
           << QString::number(p.crossLinked) + QString::number(p.flame) + p.flameClass +
                  QString::number(p.fire) + QString::number(p.halogenFree) +
                  QString::number(p.irradiated) + QString::number(p.mineral) +
                  QString::number(p.kv20)
           << copper;

    // A copper price at the cap is refused and the box put back to its default, as the panel
    // does, and the price computed with that.
    QStringList results;
    // Kept apart from copper, so that the inputs show the price as it was drawn even when the
    // default replaces it.
    QString used = copper;
    if (const auto refused = cp::CheckCopperCap(copper, contract)) {
        // The refusal comes before the five supply texts, so a refused case has six results and an
        // accepted one five.
        results << refused->text;
        used = cp::kCopperDefault;
    }
    const cp::Supply s = cp::ComputeSupplyPrice(contract, base, p, cable.type, cable.model, used);
    results << s.name << s.model << s.price << s.remark << s.formula;
    return Line(inputs, results);
}

// ---- cable residual value ---------------------------------------------------------------------

QString CableResidualCase(Random& r) {
    namespace cr = cable_residual;
    cr::Inputs in;
    in.material = r.Index(int(cr::Materials().size()));
    in.arrangement = r.Index(int(cr::Arrangements().size()));
    const int sections = int(cr::Sections().size());
    in.mainSection = r.Index(sections);
    // The extra section normally follows from the main one.
    in.extraSection = cr::ExtraSectionFor(in.mainSection);
    if (r.Chance(0.3)) {
        // Here the choice runs the other way: the extra section is picked freely and the main one
        // worked out from it. The extra one must be set first, as MainSectionFor takes the new
        // extra section together with the old main one.
        in.extraSection = r.Index(sections);
        in.mainSection = cr::MainSectionFor(in.mainSection, in.extraSection);
    }
    if (r.Chance(0.2)) {
        in.price = cr::DefaultPrice(in.material);
    } else {
        // The range hangs on the material, which must therefore be drawn before the price: 40 to
        // 80 for copper, 10 to 25 for the rest.
        in.price = in.material == cr::kCopper ? r.TypedUpTo(40, 80, 2) : r.TypedUpTo(10, 25, 2);
    }
    const cr::Result result = cr::Compute(in);
    return Line({QString::number(in.material), QString::number(in.arrangement),
                 QString::number(in.mainSection), QString::number(in.extraSection), in.price},
                {result.weight, result.value});
}

// ---- pipe weight and price --------------------------------------------------------------------

QString PipeWeightPriceCase(Random& r) {
    namespace pwp = pipe_weight_price;
    pwp::Inputs in;
    in.material = pwp::Material(r.Index(int(pwp::Materials().size())));
    // The lower bound of 10 keeps a quarter of the diameter above the thinnest wall of 1. A
    // diameter of 10 leaves walls of 1 to 2.5, one of 60 leaves 1 to 15, and from 120 up the limit
    // of 30 holds.
    in.diameter = r.TypedUpTo(10, 1620, 1);
    // A wall of at most a quarter of the diameter, 30 mm for the largest pipes.
    in.wall = r.TypedUpTo(1, std::min(30.0, in.diameter.toDouble() / 4), 2);
    if (r.Chance(0.3)) {
        in.price = pwp::DefaultPrice(in.material);
    } else {
        // Stainless304 has a price range of its own, so the material has to be known here.
        in.price = in.material == pwp::Material::Stainless304 ? r.TypedUpTo(15, 50, 2)
                                                              : r.TypedUpTo(3, 10, 2);
    }
    const pwp::Result result = pwp::Compute(in);
    return Line({QString::number(int(in.material)), in.diameter, in.wall, in.price},
                {result.weight, result.price, result.note});
}

// ---- delay penalty ----------------------------------------------------------------------------

QString DateText(const QDate& date) {
    // The ISO form, such as 2021-03-04, does not depend on the locale, so two builds write a date
    // alike.
    return date.toString(Qt::ISODate);
}

// A contract signed between 2015 and 2025, mostly finished late, sometimes with an extension,
// penalised by an amount or a share of the contract amount per day, week or month.
QString DelayPenaltyCase(Random& r) {
    namespace dp = delay_penalty;
    // Rough lengths that keep the drawn dates and counts in proportion; they are not handed to
    // dp::Compute.
    static constexpr int kDaysPer[] = {365, 30, 7, 1};  // by unit
    // The largest count for each unit, in the same order. They come to 1825, 1440, 1400 and 1500
    // days, so contracts are of similar length whatever the unit.
    static constexpr int kLongestContract[] = {5, 48, 200, 1500};
    dp::Inputs in;
    // The latest signing is 3650 days after the first, on 29 December 2024.
    in.signing = QDate(2015, 1, 1).addDays(r.Whole(0, 3650));
    // Set in both branches below, since the actual duration and the extension date are measured
    // from it.
    int plannedDays = 0;
    in.contractByDate = r.Chance(0.4);
    if (in.contractByDate) {
        plannedDays = r.Whole(30, 1500);
        in.contractEnd = in.signing.addDays(plannedDays);
    } else {
        in.contractUnit = dp::Unit(r.Index(4));
        const int count = r.Whole(1, kLongestContract[int(in.contractUnit)]);
        in.contractCount = QString::number(count);
        plannedDays = count * kDaysPer[int(in.contractUnit)];
    }
    in.contractAmount = r.TypedUpTo(100000, 500000000, 2);

    in.actualStart = in.signing.addDays(r.Whole(0, 60));
    // For 300 planned days the offset runs from -60 to 365, so the work takes 240 to 665 days. The
    // integer division rounds towards zero, so a plan of up to 4 days is not shortened.
    const int actualDays = std::max(1, plannedDays + r.Whole(-plannedDays / 5, 365));
    in.actualByDate = r.Chance(0.6);
    if (in.actualByDate) {
        in.actualEnd = in.actualStart.addDays(actualDays);
    } else {
        in.actualUnit = dp::Unit(r.Index(4));
        // The days turned into the drawn unit and spread by a tenth each way. For 400 days in
        // units of 30 that is 13.33, and the count lies between 12 and about 15.67. The max and
        // the + 1 keep the range valid when the work is shorter than one unit.
        const double units = double(actualDays) / kDaysPer[int(in.actualUnit)];
        in.actualCount = r.TypedUpTo(std::max(1.0, units * 0.9), units * 1.1 + 1, 1);
    }

    // Half the contracts have no extension; the others one to a date or by a count.
    in.extension = r.Chance(0.5) ? dp::Extension::None : dp::Extension(r.Whole(1, 2));
    // The date and the count are drawn and written whichever extension was chosen, even none, so
    // the line keeps the same number of texts.
    in.extensionDate = in.signing.addDays(plannedDays + r.Whole(0, 120));
    in.extensionUnit = dp::Unit(r.Whole(1, 3));
    // The units drawn are 1 to 3, so entry 0 is not read; it keeps the index equal to the unit.
    static constexpr double kLongestExtension[] = {1, 6, 12, 90};
    in.extensionCount = r.TypedUpTo(1, kLongestExtension[int(in.extensionUnit)], 1);

    in.countFromSigning = r.Chance(0.3);
    in.capped = r.Chance(0.5);
    in.capUnit = dp::MoneyUnit(r.Index(3));
    // One row of low and high for each money unit, so the unit must be drawn before its value. The
    // third row has ten times the numbers of the second, as in kRates.
    static constexpr double kCaps[][2] = {{10000, 5000000}, {1, 30}, {10, 300}};
    const auto [capLow, capHigh] = kCaps[int(in.capUnit)];
    // Drawn and written even when capped is off.
    in.capValue = r.Chance(0.3) ? dp::CapDefault(in.capUnit) : r.TypedUpTo(capLow, capHigh, 2);
    in.period = dp::Period(r.Index(3));
    in.rateUnit = dp::MoneyUnit(r.Index(3));
    static constexpr double kRates[][2] = {{100, 50000}, {0.01, 2}, {0.1, 20}};
    const auto [rateLow, rateHigh] = kRates[int(in.rateUnit)];
    // With up to three decimals, small rates such as 0.015 occur too.
    in.rateValue = r.Chance(0.3) ? dp::RateDefault(in.rateUnit) : r.TypedUpTo(rateLow, rateHigh, 3);

    const dp::Result result = dp::Compute(in);
    // Thirteen inputs and two results in every case: a failure's text takes the place of the
    // narrative, so the showable flag stays last.
    return Line(
        {DateText(in.signing),
         in.contractByDate ? DateText(in.contractEnd)
                           : in.contractCount + dp::Units().at(int(in.contractUnit)),
         in.contractAmount, DateText(in.actualStart),
         in.actualByDate ? DateText(in.actualEnd)
                         : in.actualCount + dp::Units().at(int(in.actualUnit)),
         QString::number(int(in.extension)), DateText(in.extensionDate),
         in.extensionCount + dp::Units().at(int(in.extensionUnit)),
         QString::number(in.countFromSigning), QString::number(in.capped),
         in.capValue + dp::MoneyUnits().at(int(in.capUnit)), dp::Periods().at(int(in.period)),
         in.rateValue + dp::MoneyUnits().at(int(in.rateUnit))},
        {result.failure ? result.failure->text : result.narrative,
         QString::number(result.showable)});
}

// ---- consulting fee ---------------------------------------------------------------------------

// An investment in one of the fee bands (now and then below the lowest, or on a band's edge),
// a complexity mostly within its limits, staff at rates mostly within theirs, and a discount.
QString ConsultingFeeCase(Random& r) {
    namespace cf = consulting_fee;
    // Six edges bound five bands: band 0 runs from 3000 to 10000, band 4 from 500000 to 2000000.
    // Index(5) therefore keeps band + 1 inside the array.
    static constexpr double kEdges[] = {3000, 10000, 50000, 100000, 500000, 2000000};
    cf::Inputs in;
    // Of the 20 values, 0 draws from the range below the lowest band and 1 takes an edge, 5% each;
    // the other 18 leave 90% for the bands.
    const int kind = r.Whole(0, 19);
    if (kind == 0) {
        in.investment = r.TypedUpTo(500, 3000, 2);
    } else if (kind == 1) {
        // Index(5) leaves out the last edge. QString::number writes a double with six significant
        // digits: 500000 stays as it is, while 2000000 would come out as 2e+06.
        in.investment = QString::number(kEdges[r.Index(5)]);
    } else {
        const int band = r.Index(5);
        in.investment = r.TypedUpTo(kEdges[band], kEdges[band + 1], 2);
    }
    in.projectType = r.Index(int(cf::ProjectTypes().size()));
    // One case in twenty draws from the wider range, and even then the value can fall between 0.8
    // and 1.2.
    in.complexity = r.Chance(0.05) ? r.TypedUpTo(0.5, 1.5, 2) : r.TypedUpTo(0.8, 1.2, 2);
    in.industry = r.Index(int(cf::Industries().size()));
    QStringList inputs = {in.investment, QString::number(in.projectType), in.complexity,
                          QString::number(in.industry)};
    for (int k = 0; k < cf::kStaffKinds; ++k) {
        const cf::StaffKind staff = cf::StaffKindOf(k);
        cf::Staff& s = in.staff[k];
        // Days and rate are drawn for unchecked staff too, so the line has one text for each staff
        // kind.
        s.checked = r.Chance(0.4);
        s.days = r.TypedUpTo(0.5, 60, 1);
        // One rate in twenty may lie up to 300 outside the limits and is a whole number: limits of
        // 1000 and 1500 would give 700 to 1800.
        s.rate = r.Chance(0.05) ? r.TypedUpTo(staff.lowestRate - 300, staff.highestRate + 300, 0)
                                : r.TypedUpTo(staff.lowestRate, staff.highestRate, 1);
        inputs << QString::number(s.checked) + u'/' + s.days + u'/' + s.rate;
    }
    in.discount = r.Chance(0.5) ? QStringLiteral("0") : r.TypedUpTo(0.5, 30, 2);
    inputs << in.discount;

    const cf::Report report = cf::Compute(in);
    // A refusal is the sole result of its case. Otherwise there are three: the report's lines run
    // together, the stop text or an empty one, and the showable flag.
    if (report.refusal) return Line(inputs, {report.refusal->text});
    return Line(inputs, {report.lines.join(QString()), report.stop ? report.stop->text : QString(),
                         QString::number(report.showable)});
}

}  // namespace

// Lines hashes the name into the seed, so renaming a calculator changes its cases while moving it
// in the list does not. The names also go unquoted into the reference command and name the
// GoogleTest instances, so they must stay plain letters, digits or underscores, and unique.
std::vector<Calculator> PricingCalculators() {
    return {
        {QStringLiteral("AmountInWords"), AmountInWordsCase},
        {QStringLiteral("HvacComponentPrices"), HvacComponentCase},
        {QStringLiteral("CablePriceGrid"), CablePriceCase},
        {QStringLiteral("CableSupplyPrice"), CableSupplyCase},
        {QStringLiteral("CableResidualValue"), CableResidualCase},
        {QStringLiteral("PipeWeightPrice"), PipeWeightPriceCase},
        {QStringLiteral("DelayPenalty"), DelayPenaltyCase},
        {QStringLiteral("ConsultingFee"), ConsultingFeeCase},
    };
}

}  // namespace calculator_cases
