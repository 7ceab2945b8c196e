// The program's texts break their lines with "\r\n", as its files store them and its server
// sends them; Qt's labels, boxes and text fields break at "\n" alone and would show the "\r".
#pragma once

#include <QString>

namespace linebreaks {

// `text` with every "\r\n" made "\n" (as a widget shows it); a lone "\r" or "\n" is kept.
QString CrLfToLf(QString text);

}  // namespace linebreaks
