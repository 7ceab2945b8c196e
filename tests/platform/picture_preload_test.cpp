// Pictures decoded ahead on a thread of their own are the pictures QPixmap would have loaded.
#include "platform/picture_preload.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

class PicturePreloadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void givesWhatAPixmapLoads();
    void takenInAnyOrderAndMoreThanOnce();
    void droppedUntaken();

private:
    QString File(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }
    static QImage Loaded(const QString& file) { return QPixmap(file).toImage(); }

    QTemporaryDir dir_;
    QStringList files_;
};

void PicturePreloadTest::initTestCase() {
    QVERIFY(dir_.isValid());
    // Half-transparent colours show a picture that is not premultiplied as a pixmap would be.
    QImage translucent(37, 21, QImage::Format_ARGB32);
    translucent.fill(Qt::transparent);
    {
        QPainter painter(&translucent);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(200, 40, 90, 130));
        painter.drawEllipse(QRectF(2, 2, 33, 17));
    }
    QVERIFY(translucent.save(File("translucent.png")));
    QImage opaque(19, 23, QImage::Format_RGB888);
    opaque.fill(QColor(10, 120, 230));
    opaque.setPixelColor(3, 4, QColor(250, 250, 0));
    QVERIFY(opaque.save(File("opaque.png")));
    QImage grey(9, 7, QImage::Format_Grayscale8);
    grey.fill(77);
    QVERIFY(grey.save(File("grey.png")));
    QFile text(File("text.png"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("no picture");
    text.close();
    QVERIFY(!QPixmap(QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png")).isNull());
    files_ = {File("translucent.png"),
              File("opaque.png"),
              File("grey.png"),
              File("text.png"),
              File("missing.png"),
              QStringLiteral(":/qt-project.org/qmessagebox/images/qtlogo-64.png")};
}

void PicturePreloadTest::givesWhatAPixmapLoads() {
    PicturePreload preload(files_);
    for (const QString& file : files_) {
        const QPixmap taken = preload.Take(file);
        QCOMPARE(taken.isNull(), QPixmap(file).isNull());
        QCOMPARE(taken.toImage(), Loaded(file));
        QCOMPARE(taken.hasAlphaChannel(), QPixmap(file).hasAlphaChannel());
    }
    QVERIFY(!Loaded(File("translucent.png")).isNull());
    QVERIFY(QPixmap(File("text.png")).isNull());
}

void PicturePreloadTest::takenInAnyOrderAndMoreThanOnce() {
    PicturePreload preload(files_);
    // The last first: the thread is still at the first ones.
    const QStringList backwards(files_.rbegin(), files_.rend());
    const QList<QPixmap> taken = preload.Take(backwards);
    QCOMPARE(taken.size(), backwards.size());
    for (qsizetype i = 0; i < backwards.size(); ++i)
        QCOMPARE(taken[i].toImage(), Loaded(backwards[i]));
    // Taken before, or never in the list: decoded on the spot.
    QCOMPARE(preload.Take(files_[0]).toImage(), Loaded(files_[0]));
    QCOMPARE(preload.Take(File("grey.png")).toImage(), Loaded(File("grey.png")));
    const QString other = File("other.png");
    QVERIFY(QImage(5, 5, QImage::Format_ARGB32).save(other));
    QCOMPARE(preload.Take(other).size(), QSize(5, 5));
}

void PicturePreloadTest::droppedUntaken() {
    // Nothing taken: the preload ends with its thread, whether it has finished or not.
    for (int i = 0; i < 20; ++i) PicturePreload preload(files_);
    PicturePreload empty({});
    QVERIFY(empty.Take(File("opaque.png")).size() == QSize(19, 23));
}

QTEST_MAIN(PicturePreloadTest)
#include "picture_preload_test.moc"
