/*
 * Prints timing marks from an event filter and load signals attached to one window. The first
 * paint event queues the first-paint mark, and that same callback starts the stall meter when it
 * was asked for, so blocking before the first frame is not metered. Page loads are reported
 * independently of painting.
 */
#include "start_marks.h"

#include <time.h>

#include <QEvent>
#include <QTimer>
#include <QWebEngineView>
#include <QWidget>
#include <algorithm>
#include <cstdio>

namespace startmarks {

namespace {

qint64 NowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void Print(const char* what, const QByteArray& rest = {}) {
    std::printf("zsb-mark %s %lld%s%s\n", what, static_cast<long long>(NowNs()),
                rest.isEmpty() ? "" : " ", rest.constData());
    // Standard output is usually fully buffered when it goes to a pipe; without the flush a reader
    // would get the mark late.
    std::fflush(stdout);
}

class Watcher : public QObject {
public:
    Watcher(QWidget* window, bool meterStalls) : QObject(window), meterStalls_(meterStalls) {
        window->installEventFilter(this);
        QList<QWebEngineView*> views = window->findChildren<QWebEngineView*>();
        // findChildren returns descendants only, so a window that is itself a web view is added
        // here.
        if (auto* view = qobject_cast<QWebEngineView*>(window)) views.append(view);
        for (QWebEngineView* view : views) {
            connect(view, &QWebEngineView::loadFinished, this, [this](bool ok) {
                // The flag is shared by all the views: the first load to finish, even a failed
                // one, gives the only mark.
                if (pageLoaded_) return;
                pageLoaded_ = true;
                Print("page-loaded", ok ? "1" : "0");
            });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Set before the timer fires, painted_ keeps a second paint from queuing another mark.
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // The frame reaches the screen at the end of this paint pass; the zero timer runs
            // after it.
            QTimer::singleShot(0, this, [this] {
                Print("first-paint");
                if (meterStalls_) StartStallMeter();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A 1 ms tick: the longest gap between two ticks, less the tick, is the longest block.
    void StartStallMeter() {
        auto* tick = new QTimer(this);
        tick->setTimerType(Qt::PreciseTimer);
        tick->setInterval(1);
        lastTickNs_ = NowNs();
        connect(tick, &QTimer::timeout, this, [this] {
            const qint64 now = NowNs();
            // Ticks 17 ms apart give 17000000 - 1000000 = 16000000 ns, printed as 16.00. Only a
            // new maximum is printed, so the last stall mark holds the longest block so far.
            const qint64 blocked = now - lastTickNs_ - 1000000;
            lastTickNs_ = now;
            if (blocked <= longestNs_) return;
            longestNs_ = blocked;
            Print("stall", QByteArray::number(blocked / 1e6, 'f', 2));
        });
        tick->start();
    }

    bool meterStalls_;
    bool painted_ = false;
    bool pageLoaded_ = false;
    qint64 lastTickNs_ = 0;
    qint64 longestNs_ = 0;
};

}  // namespace

void WatchWhenAsked(QWidget* window) {
    if (!qEnvironmentVariableIsSet(kVariable)) return;
    // The window is the watcher's parent and deletes it.
    new Watcher(window, qgetenv(kVariable).contains("stall"));
}

}  // namespace startmarks
