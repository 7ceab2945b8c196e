/*
 * Checks, through the real widgets, that the cable price panel and its modal coefficient editor
 * show, recompute, copy in and save what the coefficient files hold. Before each test the install
 * folder is wiped and rebuilt with the default file, then a panel is hosted and its two grids are
 * looked up by object name. Tests act as a user would, by typing, picking and clicking, and
 * compare grid cells, captions and file bytes. Message boxes and opened links go to recorders,
 * which a test must create before the action that raises them. The editor blocks its caller while
 * open, so work on it is queued before the button is clicked. Data-driven tests repeat this for
 * several window sizes, fonts, files and orders of changes.
 */
#include "pricing/cable_price_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "grid_text_check.h"
#include "platform/gbk.h"
#include "platform/grid_control.h"
#include "platform/ini_file.h"
#include "platform/install_folder.h"
#include "platform/install_paths.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/shell.h"
#include "pricing/cable_coefficient_panel.h"
#include "pricing/cable_price.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/own_data_home.h"
#include "tests/support/panel_layout_check.h"
#include "tests/support/unusable_file.h"

// Drives the cable price panel and its coefficient editor offscreen, in an install folder of
// their own.
class CablePricePanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    // QTest calls the private slots by name, in the order declared. initTestCase() runs once
    // before all tests, init() and cleanup() run around each test and each data row, and a slot
    // ending in _data supplies the rows for the slot it is named after. A new test therefore has
    // to be declared here to run.
    void initTestCase();
    void init();
    void cleanup();
    void NewPanelShowsTheDefaultFile();
    void InputsRecomputeThePrices();
    void ChosenFileIsCopiedInAndShown();
    void ChoosingTheDefaultFileItselfKeepsIt();
    void AnOutsideCustomFileReplacesTheUsersOnlyWhenAsked();
    void AnUnusableChosenFileIsRefusedAndTheShownFileStays_data();
    void AnUnusableChosenFileIsRefusedAndTheShownFileStays();
    void AnUnreadableCustomFileSaysSoAndTheCaptionTellsTheDefaults();
    void NoticeStaysUntilAnotherFileIsLoaded();
    void ButtonsExplainAndDownload();
    void EditorSavesAndThePanelShowsTheDefaultFileAgain();
    void EditorClosedWithoutSavingChangesNothing();
    void EditorSaysWhenTheSaveFails();
    void EditorOnAMissingFileClosesAtOnce();
    void LayoutHoldsAtBothSizes_data();
    void LayoutHoldsAtBothSizes();
    void WithoutNoticeEveryCoefficientIsInView();
    void FileIsReadOncePerChange();
    void ChangedPricesShowAsInAnotherPanel();
    void EachChangeShowsThePricesOfItsChoices_data();
    void EachChangeShowsThePricesOfItsChoices();
    void EachPriceColumnFitsItsWidestText_data();
    void EachPriceColumnFitsItsWidestText();
    void EveryCoefficientShowsAllItsDigits_data();
    void EveryCoefficientShowsAllItsDigits();

private:
    // Runs `work` on the editor once it is open and modal; the editor is closed afterwards
    // whatever `work` did, so that a failed check cannot leave the test waiting.
    static void WhenEditorOpens(std::function<void(CableCoefficientPanel*)> work) {
        // The zero timer fires in the event loop that exec() starts, so this must be called before
        // the click that opens the editor; the click itself returns only when the editor has
        // closed. `work` is copied into the timer, but what it captures by reference has to
        // outlive that click.
        QTimer::singleShot(0, [work] {
            auto* editor = qobject_cast<CableCoefficientPanel*>(QApplication::activeModalWidget());
            // With no editor open, `work` is skipped without a failure, so the caller must check
            // some effect of it after the click.
            if (!editor) return;
            // A failed QCOMPARE or QVERIFY returns from `work` alone, not from the test, so
            // control still reaches the reject() below and the modal loop ends.
            work(editor);
            if (editor->isVisible()) editor->reject();
        });
    }
    QString Dlxs(const QString& name) const { return paths::InInstallDir("dlxs/" + name); }
    QByteArray Read(const QString& path) const {
        QFile f(path);
        // The marker text lets a comparison tell a file that cannot be opened from one that is
        // empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // Rewrites the file in place (same inode) and gives it the modification time `time`.
    static void Rewrite(const QString& path, const QByteArray& bytes, const QDateTime& time) {
        // Opening with WriteOnly truncates the file, so no old tail remains when the new bytes are
        // fewer. A check that fails here marks the test as failed but returns only from this
        // helper.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(bytes), bytes.size());
        QVERIFY(f.flush());  // the time is set after the last write
        QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // Coefficient files are GBK, so the text is encoded before it is written. The file is not
    // opened in text mode, which leaves the "\r\n" line ends in the literals as they stand on
    // every platform.
    static void Write(const QString& path, const QString& text) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(gbk::Encode(text));
    }

    // A member rather than a local in a test, so that it exists before initTestCase() and lasts
    // until the last test has run.
    test_home::OwnDataHome home_;
    // Set only in init(). A test that calls Host() again gets a new panel, and must look up that
    // panel and its grids itself instead of using these three pointers.
    CablePricePanel* panel_ = nullptr;
    GridControl* prices_ = nullptr;
    GridControl* coefficients_ = nullptr;
};

namespace {

// Passed to Host() as the factory for the panel. The work area is the parent and deletes the
// panel. Since this is the only factory used, the static_cast of host_->panel() to CablePricePanel
// is valid throughout.
QWidget* Make(QWidget* area) {
    return new CablePricePanel(area);
}

}  // namespace

void CablePricePanelTest::initTestCase() {
    // init() deletes the install folder with all its contents, so the home it lies in must have
    // been set up first. When this check fails QTest runs no test function, and the deletion is
    // not reached.
    QVERIFY(home_.isValid());
}

void CablePricePanelTest::init() {
    // Every test starts from a fresh install folder with the default coefficient file.
    QDir(paths::InstallDir()).removeRecursively();
    // The flag must be true: the default file has to be written by this very call, not left over
    // from the test before. The folders must also exist before Host() below, because a new panel
    // reads the default file as it is built.
    QVERIFY(install::CreateFolders(paths::InstallParent(), paths::InstallDir())
                .wroteDefaultCoefficients);
    Host(&Make, layout_check::CheckedWindowSizes()[1]);
    panel_ = static_cast<CablePricePanel*>(host_->panel());
    prices_ = Find<GridControl>("priceTable");
    coefficients_ = Find<GridControl>("coefficientTable");
}

