/*
 * Draws random decimals directly as text and turns a calculator and a seed into a reproducible
 * list of case lines. Lines sets up one generator for the calculator and hands it to oneCase again
 * and again, so a case starts where the draws of the one before it ended. The order of draws is
 * therefore part of the result: one draw more or less shifts what follows.
 */
#include "calculator_cases.h"

#include <QCryptographicHash>
#include <cmath>

namespace calculator_cases {

int Random::Whole(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

bool Random::Chance(double probability) {
    return std::bernoulli_distribution(probability)(engine_);
}

QString Random::Typed(double low, double high, int decimals) {
    double scale = std::pow(10.0, decimals);
    // With 0 decimals, 0.05 to 0.2 has ceil 1 above floor 0; one more decimal gives units 1 to 2,
    // so 0.1 or 0.2.
    while (std::ceil(low * scale) > std::floor(high * scale)) {
        ++decimals;
        scale *= 10;
    }
    const auto first = static_cast<long long>(std::ceil(low * scale));
    const auto last = static_cast<long long>(std::floor(high * scale));
    const long long units = std::uniform_int_distribution<long long>(first, last)(engine_);
    // Whole units written with the point put in: no binary value stands between draw and text.
    QString digits = QString::number(units < 0 ? -units : units);
    if (decimals > 0) {
        // Padding keeps a digit before the point: 5 units with 2 decimals become 005, then 0.05.
        digits = digits.rightJustified(decimals + 1, u'0');
        digits.insert(digits.size() - decimals, u'.');
    }
    return units < 0 ? QStringLiteral("-") + digits : digits;
}

QString Random::TypedUpTo(double low, double high, int maxDecimals) {
    QString text = Typed(low, high, Whole(0, maxDecimals));
    if (text.contains(u'.')) {
        while (text.endsWith(u'0')) text.chop(1);
        if (text.endsWith(u'.')) text.chop(1);
    }
    return text;
}

std::vector<Calculator> All() {
    std::vector<Calculator> all = QuantityCalculators();
    for (Calculator& c : PricingCalculators()) all.push_back(std::move(c));
    return all;
}

QStringList Lines(const Calculator& calculator, std::uint64_t seed, int count) {
    const QByteArray digest =
        QCryptographicHash::hash(calculator.name.toUtf8(), QCryptographicHash::Sha1);
    std::uint64_t mixed = seed;
    // Unsigned arithmetic wraps on overflow, and the cast gives the same bytes whether char is
    // signed or not.
    for (int i = 0; i < 8; ++i) mixed = mixed * 131 + static_cast<unsigned char>(digest[i]);
    Random random(mixed);
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) lines.push_back(calculator.oneCase(random));
    return lines;
}

QString Line(const QStringList& inputs, const QStringList& results) {
    QString line = Joined(inputs) + QStringLiteral(" -> ") + Joined(results);
    // The pair goes first, or it would be written as two breaks.
    line.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    line.replace(u'\n', QStringLiteral("\\n"));
    line.replace(u'\r', QStringLiteral("\\n"));
    return line;
}

QString Joined(const QStringList& texts) {
    return texts.join(u'|');
}

}  // namespace calculator_cases
