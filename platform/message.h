// A message box as a calculator's pure unit hands it to its panel: the text, the title and the
// icon. The panel shows it through platform/message_box. Any thread.
#pragma once

#include <QString>

namespace msg {

enum class Icon { None, Information, Warning, Error, Question };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::Information;
};

}  // namespace msg