void CablePricePanelTest::cleanup() {
    // QTest runs this after a failed test as well. The raw pointers are not cleared here; init()
    // sets them again before the next test uses them.
    host_.reset();
}

void CablePricePanelTest::NewPanelShowsTheDefaultFile() {
    QCOMPARE(panel_->CoefficientFile(), Dlxs("自定义.ini"));
    QCOMPARE(Find<QGroupBox>("coefficientGroup")->title(), QStringLiteral("自定义电缆系数（%）"));
    auto* crossLinked = Find<QComboBox>("crossLinked");
    QCOMPARE(crossLinked->count(), 1);
    QCOMPARE(crossLinked->currentText(), QStringLiteral("YJV"));
    auto* flame = Find<QComboBox>("flameClass");
    QCOMPARE(flame->count(), 3);
    QCOMPARE(flame->currentText(), QStringLiteral("A类"));
    QCOMPARE(Find<QLineEdit>("basePrice")->text(), QStringLiteral("1"));
    QVERIFY(Find<QLabel>("notice")->text().isEmpty());

    // Row 0 holds the headers, followed by the four section classes. The seven columns are the
    // class name, one cross-linked model, three flame classes, fire resistance (NH) and WD, so a
    // file with two models has eight.
    QCOMPARE(coefficients_->rowCount(), 5);
    QCOMPARE(coefficients_->columnCount(), 7);
    QCOMPARE(coefficients_->CellText(0, 0), QStringLiteral("规格"));
    QCOMPARE(coefficients_->CellText(0, 5), QStringLiteral("耐火(NH)系数"));
    QCOMPARE(coefficients_->CellText(2, 0), QStringLiteral("10~35mm2"));
    QCOMPARE(coefficients_->CellText(2, 5), QStringLiteral("20"));
    QVERIFY(!coefficients_->Editable());

    QCOMPARE(prices_->rowCount(), 5);
    // One column for the class name and fifteen for the cable designations. This count does not
    // depend on the number of models in the file, as only the model chosen in the box is priced.
    QCOMPARE(prices_->columnCount(), 16);
    QCOMPARE(prices_->CellText(0, 0), QStringLiteral("型号规格"));
    QCOMPARE(prices_->CellText(0, 15), QStringLiteral("WDZAN-YJV"));
    QCOMPARE(prices_->CellText(1, 0), QStringLiteral("<10mm2"));
    // The last designation combines four coefficients of the first class: with a base price of 1,
    // 1 + 2% (YJV) + 5% (A类) + 32% (NH) + 12% (WD) = 1.51.
    QCOMPARE(prices_->CellText(1, 15), QStringLiteral("1.51"));
    QCOMPARE(prices_->CellText(4, 3), QStringLiteral("1.14"));
    QCOMPARE(prices_->item(1, 1)->foreground().color(), QColor(0, 0, 255));
    QCOMPARE(prices_->item(1, 1)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
}

void CablePricePanelTest::InputsRecomputeThePrices() {
    auto* base = Find<QLineEdit>("basePrice");
    base->clear();
    // An empty box counts as a base price of 0, and the cells then show "0.00" instead of going
    // blank.
    QCOMPARE(prices_->CellText(1, 1), QStringLiteral("0.00"));
    // keyClicks sends one key at a time, so the prices are computed for 1, 10 and 100 in turn, and
    // the check sees the last of them. YJV adds 2%, which gives 102.00.
    QTest::keyClicks(base, QStringLiteral("100"));
    QCOMPARE(prices_->CellText(1, 1), QStringLiteral("102.00"));
    QCOMPARE(prices_->CellText(1, 2), QStringLiteral("105.00"));
    // Letters never reach the box; a text set by the program that is no number counts as 0.
    QTest::keyClicks(base, QStringLiteral("ab"));
    QCOMPARE(base->text(), QStringLiteral("100"));
    // setText() does not go through the input validator, so unlike typed keys these letters do get
    // into the box and reach the computation.
    base->setText(QStringLiteral("abc"));
    QCOMPARE(prices_->CellText(3, 4), QStringLiteral("0.00"));
    base->setText(QStringLiteral("100"));

    // Index 1 is B类. The designations in the headers carry the flame class, so the header row has
    // to change along with the prices: 100 + 3% gives the 103.00 checked below.
    Choose(Find<QComboBox>("flameClass"), 1);
    QCOMPARE(prices_->CellText(0, 2), QStringLiteral("ZB-VV"));
    QCOMPARE(prices_->CellText(1, 2), QStringLiteral("103.00"));
    QCOMPARE(prices_->CellText(1, 6), QStringLiteral("135.00"));  // ZBN-VV: 1 + 3% + 32%
}

void CablePricePanelTest::ChosenFileIsCopiedInAndShown() {
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("电缆.txt"));
    Write(chosen, QStringLiteral(
                      "[截面类型]\r\n截面类型=<10mm2/>120mm2\r\n[交联类型]\r\n交联类型=YJV/BYJ\r\n"
                      "[<10mm2]\r\nYJV=2\r\nA类=5\r\n双色线=10\r\nWD=12\r\n"
                      "[说明]\r\n价格信息=广州2023\r\n"));
    // A file of the same name with other contents is put in dlxs first, so that copying the chosen
    // one in would overwrite something and the panel has to ask.
    Write(Dlxs("电缆.txt"), QStringLiteral("[说明]\r\n说明=old\r\n"));
    msg::Recorder boxes;
    // Queued before the call, since the question is raised and answered inside
    // ChooseCoefficientFile().
    boxes.answers << true;
    panel_->ChooseCoefficientFile(chosen);

    QCOMPARE(boxes.boxes.size(), 1);  // the file of that name in dlxs differs: asked first
    QVERIFY(boxes.boxes[0].question);
    QCOMPARE(panel_->CoefficientFile(), Dlxs("电缆.txt"));
    QCOMPARE(Read(Dlxs("电缆.txt")), Read(chosen));
    QCOMPARE(Find<QGroupBox>("coefficientGroup")->title(), QStringLiteral("电缆.txt电缆系数（%）"));
    QCOMPARE(Find<QComboBox>("crossLinked")->count(), 2);
    // One column more than the default file gives, because of the second model BYJ. The file names
    // no flame classes, yet A, B and C still get their columns, and the two-tone coefficient
    // stands where NH stands by default.
    QCOMPARE(coefficients_->columnCount(), 8);
    QCOMPARE(coefficients_->CellText(0, 6), QStringLiteral("(双色线)系数"));
    QCOMPARE(prices_->rowCount(), 3);
    Find<QLineEdit>("basePrice")->setText(QStringLiteral("100"));
    // The expected price is the product of the factors: 100 × 1.02 × 1.05 × 1.10 × 1.12 =
    // 131.9472, shown as 131.95. Adding the percentages, as for the default file, would give
    // 129.00.
    QCOMPARE(prices_->CellText(1, 15), QStringLiteral("131.95"));
    // The class >120mm2 is listed but has no section of its own, so its coefficients count as 0
    // and the base price is left unchanged.
    QCOMPARE(prices_->CellText(2, 15), QStringLiteral("100.00"));
}

