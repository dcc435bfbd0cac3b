// SPDX-License-Identifier: MIT
#pragma once

// Varied numeric expressions over the variables X and Y, each written for Quor and for
// muParser (the same formula; only the function names are spelt differently).

#include <cstdint>
#include <string>
#include <vector>

namespace quor::bench {

struct ExpressionPair {
  std::string quor;
  std::string muparser;
};

// `count` distinct expressions from `seed`.
std::vector<ExpressionPair> GenerateExpressions(int count, uint64_t seed);

}  // namespace quor::bench
