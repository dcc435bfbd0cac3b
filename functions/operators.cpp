// SPDX-License-Identifier: MIT
// The operators, the comparisons, Between, BetweenStrings, Cond and the four conversion
// functions. A two-operand operator picks one rule from the classes of its operands
// (kPairRule) and then one computation from the table of its code (kArithmetic).

#include "functions/operators.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/exec_context.h"
#include "functions/exact_arithmetic.h"
#include "functions/builtin_computations.h"
#include "functions/math_routines.h"
#include "rtl/random.h"
#include "functions/text_util.h"
#include "rtl/exceptions.h"
#include "rtl/resources.h"

namespace quor {
namespace {

constexpr const char* SIntOverflow = "Integer overflow";

// --- operand classes and pair rules -----------------------------------------------------

enum Rule : uint8_t { rInvalid, rNull, rInteger, rReal, rCurrency, rText, rLogical, rDate };
constexpr int kRuleCount = 8;

Rule ClassOf(const Variant& v) {
  switch (v.Type()) {
    case VarType::Null: return rNull;
    case VarType::Integer: case VarType::SmallInt: case VarType::Byte: return rInteger;
    case VarType::Real: case VarType::Single: return rReal;
    case VarType::Currency: return rCurrency;
    case VarType::Text: return rText;
    case VarType::Logical: return rLogical;
    case VarType::Date: return rDate;
    default: return rInvalid;
  }
}

// Row: class of the left operand; column: class of the right operand.
constexpr Rule kPairRule[kRuleCount][kRuleCount] = {
    //  invalid   null    integer    real       currency   text       logical    date
    {rInvalid, rInvalid, rInvalid, rInvalid, rInvalid, rInvalid, rInvalid, rInvalid},   // invalid
    {rInvalid, rNull, rNull, rNull, rNull, rNull, rNull, rNull},                         // null
    {rInvalid, rNull, rInteger, rReal, rCurrency, rReal, rInteger, rDate},               // integer
    {rInvalid, rNull, rReal, rReal, rCurrency, rReal, rReal, rDate},                     // real
    {rInvalid, rNull, rCurrency, rCurrency, rCurrency, rCurrency, rCurrency, rDate},     // currency
    {rInvalid, rNull, rReal, rReal, rCurrency, rText, rLogical, rDate},                  // text
    {rInvalid, rNull, rInteger, rReal, rCurrency, rLogical, rLogical, rDate},            // logical
    {rInvalid, rNull, rDate, rDate, rDate, rDate, rDate, rDate},                         // date
};

Rule PairRule(const Variant& left, const Variant& right) {
  return kPairRule[ClassOf(left)][ClassOf(right)];
}

// --- computations by kind ---------------------------------------------------------------
// Each computation writes `out` and answers true, or reports its variant error to `f` and
// answers false (raising it at once unless the run loop collects failures).

using Binary = bool (*)(VariantFailure& f, const Variant&, const Variant&, Variant& out);

bool Fail(VariantFailure& f, const Variant&, const Variant&, Variant&) {
  return f.Report(SInvalidVarOp);
}
bool Null(VariantFailure&, const Variant&, const Variant&, Variant& out) {
  out = Variant::Null();
  return true;
}

Variant Real(long double value) { return Variant::FromReal(math::StoreReal(value)); }

// Both operands read as reals, the left first.
bool ReadReals(VariantFailure& f, const Variant& a, const Variant& b, double& x, double& y) {
  return f.ReadReal(a, x) && f.ReadReal(b, y);
}

// Real arithmetic: the extended-precision result stored as a 64-bit real.
template <double (*Exact)(double, double)>
bool RealArithmetic(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  double x, y;
  if (!ReadReals(f, a, b, x, y)) return false;
  out = Variant::FromReal(Exact(x, y));
  return true;
}
constexpr Binary RealAdd = RealArithmetic<math::ExactAdd>;
constexpr Binary RealSub = RealArithmetic<math::ExactSub>;
constexpr Binary RealMul = RealArithmetic<math::ExactMul>;
constexpr Binary RealDiv = RealArithmetic<math::ExactDiv>;

// 32-bit integer arithmetic; a result beyond 32 bits is computed again as a real. The
// integer rule holds only integers and logical values, which always read as integers.
template <Binary RealForm, int64_t (*Op)(int64_t, int64_t)>
bool IntegerArithmetic(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  int32_t x, y;
  if (!f.ReadInteger(a, x) || !f.ReadInteger(b, y)) return false;
  const int64_t r = Op(x, y);
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    return RealForm(f, a, b, out);
  out = Variant::FromInteger(static_cast<int32_t>(r));
  return true;
}
int64_t Add64(int64_t a, int64_t b) { return a + b; }
int64_t Sub64(int64_t a, int64_t b) { return a - b; }
int64_t Mul64(int64_t a, int64_t b) { return a * b; }
constexpr Binary IntAdd = IntegerArithmetic<RealAdd, Add64>;
constexpr Binary IntSub = IntegerArithmetic<RealSub, Sub64>;
constexpr Binary IntMul = IntegerArithmetic<RealMul, Mul64>;

// Currency: the value times 10000 in 64 bits.
Variant CurrencyOf(long double scaled) {
  if (std::isnan(scaled)) math::RaiseInvalidOp();
  const long double r = std::nearbyint(scaled);  // ties to even
  if (r < -9223372036854775808.0L || r >= 9223372036854775808.0L) math::RaiseOverflow();
  return Variant::FromCurrency(static_cast<Currency>(r));
}
bool ReadCurrencies(VariantFailure& f, const Variant& a, const Variant& b, Currency& x, Currency& y) {
  return f.ReadCurrency(a, x) && f.ReadCurrency(b, y);
}
bool CurrAdd(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  Currency x, y, r;
  if (!ReadCurrencies(f, a, b, x, y)) return false;
  if (__builtin_add_overflow(x, y, &r)) math::RaiseOverflow();
  out = Variant::FromCurrency(r);
  return true;
}
bool CurrSub(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  Currency x, y, r;
  if (!ReadCurrencies(f, a, b, x, y)) return false;
  if (__builtin_sub_overflow(x, y, &r)) math::RaiseOverflow();
  out = Variant::FromCurrency(r);
  return true;
}
bool CurrMul(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  // Both are scaled by 10000, so the product is rescaled once.
  Currency x, y;
  if (!ReadCurrencies(f, a, b, x, y)) return false;
  out = CurrencyOf(static_cast<long double>(x) * y / 10000.0L);
  return true;
}
bool CurrDiv(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  Currency x;
  if (!f.ReadCurrency(a, x)) return false;
  if (b.Type() == VarType::Currency) {
    // Currency by currency: the scales cancel, the ratio is a real.
    out = Real(math::Divide(x, b.RawCurrency()));
    return true;
  }
  double y;
  if (!f.ReadReal(b, y)) return false;
  out = CurrencyOf(math::Divide(x, y));
  return true;
}

bool Concat(VariantFailure&, const Variant& a, const Variant& b, Variant& out) {
  const std::string_view x = a.RawText(), y = b.RawText();
  CheckTextLength(static_cast<uint64_t>(x.size()) + y.size());
  char* joined;
  out = Variant::TextToFill(x.size() + y.size(), joined);
  if (!x.empty()) std::memcpy(joined, x.data(), x.size());
  if (!y.empty()) std::memcpy(joined + x.size(), y.data(), y.size());
  return true;
}

// Dates: + and - work on day counts; a date minus a date is a number of days.
bool DateAdd(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  double x, y;
  if (!ReadReals(f, a, b, x, y)) return false;
  out = Variant::FromDate(math::ExactAdd(x, y));
  return true;
}
bool DateSub(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  double x, y;
  if (!ReadReals(f, a, b, x, y)) return false;
  const double r = math::ExactSub(x, y);
  if (a.Type() == VarType::Date && b.Type() == VarType::Date) out = Variant::FromReal(r);
  else out = Variant::FromDate(r);
  return true;
}

// div and mod on 32-bit integers; reals are rounded first.
bool IntDiv(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  int32_t x, y;
  if (!f.ReadInteger(a, x) || !f.ReadInteger(b, y)) return false;
  if (y == 0) return f.Raise<EDivByZero>(SDivByZero);
  if (x == std::numeric_limits<int32_t>::min() && y == -1) return f.Raise<EIntError>(SIntOverflow);
  out = Variant::FromInteger(x / y);
  return true;
}
bool IntMod(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  int32_t x, y;
  if (!f.ReadInteger(a, x) || !f.ReadInteger(b, y)) return false;
  if (y == 0) return f.Raise<EDivByZero>(SDivByZero);
  out = Variant::FromInteger(y == -1 ? 0 : x % y);  // -1: also for the smallest integer
  return true;
}

// and, or: bit by bit on integers, or logically in the logical rule. The right operand
// is read first: where both reads fail differently (a real beyond 32 bits beside a text
// that is no number), the right one's error is the one reported.
template <int32_t (*Op)(int32_t, int32_t)>
bool Bitwise(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  int32_t x, y;
  if (!f.ReadInteger(b, y) || !f.ReadInteger(a, x)) return false;
  out = Variant::FromInteger(Op(x, y));
  return true;
}
template <bool (*Op)(bool, bool)>
bool Logical(VariantFailure& f, const Variant& a, const Variant& b, Variant& out) {
  bool x, y;
  if (!f.ReadLogical(a, x) || !f.ReadLogical(b, y)) return false;
  out = Variant::FromLogical(Op(x, y));
  return true;
}
int32_t BitAnd(int32_t a, int32_t b) { return a & b; }
int32_t BitOr(int32_t a, int32_t b) { return a | b; }
bool LogAnd(bool a, bool b) { return a && b; }
bool LogOr(bool a, bool b) { return a || b; }

enum Op { opPlus, opMinus, opMultiply, opDivide, opDiv, opMod, opAnd, opOr, kOpCount };

// One computation per operator and rule, columns in the order of Rule.
const Binary kArithmetic[kOpCount][kRuleCount] = {
    // invalid null  integer  real     currency  text     logical  date
    {Fail, Null, IntAdd, RealAdd, CurrAdd, Concat, RealAdd, DateAdd},  // +
    {Fail, Null, IntSub, RealSub, CurrSub, RealSub, RealSub, DateSub},  // -
    {Fail, Null, IntMul, RealMul, CurrMul, RealMul, RealMul, RealMul},  // *
    {Fail, Null, RealDiv, RealDiv, CurrDiv, RealDiv, RealDiv, RealDiv},  // /
    {Fail, Null, IntDiv, IntDiv, IntDiv, IntDiv, IntDiv, IntDiv},  // div
    {Fail, Null, IntMod, IntMod, IntMod, IntMod, IntMod, IntMod},  // mod
    {Fail, Null, Bitwise<BitAnd>, Bitwise<BitAnd>, Bitwise<BitAnd>, Bitwise<BitAnd>,
     Logical<LogAnd>, Bitwise<BitAnd>},  // and
    {Fail, Null, Bitwise<BitOr>, Bitwise<BitOr>, Bitwise<BitOr>, Bitwise<BitOr>,
     Logical<LogOr>, Bitwise<BitOr>},  // or
};

bool Apply(VariantFailure& f, Op op, const Variant& left, const Variant& right, Variant& out) {
  return kArithmetic[op][PairRule(left, right)](f, left, right, out);
}

// With ForceString, beside a text every operand but null becomes text: the one that does
// is pointed at its text, made in `converted`. False when the conversion was refused (a
// kind with no text).
bool CoerceInto(VariantFailure& f, const Variant*& left, const Variant*& right,
                Variant& converted) {
  std::string text;
  if (left->IsText()) {
    if (!right->IsText() && !right->IsNull()) {
      if (!f.ReadText(*right, text)) return false;
      converted = Variant::FromText(text);
      right = &converted;
    }
  } else if (right->IsText() && !left->IsNull()) {
    if (!f.ReadText(*left, text)) return false;
    converted = Variant::FromText(text);
    left = &converted;
  }
  return true;
}

// The same, turning the operand itself into text.
bool Coerce(VariantFailure& f, Variant& left, Variant& right) {
  const Variant* l = &left;
  const Variant* r = &right;
  Variant converted;
  if (!CoerceInto(f, l, r, converted)) return false;
  if (l == &converted) left = std::move(converted);
  if (r == &converted) right = std::move(converted);
  return true;
}

// The common case without the tables: + - * / of two integers or reals, which the pair
// rules send to the integer or the real rule. False for every other case.
template <Op op>
bool NumericOperator(const Variant& a, const Variant& b, Variant& out) {
  if constexpr (op != opPlus && op != opMinus && op != opMultiply && op != opDivide) {
    return false;
  } else {
    const VarType ta = a.Type(), tb = b.Type();
    if (ta == VarType::Integer && tb == VarType::Integer && op != opDivide) {
      const int64_t x = a.RawInt(), y = b.RawInt();
      const int64_t r = op == opPlus ? x + y : op == opMinus ? x - y : x * y;
      if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()) {
        out = Variant::FromInteger(static_cast<int32_t>(r));
        return true;
      }
      // Beyond 32 bits: the real form, below.
    } else if (!((ta == VarType::Real || ta == VarType::Integer) &&
                 (tb == VarType::Real || tb == VarType::Integer))) {
      return false;
    }
    const double x = ta == VarType::Real ? a.RawReal() : a.RawInt();
    const double y = tb == VarType::Real ? b.RawReal() : b.RawInt();
    if constexpr (op == opPlus) out = Variant::FromReal(math::ExactAdd(x, y));
    else if constexpr (op == opMinus) out = Variant::FromReal(math::ExactSub(x, y));
    else if constexpr (op == opMultiply) out = Variant::FromReal(math::ExactMul(x, y));
    else out = Variant::FromReal(math::ExactDiv(x, y));
    return true;
  }
}

// + with a text on the left: text beside text, and with ForceString text beside any kind
// but null, is the left text with the right one's text after it (Concat after Coerce).
// The left operand, a value the run owns (the run loop lends operands in place only to
// computations that just read them, which the operators are not), takes the right text at
// its end where it lies: a chain of + costs time in proportion to the text it makes, not
// to its square. False for every other pair of kinds, left to the rules.
bool AppendToLeftText(ExecContext& c) {
  Variant& left = c.Slot(1);
  const Variant& right = c.Arg(2);
  if (!left.IsText()) return false;
  std::string converted;
  std::string_view tail;
  if (right.IsText()) {
    tail = right.RawText();
  } else if (c.forceString && !right.IsNull()) {
    if (!c.failure.ReadText(right, converted)) return true;
    tail = converted;
  } else {
    return false;
  }
  // Growing the text may move it: the old and the joined text are held at once.
  c.guard.ReserveText(static_cast<uint64_t>(left.RawText().size()) + tail.size(), 1);
  left.AppendText(tail);
  c.result = std::move(left);
  return true;
}

// Takes the operands of a two-operand operator from the slots. The call forms of and and
// or carry six arguments; they are combined from the left, pair by pair.
// xor(a,b) has no computation of its own: like every code without one it gives null.
template <Op op>
void BinaryOperator(ExecContext& c) {
  const bool force = c.forceString;
  if (c.argc <= 2) {
    if (NumericOperator<op>(c.Arg(1), c.Arg(2), c.result)) return;
    if constexpr (op == opPlus) {
      if (AppendToLeftText(c)) return;
    }
    if constexpr (op == opAnd || op == opOr) {
      // Two logical values: the logical rule.
      if (c.Arg(1).Type() == VarType::Logical && c.Arg(2).Type() == VarType::Logical) {
        const bool x = c.Arg(1).RawLogical(), y = c.Arg(2).RawLogical();
        c.result = Variant::FromLogical(op == opAnd ? x && y : x || y);
        return;
      }
    }
    if (force && !Coerce(c.failure, c.Slot(1), c.Slot(2))) return;
    // Two texts are joined in place, once the run can hold the joined text.
    if constexpr (op == opPlus)
      if (c.Arg(1).IsText() && c.Arg(2).IsText())
        c.guard.ReserveText(uint64_t(c.Arg(1).RawText().size()) + c.Arg(2).RawText().size(), 1);
    Apply(c.failure, op, c.Slot(1), c.Slot(2), c.result);
    return;
  }
  Variant acc = c.Slot(1);
  for (int i = 2; i <= c.argc; ++i) {
    if (force && !Coerce(c.failure, acc, c.Slot(i))) return;
    Variant next;
    if (!Apply(c.failure, op, acc, c.Slot(i), next)) return;
    acc = std::move(next);
  }
  c.result = std::move(acc);
}

// --- comparisons ------------------------------------------------------------------------

template <class T>
int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// The order of the two operands under their pair rule in `order`; false on a failure.
bool CompareByRule(VariantFailure& f, Rule rule, const Variant& a, const Variant& b, int& order) {
  switch (rule) {
    case rNull:  // null is below every other class; two nulls are equal
      order = Order(a.IsNull() ? 0 : 1, b.IsNull() ? 0 : 1);
      return true;
    case rInteger: {
      int32_t x, y;
      if (!f.ReadInteger(a, x) || !f.ReadInteger(b, y)) return false;
      order = Order(x, y);
      return true;
    }
    case rReal: case rDate: {
      double x, y;
      if (!ReadReals(f, a, b, x, y)) return false;
      order = Order(x, y);
      return true;
    }
    case rCurrency: {
      Currency x, y;
      if (!ReadCurrencies(f, a, b, x, y)) return false;
      order = Order(x, y);
      return true;
    }
    case rText: {
      // Character order keys: the unsigned bytes of code page 1250 for its characters.
      order = Order(CompareStrOrdinal(a.RawText(), b.RawText()), 0);
      return true;
    }
    case rLogical: {
      bool x, y;
      if (!f.ReadLogical(a, x) || !f.ReadLogical(b, y)) return false;
      order = Order(x, y);
      return true;
    }
    default: return f.Report(SInvalidVarOp);
  }
}

template <bool (*Holds)(int)>
void Comparison(ExecContext& c) {
  // Two integers, or integers and reals: the integer or the real rule without the tables.
  const Variant& a = c.Arg(1);
  const Variant& b = c.Arg(2);
  const VarType ta = a.Type(), tb = b.Type();
  if (ta == VarType::Integer && tb == VarType::Integer) {
    c.result = Variant::FromLogical(Holds(Order(a.RawInt(), b.RawInt())));
    return;
  }
  if ((ta == VarType::Real || ta == VarType::Integer) &&
      (tb == VarType::Real || tb == VarType::Integer)) {
    const double x = ta == VarType::Real ? a.RawReal() : a.RawInt();
    const double y = tb == VarType::Real ? b.RawReal() : b.RawInt();
    c.result = Variant::FromLogical(Holds(Order(x, y)));
    return;
  }
  // The operands stay as they are (a comparison reads its operands only): the one that
  // ForceString turns into text is compared as a copy.
  const Variant* left = &a;
  const Variant* right = &b;
  Variant converted;
  if (c.forceString && !CoerceInto(c.failure, left, right, converted)) return;
  int order;
  if (!CompareByRule(c.failure, PairRule(*left, *right), *left, *right, order)) return;
  c.result = Variant::FromLogical(Holds(order));
}
bool IsEqual(int r) { return r == 0; }
bool IsNotEqual(int r) { return r != 0; }
bool IsLess(int r) { return r < 0; }
bool IsLessEqual(int r) { return r <= 0; }
bool IsAbove(int r) { return r > 0; }
bool IsAboveEqual(int r) { return r >= 0; }

// The comparison of two numbers read as reals, as Comparison decides it for integers and
// reals: the superinstruction of a field or variable with a numeric constant calls it.
template <bool (*Holds)(int)>
bool ComparisonTest(double x, double y) {
  return Holds(Order(x, y));
}

// --- one-operand operators --------------------------------------------------------------

void UnaryMinus(ExecContext& c) {
  const Variant& v = c.Slot(1);
  switch (ClassOf(v)) {
    case rNull: c.result = Variant::Null(); return;
    case rInteger:  // 32-bit negation: the smallest integer stays itself
      c.result = Variant::FromInteger(static_cast<int32_t>(0u - static_cast<uint32_t>(v.RawInt())));
      return;
    case rReal: case rText: {
      double x;
      if (!c.failure.ReadReal(v, x)) return;
      c.result = Variant::FromReal(-x);
      return;
    }
    case rCurrency: {  // the smallest currency value has no opposite: overflow, as in CurrSub
      Currency r;
      if (__builtin_sub_overflow(Currency(0), v.RawCurrency(), &r)) math::RaiseOverflow();
      c.result = Variant::FromCurrency(r);
      return;
    }
    case rLogical: {
      int32_t x;
      if (!c.failure.ReadInteger(v, x)) return;
      c.result = Variant::FromInteger(-x);
      return;
    }
    case rDate: c.result = Variant::FromDate(-v.RawReal()); return;
    default: c.failure.Report(SInvalidVarOp); return;
  }
}

void Not(ExecContext& c) {
  bool x;
  if (!c.failure.ReadLogical(c.Arg(1), x)) return;
  c.result = Variant::FromLogical(!x);
}

// --- range, choice and conversion functions ---------------------------------------------

void Between(ExecContext& c) {
  double x, low, high;
  VariantFailure& f = c.failure;
  if (!f.ReadReal(c.Arg(1), x) || !f.ReadReal(c.Arg(2), low) || !f.ReadReal(c.Arg(3), high)) return;
  c.result = Variant::FromLogical(low <= x && x <= high);
}

void BetweenStrings(ExecContext& c) {
  TextArg s, low, high;
  if (!s.Read(c.failure, c.Arg(1)) || !low.Read(c.failure, c.Arg(2)) ||
      !high.Read(c.failure, c.Arg(3)))
    return;
  c.result = Variant::FromLogical(CompareTextOrdinal(s, low) >= 0 &&
                                  CompareTextOrdinal(s, high) <= 0);
}

void Cond(ExecContext& c) {
  bool x;
  if (!c.failure.ReadLogical(c.Arg(1), x)) return;
  c.result = x ? c.Arg(2) : c.Arg(3);
}

void ToString(ExecContext& c) {
  if (c.Arg(1).IsText()) {
    c.result = c.Arg(1);
    return;
  }
  std::string text;
  if (!c.failure.ReadText(c.Arg(1), text)) return;
  c.result = Variant::FromText(text);
}
void ToInteger(ExecContext& c) {
  int32_t x;
  if (!c.failure.ReadInteger(c.Arg(1), x)) return;
  c.result = Variant::FromInteger(x);
}
void ToBoolean(ExecContext& c) {
  bool x;
  if (!c.failure.ReadLogical(c.Arg(1), x)) return;
  c.result = Variant::FromLogical(x);
}
void ToReal(ExecContext& c) {
  double x;
  if (!c.failure.ReadReal(c.Arg(1), x)) return;
  c.result = Variant::FromReal(x);
}

// What + - * / and unary minus give for integers and reals, at least one of them real:
// the real rule.
double RealNegateKernel(double x) { return -x; }
bool BetweenKernel(double x, double low, double high) { return low <= x && x <= high; }

constexpr uint16_t kArithmeticFacts = kFoldable | kInfix | kChain | kChangesOperands;
constexpr uint16_t kIntegerOperator = kFoldable | kInfix | kChangesOperands;
constexpr uint16_t kLogicalOperator = kInfix | kChain | kChangesOperands;
constexpr uint16_t kComparison = kLogical | kFoldable | kInfix;

const FunctionEntry kOperators[] = {
    {.code = esPLUS, .fn = BinaryOperator<opPlus>, .binary = math::ExactAdd,
     .binaryRun = math::ExactAddRun, .facts = kArithmeticFacts, .minOperands = 2, .maxOperands = 2},
    {.code = esMINUS, .fn = BinaryOperator<opMinus>, .binary = math::ExactSub,
     .binaryRun = math::ExactSubRun, .facts = kArithmeticFacts, .minOperands = 2, .maxOperands = 2},
    {.code = esMULTIPLY, .fn = BinaryOperator<opMultiply>, .binary = math::ExactMul,
     .binaryRun = math::ExactMulRun, .facts = kArithmeticFacts, .minOperands = 2, .maxOperands = 2},
    {.code = esDIVISION, .fn = BinaryOperator<opDivide>, .binary = math::ExactDiv,
     .binaryRun = math::ExactDivRun, .facts = kArithmeticFacts, .minOperands = 2, .maxOperands = 2},
    {.code = esDIV, .fn = BinaryOperator<opDiv>, .facts = kIntegerOperator, .minOperands = 2,
     .maxOperands = 2},
    {.code = esMOD, .fn = BinaryOperator<opMod>, .facts = kIntegerOperator, .minOperands = 2,
     .maxOperands = 2},
    // The call forms and(a,b,c) and or(a,b,c) combine all their arguments.
    {.code = esAND, .fn = BinaryOperator<opAnd>, .facts = kLogicalOperator, .minOperands = 2},
    {.code = esOR, .fn = BinaryOperator<opOr>, .facts = kLogicalOperator, .minOperands = 2},
    // xor has no computation (it gives null), only the facts of an operator word.
    {.code = esXOR, .fn = nullptr, .facts = kInfix | kChangesOperands},
    {.code = esEqual, .fn = Comparison<IsEqual>, .comparison = ComparisonTest<IsEqual>,
     .facts = kComparison, .minOperands = 2, .maxOperands = 2},
    {.code = esNotEqual, .fn = Comparison<IsNotEqual>, .comparison = ComparisonTest<IsNotEqual>,
     .facts = kComparison, .minOperands = 2, .maxOperands = 2},
    {.code = esLess, .fn = Comparison<IsLess>, .comparison = ComparisonTest<IsLess>,
     .facts = kComparison, .minOperands = 2, .maxOperands = 2},
    {.code = esLessEqual, .fn = Comparison<IsLessEqual>,
     .comparison = ComparisonTest<IsLessEqual>, .facts = kComparison, .minOperands = 2,
     .maxOperands = 2},
    {.code = esAbove, .fn = Comparison<IsAbove>, .comparison = ComparisonTest<IsAbove>,
     .facts = kComparison, .minOperands = 2, .maxOperands = 2},
    {.code = esAboveEqual, .fn = Comparison<IsAboveEqual>,
     .comparison = ComparisonTest<IsAboveEqual>, .facts = kComparison, .minOperands = 2,
     .maxOperands = 2},
    {.code = esUN_MINUS, .fn = UnaryMinus, .unary = RealNegateKernel,
     .facts = kFoldable | kChangesOperands, .minOperands = 1, .maxOperands = 1},
    {.code = esNOT, .fn = Not, .facts = kLogical | kChangesOperands, .minOperands = 1,
     .maxOperands = 1},
    {.code = esBetween, .fn = Between, .rangeTest = BetweenKernel, .facts = kLogical},
    {.code = esBetweenStrings, .fn = BetweenStrings, .facts = kLogical},
    {esCond, Cond},
    {esSTRING, ToString},
    {esINTEGER, ToInteger},
    {esBoolean, ToBoolean},
    {esReal, ToReal},
};

}  // namespace

// The exported forms raise their failures at once.
void CoerceToString(Variant& left, Variant& right) {
  VariantFailure raise;
  Coerce(raise, left, right);
}

namespace {
Variant ApplyOrRaise(Op op, const Variant& l, const Variant& r) {
  VariantFailure raise;
  Variant out;
  Apply(raise, op, l, r, out);
  return out;
}
}  // namespace

Variant OperatorPlus(const Variant& l, const Variant& r) { return ApplyOrRaise(opPlus, l, r); }
Variant OperatorMinus(const Variant& l, const Variant& r) { return ApplyOrRaise(opMinus, l, r); }
Variant OperatorMultiply(const Variant& l, const Variant& r) { return ApplyOrRaise(opMultiply, l, r); }
Variant OperatorDivide(const Variant& l, const Variant& r) { return ApplyOrRaise(opDivide, l, r); }

int CompareOperands(const Variant& left, const Variant& right) {
  VariantFailure raise;
  int order = 0;
  CompareByRule(raise, PairRule(left, right), left, right, order);
  return order;
}

std::span<const FunctionEntry> OperatorComputations() { return kOperators; }

}  // namespace quor
