// SPDX-License-Identifier: MIT
#pragma once

// Text values hold UTF-8. A character is one code point. A text that is not well-formed
// UTF-8 as a whole (text written in code page 1250 by an older caller, or damaged data
// from a table) is kept as it is and read as code page 1250: each byte one character.
// So every text of code page 1250 means the same in either form, and no input can make a
// scan fail.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <quor/export.h>

namespace quor {

struct TextChar {
  char32_t code;  // the code point (for a stray byte: its code page 1250 character)
  uint8_t size;   // bytes taken in the text, 1 to 4
  bool stray;     // a byte of a text read as code page 1250 (0x80 and above)
};

// True when every byte is below 0x80: then bytes and characters coincide.
QUOR_EXPORT bool IsAsciiText(std::string_view text);

// Number of characters.
QUOR_EXPORT size_t CharCount(std::string_view text);

// Byte offset of the character numbered `index` from 0, or text.size() when the text
// holds no more than `index` characters.
QUOR_EXPORT size_t CharOffset(std::string_view text, size_t index);

// The order key of a character for the ordinal comparisons: its code page 1250 byte
// when the code page holds it, else 256 + its code point. The keys of code page 1250
// characters are today's bytes, and the order over all characters is total.
QUOR_EXPORT uint32_t OrdinalKey(char32_t code);

// Code page 1250 byte of a code point, -1 when the code page has none. The five bytes
// the code page leaves undefined stand for the control characters of the same number.
QUOR_EXPORT int Cp1250ByteOf(char32_t code);
QUOR_EXPORT char32_t Cp1250CharOf(unsigned char byte);

// True when both texts hold the same characters, in whichever form each is written.
QUOR_EXPORT bool SameChars(std::string_view a, std::string_view b);

// UTF-8 form of one code point.
QUOR_EXPORT void AppendUtf8(std::string& out, char32_t code);
QUOR_EXPORT std::string Utf8Of(char32_t code);

// Every stray byte as the UTF-8 form of its code page 1250 character: the text to hand
// to a file system, a database or a file written by the library.
QUOR_EXPORT std::string NormalizedUtf8(std::string_view text);
// True when the text has no stray byte.
QUOR_EXPORT bool IsWellFormedUtf8(std::string_view text);

// --- inline ------------------------------------------------------------------------------

namespace text_chars_detail {
// The well-formed UTF-8 sequence at `at`, or the byte as a stray character.
QUOR_EXPORT TextChar DecodeMultiByte(std::string_view text, size_t at);
}

// Reads the characters of one text, in the form the whole text has.
class QUOR_EXPORT CharReader {
 public:
  explicit CharReader(std::string_view text)
      : text_(text), bytes_(!IsWellFormedUtf8(text)) {}
  // The same for a text already known to be well-formed UTF-8 or not.
  CharReader(std::string_view text, bool wellFormed) : text_(text), bytes_(!wellFormed) {}
  // The character that starts at byte `at` (< size).
  TextChar At(size_t at) const {
    const auto b = static_cast<unsigned char>(text_[at]);
    if (b < 0x80) return {b, 1, false};
    if (bytes_) return {Cp1250CharOf(b), 1, true};
    return text_chars_detail::DecodeMultiByte(text_, at);
  }
  // Byte offset `count` characters on from byte `at`, at most the size.
  size_t Advance(size_t at, size_t count) const;
  // Characters in bytes [from, to).
  size_t Count(size_t from, size_t to) const;
  bool IsCodePage() const { return bytes_; }

 private:
  std::string_view text_;
  bool bytes_;
};

}  // namespace quor
