// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "rtl/datetime.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"
#include "rtl/variant.h"

namespace quor {
namespace {

void ExpectUsEnglish(const FormatSettings& s, const std::string& name) {
  const FormatSettings us = FormatSettings::UsEnglish();
  EXPECT_EQ(s.DecimalSeparator, us.DecimalSeparator) << name;
  EXPECT_EQ(s.ShortDateFormat, us.ShortDateFormat) << name;
  EXPECT_EQ(s.LongTimeFormat, us.LongTimeFormat) << name;
  EXPECT_EQ(s.LongMonthNames[1], "January") << name;
  EXPECT_EQ(s.LocaleId, 0x0409u) << name;
}

TEST(LocaleSettings, CAndPosixAreUsEnglish) {
  for (const char* name : {"C", "POSIX", "", "C.UTF-8", "xx_YY.UTF-8"})
    ExpectUsEnglish(FormatSettings::FromLocale(name), name);
}

// The names and symbols are UTF-8, whatever code page could hold them.
TEST(LocaleSettings, SlovakTextsInUtf8) {
  const FormatSettings s = FormatSettings::FromLocale("sk_SK.UTF-8");
  EXPECT_EQ(s.LocaleId, 0x041Bu);
  EXPECT_EQ(s.DecimalSeparator, ',');
  EXPECT_EQ(s.ListSeparator, ';');
  EXPECT_EQ(s.DateSeparator, '.');
  EXPECT_EQ(s.TimeSeparator, ':');
  EXPECT_EQ(s.CurrencyString, "\u20AC");  // euro sign
  EXPECT_EQ(s.CurrencyFormat, 3);       // "1 $"
  EXPECT_EQ(s.LongMonthNames[1], "janu\u00E1r");
  EXPECT_EQ(s.LongDayNames[1], "nede\u013Ea");
  EXPECT_EQ(s.ShortDateFormat.find("yyyy") != std::string::npos, true);
  EXPECT_EQ(s.LongTimeFormat.find("AMPM"), std::string::npos);  // a 24-hour clock
  // Characters no Central European code page holds.
  EXPECT_EQ(FormatSettings::FromLocale("ru_RU.UTF-8").LongMonthNames[5], "\u043C\u0430\u0439");
}

// A separator that is no ASCII character (Slovak groups thousands with a no-break space)
// is written as UTF-8: beside other UTF-8 text, such as the euro sign, the whole text stays
// UTF-8; the byte of code page 1250 used to make it read as code page 1250 and garble the
// sign. Numbers read back with either form of the separator.
TEST(LocaleSettings, SeparatorsBeyondAsciiAreWrittenAsUtf8) {
  FormatSettings sk = FormatSettings::FromLocale("sk_SK.UTF-8");
  ASSERT_EQ(sk.ThousandSeparator, '\xA0');
  EXPECT_EQ(FormatFloat("#,##0.00", 1234567.5L, sk), "1\u00A0234\u00A0567,50");
  EXPECT_EQ(FloatToStrF(1234.5L, TFloatFormat::ffNumber, 15, 2, sk), "1\u00A0234,50");
  EXPECT_EQ(FloatToStrF(1234.5L, TFloatFormat::ffCurrency, 15, 2, sk), "1\u00A0234,50 \u20AC");
  {
    ScopedFormatSettings guard(sk);
    EXPECT_DOUBLE_EQ(Variant::FromText("1\u00A0234,5").AsReal(), 1234.5);
    EXPECT_DOUBLE_EQ(Variant::FromText("1\xA0" "234,5").AsReal(), 1234.5);
  }
  // A date separator beyond ASCII, written and read.
  sk.DateSeparator = '\xB7';  // middle dot
  sk.ShortDateFormat = "d/M/yyyy";
  const TDateTime day = EncodeDate(2001, 12, 31);
  EXPECT_EQ(FormatDateTime("ddddd", day, sk), "31\u00B712\u00B72001");
  EXPECT_DOUBLE_EQ(StrToDate("31\u00B712\u00B72001", sk), day);
  EXPECT_DOUBLE_EQ(StrToDate("31\xB7" "12\xB7" "2001", sk), day);  // code page 1250 text
}

TEST(LocaleSettings, GermanFormatsAndParsesItsOwnTexts) {
  const FormatSettings de = FormatSettings::FromLocale("de_DE.UTF-8");
  EXPECT_EQ(de.LocaleId, 0x0407u);
  EXPECT_EQ(de.DecimalSeparator, ',');
  EXPECT_EQ(de.ThousandSeparator, '.');
  EXPECT_EQ(de.ShortDateFormat, "dd.MM.yyyy");
  EXPECT_EQ(de.LongMonthNames[3], "M\u00E4rz");

  const TDateTime when = EncodeDate(2001, 12, 31) + EncodeTime(13, 5, 7, 0);
  const std::string text = FormatDateTime("c", when, de);
  EXPECT_EQ(text, "31.12.2001 13:05:07");
  EXPECT_DOUBLE_EQ(StrToDateTime(text, de), when);
  EXPECT_EQ(FloatToStrF(1234.5L, TFloatFormat::ffCurrency, 15, 2, de), "1.234,50 \u20AC");
  EXPECT_EQ(StrToFloat(FloatToStr(-0.25L, de), de), -0.25L);
}

TEST(LocaleSettings, EnglishFromIcuAgreesWithTheBuiltInDefaults) {
  const FormatSettings en = FormatSettings::FromLocale("en_US.UTF-8");
  const FormatSettings us = FormatSettings::UsEnglish();
  EXPECT_EQ(en.ShortDateFormat, us.ShortDateFormat);
  EXPECT_EQ(en.DateSeparator, '/');
  EXPECT_EQ(en.TimeAMString, "AM");
  const TDateTime when = EncodeDate(2001, 12, 31) + EncodeTime(13, 5, 7, 0);
  EXPECT_EQ(FormatDateTime("c", when, en), FormatDateTime("c", when, us));
}

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(LocaleSettings, EnvironmentPicksTheFirstNamedLocale) {
  ScopedFormatSettings guard;
  {
    ScopedEnv all("LC_ALL", nullptr), time("LC_TIME", "de_DE.UTF-8"), lang("LANG", "sk_SK.UTF-8");
    LoadSettingsFromEnvironment();
    EXPECT_EQ(Settings().LocaleId, 0x0407u);
  }
  {
    ScopedEnv all("LC_ALL", "C.UTF-8"), time("LC_TIME", "de_DE.UTF-8");
    LoadSettingsFromEnvironment();
    EXPECT_EQ(Settings().DecimalSeparator, '.');
    EXPECT_EQ(Settings().LocaleId, 0x0409u);
  }
}

}  // namespace
}  // namespace quor
