// SPDX-License-Identifier: MIT
#pragma once

#include <quor/export.h>

namespace quor {

// The steps of the compiler's grammar, loosest level first, and the reading of the next
// token: what a component may take over (see Compiler).
class QUOR_EXPORT ParseSteps {
 public:
  virtual ~ParseSteps() = default;
  virtual void ParseOr() = 0;
  virtual void ParseAnd() = 0;
  virtual void ParseEquality() = 0;
  virtual void ParseRelation() = 0;
  virtual void ParseSum() = 0;
  virtual void ParseTerm() = 0;
  virtual void ParseUnary() = 0;
  virtual void ParseCall() = 0;
  virtual void ParsePrimary() = 0;
  virtual void NextToken() = 0;
};

}  // namespace quor
