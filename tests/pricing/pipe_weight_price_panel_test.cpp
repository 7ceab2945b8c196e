/*
 * Runs the panel as a user would: values go into its boxes by name and the results are read back
 * as shown text. Each test function, and each row of its data, gets a newly built panel from init,
 * so a typed price or a picked material never carries over. The expected totals come from the
 * weight as displayed, rounded to two decimals, times the price. The layout tests resize the host
 * and then inspect the geometry of the boxes, captions and note.
 */
#include "pricing/pipe_weight_price_panel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "tests/support/hosted_panel_fixture.h"
#include "tests/support/panel_layout_check.h"

// Drives the pipe weight panel hosted in a work area: recomputation on every change, the
// material's default price, and the layout at the checked window sizes.
class PipeWeightPricePanelTest : public QObject, protected layout_check::HostedPanelFixture {
    Q_OBJECT
private slots:
    // Qt Test finds the private slots by name: init and cleanup run around each test function and
    // data row, and a slot ending in _data fills the table for the one it is named after.
    void init();
    void cleanup();
    void ComputesWhenCreated();
    void EveryInputRecomputes_data();
    void EveryInputRecomputes();
    void MaterialReplacesATypedPrice();
    void ShownMaterialPickedAgainResetsThePrice();
    void LettersAreRefusedAndEveryDigitKept();
    void SixFieldsStandInOneRowWhereTheyFit_data();
    void SixFieldsStandInOneRowWhereTheyFit();
    void LayoutHoldsAtEveryWindowSize_data();
    void LayoutHoldsAtEveryWindowSize();

private:
    QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }
};

namespace {

// The work area becomes the parent and so owns the panel; nothing here deletes it directly.
QWidget* Make(QWidget* area) {
    return new PipeWeightPricePanel(area);
}

}  // namespace

void PipeWeightPricePanelTest::init() {
    Host(&Make);
}

void PipeWeightPricePanelTest::cleanup() {
    host_.reset();
}

// Worked through: (108 - 4) * 4 * 0.02466 * 1.032 = 10.587, shown as 10.59. The total is 10.59 *
// 6.17 = 65.34; with the unrounded weight it would be 65.32.
void PipeWeightPricePanelTest::ComputesWhenCreated() {
    QCOMPARE(host_->panel()->windowTitle(), QStringLiteral("管道重量及价格换算"));
    QCOMPARE(Find<QComboBox>("material")->currentText(), QStringLiteral("镀锌钢管"));
    QCOMPARE(Text("diameter"), QStringLiteral("108"));
    QCOMPARE(Text("wall"), QStringLiteral("4.0"));
    QCOMPARE(Text("price"), QStringLiteral("6.17"));
    QCOMPARE(Text("weight"), QStringLiteral("10.59"));
    QCOMPARE(Text("total"), QStringLiteral("65.34"));
    QVERIFY(Find<QLineEdit>("weight")->isReadOnly());
    QVERIFY(Find<QLineEdit>("total")->isReadOnly());
    QVERIFY(Find<QLabel>("note")->text().startsWith(QStringLiteral(
        "当前镀锌钢管重量计算公式：（外径-壁厚）*壁厚*0.02466*1.032 = 每米重量。\n\n")));
}

void PipeWeightPricePanelTest::EveryInputRecomputes_data() {
    QTest::addColumn<QByteArray>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("total");
    QTest::newRow("diameter") << QByteArray("diameter") << QStringLiteral("57")
                              << QStringLiteral("5.40") << QStringLiteral("33.32");
    // A thinner wall also changes the last factor. (108 - 2) * 2 * 0.02466 is 5.228, which 1.032
    // would turn into 5.40; the expected 5.56 needs a factor of about 1.064.
    QTest::newRow("wall, next band") << QByteArray("wall") << QStringLiteral("2")
                                     << QStringLiteral("5.56") << QStringLiteral("34.31");
    QTest::newRow("price") << QByteArray("price") << QStringLiteral("10") << QStringLiteral("10.59")
                           << QStringLiteral("105.90");
    // An empty box counts as 0 and the result may go negative: (0 - 4) * 4 * 0.02466 * 1.032 =
    // -0.41, and -0.41 * 6.17 = -2.53.
    QTest::newRow("emptied diameter") << QByteArray("diameter") << QString()
                                      << QStringLiteral("-0.41") << QStringLiteral("-2.53");
}

void PipeWeightPricePanelTest::EveryInputRecomputes() {
    QFETCH(QByteArray, box);
    QFETCH(QString, typed);
    QFETCH(QString, weight);
    QFETCH(QString, total);
    SetText(box.constData(), typed);
    QCOMPARE(Text("weight"), weight);
    QCOMPARE(Text("total"), total);
}

void PipeWeightPricePanelTest::MaterialReplacesATypedPrice() {
    Type("price", QStringLiteral("9.9"));
    QComboBox* material = Find<QComboBox>("material");
    // Welded pipe has no extra factor: 104 * 4 * 0.02466 = 10.26, and 10.26 * 5.16 = 52.94.
    material->setCurrentIndex(1);
    QCOMPARE(Text("price"), QStringLiteral("5.16"));
    QCOMPARE(Text("weight"), QStringLiteral("10.26"));
    QCOMPARE(Text("total"), QStringLiteral("52.94"));
    QVERIFY(Find<QLabel>("note")->text().startsWith(QStringLiteral("焊接钢管重量计算公式")));
    material->setCurrentIndex(3);
    QCOMPARE(Text("price"), QStringLiteral("31.31"));
    QCOMPARE(Text("total"), QStringLiteral("324.37"));
    // Going back brings the material's default of 6.17, not the 9.9 typed at the start.
    material->setCurrentIndex(0);
    QCOMPARE(Text("price"), QStringLiteral("6.17"));
    QCOMPARE(Text("total"), QStringLiteral("65.34"));
}

