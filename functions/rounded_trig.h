// SPDX-License-Identifier: MIT
#pragma once

namespace quor::math {

// The sine and cosine of a double, rounded to a double: bit for bit what rounding the C
// library's extended-precision sinl/cosl gives, which is what every Sin and Cos of the
// engine stores. The C library reduces the argument to 128 bits of pi for every call;
// these reduce it in extended precision, evaluate the series, and return the rounded
// value whenever their error bound proves that sinl/cosl round to the same double. Only
// the rare argument where that proof fails (about one in fifty) pays for the library's
// call.
double RoundedSin(double x);
double RoundedCos(double x);

}  // namespace quor::math
