/*
 * Drives a hosted PipeSupportPanel through its widgets and reads the results back from the grid:
 * texts, spans, pictures, sizes and enabled states. QtTest calls init before a test slot and
 * cleanup after it, so a slot starts with a fresh panel and nothing typed in an earlier one.
 * Within a slot the steps build on each other, because text left in a box goes into later weights.
 * In the type table, type t stands in grid row t + 1 and DN15 in column 1, below the note and the
 * diameter row.
 */
#include "quantity/pipe_support_panel.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "platform/grid_control.h"
#include "platform/message_box.h"
#include "tests/support/grid_touch.h"
#include "tests/support/hosted_panel_fixture.h"

// Drives the real panel offscreen: the wiring of inputs, mode switches and the grid.
class PipeSupportPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void NewPanelShowsTheTypeTable();
    void TypingTenPassesThroughOneOnce();
    void MaterialAndRodLengthRecompute();
    void QuotaModeRebuildsTheGridAndKeepsInputs();
    void HugePastesAreRefusedAndNoCellIsInf();
    void TheCurrentCellStaysInViewUnderTheKeys();

private:
    // Not owned: it points into the hosted panel, so it holds from init until cleanup and must be
    // looked up again for a new panel.
    GridControl* grid_ = nullptr;
};

void PipeSupportPanelTest::init() {
    Host([](QWidget* area) { return new PipeSupportPanel(area); });
    grid_ = Find<GridControl>("supportTable");
}

// QtTest runs this even when a comparison failed and left the slot early, so a broken test does
// not hand its panel on.
void PipeSupportPanelTest::cleanup() {
    host_.reset();
}

