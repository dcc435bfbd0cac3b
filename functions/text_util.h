#pragma once

// Text helpers shared by the text, matching and conversion functions: reading text
// arguments without a copy, the bound on text results, the ordinal comparisons and the
// locale's case mapping and collation of code page 1250 text.

#include <cstdint>
#include <string>
#include <string_view>

#include "rtl/variant.h"

namespace quor {

struct VariantFailure;

// The longest text a function builds. Texts grow fast in nested calls (StringOfChar,
// Replace, Concat of Concat...), so every builder checks the size it is about to allocate.
inline constexpr uint64_t kMaxTextLength = 64ull * 1024 * 1024;
inline constexpr const char* STextTooLong = "Text result too long: %llu characters (limit %llu)";

// Raises EQuorError with STextTooLong when `length` exceeds kMaxTextLength.
void CheckTextLength(uint64_t length);

// A function argument read as text: a text value is viewed in place, any other value is
// converted (and fails as the value model says).
class TextArg {
 public:
  explicit TextArg(const Variant& value);
  // Empty until Read: the form for computations that report a refused conversion through
  // the run loop's failure record instead of raising it.
  TextArg() = default;
  // Views or converts `value`; false when the conversion was refused (reported to
  // `failure`, which raises it unless the run loop collects failures).
  bool Read(VariantFailure& failure, const Variant& value);
  TextArg(const TextArg&) = delete;
  TextArg& operator=(const TextArg&) = delete;
  std::string_view view() const { return view_; }
  operator std::string_view() const { return view_; }
  size_t size() const { return view_.size(); }
  bool empty() const { return view_.empty(); }

 private:
  std::string owned_;
  std::string_view view_;
};

// 1-based position of the first occurrence of `search` in `subject`, 0 when absent or
// when `search` is empty.
int64_t PosOf(std::string_view search, std::string_view subject);

// Byte-wise comparisons. The result is the difference of the first differing bytes, or
// the difference of the lengths when one text is a prefix of the other. CompareTextOrdinal
// folds a-z to A-Z (and nothing else) before comparing.
int CompareStrOrdinal(std::string_view a, std::string_view b);
int CompareTextOrdinal(std::string_view a, std::string_view b);

// Case mapping of code page 1250 text by the Unicode rules of each character; a character
// whose mapped form is not in the code page stays as it is, so the length never changes.
std::string AnsiLowerCase(std::string_view text);
std::string AnsiUpperCase(std::string_view text);
char AnsiLowerChar(char c);
char AnsiUpperChar(char c);

// Collation of the locale named by Settings().LocaleName: -1, 0 or 1. Case-insensitive
// comparison ignores case differences but keeps accents.
int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);

}  // namespace quor
