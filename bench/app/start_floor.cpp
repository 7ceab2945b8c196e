// The start benchmark's floor: a bare Qt window of the main window's size with a web view that
// shows the home page named on the command line, watched for the same start marks as the
// program.
#include <QApplication>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>
#include <QWidget>

#include "platform/start_marks.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) return 2;
    QWidget window;
    window.resize(1010, 650);
    auto* layout = new QVBoxLayout(&window);
    auto* view = new QWebEngineView(&window);
    layout->addWidget(view);
    view->load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    startmarks::WatchWhenAsked(&window);
    window.show();
    return app.exec();
}