void CablePricePanelTest::ChoosingTheDefaultFileItselfKeepsIt() {
    const QByteArray before = Read(Dlxs("自定义.ini"));
    // The detour through ".", ".." and a double slash leads to the default file itself. Comparing
    // the two paths as plain text would take it for another file and copy it onto itself.
    const QString spelt = paths::InstallDir() + QStringLiteral("/dlxs/./../dlxs//自定义.ini");
    panel_->ChooseCoefficientFile(spelt);
    QCOMPARE(Read(Dlxs("自定义.ini")), before);
    QCOMPARE(prices_->CellText(1, 15), QStringLiteral("1.51"));
    QCOMPARE(Find<QGroupBox>("coefficientGroup")->title(), QStringLiteral("自定义电缆系数（%）"));
}

// The user's customised 自定义.ini is not silently replaced by an outside file of its name.
void CablePricePanelTest::AnOutsideCustomFileReplacesTheUsersOnlyWhenAsked() {
    const QByteArray before = Read(Dlxs("自定义.ini"));
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("自定义.ini"));
    // The file has one section and no list of classes. The panel falls back on its default
    // classes, of which <10mm2 is the first, so the 40 is expected in row 1.
    Write(chosen, QStringLiteral("[<10mm2]\r\nYJV=40\r\n"));
    msg::Recorder boxes;
    boxes.answers << false;
    panel_->ChooseCoefficientFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(boxes.boxes[0].question);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("替换文件："));
    QVERIFY(boxes.boxes[0].text.contains(QDir::toNativeSeparators(Dlxs("自定义.ini"))));
    QCOMPARE(Read(Dlxs("自定义.ini")), before);
    // Kept: the chosen file is read where it lies.
    QCOMPARE(panel_->CoefficientFile(), chosen);
    QCOMPARE(coefficients_->CellText(1, 1), QStringLiteral("40"));

    // One answer is queued for each question. The same choice is made again with the other answer,
    // and this time the file is copied in and the panel moves to the copy in dlxs.
    boxes.answers << true;
    panel_->ChooseCoefficientFile(chosen);
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(Read(Dlxs("自定义.ini")), Read(chosen));
    QCOMPARE(panel_->CoefficientFile(), Dlxs("自定义.ini"));
}

void CablePricePanelTest::AnUnusableChosenFileIsRefusedAndTheShownFileStays_data() {
    // This has to come first: it sets up the columns that the test fetches as `kind` and `reason`,
    // and newRow() needs existing columns to fill.
    unusable_file::AddRows();
    QTest::newRow("folder") << "folder"
                            << "不是普通文件";
}

// Before, a FIFO hung the window, /dev/zero filled the memory, and a UTF-16 file showed the
// defaults under the chosen file's name.
void CablePricePanelTest::AnUnusableChosenFileIsRefusedAndTheShownFileStays() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir elsewhere;
    QString chosen = elsewhere.filePath(QStringLiteral("电缆.ini"));
    QVERIFY(unusable_file::Make(kind, chosen, QStringLiteral("[<10mm2]\r\nYJV=40\r\n")));
    // Caption and cell are kept from before the refusal, so the checks below show that the grid
    // still belongs to the file named in the caption.
    const QString title = Find<QGroupBox>("coefficientGroup")->title();
    const QString cell = coefficients_->CellText(1, 1);
    msg::Recorder boxes;
    panel_->ChooseCoefficientFile(chosen);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("无法使用所选文件："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    QVERIFY2(boxes.boxes[0].text.contains(reason), qPrintable(boxes.boxes[0].text));
    QCOMPARE(Find<QGroupBox>("coefficientGroup")->title(), title);
    QCOMPARE(panel_->CoefficientFile(), Dlxs("自定义.ini"));
    QCOMPARE(coefficients_->CellText(1, 1), cell);
    // The refusal must come before any copying, or the unusable file would be left in dlxs under
    // its own name.
    QVERIFY(!QFile::exists(Dlxs("电缆.ini")));
}

