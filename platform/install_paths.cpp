#include "install_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtGlobal>

namespace paths {

QString InstallParent() {
    // The freedesktop rule: XDG_DATA_HOME counts only as an absolute path; a relative one (which
    // would put the install folder inside whatever folder the program was started from) is
    // ignored, and the default under the home folder is used.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(dataHome)) return QDir::cleanPath(dataHome);
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

QString InstallDir() {
    return InstallParent() + QStringLiteral("/kelvo");
}

QString InInstallDir(const QString& relative) {
    return InstallDir() + u'/' + relative;
}

QString InSettingsFolder(const QString& file) {
    return InInstallDir(QString::fromUtf16(kSettingsFolder) + u'/' + file);
}

QString SettingsFile() {
    return InSettingsFolder(QStringLiteral("设置.ini"));
}

QString ProgramDir() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}

QString DesktopDir() {
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

}  // namespace paths
