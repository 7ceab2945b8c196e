// Millimetres typed into a calculator's box, given in metres for its formulas.
#pragma once

#include <QString>

#include "platform/number_text.h"

namespace box_mm {

// The box's whole millimetres (the leading integer part of its text), in metres.
inline double WholeMetres(const QString& millimetres) {
    return num::Metres(num::WholeFromText(millimetres));
}

}  // namespace box_mm
