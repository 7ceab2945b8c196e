// Files a user may choose that no panel can take: a FIFO (an open would wait for a writer), a
// link to /dev/zero (a read would never end), a folder, and a text in UTF-16 where the program
// reads GBK or UTF-8. Each panel that takes a chosen file is checked against them.
#pragma once

#include <sys/stat.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>

namespace unusable_file {

// `text` as a UTF-16 file (little-endian, with its byte order mark) holds it.
inline QByteArray Utf16Bytes(const QString& text) {
    return QByteArray("\xFF\xFE") +
           QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

// The kinds a QtTest data table names in its column "kind" (the table's own kinds aside), and
// in "reason" the words the refusal must say.
inline void AddRows() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    const char* const rows[][3] = {
        {"FIFO", "fifo", "不是普通文件"},
        {"link to /dev/zero", "zero", "不是普通文件"},
        {"UTF-16", "utf16", "UTF-16"},
    };
    for (const auto& row : rows) {
        QTest::newRow(row[0]) << QString::fromUtf8(row[1]) << QString::fromUtf8(row[2]);
    }
}

// Makes `path` a file of kind "fifo", "zero", "folder" or "utf16" (holding `text`); false when
// it could not be made, or for another kind.
inline bool Make(const QString& kind, const QString& path, const QString& text = {}) {
    if (kind == u"fifo") return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == u"zero") return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == u"folder") return QDir().mkdir(path);
    if (kind == u"utf16") {
        QFile f(path);
        const QByteArray bytes = Utf16Bytes(text);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    return false;
}

}  // namespace unusable_file
