// The only kind of address the program opens in a browser or shows as a page: http or https
// with a host. Addresses from outside (the server's replies, the catalogues, the settings file)
// pass through here, so that none can make the program open a local file or start a program.
#pragma once

#include <QString>

namespace web {

// `text` without the white space around it, when that is an http or https address with a host;
// an empty text otherwise. The caller opens what this returns: the address that was checked.
QString Address(const QString& text);

}  // namespace web
