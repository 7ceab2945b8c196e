// What a reader made of a file, kept until the file changes. The files get times of their own,
// fixed or well away from the clock, so that what a test shows never depends on how fast it runs.
#include "platform/file_version.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A save on 30 May 2024, long before any run of these tests.
const QDateTime kSaved(QDate(2024, 5, 30), QTime(8, 0), Qt::UTC);

// Writes `bytes` to `path` and gives the file the modification time `time`.
void Write(const QString& path, const QByteArray& bytes, const QDateTime& time) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
}

class KeptTest : public testing::Test {
protected:
    QString Write(const QString& name, const QByteArray& bytes, const QDateTime& time = kSaved) {
        const QString path = dir_.filePath(name);
        ::Write(path, bytes, time);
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
    // The same size, another time, as a later save leaves it.
    Write("a.ini", "uno", kSaved.addSecs(30));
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

TEST_F(KeptTest, AMissingFileOrOneChangedNoEarlierThanTheReadIsReadEveryTime) {
    const QString missing = dir_.filePath("missing.ini");
    EXPECT_EQ(Get(missing), "none");
    EXPECT_EQ(Get(missing), "none");
    EXPECT_EQ(reads_, 2);
    // A time after the read, as a file changed in the same tick of the clock as the read leaves
    // it (or one saved by a machine whose clock is ahead): the same stamp may yet hide another
    // change.
    const QString fresh = Write("fresh.ini", "new", QDateTime::currentDateTimeUtc().addDays(1));
    EXPECT_EQ(Get(fresh), "new");
    EXPECT_EQ(Get(fresh), "new");
    EXPECT_EQ(reads_, 4);
}

// A file read a given time after it was last changed, with the file left as it was: taken as
// the version read only once the change lies far enough before the read that a later change
// must show in the stamp.
struct ReadCase {
    const char* name;
    qint64 readAfterChangeNs;
    bool current;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadAfterChange : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadAfterChange, IsCurrentOnlyWhenTheChangeLiesWellBeforeTheRead) {
    const ReadCase c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("合同.dat"));
    Write(path, "contract", kSaved);
    const std::optional<file_read::Stamp> stamp = file_read::StampOf(path);
    ASSERT_TRUE(stamp);
    const file_version::Version seen{*stamp, stamp->modifiedNs + c.readAfterChangeNs};
    EXPECT_EQ(file_version::Current(seen, path), c.current);
    // Whatever the read's time, a file changed since is never current.
    Write(path, "contract, signed", kSaved.addSecs(3600));
    EXPECT_FALSE(file_version::Current(seen, path));
}

constexpr qint64 kMs = 1'000'000;

INSTANTIATE_TEST_SUITE_P(
    Times, ReadAfterChange,
    testing::Values(ReadCase{"ReadBeforeTheChange", -1000 * kMs, false},
                    ReadCase{"ReadAtTheChange", 0, false},
                    ReadCase{"ReadInTheSameMillisecond", kMs / 2, false},
                    ReadCase{"ReadWithinAFewClockTicks", 20 * kMs, false},
                    ReadCase{"ReadWithinAFewCoarseClockTicks", 50 * kMs, false},
                    ReadCase{"ReadASecondLater", 1000 * kMs, true},
                    ReadCase{"ReadAMinuteLater", 60'000 * kMs, true},
                    ReadCase{"ReadAYearLater", 365LL * 86'400'000 * kMs, true}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST(Version, NothingReadIsNeverCurrent) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("price.dat"));
    Write(path, "x", kSaved);
    EXPECT_FALSE(file_version::Current(std::nullopt, path));
    EXPECT_FALSE(file_version::BeforeRead(dir.filePath(QStringLiteral("missing"))));
}

}  // namespace
