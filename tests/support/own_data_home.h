// A data folder of the test's own: for the object's life XDG_DATA_HOME names a fresh temporary
// folder, so that the install folder and everything the program keeps there lie inside it; the
// variable is unset again at the end.
#pragma once

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include "platform/install_paths.h"

namespace test_home {

class OwnDataHome {
public:
    OwnDataHome() {
        if (dir_.isValid()) qputenv("XDG_DATA_HOME", dir_.path().toUtf8());
    }
    ~OwnDataHome() { qunsetenv("XDG_DATA_HOME"); }
    OwnDataHome(const OwnDataHome&) = delete;
    OwnDataHome& operator=(const OwnDataHome&) = delete;

    // False when no temporary folder could be made (XDG_DATA_HOME is then left alone).
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Makes the folder `name` (with its parents) inside the install folder that now lies here;
    // false when it cannot, or when there is no folder of the test's own.
    bool MakeInstallFolder(const QString& name) const {
        return isValid() && QDir().mkpath(paths::InInstallDir(name));
    }

private:
    QTemporaryDir dir_;
};

}  // namespace test_home
