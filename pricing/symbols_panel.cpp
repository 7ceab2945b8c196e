#include "symbols_panel.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "platform/line_breaks.h"
#include "platform/text_colours.h"
#include "pricing/symbol_sheet.h"

namespace {

// The box stands 40 pixels in from every side of the panel.
constexpr int kInset = 40;
constexpr int kFontPixels = 16;

}  // namespace

SpecialSymbolsPanel::SpecialSymbolsPanel(QWidget* workArea) : EmbeddedPanel(workArea) {
    setWindowTitle(symbol_sheet::kCaption);

    symbols_ = new QPlainTextEdit(this);
    symbols_->setObjectName(QStringLiteral("symbols"));
    symbols_->setPlainText(linebreaks::CrLfToLf(symbol_sheet::Sheet()));
    symbols_->setReadOnly(true);
    symbols_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    symbols_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The sheet is taller than the box in a small window: a scroll bar then keeps its last
    // lines within reach.
    symbols_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    symbols_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QFont font = symbols_->font();
    font.setPixelSize(kFontPixels);
    symbols_->setFont(font);
    QPalette palette = symbols_->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, colours::kComputed);
    symbols_->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    layout->addWidget(symbols_);
}
