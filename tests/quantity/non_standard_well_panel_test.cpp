/*
 * Runs a NonStandardWellPanel inside a host window and checks what it shows after input. Typing a
 * dimension or choosing from a list makes the panel recompute by itself, so the tests read the ten
 * result boxes straight after an input, without pressing anything. Each test starts from a fresh
 * panel and depends on no other. The layout test repeats this for a grid of window sizes, well
 * kinds and dimension texts.
 */
#include "quantity/non_standard_well_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "quantity/well_drawing.h"
#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the real panel offscreen: kinds, lists and dimensions in, ten results out.
class NonStandardWellPanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test function and each of its data rows.
    void init();
    void cleanup();
    void NewPanelShowsTheDesignStateAndComputesNothing();
    void TypingTheDimensionsComputesEveryResult();
    void ClearingTheHeightKeepsTheResults();
    void BrickAndConcreteDifferOnlyInTwoCaptions();
    void ARoundKindHidesTheLengthAndTakesTheDiameter();
    void ThicknessesAreTheListValues();
    // Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row
    // added there.
    void LayoutHoldsAtEveryWindowSize_data();
    void LayoutHoldsAtEveryWindowSize();

private:
    QStringList Results() {
        QStringList texts;
        for (int i = 1; i <= 10; ++i)
            texts << Find<QLineEdit>(QStringLiteral("result%1").arg(i))->text();
        return texts;
    }
    QString Caption(int result) {
        return Find<QLabel>(QStringLiteral("resultCaption%1").arg(result))->text();
    }
};

// Inner size 1000 x 800, height 1000, wall 240, cushion and cover 100. The outer size is 1.48 x
// 1.28 m, so the masonry is 1.48 x 1.28 - 1 x 0.8 = 1.0944, shown 1.09, and the inner face is (1 +
// 0.8) x 2 x 1 = 3.60.
const QStringList kRectangular{"1.09", "0.25", "0.19", "3.60", "5.52",
                               "5.69", "3.36", "2.33", "0.63", "0.55"};
const QStringList kRound{"0.93", "0.22", "0.17", "3.14", "4.65",
                         "4.90", "2.79", "2.11", "0.53", "0.46"};

void NonStandardWellPanelTest::init() {
    Host([](QWidget* area) { return new NonStandardWellPanel(area); });
}

void NonStandardWellPanelTest::cleanup() {
    host_.reset();
}

void NonStandardWellPanelTest::NewPanelShowsTheDesignStateAndComputesNothing() {
    QCOMPARE(host_->panel()->windowTitle(), QStringLiteral("砖砌小型电缆手孔井计算"));
    QCOMPARE(Find<QComboBox>("wellKind")->currentText(), QStringLiteral("矩形砖砌井"));
    QCOMPARE(Find<QComboBox>("wallThickness")->currentText(), QStringLiteral("240（mm)"));
    QCOMPARE(Find<QComboBox>("cushionThickness")->currentText(), QStringLiteral("100（mm)"));
    QCOMPARE(Find<QComboBox>("coverThickness")->currentText(), QStringLiteral("100（mm)"));
    QVERIFY(Find<QLineEdit>("innerLength")->isVisible());
    QCOMPARE(Find<QLabel>("widthCaption")->text(), QStringLiteral("内净宽："));
    QCOMPARE(Results(), QStringList(10, QStringLiteral("0")));
    QCOMPARE(Caption(4), QStringLiteral("内壁抹灰："));
    QVERIFY(Find<QLineEdit>("result1")->isReadOnly());
    QVERIFY(!Find<WellDrawing>("planDrawing")->picture().isNull());
    QVERIFY(!Find<WellDrawing>("sectionDrawing")->picture().isNull());
}

void NonStandardWellPanelTest::TypingTheDimensionsComputesEveryResult() {
    Type("innerLength", QStringLiteral("1000"));
    QCOMPARE(Results(), QStringList(10, QStringLiteral("0")));  // no width or height yet
    Type("innerWidth", QStringLiteral("800"));
    QCOMPARE(Results(), QStringList(10, QStringLiteral("0")));
    Type("clearHeight", QStringLiteral("1000"));
    QCOMPARE(Results(), kRectangular);
    // Letters never reach the boxes; every digit does.
    Type("innerLength", QStringLiteral("12a345"));
    QCOMPARE(Find<QLineEdit>("innerLength")->text(), QStringLiteral("12345"));
}

void NonStandardWellPanelTest::ClearingTheHeightKeepsTheResults() {
    Type("innerLength", QStringLiteral("1000"));
    Type("innerWidth", QStringLiteral("800"));
    Type("clearHeight", QStringLiteral("1000"));
    Find<QLineEdit>("clearHeight")->clear();
    // Clearing a box does not blank the old results: they stay until width and height are both
    // above 0 again.
    QCOMPARE(Results(), kRectangular);
    Find<QComboBox>("wallThickness")->setCurrentIndex(0);  // no height: still nothing computed
    QCOMPARE(Results(), kRectangular);
    // A length of 0 is computed: only the width and height are tested.
    Type("clearHeight", QStringLiteral("1000"));
    Find<QComboBox>("wallThickness")->setCurrentIndex(5);
    // With a length of 0 and wall 240 the masonry is 0.48 x 1.28 - 0 = 0.6144, shown 0.61; 1.09
    // here would mean that the change was not computed.
    Find<QLineEdit>("innerLength")->clear();
    QCOMPARE(Find<QLineEdit>("result1")->text(), QStringLiteral("0.61"));
}

