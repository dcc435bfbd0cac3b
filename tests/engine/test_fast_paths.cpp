// SPDX-License-Identifier: MIT
// Every fast path of the engine against the general path on the same generated inputs, bit
// for bit: the kind and the bits of each result, or the class and message of each error.
// The general path is the plain program (TQuor::SetFuse(false)): pushes and calls only, no
// folding, no fused instruction, no program on reals. A fast path added later belongs here
// too.
//
// - Generated expressions over fields, variables and constants of every kind, on generated
//   records, give what the plain program gives with its constants read from variables, by
//   every way a program runs.
// - The range test of a field against two numeric constants runs as one step; with the
//   bounds in variables the same Between takes the general run loop.
// - Integral runs a formula on reals as a program on doubles; the general way sets the
//   variable and reads AsFloat at every step.
// - Sin and Cos round a series of their own where it provably gives what rounding the C
//   library's extended-precision result gives.
// - A call with a constant right operand, and the variable or field before it, run as one
//   instruction; the constant part of a formula is computed once, when it compiles.
// - + - * / of reals compute in doubles and keep the result where its exact error proves
//   that rounding through extended precision gives the same double.
// - A count of a dataset held in memory reads the records where they lie, on as many
//   threads as it may use.

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "catalogue/function_registry.h"
#include "db/dataset.h"
#include "engine/compiler.h"
#include "engine/lexer.h"
#include "engine/program.h"
#include "engine/run.h"
#include "engine/quor.h"
#include "functions/exact_arithmetic.h"
#include "functions/rounded_trig.h"
#include "tests/trig_comparison.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

constexpr uint64_t kSeed = 20261215;

uint64_t Bits(double x) {
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

std::string Hex(uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "%016" PRIx64, bits);
  return text;
}

// The kind and the exact payload of a value.
std::string Fingerprint(const Variant& v) {
  std::string out = VarTypeName(v.Type());
  switch (v.Type()) {
    case VarType::Integer: case VarType::SmallInt: case VarType::Byte: case VarType::Logical:
      return out + " " + std::to_string(v.RawInt());
    case VarType::Real: case VarType::Date:
      return out + " " + Hex(Bits(v.RawReal()));
    case VarType::Single: {
      uint32_t bits;
      const float f = v.RawSingle();
      std::memcpy(&bits, &f, sizeof bits);
      return out + " " + std::to_string(bits);
    }
    case VarType::Currency:
      return out + " " + std::to_string(v.RawCurrency());
    case VarType::Text:
      return out + " '" + std::string(v.RawText()) + "'";
    default:
      return out;
  }
}

// The fingerprint of the result, or "CLASS: MESSAGE" of the error.
std::string Outcome(TQuor& quor) {
  try {
    return Fingerprint(quor.AsVariant());
  } catch (const Exception& e) {
    return std::string(e.ClassName()) + ": " + e.Message();
  }
}

// The value the engine makes of a literal: the constant of an expression that uses it.
Variant LiteralValue(const std::string& literal) {
  TQuor quor;
  quor.SetExpression(literal);
  return quor.AsVariant();
}

// --- the fused range test -----------------------------------------------------------------

// Bounds written as the literals the fused step takes: integers, reals, reals that are no
// decimal fraction, a low bound above the high one, and numbers beyond 32 bits.
const std::pair<const char*, const char*> kBounds[] = {
    {"0", "10"},
    {"5", "5"},
    {"10", "5"},
    {"0.5", "2.5"},
    {"0.1", "0.30000000000000004"},
    {"2147483647", "2147483648"},
    {"4294967296", "9007199254740993"},
    {"1E-300", "1E300"},
    {"0", "65535"},
    {"32767.5", "1E15"},
};

// Field kinds, each with the value it stores for a generated number (null where the number
// lies outside the kind's range).
struct FieldKind {
  const char* name;
  TFieldType type;
  Variant (*value)(double x, size_t index);
};

bool InRange(double x, double low, double high) { return x >= low && x <= high; }

Variant IntegerIn(double x, double low, double high) {
  return InRange(x, low, high) ? Variant::FromInteger(static_cast<int32_t>(std::floor(x)))
                               : Variant::Null();
}
Variant Int32Of(double x, size_t) { return IntegerIn(x, -2147483648.0, 2147483647.0); }
Variant Int16Of(double x, size_t) { return IntegerIn(x, -32768, 32767); }
Variant WordOf(double x, size_t) { return IntegerIn(x, 0, 65535); }
Variant RealOf(double x, size_t) { return Variant::FromReal(x); }
Variant LogicalOf(double x, size_t) { return Variant::FromLogical(x != 0); }

Variant CurrencyOf(double x, size_t) {
  return InRange(x, -9e14, 9e14) ? Variant::FromCurrency(std::llround(x * 10000))
                                 : Variant::Null();
}

Variant DateOf(double x, size_t) {
  return InRange(x, -693593, 2958465) ? Variant::FromDate(x) : Variant::Null();
}

// A number as text in one of the forms a user's data holds: shortest and full precision,
// blanks around, an exponent, a thousands separator, a decimal comma, and no number at all.
Variant TextOf(double x, size_t index) {
  char text[64];
  switch (index % 8) {
    case 0: std::snprintf(text, sizeof text, "%.17g", x); break;
    case 1: std::snprintf(text, sizeof text, "%.15g", x); break;
    case 2: std::snprintf(text, sizeof text, " %.17g ", x); break;
    case 3: std::snprintf(text, sizeof text, "%.6E", x); break;
    case 4: std::snprintf(text, sizeof text, "%.0f", std::trunc(std::fmod(x, 1e9))); break;
    case 5: std::snprintf(text, sizeof text, "1,%03d", static_cast<int>(index % 1000)); break;
    case 6: std::snprintf(text, sizeof text, "%d,5", static_cast<int>(index % 100)); break;
    default: return Variant::FromText(index % 16 == 7 ? "" : "abc");
  }
  return Variant::FromText(text);
}

const FieldKind kFieldKinds[] = {
    {"FInteger", TFieldType::ftInteger, Int32Of},
    {"FAutoInc", TFieldType::ftAutoInc, Int32Of},
    {"FSmallint", TFieldType::ftSmallint, Int16Of},
    {"FWord", TFieldType::ftWord, WordOf},
    {"FFloat", TFieldType::ftFloat, RealOf},
    {"FCurrency", TFieldType::ftCurrency, CurrencyOf},
    {"FBCD", TFieldType::ftBCD, CurrencyOf},
    {"FDate", TFieldType::ftDate, DateOf},
    {"FTime", TFieldType::ftTime, DateOf},
    {"FDateTime", TFieldType::ftDateTime, DateOf},
    {"FBoolean", TFieldType::ftBoolean, LogicalOf},
    {"FString", TFieldType::ftString, TextOf},
    {"FMemo", TFieldType::ftMemo, TextOf},
};

