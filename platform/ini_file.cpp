#include "ini_file.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include "atomic_file.h"
#include "gbk.h"

namespace ini {

namespace {

QMutex& FileLock() {
    static QMutex lock;
    return lock;
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = gbk::Decode(file.readAll());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    return atomic_file::Write(path, gbk::Encode(text));
}

bool SameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// "[name]" -> name; anything else -> null.
QString SectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return QString();
    const qsizetype close = t.indexOf(u']');
    if (close < 0) return QString();
    return t.mid(1, close - 1).trimmed();
}

bool IsSection(const QString& line) {
    return !SectionOf(line).isNull();
}

QString KeyOf(const QString& line) {
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed();
}

QString ValueOf(const QString& line) {
    QString v = line.mid(line.indexOf(u'=') + 1).trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front()) {
        v = v.mid(1, v.size() - 2);
    }
    return v;
}

// [first, end) line range of the section's body, or first == -1 when missing.
struct Range {
    qsizetype header = -1;
    qsizetype end = -1;
};

Range FindSection(const QStringList& lines, const QString& section) {
    Range r;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (r.header < 0) {
            const QString name = SectionOf(lines[i]);
            if (!name.isNull() && SameName(name, section)) r.header = i;
        } else if (IsSection(lines[i])) {
            r.end = i;
            return r;
        }
    }
    if (r.header >= 0) r.end = lines.size();
    return r;
}

qsizetype FindKey(const QStringList& lines, const Range& r, const QString& key) {
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const QString k = KeyOf(lines[i]);
        if (!k.isNull() && SameName(k, key)) return i;
    }
    return -1;
}

}  // namespace

QString ReadText(const QString& path, const QString& section, const QString& key,
                 const QString& fallback) {
    QMutexLocker locker(&FileLock());
    const QStringList lines = ReadLines(path);
    const Range r = FindSection(lines, section);
    if (r.header < 0) return fallback;
    const qsizetype at = FindKey(lines, r, key);
    return at < 0 ? fallback : ValueOf(lines[at]);
}

bool WriteText(const QString& path, const QString& section, const QString& key,
               const QString& value) {
    QMutexLocker locker(&FileLock());
    QStringList lines = ReadLines(path);
    const QString entry = key.trimmed() + u'=' + value;
    const Range r = FindSection(lines, section);
    if (r.header < 0) {
        lines << u'[' + section.trimmed() + u']' << entry;
    } else if (const qsizetype at = FindKey(lines, r, key); at >= 0) {
        lines[at] = entry;
    } else {
        // After the section's last non-blank line, so blank separators stay between sections.
        qsizetype insert = r.end;
        while (insert > r.header + 1 && lines[insert - 1].trimmed().isEmpty()) --insert;
        lines.insert(insert, entry);
    }
    return WriteLines(path, lines);
}

bool RemoveKey(const QString& path, const QString& section, const QString& key) {
    QMutexLocker locker(&FileLock());
    QStringList lines = ReadLines(path);
    const Range r = FindSection(lines, section);
    if (r.header < 0) return true;
    const qsizetype at = FindKey(lines, r, key);
    if (at < 0) return true;
    lines.removeAt(at);
    return WriteLines(path, lines);
}

QStringList SectionNames(const QString& path) {
    QMutexLocker locker(&FileLock());
    QStringList names;
    for (const QString& line : ReadLines(path)) {
        const QString name = SectionOf(line);
        if (!name.isNull()) names << name;
    }
    return names;
}

QList<QPair<QString, QString>> SectionEntries(const QString& path, const QString& section) {
    QMutexLocker locker(&FileLock());
    const QStringList lines = ReadLines(path);
    const Range r = FindSection(lines, section);
    QList<QPair<QString, QString>> entries;
    if (r.header < 0) return entries;
    for (qsizetype i = r.header + 1; i < r.end; ++i) {
        const QString k = KeyOf(lines[i]);
        if (!k.isNull() && !k.startsWith(u';')) entries.append({k, ValueOf(lines[i])});
    }
    return entries;
}

}  // namespace ini
