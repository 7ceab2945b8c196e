/*
 * Tests the panel from the outside: widgets are looked up by name, choices and prices are set on
 * them, and the text the panel then shows is compared. Qt Test calls init before and cleanup after
 * each test function and each data row, so no choice carries over from one to the next. Within a
 * function the steps do build on each other, since the sections and the price depend on what was
 * chosen before, so reordering them changes the expected numbers.
 */
#include "pricing/cable_residual_value_panel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the residual value panel offscreen: the choices' rules, the recomputation and the
// layout at both window sizes.
class CableResidualValuePanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void NewPanelComputesOnce();
    void MaterialSwapsOnlyADefaultPrice();
    void ArrangementShowsOrHidesTheExtraCores();
    void SectionsFollowEachOther();
    void LayoutHoldsAtBothSizes_data();
    void LayoutHoldsAtBothSizes();

private:
    QString Weight() { return Find<QLineEdit>("weight")->text(); }
    QString Value() { return Find<QLineEdit>("value")->text(); }
};

// The factory receives the parent widget from the host, so the panel is built inside it. Tests
// reach the panel through host_ afterwards.
void CableResidualValuePanelTest::init() {
    Host([](QWidget* area) { return new CableResidualValuePanel(area); });
}

void CableResidualValuePanelTest::cleanup() {
    host_.reset();
}

// Pins the starting state that the other tests build on. The weight is (3 x 35 + 2 x 16) x 8.9 /
// 1000 = 1.2193, shown as 1.22, and 1.22 x 60.45 = 73.749 gives 73.75.
void CableResidualValuePanelTest::NewPanelComputesOnce() {
    QCOMPARE(Find<QComboBox>("material")->currentText(), QStringLiteral("铜芯"));
    QCOMPARE(Find<QComboBox>("arrangement")->currentText(), QStringLiteral("3+2芯"));
    QCOMPARE(Find<QLabel>("mainCores")->text(), QStringLiteral(" 3×"));
    QCOMPARE(Find<QLabel>("extraCores")->text(), QStringLiteral("+ 2×"));
    QCOMPARE(Find<QComboBox>("mainSection")->currentText(), QStringLiteral("35mm2"));
    QCOMPARE(Find<QComboBox>("extraSection")->currentText(), QStringLiteral("16mm2"));
    QCOMPARE(Find<QLineEdit>("price")->text(), QStringLiteral("60.45"));
    QCOMPARE(Weight(), QStringLiteral("1.22"));
    QCOMPARE(Value(), QStringLiteral("73.75"));
    QVERIFY(Find<QLineEdit>("weight")->isReadOnly());
    QVERIFY(Find<QLineEdit>("value")->isReadOnly());
    QCOMPARE(host_->panel()->windowTitle(), QStringLiteral("电缆残值计算"));
}

// Goes from copper to aluminium with the default price untouched, then back with a typed one, so
// both outcomes of the price rule are seen on one panel.
void CableResidualValuePanelTest::MaterialSwapsOnlyADefaultPrice() {
    Choose(Find<QComboBox>("material"), QStringLiteral("铝芯"));
    QCOMPARE(Find<QLabel>("priceLabel")->text(), QStringLiteral("铝回收价："));
    QCOMPARE(Find<QLineEdit>("price")->text(), QStringLiteral("16"));
    QCOMPARE(Weight(), QStringLiteral("0.37"));
    QCOMPARE(Value(), QStringLiteral("5.92"));

    auto* price = Find<QLineEdit>("price");
    // Clearing comes first because keyClicks inserts into the text already there. An empty price
    // counts as zero and still yields a formatted value.
    price->clear();
    QCOMPARE(Value(), QStringLiteral("0.00"));
    QTest::keyClicks(price, QStringLiteral("5a0"));  // the letter never reaches the box
    QCOMPARE(price->text(), QStringLiteral("50"));
    QCOMPARE(Value(), QStringLiteral("18.50"));
    // 50 is not a default price, so it survives the change. Only the weight moves, from 0.37 to
    // 1.22, and 1.22 x 50 = 61.00.
    Choose(Find<QComboBox>("material"), QStringLiteral("铜芯"));
    QCOMPARE(Find<QLabel>("priceLabel")->text(), QStringLiteral("铜回收价："));
    QCOMPARE(price->text(), QStringLiteral("50"));
    QCOMPARE(Value(), QStringLiteral("61.00"));
}