// Numbers on and next to every bound (the neighbouring doubles and integers, halves, the
// negated bound), the edges of 32 and 53 bits, infinities, NaN, and a fixed random sample
// of small and of large numbers.
std::vector<double> GeneratedNumbers() {
  std::vector<double> numbers;
  for (const auto& [low, high] : kBounds) {
    for (const char* literal : {low, high}) {
      const double b = LiteralValue(literal).AsReal();
      double below = b, above = b;
      for (int step = 0; step < 2; ++step) {
        below = std::nextafter(below, -HUGE_VAL);
        above = std::nextafter(above, HUGE_VAL);
        numbers.insert(numbers.end(), {below, above});
      }
      numbers.insert(numbers.end(), {b, -b, b - 1, b + 1, b - 0.5, b + 0.5});
    }
  }
  const double kInf = std::numeric_limits<double>::infinity();
  numbers.insert(numbers.end(),
                 {0.0, -0.0, -1, 2147483647.0, -2147483648.0, 2147483648.0, -2147483649.0,
                  4294967295.0, 4294967297.0, 9007199254740992.0, 9007199254740994.0, -1e15,
                  5e-324, std::numeric_limits<double>::max(), kInf, -kInf,
                  std::numeric_limits<double>::quiet_NaN()});
  std::mt19937_64 generator(kSeed);
  std::uniform_real_distribution<double> small(-20, 40), large(-6e9, 6e9);
  for (int i = 0; i < 100; ++i) {
    numbers.push_back(small(generator));
    numbers.push_back(std::round(small(generator)));
    numbers.push_back(large(generator));
    numbers.push_back(std::round(large(generator)));
  }
  return numbers;
}

TEST(FastPaths, FusedRangeTestAsTheGeneralBetween) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  TDataSet ds;
  for (const FieldKind& kind : kFieldKinds) ds.AddField(kind.name, kind.type, 30);
  const std::vector<double> numbers = GeneratedNumbers();
  for (size_t i = 0; i < numbers.size(); ++i) {
    std::vector<Variant> record;
    // Every ninth record is null in every field.
    for (const FieldKind& kind : kFieldKinds)
      record.push_back(i % 9 == 4 ? Variant::Null() : kind.value(numbers[i], i));
    ds.AppendRecord(std::move(record));
  }
  ds.Open();

  // The fused step at the start of the program, and after a value already on the stack.
  // Then as an operand that a jump skips, and right where the jumps of a choice land.
  const char* kTemplates[] = {"Between(%F, %L, %H)", "String(%F) + String(Between(%F, %L, %H))",
                              "%F = 7 or Between(%F, %L, %H)",
                              "Between(Cond(%F = 7, 0, %F), %L, %H)"};
  auto fill = [](std::string text, const std::string& field, const std::string& low,
                 const std::string& high) {
    for (const auto& [mark, by] : {std::pair{"%F", &field}, {"%L", &low}, {"%H", &high}})
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 2, *by);
    return text;
  };

  long compared = 0;
  for (const auto& [low, high] : kBounds) {
    for (const FieldKind& kind : kFieldKinds) {
      for (const char* form : kTemplates) {
        TQuor fused, general;
        fused.SetDataSet(&ds);
        general.SetDataSet(&ds);
        // Only constants are fused: bounds read from variables take the general way, on
        // the plain program.
        general.SetFuse(false);
        general.AddVariable("L", LiteralValue(low));
        general.AddVariable("H", LiteralValue(high));
        fused.SetExpression(fill(form, kind.name, low, high));
        general.SetExpression(fill(form, kind.name, "L", "H"));
        SCOPED_TRACE(fused.Expression());
        int differing = 0;
        for (ds.First(); !ds.Eof(); ds.Next()) {
          // The component keeps what a fused test gives on a null field, under the setting
          // it was found under: switching ForceString on the same component must not reuse it.
          for (bool tolerate : {false, true}) {
            fused.SetNullOnCalcError(tolerate);
            general.SetNullOnCalcError(tolerate);
            fused.SetForceString(tolerate);
            general.SetForceString(tolerate);
            const std::string expected = Outcome(general);
            const std::string actual = Outcome(fused);
            ++compared;
            if (actual != expected && ++differing <= 3)
              ADD_FAILURE() << "record " << ds.RecordIndex() << " (" << kind.name << " = "
                            << Fingerprint(ds.FieldByName(kind.name)->AsVariant())
                            << "), NullOnCalcError " << tolerate << ": " << actual
                            << " instead of " << expected;
          }
        }
        EXPECT_EQ(differing, 0);
      }
    }
  }
  // Every template, both settings of NullOnCalcError, every bound, field and record.
  const size_t cases = std::size(kBounds) * std::size(kFieldKinds) * numbers.size();
  EXPECT_EQ(compared, static_cast<long>(std::size(kTemplates) * 2 * cases));
}

// --- the real program of Integral -----------------------------------------------------------

// The general way: the variable set to each abscissa in turn and the formula read with
// AsFloat, abscissas reached by adding h, a failing step ending the whole computation.
// "CLASS: MESSAGE" of that failure or the bits of the result, and the variable afterwards.
std::string IntegralOnTheRunLoop(const std::string& formula, double low, double high,
                                 int32_t steps) {
  TQuor quor;
  quor.SetFuse(false);
  const int x = quor.AddVariable("X", Variant::FromInteger(0));
  std::string outcome;
  try {
    if (!(low < high)) return "real " + Hex(Bits(0.0)) + ", X = integer 0";
    if (steps < 1) steps = 1000;
    quor.SetExpression(formula);
    const double h = (high - low) / steps;
    double abscissa = low;
    double sum = 0;
    for (int32_t i = 0; i < steps; ++i) {
      quor.SetVariable(x, Variant::FromReal(abscissa));
      sum += quor.AsFloat();
      abscissa += h;
    }
    outcome = "real " + Hex(Bits((high - low) * sum / steps));
  } catch (const Exception& e) {
    outcome = std::string(e.ClassName()) + ": " + e.Message();
  }
  return outcome + ", X = " + Fingerprint(quor.GetVariable(x));
}

std::string IntegralOfTQuor(const std::string& formula, double low, double high,
                            int32_t steps) {
  TQuor quor;
  std::string outcome;
  try {
    outcome = "real " + Hex(Bits(quor.Integral(formula, "X", low, high, steps)));
  } catch (const Exception& e) {
    outcome = std::string(e.ClassName()) + ": " + e.Message();
  }
  const int x = quor.VariableIndex("X");
  return outcome + ", X = " + (x < 0 ? "integer 0" : Fingerprint(quor.GetVariable(x)));
}

