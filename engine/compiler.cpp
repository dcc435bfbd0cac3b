// The recursive-descent compiler of TQuor: expression text to a postfix program.

#include "db/dataset.h"
#include "engine/quor.h"
#include "engine/scoped_counter.h"
#include "rtl/resources.h"

namespace quor {
namespace {

constexpr const char* SQuorTooDeep = "Expression nested too deeply";
// A program of this many items already takes a tenth of a second to build; no typed
// expression comes near it, and a generated one beyond it would take seconds and hundreds
// of megabytes.
constexpr size_t kMaxProgramItems = 100000;
constexpr const char* SQuorTooLong = "Expression too long";

// The operators of each precedence level.
bool IsSumOperator(TQuorSymbol s) { return s == esPLUS || s == esMINUS; }
bool IsTermOperator(TQuorSymbol s) {
  return s == esMULTIPLY || s == esDIVISION || s == esMOD || s == esDIV;
}
bool IsRelationOperator(TQuorSymbol s) {
  return s == esAbove || s == esLess || s == esAboveEqual || s == esLessEqual;
}
bool IsEqualityOperator(TQuorSymbol s) { return s == esEqual || s == esNotEqual; }
bool IsOperandToken(TQuorSymbol s) {
  return s == esCONST || s == esVAR_ID || s == esTABLE_ID;
}

// Tokens that are no catalogue name but may stand where a call is expected: punctuation,
// operator signs and the end of the text. They compile to an item that computes null.
bool IsBareToken(TQuorSymbol s) {
  const bool operatorWord =
      s == esAND || s == esOR || s == esXOR || s == esNOT || s == esMOD || s == esDIV;
  return s < esSTRING && !operatorWord;
}

}  // namespace

void TQuor::Compile() {
  if (busy_) throw EQuorError(SQuorRecursiveCalculation);
  ScopedCounter busy(busy_);
  ClearPostFix();
  position_ = 0;
  length_ = static_cast<int>(expression_.size());
  nesting_ = 0;
  if (length_ == 0) {
    compiled_ = true;
    return;
  }
  try {
    NextToken();
    ParseOr();
  } catch (...) {
    ClearPostFix();
    throw;
  }
  compiled_ = true;
  if (token_ != esEOF) {
    expression_.clear();
    ClearPostFix();
    Fail(position_, SQuorWithoutEnd);
  }
}

void TQuor::ParseOr() {
  ScopedCounter depth(nesting_);
  if (nesting_ > kMaxNesting) Fail(position_, SQuorTooDeep);
  ParseAnd();
  while (token_ == esOR) {
    NextToken();
    ParseAnd();
    Emit(esOR, std::string());
  }
}

void TQuor::ParseAnd() {
  ParseEquality();
  while (token_ == esAND) {
    NextToken();
    ParseEquality();
    Emit(esAND, std::string());
  }
}

void TQuor::ParseEquality() {
  ParseRelation();
  if (IsEqualityOperator(token_)) {
    const TQuorSymbol op = token_;
    NextToken();
    ParseRelation();
    Emit(op, std::string());
  }
}

void TQuor::ParseRelation() {
  ParseSum();
  if (IsRelationOperator(token_)) {
    const TQuorSymbol op = token_;
    NextToken();
    ParseSum();
    Emit(op, std::string());
  }
}

void TQuor::ParseSum() {
  ParseTerm();
  while (IsSumOperator(token_)) {
    const TQuorSymbol op = token_;
    NextToken();
    ParseTerm();
    Emit(op, std::string());
  }
}

void TQuor::ParseTerm() {
  ParseUnary();
  while (IsTermOperator(token_)) {
    const TQuorSymbol op = token_;
    NextToken();
    ParseUnary();
    Emit(op, std::string());
  }
}

void TQuor::ParseUnary() {
  if (token_ == esNOT) {
    NextToken();
    ParseCall();
    Emit(esNOT, std::string());
  } else if (token_ == esMINUS) {
    NextToken();
    ParseCall();
    Emit(esUN_MINUS, std::string());
  } else {
    ParseCall();
  }
}

void TQuor::ParseCall() {
  if (IsOperandToken(token_) || token_ == esLZ) {
    ParsePrimary();
    return;
  }
  const TQuorSymbol symbol = token_;
  const std::string args = tokenArgs_;
  NextToken();
  if (!args.empty()) {
    Expect(esLZ);
    for (size_t i = 0; i < args.size(); ++i) {
      ParseOr();
      if (i + 1 < args.size()) Expect(esCOMMA);
    }
    Expect(esPZ);
  }
  Emit(symbol, args);
  if (args.empty() && IsBareToken(symbol)) {
    // Stands where an operand belongs: it takes nothing and computes null.
    postfix_.back().Operands = 0;
    postfix_.back().Fn = nullptr;
  }
}

void TQuor::ParsePrimary() {
  if (IsOperandToken(token_)) {
    EmitOperand();
    NextToken();
  } else if (token_ == esLZ) {
    NextToken();
    ParseOr();
    Expect(esPZ);
  }
}

void TQuor::Emit(TQuorSymbol symbol, const std::string& letters) {
  plan_.valid = false;
  if (postfix_.size() >= kMaxProgramItems) Fail(position_, SQuorTooLong);
  TPostFixItem item;
  item.Symbol = symbol;
  item.Args = letters.substr(0, 10);
  item.Operands = static_cast<int8_t>(OperandCount(symbol, static_cast<int>(item.Args.size())));
  item.Fn = DispatchFor(symbol);
  postfix_.push_back(std::move(item));
}

void TQuor::EmitOperand() {
  plan_.valid = false;
  if (postfix_.size() >= kMaxProgramItems) Fail(position_, SQuorTooLong);
  TPostFixItem item;
  item.Symbol = token_;
  item.Value = tokenValue_;
  item.Link = tokenLink_;
  // A removed field must not stay linked: its removal reaches Notification.
  if (item.Link.Field) {
    FreeNotification(item.Link.Field);
    item.StoredField = item.Link.Field->ReadsStore();
  }
  postfix_.push_back(std::move(item));
}

void TQuor::Expect(TQuorSymbol symbol, const std::string& message) {
  if (token_ != symbol) {
    if (!message.empty()) Fail(position_, message);
    switch (symbol) {
      case esCOMMA: Fail(position_, SQuorMissingComma);
      case esLZ: Fail(position_, SQuorMissingLeft);
      case esPZ: Fail(position_, SQuorMissingRight);
      default: Fail(position_, message);
    }
  }
  NextToken();
}

void TQuor::ClearPostFix() {
  postfix_.clear();
  plan_.valid = false;
}

}  // namespace quor
