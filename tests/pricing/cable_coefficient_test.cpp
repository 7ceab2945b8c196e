#include "pricing/cable_coefficient.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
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
    ASSERT_TRUE(cable_coefficient::Save(path_, grid));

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
        _exit(cable_coefficient::Save(path_, grid) ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(folder.constData(), 0700);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: reported saved; 3: could not drop privileges";
    EXPECT_EQ(Bytes(), before);
}

TEST(CoefficientEditorMessages, SayWhatHappened) {
    const auto saved = cable_coefficient::SavedMessage();
    EXPECT_EQ(saved.text, QStringLiteral("您所修改的数据已成功保存！"));
    EXPECT_EQ(saved.title, QStringLiteral("提示："));
    EXPECT_FALSE(saved.error);
    const auto failed = cable_coefficient::SaveFailedMessage();
    EXPECT_EQ(failed.title, QStringLiteral("失败："));
    EXPECT_NE(failed.text, saved.text);
    EXPECT_TRUE(failed.error);
    const auto missing = cable_coefficient::MissingFileMessage();
    EXPECT_EQ(missing.text,
              QStringLiteral("文件缺失：\r\n抱歉！自定义文件缺失，无法进行自定义设置！"));
    EXPECT_EQ(missing.title, QStringLiteral("出错啦！"));
}

}  // namespace