TEST(FastPaths, RealProgramOfIntegralAsTheRunLoop) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  // Formulas on reals of every computation with a real kernel, constants of both kinds,
  // formulas that fail at some abscissa (division by zero, logarithms, square roots of
  // negatives, overflow), and formulas only the run loop computes.
  const char* kFormulas[] = {
      "X",
      "X*Sin(X)+2/X",
      "X*X - 3*X + 0.5",
      "-X / 7 + 1E-3 * X * X * X",
      "(X + 1) * (X - 1) / (X * X + 1)",
      "Sin(X) * Cos(X) - Cos(2 * X) / 2",
      "Exp(-X * X / 2)",
      "Sqrt(Abs(X)) + Sqr(X) - Frac(X) + Int(X)",
      "Ln(X)",
      "Log10(X) + Log2(X) + LNPX1(X)",
      "Sqrt(X)",
      "1 / X",
      "Exp(X)",
      "X * 1E300 * 1E10",
      "Tan(X) + ArcTan(X) + TanH(X) + SinH(X) / CosH(X + 1)",
      "ArcSin(X / 10) + ArcCos(X / 10)",
      "ArcSinH(X) + ArcCosH(X) + ArcTanH(X / 1E3)",
      "DegToRad(X) + RadToDeg(X) + GradToRad(X) + RadToGrad(X) + CycleToRad(X) + RadToCycle(X)",
      "CircleO(X) + CircleP(X) + CoTan(X)",
      "2 * 3 + X",
      "X / 3 + X * 2 - 1 + (X - 2147483647)",
      "Round(X) + X",
      "Power(X, 2) + Max(X, 0)",
      "X + Null",
      "Cond(X > 0, X, -X)",
      // Jumps: only the branch needed runs, so these fail nowhere.
      "Cond(X <> 0, 1 / X, 0)",
      "X > 0 and Ln(X) > 0",
      "or(X <= 0, Sqrt(X) < 2, False, False, False, False)",
  };
  struct Range {
    double low, high;
    int32_t steps;
  };
  const Range kRanges[] = {
      {0, 1, 1},       {0, 1, 0},        {-3, 5, 7},       {5, 10, 1000},  {-10, 10, 20},
      {0.1, 0.7, 3},   {1e-300, 1e-299, 5}, {-1e6, 1e6, 999}, {2, 1, 10},   {4, 4, 10},
      {-1, 800, 81},   {0.5, 2.5, -5},
  };
  for (const char* formula : kFormulas) {
    for (const Range& r : kRanges) {
      SCOPED_TRACE(std::string(formula) + " from " + std::to_string(r.low) + " to " +
                   std::to_string(r.high) + " in " + std::to_string(r.steps));
      EXPECT_EQ(IntegralOfTQuor(formula, r.low, r.high, r.steps),
                IntegralOnTheRunLoop(formula, r.low, r.high, r.steps));
    }
  }
  // The benchmark's integral, with as many steps as a test can afford.
  EXPECT_EQ(IntegralOfTQuor("X*Sin(X)+2/X", 5, 10, 100000),
            IntegralOnTheRunLoop("X*Sin(X)+2/X", 5, 10, 100000));
}

// A descendant that computes something else in Execute sees every step of Integral, as
// AsFloat calls it; the program on doubles is only for the component itself.
class ShiftedQuor : public TQuor {
 public:
  void Execute(Variant& result) override {
    TQuor::Execute(result);
    result = Variant::FromReal(result.AsReal() + 1);
  }
};

TEST(FastPaths, IntegralOfADescendantGoesThroughItsExecute) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const struct {
    const char* formula;
    double expected;
  } kCases[] = {
      {"X", 1.25},         // left sum of x+1 at 0 and 0.5
      {"2*X", 1.5},        // on reals: the fast program would give 0.5
      {"Round(X)", 1.0},   // the run loop anyway
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.formula);
    ShiftedQuor quor;
    EXPECT_EQ(quor.Integral(c.formula, "X", 0, 1, 2), c.expected);
  }
}

// --- Sin and Cos ----------------------------------------------------------------------------

using math::TrigComparison;

// The fast range reaches 2^20: arguments spread evenly over all of it (not only by
// magnitude), next to multiples of pi/4 up to its edge (where the reduced argument cancels
// or the quadrant is in doubt), subnormal and tiny ones, and ones up to 2^64 and beyond,
// where the processor no longer reduces.
TEST(FastPaths, SinAndCosAsTheLibraryOverTheWholeRange) {
  std::mt19937_64 generator(kSeed);
  TrigComparison c;
  std::uniform_real_distribution<double> fastRange(-0x1p20, 0x1p20);
  for (int i = 0; i < 300000; ++i) c.Check(fastRange(generator));

  std::uniform_int_distribution<long> eighth(-1335088, 1335088);  // 2^20 / (pi/4)
  for (int i = 0; i < 60000; ++i) {
    double x = static_cast<double>(eighth(generator)) * 0.78539816339744831;
    for (int step = 0; step < 2; ++step) x = std::nextafter(x, -HUGE_VAL);
    for (int step = 0; step < 5; ++step, x = std::nextafter(x, HUGE_VAL)) c.Check(x);
  }

  std::uniform_real_distribution<double> unit(-1, 1);
  for (int i = 0; i < 100000; ++i)
    c.Check(std::ldexp(unit(generator), static_cast<int>(generator() % 1004) - 1074));
  for (int i = 0; i < 20000; ++i)
    c.Check(std::ldexp(unit(generator), static_cast<int>(generator() % 60) + 20));
  for (double x : {0x1p63, -0x1p63, std::nextafter(0x1p63, 0.0), 0x1p64, 1e19, 1e308,
                   std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()})
    c.Check(x);
  EXPECT_EQ(c.differing, 0) << "of " << c.checked;
}

// Sin and Cos of the engine, on the run loop, store the rounded library value too.
TEST(FastPaths, SinAndCosOfTheEngineAsTheLibrary) {
  TQuor sine, cosine;
  const int xs = sine.AddVariable("X", Variant::FromReal(0));
  const int xc = cosine.AddVariable("X", Variant::FromReal(0));
  sine.SetExpression("Sin(X)");
  cosine.SetExpression("Cos(X)");
  std::mt19937_64 generator(kSeed);
  std::uniform_real_distribution<double> unit(-1, 1);
  int differing = 0;
  for (int i = 0; i < 20000; ++i) {
    const double x = std::ldexp(unit(generator), static_cast<int>(generator() % 90) - 60);
    sine.SetVariable(xs, Variant::FromReal(x));
    cosine.SetVariable(xc, Variant::FromReal(x));
    const std::string expected = Fingerprint(Variant::FromReal(static_cast<double>(sinl(x)))) +
                                 " " + Fingerprint(Variant::FromReal(static_cast<double>(cosl(x))));
    const std::string actual = Outcome(sine) + " " + Outcome(cosine);
    if (actual != expected && ++differing <= 5)
      ADD_FAILURE() << std::hexfloat << "x=" << x << ": " << actual << " instead of " << expected;
  }
  EXPECT_EQ(differing, 0);
}

// --- exact double arithmetic ---------------------------------------------------------------

// The outcome of one operation: the bits of the result, or the class of its error.
struct ArithmeticOutcome {
  uint64_t bits = 0;
  std::string error;
  bool operator==(const ArithmeticOutcome&) const = default;
};

template <typename F>
ArithmeticOutcome OutcomeOf(F compute) {
  ArithmeticOutcome o;
  try {
    o.bits = Bits(compute());
  } catch (const Exception& e) {
    o.error = e.ClassName();
  }
  return o;
}

struct ArithmeticForm {
  const char* name;
  double (*exact)(double, double);
  double (*reference)(double, double);
  double (*direct)(double, double);  // one rounding to a double, for the statistics
};

double DirectSum(double x, double y) { return x + y; }
double DirectDifference(double x, double y) { return x - y; }
double DirectProduct(double x, double y) { return x * y; }
double DirectQuotient(double x, double y) { return x / y; }

std::vector<ArithmeticForm> ArithmeticForms() {
  std::vector<ArithmeticForm> forms = {
      {"ExactAdd", math::ExactAdd, math::ExtendedAdd, DirectSum},
      {"ExactSub", math::ExactSub, math::ExtendedSub, DirectDifference},
      {"ExactMul", math::ExactMul, math::ExtendedMul, DirectProduct},
      {"ExactDiv", math::ExactDiv, math::ExtendedDiv, DirectQuotient},
      {"MulPortable", math::exact::MulPortable, math::ExtendedMul, DirectProduct},
      {"DivPortable", math::exact::DivPortable, math::ExtendedDiv, DirectQuotient},
  };
  if (math::exact::HasFma()) {
    forms.push_back({"MulWithFma", math::exact::MulWithFma, math::ExtendedMul, DirectProduct});
    forms.push_back({"DivWithFma", math::exact::DivWithFma, math::ExtendedDiv, DirectQuotient});
  }
  return forms;
}

