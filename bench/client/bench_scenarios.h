// What the stall benchmark runs inside its namespace: a meter of the GUI thread's longest
// blocked time, and the scenarios it measures, each in a process of its own.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

namespace bench {

// Ticks every millisecond on the GUI thread; the longest gap between ticks after Arm(), less
// the tick itself, is how long the event loop was blocked.
class StallMeter : public QObject {
public:
    StallMeter();
    void Arm();
    double LongestMs() const { return longestNs_ / 1e6; }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longestNs_ = 0;
    bool armed_ = false;
};

// Runs the event loop for `ms`.
void RunFor(int ms);

struct Scenario {
    QString name;
    QString what;
    std::function<void(StallMeter&)> run;
};

inline constexpr char kFloorScenario[] = "floor";

const std::vector<Scenario>& Scenarios();
const Scenario* FindScenario(const QString& name);

}  // namespace bench