// Before, a UTF-16 自定义.ini showed the default percentages under its own caption, silently.
void CablePricePanelTest::AnUnreadableCustomFileSaysSoAndTheCaptionTellsTheDefaults() {
    {
        QFile f(Dlxs("自定义.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These are the default file's own contents, only encoded as UTF-16, so the encoding alone
        // is what makes the file unreadable.
        f.write(unusable_file::Utf16Bytes(gbk::Decode(install::DefaultCoefficientFileBytes())));
    }
    msg::Recorder boxes;
    // The panel from init() had already read the file before it was rewritten, so a second panel
    // is built to read it on opening. Both now exist, which is why the lookups below name the
    // panel they search.
    auto* panel = new CablePricePanel(host_->workArea());  // the work area deletes it
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("错误："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("UTF-16")),
             qPrintable(boxes.boxes[0].text));
    QCOMPARE(Find<QGroupBox>(panel, "coefficientGroup")->title(),
             QStringLiteral("自定义无法读取，以下为默认电缆系数（%）"));
    // The default file itself has 2 in this cell. The 0 shows that the built-in defaults are on
    // display, as the caption says.
    QCOMPARE(Find<GridControl>(panel, "coefficientTable")->CellText(1, 1), QStringLiteral("0"));
}

void CablePricePanelTest::NoticeStaysUntilAnotherFileIsLoaded() {
    QTemporaryDir elsewhere;
    const QString corrected = elsewhere.filePath(QStringLiteral("调整.ini"));
    Write(corrected,
          QStringLiteral("[截面类型]\r\n截面类型=S\r\n[S]\r\nA类=5\r\nNH=20\r\nNH调=-2\r\n"));
    panel_->ChooseCoefficientFile(corrected);
    auto* notice = Find<QLabel>("notice");
    QCOMPARE(notice->text(),
             QStringLiteral(
                 "（注意：本期阻燃耐火和无卤低烟等组合系数并不等于各自相加，组合系数已做调整！)"));
    // The correction NH调 is added to the combined coefficients: 1 + 5% + 20% - 2% = 1.23, where
    // the plain sum would be 1.25.
    QCOMPARE(prices_->CellText(1, 6), QStringLiteral("1.23"));
    // A new base price recomputes every cell but loads no other file, so the notice has to survive
    // it.
    Find<QLineEdit>("basePrice")->setText(QStringLiteral("2"));
    QVERIFY(!notice->text().isEmpty());
    QVERIFY(notice->isVisible());
    panel_->ChooseCoefficientFile(Dlxs("自定义.ini"));
    QVERIFY(notice->text().isEmpty());
    QVERIFY(!notice->isVisible());
}

void CablePricePanelTest::ButtonsExplainAndDownload() {
    msg::Recorder boxes;
    shell::Recorder desktop;
    Find<QPushButton>("explain")->click();
    QCOMPARE(boxes.boxes.size(), 1);
    QVERIFY(boxes.boxes[0].text.startsWith(QStringLiteral("说明：\r\n本表内所列阻燃NH电缆")));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("电缆价格换算说明："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Information);
    Find<QPushButton>("download")->click();
    // The recorder takes the address instead of the desktop. Comparing the whole list also shows
    // that one click asks for exactly one page.
    QCOMPARE(desktop.urls, QStringList{settings::Value(settings::Key::CableCoefficientDownload)});
    QCOMPARE(Find<QPushButton>("choose")->toolTip(), QStringLiteral("选择电缆系数文件"));
}

void CablePricePanelTest::EditorSavesAndThePanelShowsTheDefaultFileAgain() {
    msg::Recorder boxes;
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("other.ini"));
    Write(other, QStringLiteral("[交联类型]\r\n交联类型=BYJ\r\n"));
    // No file named other.ini is in dlxs yet, so nothing has to be asked. The count of one box
    // after the save relies on that.
    panel_->ChooseCoefficientFile(other);
    QCOMPARE(Find<QComboBox>("crossLinked")->currentText(), QStringLiteral("BYJ"));

    WhenEditorOpens([](CableCoefficientPanel* editor) {
        auto* grid = Find<GridControl>(editor, "coefficientEditor");
        QCOMPARE(editor->windowTitle(), QStringLiteral("电缆系数设置"));
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(grid->columnCount(), 7);
        QCOMPARE(grid->CellText(1, 5), QStringLiteral("32"));
        QVERIFY(grid->Editable());
        // The user types 25 into 10~35mm2's fire-resistance cell.
        EditCell(grid, 2, 5, QStringLiteral("25"));
        // QTRY_COMPARE keeps handling events while it waits, so an edit that reaches the cell only
        // after the next events still counts. Saving before that could write the old value.
        QTRY_COMPARE(grid->CellText(2, 5), QStringLiteral("25"));
        Find<QPushButton>(editor, "save")->click();
    });
    // Returns only after the queued work has clicked save and the editor has closed, so the checks
    // below see the finished state.
    Find<QPushButton>("edit")->click();

    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text, QStringLiteral("您所修改的数据已成功保存！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("提示："));
    QCOMPARE(ini::ReadText(Dlxs("自定义.ini"), "10~35mm2", "NH"), QStringLiteral("25"));
    QCOMPARE(panel_->CoefficientFile(), Dlxs("自定义.ini"));
    QCOMPARE(Find<QGroupBox>("coefficientGroup")->title(), QStringLiteral("自定义电缆系数（%）"));
    QCOMPARE(Find<QComboBox>("crossLinked")->currentText(), QStringLiteral("YJV"));
    // The price went from 1 + 20% to 1 + 25%, so the panel has read the saved file again and not
    // merely changed its caption.
    QCOMPARE(prices_->CellText(2, 3), QStringLiteral("1.25"));  // NH-VV of 10~35mm2
}

void CablePricePanelTest::EditorClosedWithoutSavingChangesNothing() {
    msg::Recorder boxes;
    const QByteArray before = Read(Dlxs("自定义.ini"));
    WhenEditorOpens([](CableCoefficientPanel* editor) {
        auto* grid = Find<GridControl>(editor, "coefficientEditor");
        grid->SetCellText(1, 1, QStringLiteral("99"));
        editor->reject();
    });
    // The editor's grid then holds 99 but is rejected. The unchanged bytes and the 1.02 show that
    // an edit reaches neither the file nor the panel before a save.
    Find<QPushButton>("edit")->click();
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(Read(Dlxs("自定义.ini")), before);
    QCOMPARE(prices_->CellText(1, 1), QStringLiteral("1.02"));
}

void CablePricePanelTest::EditorSaysWhenTheSaveFails() {
    msg::Recorder boxes;
    const QByteArray before = Read(Dlxs("自定义.ini"));
    // Read inside the queued work, because by the time the click returns the editor has been
    // closed in any case. Starting from false also makes the test fail if the editor never opened.
    bool stillOpen = false;
    WhenEditorOpens([&stillOpen](CableCoefficientPanel* editor) {
        auto* grid = Find<GridControl>(editor, "coefficientEditor");
        grid->SetCellText(1, 1, QStringLiteral("7"));
        // The folder is taken away while the editor is open: nothing can be written.
        QVERIFY(QDir().rename(paths::InInstallDir("dlxs"), paths::InInstallDir("dlxs.away")));
        Find<QPushButton>(editor, "save")->click();
        // Checked while the folder is still away. A save that created the folder and a new file
        // would be seen here, and would also get in the way of renaming the old folder back.
        QVERIFY(!QFile::exists(paths::InInstallDir("dlxs/自定义.ini")));
        QVERIFY(QDir().rename(paths::InInstallDir("dlxs.away"), paths::InInstallDir("dlxs")));
        stillOpen = editor->isVisible();
        editor->reject();
    });
    Find<QPushButton>("edit")->click();
    QVERIFY(stillOpen);  // the edits are not thrown away
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("失败："));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);
    // The real cause, not a read-only file.
    QVERIFY2(boxes.boxes[0].text.contains(QStringLiteral("文件所在的文件夹不存在")),
             qPrintable(boxes.boxes[0].text));
    QCOMPARE(Read(Dlxs("自定义.ini")), before);
}

