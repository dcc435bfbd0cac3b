// SPDX-License-Identifier: MIT
#include "engine/compiler.h"

#include "engine/executor.h"
#include "engine/scoped_counter.h"
#include "rtl/exceptions.h"
#include "rtl/resources.h"

namespace quor {
namespace {

constexpr const char* SQuorTooDeep = "Expression nested too deeply";
// A program of this many instructions already takes a tenth of a second to build; no typed
// expression comes near it, and a generated one beyond it would take seconds and hundreds
// of megabytes.
constexpr size_t kMaxProgramSize = 100000;
constexpr const char* SQuorTooLong = "Expression too long";
constexpr const char* SQuorMissingOperand = "Missing operand.";

// The binary operators by precedence level, loosest first. A level that chains takes any
// number of its operators from the left (1-2-3); one that does not takes at most one, so
// that 1 = 1 = 1 stops at the second sign.
struct BinaryLevel {
  TQuorSymbol operators[4];
  int count;
  bool chains;
};
constexpr BinaryLevel kBinaryLevels[Compiler::kLevelCount] = {
    {{esOR}, 1, true},
    {{esAND}, 1, true},
    {{esEqual, esNotEqual}, 2, false},
    {{esAbove, esLess, esAboveEqual, esLessEqual}, 4, false},
    {{esPLUS, esMINUS}, 2, true},
    {{esMULTIPLY, esDIVISION, esMOD, esDIV}, 4, true},
};

// The step that parses each level's operands: the next level, and unary after the last.
// Plain functions rather than pointers to virtual members: a sanitized g++ 12 build called
// the wrong member through such a table (every level became "or").
using LevelStep = void (*)(ParseSteps&);
constexpr LevelStep kLevelSteps[Compiler::kLevelCount + 1] = {
    [](ParseSteps& s) { s.ParseOr(); },       [](ParseSteps& s) { s.ParseAnd(); },
    [](ParseSteps& s) { s.ParseEquality(); }, [](ParseSteps& s) { s.ParseRelation(); },
    [](ParseSteps& s) { s.ParseSum(); },      [](ParseSteps& s) { s.ParseTerm(); },
    [](ParseSteps& s) { s.ParseUnary(); },
};

// Each operator symbol's level in kBinaryLevels, -1 for the others: the operator a token
// stands for is found in one look.
struct OperatorLevels {
  int8_t level[256];
};
constexpr OperatorLevels MakeOperatorLevels() {
  OperatorLevels t{};
  for (int8_t& level : t.level) level = -1;
  for (int level = 0; level < Compiler::kLevelCount; ++level)
    for (int i = 0; i < kBinaryLevels[level].count; ++i)
      t.level[kBinaryLevels[level].operators[i]] = static_cast<int8_t>(level);
  return t;
}
constexpr OperatorLevels kOperatorLevels = MakeOperatorLevels();

bool IsOperandToken(const Token& t) {
  return t.kind == TokenKind::Constant || t.kind == TokenKind::Variable ||
         t.kind == TokenKind::Field;
}

bool IsOperatorOf(int level, const Token& t) {
  return t.kind == TokenKind::Function && kOperatorLevels.level[t.code] == level;
}

// Tokens that are no function name: punctuation, operator signs and the end of the text.
// An operator whose row's name is a word (and, mod, not) is called by it as a function is.
bool IsBareToken(TQuorSymbol s) {
  if (s >= esSTRING) return false;
  const FunctionDef* row = Functions().CallRowOf(s);
  if (!row || row->name.empty()) return true;
  const char first = row->name[0];
  return !((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z'));
}

// The condition of a choice as the logical value the choice reads from it, failing as the
// choice does on a value that is none.
void ReadCondition(ExecContext& c) {
  bool x;
  if (!c.failure.ReadLogical(c.Arg(1), x)) return;
  c.result = Variant::FromLogical(x);
}

// The names of a program bound to a source: the built-in and registered names first, then
// the source's fields.
class SourceNames : public NameResolver {
 public:
  explicit SourceNames(Bindings& source) : source_(source) {}
  bool ResolveName(const std::string& name, Token& token) override {
    return ResolveBuiltinName(name, token) || ResolveField(name, token);
  }
  bool ResolveField(const std::string& name, Token& token) override {
    const int slot = source_.FieldSlot(name);
    if (slot < 0) return false;
    token.kind = TokenKind::Field;
    token.code = esTABLE_ID;
    token.slot = slot;
    token.name = name;
    return true;
  }

 private:
  Bindings& source_;
};

}  // namespace

Program CompileFor(std::string_view text, Bindings& source, const LexerSettings& settings) {
  if (IsBlankExpression(text)) return Program();
  SourceNames names(source);
  return Compiler(text, settings, names).Compile();
}

Compiler::Compiler(std::string_view text, const LexerSettings& settings,
                   NameResolver& resolver, ParseSteps* steps)
    : lexer_(text, settings, resolver),
      blank_(IsBlankExpression(text)),
      steps_(steps ? steps : this) {
  builder_.SetFusing(settings.fuse);
}

// text := expression end
Program Compiler::Compile() {
  if (blank_) return Program();
  steps_->NextToken();
  steps_->ParseOr();
  if (current_.kind != TokenKind::End) Fail(SQuorWithoutEnd);
  return builder_.Build();
}

void Compiler::Advance() {
  // Before the first token: nothing yet, and the text's start.
  afterPrevious_ = current_.start > 0 ? current_.start + current_.length : 1;
  lexer_.Next(current_);
}

void Compiler::ParseLevel(int level) { kLevelSteps[level](*steps_); }

// expression := and { "or" and }
// and        := equality { "and" equality }
// equality   := relation [ ("=" | "<>") relation ]
// relation   := sum [ ("<" | ">" | "<=" | ">=") sum ]
// sum        := term { ("+" | "-") term }
// term       := unary { ("*" | "/" | "mod" | "div") unary }
void Compiler::ParseBinary(int level) {
  // Every parenthesis and call argument starts again at the loosest level: the depth of
  // the text is counted here.
  if (level == kOr) {
    ScopedCounter depth(nesting_);
    if (nesting_ > kMaxNesting) Fail(SQuorTooDeep);
    ParseLevel(kOr + 1);
    if (IsOperatorOf(kOr, current_)) ParseOperators(kOr);
    return;
  }
  ParseLevel(level + 1);
  // Most operands are followed by no operator of their level: the loop is a call apart.
  if (IsOperatorOf(level, current_)) ParseOperators(level);
}

void Compiler::ParseOperators(int level) {
  const bool chains = kBinaryLevels[level].chains;
  do {
    const TQuorSymbol op = current_.code;
    steps_->NextToken();
    if (op == esAND || op == esOR) {
      ParseShortCircuit(op, level + 1);
    } else {
      ParseLevel(level + 1);
      Emit(op, std::string());
    }
  } while (chains && IsOperatorOf(level, current_));
}

// The right operand of an and or an or and the operator, after a jump past both. Where the
// left value is the logical value that decides (false for and, true for or) and the right
// one is logical whatever it computes, the operator gives the left value: the jump skips
// the right operand then. A right operand that may compute another kind (5, a field, null)
// takes part in the result, so it always runs and the jump is taken back.
void Compiler::ParseShortCircuit(TQuorSymbol op, int operandLevel) {
  const bool leftLogical = builder_.YieldsLogical();
  CheckRoom();
  const size_t jump = builder_.Jump(Op::JumpIfLogical, op == esOR);
  ParseLevel(operandLevel);
  const bool rightLogical = builder_.YieldsLogical();
  Emit(op, std::string());
  if (rightLogical) {
    builder_.SetTarget(jump, builder_.Size());
  } else {
    builder_.Remove(jump);
  }
  builder_.MarkLogical(leftLogical && rightLogical);
}

// unary := "not" call | "-" call | call
void Compiler::ParseUnaryStep() {
  const bool negation = current_.kind == TokenKind::Function && current_.code == esMINUS;
  const bool logicalNot = current_.kind == TokenKind::Function && current_.code == esNOT;
  if (!negation && !logicalNot) {
    steps_->ParseCall();
    return;
  }
  steps_->NextToken();
  steps_->ParseCall();
  Emit(negation ? esUN_MINUS : esNOT, std::string());
}

// call := primary
//       | name [ "(" expression { "," expression } ")" ]   one expression per argument letter
void Compiler::ParseCallStep() {
  if (IsOperandToken(current_) || current_.kind == TokenKind::LeftParen) {
    steps_->ParsePrimary();
    return;
  }
  if (!current_.function && IsBareToken(current_.code)) {
    // Punctuation, an operator sign or the end where an operand belongs: the operand is
    // missing right after the token before.
    throw EQuorError(afterPrevious_, current_.start, current_.length, current_.text,
                     SQuorMissingOperand);
  }
  const TQuorSymbol symbol = current_.code;
  const std::string args = current_.args;
  const FunctionDef* function = current_.function;
  steps_->NextToken();
  const bool builtin = !(function && function->code == esNone);
  if (builtin && symbol == esCond && args.size() == 3) {
    Expect(TokenKind::LeftParen);
    ParseChoice();
    return;
  }
  if (builtin && (symbol == esAND || symbol == esOR) && args.size() >= 2) {
    Expect(TokenKind::LeftParen);
    ParseShortCircuitCall(symbol, args.size());
    return;
  }
  if (!args.empty()) {
    Expect(TokenKind::LeftParen);
    for (size_t i = 0; i < args.size(); ++i) {
      steps_->ParseOr();
      if (i + 1 < args.size()) Expect(TokenKind::Comma);
    }
    Expect(TokenKind::RightParen);
  }
  if (function && function->code == esNone) {
    // An application's function takes one operand per argument letter.
    CheckRoom();
    builder_.Call(esNone, args, static_cast<int>(args.size()), function->compute, function);
    return;
  }
  Emit(symbol, args);
}

// Cond(condition, then, else) runs the branch it picks only. The condition is read as the
// choice reads it, failing on a value that is no logical one, before either branch runs.
void Compiler::ParseChoice() {
  steps_->ParseOr();
  CheckRoom();
  builder_.Call(esCond, "L", 1, ReadCondition);
  const size_t toElse = builder_.Jump(Op::JumpIfLogical, false);
  builder_.Pop();
  Expect(TokenKind::Comma);
  steps_->ParseOr();
  const bool thenLogical = builder_.YieldsLogical();
  CheckRoom();
  const size_t toEnd = builder_.Jump(Op::Jump);
  builder_.SetTarget(toElse, builder_.Size());
  builder_.Pop();
  Expect(TokenKind::Comma);
  steps_->ParseOr();
  const bool elseLogical = builder_.YieldsLogical();
  Expect(TokenKind::RightParen);
  builder_.SetTarget(toEnd, builder_.Size());
  builder_.MarkLogical(thenLogical && elseLogical);
}

// and(a, b, ...) and or(a, b, ...) combine their operands from the left, pair by pair, as
// the operators do: a chain of them, which stops as soon as the value so far decides and
// every operand left is logical (see ParseShortCircuit).
void Compiler::ParseShortCircuitCall(TQuorSymbol op, size_t count) {
  std::vector<size_t> jumps;   // after the value so far of 1, 2, ... operands
  std::vector<bool> logical;  // per operand
  for (size_t i = 0; i < count; ++i) {
    steps_->ParseOr();
    logical.push_back(builder_.YieldsLogical());
    if (i > 0) Emit(op, std::string());
    if (i + 1 < count) {
      Expect(TokenKind::Comma);
      CheckRoom();
      jumps.push_back(builder_.Jump(Op::JumpIfLogical, op == esOR));
    }
  }
  Expect(TokenKind::RightParen);
  // The jump after i + 1 operands stays when every later operand is logical: those from
  // the first kept one on. The others go, the last first so that each keeps its place.
  size_t firstKept = jumps.size();
  while (firstKept > 0 && logical[firstKept]) --firstKept;
  for (size_t i = firstKept; i-- > 0;) builder_.Remove(jumps[i]);
  for (size_t i = firstKept; i < jumps.size(); ++i)
    builder_.SetTarget(jumps[i] - firstKept, builder_.Size());
  bool allLogical = true;
  for (bool l : logical) allLogical = allLogical && l;
  builder_.MarkLogical(allLogical);
}

// primary := constant | variable | field | "(" expression ")"
void Compiler::ParsePrimaryStep() {
  if (IsOperandToken(current_)) {
    EmitOperand();
    steps_->NextToken();
  } else if (current_.kind == TokenKind::LeftParen) {
    steps_->NextToken();
    steps_->ParseOr();
    Expect(TokenKind::RightParen);
  }
}

void Compiler::CheckRoom() const {
  if (builder_.Size() >= kMaxProgramSize) Fail(SQuorTooLong);
}

void Compiler::Emit(TQuorSymbol code, const std::string& letters) {
  CheckRoom();
  // A call keeps at most ten argument letters; nearly every one has fewer.
  constexpr size_t kMaxLetters = 10;
  std::string cut;
  const std::string& kept =
      letters.size() <= kMaxLetters ? letters : (cut = letters.substr(0, kMaxLetters));
  builder_.Call(code, kept, OperandCount(code, static_cast<int>(kept.size())), DispatchFor(code));
}

void Compiler::EmitOperand() {
  CheckRoom();
  switch (current_.kind) {
    case TokenKind::Variable: builder_.PushVariable(current_.slot, current_.name); break;
    case TokenKind::Field: builder_.PushField(current_.slot, current_.name); break;
    default: builder_.PushConstant(current_.value); break;
  }
}

void Compiler::Expect(TokenKind kind) {
  if (current_.kind != kind) {
    switch (kind) {
      case TokenKind::Comma: Fail(SQuorMissingComma);
      case TokenKind::LeftParen: Fail(SQuorMissingLeft);
      default: Fail(SQuorMissingRight);
    }
  }
  steps_->NextToken();
}

void Compiler::Fail(const std::string& message) const {
  throw EQuorError(current_.Last(), current_.start, current_.length, current_.text, message);
}

}  // namespace quor
