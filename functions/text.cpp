// SPDX-License-Identifier: MIT
// The text functions: searching, cutting, joining, case, trimming, comparing, quoting and
// word handling. Positions and lengths count characters (code points) from 1; ASCII text
// takes the byte-wise path. Every argument is converted before the work starts, as the
// call passed it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/exec_context.h"
#include "functions/builtin_computations.h"
#include "functions/text_util.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"

namespace quor {
namespace {

// Separators of WordCount and GetWord, and the characters after which
// CapitalizeFirstLetter starts a word.
constexpr std::string_view kWordSeparators = " ,./-?!";
constexpr std::string_view kCapitalStarts = " .";

bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

// Byte offset of the first match of `search` (not empty) in `text`, npos when absent.
size_t FindMatch(std::string_view text, std::string_view search) {
  const int64_t p = PosOf(search, text);
  if (p == 0) return std::string_view::npos;
  return IsAsciiText(text) ? size_t(p - 1) : CharOffset(text, size_t(p - 1));
}

// The value is a copy of `text`: its size is reserved first.
void SetText(ExecContext& c, std::string_view text) {
  c.guard.ReserveText(text.size(), 1);
  c.result = Variant::FromText(text);
}
void SetInteger(ExecContext& c, int64_t value) {
  c.result = Variant::FromInteger(static_cast<int32_t>(value));
}

int64_t LengthOf(std::string_view text) { return static_cast<int64_t>(CharCount(text)); }

// The bytes of the characters [first, first + count) of `text`, 0-based; both bounds
// within the text.
std::string_view CharSpan(std::string_view text, int64_t first, int64_t count) {
  if (IsAsciiText(text)) return text.substr(size_t(first), size_t(count));
  const CharReader reader(text);
  const size_t from = reader.Advance(0, size_t(first));
  const size_t to = reader.Advance(from, size_t(count));
  return text.substr(from, to - from);
}

// The first character of `text` (not empty) as it is written.
std::string_view FirstChar(std::string_view text) {
  return text.substr(0, CharReader(text).At(0).size);
}

// --- cutting -----------------------------------------------------------------------------

// The part of `text` from `index` on, at most `count` characters. An index below 1 counts
// as 1 without shortening the count.
std::string_view CopyPart(std::string_view text, int64_t index, int64_t count) {
  const int64_t length = LengthOf(text);
  if (length == 0 || count <= 0) return {};
  if (index < 1) index = 1;
  if (index > length) return {};
  count = std::min(count, length - index + 1);
  return CharSpan(text, index - 1, count);
}

void Copy(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t index = c.Arg(2).AsInteger();
  int64_t count = c.Arg(3).AsInteger();
  SetText(c, CopyPart(text, index, count));
}

void Delete(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t index = c.Arg(2).AsInteger();
  int64_t count = c.Arg(3).AsInteger();
  const int64_t length = LengthOf(text);
  if (length == 0 || index < 1 || index > length || count <= 0) {
    SetText(c, text);
    return;
  }
  count = std::min(count, length - index + 1);
  const std::string_view gone = CharSpan(text, index - 1, count);
  const size_t from = static_cast<size_t>(gone.data() - text.view().data());
  TextResult out(c.guard, text.size() - gone.size());
  out.Append(text.view().substr(0, from));
  out.Append(text.view().substr(from + gone.size()));
  c.result = out.Take();
}

void Insert(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg inserted(c.Arg(2));
  int64_t position = c.Arg(3).AsInteger();
  if (inserted.empty()) {
    SetText(c, text);
    return;
  }
  TextResult out(c.guard, uint64_t(text.size()) + inserted.size());
  const int64_t length = LengthOf(text);
  size_t at = position < 1                 ? 0
              : position > length          ? text.size()
              : IsAsciiText(text)          ? size_t(position - 1)
                                           : CharOffset(text, size_t(position - 1));
  out.Append(text.view().substr(0, at));
  out.Append(inserted.view());
  out.Append(text.view().substr(at));
  c.result = out.Take();
}

void StringLeft(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t count = c.Arg(2).AsInteger();
  SetText(c, CopyPart(text, 1, count));
}

void StringRight(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t count = c.Arg(2).AsInteger();
  SetText(c, CopyPart(text, LengthOf(text) - count + 1, count));
}

// --- searching and joining ---------------------------------------------------------------

void Contain(ExecContext& c) {
  TextArg search(c.Arg(1));
  TextArg subject(c.Arg(2));
  c.result = Variant::FromLogical(PosOf(search, subject) > 0);
}

// Pos and AnsiPos agree: both look for the same characters.
void Pos(ExecContext& c) {
  TextArg search(c.Arg(1));
  TextArg subject(c.Arg(2));
  SetInteger(c, PosOf(search, subject));
}

void Length(ExecContext& c) {
  TextArg text(c.Arg(1));
  SetInteger(c, LengthOf(text));
}

void Concat(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2)), d(c.Arg(3));
  TextResult out(c.guard, uint64_t(a.size()) + b.size() + d.size());
  out.Append(a.view());
  out.Append(b.view());
  out.Append(d.view());
  c.result = out.Take();
}