void NonStandardWellPanelTest::BrickAndConcreteDifferOnlyInTwoCaptions() {
    Type("innerLength", QStringLiteral("1000"));
    Type("innerWidth", QStringLiteral("800"));
    Type("clearHeight", QStringLiteral("1000"));
    Find<QComboBox>("wellKind")->setCurrentIndex(3);  // 矩形混凝土井
    QCOMPARE(Results(), kRectangular);
    // Captions count from 1 as the results do, so 4 and 5 are the inner and outer faces: plaster
    // for brick, formwork for concrete.
    QCOMPARE(Caption(4), QStringLiteral("内壁模板："));
    QCOMPARE(Caption(5), QStringLiteral("外壁模板："));
    QCOMPARE(Caption(6), QStringLiteral("挖土方："));
    Find<QComboBox>("wellKind")->setCurrentIndex(1);
    QCOMPARE(Caption(4), QStringLiteral("内壁抹灰："));
    QCOMPARE(Caption(5), QStringLiteral("外壁抹灰："));
}

void NonStandardWellPanelTest::ARoundKindHidesTheLengthAndTakesTheDiameter() {
    // A length that differs from the width shows that the round kinds leave it out: the results
    // must equal kRound although 3000 is still in the hidden box.
    Type("innerLength", QStringLiteral("3000"));
    Type("innerWidth", QStringLiteral("1000"));
    Type("clearHeight", QStringLiteral("1000"));
    Find<QComboBox>("wellKind")->setCurrentIndex(0);  // 圆形砖砌井
    QCOMPARE(Results(), kRound);
    QVERIFY(!Find<QLineEdit>("innerLength")->isVisible());
    QCOMPARE(Find<QLineEdit>("innerLength")->text(), QStringLiteral("3000"));
    QCOMPARE(Find<QLabel>("widthCaption")->text(), QStringLiteral("内径："));
    Find<QComboBox>("wellKind")->setCurrentIndex(2);  // 圆形混凝土井
    QCOMPARE(Results(), kRound);
    QCOMPARE(Caption(5), QStringLiteral("外壁模板："));
    Find<QComboBox>("wellKind")->setCurrentIndex(3);
    QVERIFY(Find<QLineEdit>("innerLength")->isVisible());
    QCOMPARE(Find<QLabel>("widthCaption")->text(), QStringLiteral("内净宽："));
    QCOMPARE(Find<QLineEdit>("result4")->text(), QStringLiteral("8.00"));  // (3 + 1) x 1 x 2
}

void NonStandardWellPanelTest::ThicknessesAreTheListValues() {
    Type("innerLength", QStringLiteral("1000"));
    Type("innerWidth", QStringLiteral("800"));
    Type("clearHeight", QStringLiteral("1000"));
    Find<QComboBox>("wallThickness")->setCurrentIndex(4);     // 200
    Find<QComboBox>("cushionThickness")->setCurrentIndex(1);  // 150
    Find<QComboBox>("coverThickness")->setCurrentIndex(2);    // 200
    // Moving the three lists off their defaults shows that the chosen thicknesses reach the
    // formulas: the excavation is (1.4 + 0.8) x (1.2 + 0.8) x (1 + 0.15 + 0.2) = 5.94.
    QCOMPARE(Results(), (QStringList{"0.88", "0.34", "0.34", "3.60", "5.20", "5.94", "3.58", "2.36",
                                     "0.90", "1.04"}));
}

void NonStandardWellPanelTest::LayoutHoldsAtEveryWindowSize_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("dimension");
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        // Kind 1 is rectangular brick and kind 2 round concrete, so two values cover both shapes,
        // with and without the length box, and both sets of captions.
        for (int kind : {1, 2}) {
            for (const char* dimension : {"1000", "9999", ""}) {
                QTest::addRow("%dx%d kind %d '%s'", size.width(), size.height(), kind, dimension)
                    << size << kind << QString::fromLatin1(dimension);
            }
        }
    }
}

void NonStandardWellPanelTest::LayoutHoldsAtEveryWindowSize() {
    QFETCH(QSize, window);
    QFETCH(int, kind);
    QFETCH(QString, dimension);
    Find<QComboBox>("wellKind")->setCurrentIndex(kind);
    for (const char* box : {"innerLength", "innerWidth", "clearHeight"}) Type(box, dimension);
    host_->Resize(window);
    QWidget* panel = host_->panel();
    const QStringList problems = layout_check::Problems(panel);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    for (int i = 1; i <= 10; ++i) {
        QVERIFY(layout_check::ShowsWholeText(Find<QLineEdit>(QStringLiteral("result%1").arg(i))));
    }
    // The drawings stand side by side under the results, each half their group's width.
    auto* plan = Find<WellDrawing>("planDrawing");
    auto* section = Find<WellDrawing>("sectionDrawing");
    const QWidget* quantities = Find<QLineEdit>("result1")->parentWidget();
    QCOMPARE(plan->y(), section->y());
    // The top edge is mapped into panel coordinates because y() alone is relative to the drawing's
    // own parent.
    QVERIFY(plan->mapTo(panel, QPoint(0, 0)).y() >= quantities->geometry().bottom());
    // Halving an odd width drops half a pixel, hence the tolerance of 1.
    QVERIFY(qAbs(plan->width() - quantities->width() / 2) <= 1);
    QVERIFY(plan->PictureRect().height() <= plan->width());
    // Every text of both drawings stays legible, also at the smallest window.
    for (const WellDrawing* drawing : {plan, section}) {
        QVERIFY2(drawing->SmallestTextShown() >= WellDrawing::kLegibleText,
                 qPrintable(QStringLiteral("%1 drawn %2 px wide")
                                .arg(drawing->objectName())
                                .arg(drawing->PictureRect().width())));
    }
}

// The generated .moc file has to be included after the class, because the class is declared in
// this source file and not in a header.
QTEST_MAIN(NonStandardWellPanelTest)
#include "non_standard_well_panel_test.moc"