void PipeWeightPricePanelTest::ShownMaterialPickedAgainResetsThePrice() {
    SetText("price", QStringLiteral("9.9"));
    QCOMPARE(Text("total"), QStringLiteral("104.84"));
    // Picking the item already shown leaves the index as it is, so Qt sends no index change. The
    // panel has to react to the pick itself for the price to be reset.
    PickShownItem("material");
    QCOMPARE(Find<QComboBox>("material")->currentIndex(), 0);
    QCOMPARE(Text("price"), QStringLiteral("6.17"));
    QCOMPARE(Text("total"), QStringLiteral("65.34"));

    Find<QComboBox>("material")->setCurrentIndex(3);
    SetText("price", QStringLiteral("30"));
    PickShownItem("material");
    QCOMPARE(Text("price"), QStringLiteral("31.31"));
    QCOMPARE(Text("total"), QStringLiteral("324.37"));
}

void PipeWeightPricePanelTest::LettersAreRefusedAndEveryDigitKept() {
    QLineEdit* diameter = Find<QLineEdit>("diameter");
    // Refused characters are dropped one by one while the rest of the typing goes on. The minus
    // sign is among them.
    Type(diameter, QStringLiteral("2a1-9.x5"));
    QCOMPARE(diameter->text(), QStringLiteral("219.5"));
    // Four more digits make five decimals, none of them rounded or cut off.
    QTest::keyClicks(diameter, QStringLiteral("5555"));
    QCOMPARE(diameter->text(), QStringLiteral("219.55555"));
}

// The six captions stand in one row, their boxes in the row below, wherever the panel is as
// wide as the boxes need (their longest results included); in two rows of three only below that.
void PipeWeightPricePanelTest::SixFieldsStandInOneRowWhereTheyFit_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("rows");
    // One row needs 956 px with the boxes sized for the longest results; the panel is 620 px
    // wide at 1010x650 and 1015 px at 1800x1000.
    QTest::newRow("1010x650") << QSize(1010, 650) << 2;
    QTest::newRow("1800x1000") << QSize(1800, 1000) << 1;
}

void PipeWeightPricePanelTest::SixFieldsStandInOneRowWhereTheyFit() {
    QFETCH(QSize, window);
    QFETCH(int, rows);
    host_->Resize(window);
    // Sets of top edges: widgets in one row share the same value, so the size of each set is the
    // number of rows.
    QSet<int> captionTops;
    QSet<int> boxTops;
    for (const char* name : {"material", "diameter", "wall", "weight", "price", "total"}) {
        const QWidget* box = Find<QWidget>(name);
        boxTops << box->geometry().top();
        for (const QLabel* caption : Find<QGroupBox>("group")->findChildren<QLabel*>()) {
            // Captions are matched by the box they are the buddy of, so a caption without its
            // buddy would not be counted.
            if (caption->buddy() == box) captionTops << caption->geometry().top();
        }
    }
    QCOMPARE(captionTops.size(), rows);
    QCOMPARE(boxTops.size(), rows);
    const QStringList problems = layout_check::Problems(host_->panel());
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void PipeWeightPricePanelTest::LayoutHoldsAtEveryWindowSize_data() {
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("wall");
    QTest::addColumn<QString>("price");
    QTest::newRow("normal") << "108"
                            << "4.0"
                            << "6.17";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
    // The weight grows with (diameter - wall) * wall, which peaks when the wall is half the
    // diameter. This wall is therefore close to the heaviest pipe for 999999.
    QTest::newRow("large weight") << "999999"
                                  << "499999"
                                  << "999";
    // -24660000000 kg/m of welded pipe at 999 元/kg: a total of 18 characters.
    QTest::newRow("most negative") << "0"
                                   << "1000000"
                                   << "999";
}

// Every digit of every result shows, and nothing is clipped or overlaps, at both sizes.
void PipeWeightPricePanelTest::LayoutHoldsAtEveryWindowSize() {
    QFETCH(QString, diameter);
    QFETCH(QString, wall);
    QFETCH(QString, price);
    for (int material = 0; material < 4; ++material) {
        // The material comes first, because choosing one puts its default price over whatever the
        // price box holds.
        Find<QComboBox>("material")->setCurrentIndex(material);
        Find<QLineEdit>("diameter")->setText(diameter);
        Find<QLineEdit>("wall")->setText(wall);
        Find<QLineEdit>("price")->setText(price);
        for (const QSize window : layout_check::CheckedWindowSizes()) {
            host_->Resize(window);
            for (const char* box : {"diameter", "wall", "price", "weight", "total"}) {
                // The box name serves as the failure message, since the loop would not otherwise
                // tell which one was cut off.
                QVERIFY2(layout_check::ShowsWholeText(Find<QLineEdit>(box)), box);
            }
            const QStringList problems = layout_check::Problems(host_->panel());
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
            // The note starts under the group box, indented.
            const QRect group = Find<QGroupBox>("group")->geometry();
            const QRect note = Find<QLabel>("note")->geometry();
            QCOMPARE(note.left(), group.left() + 20);
            // QRect::bottom is the last pixel row inside the group box, so the gap is counted from
            // there.
            QVERIFY(note.top() >= group.bottom() + 30);
        }
    }
}

// Creates the QApplication that widgets need before running the slots. The moc file is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(PipeWeightPricePanelTest)
#include "pipe_weight_price_panel_test.moc"
