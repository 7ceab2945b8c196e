#include "pricing/cable_coefficient.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/gbk.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"

namespace {

class CoefficientEditorTest : public testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.filePath(QStringLiteral("自定义.ini"));
        QFile f(path_);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(install::DefaultCoefficientFileBytes());
    }
    QByteArray Bytes() const {
        QFile f(path_);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    cable_price::Grid Grid() const {
        return cable_coefficient::EditorGrid(cable_price::ReadCoefficientFile(path_));
    }
    QTemporaryDir dir_;
    QString path_;
};

TEST_F(CoefficientEditorTest, ShowsTheDefaultFile) {
    const cable_price::Grid grid = Grid();
    EXPECT_EQ(grid.header, (QStringList{"规格", "交联(YJV)系数", "阻燃(A类)系数", "阻燃(B类)系数",
                                        "阻燃(C类)系数", "耐火(NH)系数", "无卤低烟(WD)系数"}));
    ASSERT_EQ(grid.rows.size(), 4u);
    EXPECT_EQ(grid.rows[0], (QStringList{"2", "5", "3", "2", "32", "12"}));
}

TEST_F(CoefficientEditorTest, TwoToneFilesAreStillEditedAsFireResistance) {
    ASSERT_TRUE(ini::WriteText(path_, "说明", "价格信息", "广州"));
    ASSERT_TRUE(ini::WriteText(path_, "<10mm2", "双色线", "10"));
    const cable_price::Grid grid = Grid();
    EXPECT_EQ(grid.header[5], QStringLiteral("耐火(NH)系数"));
    EXPECT_EQ(grid.rows[0][4], QStringLiteral("32"));
}

TEST_F(CoefficientEditorTest, SaveWritesEveryCellAndLeavesTheRestOfTheFile) {
    ASSERT_TRUE(ini::WriteText(path_, "10~35mm2", "NH调", "-1"));
    ASSERT_TRUE(ini::RemoveKey(path_, ">120mm2", "WD"));
    cable_price::Grid grid = Grid();
    EXPECT_EQ(grid.rows[3][5], QStringLiteral("0"));  // a missing key shows as 0 ...
    grid.rows[1][4] = QStringLiteral("25");
    grid.rows[2][0] = QStringLiteral("");     // saved as typed: empty
    grid.rows[2][1] = QStringLiteral("约5");  // and unchecked
    ASSERT_EQ(cable_coefficient::Save(path_, grid), std::nullopt);

    EXPECT_EQ(ini::ReadText(path_, "10~35mm2", "NH"), QStringLiteral("25"));
    EXPECT_EQ(ini::ReadText(path_, ">120mm2", "WD"), QStringLiteral("0"));  // ... and is written
    EXPECT_EQ(ini::ReadText(path_, "50~120mm2", "YJV", "missing"), QString());
    EXPECT_EQ(ini::ReadText(path_, "50~120mm2", "A类"), QStringLiteral("约5"));
    EXPECT_EQ(ini::ReadText(path_, "10~35mm2", "NH调"), QStringLiteral("-1"));
    EXPECT_EQ(ini::ReadText(path_, "截面类型", "截面类型"),
              QStringLiteral("<10mm2/10~35mm2/50~120mm2/>120mm2"));
    EXPECT_TRUE(ini::ReadText(path_, "说明", "说明").startsWith(QStringLiteral("本表内所列")));
    EXPECT_TRUE(gbk::Decode(Bytes()).contains(QStringLiteral("\r\n[>120mm2]\r\n")));
    // Read back through the price file reader, the new percentage counts at once.
    const auto file = cable_price::ReadCoefficientFile(path_);
    EXPECT_EQ(cable_price::PriceGrid(file, "YJV", "A类", "100").grid.rows[1][2],
              QStringLiteral("125.00"));
}

