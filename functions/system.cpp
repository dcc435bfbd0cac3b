// SPDX-License-Identifier: MIT
// The miscellaneous system functions: the operating system's text for an error number and
// the locale information texts.

#include <string>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/locale_info.h"
#include "rtl/os.h"
#include "rtl/variant.h"

namespace quor {
namespace {

constexpr size_t kMaxErrorText = 255;

// At most 255 characters, without the trailing blanks, control characters and full stops
// that system messages end with.
void SysErrorMessage(ExecContext& c) {
  std::string text = os::ErrorText(c.Arg(1).AsInteger());
  // Cut after the last whole character that fits.
  size_t characters = 0, cut = 0;
  for (; cut < text.size(); ++cut) {
    if ((static_cast<unsigned char>(text[cut]) & 0xC0) != 0x80 && characters++ == kMaxErrorText) break;
  }
  text.resize(cut);
  while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
    text.pop_back();
  c.result = Variant::FromText(text);
}

void GetLocaleStr(ExecContext& c) {
  uint32_t locale = static_cast<uint32_t>(c.Arg(1).AsInteger());
  uint32_t item = static_cast<uint32_t>(c.Arg(2).AsInteger());
  c.result = Variant::FromText(LocaleInfo(locale, item).value_or("0"));
}

const FunctionEntry kSystem[] = {
    {.code = esSysErrorMessage, .fn = SysErrorMessage, .facts = kReachesSystem},
    {.code = esGetLocaleStr, .fn = GetLocaleStr, .facts = kReachesSystem},
};

}  // namespace

std::span<const FunctionEntry> SystemComputations() { return kSystem; }

}  // namespace quor
