/*
 * Types dimensions and picks list entries in the hosted panel, then reads the ten result fields,
 * the message boxes and the layout. init makes a new panel and a new message recorder for each
 * test and data row, so no input carries over. Results change as soon as an input changes; there
 * is no button to press. The lengths typed are in millimetres, while the worked products in the
 * checks are in metres.
 */
#include "quantity/brick_handhole_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "platform/message_box.h"
#include "platform/panel_place.h"
#include "quantity/well_drawing.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the real panel offscreen: dimensions and lists in, ten results out.
class BrickHandholePanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void NewPanelComputesNothingUntilAChange();
    void TypingTheAtlasExampleComputesEveryResult();
    void ZeroDimensionsStillCompute();
    void ANegativeDimensionIsResetWithOneMessage();
    void GroupsGrowOnlyAbove550_data();
    void GroupsGrowOnlyAbove550();
    void LayoutHoldsAtEveryWindowSize_data();
    void LayoutHoldsAtEveryWindowSize();

private:
    // The fields result1 to result10 in order, so result7 is entry 6 of the list.
    QStringList Results() {
        QStringList texts;
        for (int i = 1; i <= 10; ++i) {
            texts << Find<QLineEdit>(QStringLiteral("result%1").arg(i))->text();
        }
        return texts;
    }

    // Has to outlive the panel: it is made before the panel and released after it, so that a box
    // raised at either end is still recorded.
    std::unique_ptr<msg::Recorder> boxes_;
};

void BrickHandholePanelTest::init() {
    boxes_ = std::make_unique<msg::Recorder>();
    Host([](QWidget* area) { return new BrickHandholePanel(area); });
}

void BrickHandholePanelTest::cleanup() {
    host_.reset();
    boxes_.reset();
}

void BrickHandholePanelTest::NewPanelComputesNothingUntilAChange() {
    QCOMPARE(host_->panel()->windowTitle(), QStringLiteral("砖砌小型电缆手孔井计算"));
    QCOMPARE(Find<QComboBox>("wallThickness")->currentText(), QStringLiteral("240（mm)"));
    QCOMPARE(Find<QComboBox>("coverType")->currentText(), QStringLiteral("JB-0912"));
    // A plain "0" is the text before any computing; a computed zero mostly reads "0.00", which is
    // how the two states can be told apart.
    QCOMPARE(Results(), QStringList(10, QStringLiteral("0")));
    QVERIFY(!Find<WellDrawing>("planDrawing")->picture().isNull());
    QVERIFY(!Find<WellDrawing>("sectionDrawing")->picture().isNull());
}

void BrickHandholePanelTest::TypingTheAtlasExampleComputesEveryResult() {
    Type("innerLength", QStringLiteral("1000"));
    Type("innerWidth", QStringLiteral("800"));
    Type("clearHeight", QStringLiteral("1000"));
    // result1 is (1.48 x 1.28 - 0.8) x 1.0 = 1.0944, with a wall of 0.24 on both sides. result7 is
    // 2.48 x 2.28 x 1.7 = 9.61, that is the outer size plus 1.0 each way and the height plus 0.7.
    QCOMPARE(Results(), (QStringList{"1.09", "0.63", "0.11", "3.60", "6.61", "0.01", "9.61", "7.11",
                                     "1.42", "18.72"}));
    // The cover type changes result10 but must leave the masonry in result1 alone.
    Find<QComboBox>("coverType")->setCurrentIndex(1);
    QCOMPARE(Find<QLineEdit>("result10")->text(), QStringLiteral("21.64"));
    QCOMPARE(Find<QLineEdit>("result1")->text(), QStringLiteral("1.09"));
    // The first entry is the thinner wall: 1.23 is 1.00 plus twice 0.115.
    Find<QComboBox>("wallThickness")->setCurrentIndex(0);
    QCOMPARE(Find<QLineEdit>("result1")->text(), QStringLiteral("0.47"));  // 1.23 x 1.03 - 0.8
    QCOMPARE(boxes_->boxes.size(), 0);
}

void BrickHandholePanelTest::ZeroDimensionsStillCompute() {
    // Setting the index a combo box already has raises no change, so going to 1 and back to 0
    // ensures at least one real change, whichever entry it starts with.
    Find<QComboBox>("coverType")->setCurrentIndex(1);
    Find<QComboBox>("coverType")->setCurrentIndex(0);
    // With no inner size the two 0.24 walls still make a block of 0.48 x 0.48 = 0.2304, the 0.23
    // of result5, and result7 is 1.48 x 1.48 x 0.7 = 1.53.
    QCOMPARE(Results(), (QStringList{"0.00", "0.15", "0", "0.00", "0.23", "0.01", "1.53", "1.46",
                                     "0.70", "6.00"}));
}