// Every occurrence of `what`, left to right and without overlap, is replaced; the text
// that comes from `by` is never searched again.
void Replace(ExecContext& c) {
  TextArg what(c.Arg(1));
  TextArg where(c.Arg(2));
  TextArg by(c.Arg(3));
  std::string_view w = where.view();
  if (what.empty() || FindBytes(w, what.view()) == std::string_view::npos) {
    SetText(c, w);
    return;
  }
  // Size first, so that a huge result is refused before anything is allocated.
  uint64_t hits = 0;
  for (size_t at = FindBytes(w, what.view()), from = 0; at != std::string_view::npos;
       from = at, at = FindBytes(w, what.view(), at + what.size())) {
    ++hits;
    c.guard.Step(at + what.size() - from);
  }
  TextResult out(c.guard, uint64_t(w.size()) - hits * what.size() + hits * by.size());
  size_t from = 0;
  for (size_t at = FindBytes(w, what.view()); at != std::string_view::npos;
       at = FindBytes(w, what.view(), from)) {
    out.Append(w.substr(from, at - from));
    out.Append(by.view());
    from = at + what.size();
  }
  out.Append(w.substr(from));
  c.result = out.Take();
}

void StringOfChar(ExecContext& c) {
  TextArg piece(c.Arg(1));
  int64_t count = c.Arg(2).AsInteger();
  if (count <= 0 || piece.empty()) {
    SetText(c, {});
    return;
  }
  TextResult out(c.guard, uint64_t(piece.size()) * uint64_t(count));
  for (int64_t i = 0; i < count; ++i) out.Append(piece.view());
  c.result = out.Take();
}

// --- case and trimming -------------------------------------------------------------------

// The mapped text keeps the size of the text: written in place.
template <char (*Map)(char)>
void MapAscii(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextResult out(c.guard, text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char mapped = Map(text.view()[i]);
    out.Append(std::string_view(&mapped, 1));
  }
  c.result = out.Take();
}
void AnsiLower(ExecContext& c) { SetText(c, AnsiLowerCase(TextArg(c.Arg(1)), &c.guard)); }
void AnsiUpper(ExecContext& c) { SetText(c, AnsiUpperCase(TextArg(c.Arg(1)), &c.guard)); }

bool IsBlank(char ch) { return static_cast<unsigned char>(ch) <= 32; }

std::string_view TrimLeftPart(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  return s.substr(i);
}

std::string_view TrimRightPart(std::string_view s) {
  size_t n = s.size();
  while (n > 0 && IsBlank(s[n - 1])) --n;
  return s.substr(0, n);
}

void Trim(ExecContext& c) { SetText(c, TrimRightPart(TrimLeftPart(TextArg(c.Arg(1))))); }
void TrimLeft(ExecContext& c) { SetText(c, TrimLeftPart(TextArg(c.Arg(1)))); }
void TrimRight(ExecContext& c) { SetText(c, TrimRightPart(TextArg(c.Arg(1)))); }

// Lowers everything, then raises the first character and each one that follows a space
// or a full stop.
void CapitalizeFirstLetter(ExecContext& c) {
  // The lowered text, the text built from it and the value made of that.
  TextArg text(c.Arg(1));
  c.guard.ReserveText(text.size(), 3);
  const std::string lower = AnsiLowerCase(text, &c.guard);
  const CharReader reader(lower);
  std::string out;
  out.reserve(lower.size());
  for (size_t i = 0; i < lower.size();) {
    const size_t size = reader.At(i).size;
    c.guard.Step(size);
    const std::string_view ch = std::string_view(lower).substr(i, size);
    if (i == 0 || IsIn(lower[i - 1], kCapitalStarts)) out.append(AnsiUpperCase(ch));
    else out.append(ch);
    i += size;
  }
  SetText(c, out);
}

// --- comparing ---------------------------------------------------------------------------

void CompareStr(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2));
  SetInteger(c, CompareStrOrdinal(a, b));
}