void CablePricePanelTest::EditorOnAMissingFileClosesAtOnce() {
    msg::Recorder boxes;
    QVERIFY(QFile::remove(Dlxs("自定义.ini")));
    CableCoefficientPanel editor(panel_);
    // No work is queued to close this editor: it has to end exec() by itself when the file is
    // missing, and would otherwise keep the test waiting.
    QCOMPARE(editor.exec(), int(QDialog::Rejected));
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes[0].text,
             QStringLiteral("文件缺失：\r\n抱歉！自定义文件缺失，无法进行自定义设置！"));
    QCOMPARE(boxes.boxes[0].title, QStringLiteral("出错啦！"));
    QCOMPARE(boxes.boxes[0].icon, msg::Icon::Error);

    // Through the panel's button: the panel then shows the defaults, every price the base.
    Find<QPushButton>("edit")->click();
    QCOMPARE(boxes.boxes.size(), 2);
    // Opening the editor must not create the missing file. With every coefficient at 0, even the
    // last designation, which combines the most of them, costs exactly the base price of 1.
    QVERIFY(!QFile::exists(Dlxs("自定义.ini")));
    QCOMPARE(coefficients_->CellText(1, 1), QStringLiteral("0"));
    QCOMPARE(prices_->CellText(1, 15), QStringLiteral("1.00"));
}

void CablePricePanelTest::LayoutHoldsAtBothSizes_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("base");
    // Each window size gets four base prices. "abc" can enter only through setText() and counts as
    // 0, while the fourteen nines make the price texts very long.
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        const QByteArray at =
            QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow(at + " normal") << size << QStringLiteral("123.45");
        QTest::newRow(at + " empty") << size << QString();
        QTest::newRow(at + " letters") << size << QStringLiteral("abc");
        QTest::newRow(at + " huge") << size << QStringLiteral("99999999999999");
    }
}

