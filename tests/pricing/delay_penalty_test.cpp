/*
 * Checks how Compute turns the facts of a construction contract into a delay penalty, a Chinese
 * narrative that explains it, or a failure that names the input at fault. The cases that call
 * Compute start from one worked example and change only the fields they are about. Two
 * parameterised tables hold most of them: one compares the full narrative and the penalty, the
 * other the field, title and text of a refusal. Plain tests then cover periods in days, lists and
 * defaults, and the flag for results that cannot be shown. Narratives are compared character by
 * character, line ends included, so new wording needs new expected texts here.
 */
#include "pricing/delay_penalty.h"

#include <gtest/gtest.h>

#include <QString>
#include <ostream>

namespace {

using namespace delay_penalty;

// The trade's worked case: signed and started on 1 January 2023, one year's contract,
// finished on 10 January 2024, 1000 元 a day.
Inputs Base() {
    // Fields not set below keep the defaults of Inputs, and the cases rely on them: a contract of
    // one year given as a count, a finish given as a date, and 1000 元 charged per day with no cap
    // and no extension. Changing such a default changes the expected results here.
    Inputs in;
    in.signing = QDate(2023, 1, 1);
    in.actualStart = QDate(2023, 1, 1);
    in.actualEnd = QDate(2024, 1, 10);
    // Takes effect only in cases that set contractByDate. Counted with both ends, 1 January to 31
    // December 2023 is 365 days, the same length as the default year, so both kinds of contract
    // give 10 days of delay.
    in.contractEnd = QDate(2023, 12, 31);
    // Equal to the actual finish, so a case that switches to Extension::ToDate is exactly on time
    // unless it moves this date.
    in.extensionDate = QDate(2024, 1, 10);
    return in;
}

// The worked case finished on `end`, charged by `period`.
Inputs FinishedOn(QDate end, Period period) {
    // Only the finish and the charging period differ from the worked case, so the delay is the
    // number of days from 1 January 2024 to `end`, both included.
    Inputs in = Base();
    in.actualEnd = end;
    // A period that has begun is charged in full, and a complete one is not rounded further: 10
    // days make 2 weeks and 14 days also make 2, so both cost 2000 at 1000 a week.
    in.period = period;
    return in;
}

// The worked narrative's first three lines for a finish on `end` (as the narrative writes the
// date), `late` days past the contract's 365.
QString Opening(const char16_t* end, int late) {
    // Fits only a year's contract started on 1 January 2023 and a finish past it, since those
    // dates, the 365 days and the wording for an overrun are fixed. Each arg call fills the
    // lowest-numbered marker left, so the order must stay date, actual days, days over. For 10
    // days late the last two are 375 and 10.
    return QStringLiteral(
               "合同签订日期为2023年1月1日，合同工期为1年，共365天。\r\n"
               "实际开工日期为2023年1月1日，实际竣工日期为%1，实际工期为%2天。\r\n"
               "实际工期超合同工期%3天。\r\n")
        .arg(QString::fromUtf16(end))
        .arg(365 + late)
        .arg(late);
}

// One row of the narrative table: the inputs to build and both results expected from them.
struct NarrativeCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table must not capture anything. The inputs
    // are built when the test runs, not when the table is made.
    Inputs (*make)();
    double penalty;
    QString narrative;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in its messages
// instead of the raw contents of the struct. It has to stay in the same namespace as
// NarrativeCase.
void PrintTo(const NarrativeCase& c, std::ostream* os) {
    *os << c.name;
}

// An overload of the input builder that makes text instead: the opening for the worked finish,
// followed by the lines a case expects after it. It fits cases that keep the worked dates and the
// default contract, whatever they do to rate, cap or extension.
QString Base(const char16_t* tail) {
    return Opening(u"2024年1月10日", 10) + QString::fromUtf16(tail);
}

// The narrative of a finish on `end`, `late` days past the contract, charged `penalty` 元.
QString FinishedLate(const char16_t* end, int late, int penalty) {
    // The same `late` goes into the opening and into the charged delay, so this suits cases
    // without an extension, where the two figures agree. The penalty is an int, which limits it to
    // whole amounts.
    return Opening(end, late) + QStringLiteral("工期延误%1天，根据合同约定计算后延期罚款为%2元。")
                                    .arg(late)
                                    .arg(penalty);
}

// Empty because it only ties the parameter type to the TEST_P below; the cases share no set-up.
class Narrative : public testing::TestWithParam<NarrativeCase> {};

// Runs once for each row of the table. The narrative and the penalty are checked separately, so a
// right figure in wrong wording, or the reverse, still shows up as one clear mismatch.
TEST_P(Narrative, TellsTheWholeCase) {
    const NarrativeCase& c = GetParam();
    const Result r = Compute(c.make());
    // Stops the case here when the inputs were refused, as the comparisons below would then only
    // add noise.
    ASSERT_FALSE(r.failure.has_value());
    EXPECT_EQ(r.narrative, c.narrative);
    EXPECT_DOUBLE_EQ(r.penalty, c.penalty);
}

// The last argument turns the row's name into the test's name. GoogleTest accepts only letters,
// digits and underscores there and wants every name to be unique, so new rows must follow that.
INSTANTIATE_TEST_SUITE_P(
    DelayPenalty, Narrative,
    testing::Values(
        NarrativeCase{"ten_days_late_daily", [] { return Base(); }, 10000,
                      Base(u"工期延误10天，根据合同约定计算后延期罚款为10000元。")},
        // 10 days are 10/7 weeks, charged as 2; and part of a month, charged as 1.
        NarrativeCase{"weekly_rounds_up",
                      [] { return FinishedOn(QDate(2024, 1, 10), Period::Week); }, 2000,
                      Base(u"工期延误10天，根据合同约定计算后延期罚款为2000元。")},
        NarrativeCase{"monthly_rounds_up",
                      [] { return FinishedOn(QDate(2024, 1, 10), Period::Month); }, 1000,
                      Base(u"工期延误10天，根据合同约定计算后延期罚款为1000元。")},
        // 31 days are a month and one day: two months. A month counted as 31 days would charge
        // one.
        NarrativeCase{"monthly_a_day_past_a_month",
                      [] { return FinishedOn(QDate(2024, 1, 31), Period::Month); }, 2000,
                      FinishedLate(u"2024年1月31日", 31, 2000)},
        // 60 days are two whole months, charged as two, not rounded up to three.
        NarrativeCase{"monthly_whole_months_unchanged",
                      [] { return FinishedOn(QDate(2024, 2, 29), Period::Month); }, 2000,
                      FinishedLate(u"2024年2月29日", 60, 2000)},
        NarrativeCase{"whole_weeks_unchanged",
                      [] { return FinishedOn(QDate(2024, 1, 14), Period::Week); }, 2000,
                      FinishedLate(u"2024年1月14日", 14, 2000)},
        NarrativeCase{"percent_of_amount",
                      [] {
                          Inputs in = Base();
                          in.contractAmount = QStringLiteral("1000000");
                          // 1 ％ of 1000000 is 10000 a day, and 10 days make 100000.
                          in.rateValue = QStringLiteral("1");
                          in.rateUnit = MoneyUnit::Percent;
                          return in;
                      },
                      100000, Base(u"工期延误10天，根据合同约定计算后延期罚款为100000元。")},
        NarrativeCase{"per_mille_of_amount",
                      [] {
                          Inputs in = Base();
                          in.contractAmount = QStringLiteral("1000000");
                          // 10 ‰ is the same share as 1 ％, so the penalty must match the percent
                          // case: 10000 a day, 100000 in all.
                          in.rateValue = QStringLiteral("10");
                          in.rateUnit = MoneyUnit::PerMille;
                          return in;
                      },
                      100000, Base(u"工期延误10天，根据合同约定计算后延期罚款为100000元。")},
        // A cap of 10 ％ of 1000000 is 100000: reached, not exceeded.
        NarrativeCase{"percent_cap_reached",
                      [] {
                          Inputs in = Base();
                          in.contractAmount = QStringLiteral("1000000");
                          in.rateValue = QStringLiteral("1");
                          in.rateUnit = MoneyUnit::Percent;
                          in.capped = true;
                          in.capValue = QStringLiteral("10");
                          in.capUnit = MoneyUnit::Percent;
                          return in;
                      },
                      100000, Base(u"工期延误10天，根据合同约定计算后延期罚款为100000元。")},
        NarrativeCase{"yuan_cap_applies",
                      [] {
                          Inputs in = Base();
                          in.contractAmount = QStringLiteral("1000000");
                          in.rateValue = QStringLiteral("1");
                          in.rateUnit = MoneyUnit::Percent;
                          in.capped = true;
                          // The uncapped penalty would be 100000, so the cap decides. capUnit is
                          // left at its default, which makes the value a plain amount in 元 and not
                          // a share of the contract.
                          in.capValue = QStringLiteral("50000");
                          return in;
                      },
                      50000, Base(u"工期延误10天，根据合同约定计算后延期罚款为50000元。")},
        NarrativeCase{"per_mille_cap",
                      [] {
                          Inputs in = Base();
                          in.contractAmount = QStringLiteral("20000");
                          in.capped = true;
                          // 100 ‰ of 20000 is 2000. The rate stays at 1000 元 a day, so the
                          // uncapped 10000 is cut to 2000; the contract amount matters here only
                          // through the cap.
                          in.capValue = QStringLiteral("100");
                          in.capUnit = MoneyUnit::PerMille;
                          return in;
                      },
                      2000, Base(u"工期延误10天，根据合同约定计算后延期罚款为2000元。")},
        NarrativeCase{"unchecked_cap_ignored",
                      [] {
                          Inputs in = Base();
                          // With `capped` left unset this value must have no effect. If it were
                          // applied, the penalty would drop from 10000 to 1.
                          in.capValue = QStringLiteral("1");
                          return in;
                      },
                      10000, Base(u"工期延误10天，根据合同约定计算后延期罚款为10000元。")},
        NarrativeCase{"extension_of_a_month_covers_the_delay",
                      [] {
                          Inputs in = Base();
                          in.extension = Extension::ByCount;
                          // The count keeps its default of one, and a month is taken as 30 days.
                          // That exceeds the 10 days over, so nothing is charged and the narrative
                          // ends with the no-penalty line.
                          in.extensionUnit = Unit::Month;
                          return in;
                      },
                      0, Base(u"建设单位同意工程延期30天。\r\n无工期罚款。")},
        NarrativeCase{"extension_of_days_short_of_the_delay",
                      [] {
                          Inputs in = Base();
                          in.extension = Extension::ByCount;
                          // Granted days come off the overrun before charging: 10 less 4 leaves 6
                          // days, or 6000. The narrative still gives the full 10 days over in its
                          // opening.
                          in.extensionCount = QStringLiteral("4");
                          in.extensionUnit = Unit::Day;
                          return in;
                      },
                      6000,
                      Base(u"建设单位同意工程延期4天。\r\n工期延误6天，根据合同约定计算后延期罚"
                           u"款为6000元。")},
        // Finishing on the agreed date is not late, whether the contract ran a year from
        // its signing or to a completion date.
        NarrativeCase{"finished_on_the_extended_date",
                      [] {
                          Inputs in = Base();
                          in.extension = Extension::ToDate;
                          return in;
                      },
                      0, Base(u"建设单位同意竣工时间延至2024年1月10日。\r\n无工期罚款。")},
        NarrativeCase{"finished_on_the_extended_date_of_a_dated_contract",
                      [] {
                          Inputs in = Base();
                          // The contract now runs to contractEnd, so the narrative names that date
                          // and drops the part about one year. The finish still matches the
                          // extended date and nothing is charged.
                          in.contractByDate = true;
                          in.extension = Extension::ToDate;
                          return in;
                      },
                      0,
                      QStringLiteral("合同签订日期为2023年1月1日，合同约定竣工日期为2023年12月31日"
                                     "，合同工期为365天。\r\n实际开工日期为2023年1月1日，实际竣工"
                                     "日期为2024年1月10日，实际工期为375天。\r\n实际工期超合同工期"
                                     "10天。\r\n建设单位同意竣工时间延至2024年1月10日。\r\n无工期罚"
                                     "款。")},
        NarrativeCase{"a_day_past_the_extended_date",
                      [] {
                          Inputs in = Base();
                          in.extension = Extension::ToDate;
                          // The delay is counted from the extended date: 10 January is one day
                          // after the 9th, so one day is charged although the contract was overrun
                          // by 10.
                          in.extensionDate = QDate(2024, 1, 9);
                          return in;
                      },
                      1000,
                      Base(u"建设单位同意竣工时间延至2024年1月9日。\r\n工期延误1天，根据合同约定计"
                           u"算后延期罚款为1000元。")},
        NarrativeCase{"contract_of_days_adds_no_day",
                      [] {
                          Inputs in = Base();
                          in.contractCount = QStringLiteral("365");
                          // A contract given in days has its length as the count itself, so the
                          // narrative leaves out the converted total that it adds for years and
                          // months.
                          in.contractUnit = Unit::Day;
                          return in;
                      },
                      10000,
                      QStringLiteral("合同签订日期为2023年1月1日，合同工期为365天。\r\n实际开工日期"
                                     "为2023年1月1日，实际竣工日期为2024年1月10日，实际工期为375天"
                                     "。\r\n实际工期超合同工期10天。\r\n工期延误10天，根据合同约定"
                                     "计算后延期罚款为10000元。")},
        NarrativeCase{
            "counted_from_signing_by_date",
            [] {
                Inputs in = Base();
                // The later start makes the choice of starting point visible. From signing the
                // period is 375 days, 10 over; from 1 February it would be 344, within the 365,
                // and no penalty would be due.
                in.actualStart = QDate(2023, 2, 1);
                in.countFromSigning = true;
                return in;
            },
            10000,
            QStringLiteral("合同签订日期为2023年1月1日，合同工期为合同签订后1年内完成竣工"
                           "验收，共365天。\r\n实际开工日期为2023年2月1日，实际竣工日期为"
                           "2024年1月10日。按合同签订日起计，实际工期为375天。\r\n实际工期"
                           "超合同工期10天。\r\n工期延误10天，根据合同约定计算后延期罚款"
                           "为10000元。")},
        NarrativeCase{
            "counted_from_signing_contract_in_days",
            [] {
                Inputs in = Base();
                in.contractCount = QStringLiteral("300");
                in.contractUnit = Unit::Day;
                in.countFromSigning = true;
                // 1 January to 30 June 2023 is 181 days with both ends counted, well within 300.
                // An on-time narrative stops after its third line, which keeps its line end.
                in.actualEnd = QDate(2023, 6, 30);
                return in;
            },
            0,
            QStringLiteral("合同签订日期为2023年1月1日，合同工期为合同签订后300天内完成竣"
                           "工验收。\r\n实际开工日期为2023年1月1日，实际竣工日期为2023年"
                           "6月30日。按合同签订日起计，实际工期为181天。\r\n实际工期未超合"
                           "同工期。\r\n")},
        // Given as a count, the actual period starts at A even when counted from signing.
        NarrativeCase{
            "actual_months_from_the_start",
            [] {
                Inputs in = Base();
                in.actualStart = QDate(2023, 2, 1);
                in.countFromSigning = true;
                in.actualByDate = false;
                // The days and the date treat the fraction differently: 1.5 months of 30 days are
                // 45 days, while the finish moves by the whole month only, from 1 February to 1
                // March.
                in.actualCount = QStringLiteral("1.5");
                in.actualUnit = Unit::Month;
                return in;
            },
            0,
            QStringLiteral("合同签订日期为2023年1月1日，合同工期为合同签订后1年内完成竣工"
                           "验收，共365天。\r\n实际开工日期为2023年2月1日，实际竣工日期为"
                           "2023年3月1日。按合同签订日起计，实际工期为45天。\r\n实际工期未"
                           "超合同工期。\r\n")},
        NarrativeCase{
            "months_in_a_short_month",
            [] {
                Inputs in = Base();
                in.actualStart = QDate(2023, 1, 31);
                in.actualByDate = false;
                // Thirteen months on from 31 January 2023 would be 31 February 2024, so the date
                // falls back to the 29th, the last day of that month. The days do not follow the
                // calendar: 13 times 30 is 390, less 60 for the contract gives 330.
                in.actualCount = QStringLiteral("13");
                in.actualUnit = Unit::Month;
                in.contractCount = QStringLiteral("2");
                in.contractUnit = Unit::Month;
                return in;
            },
            330000,
            QStringLiteral("合同签订日期为2023年1月1日，合同工期为2个月，共60天。\r\n实际"
                           "开工日期为2023年1月31日，实际竣工日期为2024年2月29日，实际工期"
                           "为390天。\r\n实际工期超合同工期330天。\r\n工期延误330天，根据"
                           "合同约定计算后延期罚款为330000元。")},
        // Half a day late counts as a whole day (rounded half away from zero).
        NarrativeCase{
            "days_with_a_fraction",
            [] {
                Inputs in = Base();
                in.contractCount = QStringLiteral("10");
                in.contractUnit = Unit::Day;
                in.actualByDate = false;
                // The narrative keeps the fractions, 10.5 days taken and 0.5 over, and rounds only
                // the delay that is charged, to 1 day. The finish date moves by the 10 whole days,
                // to 11 January.
                in.actualCount = QStringLiteral("10.5");
                in.actualUnit = Unit::Day;
                return in;
            },
            1000,
            QStringLiteral("合同签订日期为2023年1月1日，合同工期为10天。\r\n实际开工日期为"
                           "2023年1月1日，实际竣工日期为2023年1月11日，实际工期为10.5天。"
                           "\r\n实际工期超合同工期0.5天。\r\n工期延误1天，根据合同约定计"
                           "算后延期罚款为1000元。")},
        NarrativeCase{
            "finished_before_starting",
            [] {
                Inputs in = Base();
                // A finish before the start is not refused. The dates are 30 days apart, and
                // counting both ends adds one, which gives -29 days and therefore no overrun.
                in.actualEnd = QDate(2022, 12, 2);
                return in;
            },
            0,
            QStringLiteral("合同签订日期为2023年1月1日，合同工期为1年，共365天。\r\n实际开"
                           "工日期为2023年1月1日，实际竣工日期为2022年12月2日，实际工期为"
                           "-29天。\r\n实际工期未超合同工期。\r\n")},
        NarrativeCase{
            "on_time",
            [] {
                Inputs in = Base();
                // The boundary case: exactly 365 days used of 365, which is not late.
                in.actualEnd = QDate(2023, 12, 31);
                // An extension is mentioned only when there is an overrun to set it against, so
                // the expected narrative says nothing of it.
                in.extension = Extension::ByCount;
                return in;
            },
            0,
            QStringLiteral("合同签订日期为2023年1月1日，合同工期为1年，共365天。\r\n实际开"
                           "工日期为2023年1月1日，实际竣工日期为2023年12月31日，实际工期为"
                           "365天。\r\n实际工期未超合同工期。\r\n")}),
    [](const testing::TestParamInfo<NarrativeCase>& info) { return std::string(info.param.name); });

// Checks the figures behind the narrative directly. The same Inputs object is changed step by
// step, so each block builds on the settings of the one before.
TEST(DelayPenalty, PeriodsInDays) {
    Inputs in = Base();
    Result r = Compute(in);
    EXPECT_EQ(r.contractDays, 365);
    // Periods between dates include both ends: 1 January 2023 and 10 January 2024 are 374 days
    // apart, which counts as 375.
    EXPECT_EQ(r.actualDays, 375);
    EXPECT_EQ(r.excessDays, 10);
    EXPECT_EQ(r.delayDays, 10);
    // For a contract given as a count this is the date one year on, not the 31 December 2023 that
    // Base puts into contractEnd.
    EXPECT_EQ(r.contractEnd, QDate(2024, 1, 1));

    // A year from 29 February ends on 28 February.
    in.actualStart = QDate(2024, 2, 29);
    in.actualByDate = false;
    r = Compute(in);
    EXPECT_EQ(r.actualEnd, QDate(2025, 2, 28));
    // A year counts as 365 days whatever the calendar says, just as a month counts as 30.
    EXPECT_EQ(r.actualDays, 365);

    // Weeks: whole weeks by the calendar, the count in days.
    in.actualCount = QStringLiteral("2.5");
    in.actualUnit = Unit::Week;
    r = Compute(in);
    // Two whole weeks after 29 February 2024; the half week does not move the date.
    EXPECT_EQ(r.actualEnd, QDate(2024, 3, 14));
    EXPECT_EQ(r.actualDays, 18);  // 17.5 rounded away from zero
}

// One row of the refusal table: inputs that must be turned down, the field to be blamed and the
// message to show. The title is the same for all rows and is checked in the test itself.
struct FailureCase {
    const char* name;
    Inputs (*make)();
    Field field;
    const char16_t* text;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public testing::TestWithParam<FailureCase> {};

// A refusal must identify the input at fault and leave the narrative empty, so that no text based
// on bad input can be shown.
TEST_P(Refused, NamesTheBoxAndComputesNothing) {
    const FailureCase& c = GetParam();
    const Result r = Compute(c.make());
    // Must come first and must be an ASSERT, because the lines below read through the optional.
    ASSERT_TRUE(r.failure.has_value());
    EXPECT_EQ(r.failure->field, c.field);
    EXPECT_EQ(r.failure->text, QString::fromUtf16(c.text));
    EXPECT_EQ(r.failure->title, QStringLiteral("出错啦："));
    EXPECT_TRUE(r.narrative.isEmpty());
}

// The line break is part of the compared message. The contract and the actual period have their
// own wording, so a refusal reported for the wrong one fails on the text as well as on the field.
const char16_t* const kContractMessage = u"合同约定完工时间填写错误，\r\n请填写大于0的整数！";
const char16_t* const kActualMessage = u"实际完工时间填写错误，\r\n请填写大于0的整数！";

INSTANTIATE_TEST_SUITE_P(DelayPenalty, Refused,
                         testing::Values(FailureCase{"contract_zero",
                                                     [] {
                                                         Inputs in = Base();
                                                         in.contractCount = QStringLiteral("0");
                                                         return in;
                                                     },
                                                     Field::ContractCount, kContractMessage},
                                         FailureCase{"contract_empty",
                                                     [] {
                                                         Inputs in = Base();
                                                         // An empty count is refused with the same message as
                                                         // a zero.
                                                         in.contractCount = QString();
                                                         return in;
                                                     },
                                                     Field::ContractCount, kContractMessage},
                                         FailureCase{"actual_zero",
                                                     [] {
                                                         Inputs in = Base();
                                                         // Needed for the actual count to be read at all,
                                                         // since the worked case gives the finish as a date.
                                                         in.actualByDate = false;
                                                         in.actualCount = QStringLiteral("0");
                                                         return in;
                                                     },
                                                     Field::ActualCount, kActualMessage},
                                         FailureCase{"actual_letters",
                                                     [] {
                                                         Inputs in = Base();
                                                         in.actualByDate = false;
                                                         in.actualCount = QStringLiteral("abc");
                                                         return in;
                                                     },
                                                     Field::ActualCount, kActualMessage},
                                         FailureCase{"contract_checked_first",
                                                     [] {
                                                         Inputs in = Base();
                                                         // Both counts are wrong here, but a result carries a
                                                         // single failure, and the contract's must win.
                                                         in.contractCount = QStringLiteral("0");
                                                         in.actualByDate = false;
                                                         in.actualCount = QStringLiteral("0");
                                                         return in;
                                                     },
                                                     Field::ContractCount, kContractMessage}),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// A count is only checked where its radio button chose it.
TEST(DelayPenalty, UnchosenCountsAreNotChecked) {
    Inputs in = Base();
    // The finish is already given by date, so after this line neither of the two zero counts is in
    // use and the inputs must be accepted.
    in.contractByDate = true;
    in.contractCount = QStringLiteral("0");
    in.actualCount = QStringLiteral("0");
    EXPECT_FALSE(Compute(in).failure.has_value());
}

TEST(DelayPenalty, ListsAndDefaults) {
    // The order of the lists is compared too, so moving an entry fails the test. The percent sign
    // is the full-width one.
    EXPECT_EQ(Units(), QStringList({"年", "月", "周", "天"}));
    EXPECT_EQ(MoneyUnits(), QStringList({"元", "％", "‰"}));
    EXPECT_EQ(Periods(), QStringList({"每天", "每周", "每月"}));
    EXPECT_EQ(CapDefault(MoneyUnit::Yuan), QStringLiteral("500000"));
    // The defaults for shares agree across units: 10 ％ equals 100 ‰ for the cap, and 1 ％ equals 10
    // ‰ for the rate below.
    EXPECT_EQ(CapDefault(MoneyUnit::Percent), QStringLiteral("10"));
    EXPECT_EQ(CapDefault(MoneyUnit::PerMille), QStringLiteral("100"));
    EXPECT_EQ(RateDefault(MoneyUnit::Yuan), QStringLiteral("1000"));
    EXPECT_EQ(RateDefault(MoneyUnit::Percent), QStringLiteral("1"));
    EXPECT_EQ(RateDefault(MoneyUnit::PerMille), QStringLiteral("10"));
}

// Long counts keep their dates in the calendar; a count whose date would leave it is flagged,
// so that its box refuses it (the narrative would otherwise show no date).
TEST(DelayPenalty, LongCountsStayInTheCalendar) {
    Inputs in = Base();
    // Six nines. As years from 2023 this gives 2023 + 999999 = 1002022, which the dates below
    // expect.
    const QString longest(6, u'9');
    in.contractCount = longest;
    in.actualByDate = false;
    in.actualCount = longest;
    in.extension = Extension::ToDate;
    const Result r = Compute(in);
    EXPECT_EQ(r.actualEnd, QDate(1002022, 1, 1));
    EXPECT_EQ(r.contractEnd, QDate(1002022, 1, 1));
    // Written as a double so that the expected product is not computed in int.
    EXPECT_EQ(r.contractDays, 999999.0 * 365);
    EXPECT_TRUE(r.narrative.contains(QStringLiteral("实际竣工日期为1002022年1月1日")));
    EXPECT_TRUE(r.showable);
    // Only the contract count grows, so the flag must react to the contract's date even though the
    // actual finish is still in the calendar.
    in.contractCount = QStringLiteral("2147483647");
    EXPECT_FALSE(Compute(in).showable);
}

// Ten days late (the worked case): a rate whose penalty would pass 13 whole digits (it was
// written "3.6499927e+25元") is flagged, so the rate box refuses it; a tiny rate is written out.
TEST(Figures, APenaltyPastWhatShowsIsFlaggedAndNoneHasAnExponent) {
    // Kept as a loop over rows instead of a parameterised suite, so the name is added to each
    // message to tell which row failed.
    struct Row {
        const char* name;
        const char* rate;
        bool showable;
        const char16_t* penalty;  // as the narrative writes it
    };
    // The penalty is ten times the rate: 999999999999.9 gives 9999999999999, which has 13 digits
    // and still shows, while 1000000000000 gives 14 digits and does not.
    const Row rows[] = {
        {"a real rate", "1234.5678", true, u"延期罚款为12345.678元。"},
        {"the largest that shows", "999999999999.9", true, u"延期罚款为9999999999999元。"},
        {"past it", "1000000000000", false, nullptr},
        {"a tiny rate", "0.000001", true, u"延期罚款为0.00001元。"},
    };
    for (const Row& row : rows) {
        Inputs in = Base();
        in.rateValue = QString::fromLatin1(row.rate);
        const Result r = Compute(in);
        EXPECT_EQ(r.showable, row.showable) << row.name;
        // The expected narrative holds no Latin letters, so an `e` could only come from a number
        // written with an exponent.
        EXPECT_FALSE(r.narrative.contains(u'e')) << row.name << ": " << r.narrative.toStdString();
        // Null marks the row whose penalty is too large to show, for which no text is expected.
        if (row.penalty) {
            EXPECT_TRUE(r.narrative.contains(QString::fromUtf16(row.penalty)))
                << row.name << ": " << r.narrative.toStdString();
        }
    }
}

}  // namespace
