/*
 * Sends requests to open or start something through one replaceable Shell pointer, which at first
 * points to the desktop implementation. The two helpers that report a failure go through the same
 * pointer, so an installed Recorder decides their outcome too; they show a message box only when
 * the shell answers false.
 */
#include "shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "message_box.h"

namespace shell {

namespace {

class DesktopShell : public Shell {
public:
    bool OpenUrl(const QString& url) override {
        return QDesktopServices::openUrl(QUrl(url, QUrl::StrictMode));
    }
    bool OpenPath(const QString& path) override {
        // An executable file is started directly; a document goes to its associated program.
        const QFileInfo info(path);
        // isFile() is needed because directories usually carry the execute permission too; they go
        // on to openUrl.
        if (info.isFile() && info.isExecutable()) return StartProgram(path, {});
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    bool StartProgram(const QString& program, const QStringList& arguments) override {
        return QProcess::startDetached(program, arguments);
    }
    QString FindProgram(const QString& program) override {
        // A name with a slash is taken as a path and never searched for on PATH.
        if (program.contains(u'/')) return QFileInfo(program).isFile() ? program : QString();
        return QStandardPaths::findExecutable(program);
    }
};

DesktopShell gDesktopShell;
Shell* gShell = &gDesktopShell;

}  // namespace

Shell& Get() {
    return *gShell;
}

void Set(Shell* s) {
    // gShell is never null, so Get can dereference it unchecked. An installed shell must be
    // replaced before it is destroyed, as Recorder's destructor does.
    gShell = s ? s : &gDesktopShell;
}

bool OpenLinkOrSay(QWidget* parent, const QString& url) {
    if (Get().OpenUrl(url)) return true;
    msg::Show(parent,
              QStringLiteral("没有找到可以打开此链接的网页浏览器。\r\n请复制下面的地址，"
                             "在浏览器中打开：\r\n\r\n") +
                  url,
              QStringLiteral("提示："), msg::Icon::Warning);
    return false;
}

bool OpenPathOrSay(QWidget* parent, const QString& path) {
    if (Get().OpenPath(path)) return true;
    msg::Show(parent, QStringLiteral("没有找到可以打开此文件的程序：\r\n\r\n") + path,
              QStringLiteral("提示："), msg::Icon::Warning);
    return false;
}

QString Recorder::FindProgram(const QString& program) {
    // A listed program comes back exactly as given, and PATH is not searched for an unlisted one.
    if (existing.contains(program)) return program;
    return program.contains(u'/') && QFileInfo(program).isFile() ? program : QString();
}

}  // namespace shell