// Operand pairs of every kind where one of the operations can go wrong: any bits at all
// (subnormals, infinities, NaNs), typical magnitudes, mantissas of few bits (exact products
// and quotients, and ties), a second operand half an ulp of the first away from it plus or
// minus a little (sums whose extended rounding lands on a midpoint), exponents at both ends
// of the range and at the edges of the double path's window.
class OperandPairs {
 public:
  explicit OperandPairs(uint64_t seed) : generator_(seed) {}

  std::pair<double, double> Next() {
    switch (generator_() % 6) {
      case 0: return {AnyBits(), AnyBits()};
      case 1: return {Typical(), Typical()};
      case 2: return {FewBits(), FewBits()};
      case 3: {
        const double x = Typical();
        return {x, NearHalfUlpOf(x)};
      }
      case 4: {
        const double x = FewBits();
        return {x, Scaled(FewBits(), static_cast<int>(generator_() % 80))};
      }
      default: return {Extreme(), generator_() % 2 ? Extreme() : Typical()};
    }
  }

 private:
  double Sign(double x) { return generator_() % 2 ? -x : x; }
  double AnyBits() { return std::bit_cast<double>(generator_()); }
  double Mantissa() { return 1 + static_cast<double>(generator_() >> 12) * 0x1p-52; }
  double Typical() {
    return Sign(std::ldexp(Mantissa(), static_cast<int>(generator_() % 120) - 60));
  }
  // A mantissa cut to its first 1 to 30 bits, perhaps with its last bit set.
  double FewBits() {
    const int bits = 1 + static_cast<int>(generator_() % 30);
    uint64_t m = (generator_() >> 12) & ~((uint64_t{1} << (52 - bits)) - 1);
    if (generator_() % 4 == 0) m |= 1;
    const double x = std::bit_cast<double>((uint64_t{1023} << 52) | m);
    return Sign(std::ldexp(x, static_cast<int>(generator_() % 60) - 30));
  }
  double Scaled(double x, int down) { return Sign(std::ldexp(x, -down)); }
  // Half an ulp of x, nudged by 2^-1 .. 2^-75 of itself, or not at all.
  double NearHalfUlpOf(double x) {
    const double half = std::ldexp(1.0, std::ilogb(x) - 53);
    const int nudge = static_cast<int>(generator_() % 76);
    const double y = nudge == 0 ? half : half + Sign(std::ldexp(half, -nudge));
    return Sign(y);
  }
  double Extreme() {
    static const int kExponents[] = {-1074, -1060, -1022, -1000, -970, -961, -960, -959,
                                     -900,  900,   1019,  1020,  1021, 1022, 1023};
    const int e = kExponents[generator_() % std::size(kExponents)];
    const int shift = static_cast<int>(generator_() % 3) - 1;
    return Sign(std::ldexp(generator_() % 2 ? Mantissa() : FewBits() / 4, e + shift));
  }
  std::mt19937_64 generator_;
};

// Every form against the extended-precision reference, bit for bit and fault for fault.
// QUOR_EXACT_PAIRS sets the number of pairs (default 400,000); the sample must hold
// pairs where the two roundings really differ, or it proves nothing.
TEST(FastPaths, ExactArithmeticAsTheExtendedPath) {
  long pairs = 400'000;
  if (const char* text = std::getenv("QUOR_EXACT_PAIRS")) pairs = std::atol(text);
  for (const ArithmeticForm& form : ArithmeticForms()) {
    OperandPairs operands(kSeed);
    long differing = 0, doubleRounded = 0;
    for (long i = 0; i < pairs; ++i) {
      const auto [x, y] = operands.Next();
      const ArithmeticOutcome expected = OutcomeOf([&] { return form.reference(x, y); });
      const ArithmeticOutcome actual = OutcomeOf([&] { return form.exact(x, y); });
      if (expected.error.empty() && expected.bits != Bits(form.direct(x, y))) ++doubleRounded;
      if (actual == expected) continue;
      if (++differing <= 5)
        ADD_FAILURE() << form.name << std::hexfloat << "(" << x << ", " << y << "): "
                      << Hex(actual.bits) << actual.error << " instead of "
                      << Hex(expected.bits) << expected.error;
    }
    EXPECT_EQ(differing, 0) << form.name;
    EXPECT_GT(doubleRounded, pairs / 20000) << form.name << ": too few double roundings";
  }
}

// The forms over runs of operands (four at a time where the processor has the vectors) as
// the proven forms one by one: runs of seven pairs, so that every run has a group of four
// and a remainder; a run with a fault raises the fault of its first failing pair.
TEST(FastPaths, ExactRunsAsOneByOne) {
  using Run = void (*)(const double*, const double*, double*, int);
  const struct {
    const char* name;
    Run run;
    double (*one)(double, double);
  } kForms[] = {{"ExactAddRun", math::ExactAddRun, math::ExactAdd},
                {"ExactSubRun", math::ExactSubRun, math::ExactSub},
                {"ExactMulRun", math::ExactMulRun, math::ExactMul},
                {"ExactDivRun", math::ExactDivRun, math::ExactDiv}};
  constexpr int kRun = 7;
  for (const auto& form : kForms) {
    OperandPairs operands(kSeed + 1);
    long differing = 0;
    for (long r = 0; r < 60'000; ++r) {
      double x[kRun], y[kRun], out[kRun];
      std::string firstError;
      ArithmeticOutcome expected[kRun];
      for (int i = 0; i < kRun; ++i) {
        std::tie(x[i], y[i]) = operands.Next();
        expected[i] = OutcomeOf([&] { return form.one(x[i], y[i]); });
        if (firstError.empty()) firstError = expected[i].error;
      }
      const ArithmeticOutcome whole = OutcomeOf([&] {
        form.run(x, y, out, kRun);
        return 0.0;
      });
      bool same = whole.error == firstError;
      for (int i = 0; same && firstError.empty() && i < kRun; ++i)
        same = Bits(out[i]) == expected[i].bits;
      if (!same && ++differing <= 5)
        ADD_FAILURE() << form.name << std::hexfloat << " from (" << x[0] << ", " << y[0]
                      << "): " << (whole.error.empty() ? "a result differs" : whole.error)
                      << " where one by one " << (firstError.empty() ? "none" : firstError);
    }
    EXPECT_EQ(differing, 0) << form.name;
  }
}

// The operators of the engine, on the run loop and in the integral's program, round through
// extended precision: 1 + (2^-53 + 2^-80) lands on the midpoint between 1 and its successor
// at 64 bits, and the tie goes to 1, where a single rounding would give the successor; the
// product and quotients are found the same way.
TEST(FastPaths, RealOperatorsRoundThroughExtendedPrecision) {
  struct Case {
    const char* expression;
    double x, y, expected, direct;
  };
  const Case cases[] = {
      {"X+Y", 1, 0x1p-53 + 0x1p-80, 1, 1 + 0x1p-52},
      {"X-Y", 1, -(0x1p-53 + 0x1p-80), 1, 1 + 0x1p-52},
      {"X*Y", 0x1.7d521e9146f66p+0, 0x1.c49f176c21677p+0, 0x1.5118fb6e7755ep+1,
       0x1.5118fb6e7755dp+1},
      {"X/Y", 0x1.4e74ea48615cdp+0, 0x1.d5647e42556d4p+0, 0x1.6cd0d9d257356p-1,
       0x1.6cd0d9d257357p-1},
  };
  for (const Case& c : cases) {
    TQuor quor;
    quor.AddVariable("X", Variant::FromReal(c.x));
    quor.AddVariable("Y", Variant::FromReal(c.y));
    quor.SetExpression(c.expression);
    EXPECT_EQ(Hex(Bits(quor.AsFloat())), Hex(Bits(c.expected))) << c.expression;
    // The same in the integral's program, with y as a constant: one step of 2^-10 from x.
    char literal[32];
    std::snprintf(literal, sizeof literal, "%.17g", c.y);
    std::string integrand = c.expression;
    integrand.replace(integrand.find('Y'), 1, literal);
    const double integral = quor.Integral(integrand, "X", c.x, c.x + 0x1p-10, 1);
    EXPECT_EQ(Hex(Bits(integral * 0x1p10)), Hex(Bits(c.expected))) << integrand;
    EXPECT_NE(Hex(Bits(c.expected)), Hex(Bits(c.direct)));
  }
}

