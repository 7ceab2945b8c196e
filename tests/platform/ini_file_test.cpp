/*
 * Runs the ini functions against a real file in a temporary folder. Tests put raw bytes at one
 * path, call a read or write function on it, and compare the returned text or the bytes left on
 * disk, so encoding, line ends and order are checked exactly. The later tests put a FIFO, a
 * folder, an oversized file or a device link at that path and expect reads to give the fallback
 * and writes to be refused. Since parsed content is kept between calls, several tests also control
 * inode, size and modification time.
 */
#include "platform/ini_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <future>
#include <thread>
#include <vector>

#include "platform/gbk.h"
#include "tests/support/fifo_wait.h"

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with an empty folder and no
// settings file until it writes one.
class IniFileTest : public testing::Test {
protected:
    // The file name is Chinese, so path encoding is exercised by each test that uses it.
    QString Path() const { return dir_.filePath(QStringLiteral("设置.ini")); }
    // The file is closed when f goes out of scope, so the bytes are on disk before the next ini
    // call. A failed ASSERT leaves this helper but not the calling test.
    void WriteBytes(const QByteArray& bytes) {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Gives empty bytes for a missing file as well as for an empty one, so an empty result cannot
    // tell the two apart.
    QByteArray Bytes() const {
        QFile f(Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
};

// Goes through the misses in turn: no file at all, then no such section, then no such key. Without
// a fallback argument the result is an empty string.
TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(ini::ReadText(Path(), "a", "b", "dflt"), QStringLiteral("dflt"));
    WriteBytes("[a]\r\nx=1\r\n");
    EXPECT_EQ(ini::ReadText(Path(), "z", "x", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini::ReadText(Path(), "a", "y", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini::ReadText(Path(), "a", "y"), QString());
}

// Names match without regard to case, the line splits at its first "=", and blanks around key and
// value go: "  Key = a=b  " is read as Key with the value "a=b". A surrounding pair of quotes is
// removed but protects the blanks inside it.
TEST_F(IniFileTest, ReadsLikeAPrivateProfile) {
    WriteBytes(gbk::Encode(
        QStringLiteral("; comment\r\n[Section One]\r\n  Key = a=b  \r\nquoted=\"  spaced \"\r\n"
                       "[更新日期]\r\n日期=2023年5月30日\n[other]\r\nKey=other\r\n")));
    EXPECT_EQ(ini::ReadText(Path(), "section one", "KEY"), QStringLiteral("a=b"));
    EXPECT_EQ(ini::ReadText(Path(), "Section One", "quoted"), QStringLiteral("  spaced "));
    EXPECT_EQ(ini::ReadText(Path(), QStringLiteral("更新日期"), QStringLiteral("日期")),
              QStringLiteral("2023年5月30日"));
    EXPECT_EQ(ini::ReadText(Path(), "other", "key"), QStringLiteral("other"));
    EXPECT_EQ(ini::SectionNames(Path()),
              QStringList({"Section One", QStringLiteral("更新日期"), "other"}));
    // The section is asked for in lower case, yet the entries keep the spelling of the file, hence
    // "Key" below.
    const auto entries = ini::SectionEntries(Path(), "section one");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].first, QStringLiteral("Key"));
    EXPECT_EQ(entries[1].second, QStringLiteral("  spaced "));
}

// The first write creates the file. The third goes back into the first section although another
// one follows it, and the fourth replaces its value in place, so 信息 stays ahead of 第二.
TEST_F(IniFileTest, WritesGbkCrLfAndKeepsOrder) {
    ASSERT_TRUE(ini::WriteText(Path(), QStringLiteral("更新信息"), QStringLiteral("信息"), "abc"));
    ASSERT_TRUE(ini::WriteText(Path(), QStringLiteral("更新日期"), QStringLiteral("日期"), "d1"));
    ASSERT_TRUE(ini::WriteText(Path(), QStringLiteral("更新信息"), QStringLiteral("第二"), "x"));
    ASSERT_TRUE(ini::WriteText(Path(), QStringLiteral("更新信息"), QStringLiteral("信息"), "new"));
    EXPECT_EQ(Bytes(), gbk::Encode(QStringLiteral(
                           "[更新信息]\r\n信息=new\r\n第二=x\r\n[更新日期]\r\n日期=d1\r\n")));
}

TEST_F(IniFileTest, NewKeyGoesBeforeTheBlankLinesThatEndItsSection) {
    WriteBytes("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
    // "A" matches [a]. The new line lands after x=1 and before the blank line, which goes on
    // separating the two sections.
    ASSERT_TRUE(ini::WriteText(Path(), "A", "z", "3"));
    EXPECT_EQ(Bytes(), QByteArray("[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"));
    // Removing a key takes its line and line end away; the blank line after the section stays.
    ASSERT_TRUE(ini::RemoveKey(Path(), "a", "X"));
    EXPECT_EQ(Bytes(), QByteArray("[a]\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"));
}

// A write creates a missing file but not a missing folder.
TEST_F(IniFileTest, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    const QString path = dir_.filePath(QStringLiteral("missing/设置.ini"));
    EXPECT_FALSE(ini::WriteText(path, "a", "b", "c"));
    EXPECT_FALSE(QFile::exists(path));
}

// Eight threads write 25 keys each, 200 in total and 100 per section. The keys share one file, so
// two overlapping rewrites that started from the same old content would drop one of the keys.
TEST_F(IniFileTest, ConcurrentWritersLoseNoUpdate) {
    constexpr int kThreads = 8;
    constexpr int kWrites = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kWrites; ++i) {
                // t % 2 puts four threads on each section, so writers collide inside a section as
                // well as across sections. The result is not checked here; a failed write shows in
                // the read that follows.
                ini::WriteText(Path(), QStringLiteral("s%1").arg(t % 2),
                               QStringLiteral("k%1_%2").arg(t).arg(i), QString::number(i));
                // A reader in between always sees a whole file.
                EXPECT_EQ(ini::ReadText(Path(), QStringLiteral("s%1").arg(t % 2),
                                        QStringLiteral("k%1_%2").arg(t).arg(i)),
                          QString::number(i));
            }
        });
    }
    for (auto& th : threads) th.join();
    // The read inside a thread proves a key was there just after its own write. This second pass
    // shows that no later writer dropped it.
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            EXPECT_EQ(ini::ReadText(Path(), QStringLiteral("s%1").arg(t % 2),
                                    QStringLiteral("k%1_%2").arg(t).arg(i)),
                      QString::number(i));
        }
    }
}

