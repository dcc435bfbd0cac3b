#include "db/field_names.h"

#include <unicode/uchar.h>

#include "rtl/codepage.h"

namespace quor {

bool SameFieldName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;  // one byte is one character in code page 1250
  for (size_t i = 0; i < a.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    if (x == y) continue;
    const char32_t cx = Cp1250ToCodePoint(x), cy = Cp1250ToCodePoint(y);
    if (cx == 0xFFFD || cy == 0xFFFD) return false;  // undefined bytes match only themselves
    if (u_foldCase(static_cast<UChar32>(cx), U_FOLD_CASE_DEFAULT) !=
        u_foldCase(static_cast<UChar32>(cy), U_FOLD_CASE_DEFAULT))
      return false;
  }
  return true;
}

}  // namespace quor
