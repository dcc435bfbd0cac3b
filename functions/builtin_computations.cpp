// SPDX-License-Identifier: MIT
#include "functions/builtin_computations.h"

namespace quor {

// Copies the entries of every module's list into one new vector, in the order named here and with
// duplicates kept; a further module's list must be added to the braces.
std::vector<FunctionEntry> BuiltinComputations() {
  std::vector<FunctionEntry> all;
  for (std::span<const FunctionEntry> list :
       {OperatorComputations(), TextComputations(), MatchingComputations(),
        NumericComputations(), GoniometricComputations(), DateTimeComputations(),
        FinancialComputations(), ConversionComputations(), FileComputations(),
        SystemComputations(), NumberWordComputations()})
    all.insert(all.end(), list.begin(), list.end());
  return all;
}

}  // namespace quor
