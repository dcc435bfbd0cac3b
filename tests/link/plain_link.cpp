// SPDX-License-Identifier: MIT
// Linked against the static libraries the ordinary way, with no flag that pulls in whole
// archives: every built-in function must be there all the same.

#include <cstdio>

#include "engine/quor.h"

int main() {
  quor::TQuor quor;
  quor.SetExpression("1+2");
  const int sum = quor.AsInteger();
  quor.SetExpression("Length(Copy('abcd', 2, 2)) + Sqrt(16)");
  const int mixed = quor.AsInteger();
  if (sum != 3 || mixed != 6) {
    std::printf("1+2 gave %d, Length(Copy('abcd', 2, 2)) + Sqrt(16) gave %d\n", sum, mixed);
    return 1;
  }
  return 0;
}
