// SPDX-License-Identifier: MIT
// The financial functions: annuity calculations and depreciation. Rates, values and
// results are extended reals; a failed argument check raises EInvalidArgument whose
// message is the function's name.

#include <cmath>
#include <utility>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/math_routines.h"
#include "functions/real_args.h"
#include "rtl/exceptions.h"

namespace quor {
namespace {

using namespace quor::math;

// Throws and does not return, so a check can stand on one line and the code after it can rely on
// its arguments. Callers run their checks before SetReal, so a rejected call stores no result.
[[noreturn]] void ArgumentError(const char* function) { throw EInvalidArgument(function); }

// Only the low 8 bits of the payment-time argument count; 1 means the start of a period.
int PaymentTimeArg(const ExecContext& c, int index) { return IntArg(c, index) & 0xFF; }

// Below this rate the annuity factor comes from a series, where (C - 1) / R would lose
// its precision.
constexpr long double kSmallRate = 6.1e-5L;
// Beyond this factor the end value no longer matters to PresentValue and Payment, which switch to
// the limit of their formula; FutureValue has no such limit and raises the error.
constexpr long double kLargeFactor = 1e16L;

struct Factors {
  long double compound;  // C: (1 + R) to the N
  long double annuity;   // A: the value of N unit payments at the end of the term
};

// Callers reject rates of -1 and below first, since 1 + rate must stay positive for its powers and
// logarithm. A rate of 0.1 over 2 periods gives C = 1.21 and A = 0.21 / 0.1 = 2.1, or 2.31 when
// payments fall at the start of a period.
Factors Annuity(long double rate, int32_t periods, int paymentTime) {
  long double n = periods;
  // A zero rate leaves here, before the division by it; it also means that a factor above
  // kLargeFactor never comes with a zero rate.
  if (rate == 0) return {1, n};
  Factors f;
  if (fabsl(rate) < kSmallRate) {
    f.compound = Exp(n * LnXP1(rate));
    // The first two terms of ((1 + R)^N - 1) / R expanded in R.
    f.annuity = n * (1 + (n - 1) * rate * 0.5L);
  } else {
    f.compound = IntPower(1 + rate, periods);
    f.annuity = Divide(f.compound - 1, rate);
  }
  if (paymentTime == 1) f.annuity = Checked(f.annuity * (1 + rate));
  return f;
}

void FutureValue(ExecContext& c) {
  long double rate = RealArg(c, 1);
  int32_t periods = IntArg(c, 2);
  long double payment = RealArg(c, 3);
  long double present = RealArg(c, 4);
  int time = PaymentTimeArg(c, 5);
  if (rate <= -1) ArgumentError("FutureValue");
  Factors f = Annuity(rate, periods, time);
  if (f.compound > kLargeFactor) ArgumentError("FutureValue");
  // Money paid and money received have opposite signs: payments of -100 over 2 periods at 0.1,
  // with nothing at the start, give 210.
  SetReal(c, -payment * f.annuity - present * f.compound);
}

void PresentValue(ExecContext& c) {
  long double rate = RealArg(c, 1);
  int32_t periods = IntArg(c, 2);
  long double payment = RealArg(c, 3);
  long double future = RealArg(c, 4);
  int time = PaymentTimeArg(c, 5);
  if (rate <= -1) ArgumentError("PresentValue");
  Factors f = Annuity(rate, periods, time);
  // For a huge C, A / C tends to (1 + rate * time) / rate and future / C to 0, which leaves the
  // value of an endless annuity.
  if (f.compound > kLargeFactor)
    SetReal(c, Divide(-payment * (1 + rate * time), rate));
  else
    SetReal(c, Divide(-payment * f.annuity - future, f.compound));
}

void Payment(ExecContext& c) {
  long double rate = RealArg(c, 1);
  int32_t periods = IntArg(c, 2);
  long double present = RealArg(c, 3);
  long double future = RealArg(c, 4);
  int time = PaymentTimeArg(c, 5);
  if (rate <= -1) ArgumentError("Payment");
  Factors f = Annuity(rate, periods, time);
  // The same limit solved for the payment; the future value drops out.
  if (f.compound > kLargeFactor)
    SetReal(c, Divide(-present * rate, time * rate + 1));
  else
    SetReal(c, Divide(-present * f.compound - future, f.annuity));
}

// The interest and principal parts of the payment of one period share their arguments
// and checks.
struct PeriodArgs {
  long double rate, present, future;
  int32_t period, periods;
  int time;
};

// The order checked is 1 <= period <= periods, so the exponent period - 1 used by both callers is
// never negative.
PeriodArgs ReadPeriodArgs(const ExecContext& c, const char* function) {
  PeriodArgs a;
  a.rate = RealArg(c, 1);
  a.period = IntArg(c, 2);
  a.periods = IntArg(c, 3);
  a.present = RealArg(c, 4);
  a.future = RealArg(c, 5);
  a.time = PaymentTimeArg(c, 6);
  if (a.rate <= -1 || a.period < 1 || a.periods < a.period) ArgumentError(function);
  return a;
}

// Together with PeriodPayment this adds up to what Payment gives below kLargeFactor. For 1000 at
// 0.1 over 2 periods, period 1 has p = 1: interest is -1000 * 0.21 / 2.1 = -100, principal -1000 /
// 2.1 = -476.19, and the payment -576.19. Change the two formulas together.
void InterestPayment(ExecContext& c) {
  PeriodArgs a = ReadPeriodArgs(c, "InterestPayment");
  Factors f = Annuity(a.rate, a.periods, a.time);
  long double p = IntPower(1 + a.rate, int64_t(a.period) - 1);
  SetReal(c, Divide(a.future * (p - 1) - a.present * (f.compound - p), f.annuity));
}

void PeriodPayment(ExecContext& c) {
  PeriodArgs a = ReadPeriodArgs(c, "PeriodPayment");
  Factors f = Annuity(a.rate, a.periods, a.time);
  long double p = IntPower(1 + a.rate, int64_t(a.period) - 1);
  SetReal(c, Divide((-a.future - a.present) * p, f.annuity));
}

void NumberOfPeriods(ExecContext& c) {
  long double rate = RealArg(c, 1);
  long double payment = RealArg(c, 2);
  long double present = RealArg(c, 3);
  long double future = RealArg(c, 4);
  int time = PaymentTimeArg(c, 5);
  if (rate <= -1) ArgumentError("NumberOfPeriods");
  long double p = time == 1 ? payment * (1 + rate) : payment;
  long double t = present * rate + p;
  if (t == 0) ArgumentError("NumberOfPeriods");
  // Here ln(1 + x) / ln(1 + rate) is close to x / rate, so the rate cancels out; this also avoids
  // 0 / 0 at a zero rate.
  if (fabsl(rate) < kSmallRate) {
    SetReal(c, Divide(-(present + future), t));
    return;
  }
  // x is C - 1, from solving the annuity equation for C. The logarithm below needs it above -1;
  // otherwise no term fits the amounts.
  long double x = Divide(-(present + future) * rate, t);
  if (x <= -1) ArgumentError("NumberOfPeriods");
  SetReal(c, Divide(LnXP1(x), LnXP1(rate)));
}

// Newton's method on y = ln(1 + rate), from y = 0, at most 15 steps.
void InterestRate(ExecContext& c) {
  int32_t periods = IntArg(c, 1);
  long double payment = RealArg(c, 2);
  long double present = RealArg(c, 3);
  long double future = RealArg(c, 4);
  int time = PaymentTimeArg(c, 5);
  if (periods <= 0) ArgumentError("InterestRate");
  const long double n = periods;
  long double m = payment;
  long double first, last;
  // The amounts become one flow: `first` at time 0, m at each of the times 1 to n - 1, and `last`
  // at time n.
  if (time == 0) {
    first = present;
    last = future + payment;
  } else {
    first = present + payment;
    last = future;
  }
  // If the first amount has the sign of the payments, the flow is solved backwards in time, which
  // turns the growth factor into its inverse; the sign of y is settled at the end.
  const bool reverse = first * payment > 0;
  if (reverse) std::swap(first, last);
  if (first > 0) {
    first = -first;
    m = -m;
    last = -last;
  }
  // What passes has a negative `first` with m and `last` not negative, so the logarithm of z /
  // -first can be taken.
  if (first == 0 || last < 0) ArgumentError("InterestRate");

  long double y = 0;
  for (int step = 0; step < 15; ++step) {
    long double e = expl(n * y);
    // An expl that overflows to infinity passes this test too.
    if (e + 1 == e) {
      // The compound factor is beyond the precision: the payments alone decide the rate.
      long double r = Divide(-m, first);
      if (reverse) r = Exp(-LnXP1(r)) - 1;
      SetReal(c, r);
      return;
    }
    long double e1 = Exp(y);
    long double d1 = e1 - 1;
    long double x, yy;
    if (d1 == 0) {
      x = n;
      yy = n * (n - 1) / 2;
    } else {
      // In closed form, x is the sum of e^(k*y) for k from 1 to n - 1, and yy, its derivative by
      // y, the sum of k * e^(k*y).
      x = Divide(e1 * (Exp((n - 1) * y) - 1), d1);
      yy = Divide(n * e - e1 - x * e1, d1);
    }
    long double z = m * x + last * e;
    // The Newton step is taken on ln(z / -first), whose derivative is z' / z.
    long double d = Divide(Ln(Divide(z, -first)) * z, m * yy + n * last * e);
    y -= d;
    // The absolute term lets a rate near zero converge, where the relative one vanishes.
    if (fabsl(d) < fabsl(y) * 1e-12L + 1e-15L) {
      // Forwards, y is the logarithm of the discount factor. With -100 now, 110 after one period
      // and no payment, y settles at -0.0953, and negated it gives the rate 0.1.
      if (!reverse) y = -y;
      SetReal(c, Exp(y) - 1);
      return;
    }
  }
  ArgumentError("InterestRate");
}

// Arguments out of range give 0, not an error.
void DoubleDecliningBalance(ExecContext& c) {
  long double cost = RealArg(c, 1);
  long double salvage = RealArg(c, 2);
  int32_t life = IntArg(c, 3);
  int32_t period = IntArg(c, 4);
  long double result = 0;
  if (period >= 1 && period <= life && life >= 1 && salvage < cost) {
    // A factor 2 / life of 1 or more would use up the whole cost at once, so the first period
    // takes everything down to the salvage value.
    if (life <= 2) {
      result = period == 1 ? cost - salvage : 0;
    } else {
      long double f = 2.0L / life;
      long double balance = cost * IntPower(1 - f, int64_t(period) - 1);
      result = f * balance;
      // The balance may not fall below salvage: cost 1000, salvage 100 and life 5 leave 129.6
      // before period 5, so 51.84 is cut to 29.6. A balance already below salvage gives 0.
      if (result > balance - salvage) result = balance - salvage;
      if (result < 0) result = 0;
    }
  }
  SetReal(c, result);
}

void SLNDepreciation(ExecContext& c) {
  long double cost = RealArg(c, 1);
  long double salvage = RealArg(c, 2);
  int32_t life = IntArg(c, 3);
  if (life < 1) ArgumentError("SLNDepreciation");
  SetReal(c, (cost - salvage) / life);
}

// The sum of the years' digits is life * (life + 1) / 2; it is formed in 64 bits so that
// a long life cannot wrap it around.
void SYDDepreciation(ExecContext& c) {
  long double cost = RealArg(c, 1);
  long double salvage = RealArg(c, 2);
  int32_t life = IntArg(c, 3);
  int32_t period = IntArg(c, 4);
  long double result = 0;
  if (period >= 1 && period <= life && salvage < cost) {
    long double digits = static_cast<long double>(int64_t(life) * (int64_t(life) + 1));
    // `digits` is twice the sum of the digits, hence the factor 2: for life 3 and 600 to write
    // off, the periods get 300, 200 and 100.
    result = 2 * (int64_t(life) - period + 1) * (cost - salvage) / digits;
  }
  SetReal(c, result);
}

const FunctionEntry kFinancial[] = {
    {esFutureValue, FutureValue},
    {esPresentValue, PresentValue},
    {esPayment, Payment},
    {esInterestPayment, InterestPayment},
    {esPeriodPayment, PeriodPayment},
    {esNumberOfPeriods, NumberOfPeriods},
    {esInterestRate, InterestRate},
    {esDoubleDecliningBalance, DoubleDecliningBalance},
    {esSLNDepreciation, SLNDepreciation},
    {esSYDDepreciation, SYDDepreciation},
};

}  // namespace

std::span<const FunctionEntry> FinancialComputations() { return kFinancial; }

}  // namespace quor
