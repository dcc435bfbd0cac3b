// SPDX-License-Identifier: MIT
// The number and text conversions: integers, reals and currency to text by the number
// format codes and patterns of the format settings, and text back to numbers.

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/math_routines.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"

namespace quor {
namespace {

std::string TextArg(const ExecContext& c, int index) { return c.Arg(index).AsText(); }
int32_t IntArg(const ExecContext& c, int index) { return c.Arg(index).AsInteger(); }
long double RealArg(const ExecContext& c, int index) { return c.Arg(index).AsReal(); }

void SetText(ExecContext& c, const std::string& text) { c.result = Variant::FromText(text); }

// Only the low 8 bits of a format code count; a code above 4 is the general format.
TFloatFormat FormatCode(int32_t code) {
  const int low = code & 0xFF;
  return low <= 4 ? TFloatFormat(low) : TFloatFormat::ffGeneral;
}

// A real rounded to ten-thousandths, ties to even; beyond the currency range it is an
// invalid floating-point operation.
Currency RealToCurrency(long double x) {
  const long double scaled = std::nearbyint(x * 10000.0L);
  if (!(scaled >= -9223372036854775808.0L && scaled < 9223372036854775808.0L))
    math::RaiseInvalidOp();
  return Currency(scaled);
}

void IntToStrFn(ExecContext& c) { SetText(c, IntToStr(IntArg(c, 1))); }
void IntToHexFn(ExecContext& c) {
  const int32_t value = IntArg(c, 1);
  SetText(c, IntToHex(value, IntArg(c, 2)));
}
void StrToIntFn(ExecContext& c) { c.result = Variant::FromInteger(StrToInt(TextArg(c, 1))); }

void FloatToStrFn(ExecContext& c) { SetText(c, FloatToStr(RealArg(c, 1), Settings())); }
void FloatToStrFFn(ExecContext& c) {
  const long double x = RealArg(c, 1);
  const TFloatFormat format = FormatCode(IntArg(c, 2));
  const int32_t precision = IntArg(c, 3);
  const int32_t digits = IntArg(c, 4);
  SetText(c, FloatToStrF(x, format, precision, digits, Settings()));
}
// The pattern comes first: FormatFloat(pattern, x).
void FormatFloatFn(ExecContext& c) {
  const std::string pattern = TextArg(c, 1);
  SetText(c, FormatFloat(pattern, RealArg(c, 2), Settings()));
}
// A number beyond the 64-bit real range overflows when it is stored.
void StrToFloatFn(ExecContext& c) {
  c.result = Variant::FromReal(math::StoreReal(StrToFloat(TextArg(c, 1), Settings())));
}

void CurrToStrFn(ExecContext& c) { SetText(c, CurrToStr(c.Arg(1).AsCurrency(), Settings())); }
void CurrToStrFFn(ExecContext& c) {
  const Currency value = RealToCurrency(RealArg(c, 1));
  const TFloatFormat format = FormatCode(IntArg(c, 2));
  SetText(c, CurrToStrF(value, format, IntArg(c, 3), Settings()));
}
// The pattern comes first: FormatCurr(pattern, c).
void FormatCurrFn(ExecContext& c) {
  const std::string pattern = TextArg(c, 1);
  SetText(c, FormatCurr(pattern, c.Arg(2).AsCurrency(), Settings()));
}
void StrToCurrFn(ExecContext& c) {
  c.result = Variant::FromCurrency(StrToCurr(TextArg(c, 1), Settings()));
}

const FunctionEntry kConversions[] = {
    {esIntToStr, IntToStrFn},
    {esIntToHex, IntToHexFn},
    {esStrToInt, StrToIntFn},
    {esFloatToStr, FloatToStrFn},
    {esFloatToStrF, FloatToStrFFn},
    {esFormatFloat, FormatFloatFn},
    {esStrToFloat, StrToFloatFn},
    {esCurrToStr, CurrToStrFn},
    {esCurrToStrF, CurrToStrFFn},
    {esFormatCurr, FormatCurrFn},
    {esStrToCurr, StrToCurrFn},
};

}  // namespace

std::span<const FunctionEntry> ConversionComputations() { return kConversions; }

}  // namespace quor
