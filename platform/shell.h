// The desktop's shell: the default browser, the open verb and starting programs.
// The program uses the desktop's own services; tests install a Recorder. GUI thread only.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace shell {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a web address in the user's default browser.
    virtual bool OpenUrl(const QString& url) = 0;
    // Opens a file with the desktop's open verb (its associated program).
    virtual bool OpenPath(const QString& path) = 0;
    // Starts a program detached from this one; `program` is a path or a name on PATH.
    virtual bool StartProgram(const QString& program, const QStringList& arguments) = 0;
    // The full path of a program given by path or by name on PATH; empty when it is missing.
    virtual QString FindProgram(const QString& program) = 0;
};

Shell& Get();

// Opens a web address in the default browser, or a file with its associated program; when
// nothing on this desktop can open it, says so in a message box over `parent` that gives the
// address, so the user can open it by hand. True when it was handed over.
bool OpenLinkOrSay(QWidget* parent, const QString& url);
bool OpenPathOrSay(QWidget* parent, const QString& path);
// Installs `shell` (not owned); nullptr puts the desktop's shell back.
void Set(Shell* shell);

// Records what was asked; programs "exist" when listed in `existing`.
class Recorder : public Shell {
public:
    Recorder() { Set(this); }
    ~Recorder() override { Set(nullptr); }
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    bool OpenUrl(const QString& url) override { return urls.append(url), canOpen; }
    bool OpenPath(const QString& path) override { return opened.append(path), canOpen; }
    bool StartProgram(const QString& program, const QStringList&) override {
        return started.append(program), true;
    }
    QString FindProgram(const QString& program) override;

    QStringList urls;
    QStringList opened;
    QStringList started;
    QStringList existing;
    bool canOpen = true;  // false: no browser or file handler on this desktop
};

}  // namespace shell
