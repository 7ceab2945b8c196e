// Ini files in the Windows private-profile manner: GBK bytes, CR LF lines, sections and keys
// matched without regard to ASCII letter case, the value after the first "=" with blanks
// trimmed and one pair of enclosing quotes removed.
//
// A file is parsed once and kept: it is read again only when it has changed (another file in its
// place, another size or modification time), and a write updates the kept copy.
//
// A file saved as UTF-8 (with the byte-order mark, or valid UTF-8 that is not valid GBK) is read
// as UTF-8; the next write stores it in GBK, without loss for every character GBK has. A write
// never changes the bytes of the lines it does not set, their line endings included.
//
// Only regular files of at most 64 MiB are read: anything else in the file's place (a FIFO, a
// device, a folder, a larger file) reads as a missing file and is never replaced by a write.
//
// Writes replace the whole file atomically (a temporary file renamed over it) under one
// process-wide lock, so concurrent writers from several threads lose no update and a reader
// never sees half a file. Every function may be called from any thread.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include "platform/atomic_file.h"

namespace ini {

// The value of `key` in `section`, or `fallback` when the file, the section or the key is missing.
QString ReadText(const QString& path, const QString& section, const QString& key,
                 const QString& fallback = QString());

// Sets `key` in `section` to `value`, adding the section at the end and the key at the end of
// its section when missing; creates the file when it does not exist (not its folder).
// False when the file cannot be written, or something other than a file we may read stands in
// its place; the old file is then unchanged.
bool WriteText(const QString& path, const QString& section, const QString& key,
               const QString& value);

struct Entry {
    QString section;
    QString key;
    QString value;
};
// Sets every entry as WriteText does, in one replace of the file: afterwards either all of them
// are in the file or, on failure, none (the old file is unchanged). A file there that cannot be
// read is not replaced either: Error::NotRegularFile for a folder, FIFO or device, Error::Other
// for a file past the limit or one that cannot be read.
atomic_file::Error WriteTexts(const QString& path, const QList<Entry>& entries);

// Why the file at `path` cannot be read as an ini file, for a message: not a regular file, too
// large, unreadable, or UTF-16 text (the program reads GBK and UTF-8); empty when it can.
QString UnusableReason(const QString& path);

// Removes one key; true when the file is as asked afterwards.
bool RemoveKey(const QString& path, const QString& section, const QString& key);

// Section names in file order (as written in the file).
QStringList SectionNames(const QString& path);

// The key/value pairs of a section in file order (values as ReadText gives them).
QList<QPair<QString, QString>> SectionEntries(const QString& path, const QString& section);

// Every section in file order, each with its key/value pairs as SectionEntries gives them, read
// in one pass (a name written twice gives two sections: SectionEntries takes the first).
struct Section {
    QString name;
    QList<QPair<QString, QString>> entries;
};
QList<Section> Sections(const QString& path);

}  // namespace ini
