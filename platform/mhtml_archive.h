// Single-file web pages (MHTML archives, multipart/related) opened as ordinary pages.
//
// The web engine shows an archive's page with scripts switched off, which leaves a stored
// calculator page dead. We unpack the archive instead: its first text/html part becomes the
// page, and every reference to another part (by its Content-Location or as cid:<Content-ID>)
// is replaced with a data: URL of that part, so the page needs nothing outside itself.
#pragma once

#include <QByteArray>
#include <QString>

namespace mhtml {

// The page of the archive with its parts inlined; null when the bytes are not an archive with
// an HTML part.
QString InlinedPage(const QByteArray& archive);

}  // namespace mhtml
