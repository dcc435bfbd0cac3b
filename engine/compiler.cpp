#include "engine/compiler.h"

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
constexpr void (ParseSteps::*kLevelSteps[Compiler::kLevelCount + 1])() = {
    &ParseSteps::ParseOr,  &ParseSteps::ParseAnd, &ParseSteps::ParseEquality,
    &ParseSteps::ParseRelation, &ParseSteps::ParseSum, &ParseSteps::ParseTerm,
    &ParseSteps::ParseUnary,
};

bool IsOperandToken(const Token& t) {
  return t.kind == TokenKind::Constant || t.kind == TokenKind::Variable ||
         t.kind == TokenKind::Field;
}

bool IsOperatorOf(const BinaryLevel& level, const Token& t) {
  if (t.kind != TokenKind::Function) return false;
  for (int i = 0; i < level.count; ++i)
    if (level.operators[i] == t.code) return true;
  return false;
}

// Tokens that are no function name: punctuation, operator signs and the end of the text.
bool IsBareToken(TQuorSymbol s) {
  const bool operatorWord =
      s == esAND || s == esOR || s == esXOR || s == esNOT || s == esMOD || s == esDIV;
  return s < esSTRING && !operatorWord;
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
  if (text.empty()) return Program();
  SourceNames names(source);
  return Compiler(text, settings, names).Compile();
}

Compiler::Compiler(std::string_view text, const LexerSettings& settings,
                   NameResolver& resolver, ParseSteps* steps)
    : lexer_(text, settings, resolver), steps_(steps ? steps : this) {}

// text := expression end
Program Compiler::Compile() {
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

void Compiler::ParseLevel(int level) { (steps_->*kLevelSteps[level])(); }

// expression := and { "or" and }
// and        := equality { "and" equality }
// equality   := relation [ ("=" | "<>") relation ]
// relation   := sum [ ("<" | ">" | "<=" | ">=") sum ]
// sum        := term { ("+" | "-") term }
// term       := unary { ("*" | "/" | "mod" | "div") unary }
void Compiler::ParseBinary(int level) {
  // Every parenthesis and call argument starts again at the loosest level: the depth of
  // the text is counted here.
  int otherLevel = 0;
  ScopedCounter depth(level == kOr ? nesting_ : otherLevel);
  if (nesting_ > kMaxNesting) Fail(SQuorTooDeep);
  const BinaryLevel& operators = kBinaryLevels[level];
  ParseLevel(level + 1);
  while (IsOperatorOf(operators, current_)) {
    const TQuorSymbol op = current_.code;
    steps_->NextToken();
    ParseLevel(level + 1);
    Emit(op, std::string());
    if (!operators.chains) break;
  }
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
    if (current_.kind == TokenKind::End && afterPrevious_ == 1 && builder_.Size() == 0) {
      // A text of blanks only holds no operator that lacks an operand: it computes null.
      CheckRoom();
      builder_.PushNull(current_.code);
      steps_->NextToken();
      return;
    }
    // Punctuation, an operator sign or the end where an operand belongs: the operand is
    // missing right after the token before.
    throw EQuorError(afterPrevious_, current_.start, current_.length, current_.text,
                     SQuorMissingOperand);
  }
  const TQuorSymbol symbol = current_.code;
  const std::string args = current_.args;
  const FunctionDef* function = current_.function;
  steps_->NextToken();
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
    builder_.Call(esNone, args, static_cast<int>(args.size()), function->compute);
    return;
  }
  Emit(symbol, args);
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
  const std::string kept = letters.substr(0, 10);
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
