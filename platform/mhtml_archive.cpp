/*
 * Cuts the archive into lines, finds the boundary in the top headers and gathers the parts, each
 * with its headers and decoded body. One line cursor runs through the whole split: ParseHeaders
 * moves it past a header block, and SplitParts goes on from there. The page is then decoded to
 * text once and rewritten by plain text replacement, one other part at a time in archive order.
 */
#include "mhtml_archive.h"

#include <QList>
#include <QMap>
#include <QStringDecoder>

namespace mhtml {

namespace {

struct Part {
    QMap<QByteArray, QByteArray> headers;  // lower-case names
    QByteArray body;
};

// Header lines up to the first blank line, continuation lines folded in.
QMap<QByteArray, QByteArray> ParseHeaders(const QList<QByteArray>& lines, qsizetype& at) {
    QMap<QByteArray, QByteArray> headers;
    QByteArray last;
    for (; at < lines.size(); ++at) {
        const QByteArray& line = lines[at];
        if (line.trimmed().isEmpty()) {
            // Steps over the blank line, so that the caller's cursor stands on the first body
            // line.
            ++at;
            break;
        }
        // A folded line joins the header before it with one blank: "a: x" followed by a tab and
        // "y" gives "x y".
        if ((line.startsWith(' ') || line.startsWith('\t')) && !last.isEmpty()) {
            headers[last] += ' ' + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) continue;
        last = line.left(colon).trimmed().toLower();
        // A header named twice keeps its last value.
        headers[last] = line.mid(colon + 1).trimmed();
    }
    return headers;
}

// A parameter of a header value: boundary="..." or charset=utf-8.
QByteArray Parameter(const QByteArray& value, const QByteArray& name) {
    for (QByteArray piece : value.split(';')) {
        piece = piece.trimmed();
        const qsizetype eq = piece.indexOf('=');
        if (eq < 0 || piece.left(eq).trimmed().toLower() != name) continue;
        QByteArray v = piece.mid(eq + 1).trimmed();
        if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
        return v;
    }
    return QByteArray();
}

QByteArray MediaType(const QByteArray& contentType) {
    return contentType.split(';').value(0).trimmed().toLower();
}

// "=XX" is a byte in hex; a line ending in "=" continues on the next without a break.
QByteArray DecodeQuotedPrintable(const QList<QByteArray>& lines) {
    QByteArray out;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // "ab=" followed by "c" gives "abc": the sign is cut off and no break is added below.
        const bool soft = lines[n].endsWith('=');
        const QByteArray line = soft ? lines[n].chopped(1) : lines[n];
        for (qsizetype i = 0; i < line.size(); ++i) {
            bool ok = false;
            const int byte =
                line[i] == '=' && i + 2 < line.size() ? line.mid(i + 1, 2).toInt(&ok, 16) : 0;
            // Anything but two hex digits after "=" is no escape, and the "=" is copied as it
            // stands.
            if (ok && i + 2 < line.size()) {
                out += char(byte);
                i += 2;
            } else {
                out += line[i];
            }
        }
        // The split into lines took the breaks away; they are put back between lines, not after
        // the last.
        if (!soft && n + 1 < lines.size()) out += "\r\n";
    }
    return out;
}

QByteArray DecodeBody(const QList<QByteArray>& lines, const QByteArray& encoding) {
    const QByteArray enc = encoding.toLower();
    if (enc == "base64") return QByteArray::fromBase64(lines.join());
    if (enc == "quoted-printable") return DecodeQuotedPrintable(lines);
    // No break follows the last line, since the one before a boundary belongs to the boundary.
    return lines.join("\r\n");
}

QList<Part> SplitParts(const QByteArray& archive) {
    QList<QByteArray> lines = archive.split('\n');
    for (QByteArray& line : lines) {
        // Lines may end in "\r\n" or "\n"; without this a boundary line would not compare equal.
        if (line.endsWith('\r')) line.chop(1);
    }
    qsizetype at = 0;
    const auto top = ParseHeaders(lines, at);
    if (MediaType(top.value("content-type")) != "multipart/related") return {};
    const QByteArray boundary = "--" + Parameter(top.value("content-type"), "boundary");
    // Only the two dashes are left when the parameter is missing or empty, and a plain "--" line
    // would then pass for a boundary.
    if (boundary.size() <= 2) return {};

    QList<Part> parts;
    // Skip the preamble up to the first boundary.
    while (at < lines.size() && lines[at] != boundary) ++at;
    while (at < lines.size() && lines[at] == boundary) {
        ++at;
        Part part;
        part.headers = ParseHeaders(lines, at);
        QList<QByteArray> body;
        // Stops at the next boundary, the closing one, or the end of the text, so a last part
        // without a closing boundary is still kept.
        while (at < lines.size() && lines[at] != boundary && lines[at] != boundary + "--") {
            body.append(lines[at++]);
        }
        part.body = DecodeBody(body, part.headers.value("content-transfer-encoding"));
        parts.append(part);
        if (at < lines.size() && lines[at] == boundary + "--") break;
    }
    return parts;
}

// Only the media type goes into the URL, without its parameters: "text/css; charset=utf-8" gives
// "data:text/css;base64,...".
QString DataUrl(const Part& part) {
    const QByteArray type = MediaType(part.headers.value("content-type"));
    return QStringLiteral("data:") +
           QString::fromLatin1(type.isEmpty() ? "application/octet-stream" : type) +
           QStringLiteral(";base64,") + QString::fromLatin1(part.body.toBase64());
}

}  // namespace

QString InlinedPage(const QByteArray& archive) {
    const QList<Part> parts = SplitParts(archive);
    qsizetype pageIndex = -1;
    for (qsizetype i = 0; i < parts.size() && pageIndex < 0; ++i) {
        if (MediaType(parts[i].headers.value("content-type")) == "text/html") pageIndex = i;
    }
    if (pageIndex < 0) return QString();

    const Part& page = parts[pageIndex];
    QByteArray charset = Parameter(page.headers.value("content-type"), "charset");
    if (charset.isEmpty()) charset = "UTF-8";
    QStringDecoder decoder(charset.constData());
    // A charset name Qt does not know is read as UTF-8.
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    QString html = decoder.decode(page.body);

    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i == pageIndex) continue;
        const QString url = DataUrl(parts[i]);
        const QByteArray location = parts[i].headers.value("content-location");
        // Replacing an empty text would insert the URL between all characters, hence the check
        // here and for the id below.
        if (!location.isEmpty()) html.replace(QString::fromUtf8(location), url);
        QByteArray id = parts[i].headers.value("content-id");
        // The header writes the id in angle brackets but references do not: `<img1@x>` is looked
        // for as "cid:img1@x".
        if (id.startsWith('<') && id.endsWith('>')) id = id.mid(1, id.size() - 2);
        if (!id.isEmpty()) html.replace(QStringLiteral("cid:") + QString::fromUtf8(id), url);
    }
    return html;
}

}  // namespace mhtml
