// The sheet of special symbols in the work area: a read-only text box the user selects and
// copies symbols from. GUI thread only.
#pragma once

#include "platform/embedded_panel.h"

class QPlainTextEdit;

class SpecialSymbolsPanel : public EmbeddedPanel {
    Q_OBJECT
public:
    // The text box carries the object name "symbols".
    explicit SpecialSymbolsPanel(QWidget* workArea);

private:
    QPlainTextEdit* symbols_ = nullptr;
};
