// SPDX-License-Identifier: MIT
#include "rtl/codepage.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <array>
#include <unordered_map>

namespace quor {
namespace {

// Code page 1250 is single-byte, so ICU's converter is asked once for the whole table
// and every later conversion is a table lookup.
struct Cp1250Table {
  std::array<char32_t, 256> toUnicode{};
  std::unordered_map<char32_t, unsigned char> fromUnicode;

  Cp1250Table() {
    UErrorCode status = U_ZERO_ERROR;
    UConverter* conv = ucnv_open("windows-1250", &status);
    for (int b = 0; b < 256; ++b) {
      char32_t cp = 0xFFFD;
      if (b < 128) {
        // ASCII bypasses the converter, so these entries are right even if ucnv_open failed; the
        // upper half would then stay U+FFFD.
        cp = char32_t(b);
      } else if (U_SUCCESS(status)) {
        char in = char(b);
        const char* src = &in;
        UChar out[4];
        UChar* dst = out;
        UErrorCode e = U_ZERO_ERROR;
        // Each byte is converted as a text of its own, with no state left from the one before.
        ucnv_reset(conv);
        ucnv_toUnicode(conv, &dst, out + 4, &src, src + 1, nullptr, true, &e);
        // Only a single UTF-16 unit that is not a substitution character counts as a mapping.
        if (U_SUCCESS(e) && dst == out + 1 && out[0] != 0xFFFD && out[0] != 0x1A) cp = out[0];
      }
      toUnicode[b] = cp;
      // Unmapped bytes stay out of the reverse map, so U+FFFD in a text to convert finds no entry
      // and becomes '?'.
      if (cp != 0xFFFD) fromUnicode.emplace(cp, static_cast<unsigned char>(b));
    }
    if (conv) ucnv_close(conv);
  }
};

const Cp1250Table& Table() {
  // Built on the first call, once even if several threads arrive together, and constant
  // afterwards.
  static const Cp1250Table table;
  return table;
}

}  // namespace

char32_t Cp1250ToCodePoint(unsigned char byte) { return Table().toUnicode[byte]; }

std::string Utf8ToCp1250(std::string_view utf8) {
  const auto& t = Table();
  std::string out;
  // A character takes at least one byte of UTF-8 and gives exactly one here, so the output never
  // outgrows this.
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
  int32_t i = 0, n = static_cast<int32_t>(utf8.size());
  while (i < n) {
    if (s[i] < 0x80) {
      out.push_back(char(s[i++]));
      continue;
    }
    UChar32 c;
    // U8_NEXT moves i past the sequence and makes c negative when it is ill-formed, so the loop
    // advances and writes one '?'. The bytes C3 A9 give U+00E9, found as byte E9.
    U8_NEXT(s, i, n, c);
    auto it = c < 0 ? t.fromUnicode.end() : t.fromUnicode.find(char32_t(c));
    out.push_back(it == t.fromUnicode.end() ? '?' : char(it->second));
  }
  return out;
}

std::string Cp1250ToUtf8(std::string_view text) {
  const auto& t = Table();
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char b : text) {
    if (b < 0x80) {
      out.push_back(char(b));
      continue;
    }
    char32_t cp = t.toUnicode[b];
    // Every entry of the table is a valid code point, which takes at most four bytes.
    uint8_t buf[4];
    int32_t len = 0;
    // Byte E9 becomes C3 A9. An unmapped byte becomes U+FFFD, so converting back gives '?' and not
    // the original byte.
    U8_APPEND_UNSAFE(buf, len, UChar32(cp));
    out.append(reinterpret_cast<char*>(buf), len);
  }
  return out;
}

}  // namespace quor
