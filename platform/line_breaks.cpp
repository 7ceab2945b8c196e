/*
 * Turns "\r\n" into "\n" in a copy, leaving the caller's text unchanged.
 */
#include "line_breaks.h"

namespace linebreaks {

QString CrLfToLf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace linebreaks