// isVisible is also false for a child of a window that is not shown, so the later check that the
// box reappears at 4+1芯 is what ties the hiding to the arrangement.
void CableResidualValuePanelTest::ArrangementShowsOrHidesTheExtraCores() {
    auto* extra = Find<QComboBox>("extraSection");
    Choose(Find<QComboBox>("arrangement"), QStringLiteral("1芯"));
    QVERIFY(!extra->isVisible());
    QVERIFY(!Find<QLabel>("extraCores")->isVisible());
    QCOMPARE(Find<QLabel>("mainCores")->text(), QStringLiteral(" 1×"));
    QCOMPARE(Weight(),
             QStringLiteral("0.31"));  // 35 x 8.9 / 1000: the extra 16mm2 no longer counts
    Choose(Find<QComboBox>("mainSection"), QStringLiteral("1.5mm2"));
    QCOMPARE(Weight(), QStringLiteral("0.01"));
    QCOMPARE(Value(), QStringLiteral("0.60"));

    // The main section changes while the extra box is still hidden, yet the box must hold the
    // matching size once 4+1芯 shows it.
    Choose(Find<QComboBox>("mainSection"), QStringLiteral("300mm2"));
    Choose(Find<QComboBox>("arrangement"), QStringLiteral("4+1芯"));
    QVERIFY(extra->isVisible());
    QCOMPARE(Find<QLabel>("extraCores")->text(), QStringLiteral("+ 1×"));
    QCOMPARE(extra->currentText(), QStringLiteral("185mm2"));  // two sizes below the main one
    // An extra section smaller than the main one leaves the main one alone. The weight is (4 x 300
    // + 150) x 8.9 / 1000 = 12.015, shown as 12.02, and 12.02 x 60.45 = 726.609.
    Choose(extra, QStringLiteral("150mm2"));
    QCOMPARE(Find<QComboBox>("mainSection")->currentText(), QStringLiteral("300mm2"));
    QCOMPARE(Weight(), QStringLiteral("12.02"));
    QCOMPARE(Value(), QStringLiteral("726.61"));
}

// The two boxes drive each other, so this also guards against one change bouncing back: after
// 70mm2 pulls the main section up to 120mm2, the extra box must not be the reason for a further
// move.
void CableResidualValuePanelTest::SectionsFollowEachOther() {
    auto* main = Find<QComboBox>("mainSection");
    auto* extra = Find<QComboBox>("extraSection");
    Choose(extra, QStringLiteral("70mm2"));
    QCOMPARE(main->currentText(), QStringLiteral("120mm2"));
    Choose(main, QStringLiteral("35mm2"));
    QCOMPARE(extra->currentText(), QStringLiteral("16mm2"));
    // No size lies two steps above 240mm2, so the main section stays at 35mm2 even though the
    // extra one is larger.
    Choose(extra, QStringLiteral("240mm2"));
    QCOMPARE(main->currentText(), QStringLiteral("35mm2"));
    Choose(extra, QStringLiteral("10mm2"));
    QCOMPARE(main->currentText(), QStringLiteral("35mm2"));
    QCOMPARE(Weight(), QStringLiteral("1.11"));  // (105 + 20) x 8.9 / 1000
}

// The column names and types must match the QFETCH calls in the test. Each window size gets the
// same four prices, and the size goes into the row name to tell failures apart.
void CableResidualValuePanelTest::LayoutHoldsAtBothSizes_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QString>("price");
    for (const QSize& size : layout_check::CheckedWindowSizes()) {
        const QByteArray at =
            QByteArray::number(size.width()) + "x" + QByteArray::number(size.height());
        QTest::newRow(at + " normal") << size << QStringLiteral("60.45");
        QTest::newRow(at + " empty") << size << QString();
        QTest::newRow(at + " letters") << size << QStringLiteral("abc");
        // 12.33 kg/m at the largest price that still gives every digit of the value.
        QTest::newRow(at + " huge") << size << QStringLiteral("7305000000000");
    }
}

// The choices and the price are set before the resize, so the layout is checked with its final
// text. With 300mm2 chosen the extra section follows to 185mm2, which gives (1200 + 185) x 8.9 /
// 1000 = 12.33.
void CableResidualValuePanelTest::LayoutHoldsAtBothSizes() {
    QFETCH(QSize, window);
    QFETCH(QString, price);
    Choose(Find<QComboBox>("arrangement"), QStringLiteral("4+1芯"));
    Choose(Find<QComboBox>("mainSection"), QStringLiteral("300mm2"));
    // setText does not consult a validator, so the letters row can place text here that typing
    // could not.
    Find<QLineEdit>("price")->setText(price);
    host_->Resize(window);
    const QStringList problems = layout_check::Problems(host_->panel());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    for (const char* box : {"weight", "price", "value"}) {
        QVERIFY2(layout_check::ShowsWholeText(Find<QLineEdit>(box)), box);
    }
    // Only the huge price is longer than 12 characters. 12.33 x 7305000000000 = 90070650000000
    // must appear in full, not in exponent form.
    if (price.size() > 12) QCOMPARE(Value(), QStringLiteral("90070650000000.00"));
}

QTEST_MAIN(CableResidualValuePanelTest)
#include "cable_residual_value_panel_test.moc"