// --- superinstructions and folded constants -------------------------------------------------

// A variable, a field and a computed value with a constant on their right, as one step,
// against the same call with the constant in a variable, which takes the general call: every
// operator on operands of every kind, and the kinds where the real kernel takes over.
TEST(FastPaths, SuperinstructionsAsTheGeneralCall) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const char* kOperators[] = {"+", "-", "*", "/", " mod ", " div ", "=", "<>", "<", "<=",
                              ">", ">=", " and "};
  const char* kConstants[] = {"2", "2.5", "0", "-1E300", "2147483647", "'3'", "'abc'",
                              "True", "Null"};
  const Variant kValues[] = {
      Variant::FromInteger(7),       Variant::FromInteger(-2147483647), Variant::FromReal(0.1),
      Variant::FromReal(1e300),      Variant::FromReal(-0.0),           Variant::FromText("4"),
      Variant::FromText("x"),        Variant::FromLogical(true),        Variant::Null(),
      Variant::FromDate(45000.25),   Variant::FromCurrency(12345),
  };
  int differing = 0, checked = 0;
  for (const char* op : kOperators) {
    for (const char* constant : kConstants) {
      const std::string shapes[][2] = {
          {std::string("X") + op + constant, std::string("X") + op + "Y"},
          {std::string("-X") + op + constant, std::string("-X") + op + "Y"},
      };
      for (const Variant& value : kValues) {
        for (const auto& [fused, general] : shapes) {
          TQuor a, b;
          a.AddVariable("X", value);
          b.AddVariable("X", value);
          b.AddVariable("Y", LiteralValue(constant));
          b.SetFuse(false);
          a.SetExpression(fused);
          b.SetExpression(general);
          ++checked;
          const std::string expected = Outcome(b), actual = Outcome(a);
          if (actual != expected && ++differing <= 5)
            ADD_FAILURE() << fused << " with X = " << Fingerprint(value) << ": " << actual
                          << " instead of " << expected;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0) << "of " << checked;
}

// An and or an or of two operands combines two logical values in place; every other pair
// goes to the computation itself, whose outcome it must give. (A logical left operand that
// decides alone skips the right one, so those pairs are not compared.)
TEST(FastPaths, LogicalPairAsTheComputation) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const Variant kValues[] = {
      Variant::FromLogical(true), Variant::FromLogical(false), Variant::Null(),
      Variant::FromInteger(6),    Variant::FromInteger(0),     Variant::FromReal(2.5),
      Variant::FromText("x"),     Variant::FromText("True"),   Variant::FromDate(45000.25),
  };
  const std::pair<const char*, TQuorSymbol> kOperators[] = {{" and ", esAND}, {" or ", esOR}};
  int checked = 0;
  for (const bool forceString : {true, false})
  for (const auto& [op, code] : kOperators) {
    for (const Variant& x : kValues) {
      if (x.Type() == VarType::Logical && x.RawLogical() == (code == esOR)) continue;
      for (const Variant& y : kValues) {
        ExecContext c;
        c.forceString = forceString;
        Variant args[2] = {x, y};
        c.argv = args;
        c.argc = 2;
        c.failure.collect = true;
        Call(c, Functions().ComputationOf(code));
        const std::string expected =
            c.failure.message ? std::string("fails: ") + c.failure.message : Fingerprint(c.result);
        TQuor quor;
        quor.SetNullOnCalcError(false);
        quor.SetForceString(forceString);
        quor.AddVariable("X", x);
        quor.AddVariable("Y", y);
        quor.SetExpression(std::string("X") + op + "Y");
        std::string actual;
        try {
          actual = Fingerprint(quor.AsVariant());
        } catch (const Exception& e) {
          actual = "fails: " + e.Message();
        }
        EXPECT_EQ(actual, expected) << Fingerprint(x) << op << Fingerprint(y) << ", forced "
                                    << forceString;
        // The plain program: the jump past the right operand, then the call.
        quor.SetFuse(false);
        std::string plain;
        try {
          plain = Fingerprint(quor.AsVariant());
        } catch (const Exception& e) {
          plain = "fails: " + e.Message();
        }
        EXPECT_EQ(plain, expected) << Fingerprint(x) << op << Fingerprint(y) << " unfused";
        ++checked;
      }
    }
  }
  EXPECT_EQ(checked, 2 * 2 * 8 * 9);
}

// Fields of every kind with a constant, null values among them (read as an empty text).
TEST(FastPaths, FieldWithAConstantAsTheGeneralCall) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  TDataSet ds;
  for (const FieldKind& kind : kFieldKinds) ds.AddField(kind.name, kind.type, 30);
  const std::vector<double> numbers = GeneratedNumbers();
  for (size_t i = 0; i < numbers.size(); i += 7) {
    std::vector<Variant> record;
    for (const FieldKind& kind : kFieldKinds)
      record.push_back(i % 9 == 4 ? Variant::Null() : kind.value(numbers[i], i));
    ds.AppendRecord(std::move(record));
  }
  ds.Open();
  const std::pair<const char*, const char*> kForms[] = {
      {"*", "2"},   {"+", "0.5"},  {"-", "'1'"}, {"/", "0"},    {">", "2"},
      {"+", "Null"}, {"/", "4.5"}, {"<", "0.1"}, {"=", "0"},    {"<>", "1.5"},
      {">=", "'2'"}, {"<=", "-3"}, {"=", "2.5"}, {"<", "12"}};
  int differing = 0;
  for (const FieldKind& kind : kFieldKinds) {
    for (const auto& [op, constant] : kForms) {
      TQuor fused, general;
      fused.SetDataSet(&ds);
      general.SetDataSet(&ds);
      general.AddVariable("Y", LiteralValue(constant));
      general.SetFuse(false);
      fused.SetExpression(std::string(kind.name) + op + constant);
      general.SetExpression(std::string(kind.name) + op + "Y");
      for (ds.First(); !ds.Eof(); ds.Next()) {
        const std::string expected = Outcome(general), actual = Outcome(fused);
        if (actual != expected && ++differing <= 5)
          ADD_FAILURE() << fused.Expression() << ": " << actual << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

// CountRecords on a dataset held in memory reads the records where they lie, on one
// thread or several; with an OnProgress handler it steps through the records and computes
// each with AsBoolean, the general way. Both give the same count, or the same error.
TEST(FastPaths, CountOfHeldRecordsAsTheRecordByRecordCount) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  TDataSet ds;
  for (const FieldKind& kind : kFieldKinds) ds.AddField(kind.name, kind.type, 30);
  const std::vector<double> numbers = GeneratedNumbers();
  // Enough records for several threads' chunks.
  for (size_t i = 0; ds.RecordCount() < 20000; ++i) {
    const size_t n = i % numbers.size();
    std::vector<Variant> record;
    for (const FieldKind& kind : kFieldKinds)
      record.push_back(i % 9 == 4 ? Variant::Null() : kind.value(numbers[n], i));
    ds.AppendRecord(std::move(record));
  }
  ds.Open();
  const char* kForms[] = {"%F > 2",  "%F = ''", "%F + 1 > 10", "Between(%F, 0, 10)",
                          "Length(String(%F)) > 3", "%F < 'abc' and %F <> 0",
                          "Cond(%F > 0, %F / 2 < 1000, Pos('1', %F) > 0)",
                          "Pos(V, %F) > 0 or Copy(%F, 2, 1) = '5'"};
  int differing = 0;
  for (const FieldKind& kind : kFieldKinds) {
    for (const char* form : kForms) {
      std::string condition = form;
      for (size_t at; (at = condition.find("%F")) != std::string::npos;)
        condition.replace(at, 2, kind.name);
      for (bool tolerant : {true, false}) {
        const auto count = [&](int threads, bool recordByRecord) {
          TQuor quor;
          quor.SetDataSet(&ds);
          quor.SetNullOnCalcError(tolerant);
          quor.SetThreads(threads);
          quor.AddVariable("V", Variant::FromText("1"));
          if (recordByRecord) {
            quor.OnProgress = [](TComponent*, int32_t) {};
            quor.SetFuse(false);
          }
          try {
            quor.SetExpression(condition);
            return std::to_string(quor.CountRecords());
          } catch (const Exception& e) {
            return std::string(e.ClassName()) + ": " + e.Message();
          }
        };
        const std::string expected = count(1, true);
        for (int threads : {1, 3}) {
          const std::string actual = count(threads, false);
          if (actual != expected && ++differing <= 5)
            ADD_FAILURE() << condition << (tolerant ? "" : " (strict)") << " on " << threads
                          << " threads: " << actual << " instead of " << expected;
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

// A call of a function or a comparison, which only read their operands, on fields and
// constants, reads the record's values where they lie when the frame has the record at
// hand, and copies them from the source otherwise; another operator, and a comparison
// with a number, take their own ways. Both ways give the same
// values. The results that share a text with the record must outlive it, and the record's
// texts must be freed once, after many runs: the sanitized build sees a reference counted
// wrongly.
TEST(FastPaths, CallsOnFieldsReadTheRecordInPlace) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  class RecordSource : public Bindings {
   public:
    const std::vector<Variant>* record = nullptr;
    int FieldSlot(const std::string& name) override {
      static const char* const kNames[] = {"Name", "Number", "Missing"};
      for (int i = 0; i < 3; ++i)
        if (SameTextAscii(name, kNames[i])) return i;
      return -1;
    }
    const Variant& FieldValue(int slot, Variant&) const override { return (*record)[slot]; }
  };
  const int columns[] = {0, 1, 2};
  struct Case {
    const char* expression;
    bool inPlace;  // the program's first instruction reads its operands in place
    const char* value;
  };
  const Case kCases[] = {
      {"Trim(Name)", true, "text 'Ceres'"},
      {"TrimRight(Name)", true, "text '  Ceres'"},
      {"Copy(Name, Number, 4)", true, "text 'Cere'"},
      {"Copy(Name, 1, 100)", true, "text '  Ceres  '"},
      {"Pos('re', Name)", true, "integer 5"},
      {"UpperCase(Missing)", true, "text ''"},
      {"Length(Name) + Number", true, "integer 12"},
      {"Name = '  Ceres  '", true, "logical -1"},
      {"Number = '3'", true, "logical -1"},  // the number compared as text, as a copy
      {"Number > 2", false, "logical -1"},
      {"Name + '!'", false, "text '  Ceres  !'"},
      {"Sqrt(Number)", false, "real 3ffbb67ae8584caa"},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.expression);
    RecordSource source;
    const Program program = CompileFor(k.expression, source);
    ASSERT_FALSE(program.Empty());
    EXPECT_EQ(program.At(0).op == Op::CallOnOperands, k.inPlace);
    auto record = std::make_unique<std::vector<Variant>>(std::vector<Variant>{
        Variant::FromText("  Ceres  "), Variant::FromInteger(3), Variant::Null()});
    source.record = record.get();
    Frame inPlace, copied;
    inPlace.source = copied.source = &source;
    inPlace.record = record.get();
    inPlace.recordColumns = columns;
    std::vector<Variant> results;
    for (int run = 0; run < 1000; ++run) {
      Variant result;
      quor::Run(program, inPlace, result, false);
      results.push_back(std::move(result));
    }
    Variant general;
    quor::Run(program, copied, general, false);
    EXPECT_EQ(Fingerprint(general), k.value);
    LexerSettings plainSettings;
    plainSettings.fuse = false;
    const Program plainProgram = CompileFor(k.expression, source, plainSettings);
    Variant plain;
    quor::Run(plainProgram, copied, plain, false);
    EXPECT_EQ(Fingerprint(plain), k.value);
    record.reset();
    for (const Variant& result : results) ASSERT_EQ(Fingerprint(result), k.value);
  }
}

// A computation on constants is done when the formula compiles, when it succeeds and only
// then; what jumps lead into stays as written.
TEST(FastPaths, ConstantComputationsFoldedWhereTheyCannotFail) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  struct Case {
    const char* expression;
    double x;
    const char* outcome;
    size_t instructions;  // of the program run, 0: not looked at
  };
  const Case cases[] = {
      {"2*3+1", 0, "integer 7", 1},
      {"2147483647+1", 0, "real 41e0000000000000", 1},
      {"Sqrt(4)+X", 1, "real 4008000000000000", 3},
      {"X+(2-3)*4", 1, "integer -3", 1},
      {"X*2.5", 3, "real 401e000000000000", 1},
      {"1/0", 0, "EZeroDivide: Floating point division by zero", 2},
      {"X+1/0", 0, "EZeroDivide: Floating point division by zero", 4},
      {"Cond(X>0,1,2)+3", 1, "integer 4", 0},
      {"Cond(X>0,1,2)+3", -1, "integer 5", 0},
      {"Cond(X>0,1,2*5)", -1, "integer 10", 0},
      {"X>0 or 1=1", -1, "logical -1", 0},
      {"Random(1)*0", 0, "integer 0", 3},
  };
  for (const Case& c : cases) {
    TQuor quor;
    quor.AddVariable("X", Variant::FromInteger(static_cast<int32_t>(c.x)));
    quor.SetExpression(c.expression);
    EXPECT_EQ(Outcome(quor), c.outcome) << c.expression << " with X = " << c.x;
    TQuor plain;
    plain.SetFuse(false);
    plain.AddVariable("X", Variant::FromInteger(static_cast<int32_t>(c.x)));
    plain.SetExpression(c.expression);
    EXPECT_EQ(Outcome(plain), c.outcome) << c.expression << " unfused, with X = " << c.x;
    if (c.instructions > 0) {
      EXPECT_EQ(quor.CompiledProgram()->Size(), c.instructions) << c.expression;
    }
  }
}


// --- every fast path against the plain program ------------------------------------------

// A constant of a generated expression: the literal the fused side writes and the value the
// plain side reads from a variable, set here and not read by the lexer.
struct GeneratedConstant {
  std::string literal;
  Variant value;
};

// The serial of a day (days since 30.12.1899), for the date literals.
double DaySerial(int year, int month, int day) {
  // Days from the civil calendar (proleptic Gregorian), counted from 1.1.1970.
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097.0 + doe - 719468 + 25569;
}

std::vector<GeneratedConstant> GeneratedConstants() {
  std::vector<GeneratedConstant> out;
  for (int32_t n : {0, 1, 2, 3, 7, 10, 100, 65535, 999999999})
    out.push_back({std::to_string(n), Variant::FromInteger(n)});
  // A literal of more digits than the short integers is a real, whatever its value.
  out.push_back({"2147483647", Variant::FromReal(2147483647.0)});
  for (double x : {0.5, 0.1, 2.5, 0.30000000000000004, 1e-300, 5e-324, 1e300,
                   1.7976931348623157e308, 2147483648.0, 9007199254740993.0, 3.0}) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", x);
    std::string literal = text;
    if (literal.find_first_of(".eE") == std::string::npos) literal += ".0";
    out.push_back({literal, Variant::FromReal(x)});
  }
  for (const char* t : {"", "abc", "12", " 3.5 ", "1,5", "Ünïcödé", "日本語", "it's", "True"})
    out.push_back({TextLiteral(t), Variant::FromText(t)});
  out.push_back({"{15.6.2024}", Variant::FromDate(DaySerial(2024, 6, 15))});
  out.push_back({"{1.1.1900 6:00}", Variant::FromDate(DaySerial(1900, 1, 1) + 0.25)});
  out.push_back({"{28.2.1850}", Variant::FromDate(DaySerial(1850, 2, 28))});
  out.push_back({"True", Variant::FromLogical(true)});
  out.push_back({"False", Variant::FromLogical(false)});
  out.push_back({"Null", Variant::Null()});
  return out;
}

// An expression written twice: with its constants as literals, and with each constant as
// the variable C<i>.
struct GeneratedExpression {
  std::string fused, plain;
};

class ExpressionGenerator {
 public:
  ExpressionGenerator(const std::vector<GeneratedConstant>& constants, uint64_t seed)
      : constants_(constants), random_(seed) {}

  GeneratedExpression Next() {
    GeneratedExpression e;
    // Half start from a shape a fast path takes, with generated operands: a range test, a
    // call on a constant, an and or an or of two comparisons, and the same right after the
    // jumps of a choice land, which no fusion may reach across.
    switch (Pick(10)) {
      case 0: Shape(e, {"Between(", Field(), ", ", Number(), ", ", Number(), ")"}); break;
      case 1: Shape(e, {Field(), Operator(), Constant()}); break;
      case 2:
        Shape(e, {"(", Field(), Comparison(), Constant(), ")", Pick(2) ? " and " : " or ", "(",
                  Field(), Comparison(), Constant(), ")"});
        break;
      case 3:
        Write(e, "Between(Cond(");
        Tree(e, 2);
        Shape(e, {", ", Constant(), ", ", Field(), "), ", Number(), ", ", Number(), ")"});
        break;
      case 4:
        Write(e, "Cond(");
        Tree(e, 2);
        Shape(e, {", ", Field(), ", ", Number(), ")", Operator(), Number()});
        break;
      default: Tree(e, 4);
    }
    return e;
  }

 private:
  // A piece of text, the same on both sides, or the index of a constant.
  struct Piece {
    Piece(std::string piece) : text(std::move(piece)) {}
    Piece(const char* piece) : text(piece) {}
    static Piece OfConstant(size_t index) {
      Piece piece("");
      piece.constant = static_cast<int>(index);
      return piece;
    }
    std::string text;
    int constant = -1;
  };
  Piece Field() {
    static const char* const kFields[] = {"FInt", "FReal", "FText", "FDate", "FBool",
                                          "FCur", "FSmall", "FNull", "VInt", "VReal",
                                          "VText", "VDate", "VBool", "VNull"};
    return Piece(kFields[Pick(std::size(kFields))]);
  }
  Piece Constant() { return Piece::OfConstant(Pick(constants_.size())); }
  Piece Number() {
    for (;;) {
      const size_t i = Pick(constants_.size());
      const VarType type = constants_[i].value.Type();
      if (type == VarType::Integer || type == VarType::Real) return Piece::OfConstant(i);
    }
  }
  Piece Operator() {
    static const char* const kOperators[] = {"+", "-", "*", "/", " mod ", " div ", "=", "<>",
                                             "<", "<=", ">", ">=", " and ", " or "};
    return Piece(kOperators[Pick(std::size(kOperators))]);
  }
  Piece Comparison() {
    static const char* const kComparisons[] = {"=", "<>", "<", "<=", ">", ">="};
    return Piece(kComparisons[Pick(std::size(kComparisons))]);
  }
  void Shape(GeneratedExpression& e, std::initializer_list<Piece> pieces) {
    for (const Piece& piece : pieces) Write(e, piece);
  }
  void Write(GeneratedExpression& e, const Piece& piece) {
    if (piece.constant < 0) {
      e.fused += piece.text;
      e.plain += piece.text;
    } else {
      e.fused += constants_[piece.constant].literal;
      e.plain += "C" + std::to_string(piece.constant);
    }
  }
  void Tree(GeneratedExpression& e, int depth) {
    const size_t kind = depth <= 0 ? Pick(2) : Pick(12);
    switch (kind) {
      case 0: Write(e, Field()); return;
      case 1: Write(e, Constant()); return;
      case 2: case 3: case 4: case 5:
        Write(e, {"("});
        Tree(e, depth - 1);
        Write(e, Operator());
        Tree(e, depth - 1);
        Write(e, {")"});
        return;
      case 6:
        Write(e, Piece(Pick(2) ? "(-" : "(not "));
        Tree(e, depth - 1);
        Write(e, {")"});
        return;
      default: {
        struct Call {
          const char* name;
          int arguments;
        };
        static const Call kCalls[] = {
            {"Between", 3}, {"Length", 1}, {"Abs", 1},    {"Sqrt", 1},    {"Copy", 3},
            {"Pos", 2},     {"UpperCase", 1}, {"String", 1}, {"Cond", 3}, {"Trim", 1},
            {"Round", 1},   {"Max", 2},    {"Min", 2},    {"Power", 2},   {"IncMonth", 2},
            {"Year", 1},    {"Int", 1},    {"Sign", 1},   {"Ln", 1},      {"Trunc", 1}};
        const Call& call = kCalls[Pick(std::size(kCalls))];
        Write(e, Piece(std::string(call.name) + "("));
        for (int i = 0; i < call.arguments; ++i) {
          if (i) Write(e, {", "});
          Tree(e, depth - 1);
        }
        Write(e, {")"});
      }
    }
  }
  size_t Pick(size_t n) { return static_cast<size_t>(random_() % n); }

  const std::vector<GeneratedConstant>& constants_;
  std::mt19937_64 random_;
};

// Records of generated values of every kind, a null in each field now and then.
void FillGeneratedRecords(TDataSet& ds, size_t count) {
  ds.AddField("FInt", TFieldType::ftInteger, 0);
  ds.AddField("FReal", TFieldType::ftFloat, 0);
  ds.AddField("FText", TFieldType::ftString, 30);
  ds.AddField("FDate", TFieldType::ftDateTime, 0);
  ds.AddField("FBool", TFieldType::ftBoolean, 0);
  ds.AddField("FCur", TFieldType::ftCurrency, 0);
  ds.AddField("FSmall", TFieldType::ftSmallint, 0);
  ds.AddField("FNull", TFieldType::ftInteger, 0);
  const int32_t kIntegers[] = {0, 1, -1, 2, 7, 10, 2147483647, -2147483647 - 1, 65535, 3};
  const double kReals[] = {0.0, -0.0, 0.5, 0.1, 2.5, -3.75, 1e300, 5e-324, 2147483648.0,
                           std::numeric_limits<double>::infinity(), 9007199254740993.0, 7};
  const char* const kTexts[] = {"", "abc", "12", " 3.5 ", "Ünïcödé", "日本語", "it's",
                                "1E400", "-7", "b"};
  std::mt19937_64 random(kSeed + 1);
  auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  for (size_t i = 0; i < count; ++i) {
    auto maybe = [&](Variant v) { return pick(8) == 0 ? Variant::Null() : v; };
    std::vector<Variant> record{
        maybe(Variant::FromInteger(kIntegers[pick(std::size(kIntegers))])),
        maybe(Variant::FromReal(kReals[pick(std::size(kReals))])),
        maybe(Variant::FromText(kTexts[pick(std::size(kTexts))])),
        maybe(Variant::FromDate(DaySerial(1850 + int(pick(200)), 1 + int(pick(12)),
                                          1 + int(pick(28))) + 0.25 * double(pick(4)))),
        maybe(Variant::FromLogical(pick(2) == 0)),
        maybe(Variant::FromCurrency(static_cast<int64_t>(pick(2000000)) - 1000000)),
        maybe(Variant::FromInteger(static_cast<int32_t>(pick(65536)) - 32768)),
        Variant::Null()};
    ds.AppendRecord(std::move(record));
  }
  ds.Open();
}

// The variables of the generated expressions, and C<i> for each constant.
void AddGeneratedVariables(TQuor& quor, const std::vector<GeneratedConstant>& constants) {
  quor.AddVariable("VInt", Variant::FromInteger(3));
  quor.AddVariable("VReal", Variant::FromReal(-2.5));
  quor.AddVariable("VText", Variant::FromText("Ä1"));
  quor.AddVariable("VDate", Variant::FromDate(DaySerial(2000, 2, 29) + 0.5));
  quor.AddVariable("VBool", Variant::FromLogical(true));
  quor.AddVariable("VNull", Variant::Null());
  for (size_t i = 0; i < constants.size(); ++i)
    quor.AddVariable("C" + std::to_string(i), constants[i].value);
}

std::string ErrorOutcome(const Exception& e) {
  return std::string(e.ClassName()) + ": " + e.Message();
}

// What a component gives for its expression by every way a program runs: each record's
// value, the count on one and on several threads, and the answers of every record.
std::string OutcomesOfEveryRun(TQuor& quor, TDataSet& ds, const std::string& expression) {
  std::string out;
  try {
    quor.SetExpression(expression);
  } catch (const Exception& e) {
    return "compile " + ErrorOutcome(e);
  }
  for (ds.First(); !ds.Eof(); ds.Next()) out += Outcome(quor) + "\n";
  for (int threads : {1, 3}) {
    quor.SetThreads(threads);
    try {
      out += "count " + std::to_string(quor.CountRecords()) + "\n";
    } catch (const Exception& e) {
      out += "count " + ErrorOutcome(e) + "\n";
    }
    try {
      std::string answers;
      for (int8_t answer : quor.RecordAnswers()) answers += std::to_string(answer) + ",";
      out += "answers " + answers + "\n";
    } catch (const Exception& e) {
      out += "answers " + ErrorOutcome(e) + "\n";
    }
  }
  return out;
}

// The first line (a record's value, a count, the answers) where `actual` is not `expected`.
std::string FirstDifference(const std::string& actual, const std::string& expected,
                            const char* side) {
  if (actual == expected) return std::string(side) + ": as the plain program";
  size_t start = 0;
  int line = 0;
  for (;; ++line) {
    const size_t a = actual.find('\n', start), b = expected.find('\n', start);
    if (a != b || actual.compare(start, a - start, expected, start, b - start) != 0) {
      return std::string(side) + ", line " + std::to_string(line) + ": " +
             actual.substr(start, a == std::string::npos ? 200 : std::min<size_t>(a - start, 200)) +
             " instead of " +
             expected.substr(start, b == std::string::npos ? 200 : std::min<size_t>(b - start, 200));
    }
    start = a + 1;
  }
}

// Generated expressions over fields and variables of every kind and constants of every
// kind, on generated records: the program with its fusions and folding (written with
// literals) and the plain program of pushes and calls (its constants in variables) give the
// same value, kind and bits, or the same error, for every record, every count and every
// record's answer, tolerant of failures or strict.
TEST(FastPaths, EveryFastPathAsThePlainProgram) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  TDataSet ds;
  FillGeneratedRecords(ds, 300);
  const std::vector<GeneratedConstant> constants = GeneratedConstants();
  ExpressionGenerator generator(constants, kSeed);
  int differing = 0, compared = 0, fusedSome = 0;
  for (int n = 0; n < 1200; ++n) {
    const GeneratedExpression e = generator.Next();
    for (bool tolerant : {false, true}) {
      TQuor fused, plain, plainLiterals;
      for (TQuor* quor : {&fused, &plain, &plainLiterals}) {
        quor->SetDataSet(&ds);
        quor->SetNullOnCalcError(tolerant);
        AddGeneratedVariables(*quor, constants);
      }
      plain.SetFuse(false);
      plainLiterals.SetFuse(false);
      const std::string actual = OutcomesOfEveryRun(fused, ds, e.fused);
      const std::string expected = OutcomesOfEveryRun(plain, ds, e.plain);
      const std::string literal = OutcomesOfEveryRun(plainLiterals, ds, e.fused);
      if (fused.CompiledProgram() && plainLiterals.CompiledProgram() &&
          fused.CompiledProgram()->Size() != plainLiterals.CompiledProgram()->Size())
        ++fusedSome;
      ++compared;
      if ((actual != expected || literal != expected) && ++differing <= 5) {
        ADD_FAILURE() << e.fused << (tolerant ? "" : " (strict)") << "\n"
                      << FirstDifference(actual, expected, "fused") << "\n"
                      << FirstDifference(literal, expected, "plain with literals");
      }
    }
  }
  EXPECT_EQ(differing, 0) << "of " << compared;
  // The generated programs do take the fast paths.
  EXPECT_GT(fusedSome, compared / 4);
}

// The plain program is plain: pushes and calls only, whatever the shape.
TEST(FastPaths, PlainProgramHasNoFusedInstruction) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  TDataSet ds;
  FillGeneratedRecords(ds, 1);
  for (const char* text : {"Between(FInt, 1, 5)", "FInt > 2", "VInt * 2", "VBool and FBool",
                           "Trim(FText)", "2*3+1", "Cond(FInt > 0, 1, 2) + 3"}) {
    TQuor quor;
    quor.SetDataSet(&ds);
    AddGeneratedVariables(quor, {});
    quor.SetFuse(false);
    quor.SetExpression(text);
    quor.AsVariant();
    const Program& program = *quor.CompiledProgram();
    EXPECT_FALSE(program.Fused());
    EXPECT_EQ(program.Size(), program.Source().size()) << text;
    for (size_t i = 0; i < program.Size(); ++i)
      EXPECT_LE(program.At(i).op, Op::Pop) << text << " at " << i;
  }
}

}  // namespace
}  // namespace quor
