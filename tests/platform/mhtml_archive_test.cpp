/*
 * Checks that a saved web archive is turned into one HTML page that needs no other part. The small
 * archive runs through header parsing, part decoding and the replacement of cid references by data
 * URIs; a stored archive repeats the main checks on a real page. Input without an HTML page must
 * give a null string.
 */
#include "platform/mhtml_archive.h"

#include <gtest/gtest.h>

#include <QFile>

namespace {

// A small archive as browsers save it: folded headers, a quoted-printable page with soft line
// breaks and =XX bytes, a stylesheet found by Content-Location and a picture found by cid.
const QByteArray kArchive =
    "From: <Saved by a browser>\r\n"
    "MIME-Version: 1.0\r\n"
    "Content-Type: multipart/related;\r\n"
    "\ttype=\"text/html\";\r\n"
    "\tboundary=\"----B\"\r\n"
    "\r\n"
    "preamble\r\n"
    "------B\r\n"
    "Content-Type: text/html; charset=utf-8\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "\r\n"
    "<html><head><link rel=3D\"stylesheet\" href=3D\"cid:css-1@x\"></head><bo=\r\n"
    "dy><img src=3D\"cid:img-2@x\"><p>=E9=85=8D=E7=94=B5=E7=AE=B1</p>\r\n"
    "<script>var a =3D 1;</script></body></html>\r\n"
    "------B\r\n"
    "Content-Type: text/css\r\n"
    "Content-Transfer-Encoding: quoted-printable\r\n"
    "Content-Location: cid:css-1@x\r\n"
    "\r\n"
    "p { color: red; }\r\n"
    "------B\r\n"
    "Content-Type: image/svg+xml\r\n"
    "Content-Transfer-Encoding: base64\r\n"
    "Content-ID: <img-2@x>\r\n"
    "\r\n"
    "PHN2Zy8+\r\n"
    "------B--\r\n";

TEST(MhtmlArchive, PageWithItsPartsInlined) {
    const QString page = mhtml::InlinedPage(kArchive);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html><head>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<body>")));  // soft break joined
    EXPECT_TRUE(page.contains(QStringLiteral("<p>配电箱</p>\r\n<script>var a = 1;</script>")));
    // The line break before a boundary belongs to the boundary, so the stylesheet is encoded
    // without a trailing CR LF. With one, the base64 text would differ.
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"data:text/css;base64,") +
                              QString::fromLatin1(QByteArray("p { color: red; }").toBase64()) +
                              u'"'));
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"data:image/svg+xml;base64,PHN2Zy8+\"")));
    // Covers both ways of naming a part, the Content-Location of the stylesheet and the Content-ID
    // of the picture, whose angle brackets are not part of the reference.
    EXPECT_FALSE(page.contains(QStringLiteral("cid:")));
}

TEST(MhtmlArchive, NotAnArchive) {
    EXPECT_TRUE(mhtml::InlinedPage("<html></html>").isNull());
    EXPECT_TRUE(mhtml::InlinedPage(QByteArray()).isNull());
    // A well-formed archive whose only part is plain text: the multipart header alone is not
    // enough, an HTML part has to be there.
    EXPECT_TRUE(mhtml::InlinedPage("Content-Type: multipart/related; boundary=\"x\"\r\n\r\n--x\r\n"
                                   "Content-Type: text/plain\r\n\r\nhi\r\n--x--\r\n")
                    .isNull());
}

TEST(MhtmlArchive, TheStoredPriceCalculatorUnpacks) {
    // Read from the source tree through a path fixed at build time, so the test needs that tree in
    // place when it runs.
    QFile file(QStringLiteral(ZSB_SOURCE_DIR "/resources/基业配电箱箱体价格计算器.mht"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString page = mhtml::InlinedPage(file.readAll());
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page.contains(QStringLiteral("<script")));
    EXPECT_TRUE(page.contains(QStringLiteral("基业配电箱箱体价格计算器")));
    EXPECT_FALSE(page.contains(QStringLiteral("cid:")));
}

}  // namespace