void CablePricePanelTest::LayoutHoldsAtBothSizes() {
    QFETCH(QSize, window);
    QFETCH(QString, base);
    Host(&Make, window);
    auto* panel = static_cast<CablePricePanel*>(host_->panel());
    // A file with the correction notice, so that it takes its place too.
    QTemporaryDir elsewhere;
    const QString corrected = elsewhere.filePath(QStringLiteral("调整.ini"));
    // Without a class list the default classes are used, so the grid keeps its full number of rows
    // while the notice takes some of the height.
    Write(corrected, QStringLiteral("[<10mm2]\r\nA类=5\r\nNH=20\r\nNH调=-2\r\n"));
    panel->ChooseCoefficientFile(corrected);
    Find<QLineEdit>(panel, "basePrice")->setText(base);
    // The resize comes after the file and the price are in place, so the layout is worked out with
    // the notice and the long texts present.
    host_->Resize(window);
    const QStringList problems = layout_check::Problems(panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    auto* prices = Find<GridControl>(panel, "priceTable");
    const QStringList cut = grid_text::CutCells(prices, 1, 0);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    QVERIFY2(
        grid_text::CutCells(Find<GridControl>(panel, "coefficientTable"), 1, 0).isEmpty(),
        qPrintable(
            grid_text::CutCells(Find<GridControl>(panel, "coefficientTable"), 1, 0).join(u'\n')));

    // The editor at its own size.
    CableCoefficientPanel editor(panel);
    editor.show();
    // Showing only schedules part of the layout work. The events are handled first so that the
    // check measures final positions.
    QApplication::processEvents();
    const QStringList editorProblems = layout_check::Problems(&editor);
    QVERIFY2(editorProblems.isEmpty(), qPrintable(editorProblems.join(u'\n')));
    editor.reject();
}

// An empty notice takes no room: the coefficient table shows all its rows at the design size.
void CablePricePanelTest::WithoutNoticeEveryCoefficientIsInView() {
    for (const QSize& window : layout_check::CheckedWindowSizes()) {
        Host(&Make, window);
        auto* table = Find<GridControl>("coefficientTable");
        QVERIFY(!Find<QLabel>("notice")->isVisible());
        int rows = 0;
        for (int r = 0; r < table->rowCount(); ++r) rows += table->rowHeight(r);
        // The viewport leaves out the frame and any scroll bar, so this is the height really left
        // for rows. The headers are row 0 of the grid and are part of the sum.
        QVERIFY2(table->viewport()->height() >= rows,
                 qPrintable(QStringLiteral("%1x%2: %3 of %4 px of rows in view")
                                .arg(window.width())
                                .arg(window.height())
                                .arg(table->viewport()->height())
                                .arg(rows)));
    }
}

void CablePricePanelTest::FileIsReadOncePerChange() {
    // A file the user has had for a while, loaded as the panel opens it.
    const QString file = Dlxs(QStringLiteral("自定义.ini"));
    // Whole seconds are used so that the time reads back the same from a file system that stores
    // no fractions. It lies a minute back, so that it differs from the time of the writing.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 60);
    const QByteArray bytes = Read(file);
    Rewrite(file, bytes, old);
    panel_->LoadCoefficientFile(file);
    auto* base = Find<QLineEdit>("basePrice");
    base->setText(QStringLiteral("100"));
    QCOMPARE(prices_->CellText(1, 1), QStringLiteral("102.00"));

    // Another coefficient in as many bytes, and the old time put back: the file has not changed
    // by any sign the panel reads, and a keystroke computes from what was read at the load.
    QByteArray changed = bytes;
    // Only the first "YJV=2" is changed, the one behind row 1. Five bytes replace five, so the
    // file's size stays the same, and with the old time put back neither sign of a change is left.
    changed.replace(changed.indexOf("YJV=2"), 5, "YJV=7");
    Rewrite(file, changed, old);
    // QLineEdit signals a change only when its text differs. Passing through 10 makes sure that
    // setting 100 again really recomputes the prices.
    base->setText(QStringLiteral("10"));
    base->setText(QStringLiteral("100"));
    QCOMPARE(prices_->CellText(1, 1), QStringLiteral("102.00"));

    // A new time: the next keystroke reads the file again.
    Rewrite(file, changed, old.addSecs(1));
    base->setText(QStringLiteral("10"));
    base->setText(QStringLiteral("100"));
    QCOMPARE(prices_->CellText(1, 1), QStringLiteral("107.00"));
    // So does another size at the same time.
    changed.append("\r\n");
    changed.replace(changed.indexOf("YJV=7"), 5, "YJV=4");
    Rewrite(file, changed, old.addSecs(1));
    // A类 is already the current class. Picking it again must still recompute, which makes this
    // cover the combo box as the lines above cover the price box.
    Choose(Find<QComboBox>("flameClass"), 0);
    QCOMPARE(prices_->CellText(1, 1), QStringLiteral("104.00"));
}

// A change rewrites the prices in the grid already shown: every cell, colour, alignment, size
// and the scrolling back to the corner come out as in a panel that reached the same choices
// another way.
void CablePricePanelTest::ChangedPricesShowAsInAnotherPanel() {
    // The area is the parent of the second panel and lives on the stack, so both are gone when the
    // test ends. It gets the size of the hosted area because row heights and column widths are
    // compared.
    QWidget otherArea;
    otherArea.resize(host_->workArea()->size());
    auto* other = new CablePricePanel(&otherArea);
    otherArea.show();
    // The other panel takes the flame class first and the price second, the reverse of the order
    // used below. Both must end up alike whatever they showed in between.
    Choose(Find<QComboBox>(other, "flameClass"), 1);
    Find<QLineEdit>(other, "basePrice")->setText(QStringLiteral("100"));
    auto* otherPrices = Find<GridControl>(other, "priceTable");

    Find<QLineEdit>("basePrice")->setText(QStringLiteral("100"));
    // Both bars are moved to their ends so that the return to the corner is something the change
    // below has to bring about.
    prices_->horizontalScrollBar()->setValue(prices_->horizontalScrollBar()->maximum());
    prices_->verticalScrollBar()->setValue(prices_->verticalScrollBar()->maximum());
    Choose(Find<QComboBox>("flameClass"), 1);
    QCoreApplication::processEvents();  // the grids fit their texts once a change is handled

    QCOMPARE(prices_->horizontalScrollBar()->value(), 0);
    QCOMPARE(prices_->verticalScrollBar()->value(), 0);
    QCOMPARE(prices_->rowCount(), otherPrices->rowCount());
    QCOMPARE(prices_->columnCount(), otherPrices->columnCount());
    // A known price is checked as well as the likeness of the grids, since two panels that both
    // failed to recompute would also agree.
    QCOMPARE(prices_->CellText(1, 6), QStringLiteral("135.00"));
    for (int r = 0; r < prices_->rowCount(); ++r) {
        QCOMPARE(prices_->rowHeight(r), otherPrices->rowHeight(r));
        for (int c = 0; c < prices_->columnCount(); ++c) {
            const QTableWidgetItem* mine = prices_->item(r, c);
            const QTableWidgetItem* theirs = otherPrices->item(r, c);
            QVERIFY(mine && theirs);
            QCOMPARE(mine->text(), theirs->text());
            QCOMPARE(mine->foreground(), theirs->foreground());
            QCOMPARE(mine->textAlignment(), theirs->textAlignment());
            QCOMPARE(mine->data(Qt::UserRole + 2), theirs->data(Qt::UserRole + 2));  // wrap
            QCOMPARE(prices_->rowSpan(r, c), 1);
            QCOMPARE(prices_->columnSpan(r, c), 1);
        }
    }
    for (int c = 0; c < prices_->columnCount(); ++c) {
        QCOMPARE(prices_->columnWidth(c), otherPrices->columnWidth(c));
    }
}

void CablePricePanelTest::EachChangeShowsThePricesOfItsChoices_data() {
    // Steps: "base <text>", "flame <index>", "cross <index>", "file <name in dlxs>".
    QTest::addColumn<QStringList>("steps");
    QTest::newRow("base price there and back") << QStringList{"base 100", "base 1"};
    QTest::newRow("flame class there and back") << QStringList{"flame 1", "flame 0"};
    // "base " with nothing after the space empties the price box, so the flame class that follows
    // is changed while there is no price.
    QTest::newRow("flame class then base price")
        << QStringList{"flame 2", "base 12345.67", "flame 1", "base ", "flame 0"};
    // In class a of same.ini, A类 and B类 are both 5, so the switch alters the designations but not
    // that row's prices. Headers must be rewritten even where the prices stay equal.
    QTest::newRow("same prices, other headers") << QStringList{"file same.ini", "flame 1"};
    QTest::newRow("file of the same shape and back")
        << QStringList{"base 100", "file same.ini", "cross 1", "flame 1", "file 自定义.ini"};
    QTest::newRow("two-tone file of the same shape")
        << QStringList{"file twotone.ini", "base 3", "file same.ini", "file twotone.ini"};
    QTest::newRow("file of another shape and back")
        << QStringList{"file small.ini", "base 7", "file 自定义.ini", "flame 2", "file small.ini"};
}

// Whatever the panel showed before, after each change every cell of the price grid holds the
// text the computation gives for the choices now made.
void CablePricePanelTest::EachChangeShowsThePricesOfItsChoices() {
    QFETCH(QStringList, steps);
    // "same": the default file's shape (four classes, fifteen designations), other names and
    // coefficients, and the default file's prices for B类 with its A类 (3 for 3).
    Write(Dlxs("same.ini"),
          QStringLiteral("[截面类型]\r\n截面类型=a/b/c/d\r\n[交联类型]\r\n交联类型=YJV/BYJ\r\n"
                         "[阻燃类型]\r\n阻燃类型=A类/B类/C类\r\n[a]\r\nYJV=2\r\nBYJ=7\r\n"
                         "A类=5\r\nB类=5\r\nNH=32\r\nWD=12\r\n[b]\r\nYJV=1.5\r\nA类=2\r\n"
                         "[d]\r\nWD=40\r\nNH调=-3\r\n"));
    Write(Dlxs("twotone.ini"),
          QStringLiteral("[截面类型]\r\n截面类型=a/b/c/d\r\n[说明]\r\n价格信息=广州\r\n[a]\r\n"
                         "YJV=2\r\nA类=5\r\n双色线=8\r\nWD=12\r\n[c]\r\nB类=4\r\n"));
    Write(Dlxs("small.ini"),
          QStringLiteral("[截面类型]\r\n截面类型=x/y\r\n[x]\r\nYJV=10\r\nA类=1\r\nC类=9\r\n"));
    auto* crossLinked = Find<QComboBox>("crossLinked");
    auto* flame = Find<QComboBox>("flameClass");
    auto* base = Find<QLineEdit>("basePrice");
    msg::Recorder boxes;
    for (const QString& step : steps) {
        const QString what = step.section(u' ', 0, 0);
        // Everything after the first space, however many more follow; an empty text for "base ".
        const QString value = step.section(u' ', 1);
        if (what == "base") base->setText(value);
        if (what == "flame") Choose(flame, value.toInt());
        if (what == "cross") Choose(crossLinked, value.toInt());
        if (what == "file") panel_->ChooseCoefficientFile(Dlxs(value));
        QCoreApplication::processEvents();
        // Files chosen from dlxs are used where they lie, so no question or error may appear at
        // any step.
        QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.boxes.value(0).text));

        // The expected grid is computed afresh from the file and the choices now on show, so this
        // test covers what is displayed and not the price formula itself.
        const cable_price::Grid expected =
            cable_price::PriceGrid(cable_price::ReadCoefficientFile(panel_->CoefficientFile()),
                                   crossLinked->currentText(), flame->currentText(), base->text())
                .grid;
        QCOMPARE(prices_->rowCount(), int(expected.rowNames.size()) + 1);
        QCOMPARE(prices_->columnCount(), int(expected.header.size()));
        for (int c = 0; c < prices_->columnCount(); ++c) {
            QCOMPARE(prices_->CellText(0, c), expected.header[c]);
        }
        for (int r = 1; r < prices_->rowCount(); ++r) {
            QCOMPARE(prices_->CellText(r, 0), expected.rowNames[r - 1]);
            for (int c = 1; c < prices_->columnCount(); ++c) {
                // The computed rows hold prices only, without the header row and the class column,
                // so grid cell (r, c) corresponds to rows[r - 1][c - 1].
                QVERIFY2(prices_->CellText(r, c) == expected.rows[size_t(r - 1)][c - 1],
                         qPrintable(QStringLiteral("%1: (%2, %3) %4 for %5")
                                        .arg(step)
                                        .arg(r)
                                        .arg(c)
                                        .arg(prices_->CellText(r, c),
                                             expected.rows[size_t(r - 1)][c - 1])));
            }
        }
    }
}

