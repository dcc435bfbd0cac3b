// SPDX-License-Identifier: MIT
#pragma once

namespace quor::math {

// The sine and cosine of a double, rounded to a double: bit for bit what rounding the C
// library's extended-precision sinl/cosl gives, which is what every Sin and Cos of the
// engine stores. The C library reduces the argument to 128 bits of pi for every call;
// these compute the value with a proven error bound and return it rounded whenever the
// bound shows that sinl/cosl round to the same double. On a processor with FMA the value
// is a double-double from SSE2 arithmetic, good to 2^-66, which leaves about one argument
// in five hundred undecided; those, and every argument elsewhere, are tried in extended
// precision (undecided about one in fifty), and the rest pay for the library's call.
double RoundedSin(double x);
double RoundedCos(double x);

}  // namespace quor::math