void CompareText(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2));
  SetInteger(c, CompareTextOrdinal(a, b));
}

// The collation compares copies of both texts in UTF-16: two bytes for each byte at most.
void AnsiCompareStrFn(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2));
  c.guard.ReserveMemory(2 * (uint64_t(a.size()) + b.size()));
  SetInteger(c, AnsiCompareStr(a, b));
}

void AnsiCompareTextFn(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2));
  c.guard.ReserveMemory(2 * (uint64_t(a.size()) + b.size()));
  SetInteger(c, AnsiCompareText(a, b));
}

// --- quoting -----------------------------------------------------------------------------

// `q` is one character as it is written (one byte for ASCII).
Variant Quote(RunGuard& guard, std::string_view text, std::string_view q) {
  uint64_t hits = 0;
  for (size_t at = FindBytes(text, q), from = 0; at != std::string_view::npos;
       from = at, at = FindBytes(text, q, at + q.size())) {
    ++hits;
    guard.Step(at + q.size() - from);
  }
  const uint64_t extra = (2 + hits) * q.size();
  TextResult out(guard, text.size() + extra);
  out.Append(q);
  size_t from = 0;
  for (size_t at = FindBytes(text, q); at != std::string_view::npos;
       at = FindBytes(text, q, from)) {
    out.Append(text.substr(from, at + q.size() - from));
    out.Append(q);
    from = at + q.size();
  }
  out.Append(text.substr(from));
  out.Append(q);
  return out.Take();
}

void QuotedStr(ExecContext& c) { c.result = Quote(c.guard, TextArg(c.Arg(1)), "'"); }

// An empty quote argument names no quote character: the text stays as it is, both when
// quoting and when extracting, so that extracting undoes quoting.
void AnsiQuotedStr(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg quote(c.Arg(2));
  if (quote.empty()) {
    SetText(c, text);
    return;
  }
  c.result = Quote(c.guard, text, FirstChar(quote));
}

// The text between an opening quote and the next single quote, doubled quotes counting
// as one. Without a closing quote the last character read is dropped, as the quote it
// was taken for. A character of code 0 ends the text.
std::string ExtractQuoted(RunGuard& guard, std::string_view text, std::string_view q) {
  std::string out;
  // The text built and the value made of it.
  guard.ReserveText(text.size(), 2);
  if (!text.starts_with(q)) return out;
  size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  const CharReader reader(text);
  size_t i = q.size();
  size_t last = 0;  // size of the last character read
  while (i < text.size()) {
    if (text.substr(i).starts_with(q)) {
      if (text.substr(i + q.size()).starts_with(q)) {
        out.append(q);
        last = q.size();
        i += 2 * q.size();
        continue;
      }
      return out;  // the closing quote
    }
    last = reader.At(i).size;
    out.append(text.substr(i, last));
    i += last;
    guard.Step(last);
  }
  if (!out.empty()) out.resize(out.size() - last);
  return out;
}

void AnsiExtractQuotedStr(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg quote(c.Arg(2));
  if (quote.empty()) {
    SetText(c, text);
    return;
  }
  SetText(c, ExtractQuoted(c.guard, text, FirstChar(quote)));
}

// --- separators and characters -----------------------------------------------------------

void Before(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg separator(c.Arg(2));
  const size_t at = separator.empty() ? std::string_view::npos : FindMatch(text, separator);
  SetText(c, at != std::string_view::npos ? text.view().substr(0, at) : text.view());
}

// The result begins right after the first character of the occurrence.
void After(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg separator(c.Arg(2));
  const size_t at = separator.empty() ? std::string_view::npos : FindMatch(text, separator);
  SetText(c, at != std::string_view::npos
                 ? text.view().substr(at + FirstChar(separator).size())
                 : std::string_view());
}

// Codes count in code page 1250: the low byte of the number names the character.
void Chr(ExecContext& c) {
  const auto byte = static_cast<unsigned char>(c.Arg(1).AsInteger() & 0xFF);
  SetText(c, Utf8Of(Cp1250CharOf(byte)));
}

// The code page 1250 byte of the first character, else its code point. An empty text
// reads as the code 0 that ends every text.
void Ord(ExecContext& c) {
  TextArg text(c.Arg(1));
  if (text.empty()) {
    SetInteger(c, 0);
    return;
  }
  const TextChar first = CharReader(text).At(0);
  const int byte = Cp1250ByteOf(first.code);
  SetInteger(c, byte >= 0 ? byte : static_cast<int64_t>(first.code));
}

