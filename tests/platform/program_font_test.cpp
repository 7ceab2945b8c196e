// The program's font draws Chinese text with the very glyphs, at the very places, that shaping
// gives it.
#include "platform/program_font.h"

#include <QApplication>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>
#include <algorithm>
#include <tuple>

namespace {

// One glyph drawn: where, from which face, which glyph.
using Glyph = std::tuple<qreal, qreal, QString, QString, quint32>;

// The glyphs of `text` laid out on one line in `font`, from left to right whatever runs the
// layout grouped them in.
QList<Glyph> LaidOut(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<Glyph> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            glyphs.append({positions[i].x(), positions[i].y(), face.familyName(), face.styleName(),
                           indexes[i]});
        }
    }
    std::sort(glyphs.begin(), glyphs.end());
    return glyphs;
}

// The font as it was before the program's font was applied: shaped.
QFont ShapedFont(const QFont& programFont) {
    QFont font = programFont;
    font.setStyleStrategy(
        QFont::StyleStrategy(programFont.styleStrategy() & ~QFont::PreferNoShaping));
    return font;
}

}  // namespace

class ProgramFontTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void chineseTextIsDrawnAsShapingDrawsIt_data();
    void chineseTextIsDrawnAsShapingDrawsIt();

private:
    QFont programFont_;
};

void ProgramFontTest::initTestCase() {
    programfont::Apply();
    programFont_ = QApplication::font();
    QCOMPARE(LaidOut(QStringLiteral("资源"), programFont_).size(), 2);
}

void ProgramFontTest::chineseTextIsDrawnAsShapingDrawsIt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("pixelSize");  // 0: the font's own size
    QTest::newRow("titles") << QStringLiteral("辅助计算区 资源下载区 辅助计算功能") << true << 0;
    QTest::newRow("tab titles") << QStringLiteral("图集下载资料下载程序下载") << false << 12;
    QTest::newRow("search hint") << QStringLiteral("请输入要搜索的图集编号") << false << 11;
    QTest::newRow("full-width punctuation")
        << QStringLiteral("注：“管道”（保温）、《规范》；——完成！？。，") << false << 0;
    QTest::newRow("symbols") << QStringLiteral("± × ÷ ≈ ≠ ≤ ≥ ∠ ∑ ∞ § № ☆ ℃ ① ㈠ Ⅻ 「」【】")
                             << false << 16;
    QTest::newRow("full-width digits") << QStringLiteral("１２３４５６７８９０．５") << false << 0;
    QTest::newRow("bold root") << QStringLiteral("图集下载") << true << 0;
}

void ProgramFontTest::chineseTextIsDrawnAsShapingDrawsIt() {
    QFETCH(QString, text);
    QFETCH(bool, bold);
    QFETCH(int, pixelSize);
    QFont font = programFont_;
    font.setBold(bold);
    if (pixelSize > 0) font.setPixelSize(pixelSize);
    QVERIFY(programFont_.styleStrategy() & QFont::PreferNoShaping);
    const QList<Glyph> drawn = LaidOut(text, font);
    QVERIFY(!drawn.isEmpty());
    QCOMPARE(drawn, LaidOut(text, ShapedFont(font)));
}

QTEST_MAIN(ProgramFontTest)
#include "program_font_test.moc"
