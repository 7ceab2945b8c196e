// The penalty for a construction project that finishes late: contract and actual periods in
// days (from dates or from a count of years, months, weeks or days), less an extension the
// client agreed, priced by the contract's penalty clause (an amount, a percentage or a
// per-mille share of the contract amount per day, week or month, optionally capped), and told
// as a short narrative. Pure functions; any thread.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace delay_penalty {

// Units of the period lists "年", "月", "周", "天", counted as 365, 30, 7 and 1 days.
enum class Unit { Year, Month, Week, Day };
QStringList Units();
// Units of the cap and the rate: "元", "％" and "‰" of the contract amount.
enum class MoneyUnit { Yuan, Percent, PerMille };
QStringList MoneyUnits();
// What the rate is charged per: "每天", "每周", "每月".
enum class Period { Day, Week, Month };
QStringList Periods();

// The value a cap or rate box takes when its unit is chosen.
QString CapDefault(MoneyUnit unit);   // 500000 元, 10 ％, 100 ‰
QString RateDefault(MoneyUnit unit);  // 1000 元, 1 ％, 10 ‰

// The captions of the panel, group by group.
struct Texts {
    QString contract;  // the contract period group
    QString signing;
    QString contractByDate;
    QString contractByCount;
    QString contractAmount;
    QString amountUnit;  // after the contract amount box
    QString actual;      // the actual period group
    QString actualStart;
    QString actualByDate;
    QString actualByCount;
    QString extensionGroup;  // the agreed extension group
    QString extension;       // its check box
    QString extensionByDate;
    QString extensionByCount;
    QString clause;  // the penalty clause group
    QString countFromSigning;
    QString capped;
    QString compute;
    QString computeHint;
};
Texts PanelTexts();

enum class Extension { None, ToDate, ByCount };

// The panel's inputs; counts and money as their boxes' texts (a text that is no number
// counts as 0).
struct Inputs {
    QDate signing;                // S, the contract's signing date
    bool contractByDate = false;  // "合同竣工日期：" chosen, else "合同约定："
    QDate contractEnd;
    QString contractCount = QStringLiteral("1");
    Unit contractUnit = Unit::Year;
    QString contractAmount = QStringLiteral("0");  // 元

    QDate actualStart;         // A
    bool actualByDate = true;  // "实际竣工日期：" chosen, else "实际工期："
    QDate actualEnd;
    QString actualCount = QStringLiteral("1");
    Unit actualUnit = Unit::Year;

    Extension extension = Extension::None;  // "同意延期" unchecked: None
    QDate extensionDate;
    QString extensionCount = QStringLiteral("1");
    Unit extensionUnit = Unit::Year;

    bool countFromSigning = false;  // "开工以合同签订日起计"
    bool capped = false;            // "最高限额"
    QString capValue = QStringLiteral("500000");
    MoneyUnit capUnit = MoneyUnit::Yuan;
    Period period = Period::Day;
    QString rateValue = QStringLiteral("1000");
    MoneyUnit rateUnit = MoneyUnit::Yuan;
};

// The box a refused input came from; the panel puts the keyboard focus there.
enum class Field { ContractCount, ActualCount };

struct Failure {
    QString text;
    QString title;  // shown with the error icon
    Field field;
};

struct Result {
    std::optional<Failure> failure;  // set: nothing computed, the narrative stays as it was
    double contractDays = 0;         // O
    double actualDays = 0;           // M
    double extensionDays = 0;        // X
    double excessDays = 0;           // E = M - O
    double delayDays = 0;            // DD = M - O - X, whole
    double penalty = 0;              // P, 元
    QDate contractEnd;               // CE
    QDate actualEnd;                 // AE
    QString narrative;               // lines end in "\r\n"
    // False when a date falls outside the calendar or a figure of the narrative is too large
    // to show every digit of (num::Showable): the box whose text led there refuses it.
    bool showable = true;
};

Result Compute(const Inputs& inputs);

// Boxes of a count of units show this many digits at once, boxes of money (the contract
// amount, the cap and the rate) this many: a hundred trillion 元 with its fen. A longer value
// scrolls within its box.
inline constexpr int kCountDigits = 6;
inline constexpr int kMoneyDigits = 17;

}  // namespace delay_penalty