// A save into a folder the user may not write: run as an unprivileged user in a child process,
// so the folder's permissions hold also when the tests run as root.
TEST_F(CoefficientEditorTest, SaveIntoAReadOnlyFolderFailsAndChangesNothing) {
    const QByteArray before = Bytes();
    cable_price::Grid grid = Grid();
    grid.rows[0][0] = QStringLiteral("9");
    const QByteArray folder = QFile::encodeName(dir_.path());
    ASSERT_EQ(chmod(QFile::encodeName(path_).constData(), 0644), 0);
    ASSERT_EQ(chmod(folder.constData(), 0555), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && setuid(65534) != 0) _exit(3);
        const auto failed = cable_coefficient::Save(path_, grid);
        if (!failed) _exit(1);
        _exit(failed->text.contains(QStringLiteral("只读")) ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(folder.constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: reported saved; 2: another cause named; 3: could not drop privileges";
    EXPECT_EQ(Bytes(), before);
}

// A full disk: the child's files may not grow past the size of the old file (SIGXFSZ ignored,
// so the write fails with EFBIG as on a full disk). The save fails whole and says why.
TEST_F(CoefficientEditorTest, SaveOnAFullDiskChangesNothingAndSaysTheDiskIsFull) {
    const QByteArray before = Bytes();
    cable_price::Grid grid = Grid();
    for (QStringList& row : grid.rows) {
        for (QString& cell : row) cell = QStringLiteral("123.45");  // longer than before
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(before.size()), rlim_t(before.size())};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        const auto failed = cable_coefficient::Save(path_, grid);
        if (!failed) _exit(1);
        _exit(failed->text.contains(QStringLiteral("磁盘空间已满")) &&
                      failed->icon == msg::Icon::Error
                  ? 0
                  : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported saved; 2: another cause named";
    EXPECT_EQ(Bytes(), before);
}

TEST_F(CoefficientEditorTest, SaveIntoAMissingFolderSaysSo) {
    const QString gone = dir_.filePath(QStringLiteral("dlxs/自定义.ini"));
    const auto failed = cable_coefficient::Save(gone, Grid());
    ASSERT_NE(failed, std::nullopt);
    EXPECT_TRUE(failed->text.contains(QStringLiteral("文件所在的文件夹不存在")))
        << failed->text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// GBK has no emoji and no Korean: such a text would be stored as "?". The save names the
// character and writes nothing, the cells before it included.
TEST_F(CoefficientEditorTest, TextGbkLacksIsRefusedByNameAndNothingIsWritten) {
    const QByteArray before = Bytes();
    for (const QString& typed : {QStringLiteral("5😀"), QStringLiteral("한")}) {
        cable_price::Grid grid = Grid();
        grid.rows[0][0] = QStringLiteral("9");
        grid.rows[3][5] = typed;
        const auto failed = cable_coefficient::Save(path_, grid);
        ASSERT_NE(failed, std::nullopt) << typed.toStdString();
        EXPECT_EQ(failed->icon, msg::Icon::Error);
        EXPECT_TRUE(
            failed->text.contains(gbk::CharacterForMessage(gbk::FirstMissingCharacter(typed))))
            << failed->text.toStdString();
        EXPECT_EQ(Bytes(), before);
    }
}

// A save killed (kill -9) at any moment leaves the old file or the new one, never a mix: the
// child is killed as soon as the first new version of the file is renamed into place, and that
// version must already hold every edit. 300 sections, as a large regional file has.
TEST_F(CoefficientEditorTest, SaveKilledMidwayLeavesAllOrNothing) {
    QStringList sections;
    QList<ini::Entry> entries;
    for (int i = 0; i < 300; ++i) {
        const QString section = QStringLiteral("S%1mm2").arg(i);
        sections << section;
        for (const char* key : {"YJV", "A类", "B类", "C类", "NH", "WD"})
            entries.append({section, QString::fromUtf8(key), QStringLiteral("1")});
    }
    entries.append({QStringLiteral("截面类型"), QStringLiteral("截面类型"), sections.join(u'/')});
    ASSERT_EQ(ini::WriteTexts(path_, entries), atomic_file::Error::None);
    const QByteArray before = Bytes();
    cable_price::Grid grid = Grid();
    ASSERT_EQ(grid.rows.size(), 300u);
    for (QStringList& row : grid.rows) {
        for (QString& cell : row) cell = QStringLiteral("77");
    }

    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(dir_.path()).constData(), IN_MOVED_TO), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(cable_coefficient::Save(path_, grid) ? 1 : 0);
    pollfd renamed{watch, POLLIN, 0};
    const int ready = poll(&renamed, 1, 60000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(watch);
    ASSERT_EQ(ready, 1) << "the save never put a file in place";

    const cable_price::Grid after = Grid();
    ASSERT_EQ(after.rows.size(), 300u);
    int edited = 0;
    int cells = 0;
    for (const QStringList& row : after.rows) {
        for (const QString& cell : row) {
            ++cells;
            edited += cell == QStringLiteral("77");
        }
    }
    EXPECT_TRUE(edited == cells || Bytes() == before)
        << edited << " of " << cells << " edits on disk";
}

TEST(CoefficientEditorMessages, SayWhatHappened) {
    const auto saved = cable_coefficient::SavedMessage();
    EXPECT_EQ(saved.text, QStringLiteral("您所修改的数据已成功保存！"));
    EXPECT_EQ(saved.title, QStringLiteral("提示："));
    EXPECT_NE(saved.icon, msg::Icon::Error);
    const auto failed = cable_coefficient::SaveFailedMessage(atomic_file::Error::DiskFull);
    EXPECT_EQ(failed.title, QStringLiteral("失败："));
    EXPECT_EQ(failed.text, QStringLiteral("保存失败：\r\n无法写入自定义文件（磁盘空间已满），"
                                          "文件未作任何修改。"));
    EXPECT_NE(failed.text, saved.text);
    EXPECT_EQ(failed.icon, msg::Icon::Error);
    const auto missing = cable_coefficient::MissingFileMessage();
    EXPECT_EQ(missing.text,
              QStringLiteral("文件缺失：\r\n抱歉！自定义文件缺失，无法进行自定义设置！"));
    EXPECT_EQ(missing.title, QStringLiteral("出错啦！"));
}

}  // namespace
