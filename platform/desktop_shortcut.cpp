/*
 * Writes desktop entry files, reads back the program such an entry starts, and keeps an icon file
 * in step with given image bytes. Writing puts the target through two layers, Exec quoting first
 * and value escaping second; reading undoes them in the opposite order, so quotes and backslashes
 * in a path survive the round trip. Both kinds of file are read under a size limit and replaced
 * through atomic_file.
 */
#include "desktop_shortcut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "atomic_file.h"
#include "file_read.h"

namespace shortcut {

namespace {

// A desktop entry is a few lines; anything larger is not one of ours.
constexpr qint64 kMaxEntryBytes = qint64(1) << 20;

// Desktop entry values escape "\" as "\\" (and a few controls); Exec arguments are then quoted
// with "...", inside which ", `, $ and \ take a backslash.
QString UnescapeValue(const QString& v) {
    QString out;
    for (qsizetype i = 0; i < v.size(); ++i) {
        // Consuming the letter here keeps each pair together: two backslashes and an n give a
        // backslash and an n, not a line break. A lone backslash at the end is kept.
        if (v[i] == u'\\' && i + 1 < v.size()) {
            const QChar c = v[++i];
            if (c == u's')
                out += u' ';
            else if (c == u'n')
                out += u'\n';
            else if (c == u't')
                out += u'\t';
            else if (c == u'r')
                out += u'\r';
            else
                out += c;
        } else {
            out += v[i];
        }
    }
    return out;
}

// Expects a value already unescaped. A quoted word ends at the first bare quote, or at the end of
// the text if none closes it; later arguments are ignored. "/opt/a b/run" %U gives /opt/a b/run.
QString FirstExecWord(const QString& exec) {
    QString word;
    qsizetype i = 0;
    while (i < exec.size() && exec[i] == u' ') ++i;
    if (i < exec.size() && exec[i] == u'"') {
        for (++i; i < exec.size() && exec[i] != u'"'; ++i) {
            if (exec[i] == u'\\' && i + 1 < exec.size()) ++i;
            word += exec[i];
        }
        return word;
    }
    for (; i < exec.size() && exec[i] != u' '; ++i) word += exec[i];
    return word;
}

QString QuoteExecWord(const QString& word) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : word) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\') quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

QString EscapeValue(const QString& v) {
    QString out;
    for (const QChar c : v) {
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

}  // namespace

QString FilePath(const QString& desktopDir, const QString& name) {
    return desktopDir + u'/' + name + QStringLiteral(".desktop");
}

QString ReadTarget(const QString& file) {
    const file_read::Result read = file_read::ReadRegularFile(file, kMaxEntryBytes);
    if (read.status != file_read::Status::Ok) return QString();
    const QStringList lines = QString::fromUtf8(read.bytes).split(u'\n');
    bool inEntry = false;
    bool application = false;
    QString exec;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Another group's header turns this off, so an Exec belonging to a desktop action
            // cannot replace the main one.
            inEntry = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inEntry) continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key == QStringLiteral("Type")) application = value == QStringLiteral("Application");
        if (key == QStringLiteral("Exec")) exec = UnescapeValue(value);
    }
    // Decided after the last line because Type may follow Exec; of repeated keys the last one
    // counts.
    return application ? FirstExecWord(exec) : QString();
}

bool Write(const QString& file, const QString& name, const QString& target, const QString& icon) {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=") + EscapeValue(name) + u'\n';
    // For a target a$b, quoting gives "a\$b" and escaping then doubles the backslash, so the file
    // holds "a\\$b".
    text += QStringLiteral("Exec=") + EscapeValue(QuoteExecWord(target)) + u'\n';
    if (!icon.isEmpty()) text += QStringLiteral("Icon=") + EscapeValue(icon) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    // The atomic write needs an existing folder.
    if (!QDir().mkpath(QFileInfo(file).path())) return false;
    if (!atomic_file::Write(file, text.toUtf8())) return false;
    // Some desktops start only entries marked executable. A failure here leaves the result true,
    // as the entry itself is written.
    QFile::setPermissions(file, QFile::permissions(file) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

// An empty result, for empty image bytes or a failed write, makes Write leave out the Icon line
// when passed on to it.
QString KeepIcon(const QString& file, const QByteArray& png) {
    if (png.isEmpty()) return QString();
    // A file larger than the icon differs from it; no more than the icon's bytes are read.
    const file_read::Result current = file_read::ReadRegularFile(file, png.size());
    if (current.status == file_read::Status::Ok && current.bytes == png) return file;
    if (!QDir().mkpath(QFileInfo(file).path()) || !atomic_file::Write(file, png)) return QString();
    return file;
}

}  // namespace shortcut
