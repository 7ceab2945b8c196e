// What the benchmarks that time widgets share: an application drawn offscreen with a data
// folder of its own (no file of the user's is read or changed), and the timing arithmetic.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace bench {

// Set before the application starts: drawing offscreen, and a data folder removed at the end.
class PrivateDataFolder {
public:
    PrivateDataFolder() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", home_.path().toUtf8());
    }

private:
    QTemporaryDir home_;
};

class OffscreenApplication : private PrivateDataFolder, public QApplication {
public:
    OffscreenApplication(int& argc, char** argv) : QApplication(argc, argv) {}
};

inline double Ms(const QElapsedTimer& clock) {
    return clock.nsecsElapsed() / 1e6;
}

// Until the widget has handled what is pending and been painted.
inline void Paint(QWidget* widget) {
    QCoreApplication::processEvents();
    widget->grab();
}

inline double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace bench