// Sets the file's modification time to `seconds` after the epoch, keeping its inode and size.
void SetModified(const QString& path, time_t seconds) {
    // The first entry is the access time, the second the modification time; both get whole seconds
    // with no nanoseconds.
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Writes the bytes over the file in place (same inode), as an editor saving in place does.
void OverwriteInPlace(const QString& path, const QByteArray& bytes) {
    // ReadWrite opens without emptying the file. The bytes go in from the start, and the resize
    // below cuts off what a longer old content would leave behind.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
    ASSERT_TRUE(f.resize(bytes.size()));
}

TEST_F(IniFileTest, ParsedOnceAndReadAgainOnlyWhenTheFileChanged) {
    // A fixed past time can be set again after a change, whereas a write by itself would stamp the
    // current time.
    const time_t anHourAgo = time(nullptr) - 3600;
    WriteBytes("[a]\r\nx=1\r\n");
    SetModified(Path(), anHourAgo);
    EXPECT_EQ(ini::ReadText(Path(), "a", "x"), QStringLiteral("1"));
    // A change that keeps inode, size and time is not seen: the kept copy is used, unread.
    OverwriteInPlace(Path(), "[a]\r\nx=2\r\n");
    // x=1 and x=2 both make a file of 10 bytes, so with the time put back nothing tells the two
    // contents apart.
    SetModified(Path(), anHourAgo);
    EXPECT_EQ(ini::ReadText(Path(), "a", "x"), QStringLiteral("1"));
    // Any change of the time, of the size or of the file itself is.
    SetModified(Path(), anHourAgo + 1);
    EXPECT_EQ(ini::ReadText(Path(), "a", "x"), QStringLiteral("2"));
    // Now 11 bytes under the same time, so the size alone has to give the change away.
    OverwriteInPlace(Path(), "[a]\r\nx=33\r\n");
    SetModified(Path(), anHourAgo + 1);
    EXPECT_EQ(ini::ReadText(Path(), "a", "x"), QStringLiteral("33"));
    // The replacement is made while the old file still exists, so it cannot get the same inode
    // number. Its size and time equal the old ones, which leaves the inode as the sole difference
    // of the three.
    const QString other = dir_.filePath(QStringLiteral("other"));
    {
        QFile f(other);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[a]\r\nx=44\r\n");
    }
    SetModified(other, anHourAgo + 1);
    ASSERT_TRUE(QFile::remove(Path()));
    ASSERT_TRUE(QFile::rename(other, Path()));
    EXPECT_EQ(ini::ReadText(Path(), "a", "x"), QStringLiteral("44"));
    // A write updates the kept copy as well.
    ASSERT_TRUE(ini::WriteText(Path(), "a", "y", "5"));
    EXPECT_EQ(ini::ReadText(Path(), "a", "y"), QStringLiteral("5"));
    EXPECT_EQ(ini::ReadText(Path(), "a", "x"), QStringLiteral("44"));
    ASSERT_TRUE(QFile::remove(Path()));
    // Once the file is gone, the kept copy must not answer in its place.
    EXPECT_EQ(ini::ReadText(Path(), "a", "x", "gone"), QStringLiteral("gone"));
}

// The line that is set is rebuilt as "x=9", without its old blanks but with its LF. Adding z first
// gives the unfinished last line "y=2" a CR LF, since otherwise both keys would run together on
// one line.
TEST_F(IniFileTest, RewriteKeepsTheBytesOfEveryLineItDoesNotSet) {
    // LF and CR LF endings, blanks around "=", a byte pair that is not GBK, no final line end.
    const QByteArray original = "; note \x81\x30 odd\n[a]\nx = 1  \n\n[b]\r\ny=2";
    WriteBytes(original);
    ASSERT_TRUE(ini::WriteText(Path(), "a", "x", "9"));
    EXPECT_EQ(Bytes(), QByteArray("; note \x81\x30 odd\n[a]\nx=9\n\n[b]\r\ny=2"));
    ASSERT_TRUE(ini::WriteText(Path(), "b", "z", "3"));
    EXPECT_EQ(Bytes(), QByteArray("; note \x81\x30 odd\n[a]\nx=9\n\n[b]\r\ny=2\r\nz=3\r\n"));
    ASSERT_TRUE(ini::RemoveKey(Path(), "a", "x"));
    EXPECT_EQ(Bytes(), QByteArray("; note \x81\x30 odd\n[a]\n\n[b]\r\ny=2\r\nz=3\r\n"));
}

// One settings file as raw bytes, with the value expected from it. The name becomes part of the
// test name, so it has to be unique and made of letters, digits or underscores.
struct EncodingCase {
    const char* name;
    QByteArray bytes;
    QString section;
    QString key;
    QString expected;
};

// GoogleTest finds this by argument type and prints the case name in place of the object's raw
// bytes.
void PrintTo(const EncodingCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the file helpers of IniFileTest with a parameter, which a plain TestWithParam base would
// not offer.
class SettingsEncoding : public IniFileTest, public testing::WithParamInterface<EncodingCase> {};

TEST_P(SettingsEncoding, ReadAsTheEditorSavedIt) {
    const EncodingCase& c = GetParam();
    WriteBytes(c.bytes);
    EXPECT_EQ(ini::ReadText(Path(), c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SettingsEncoding,
    testing::Values(
        EncodingCase{"Gbk", gbk::Encode(QStringLiteral("[程序设置]\r\nServerHost=服务器.cn\r\n")),
                     QStringLiteral("程序设置"), "ServerHost", QStringLiteral("服务器.cn")},
        EncodingCase{"Utf8WithoutMark",
                     QStringLiteral("[程序设置]\nServerHost=服务器.cn\n").toUtf8(),
                     QStringLiteral("程序设置"), "ServerHost", QStringLiteral("服务器.cn")},
        EncodingCase{"Utf8WithMark",
                     "\xEF\xBB\xBF" + QStringLiteral("[设置]\r\n名称=中文\r\n").toUtf8(),
                     QStringLiteral("设置"), QStringLiteral("名称"), QStringLiteral("中文")},
        // C3 A9 is UTF-8 for é and GBK for 茅: bytes that read either way are GBK.
        EncodingCase{"ValidEitherWayIsGbk", QByteArray("[a]\r\nk=\xC3\xA9\r\n"), "a", "k",
                     QStringLiteral("茅")}),
    [](const testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

// The rewrite drops the UTF-8 mark and encodes the whole file as GBK, including lines that were
// not set. Old lines keep their LF; the added one ends in CR LF.
TEST_F(IniFileTest, Utf8FileIsWrittenBackAsGbkWithoutLoss) {
    const QString text = QStringLiteral(
        "; 设置：服务器地址\n[程序设置]\nServerHost=服务器.cn\nHomePage=https://例子.cn/首页\n");
    WriteBytes("\xEF\xBB\xBF" + text.toUtf8());
    ASSERT_TRUE(ini::WriteText(Path(), QStringLiteral("程序设置"), "ServerPort", "7788"));
    EXPECT_EQ(Bytes(),
              gbk::Encode(QStringLiteral("; 设置：服务器地址\n[程序设置]\nServerHost=服务器."
                                         "cn\nHomePage=https://例子.cn/首页\n"
                                         "ServerPort=7788\r\n")));
    EXPECT_EQ(ini::ReadText(Path(), QStringLiteral("程序设置"), "HomePage"),
              QStringLiteral("https://例子.cn/首页"));
}

using testsupport::ReturnsWithin;

// Opening a FIFO for reading normally blocks until a writer comes, so the calls run under a limit
// of five seconds instead of hanging the test run.
TEST_F(IniFileTest, FifoInPlaceOfTheFileIsNeitherWaitedForNorReplaced) {
    ASSERT_EQ(mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    QString value;
    EXPECT_TRUE(ReturnsWithin([&] { value = ini::ReadText(Path(), "a", "x", "fallback"); }, Path(),
                              std::chrono::seconds(5)));
    EXPECT_EQ(value, QStringLiteral("fallback"));
    // Starts as true, so the false expected below can come from WriteText alone.
    bool written = true;
    EXPECT_TRUE(ReturnsWithin([&] { written = ini::WriteText(Path(), "a", "x", "1"); }, Path(),
                              std::chrono::seconds(5)));
    EXPECT_FALSE(written);
    EXPECT_FALSE(QFileInfo(Path()).isFile()) << "the FIFO was replaced";
}

TEST_F(IniFileTest, FolderOrOversizedFileReadsAsMissingAndIsNotReplaced) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("设置.ini")));
    EXPECT_EQ(ini::ReadText(Path(), "a", "x", "none"), QStringLiteral("none"));
    EXPECT_FALSE(ini::WriteText(Path(), "a", "x", "1"));
    // The path has to be free again before WriteBytes can create a plain file there.
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("设置.ini")));

    // A settings file past the limit (sparse: no disk is used), with a key at its start.
    WriteBytes("[a]\r\nx=1\r\n");
    // 64 << 20 is 67108864 bytes; one more is just past the limit. Key x sits in the first bytes,
    // so "none" below shows that the start is not read on its own.
    ASSERT_EQ(truncate(QFile::encodeName(Path()).constData(), (qint64(64) << 20) + 1), 0);
    EXPECT_EQ(ini::ReadText(Path(), "a", "x", "none"), QStringLiteral("none"));
    EXPECT_FALSE(ini::WriteText(Path(), "a", "y", "2"));
    EXPECT_EQ(QFileInfo(Path()).size(), (qint64(64) << 20) + 1);
}

TEST_F(IniFileTest, SeveralKeysAreWrittenInOneReplaceOrNotAtAll) {
    WriteBytes("[a]\r\nx=1\r\n");
    // Each entry is section, key and value. x is replaced, y joins the existing section and z
    // brings a new section [b] at the end.
    const QList<ini::Entry> entries{{"a", "x", "2"}, {"a", "y", "3"}, {"b", "z", "4"}};
    EXPECT_EQ(ini::WriteTexts(Path(), entries), atomic_file::Error::None);
    EXPECT_EQ(Bytes(), QByteArray("[a]\r\nx=2\r\ny=3\r\n[b]\r\nz=4\r\n"));
    EXPECT_EQ(ini::ReadText(Path(), "b", "z"), QStringLiteral("4"));

    // What stands in the file's place and cannot be read is not replaced, and the cause is told.
    QFile::remove(Path());
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("设置.ini")));
    EXPECT_EQ(ini::WriteTexts(Path(), entries), atomic_file::Error::NotRegularFile);
    ASSERT_TRUE(QDir(dir_.path()).rmdir(QStringLiteral("设置.ini")));
    WriteBytes("[a]\r\nx=1\r\n");
    ASSERT_EQ(truncate(QFile::encodeName(Path()).constData(), (qint64(64) << 20) + 1), 0);
    // An oversized file is still a regular file, so the cause differs from the folder case above.
    EXPECT_EQ(ini::WriteTexts(Path(), entries), atomic_file::Error::Other);
    EXPECT_EQ(QFileInfo(Path()).size(), (qint64(64) << 20) + 1);
}

