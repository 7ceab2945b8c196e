#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <thread>
#include <vector>

#include "platform/gbk.h"

namespace {

class IniFileTest : public testing::Test {
protected:
    QString Path() const { return dir_.filePath(QStringLiteral("设置.ini")); }
    void WriteBytes(const QByteArray& bytes) {
        QFile f(Path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Bytes() const {
        QFile f(Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir_;
};

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheFallback) {
    EXPECT_EQ(ini::ReadText(Path(), "a", "b", "dflt"), QStringLiteral("dflt"));
    WriteBytes("[a]\r\nx=1\r\n");
    EXPECT_EQ(ini::ReadText(Path(), "z", "x", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini::ReadText(Path(), "a", "y", "d"), QStringLiteral("d"));
    EXPECT_EQ(ini::ReadText(Path(), "a", "y"), QString());
}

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
    const auto entries = ini::SectionEntries(Path(), "section one");
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].first, QStringLiteral("Key"));
    EXPECT_EQ(entries[1].second, QStringLiteral("  spaced "));
}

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
    ASSERT_TRUE(ini::WriteText(Path(), "A", "z", "3"));
    EXPECT_EQ(Bytes(), QByteArray("[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"));
    ASSERT_TRUE(ini::RemoveKey(Path(), "a", "X"));
    EXPECT_EQ(Bytes(), QByteArray("[a]\r\nz=3\r\n\r\n[b]\r\ny=2\r\n"));
}

TEST_F(IniFileTest, WriteIntoAMissingFolderFailsAndCreatesNothing) {
    const QString path = dir_.filePath(QStringLiteral("missing/设置.ini"));
    EXPECT_FALSE(ini::WriteText(path, "a", "b", "c"));
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoUpdate) {
    constexpr int kThreads = 8;
    constexpr int kWrites = 25;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([this, t] {
            for (int i = 0; i < kWrites; ++i) {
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
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kWrites; ++i) {
            EXPECT_EQ(ini::ReadText(Path(), QStringLiteral("s%1").arg(t % 2),
                                    QStringLiteral("k%1_%2").arg(t).arg(i)),
                      QString::number(i));
        }
    }
}

}  // namespace
