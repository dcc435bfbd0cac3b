// SPDX-License-Identifier: MIT
#include "rtl/text_chars.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "rtl/codepage.h"

namespace quor {
namespace {

// Reads text that is UTF-8 but may hold stray single bytes, which count as characters of code page
// 1250. DecodeMultiByte tells the two apart, and the counting, comparing and normalizing functions
// step through the text by the size of each decoded character. ByteTables supplies the mapping in
// both directions and is built once, on first use. Pure ASCII text takes shortcuts, since there
// one byte is one character.
struct ByteTables {
  char32_t toCode[256];
  std::unordered_map<char32_t, unsigned char> toByte;

  ByteTables() {
    for (int b = 0; b < 256; ++b) {
      char32_t cp = Cp1250ToCodePoint(static_cast<unsigned char>(b));
      if (cp == 0xFFFD) cp = char32_t(b);  // undefined: the control character of that number
      toCode[b] = cp;
      // Bytes below 0x80 are left out because Cp1250ByteOf answers for them without a lookup.
      if (b >= 0x80) toByte.emplace(cp, static_cast<unsigned char>(b));
    }
  }
};

const ByteTables& Bytes() {
  static const ByteTables tables;
  return tables;
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

template <typename Stray>
std::string ReplaceStrays(std::string_view text, Stray stray) {
  if (IsAsciiText(text)) return std::string(text);
  const CharReader reader(text);
  std::string out;
  // A stray byte grows to two or three bytes in UTF-8, so half as much again is reserved to limit
  // reallocation.
  out.reserve(text.size() + text.size() / 2);
  for (size_t i = 0; i < text.size();) {
    const TextChar c = reader.At(i);
    if (c.stray) stray(out, c);
    else out.append(text.substr(i, c.size));
    i += c.size;
  }
  return out;
}

}  // namespace

namespace text_chars_detail {

// Well-formed sequences only: no overlong forms, no surrogates, nothing above U+10FFFF.
TextChar DecodeMultiByte(std::string_view text, size_t at) {
  // at must lie inside the text. An ASCII byte matches none of the lead ranges and comes back as
  // stray, so callers have to handle bytes below 0x80 first.
  const auto* s = reinterpret_cast<const unsigned char*>(text.data()) + at;
  const size_t left = text.size() - at;
  const unsigned char b = s[0];
  // A stray has size 1, so the scan resumes at the very next byte, even when that byte starts a
  // good sequence.
  const TextChar stray{Cp1250CharOf(b), 1, true};
  size_t need;
  char32_t code;
  unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
  // 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1, code = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    need = 2, code = b & 0x0F;
    // The narrower second-byte bounds reject overlong forms after E0 and F0, surrogates after ED
    // and codes above U+10FFFF after F4.
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    need = 3, code = b & 0x07;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  } else {
    return stray;
  }
  // left counts the lead byte too, so it must exceed need; this test also guards the read of s[1].
  if (left <= need || s[1] < low || s[1] > high) return stray;
  for (size_t k = 1; k <= need; ++k) {
    if (!IsContinuation(s[k])) return stray;
    // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    code = (code << 6) | (s[k] & 0x3F);
  }
  return {code, static_cast<uint8_t>(need + 1), false};
}

}  // namespace text_chars_detail

bool IsAsciiText(std::string_view text) {
  const char* p = text.data();
  size_t n = text.size();
  uint64_t any = 0;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    // memcpy allows a word to be read from an unaligned address.
    std::memcpy(&word, p, 8);
    any |= word;
  }
  for (; n > 0; ++p, --n) any |= static_cast<unsigned char>(*p);
  // Bytes of the tail were merged into the low byte of any, so one mask over the eight top bits
  // covers words and tail alike.
  return (any & 0x8080808080808080ull) == 0;
}

size_t CharReader::Advance(size_t at, size_t count) const {
  // With bytes_ set, one byte is one character, so the step is plain arithmetic clamped to the
  // end.
  if (bytes_) return std::min(text_.size(), at + count);
  for (; at < text_.size() && count > 0; --count) {
    // ASCII runs step byte by byte without decoding.
    if (static_cast<unsigned char>(text_[at]) < 0x80) ++at;
    else at += At(at).size;
  }
  return at;
}

size_t CharReader::Count(size_t from, size_t to) const {
  if (bytes_) return to - from;
  size_t count = 0;
  // from and to should be character boundaries; a character that starts before to is counted even
  // if it ends after it.
  for (size_t i = from; i < to; ++count) i += At(i).size;
  return count;
}

size_t CharCount(std::string_view text) {
  if (IsAsciiText(text)) return text.size();
  return CharReader(text).Count(0, text.size());
}

size_t CharOffset(std::string_view text, size_t index) {
  if (IsAsciiText(text)) return std::min(text.size(), index);
  // This is the inverse of CharCount. In the bytes 61 C3 A9 62, character index 2 is at offset 3;
  // an index past the end gives the text size.
  return CharReader(text).Advance(0, index);
}

int Cp1250ByteOf(char32_t code) {
  if (code < 0x80) return static_cast<int>(code);
  const auto& t = Bytes().toByte;
  auto it = t.find(code);
  return it == t.end() ? -1 : it->second;
}

char32_t Cp1250CharOf(unsigned char byte) { return Bytes().toCode[byte]; }

uint32_t OrdinalKey(char32_t code) {
  const int b = Cp1250ByteOf(code);
  // Characters of the code page get keys 0 to 255 and the others start above them, so the two
  // groups cannot collide: U+4E00 gives 256 + 19968 = 20224.
  return b >= 0 ? static_cast<uint32_t>(b) : 256u + static_cast<uint32_t>(code);
}

bool SameChars(std::string_view a, std::string_view b) {
  if (a == b) return true;
  // Two ASCII texts with different bytes differ in characters too. Otherwise decoding is needed,
  // since a stray byte and a UTF-8 sequence can stand for the same character.
  if (IsAsciiText(a) && IsAsciiText(b)) return false;
  const CharReader ra(a), rb(b);
  size_t x = 0, y = 0;
  while (x < a.size() && y < b.size()) {
    const TextChar ca = ra.At(x), cb = rb.At(y);
    if (ca.code != cb.code) return false;
    x += ca.size;
    y += cb.size;
  }
  // One text may be a prefix of the other, so both must have reached their end.
  return x == a.size() && y == b.size();
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Utf8Of(char32_t code) {
  std::string out;
  AppendUtf8(out, code);
  return out;
}

std::string NormalizedUtf8(std::string_view text) {
  // Good sequences are copied as they are and strays are written as UTF-8; a stray 0x80, the euro
  // sign in code page 1250, becomes E2 82 AC.
  return ReplaceStrays(text, [](std::string& out, TextChar c) { AppendUtf8(out, c.code); });
}

bool IsWellFormedUtf8(std::string_view text) {
  if (IsAsciiText(text)) return true;
  for (size_t i = 0; i < text.size();) {
    // ASCII has to be stepped over here because DecodeMultiByte would report it as stray.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const TextChar c = text_chars_detail::DecodeMultiByte(text, i);
    if (c.stray) return false;
    i += c.size;
  }
  return true;
}

}  // namespace quor