void CablePricePanelTest::EachPriceColumnFitsItsWidestText_data() {
    QTest::addColumn<QStringList>("earlier");  // base prices typed before, in turn
    QTest::addColumn<int>("pointSize");        // the grid's font changed to it before; 0: kept
    QTest::addColumn<QString>("basePrice");
    QTest::addColumn<int>("flameClass");
    QTest::addColumn<QString>("firstClass");  // a new name for the file's first class, if any
    QTest::newRow("headers widest") << QStringList() << 0 << "1" << 0 << "";
    QTest::newRow("prices widest") << QStringList() << 0 << "99999999" << 1 << "";
    QTest::newRow("no base price") << QStringList() << 0 << "" << 2 << "";
    QTest::newRow("some digits") << QStringList() << 0 << "12345.67" << 0 << "";
    QTest::newRow("class name widest")
        << QStringList() << 0 << "1" << 1 << "<10mm2 and a much longer class name";
    QTest::newRow("class name and prices")
        << QStringList() << 0 << "7654321" << 2 << "<10mm2 a longer name";
    QTest::newRow("prices narrower again")
        << QStringList{"99999999", "12345"} << 0 << "1" << 1 << "";
    QTest::newRow("same prices, other flame class")
        << QStringList{"99999999"} << 0 << "99999999" << 1 << "";
    // In the two font rows the price and the flame class end as they were, so only the font
    // differs. Column widths kept from the earlier texts would be wrong here.
    QTest::newRow("same texts in a smaller font")
        << QStringList{"99999999"} << 6 << "99999999" << 0 << "";
    QTest::newRow("same texts in a larger font")
        << QStringList{"99999999"} << 20 << "99999999" << 0 << "";
}

// Each price column is as wide as the widest text in its cells, header and class names
// included, as the grid's font measures it, whatever the panel showed before.
void CablePricePanelTest::EachPriceColumnFitsItsWidestText() {
    QFETCH(QStringList, earlier);
    QFETCH(int, pointSize);
    QFETCH(QString, basePrice);
    QFETCH(int, flameClass);
    QFETCH(QString, firstClass);
    if (!firstClass.isEmpty()) {
        const QString file = Dlxs(QStringLiteral("自定义.ini"));
        QByteArray bytes = Read(file);
        // Every occurrence is replaced, so the class list and the section header keep the same
        // name; if only one changed, the class would lose its coefficients. The names are plain
        // ASCII, which has the same bytes in Latin-1 and GBK.
        bytes.replace("<10mm2", firstClass.toLatin1());
        // A time one second ahead makes sure that the file looks changed, even though init() wrote
        // it only moments ago.
        Rewrite(file, bytes, QDateTime::currentDateTime().addSecs(1));
        panel_->LoadCoefficientFile(file);
        QCOMPARE(prices_->CellText(1, 0), firstClass);
    }
    for (const QString& text : earlier) {
        Find<QLineEdit>("basePrice")->setText(text);
        QCoreApplication::processEvents();
    }
    if (pointSize > 0) {
        QFont font = prices_->font();
        font.setPointSize(pointSize);
        prices_->setFont(font);
        QCoreApplication::processEvents();
    }
    Choose(Find<QComboBox>("flameClass"), flameClass);
    Find<QLineEdit>("basePrice")->setText(basePrice);

    const QFontMetrics metrics(prices_->font());
    QCOMPARE(prices_->columnCount(), 16);
    for (int c = 0; c < prices_->columnCount(); ++c) {
        int widest = 0;
        for (int r = 0; r < prices_->rowCount(); ++r) {
            widest = std::max(widest, metrics.horizontalAdvance(prices_->CellText(r, c)));
        }
        // The width is exact, with a margin of 16 pixels. A column left too wide by the longer
        // prices typed earlier fails just as one that is too narrow does.
        QCOMPARE(prices_->columnWidth(c), widest + 16);
    }
    // The coefficients' class column keeps the width of its widest name.
    const QFontMetrics coefficientMetrics(coefficients_->font());
    int widestClass = 0;
    for (int r = 0; r < coefficients_->rowCount(); ++r) {
        widestClass = std::max(widestClass,
                               coefficientMetrics.horizontalAdvance(coefficients_->CellText(r, 0)));
    }
    QCOMPARE(coefficients_->columnWidth(0), widestClass + 16);
}

