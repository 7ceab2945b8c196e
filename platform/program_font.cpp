/*
 * ORs one flag into the application font's style strategy, so flags already set there survive.
 */
#include "program_font.h"

#include <QApplication>
#include <QFont>

namespace programfont {

void Apply() {
    QFont font = QApplication::font();
    font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    QApplication::setFont(font);
}

}  // namespace programfont
