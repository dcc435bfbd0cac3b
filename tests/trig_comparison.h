// SPDX-License-Identifier: MIT
#pragma once

// Counts the arguments where the fast sine or cosine is not the library's extended-precision
// value rounded to a double, and reports the first few.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ios>

#include "functions/rounded_trig.h"

namespace quor::math {

struct TrigComparison {
  long checked = 0;
  long differing = 0;
  void Check(double x) {
    ++checked;
    const double sine = static_cast<double>(sinl(x));
    const double cosine = static_cast<double>(cosl(x));
    const double fastSine = RoundedSin(x);
    const double fastCosine = RoundedCos(x);
    if (SameBits(sine, fastSine) && SameBits(cosine, fastCosine)) return;
    if (++differing <= 5)
      ADD_FAILURE() << std::hexfloat << "x=" << x << " sin " << fastSine << " instead of " << sine
                    << ", cos " << fastCosine << " instead of " << cosine;
  }
  static bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
};

}  // namespace quor::math
