// What a reader made of a file, kept until the file changes.
#include "platform/file_version.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {

class KeptTest : public testing::Test {
protected:
    // Writes the file with its time `secondsAgo` in the past, as a file that has been there a
    // while (a file changed that very moment is never taken as unchanged).
    QString Write(const QString& name, const QByteArray& bytes, int secondsAgo = 60) {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        EXPECT_EQ(f.write(bytes), bytes.size());
        EXPECT_TRUE(f.flush());
        EXPECT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo),
                                  QFileDevice::FileModificationTime));
        return path;
    }
    // A reader that counts its reads and gives the file's bytes.
    QByteArray Read(const QString& path) {
        ++reads_;
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("none");
    }
    const QByteArray& Get(const QString& path) {
        return kept_.Get(path, [this](const QString& p) { return Read(p); });
    }

    QTemporaryDir dir_;
    file_version::Kept<QByteArray> kept_;
    int reads_ = 0;
};

TEST_F(KeptTest, ReadAgainOnlyWhenTheFileOrThePathChanges) {
    const QString a = Write("a.ini", "one");
    const QString b = Write("b.ini", "two");
    EXPECT_EQ(Get(a), "one");
    EXPECT_EQ(Get(a), "one");
    EXPECT_EQ(reads_, 1);
    // Another time, as a save leaves it.
    Write("a.ini", "uno", 30);
    EXPECT_EQ(Get(a), "uno");
    EXPECT_EQ(reads_, 2);
    EXPECT_EQ(Get(b), "two");
    EXPECT_EQ(Get(a), "uno");
    EXPECT_EQ(reads_, 4);
    EXPECT_EQ(kept_.Reload(a, [this](const QString& p) { return Read(p); }), "uno");
    EXPECT_EQ(reads_, 5);
    EXPECT_EQ(Get(a), "uno");
    EXPECT_EQ(reads_, 5);
}

TEST_F(KeptTest, AMissingOrJustChangedFileIsReadEveryTime) {
    const QString missing = dir_.filePath("missing.ini");
    EXPECT_EQ(Get(missing), "none");
    EXPECT_EQ(Get(missing), "none");
    EXPECT_EQ(reads_, 2);
    // Changed this very moment: the same stamp may yet hide another change.
    const QString fresh = Write("fresh.ini", "new", 0);
    EXPECT_EQ(Get(fresh), "new");
    EXPECT_EQ(Get(fresh), "new");
    EXPECT_EQ(reads_, 4);
}

}  // namespace