void PipeSupportPanelTest::NewPanelShowsTheTypeTable() {
    // Ten rows are the note, the diameters and eight types; fifteen columns are the pictures and
    // fourteen diameters. The note text spans those fourteen.
    QCOMPARE(grid_->rowCount(), 10);
    QCOMPARE(grid_->columnCount(), 15);
    QCOMPARE(grid_->CellText(0, 0), QStringLiteral("说明："));
    QCOMPARE(grid_->columnSpan(0, 1), 14);
    QCOMPARE(grid_->CellText(1, 0), QStringLiteral("(单位：kg/个)"));
    QCOMPARE(grid_->CellText(1, 14), QStringLiteral("DN300"));
    for (int row = 2; row <= 9; ++row) QVERIFY(!grid_->CellPicture(row, 0).isNull());
    // Type 1 at DN65 with round steel and a 1 m rod: 0.484 + 1 x 0.8 + 0.6498 = 1.9338.
    QCOMPARE(grid_->CellText(2, 7), QStringLiteral("1.93"));
    QCOMPARE(grid_->CellText(7, 1), QStringLiteral("1.34"));
    QCOMPARE(grid_->CellText(3, 7), QStringLiteral("\u2500"));
    QCOMPARE(grid_->item(2, 7)->foreground().color(), QColor(0, 0, 255));
    QCOMPARE(grid_->item(1, 0)->foreground().color(), QColor(0, 0, 255));
    // QCOMPARE wants the same type on both sides and textAlignment() returns int, hence the cast
    // of the combined flags.
    QCOMPARE(grid_->item(0, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(grid_->item(5, 5)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    QVERIFY(grid_->columnWidth(0) >= 85);  // room for the pictures
    QVERIFY(grid_->rowHeight(4) >= 50);
    QVERIFY(!grid_->Editable());
    QVERIFY(!Find<QComboBox>("quotaSet")->isEnabled());
}

void PipeSupportPanelTest::TypingTenPassesThroughOneOnce() {
    // Must exist before the clear below, whose message is the first of the two counted.
    msg::Recorder boxes;
    QLineEdit* wall = Find<QLineEdit>("wallDistance");
    wall->clear();  // an empty text reads as 0: below the range
    QTest::keyClicks(wall, QStringLiteral("10"));
    QCOMPARE(boxes.boxes.size(), 2);  // "" and "1"; "10" passes
    QCOMPARE(boxes.boxes[1].text, QStringLiteral("输入的数值不能小于5或大于10\r\n"));
    QCOMPARE(boxes.boxes[1].title, QStringLiteral("提示："));
    QCOMPARE(boxes.boxes[1].icon, msg::Icon::Information);
    QCOMPARE(grid_->CellText(7, 1), QStringLiteral("1.58"));  // (2 x 0.1 + 0.43) x 2.42 + 0.06
    QCOMPARE(wall->text(), QStringLiteral("10"));

    // A refused distance stays in its box and is used at the next recomputation.
    wall->setText(QStringLiteral("20"));
    // setText replaces the text in one change, so 20 adds one message; typed by hand it would be
    // tested digit by digit.
    QCOMPARE(boxes.boxes.size(), 3);
    QCOMPARE(grid_->CellText(7, 1), QStringLiteral("1.58"));
    Find<QComboBox>("rodMaterial")->setCurrentIndex(1);
    // Type 7 does not depend on the material, so the figure tells which distance was read: the
    // earlier 10 cm would give (0.1 + 0.15) x 2.42 + 0.314 = 0.92.
    QCOMPARE(grid_->CellText(8, 1), QStringLiteral("1.16"));  // (0.2 + 0.15) x 2.42 + 0.314
}

void PipeSupportPanelTest::MaterialAndRodLengthRecompute() {
    Find<QComboBox>("rodMaterial")->setCurrentIndex(1);
    // Angle steel weighs 4.84 per metre here: 0.15 x 4.84 + 1 x 4.84 + 0.6498 = 6.2158.
    QCOMPARE(grid_->CellText(2, 7), QStringLiteral("6.22"));
    QCOMPARE(grid_->CellText(3, 7), QStringLiteral("5.49"));
    QCOMPARE(grid_->CellText(5, 1), QStringLiteral("2.71"));
    Find<QComboBox>("rodMaterial")->setCurrentIndex(0);
    Find<QLineEdit>("rodLength")->clear();
    // An empty rod length counts as 0, which leaves the fixed parts: 0.484 + 0.6498 = 1.1338.
    QCOMPARE(grid_->CellText(2, 7), QStringLiteral("1.13"));
}

void PipeSupportPanelTest::QuotaModeRebuildsTheGridAndKeepsInputs() {
    // Set before the switch so that the last block can tell a kept input from a reset one: a rod
    // of 1 m would show 1.93 there, not 2.73.
    Find<QLineEdit>("rodLength")->setText(QStringLiteral("2"));
    Find<QRadioButton>("byQuota")->click();
    QVERIFY(Find<QComboBox>("quotaSet")->isEnabled());
    QVERIFY(!Find<QLineEdit>("rodLength")->isEnabled());
    QVERIFY(!Find<QComboBox>("rodMaterial")->isEnabled());
    QVERIFY(!Find<QLineEdit>("wallDistance")->isEnabled());
    QCOMPARE(grid_->rowCount(), 7);
    QCOMPARE(grid_->columnCount(), 17);
    QCOMPARE(grid_->columnSpan(0, 1), 16);
    QVERIFY(grid_->CellPicture(2, 0).isNull());
    // DN65 in this column marks the 2020 Shenzhen set as the one first shown; the Guangdong set
    // names the same column DN70.
    QCOMPARE(grid_->CellText(1, 7), QStringLiteral("DN65"));
    QCOMPARE(grid_->CellText(5, 13), QStringLiteral("1.60"));
    QVERIFY(grid_->columnWidth(0) >= 95);  // room for the pipe kinds

    Find<QComboBox>("quotaSet")->setCurrentIndex(2);
    QCOMPARE(grid_->CellText(1, 7), QStringLiteral("DN70"));
    Find<QComboBox>("quotaSet")->setCurrentIndex(0);
    // The smaller table must also drop the rows, columns and wider span of the one before it: 7 x
    // 17 with a span of 16 becomes 4 x 15 with a span of 14.
    QCOMPARE(grid_->rowCount(), 4);
    QCOMPARE(grid_->columnCount(), 15);
    QCOMPARE(grid_->columnSpan(0, 1), 14);
    QCOMPARE(grid_->CellText(1, 0), QStringLiteral("(单位：\r\nkg/10m)"));

    Find<QRadioButton>("byType")->click();
    QCOMPARE(grid_->rowCount(), 10);
    QCOMPARE(grid_->CellText(2, 7), QStringLiteral("2.73"));  // 0.484 + 2 x 0.8 + 0.6498
    QVERIFY(!Find<QComboBox>("quotaSet")->isEnabled());
    QVERIFY(Find<QLineEdit>("rodLength")->isEnabled());
}

// A 400-digit rod length used to fill 19 cells with "inf".
void PipeSupportPanelTest::HugePastesAreRefusedAndNoCellIsInf() {
    msg::Recorder boxes;
    for (const char* name : {"rodLength", "wallDistance"}) {
        QLineEdit* box = Find<QLineEdit>(name);
        const QString before = box->text();
        for (const QString& pasted : {QString(400, u'9'), QStringLiteral("16777217")}) {
            Paste(box, pasted);
            // The box itself turns the paste away and keeps its old text. 16777217 is one above
            // the largest length accepted below.
            QCOMPARE(box->text(), before);
        }
    }
    // No message either: a distance that reached the range test would raise one, as 20 does.
    QVERIFY(boxes.boxes.isEmpty());
    // The largest length the box takes still gives numbers in every cell.
    Find<QLineEdit>("rodLength")->setText(QStringLiteral("16777216"));
    Find<QComboBox>("rodMaterial")->setCurrentIndex(1);
    for (int row = 2; row < grid_->rowCount(); ++row) {
        for (int column = 1; column < grid_->columnCount(); ++column) {
            const QString text = grid_->CellText(row, column);
            QVERIFY2(text == QStringLiteral("\u2500") || text.toDouble() > 0, qPrintable(text));
        }
    }
    // 16777216 x 4.84 = 81201725.44, and 0.726 + 0.6498 bring it to 81201726.8158. The decimals
    // would be lost if the sum were held in single precision.
    QCOMPARE(grid_->CellText(2, 7), QStringLiteral("81201726.82"));  // 0.15 x 4.84 + L x 4.84 + K1
}

QTEST_MAIN(PipeSupportPanelTest)
// A click on a weight, Ctrl+End and Page Up twice left no cell highlighted: the current cell had
// gone under the diameter rows. Home and Ctrl+Home put it under the picture column. In both
// tables, each key leaves the current cell in view and the one cell highlighted.
void PipeSupportPanelTest::TheCurrentCellStaysInViewUnderTheKeys() {
    // The order matters: a key starts from the cell where the one before it left off.
    const std::pair<const char*, std::pair<Qt::Key, Qt::KeyboardModifiers>> keys[] = {
        {"Ctrl+End", {Qt::Key_End, Qt::ControlModifier}},
        {"Page Up", {Qt::Key_PageUp, {}}},
        {"Page Up again", {Qt::Key_PageUp, {}}},
        {"Down", {Qt::Key_Down, {}}},
        {"Ctrl+End again", {Qt::Key_End, Qt::ControlModifier}},
        {"Home", {Qt::Key_Home, {}}},
        {"Ctrl+Home", {Qt::Key_Home, Qt::ControlModifier}},
        {"Up", {Qt::Key_Up, {}}},
        {"Left", {Qt::Key_Left, {}}},
    };
    // Faults are gathered, since a failing QCOMPARE would leave the slot and hide the keys after
    // it.
    QStringList faults;
    for (QRadioButton* mode : {Find<QRadioButton>("byType"), Find<QRadioButton>("byQuota")}) {
        QTest::mouseClick(mode, Qt::LeftButton);
        QApplication::processEvents();
        // Taken after the mode switch, because an index from before the rebuild need not be valid
        // for the new table.
        const QModelIndex weight = grid_->model()->index(3, 3);
        QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {},
                          grid_->visualRect(weight).center());
        QCOMPARE(grid_->currentIndex(), weight);
        for (const auto& [name, key] : keys) {
            QTest::keyClick(grid_, key.first, key.second);
            const QString fault = grid_touch::CurrentCellFault(
                grid_, mode->objectName() + QStringLiteral(": ") + QString::fromLatin1(name));
            if (!fault.isEmpty()) faults << fault;
        }
    }
    for (const QString& f : faults) qWarning("%s", qPrintable(f));
    QCOMPARE(faults.size(), 0);
}

#include "pipe_support_panel_test.moc"
