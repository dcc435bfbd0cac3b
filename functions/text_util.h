// SPDX-License-Identifier: MIT
#pragma once

// Text helpers shared by the text, matching and conversion functions: reading text
// arguments without a copy, the bound on text results, searching, the ordinal comparisons
// and the locale's case mapping and collation. Positions and lengths count characters
// (code points, see rtl/text_chars.h).

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/run_limits.h"
#include "rtl/variant.h"

namespace quor {

struct VariantFailure;

// Raises EQuorError with STextTooLong when `length` exceeds kMaxTextLength (see
// engine/run_limits.h; inside a run, RunGuard::ReserveText also keeps to the run's budget).
void CheckTextLength(uint64_t length);

// A text result whose size is known before it is built, written in place into the value
// the computation gives: its size is reserved against the run's bounds (RunGuard) before
// anything is allocated, and the text is held once while it is built.
class TextResult {
 public:
  TextResult(RunGuard& guard, uint64_t size) : guard_(guard) {
    guard.ReserveText(size, 1);
    value_ = Variant::TextToFill(static_cast<size_t>(size), at_);
  }
  TextResult(const TextResult&) = delete;
  TextResult& operator=(const TextResult&) = delete;
  // Appends the next bytes; all of them together fill the size given.
  void Append(std::string_view bytes) {
    if (bytes.empty()) return;  // an empty view may point nowhere
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
    guard_.Step(bytes.size());
  }
  // The text built.
  Variant Take() { return std::move(value_); }

 private:
  RunGuard& guard_;
  Variant value_;
  char* at_ = nullptr;
};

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

// Byte offset of the first occurrence of `search` in `subject` at or after byte `from`,
// npos when absent (a vectorised search in long subjects).
size_t FindBytes(std::string_view subject, std::string_view search, size_t from = 0);

// 1-based character position of the first occurrence of `search` in `subject`, 0 when
// absent or when `search` is empty.
int64_t PosOf(std::string_view search, std::string_view subject);

// Ordinal comparisons by the order key of each character (OrdinalKey: code page 1250
// bytes keep their order). The result is the difference of the keys of the first
// differing characters, or the difference of the character counts when one text is a
// prefix of the other. CompareTextOrdinal folds a-z to A-Z (and nothing else) first.
int CompareStrOrdinal(std::string_view a, std::string_view b);
int CompareTextOrdinal(std::string_view a, std::string_view b);
// True when both texts hold the same characters (a code page 1250 byte and the UTF-8
// form of its character are the same character).
bool SameTextOrdinal(std::string_view a, std::string_view b);

// Case mapping by the Unicode rules of each character. A code page 1250 character whose
// mapped form is not in the code page stays as it is; every other character takes ICU's
// simple mapping. The number of characters never changes, and a character written as a
// code page 1250 byte stays in that form.
// A computation passes its run's guard, which the mapping steps as it goes.
std::string AnsiLowerCase(std::string_view text, RunGuard* guard = nullptr);
std::string AnsiUpperCase(std::string_view text, RunGuard* guard = nullptr);

// Collation of the locale named by Settings().LocaleName: -1, 0 or 1. Case-insensitive
// comparison ignores case differences but keeps accents.
int AnsiCompareStr(std::string_view a, std::string_view b);
int AnsiCompareText(std::string_view a, std::string_view b);

}  // namespace quor

namespace quor {

// Rewrites two texts so that each character takes one byte: ASCII characters keep their
// bytes and every other character gets a code from 128 on, the same in both texts. Lets
// the byte-wise matchers work on characters. False (the texts stay as they are) when the
// texts hold more than 128 distinct non-ASCII characters.
bool OneBytePerChar(std::string& a, std::string& b);

}  // namespace quor
