// Reads of the program's own files: regular files only, never more than the limit, and never a
// wait on a FIFO.
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace {

using file_read::Status;

struct ReadCase {
    const char* name;
    std::function<void(const QString& path)> make;  // puts something at path
    // Largest size still read, itself included: 5 bytes at limit 5 are Ok, while 6 bytes are
    // TooLarge and give no bytes at all, not the first five.
    qint64 limit;
    Status status;
    QByteArray bytes;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// A failed ASSERT leaves only this helper, and the test goes on with whatever is at the path. The
// file is closed, and its bytes flushed, when f goes out of scope, so the read under test finds
// them.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

class ReadRegularFile : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadRegularFile, TakesOnlyWhatARegularFileWithinTheLimitHolds) {
    const ReadCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("tuji.json"));
    // Empty for the Missing row; calling an empty std::function would throw.
    if (c.make) c.make(path);
    // Qualified, because the bare name means the fixture class here.
    const file_read::Result result = file_read::ReadRegularFile(path, c.limit);
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.bytes, c.bytes);
    if (c.status == Status::Ok) {
        // Nothing changes the file after the read, so a stamp taken now must equal the one the
        // read returned.
        EXPECT_EQ(result.stamp, file_read::StampOf(path).value());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReadRegularFile,
    testing::Values(
        ReadCase{"Regular", [](const QString& p) { WriteFile(p, "{\"data\":[]}"); }, 100,
                 Status::Ok, "{\"data\":[]}"},
        ReadCase{"Empty", [](const QString& p) { WriteFile(p, ""); }, 100, Status::Ok, ""},
        ReadCase{"ExactlyTheLimit", [](const QString& p) { WriteFile(p, "12345"); }, 5, Status::Ok,
                 "12345"},
        ReadCase{"OneByteOverTheLimit", [](const QString& p) { WriteFile(p, "123456"); }, 5,
                 Status::TooLarge, ""},
        ReadCase{"Missing", {}, 100, Status::Missing, ""},
        ReadCase{"Folder", [](const QString& p) { QDir().mkdir(p); }, 100, Status::NotRegular, ""},
        ReadCase{"Fifo", [](const QString& p) { mkfifo(QFile::encodeName(p).constData(), 0600); },
                 100, Status::NotRegular, ""},
        ReadCase{"LinkToADevice",
                 [](const QString& p) { QFile::link(QStringLiteral("/dev/zero"), p); }, 100,
                 Status::NotRegular, ""},
        ReadCase{"LinkToARegularFile",
                 [](const QString& p) {
                     // Links are followed and judged by what they lead to: this one is read, while
                     // the one to /dev/zero is refused.
                     WriteFile(p + QStringLiteral(".real"), "abc");
                     QFile::link(p + QStringLiteral(".real"), p);
                 },
                 100, Status::Ok, "abc"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

}  // namespace
