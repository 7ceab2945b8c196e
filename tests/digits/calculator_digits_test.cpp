// Every calculator as this build compiled it, against the same calculators compiled without
// optimisation (the reference program), over the same seeded random cases: each result text
// must have the same digits. An optimiser that skips a rounding to single precision changes a
// last digit here, where a table of hand-picked cases may never meet it.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>
#include <string>

#include "calculator_cases.h"

namespace {

constexpr std::uint64_t kSeed = 20261218;
constexpr int kCount = 4000;

// The reference program's lines of one calculator.
QStringList ReferenceLines(const QString& name) {
    QStringList lines;
    const std::string command = std::string("'") + CALCULATOR_DIGITS_REFERENCE + "' --seed " +
                                std::to_string(kSeed) + " --count " + std::to_string(kCount) +
                                " --only " + name.toStdString();
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return lines;
    QByteArray output;
    char buffer[1 << 16];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) {
        output.append(buffer, qsizetype(n));
    }
    const QByteArray prefix = name.toUtf8() + '\t';
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith(prefix)) lines.push_back(QString::fromUtf8(line.mid(prefix.size())));
    }
    return lines;
}

std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const calculator_cases::Calculator& c : calculator_cases::All()) {
        names.push_back(c.name.toStdString());
    }
    return names;
}

class CalculatorDigits : public testing::TestWithParam<std::string> {};

TEST_P(CalculatorDigits, AreThoseOfTheUnoptimisedBuild) {
    const QString name = QString::fromStdString(GetParam());
    QStringList ours;
    for (const calculator_cases::Calculator& c : calculator_cases::All()) {
        if (c.name == name) ours = calculator_cases::Lines(c, kSeed, kCount);
    }
    const QStringList reference = ReferenceLines(name);
    ASSERT_EQ(ours.size(), kCount);
    // The draws reach many inputs: a generator stuck on one case would compare nothing.
    EXPECT_GT(QSet<QString>(ours.begin(), ours.end()).size(), kCount / 2);
    ASSERT_EQ(reference.size(), kCount) << "the reference program gave no cases of " << GetParam();
    int differing = 0;
    for (int i = 0; i < kCount; ++i) {
        if (ours[i] == reference[i]) continue;
        if (++differing <= 5) {
            ADD_FAILURE() << "case " << i << "\n  this build: " << ours[i].toStdString()
                          << "\n  reference:  " << reference[i].toStdString();
        }
    }
    EXPECT_EQ(differing, 0) << "of " << kCount << " cases";
}

INSTANTIATE_TEST_SUITE_P(Every, CalculatorDigits, testing::ValuesIn(Names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

}  // namespace
