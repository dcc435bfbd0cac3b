// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>

#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/variant.h"

using namespace quor;

namespace {

// Checks how a Variant converts to integer, text, logical, real, currency and date, how it copies
// and moves, and what SameAs counts as equal. Several tests walk a table of cases, building each
// value with a From function and comparing what an As function returns; others expect an
// exception. The guard member puts US English settings in force before each test body runs,
// because separators and date order decide how text is read and written.
struct VariantTest : ::testing::Test {
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
};

TEST_F(VariantTest, ToIntegerRoundsHalfToEven) {
  struct Case { Variant in; int32_t out; };
  // A tie goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Currency is built from a
  // count of ten-thousandths: 25000 is 2.5 and gives 2. Text may carry outer spaces and the
  // thousands separator.
  const Case cases[] = {
      {Variant::FromReal(2.5), 2},       {Variant::FromReal(3.5), 4},
      {Variant::FromReal(-2.5), -2},     {Variant::FromReal(-3.5), -4},
      {Variant::FromReal(2.4999), 2},    {Variant::FromCurrency(25000), 2},
      {Variant::FromCurrency(35000), 4}, {Variant::FromLogical(true), -1},
      {Variant::FromLogical(false), 0},  {Variant(), 0},
      {Variant::FromText("42"), 42},     {Variant::FromText(" 7 "), 7},
      {Variant::FromText("1,000"), 1000}, {Variant::FromText("2.5"), 2},
      {Variant::FromSmallInt(-5), -5},   {Variant::FromByte(200), 200},
      {Variant::FromDate(36526.75), 36527},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.AsInteger(), c.out) << VarTypeName(c.in.Type());
}

TEST_F(VariantTest, ToIntegerOutOfRange) {
  // 3e9 is above 2147483647, the largest int32_t, and a NaN has no integer value: both must throw,
  // not wrap.
  EXPECT_THROW(Variant::FromReal(3e9).AsInteger(), EInvalidOp);
  EXPECT_THROW(Variant::FromReal(NAN).AsInteger(), EInvalidOp);
  // Through the general coercion a text that overflows is a conversion failure.
  EXPECT_THROW(Variant::FromText("3000000000").AsInteger(), EVariantError);
}

TEST_F(VariantTest, ToText) {
  struct Case { Variant in; const char* out; };
  // Reals keep 15 significant digits, so 1/3 ends after fifteen threes. 2147483648 is still
  // written in full, while 1e20 takes an exponent of at least two digits.
  const Case cases[] = {
      {Variant(), ""},
      {Variant::FromLogical(true), "-1"},
      {Variant::FromLogical(false), "0"},
      {Variant::FromInteger(-12), "-12"},
      {Variant::FromReal(2.5), "2.5"},
      {Variant::FromReal(0.1), "0.1"},
      {Variant::FromReal(1.0 / 3.0), "0.333333333333333"},
      {Variant::FromReal(2147483648.0), "2147483648"},
      {Variant::FromReal(1e20), "1E+20"},
      {Variant::FromReal(1.5e-7), "1.5E-07"},
      {Variant::FromCurrency(15000), "1.5"},
      {Variant::FromCurrency(-12345678), "-1234.5678"},
      {Variant::FromText("abc"), "abc"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.AsText(), c.out);
}

TEST_F(VariantTest, TextFormsFollowTheLocale) {
  FormatSettings sk = FormatSettings::UsEnglish();
  sk.DecimalSeparator = ',';
  sk.ThousandSeparator = ' ';
  // Overrides the fixture's settings until the end of this test. With a decimal comma and a space
  // for thousands, the point in "2.5" has no meaning left and the text is refused.
  ScopedFormatSettings local(sk);
  EXPECT_EQ(Variant::FromReal(2.5).AsText(), "2,5");
  EXPECT_DOUBLE_EQ(Variant::FromText("2,5").AsReal(), 2.5);
  EXPECT_THROW(Variant::FromText("2.5").AsReal(), EVariantError);
}

TEST_F(VariantTest, DatesAsText) {
  EXPECT_EQ(Variant::FromDate(36526).AsText(), "1/1/2000");
  // The fraction is the time of day: 0.75 of 24 hours is 18:00. A whole number of days, as above,
  // is written without a time.
  EXPECT_EQ(Variant::FromDate(36526.75).AsText(), "1/1/2000 6:00:00 PM");
  // The month comes first here: January 2 is 36526 + 1. Read day first, it would be February 1,
  // 36557.
  TDateTime d = Variant::FromText("1/2/2000").AsDate();
  EXPECT_DOUBLE_EQ(d, 36527);
}

TEST_F(VariantTest, ToLogical) {
  struct Case { Variant in; bool out; };
  // Any nonzero number is true, and 0.5 shows that it isn't rounded to an integer first.
  const Case cases[] = {
      {Variant(), false},
      {Variant::FromInteger(0), false},
      {Variant::FromInteger(7), true},
      {Variant::FromReal(0.5), true},
      {Variant::FromText("True"), true},
      {Variant::FromText("false"), false},
      {Variant::FromText("0"), false},
      {Variant::FromText("-1"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.in.AsLogical(), c.out);
  EXPECT_THROW(Variant::FromText("abc").AsLogical(), EVariantError);
}

TEST_F(VariantTest, RealAndCurrency) {
  EXPECT_DOUBLE_EQ(Variant::FromCurrency(12345).AsReal(), 1.2345);
  EXPECT_DOUBLE_EQ(Variant::FromDate(2.25).AsReal(), 2.25);
  EXPECT_DOUBLE_EQ(Variant::FromLogical(true).AsReal(), -1);
  EXPECT_EQ(Variant::FromInteger(3).AsCurrency(), 30000);
  // 1.23456 is 12345.6 ten-thousandths, rounded to 12346.
  EXPECT_EQ(Variant::FromReal(1.23456).AsCurrency(), 12346);
  EXPECT_EQ(Variant::FromText("2.5").AsCurrency(), 25000);
  EXPECT_DOUBLE_EQ(Variant::FromText("1e3").AsReal(), 1000);
  EXPECT_DOUBLE_EQ(Variant::FromText("(5)").AsReal(), -5);
}

TEST_F(VariantTest, NullRefusesEveryConversion) {
  Variant null = Variant::Null();
  EXPECT_TRUE(null.IsNull());
  // An empty Variant isn't null: it converts to 0, "" or false, where null throws.
  EXPECT_FALSE(Variant().IsNull());
  EXPECT_THROW(null.AsText(), EVariantError);
  EXPECT_THROW(null.AsInteger(), EVariantError);
  EXPECT_THROW(null.AsReal(), EVariantError);
  EXPECT_THROW(null.AsLogical(), EVariantError);
  try {
    null.AsText();
  } catch (const EVariantError& e) {
    EXPECT_STREQ(e.what(), "Invalid variant type conversion");
  }
}

TEST_F(VariantTest, TextThatDoesNotParse) {
  for (const char* text : {"", "abc", "1x", "1e", "--1", "1..2"}) {
    EXPECT_THROW(Variant::FromText(text).AsReal(), EVariantError) << text;
  }
}

TEST_F(VariantTest, CopiesAreIndependentAndShareText) {
  Variant a = Variant::FromText("hello");
  Variant b = a;
  a = Variant::FromInteger(1);
  EXPECT_EQ(b.AsText(), "hello");
  Variant c = std::move(b);
  // A move must leave its source empty, not merely in some valid state.
  EXPECT_TRUE(b.IsEmpty());
  EXPECT_EQ(c.RawText(), "hello");
  EXPECT_EQ(sizeof(Variant), 16u);
}

// Tests and caches compare results with SameAs: a NaN must match a NaN of the same kind,
// or no cached NaN would ever be found again.
TEST_F(VariantTest, SameAsTakesTheKindAndThePayload) {
  const double nan = std::nan("");
  struct Case {
    const char* label;
    Variant a, b;
    bool same;
  } cases[] = {
      {"real NaNs", Variant::FromReal(nan), Variant::FromReal(-nan), true},
      {"date NaNs", Variant::FromDate(nan), Variant::FromDate(nan), true},
      {"single NaNs", Variant::FromSingle(std::nanf("")), Variant::FromSingle(std::nanf("")), true},
      {"a NaN and a number", Variant::FromReal(nan), Variant::FromReal(1), false},
      {"a real NaN and a date NaN", Variant::FromReal(nan), Variant::FromDate(nan), false},
      {"equal reals", Variant::FromReal(0.5), Variant::FromReal(0.5), true},
      {"a real and a date", Variant::FromReal(1), Variant::FromDate(1), false},
      {"an integer and a real", Variant::FromInteger(1), Variant::FromReal(1), false},
      {"texts by bytes", Variant::FromText("a"), Variant::FromText("A"), false},
      {"null and empty", Variant::Null(), Variant(), false},
  };
  for (const Case& c : cases) {
    // Compared both ways round, since SameAs must be symmetric.
    EXPECT_EQ(c.a.SameAs(c.b), c.same) << c.label;
    EXPECT_EQ(c.b.SameAs(c.a), c.same) << c.label;
  }
}

}  // namespace