TEST_F(IniFileTest, UnusableReasonTellsWhyAChosenFileCannotBeRead) {
    // A non-empty reason means the file is unusable; an empty one, as for the plain file below,
    // means it can be read.
    EXPECT_EQ(ini::UnusableReason(Path()), QStringLiteral("文件不存在"));
    WriteBytes("[a]\r\nx=1\r\n");
    EXPECT_EQ(ini::UnusableReason(Path()), QString());
    const QString text = QStringLiteral("[a]\r\nx=1\r\n");
    // Two bytes per character in the machine's byte order and without a mark: 10 characters become
    // 20 bytes. The reason must still name UTF-16.
    WriteBytes(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    EXPECT_TRUE(ini::UnusableReason(Path()).contains(QStringLiteral("UTF-16")));
    QFile::remove(Path());
    ASSERT_EQ(mkfifo(QFile::encodeName(Path()).constData(), 0600), 0);
    EXPECT_TRUE(ini::UnusableReason(Path()).contains(QStringLiteral("不是普通文件")));
}

TEST_F(IniFileTest, LinkToAnEndlessDeviceReadsAsMissing) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), Path()));
    // In a child whose memory is bounded: a read without a limit would take all there is.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // If the read never ends, the signal kills the child, WIFEXITED is then false and the test
        // fails instead of hanging.
        alarm(20);
        // Room for 1 GiB more than the child maps already.
        long pages = 0;
        // The first number in statm is the size of the address space in pages.
        if (FILE* statm = fopen("/proc/self/statm", "r")) {
            if (fscanf(statm, "%ld", &pages) != 1) pages = 0;
            fclose(statm);
        }
        // RLIMIT_AS counts what is mapped already, so the present size is added to the 1 GiB of
        // room.
        const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(1) << 30);
        const rlimit limit{room, room};
        if (pages <= 0 || setrlimit(RLIMIT_AS, &limit) != 0) _exit(3);
        // _exit skips destructors, so the child does not delete the temporary folder the parent
        // still uses. Status 1 means a wrong value, 3 that the limit could not be set.
        _exit(ini::ReadText(Path(), "a", "x", "none") == QStringLiteral("none") ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

}  // namespace
