// The operators, the comparisons, Between, BetweenStrings, Cond and the four conversion
// functions. A two-operand operator picks one rule from the classes of its operands
// (kPairRule) and then one computation from the table of its code (kArithmetic).

#include "functions/operators.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/executor.h"
#include "engine/quor.h"
#include "functions/math_routines.h"
#include "functions/random.h"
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

[[noreturn]] void InvalidOperation() { throw EVariantError(SInvalidVarOp); }

// --- computations by kind ---------------------------------------------------------------

using Binary = Variant (*)(const Variant&, const Variant&);

Variant Fail(const Variant&, const Variant&) { InvalidOperation(); }
Variant Null(const Variant&, const Variant&) { return Variant::Null(); }

Variant Real(long double value) { return Variant::FromReal(math::StoreReal(value)); }

// Real arithmetic in extended precision, stored as a 64-bit real.
Variant RealAdd(const Variant& a, const Variant& b) {
  return Real(static_cast<long double>(a.AsReal()) + b.AsReal());
}
Variant RealSub(const Variant& a, const Variant& b) {
  return Real(static_cast<long double>(a.AsReal()) - b.AsReal());
}
Variant RealMul(const Variant& a, const Variant& b) {
  return Real(static_cast<long double>(a.AsReal()) * b.AsReal());
}
Variant RealDiv(const Variant& a, const Variant& b) {
  const long double x = a.AsReal();
  return Real(math::Divide(x, b.AsReal()));
}

// 32-bit integer arithmetic; a result beyond 32 bits is computed again as a real.
template <Binary RealForm, int64_t (*Op)(int64_t, int64_t)>
Variant IntegerArithmetic(const Variant& a, const Variant& b) {
  const int64_t r = Op(a.AsInteger(), b.AsInteger());
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max())
    return RealForm(a, b);
  return Variant::FromInteger(static_cast<int32_t>(r));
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
Variant CurrAdd(const Variant& a, const Variant& b) {
  Currency r;
  if (__builtin_add_overflow(a.AsCurrency(), b.AsCurrency(), &r)) math::RaiseOverflow();
  return Variant::FromCurrency(r);
}
Variant CurrSub(const Variant& a, const Variant& b) {
  Currency r;
  if (__builtin_sub_overflow(a.AsCurrency(), b.AsCurrency(), &r)) math::RaiseOverflow();
  return Variant::FromCurrency(r);
}
Variant CurrMul(const Variant& a, const Variant& b) {
  // Both are scaled by 10000, so the product is rescaled once.
  const long double x = a.AsCurrency();
  return CurrencyOf(x * b.AsCurrency() / 10000.0L);
}
Variant CurrDiv(const Variant& a, const Variant& b) {
  if (b.Type() == VarType::Currency) {
    // Currency by currency: the scales cancel, the ratio is a real.
    const long double x = a.AsCurrency();
    return Real(math::Divide(x, b.RawCurrency()));
  }
  const long double x = a.AsCurrency();
  return CurrencyOf(math::Divide(x, b.AsReal()));
}

Variant Concat(const Variant& a, const Variant& b) {
  const std::string_view x = a.RawText(), y = b.RawText();
  CheckTextLength(static_cast<uint64_t>(x.size()) + y.size());
  std::string joined;
  joined.reserve(x.size() + y.size());
  joined.append(x).append(y);
  return Variant::FromText(joined);
}

// Dates: + and - work on day counts; a date minus a date is a number of days.
Variant DateAdd(const Variant& a, const Variant& b) {
  return Variant::FromDate(math::StoreReal(static_cast<long double>(a.AsReal()) + b.AsReal()));
}
Variant DateSub(const Variant& a, const Variant& b) {
  const double r = math::StoreReal(static_cast<long double>(a.AsReal()) - b.AsReal());
  if (a.Type() == VarType::Date && b.Type() == VarType::Date) return Variant::FromReal(r);
  return Variant::FromDate(r);
}

