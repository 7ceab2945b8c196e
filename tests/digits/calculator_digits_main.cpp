// Prints every calculator's cases, one line each ("name<TAB>inputs -> results"), for comparing
// the digits of two builds:
//   calculator_digits [--seed S] [--count N] [--only NAME]
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calculator_cases.h"

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    int count = 1000;
    QString only;
    // Options come as a name and its value, hence the step of two. A last option without a value
    // leaves value null and ends in the usage message with exit code 2.
    for (int i = 1; i < argc; i += 2) {
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (value && std::strcmp(argv[i], "--seed") == 0) {
            seed = std::strtoull(value, nullptr, 10);
        } else if (value && std::strcmp(argv[i], "--count") == 0) {
            // Text that is no number gives 0, and then no lines are printed.
            count = std::atoi(value);
        } else if (value && std::strcmp(argv[i], "--only") == 0) {
            only = QString::fromUtf8(value);
        } else {
            std::fprintf(stderr, "usage: %s [--seed S] [--count N] [--only NAME]\n", argv[0]);
            return 2;
        }
    }
    for (const calculator_cases::Calculator& c : calculator_cases::All()) {
        // The match is exact, case included; a name that matches no calculator prints nothing and
        // still returns 0.
        if (!only.isEmpty() && c.name != only) continue;
        const QByteArray name = c.name.toUtf8();
        for (const QString& line : calculator_cases::Lines(c, seed, count)) {
            std::printf("%s\t%s\n", name.constData(), line.toUtf8().constData());
        }
    }
    return 0;
}