namespace {

// A coefficient file of the given cross-linked models, flame classes and section classes, each
// class giving every key the value `value(class, key)`.
QString CoefficientFileText(const QStringList& models, const QStringList& flames,
                            const QStringList& classes,
                            const std::function<QString(int, int)>& value) {
    QString text = QStringLiteral(
                       "[截面类型]\r\n截面类型=%1\r\n[交联类型]\r\n交联类型=%2\r\n"
                       "[阻燃类型]\r\n阻燃类型=%3\r\n")
                       .arg(classes.join(u'/'), models.join(u'/'), flames.join(u'/'));
    // Each key becomes one column of the coefficient grid beside the class column. Two models and
    // three flame classes give 2 + 3 + 2 keys, hence the 8 columns expected below.
    const QStringList keys = models + flames + QStringList{"NH", "WD"};
    for (int c = 0; c < classes.size(); ++c) {
        text += u'[' + classes[c] + QStringLiteral("]\r\n");
        for (int k = 0; k < keys.size(); ++k) text += keys[k] + u'=' + value(c, k) + "\r\n";
    }
    return text;
}

}  // namespace

void CablePricePanelTest::EveryCoefficientShowsAllItsDigits_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("columns");
    const QStringList fourClasses = {"<10mm2", "10~35mm2", "50~120mm2", ">120mm2"};
    QStringList manyClasses;
    for (int c = 0; c < 120; ++c) manyClasses << QStringLiteral("%1mm2").arg(10 * (c + 1));
    const struct {
        const char* name;
        QString file;
        int columns;
    } files[] = {
        {"two models, four classes",
         CoefficientFileText({"YJV", "BYJ"}, {"A类", "B类", "C类"}, fourClasses,
                             [](int, int) { return QStringLiteral("12.34567"); }),
         8},
        {"the default shape",
         CoefficientFileText({"YJV"}, {"A类", "B类", "C类"}, fourClasses,
                             [](int, int) { return QStringLiteral("1234567.89"); }),
         7},
        // Values of many lengths, the longest of sixteen digits.
        {"120 classes, 10 columns",
         CoefficientFileText({"YJV", "BYJ", "YJY"}, {"A类", "B类", "C类", "D类"}, manyClasses,
                             [](int c, int k) {
                                 // The lengths run from 3 to 16 digits, with the point in the
                                 // middle: class 0, key 0 gives 3 digits, "1.23", and class 1, key
                                 // 6 gives 3 + 13 = 16 digits, "12345678.90123456". The widest
                                 // text of a column thus lies at varying rows, not just in the
                                 // first.
                                 const QString digits =
                                     QStringLiteral("1234567890123456").left(3 + (c * 7 + k) % 14);
                                 return digits.left(digits.size() / 2) + u'.' +
                                        digits.mid(digits.size() / 2);
                             }),
         10},
    };
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        for (const auto& f : files) {
            QTest::addRow("%s at %dx%d", f.name, size.width(), size.height())
                << size << f.file << f.columns;
        }
    }
}

// Every digit of every coefficient shows: the coefficient columns share the grid's width as
// far as their texts allow and are widened past it for longer ones, the grid then scrolling
// sideways as the prices do. They were stretched to equal shares, which cut "12.34567" to "1…".
void CablePricePanelTest::EveryCoefficientShowsAllItsDigits() {
    QFETCH(QSize, window);
    QFETCH(QString, file);
    QFETCH(int, columns);
    Host(&Make, window);
    auto* panel = static_cast<CablePricePanel*>(host_->panel());
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("系数.ini"));
    Write(chosen, file);
    panel->ChooseCoefficientFile(chosen);
    auto* table = Find<GridControl>(panel, "coefficientTable");
    QCOMPARE(table->columnCount(), columns);
    // The check is repeated while events are handled, because the grid fits its columns to their
    // texts only after the change itself has been dealt with.
    QTRY_VERIFY2(grid_text::CutCells(table, 1, 0).isEmpty(),
                 qPrintable(QStringLiteral("%1 of %2 cells cut, the first: %3")
                                .arg(grid_text::CutCells(table, 1, 0).size())
                                .arg(table->rowCount() * table->columnCount())
                                .arg(grid_text::CutCells(table, 1, 0).value(0))));
    // The columns reach the grid's right edge at least, and the last one can be scrolled to.
    int total = 0;
    for (int c = 0; c < table->columnCount(); ++c) total += table->columnWidth(c);
    // When the texts are short the columns have to fill the viewport, leaving no empty strip at
    // the right. When they are long the sum exceeds it and the grid scrolls.
    QVERIFY(total >= table->viewport()->width());
    table->horizontalScrollBar()->setValue(table->horizontalScrollBar()->maximum());
    // visualRect() gives viewport coordinates, so after scrolling fully to the right the whole
    // cell must lie inside the viewport. This also requires that the last column alone is no wider
    // than the viewport.
    const QRect last = table->visualRect(table->model()->index(1, columns - 1));
    QVERIFY2(table->viewport()->rect().contains(last),
             qPrintable(QStringLiteral("the last column at %1-%2 of %3")
                            .arg(last.left())
                            .arg(last.right())
                            .arg(table->viewport()->width())));
}

// Supplies main(), which creates the application object before the test object, as the widgets
// need. The .moc file has to be included below because the Q_OBJECT class is declared in a source
// file and not in a header.
QTEST_MAIN(CablePricePanelTest)
#include "cable_price_panel_test.moc"
