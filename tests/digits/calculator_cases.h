// Every calculator over seeded random inputs of the kinds a user types, each case written as one
// line: what was typed and chosen, then the texts the calculator shows. Two builds of the
// calculators (another compiler, another optimisation) must write the same lines: a value held
// in single precision is rounded the same way whatever compiled it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace calculator_cases {

// The draws of one calculator's cases, from one seed.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // A whole number in [low, high].
    int Whole(int low, int high);
    // An index into a list of `count` entries.
    int Index(int count) { return Whole(0, count - 1); }
    bool Chance(double probability);
    // A number in [low, high] typed with exactly `decimals` decimals ("1763", "2.35"), or with
    // more where no number of the range has so few.
    QString Typed(double low, double high, int decimals);
    // As Typed, with 0 to `maxDecimals` decimals, trailing zeros dropped as a user would type it.
    QString TypedUpTo(double low, double high, int maxDecimals);
    // One of the texts.
    QString Pick(const QStringList& texts) { return texts.at(Index(int(texts.size()))); }

private:
    std::mt19937_64 engine_;
};

struct Calculator {
    QString name;
    // Draws one case's inputs and gives its line: the inputs, " -> ", the shown results.
    std::function<QString(Random&)> oneCase;
};

std::vector<Calculator> QuantityCalculators();
std::vector<Calculator> PricingCalculators();
std::vector<Calculator> All();

// `count` cases of one calculator; its seed is `seed` mixed with the calculator's name, so that
// adding a calculator changes no other's cases.
QStringList Lines(const Calculator& calculator, std::uint64_t seed, int count);

// A case's line: the inputs, " -> ", the results, each list joined by "|"; a line break inside a
// text is written as "\n", so that every case stays one line of the output.
QString Line(const QStringList& inputs, const QStringList& results);
QString Joined(const QStringList& texts);

}  // namespace calculator_cases
