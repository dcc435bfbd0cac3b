// SPDX-License-Identifier: MIT
// The financial functions: annuity factors, Newton's iteration of InterestRate and the
// depreciation methods.

#include <gtest/gtest.h>

#include "rtl/resources.h"
#include "test_numeric_call.h"

namespace quor::testing {
namespace {

// Checks the financial functions against values worked out by hand, against each other and at the
// edges of their argument ranges. Money paid out is negative and money received positive, so a
// loan of 1000 gives a negative payment. Exact results go through CheckCases, rounded ones through
// CheckRealCases with an optional tolerance, and refused arguments through CheckErrorCases. The
// last argument of the annuity functions places payments at the end (0) or the start (1) of a
// period.
TEST(FinancialFunctions, AnnuityCalculations) {
  // Two payments of 100 at 10% grow to 100 * 1.1 + 100 = 210, or to 210 * 1.1 = 231 when paid at
  // the start; 257 has low byte 1 and gives 231 too. At rate 1e-5 the expected 1000.045 is 100 *
  // (10 + 45 * 1e-5); the full sum would add about 0.0000012, more than the tolerance allows. At
  // rate 1 over 100 periods the factor is 2 to the power 100, so the payment is the bare interest,
  // -1000. The root of 17 solves g * g + g = 4 for the growth factor g = 1 + rate.
  CheckRealCases({
      {"FutureValue(0, 10, -100, 0, 0)", esFutureValue, {I(0), I(10), I(-100), I(0), I(0)}, 1000},
      {"FutureValue(0.1, 2, -100, 0, 0)", esFutureValue, {R(0.1), I(2), I(-100), I(0), I(0)},
       210, 1e-14},
      {"FutureValue(0.1, 2, -100, 0, 1)", esFutureValue, {R(0.1), I(2), I(-100), I(0), I(1)},
       231, 1e-14},
      {"FutureValue with payment time 257 uses its low byte", esFutureValue,
       {R(0.1), I(2), I(-100), I(0), I(257)}, 231, 1e-14},
      {"FutureValue of a rate in the series branch", esFutureValue,
       {R(1e-5), I(10), I(-100), I(0), I(0)}, 1000.045, 1e-12},
      {"Payment(0, 10, 1000, 0, 0)", esPayment, {I(0), I(10), I(1000), I(0), I(0)}, -100},
      {"Payment(0.1, 2, 1000, 0, 0)", esPayment, {R(0.1), I(2), I(1000), I(0), I(0)},
       -1210.0 / 2.1, 1e-14},
      {"Payment with a compound factor above 1e16", esPayment,
       {I(1), I(100), I(1000), I(0), I(0)}, -1000},
      {"PresentValue(0.1, 2, -576.19, 0, 0)", esPresentValue,
       {R(0.1), I(2), R(-576.19), I(0), I(0)}, 1000, 1e-5},
      {"PresentValue with a compound factor above 1e16", esPresentValue,
       {I(1), I(100), I(-1), I(0), I(0)}, 1},
      {"InterestPayment(0.1, 1, 2, 1000, 0, 0)", esInterestPayment,
       {R(0.1), I(1), I(2), I(1000), I(0), I(0)}, -100, 1e-14},
      {"PeriodPayment(0.1, 1, 2, 1000, 0, 0)", esPeriodPayment,
       {R(0.1), I(1), I(2), I(1000), I(0), I(0)}, -1000 / 2.1, 1e-14},
      {"PeriodPayment(0.1, 2, 2, 1000, 0, 0)", esPeriodPayment,
       {R(0.1), I(2), I(2), I(1000), I(0), I(0)}, -1100 / 2.1, 1e-14},
      {"NumberOfPeriods(0.1, -576.19, 1000, 0, 0)", esNumberOfPeriods,
       {R(0.1), R(-576.19), I(1000), I(0), I(0)}, 2, 1e-4},
      {"NumberOfPeriods(0, -100, 1000, 0, 0)", esNumberOfPeriods,
       {I(0), I(-100), I(1000), I(0), I(0)}, 10},
      {"InterestRate(2, -576.19, 1000, 0, 0)", esInterestRate,
       {I(2), R(-576.19), I(1000), I(0), I(0)}, 0.1, 1e-5},
      {"InterestRate with present value and payment of one sign", esInterestRate,
       {I(2), I(-100), I(-100), I(500), I(0)}, (std::sqrt(17.0) - 3) / 2, 1e-12},
      {"InterestRate with payments at the start", esInterestRate,
       {I(2), R(-1210 / 2.31), I(1000), I(0), I(1)}, 0.1, 1e-12},
  });
}

// The interest and principal parts of a period add up to the payment.
TEST(FinancialFunctions, PartsOfAPaymentAddUp) {
  for (int period = 1; period <= 5; ++period) {
    // InterestPayment and PeriodPayment take the same arguments in the same order, so one list
    // serves both; Payment has no period argument.
    std::vector<Variant> args = {R(0.07), I(period), I(5), I(2500), I(0), I(0)};
    double interest = CallFunction(esInterestPayment, args).AsReal();
    double principal = CallFunction(esPeriodPayment, args).AsReal();
    double payment = CallFunction(esPayment, {R(0.07), I(5), I(2500), I(0), I(0)}).AsReal();
    // In period 1 the interest is -0.07 * 2500 = -175 and the payment about -609.73, which leaves
    // about -434.73 of principal. Later periods shift the split but not the sum.
    EXPECT_NEAR(interest + principal, payment, 1e-9) << "period " << period;
  }
}

TEST(FinancialFunctions, Depreciation) {
  // Years' digits of a life of 3 add up to 6, so year 1 takes 900 * 3 / 6 = 450 and year 4 lies
  // past the life. Double declining takes 2 / life of the remaining value, but never goes below
  // the salvage: with life 2 the first year would take 1000 and is held to 900, leaving 0 for the
  // second. With salvage 900 the first year already uses up the 100 available.
  CheckCases({
      {"SLNDepreciation(1000, 100, 9)", esSLNDepreciation, {I(1000), I(100), I(9)}, R(100)},
      {"SYDDepreciation(1000, 100, 3, 1)", esSYDDepreciation, {I(1000), I(100), I(3), I(1)}, R(450)},
      {"SYDDepreciation(1000, 100, 3, 4)", esSYDDepreciation, {I(1000), I(100), I(3), I(4)}, R(0)},
      {"SYDDepreciation with salvage above cost", esSYDDepreciation,
       {I(100), I(1000), I(3), I(1)}, R(0)},
      {"DoubleDecliningBalance(1000, 100, 5, 1)", esDoubleDecliningBalance,
       {I(1000), I(100), I(5), I(1)}, R(400)},
      {"DoubleDecliningBalance(1000, 100, 2, 1)", esDoubleDecliningBalance,
       {I(1000), I(100), I(2), I(1)}, R(900)},
      {"DoubleDecliningBalance(1000, 100, 2, 2)", esDoubleDecliningBalance,
       {I(1000), I(100), I(2), I(2)}, R(0)},
      {"DoubleDecliningBalance(1000, 100, 5, 0)", esDoubleDecliningBalance,
       {I(1000), I(100), I(5), I(0)}, R(0)},
      {"DoubleDecliningBalance(1000, 900, 5, 2) limited by the salvage", esDoubleDecliningBalance,
       {I(1000), I(900), I(5), I(2)}, R(0)},
  });
  // The second year takes 2 / 5 of the 600 left after the first year's 400, which is 240. For a
  // life of 65536 the digits add up to 2147516416, just above the largest signed 32-bit number.
  CheckRealCases({
      {"DoubleDecliningBalance(1000, 100, 5, 2)", esDoubleDecliningBalance,
       {I(1000), I(100), I(5), I(2)}, 240, 1e-14},
      // The sum of the years' digits of a long life does not wrap around 32 bits.
      {"SYDDepreciation(1000, 0, 65536, 1)", esSYDDepreciation,
       {I(1000), I(0), I(65536), I(1)}, 2000.0 / 65537, 1e-14},
      {"SYDDepreciation(1, 0, 2147483647, 1)", esSYDDepreciation,
       {I(1), I(0), I(INT32_MAX), I(1)}, 2.0 / 2147483648.0, 1e-14},
  });
}

TEST(FinancialFunctions, ArgumentChecks) {
  // An invalid argument is reported with the function's name as the message, while division by
  // zero and overflow carry the general texts. FutureValue refuses the factor of 2 to the power
  // 100 that Payment and PresentValue accept above. A payment of 50 on 1000 at 10% does not even
  // cover the interest of 100, so the debt grows and no number of periods exists.
  CheckErrorCases({
      {"FutureValue with rate -1", esFutureValue, {I(-1), I(2), I(-100), I(0), I(0)},
       "EInvalidArgument", "FutureValue"},
      {"FutureValue with a compound factor above 1e16", esFutureValue,
       {I(1), I(100), I(-1), I(0), I(0)}, "EInvalidArgument", "FutureValue"},
      {"PresentValue with rate -1.5", esPresentValue, {R(-1.5), I(2), I(-100), I(0), I(0)},
       "EInvalidArgument", "PresentValue"},
      {"Payment with rate -1", esPayment, {I(-1), I(2), I(1000), I(0), I(0)},
       "EInvalidArgument", "Payment"},
      {"InterestPayment of period 0", esInterestPayment,
       {R(0.1), I(0), I(2), I(1000), I(0), I(0)}, "EInvalidArgument", "InterestPayment"},
      {"InterestPayment of a period past the last", esInterestPayment,
       {R(0.1), I(3), I(2), I(1000), I(0), I(0)}, "EInvalidArgument", "InterestPayment"},
      {"PeriodPayment with rate -2", esPeriodPayment,
       {I(-2), I(1), I(2), I(1000), I(0), I(0)}, "EInvalidArgument", "PeriodPayment"},
      {"NumberOfPeriods with rate -1", esNumberOfPeriods, {I(-1), I(-100), I(1000), I(0), I(0)},
       "EInvalidArgument", "NumberOfPeriods"},
      {"NumberOfPeriods that no payment repays", esNumberOfPeriods,
       {I(0), I(0), I(1000), I(0), I(0)}, "EInvalidArgument", "NumberOfPeriods"},
      {"NumberOfPeriods of a loan the payment never repays", esNumberOfPeriods,
       {R(0.1), I(-50), I(1000), I(0), I(0)}, "EInvalidArgument", "NumberOfPeriods"},
      {"InterestRate of 0 periods", esInterestRate, {I(0), I(-100), I(1000), I(0), I(0)},
       "EInvalidArgument", "InterestRate"},
      {"InterestRate without present value", esInterestRate, {I(2), I(0), I(0), I(0), I(0)},
       "EInvalidArgument", "InterestRate"},
      {"SLNDepreciation(1000, 100, 0)", esSLNDepreciation, {I(1000), I(100), I(0)},
       "EInvalidArgument", "SLNDepreciation"},
      {"Payment over 0 periods", esPayment, {R(0.1), I(0), I(1000), I(0), I(0)},
       "EZeroDivide", SZeroDivide},
      {"FutureValue over 2147483647 periods", esFutureValue,
       {R(0.1), I(INT32_MAX), I(-100), I(0), I(0)}, "EOverflow", SOverflow},
  });
}

// Newton's iteration stops after 15 steps whatever the arguments.
TEST(FinancialFunctions, InterestRateEndsForExtremeArguments) {
  // Huge period counts and amounts near the ends of the double range push the iteration towards
  // overflow or division by zero.
  const std::vector<std::vector<Variant>> cases = {
      {I(INT32_MAX), I(-1), I(1000), I(0), I(0)},
      {I(INT32_MAX), R(-1e300), R(1e-300), R(1e300), I(1)},
      {I(1), I(-1), R(1e300), I(0), I(0)},
  };
  for (const auto& args : cases) {
    // Either a real result or an EMathError is an acceptable end, since the point is that the call
    // returns. Another exception type would leave the test and fail it.
    try {
      Variant v = CallFunction(esInterestRate, args);
      EXPECT_EQ(v.Type(), VarType::Real);
    } catch (const EMathError&) {
    }
  }
}

}  // namespace
}  // namespace quor::testing