// div and mod on 32-bit integers; reals are rounded first.
Variant IntDiv(const Variant& a, const Variant& b) {
  const int32_t x = a.AsInteger(), y = b.AsInteger();
  if (y == 0) throw EDivByZero(SDivByZero);
  if (x == std::numeric_limits<int32_t>::min() && y == -1) throw EIntError(SIntOverflow);
  return Variant::FromInteger(x / y);
}
Variant IntMod(const Variant& a, const Variant& b) {
  const int32_t x = a.AsInteger(), y = b.AsInteger();
  if (y == 0) throw EDivByZero(SDivByZero);
  if (y == -1) return Variant::FromInteger(0);  // also for the smallest integer
  return Variant::FromInteger(x % y);
}

// and, or: bit by bit on integers, or logically in the logical rule.
template <int32_t (*Op)(int32_t, int32_t)>
Variant Bitwise(const Variant& a, const Variant& b) {
  return Variant::FromInteger(Op(a.AsInteger(), b.AsInteger()));
}
template <bool (*Op)(bool, bool)>
Variant Logical(const Variant& a, const Variant& b) {
  return Variant::FromLogical(Op(a.AsLogical(), b.AsLogical()));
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

Variant Apply(Op op, const Variant& left, const Variant& right) {
  return kArithmetic[op][PairRule(left, right)](left, right);
}

// Takes the operands of a two-operand operator from the slots. The call forms of and and
// or carry six arguments; they are combined from the left, pair by pair.
// xor(a,b) has no computation of its own: like every code without one it gives null.
template <Op op>
void BinaryOperator(ExecContext& c) {
  const bool force = c.quor && c.quor->ForceString();
  if (c.argc <= 2) {
    if (force) CoerceToString(c.slot[1], c.slot[2]);
    c.result = Apply(op, c.slot[1], c.slot[2]);
    return;
  }
  Variant acc = c.slot[1];
  for (int i = 2; i <= c.argc; ++i) {
    if (force) CoerceToString(acc, c.slot[i]);
    acc = Apply(op, acc, c.slot[i]);
  }
  c.result = std::move(acc);
}

// --- comparisons ------------------------------------------------------------------------

template <class T>
int Order(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

int CompareByRule(Rule rule, const Variant& a, const Variant& b) {
  switch (rule) {
    case rNull:  // null is below every other class; two nulls are equal
      return Order(a.IsNull() ? 0 : 1, b.IsNull() ? 0 : 1);
    case rInteger: return Order(a.AsInteger(), b.AsInteger());
    case rReal: case rDate: return Order(a.AsReal(), b.AsReal());
    case rCurrency: return Order(a.AsCurrency(), b.AsCurrency());
    case rText: {
      const int r = a.RawText().compare(b.RawText());  // byte codes, unsigned
      return Order(r, 0);
    }
    case rLogical: return Order(a.AsLogical(), b.AsLogical());
    default: InvalidOperation();
  }
}

template <bool (*Holds)(int)>
void Comparison(ExecContext& c) {
  if (c.quor && c.quor->ForceString()) CoerceToString(c.slot[1], c.slot[2]);
  c.result = Variant::FromLogical(Holds(CompareOperands(c.slot[1], c.slot[2])));
}
bool IsEqual(int r) { return r == 0; }
bool IsNotEqual(int r) { return r != 0; }
bool IsLess(int r) { return r < 0; }
bool IsLessEqual(int r) { return r <= 0; }
bool IsAbove(int r) { return r > 0; }
bool IsAboveEqual(int r) { return r >= 0; }

// --- one-operand operators --------------------------------------------------------------

void UnaryMinus(ExecContext& c) {
  const Variant& v = c.slot[1];
  switch (ClassOf(v)) {
    case rNull: c.result = Variant::Null(); return;
    case rInteger:  // 32-bit negation: the smallest integer stays itself
      c.result = Variant::FromInteger(static_cast<int32_t>(0u - static_cast<uint32_t>(v.RawInt())));
      return;
    case rReal: c.result = Variant::FromReal(-v.AsReal()); return;
    case rCurrency:
      c.result = Variant::FromCurrency(static_cast<Currency>(0ull - static_cast<uint64_t>(v.RawCurrency())));
      return;
    case rText: c.result = Variant::FromReal(-v.AsReal()); return;
    case rLogical: c.result = Variant::FromInteger(-v.AsInteger()); return;
    case rDate: c.result = Variant::FromDate(-v.RawReal()); return;
    default: InvalidOperation();
  }
}

void Not(ExecContext& c) { c.result = Variant::FromLogical(!c.Arg(1).AsLogical()); }

// --- range, choice and conversion functions ---------------------------------------------

void Between(ExecContext& c) {
  const double x = c.Arg(1).AsReal(), low = c.Arg(2).AsReal(), high = c.Arg(3).AsReal();
  c.result = Variant::FromLogical(low <= x && x <= high);
}

void BetweenStrings(ExecContext& c) {
  const TextArg s(c.Arg(1)), low(c.Arg(2)), high(c.Arg(3));
  c.result = Variant::FromLogical(CompareTextOrdinal(s, low) >= 0 &&
                                  CompareTextOrdinal(s, high) <= 0);
}

void Cond(ExecContext& c) { c.result = c.Arg(1).AsLogical() ? c.Arg(2) : c.Arg(3); }

void ToString(ExecContext& c) {
  c.result = c.Arg(1).IsText() ? c.Arg(1) : Variant::FromText(c.Arg(1).AsText());
}
void ToInteger(ExecContext& c) { c.result = Variant::FromInteger(c.Arg(1).AsInteger()); }
void ToBoolean(ExecContext& c) { c.result = Variant::FromLogical(c.Arg(1).AsLogical()); }
void ToReal(ExecContext& c) { c.result = Variant::FromReal(c.Arg(1).AsReal()); }

const FunctionEntry kOperators[] = {
    {esPLUS, BinaryOperator<opPlus>},
    {esMINUS, BinaryOperator<opMinus>},
    {esMULTIPLY, BinaryOperator<opMultiply>},
    {esDIVISION, BinaryOperator<opDivide>},
    {esDIV, BinaryOperator<opDiv>},
    {esMOD, BinaryOperator<opMod>},
    {esAND, BinaryOperator<opAnd>},
    {esOR, BinaryOperator<opOr>},
    {esEqual, Comparison<IsEqual>},
    {esNotEqual, Comparison<IsNotEqual>},
    {esLess, Comparison<IsLess>},
    {esLessEqual, Comparison<IsLessEqual>},
    {esAbove, Comparison<IsAbove>},
    {esAboveEqual, Comparison<IsAboveEqual>},
    {esUN_MINUS, UnaryMinus},
    {esNOT, Not},
    {esBetween, Between},
    {esBetweenStrings, BetweenStrings},
    {esCond, Cond},
    {esSTRING, ToString},
    {esINTEGER, ToInteger},
    {esBoolean, ToBoolean},
    {esReal, ToReal},
};
const FunctionRegistrar registrar(kOperators);

// Every new component reseeds the random generator from the clock.
struct ReseedOnCreation {
  ReseedOnCreation() { RegisterCreationHook(RandomizeFromClock); }
} reseedOnCreation;

}  // namespace

void CoerceToString(Variant& left, Variant& right) {
  if (left.IsText()) {
    if (!right.IsText() && !right.IsNull()) right = Variant::FromText(right.AsText());
  } else if (right.IsText() && !left.IsNull()) {
    left = Variant::FromText(left.AsText());
  }
}

Variant OperatorPlus(const Variant& l, const Variant& r) { return Apply(opPlus, l, r); }
Variant OperatorMinus(const Variant& l, const Variant& r) { return Apply(opMinus, l, r); }
Variant OperatorMultiply(const Variant& l, const Variant& r) { return Apply(opMultiply, l, r); }
Variant OperatorDivide(const Variant& l, const Variant& r) { return Apply(opDivide, l, r); }

int CompareOperands(const Variant& left, const Variant& right) {
  return CompareByRule(PairRule(left, right), left, right);
}

}  // namespace quor
