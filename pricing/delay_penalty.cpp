#include "delay_penalty.h"

#include <cmath>
#include <limits>

#include "platform/number_text.h"

namespace delay_penalty {

namespace {

double DaysPer(Unit unit) {
    switch (unit) {
        case Unit::Year:
            return 365;
        case Unit::Month:
            return 30;
        case Unit::Week:
            return 7;
        case Unit::Day:
            return 1;
    }
    return 1;
}

// The unit as the narrative writes it after a count: 1年, 2个月, 3周, 4天.
QString UnitText(Unit unit) {
    return unit == Unit::Month ? QStringLiteral("个月") : Units().at(int(unit));
}

// The date `count` whole units after `date` by the calendar (a fraction of a unit is dropped);
// an invalid date when that falls outside the calendar.
QDate AddUnits(const QDate& date, double count, Unit unit) {
    const double whole = std::trunc(count);
    constexpr double kLimit = std::numeric_limits<int>::max() / 7;
    if (!(std::fabs(whole) <= kLimit)) return {};
    const int n = int(whole);
    switch (unit) {
        case Unit::Year:
            return date.addYears(n);
        case Unit::Month:
            return date.addMonths(n);
        case Unit::Week:
            return date.addDays(qint64(n) * 7);
        case Unit::Day:
            return date.addDays(n);
    }
    return {};
}

// A count of units in days: whole days for a count of years, months or weeks; a count of days
// as it stands.
double CountInDays(double count, Unit unit, bool rounded) {
    if (unit == Unit::Day) return count;
    const double days = count * DaysPer(unit);
    return rounded ? std::round(days) : days;
}

// Days from one date to the other; 0 when either lies outside the calendar.
double DaysBetween(const QDate& from, const QDate& to) {
    return from.isValid() && to.isValid() ? double(from.daysTo(to)) : 0;
}

QString Date(const QDate& date) {
    return date.isValid() ? num::DateText(date) : QString();
}

// A number of weeks or months with a fraction is charged as the next whole one.
double WholePeriods(double periods) {
    return num::Greater(periods, std::floor(periods)) ? std::ceil(periods) : periods;
}

double ShareOf(double value, MoneyUnit unit, double contractAmount) {
    switch (unit) {
        case MoneyUnit::Yuan:
            return value;
        case MoneyUnit::Percent:
            return contractAmount * value / 100;
        case MoneyUnit::PerMille:
            return contractAmount * value / 1000;
    }
    return value;
}

const QString kErrorTitle = QStringLiteral("出错啦：");

}  // namespace

QStringList Units() {
    return {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("周"), QStringLiteral("天")};
}

QStringList MoneyUnits() {
    return {QStringLiteral("元"), QStringLiteral("％"), QStringLiteral("‰")};
}

QStringList Periods() {
    return {QStringLiteral("每天"), QStringLiteral("每周"), QStringLiteral("每月")};
}

// Both by unit, in the order of MoneyUnits().
QString CapDefault(MoneyUnit unit) {
    return QStringList{QStringLiteral("500000"), QStringLiteral("10"), QStringLiteral("100")}.value(
        int(unit));
}

QString RateDefault(MoneyUnit unit) {
    return QStringList{QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("10")}.value(
        int(unit));
}

Texts PanelTexts() {
    Texts t;
    t.contract = QStringLiteral("合同工期设置");
    t.signing = QStringLiteral("合同签订日期：");
    t.contractByDate = QStringLiteral("合同竣工日期：");
    t.contractByCount = QStringLiteral("合同约定：");
    t.contractAmount = QStringLiteral("合 同  金 额：");
    t.amountUnit = QStringLiteral("元");
    t.actual = QStringLiteral("实际工期设置");
    t.actualStart = QStringLiteral("实际开工日期：");
    t.actualByDate = QStringLiteral("实际竣工日期：");
    t.actualByCount = QStringLiteral("实际工期：");
    t.extensionGroup = QStringLiteral("同意延期设置");
    t.extension = QStringLiteral("同意延期");
    t.extensionByDate = QStringLiteral("同意竣工延至：");
    t.extensionByCount = QStringLiteral("同意延期：");
    t.clause = QStringLiteral("处罚条款设置");
    t.countFromSigning = QStringLiteral("开工以合同签订日起计");
    t.capped = QStringLiteral("最高限额");
    t.compute = QStringLiteral("计 算");
    t.computeHint = QStringLiteral("单击此按钮计算");
    return t;
}

namespace {

// The narrative of a computed result: the periods, the delay and the penalty.
QString Narrative(const Inputs& in, const Result& r) {
    QString n = QStringLiteral("合同签订日期为") + Date(in.signing);
    if (in.contractByDate) {
        n += QStringLiteral("，合同约定竣工日期为") + Date(r.contractEnd) +
             QStringLiteral("，合同工期为") + num::Plain(r.contractDays) +
             QStringLiteral("天。\r\n");
    } else {
        n += in.countFromSigning ? QStringLiteral("，合同工期为合同签订后")
                                 : QStringLiteral("，合同工期为");
        n += in.contractCount + UnitText(in.contractUnit);
        if (in.contractUnit == Unit::Day) {
            n += in.countFromSigning ? QStringLiteral("内完成竣工验收。\r\n")
                                     : QStringLiteral("。\r\n");
        } else {
            n +=
                in.countFromSigning ? QStringLiteral("内完成竣工验收，共") : QStringLiteral("，共");
            n += num::Plain(r.contractDays) + QStringLiteral("天。\r\n");
        }
    }
    n += QStringLiteral("实际开工日期为") + Date(in.actualStart) +
         QStringLiteral("，实际竣工日期为") + Date(r.actualEnd);
    n += in.countFromSigning ? QStringLiteral("。按合同签订日起计，实际工期为")
                             : QStringLiteral("，实际工期为");
    n += num::Plain(r.actualDays) + QStringLiteral("天。\r\n");
    if (!num::Greater(r.excessDays, 0)) {
        n += QStringLiteral("实际工期未超合同工期。\r\n");
        return n;
    }
    n += QStringLiteral("实际工期超合同工期") + num::Plain(r.excessDays) +
         QStringLiteral("天。\r\n");
    if (in.extension == Extension::ToDate) {
        n += QStringLiteral("建设单位同意竣工时间延至") + Date(in.extensionDate) +
             QStringLiteral("。\r\n");
    } else if (in.extension == Extension::ByCount) {
        n += QStringLiteral("建设单位同意工程延期") + num::Plain(r.extensionDays) +
             QStringLiteral("天。\r\n");
    }
    if (num::Greater(r.delayDays, 0)) {
        n += QStringLiteral("工期延误") + num::Plain(r.delayDays) +
             QStringLiteral("天，根据合同约定计算后延期罚款为") + num::Plain(r.penalty) +
             QStringLiteral("元。");
    } else {
        n += QStringLiteral("无工期罚款。");
    }
    return n;
}

}  // namespace

Result Compute(const Inputs& in) {
    Result r;
    const double contractCount = num::FromText(in.contractCount);
    if (!in.contractByDate && !num::Greater(contractCount, 0)) {
        r.failure = Failure{QStringLiteral("合同约定完工时间填写错误，\r\n请填写大于0的整数！"),
                            kErrorTitle, Field::ContractCount};
        return r;
    }
    const double actualCount = num::FromText(in.actualCount);
    if (!in.actualByDate && !num::Greater(actualCount, 0)) {
        r.failure = Failure{QStringLiteral("实际完工时间填写错误，\r\n请填写大于0的整数！"),
                            kErrorTitle, Field::ActualCount};
        return r;
    }

    // Contract period O, counting both the signing day and the completion day.
    if (in.contractByDate) {
        r.contractEnd = in.contractEnd;
        r.contractDays = DaysBetween(in.signing, r.contractEnd) + 1;
    } else {
        r.contractEnd = AddUnits(in.signing, contractCount, in.contractUnit);
        r.contractDays = CountInDays(contractCount, in.contractUnit, false);
    }

    // Actual period M.
    if (in.actualByDate) {
        r.actualEnd = in.actualEnd;
        const QDate start = in.countFromSigning ? in.signing : in.actualStart;
        r.actualDays = DaysBetween(start, r.actualEnd) + 1;
    } else {
        r.actualEnd = AddUnits(in.actualStart, actualCount, in.actualUnit);
        r.actualDays = CountInDays(actualCount, in.actualUnit, true);
    }

    // Extension X. An extension to a date runs from the contract's last day: the O-th day
    // counted from the signing day, which is the completion date itself when the contract
    // gives one. Finishing on the agreed date is then never late, however the contract period
    // was given (a year from 1 January 2023 ends on 31 December, not on 1 January 2024).
    switch (in.extension) {
        case Extension::None:
            break;
        case Extension::ToDate: {
            const QDate lastDay =
                in.contractByDate ? in.contractEnd
                                  : in.signing.addDays(qint64(std::llround(r.contractDays)) - 1);
            r.extensionDays = DaysBetween(lastDay, in.extensionDate);
            break;
        }
        case Extension::ByCount:
            r.extensionDays = CountInDays(num::FromText(in.extensionCount), in.extensionUnit, true);
            break;
    }

    r.excessDays = r.actualDays - r.contractDays;
    r.delayDays = std::round(r.actualDays - r.contractDays - r.extensionDays);

    if (num::Greater(r.delayDays, 0)) {
        double periods = r.delayDays;
        if (in.period == Period::Week) periods = WholePeriods(r.delayDays / 7);
        if (in.period == Period::Month) periods = WholePeriods(r.delayDays / 30);
        const double amount = num::FromText(in.contractAmount);
        const double rate = num::FromText(in.rateValue);
        // A rate in yuan is charged for every period; a share is of the contract amount for
        // every period.
        r.penalty = in.rateUnit == MoneyUnit::Yuan ? periods * rate
                                                   : ShareOf(rate, in.rateUnit, periods * amount);
        if (in.capped) {
            const double cap = ShareOf(num::FromText(in.capValue), in.capUnit, amount);
            if (num::Greater(r.penalty, cap)) r.penalty = cap;
        }
    }

    // Every date the counts give lies in the calendar, and every figure shows whole.
    const bool datesInCalendar = (in.contractByDate || r.contractEnd.isValid()) &&
                                 (in.actualByDate || r.actualEnd.isValid());
    r.showable = datesInCalendar && num::ShowablePlain(r.contractDays) &&
                 num::ShowablePlain(r.actualDays) && num::ShowablePlain(r.extensionDays) &&
                 num::ShowablePlain(r.excessDays) && num::ShowablePlain(r.penalty);

    r.narrative = Narrative(in, r);
    return r;
}

}  // namespace delay_penalty
