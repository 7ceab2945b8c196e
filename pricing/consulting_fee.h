// The fee for pre-project consulting (drawing up or assessing a project proposal or a
// feasibility study report) by the national fee rules 计价格[1999]1283号: a base fee
// interpolated in the band of the estimated investment, times an industry and a complexity
// coefficient, plus staff day fees, less a discount; told as a report of numbered steps.
// Pure functions; any thread.
#pragma once

#include <QString>
#include <QStringList>
#include <chrono>
#include <optional>

#include "platform/message.h"

namespace consulting_fee {

// The column of the band table: "编制项目建议书", "编制可行性研究报告", "评估项目建议书",
// "评估可行性研究报告".
QStringList ProjectTypes();
// The five industry groups, and their coefficients 1.3, 1.2, 1.0, 0.8 and 0.7.
QStringList Industries();
double IndustryCoefficient(int industry);

// The three kinds of staff charged by the day, in report order.
inline constexpr int kStaffKinds = 3;
struct StaffKind {
    QString name;  // the check box's text, as the report names them
    QString days;  // the boxes' first texts
    QString rate;
    double lowestRate;  // 元/天, inclusive
    double highestRate;
};
StaffKind StaffKindOf(int kind);

struct Staff {
    bool checked = false;
    QString days;
    QString rate;
};

// The panel's inputs as their boxes' texts (a text that is no number counts as 0).
struct Inputs {
    QString investment = QStringLiteral("3000");  // 万元
    int projectType = 0;
    QString complexity = QStringLiteral("1.0");
    int industry = 0;
    Staff staff[kStaffKinds];
    QString discount = QStringLiteral("0");  // per cent
    Inputs();                                // the staff boxes' first texts
};

// Shown without an icon.
using msg::Message;

struct Report {
    // Set when the inputs are refused before the report starts: the report box is not
    // touched.
    std::optional<Message> refusal;
    // The header, then each line (starting "\r\n●"), in the order they are written.
    QStringList lines;
    // Set when a staff rate is refused after `lines`: the message, and the staff kind whose
    // rate box takes the focus.
    std::optional<Message> stop;
    int stopStaff = -1;

    int band = 0;            // 1 to 5
    double baseFee = 0;      // F, 万元
    double adjustedFee = 0;  // A = F x K x C, 万元
    double finalFee = 0;     // 元
    // False when a figure the report writes is too large to show every digit of
    // (num::Showable): the box whose text led there refuses it.
    bool showable = true;
};

Report Compute(const Inputs& inputs);

// The report box's text before the first computation.
QString InitialNote();

struct Texts {
    QString group;
    QString compute;
    QString computeHint;
    // The captions of the boxes and lists; a caption of two lines ends in "\n：".
    QString investment;
    QString investmentUnit;
    QString projectType;
    QString complexity;
    QString industry;
    QString daysUnit;  // after a staff kind's days box
    QString rateUnit;  // after its rate box
    QString discount;
    QString discountUnit;
};
Texts PanelTexts();

// Number boxes show this many digits at once (an investment below a million billion 万元); a
// longer value scrolls within its box.
inline constexpr int kInputDigits = 12;

// The pause before each line of the report after the header.
inline constexpr std::chrono::milliseconds kLinePause{300};

}  // namespace consulting_fee