void BrickHandholePanelTest::ANegativeDimensionIsResetWithOneMessage() {
    Type("innerLength", QStringLiteral("1000"));
    Type("innerWidth", QStringLiteral("800"));
    Type("clearHeight", QStringLiteral("1000"));
    // The keyboard never gives a sign...
    Type("clearHeight", QStringLiteral("-5"));
    QCOMPARE(Find<QLineEdit>("clearHeight")->text(), QStringLiteral("5"));
    QCOMPARE(boxes_->boxes.size(), 0);
    // ...but a pasted or set text can.
    Find<QLineEdit>("clearHeight")->setText(QStringLiteral("-5"));
    QCOMPARE(Find<QLineEdit>("clearHeight")->text(), QStringLiteral("0"));
    // Writing the 0 back is a change of text as well, yet it must not raise a second box.
    QCOMPARE(boxes_->boxes.size(), 1);
    QCOMPARE(boxes_->boxes[0].text, QStringLiteral("请设置正确的数值！"));
    QCOMPARE(boxes_->boxes[0].title, QStringLiteral("错误"));
    QCOMPARE(boxes_->boxes[0].icon, msg::Icon::Error);
    // Computed with a height of 0.
    QCOMPARE(Find<QLineEdit>("result1")->text(), QStringLiteral("0.00"));
    QCOMPARE(Find<QLineEdit>("result7")->text(), QStringLiteral("3.96"));  // 2.48 x 2.28 x 0.7
}

// Heights of the two groups on both sides of the threshold. Above 550 they are 80 and 140 scaled
// by height / 500 and cut to whole pixels: 551 gives 88.16 and 154.28, so 88 and 154, and 700
// gives 112 and 196. At 550 they keep 80 and 140, so the growth starts with a jump.
void BrickHandholePanelTest::GroupsGrowOnlyAbove550_data() {
    QTest::addColumn<int>("panelHeight");
    QTest::addColumn<int>("settings");
    QTest::addColumn<int>("quantities");
    QTest::newRow("550") << 550 << 80 << 140;
    QTest::newRow("551") << 551 << 88 << 154;
    QTest::newRow("700") << 700 << 112 << 196;
}

void BrickHandholePanelTest::GroupsGrowOnlyAbove550() {
    QFETCH(int, panelHeight);
    QFETCH(int, settings);
    QFETCH(int, quantities);
    QWidget* area = host_->workArea();
    // The margin is added because SizeIn takes it off again, which leaves the panel exactly
    // panelHeight high; the check below confirms it.
    area->resize(area->width(), panelHeight + panel_place::kMargin);
    host_->panel()->resize(panel_place::SizeIn(area->size()));  // as the main window does
    QCOMPARE(host_->panel()->height(), panelHeight);
    QCOMPARE(Find<QGroupBox>("settingsGroup")->height(), settings);
    QCOMPARE(Find<QGroupBox>("quantitiesGroup")->height(), quantities);
}

void BrickHandholePanelTest::LayoutHoldsAtEveryWindowSize_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("dimension");
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        // 9999 gives the longest results, and the empty text and 0 cover a panel with nothing
        // useful typed in.
        for (const char* dimension : {"1000", "9999", "", "0"}) {
            QTest::addRow("%dx%d '%s'", size.width(), size.height(), dimension)
                << size << QString::fromLatin1(dimension);
        }
    }
}

void BrickHandholePanelTest::LayoutHoldsAtEveryWindowSize() {
    QFETCH(QSize, window);
    QFETCH(QString, dimension);
    for (const char* box : {"innerLength", "innerWidth", "clearHeight"}) Type(box, dimension);
    // Changing the cover makes the panel compute even where the dimension is empty or 0.
    Find<QComboBox>("coverType")->setCurrentIndex(1);
    // Resizing comes after the results are filled in, so the layout is judged with their real
    // texts in place.
    host_->Resize(window);
    QWidget* panel = host_->panel();
    const QStringList problems = layout_check::Problems(panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    for (int i = 1; i <= 10; ++i) {
        QVERIFY(layout_check::ShowsWholeText(Find<QLineEdit>(QStringLiteral("result%1").arg(i))));
    }
    // Every text of both drawings stays legible, also at the smallest window.
    for (const char* name : {"planDrawing", "sectionDrawing"}) {
        const WellDrawing* drawing = Find<WellDrawing>(name);
        // The width in the message tells how far the drawing was shrunk when its smallest text
        // falls below the legible size.
        QVERIFY2(drawing->SmallestTextShown() >= WellDrawing::kLegibleText,
                 qPrintable(QStringLiteral("%1 drawn %2 px wide")
                                .arg(drawing->objectName())
                                .arg(drawing->PictureRect().width())));
    }
}

QTEST_MAIN(BrickHandholePanelTest)
#include "brick_handhole_panel_test.moc"
