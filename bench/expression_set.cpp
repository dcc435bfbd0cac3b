// SPDX-License-Identifier: MIT
#include "bench/expression_set.h"

#include <cstdio>
#include <unordered_set>

#include "bench/random.h"

namespace quor::bench {
namespace {

// Builds random formulas as pairs of texts that differ only in how function names are spelt.
// GenerateExpressions seeds one Random and calls Grow for each candidate; Grow recurses and
// appends each piece to both texts, so they stay in step. The choices all come from that one
// generator, so adding or reordering a draw changes the expressions that follow.
struct Function {
  const char* quor;
  const char* muparser;
  int arity;
};

const Function kFunctions[] = {
    {"Sin", "sin", 1},   {"Cos", "cos", 1}, {"Tan", "tan", 1},       {"Sqrt", "sqrt", 1},
    {"Abs", "abs", 1},   {"Exp", "exp", 1}, {"Ln", "ln", 1},         {"ArcTan", "atan", 1},
    {"Max", "max", 2},   {"Min", "min", 2},
};
constexpr int kFunctionCount = sizeof kFunctions / sizeof kFunctions[0];
// Grow picks with Below(4), which leaves out the terminating NUL; a fifth operator needs that
// bound raised too.
const char kOperators[] = "+-*/";

// Appends the same random subtree to both texts.
void Grow(Random& r, int depth, ExpressionPair& out) {
  auto both = [&out](const std::string& text) {
    out.quor += text;
    out.muparser += text;
  };
  const int choice = depth <= 0 ? 0 : r.Below(10);
  if (choice <= 2) {  // a leaf
    const int leaf = r.Below(4);
    if (leaf == 0) {
      both("X");
    } else if (leaf == 1) {
      both("Y");
    } else {
      char number[32];
      if (leaf == 2)
        std::snprintf(number, sizeof number, "%d", 1 + r.Below(999));
      else
        std::snprintf(number, sizeof number, "%.3f", r.Range(0.001, 100));
      both(number);
    }
  } else if (choice <= 5) {  // an operator
    Grow(r, depth - 1, out);
    // No parentheses go round the operands, so precedence shapes the formula, not the tree: left
    // X+Y, then * and 2, gives X+Y*2.
    both(std::string(1, kOperators[r.Below(4)]));
    Grow(r, depth - 1, out);
  } else if (choice <= 8) {  // a function call
    const Function& f = kFunctions[r.Below(kFunctionCount)];
    out.quor += f.quor;
    out.muparser += f.muparser;
    both("(");
    for (int i = 0; i < f.arity; ++i) {
      if (i) both(",");
      Grow(r, depth - 1, out);
    }
    both(")");
  } else {  // a negated group, in parentheses so that it may follow any operator
    both("(-(");
    Grow(r, depth - 1, out);
    both("))");
  }
}

}  // namespace

std::vector<ExpressionPair> GenerateExpressions(int count, uint64_t seed) {
  Random r(seed);
  std::vector<ExpressionPair> result;
  std::unordered_set<std::string> seen;
  while (static_cast<int>(result.size()) < count) {
    ExpressionPair e;
    // Depth 2 to 5. A repeated text is dropped but its draws stay spent, so the loop moves on to
    // new ones.
    Grow(r, 2 + r.Below(4), e);
    if (seen.insert(e.quor).second) result.push_back(std::move(e));
  }
  return result;
}

}  // namespace quor::bench