void DelChars(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg chars(c.Arg(2));
  // At most the text: the text built and the value made of it.
  c.guard.ReserveText(text.size(), 2);
  std::string out;
  out.reserve(text.size());
  if (IsAsciiText(text) && IsAsciiText(chars)) {
    std::array<bool, 256> drop{};
    for (unsigned char ch : chars.view()) drop[ch] = true;
    for (unsigned char ch : text.view())
      if (!drop[ch]) out.push_back(static_cast<char>(ch));
    SetText(c, out);
    return;
  }
  // Characters are dropped by their ordinal key, so either form of a character matches.
  std::vector<uint32_t> drop;
  const CharReader dropReader(chars), reader(text);
  for (size_t i = 0; i < chars.size();) {
    const TextChar ch = dropReader.At(i);
    drop.push_back(OrdinalKey(ch.code));
    i += ch.size;
  }
  std::sort(drop.begin(), drop.end());
  for (size_t i = 0; i < text.size();) {
    const TextChar ch = reader.At(i);
    c.guard.Step(ch.size);
    if (!std::binary_search(drop.begin(), drop.end(), OrdinalKey(ch.code)))
      out.append(text.view().substr(i, ch.size));
    i += ch.size;
  }
  SetText(c, out);
}

// An empty fill argument gives no fill character: the text stays as it is.
void Center(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t width = c.Arg(2).AsInteger();
  TextArg fill(c.Arg(3));
  int64_t surplus = width - LengthOf(text);
  if (surplus <= 0 || fill.empty()) {
    SetText(c, text);
    return;
  }
  const std::string_view f = FirstChar(fill);
  TextResult out(c.guard, uint64_t(surplus) * f.size() + text.size());
  for (int64_t i = 0; i < surplus / 2; ++i) out.Append(f);
  out.Append(text.view());
  for (int64_t i = surplus / 2; i < surplus; ++i) out.Append(f);
  c.result = out.Take();
}

// --- words -------------------------------------------------------------------------------

// Calls `visit(number, start, end)` for each maximal run of non-separators, numbered from
// 1, until it returns true.
template <typename Visit>
void ForEachWord(std::string_view text, Visit visit) {
  size_t i = 0;
  int64_t number = 0;
  while (i < text.size()) {
    while (i < text.size() && IsIn(text[i], kWordSeparators)) ++i;
    if (i == text.size()) break;
    size_t start = i;
    while (i < text.size() && !IsIn(text[i], kWordSeparators)) ++i;
    if (visit(++number, start, i)) return;
  }
}

void WordCount(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t count = 0;
  ForEachWord(text, [&](int64_t number, size_t, size_t) {
    count = number;
    return false;
  });
  SetInteger(c, count);
}

void GetWord(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t wanted = c.Arg(2).AsInteger();
  std::string_view word;
  if (wanted >= 1) {
    ForEachWord(text, [&](int64_t number, size_t start, size_t end) {
      if (number != wanted) return false;
      word = text.view().substr(start, end - start);
      return true;
    });
  }
  SetText(c, word);
}

const FunctionEntry kTextFunctions[] = {
    {esContain, Contain},
    {esAnsiCompareStr, AnsiCompareStrFn},
    {esAnsiCompareText, AnsiCompareTextFn},
    {esConcat, Concat},
    {esCopy, Copy},
    {esDelete, Delete},
    {esInsert, Insert},
    {esReplace, Replace},
    {esLength, Length},
    {esPos, Pos},
    {esStringOfChar, StringOfChar},
    {esLowerCase, MapAscii<AsciiLower>},
    {esUpperCase, MapAscii<AsciiUpper>},
    {esAnsiLowerCase, AnsiLower},
    {esAnsiUpperCase, AnsiUpper},
    {esTrim, Trim},
    {esTrimLeft, TrimLeft},
    {esTrimRight, TrimRight},
    {esCompareStr, CompareStr},
    {esCompareText, CompareText},
    {esQuotedStr, QuotedStr},
    {esAnsiQuotedStr, AnsiQuotedStr},
    {esAnsiExtractQuotedStr, AnsiExtractQuotedStr},
    {esAnsiPos, Pos},
    {esBefore, Before},
    {esAfter, After},
    {esLeft, StringLeft},
    {esRight, StringRight},
    {esChr, Chr},
    {esOrd, Ord},
    {esDelChars, DelChars},
    {esCenter, Center},
    {esWordCount, WordCount},
    {esGetWord, GetWord},
    {esCapFirst, CapitalizeFirstLetter},
};

}  // namespace

std::span<const FunctionEntry> TextComputations() { return kTextFunctions; }

}  // namespace quor
