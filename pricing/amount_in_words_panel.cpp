#include "amount_in_words_panel.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/number_input.h"
#include "pricing/amount_in_words.h"

namespace {

// The window's design size; it grows when the font needs more room for the longest amount.
constexpr int kDesignWidth = 510;
constexpr int kDesignHeight = 150;

}  // namespace

AmountInWordsPanel::AmountInWordsPanel(QWidget* parent) : QDialog(parent) {
    setWindowTitle(amount_in_words::kCaption);

    // The prompt shows in the empty box and goes as soon as the user types, so the first
    // keystroke is a digit of the amount instead of an edit of the prompt.
    amount_ = new QLineEdit(this);
    amount_->setObjectName(QStringLiteral("amount"));
    amount_->setPlaceholderText(amount_in_words::kAmountPrompt);
    // An amount owed back is written with a minus sign and comes out as 负...
    num::RestrictInput(amount_, num::Input::SignedDecimal);

    auto* resultLabel = new QLabel(amount_in_words::kResultLabel, this);
    capital_ = new QLineEdit(amount_in_words::CapitalAmountText(0), this);
    capital_->setObjectName(QStringLiteral("capital"));
    capital_->setReadOnly(true);
    // Wide enough for the longest text an amount can give (every unit up to 万亿 written).
    const QString longest = amount_in_words::CapitalAmountText(-9999999999999.99);
    capital_->setMinimumWidth(capital_->fontMetrics().horizontalAdvance(longest) + 16);
    resultLabel->setBuddy(capital_);

    copy_ = new QPushButton(amount_in_words::kCopyButton, this);
    copy_->setObjectName(QStringLiteral("copy"));
    copy_->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    // The two lines stand in the middle of the window's height.
    grid->setRowStretch(0, 1);
    grid->addWidget(amount_, 1, 0, 1, 3);
    grid->addWidget(resultLabel, 2, 0);
    grid->addWidget(capital_, 2, 1);
    grid->addWidget(copy_, 2, 2);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(1, 1);

    connect(amount_, &QLineEdit::textChanged, this, [this](const QString& text) {
        capital_->setText(amount_in_words::CapitalAmountOfText(text));
    });
    connect(copy_, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(capital_->text()); });

    resize(minimumSizeHint().expandedTo(QSize(kDesignWidth, kDesignHeight)));
}
