// SPDX-License-Identifier: MIT
// The platform's formatters and parsers of dates, times and numbers on arbitrary patterns,
// texts and values, under three locales' settings. Only the library's own errors may come
// out.
//
// Input: locale byte, value (8 bytes), precision and digits (4 bytes each), format byte,
// then the pattern up to a line feed, then the text.

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_input.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"

namespace {

using namespace quor;

const FormatSettings& Locale(uint8_t selector) {
  static const FormatSettings kLocales[] = {
      FormatSettings::UsEnglish(), FormatSettings::FromLocale("sk_SK"),
      FormatSettings::FromLocale("de_DE")};
  return kLocales[selector % 3];
}

template <typename Fn>
void Try(Fn&& fn) {
  try {
    fn();
  } catch (const Exception&) {
  }
}

// Values at the edges of the date range and of the floating-point range, with the one the
// input gives.
void FormatValues(const std::string& pattern, double value, const FormatSettings& fs) {
  const double kValues[] = {value, 0.0, -0.5, 36526.999999, -693593.0, 2958465.99999999,
                            -693594.0, 2958466.0, 1e300, -1e18, 5e-324, NAN, INFINITY};
  for (double v : kValues) {
    Try([&] { (void)FormatDateTime(pattern, v, fs); });
    Try([&] { (void)FormatFloat(pattern, v, fs); });
  }
  Try([&] { (void)FormatFloat(pattern, static_cast<long double>(value) * 1e4000L, fs); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  quor::fuzz::FuzzInput in(data, size);
  const FormatSettings& fs = Locale(in.Byte());
  const double value = in.Real();
  const int32_t precision = in.Int32();
  const int32_t digits = in.Int32();
  const auto format = static_cast<TFloatFormat>(in.Byte() % 6);
  const std::string pattern = in.Line();
  const std::string text = in.Rest();

  FormatValues(pattern, value, fs);
  Try([&] { (void)FloatToStrF(value, format, precision, digits, fs); });
  Try([&] { (void)CurrToStrF(static_cast<Currency>(uint64_t(uint32_t(precision)) << 32 | uint32_t(digits)), format, digits, fs); });
  Try([&] { (void)FormatCurr(pattern, static_cast<Currency>(precision) * 10000 + digits, fs); });

  for (const std::string* t : {&text, &pattern}) {
    TDateTime dt;
    Try([&] { (void)StrToDate(*t, fs); });
    Try([&] { (void)StrToDateTime(*t, fs); });
    Try([&] { (void)StrToTime(*t, fs); });
    Try([&] { (void)StrToFloat(*t, fs); });
    Try([&] { (void)StrToCurr(*t, fs); });
    Try([&] { (void)StrToInt(*t); });
    // What a parser accepts, the formatters must be able to show.
    if (TryStrToDateTime(*t, dt, fs)) {
      Try([&] { (void)FormatDateTime(pattern, dt, fs); });
      Try([&] { (void)FormatDateTime("c", dt, fs); });
    }
  }
  return 0;
}
