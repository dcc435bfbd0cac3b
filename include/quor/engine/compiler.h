// SPDX-License-Identifier: MIT
#pragma once

// The compiler: tokens from the lexer in, a Program out, by recursive descent.
//
// Each step of the grammar is a member of ParseSteps. The compiler takes every step,
// itself included, through a ParseSteps object, by default itself; a component that hands
// its own (TQuor) sees each step pass through its overridable members, which come back
// here for the work.

#include <cstddef>
#include <string>
#include <string_view>

#include <quor/export.h>
#include <quor/engine/bindings.h>
#include <quor/engine/lexer.h>
#include <quor/engine/parse_steps.h>
#include <quor/engine/program.h>
#include <quor/engine/token.h>

namespace quor {

class QUOR_EXPORT Compiler : private ParseSteps {
 public:
  // Deepest nesting of parentheses and calls accepted; deeper text fails with an
  // EQuorError instead of exhausting the machine stack.
  static constexpr int kMaxNesting = 1000;

  Compiler(std::string_view text, const LexerSettings& settings, NameResolver& resolver,
           ParseSteps* steps = nullptr);

  // The whole text: its first token, the expression, and the check that nothing follows.
  Program Compile();

  // --- the steps, for a ParseSteps that routes its members here -------------------------
  // The binary levels by their place in the precedence table: 0 is or, 5 is *, /, mod, div.
  void ParseBinary(int level);
  void ParseUnaryStep();
  void ParseCallStep();
  void ParsePrimaryStep();
  void Advance();  // reads the next token

  const Token& Current() const { return current_; }
  ProgramBuilder& Builder() { return builder_; }
  void EmitOperand();  // the current token as an operand
  [[noreturn]] void Fail(const std::string& message) const;  // at the current token

  // The precedence levels, loosest first.
  enum Level : int { kOr, kAnd, kEquality, kRelation, kSum, kTerm, kLevelCount };

 private:
  void ParseOr() override { ParseBinary(kOr); }
  void ParseAnd() override { ParseBinary(kAnd); }
  void ParseEquality() override { ParseBinary(kEquality); }
  void ParseRelation() override { ParseBinary(kRelation); }
  void ParseSum() override { ParseBinary(kSum); }
  void ParseTerm() override { ParseBinary(kTerm); }
  void ParseUnary() override { ParseUnaryStep(); }
  void ParseCall() override { ParseCallStep(); }
  void ParsePrimary() override { ParsePrimaryStep(); }
  void NextToken() override { Advance(); }

  void ParseLevel(int level);  // the step of a level, through steps_
  // The operators of a level and their right operands, from the current token, an operator
  // of the level, on.
  [[gnu::noinline]] void ParseOperators(int level);
  void ParseShortCircuit(TQuorSymbol op, int operandLevel);
  void ParseChoice();
  void ParseShortCircuitCall(TQuorSymbol op, size_t count);
  void Emit(TQuorSymbol code, const std::string& letters);
  void Expect(TokenKind kind);
  void CheckRoom() const;

  Lexer lexer_;
  bool blank_;  // the text holds blanks only: no expression
  ParseSteps* steps_;
  Token current_;
  ProgramBuilder builder_;
  int nesting_ = 0;
  int afterPrevious_ = 1;  // the position right after the token before the current one
};

// Compiles `text` for a source that is no component: the names are those of the function
// registry, True, False and Null, and the fields of `source`. Raises what Compiler raises.
QUOR_EXPORT Program CompileFor(std::string_view text, Bindings& source,
                   const LexerSettings& settings = LexerSettings());

}  // namespace quor
