// The text functions: searching, cutting, joining, case, trimming, comparing, quoting and
// word handling of code page 1250 byte strings. Positions count from 1; a character is
// one byte. Every argument is converted before the work starts, as the call passed it.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/executor.h"
#include "functions/builtin_computations.h"
#include "functions/text_util.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Separators of WordCount and GetWord, and the characters after which
// CapitalizeFirstLetter starts a word.
constexpr std::string_view kWordSeparators = " ,./-?!";
constexpr std::string_view kCapitalStarts = " .";

bool IsIn(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

void SetText(ExecContext& c, std::string_view text) { c.result = Variant::FromText(text); }
void SetInteger(ExecContext& c, int64_t value) {
  c.result = Variant::FromInteger(static_cast<int32_t>(value));
}

// --- cutting -----------------------------------------------------------------------------

// The part of `text` from `index` on, at most `count` characters. An index below 1 counts
// as 1 without shortening the count.
std::string_view CopyPart(std::string_view text, int64_t index, int64_t count) {
  const int64_t length = static_cast<int64_t>(text.size());
  if (length == 0 || count <= 0) return {};
  if (index < 1) index = 1;
  if (index > length) return {};
  count = std::min(count, length - index + 1);
  return text.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count));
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
  const int64_t length = static_cast<int64_t>(text.size());
  if (length == 0 || index < 1 || index > length || count <= 0) {
    SetText(c, text);
    return;
  }
  count = std::min(count, length - index + 1);
  std::string out(text.view().substr(0, static_cast<size_t>(index - 1)));
  out.append(text.view().substr(static_cast<size_t>(index - 1 + count)));
  SetText(c, out);
}

void Insert(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg inserted(c.Arg(2));
  int64_t position = c.Arg(3).AsInteger();
  if (inserted.empty()) {
    SetText(c, text);
    return;
  }
  CheckTextLength(uint64_t(text.size()) + inserted.size());
  const int64_t length = static_cast<int64_t>(text.size());
  size_t at = position < 1 ? 0 : (position > length ? text.size() : size_t(position - 1));
  std::string out;
  out.reserve(text.size() + inserted.size());
  out.append(text.view().substr(0, at)).append(inserted.view()).append(text.view().substr(at));
  SetText(c, out);
}

void StringLeft(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t count = c.Arg(2).AsInteger();
  SetText(c, CopyPart(text, 1, count));
}

void StringRight(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t count = c.Arg(2).AsInteger();
  SetText(c, CopyPart(text, static_cast<int64_t>(text.size()) - count + 1, count));
}

// --- searching and joining ---------------------------------------------------------------

void Contain(ExecContext& c) {
  TextArg search(c.Arg(1));
  TextArg subject(c.Arg(2));
  c.result = Variant::FromLogical(PosOf(search, subject) > 0);
}

// Pos and AnsiPos agree: every character of the code page is one byte.
void Pos(ExecContext& c) {
  TextArg search(c.Arg(1));
  TextArg subject(c.Arg(2));
  SetInteger(c, PosOf(search, subject));
}

void Length(ExecContext& c) {
  TextArg text(c.Arg(1));
  SetInteger(c, static_cast<int64_t>(text.size()));
}

void Concat(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2)), d(c.Arg(3));
  CheckTextLength(uint64_t(a.size()) + b.size() + d.size());
  std::string out;
  out.reserve(a.size() + b.size() + d.size());
  out.append(a.view()).append(b.view()).append(d.view());
  SetText(c, out);
}

// Every occurrence of `what`, left to right and without overlap, is replaced; the text
// that comes from `by` is never searched again.
void Replace(ExecContext& c) {
  TextArg what(c.Arg(1));
  TextArg where(c.Arg(2));
  TextArg by(c.Arg(3));
  std::string_view w = where.view();
  if (what.empty() || w.find(what.view()) == std::string_view::npos) {
    SetText(c, w);
    return;
  }
  // Size first, so that a huge result is refused before anything is allocated.
  uint64_t hits = 0;
  for (size_t at = w.find(what.view()); at != std::string_view::npos;
       at = w.find(what.view(), at + what.size()))
    ++hits;
  CheckTextLength(uint64_t(w.size()) - hits * what.size() + hits * by.size());
  std::string out;
  out.reserve(static_cast<size_t>(w.size() - hits * what.size() + hits * by.size()));
  size_t from = 0;
  for (size_t at = w.find(what.view()); at != std::string_view::npos;
       at = w.find(what.view(), from)) {
    out.append(w.substr(from, at - from)).append(by.view());
    from = at + what.size();
  }
  out.append(w.substr(from));
  SetText(c, out);
}

void StringOfChar(ExecContext& c) {
  TextArg piece(c.Arg(1));
  int64_t count = c.Arg(2).AsInteger();
  if (count <= 0 || piece.empty()) {
    SetText(c, {});
    return;
  }
  CheckTextLength(uint64_t(piece.size()) * uint64_t(count));
  std::string out;
  out.reserve(piece.size() * size_t(count));
  for (int64_t i = 0; i < count; ++i) out.append(piece.view());
  SetText(c, out);
}

// --- case and trimming -------------------------------------------------------------------

void LowerCase(ExecContext& c) { SetText(c, AsciiLowerCase(TextArg(c.Arg(1)))); }
void UpperCase(ExecContext& c) { SetText(c, AsciiUpperCase(TextArg(c.Arg(1)))); }
void AnsiLower(ExecContext& c) { SetText(c, AnsiLowerCase(TextArg(c.Arg(1)))); }
void AnsiUpper(ExecContext& c) { SetText(c, AnsiUpperCase(TextArg(c.Arg(1)))); }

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
  std::string out = AnsiLowerCase(TextArg(c.Arg(1)));
  for (size_t i = 0; i < out.size(); ++i)
    if (i == 0 || IsIn(out[i - 1], kCapitalStarts)) out[i] = AnsiUpperChar(out[i]);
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

void AnsiCompareStrFn(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2));
  SetInteger(c, AnsiCompareStr(a, b));
}

void AnsiCompareTextFn(ExecContext& c) {
  TextArg a(c.Arg(1)), b(c.Arg(2));
  SetInteger(c, AnsiCompareText(a, b));
}

// --- quoting -----------------------------------------------------------------------------

std::string Quote(std::string_view text, char q) {
  uint64_t extra = 2 + std::count(text.begin(), text.end(), q);
  CheckTextLength(text.size() + extra);
  std::string out;
  out.reserve(text.size() + size_t(extra));
  out.push_back(q);
  for (char ch : text) {
    out.push_back(ch);
    if (ch == q) out.push_back(q);
  }
  out.push_back(q);
  return out;
}

void QuotedStr(ExecContext& c) { SetText(c, Quote(TextArg(c.Arg(1)), '\'')); }

// An empty quote argument names no quote character: the text stays as it is, both when
// quoting and when extracting, so that extracting undoes quoting.
void AnsiQuotedStr(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg quote(c.Arg(2));
  if (quote.empty()) {
    SetText(c, text);
    return;
  }
  SetText(c, Quote(text, quote.view()[0]));
}

// The text between an opening quote and the next single quote, doubled quotes counting
// as one. Without a closing quote the last character read is dropped, as the quote it
// was taken for. A character of code 0 ends the text.
std::string ExtractQuoted(std::string_view text, char q) {
  std::string out;
  if (text.empty() || text[0] != q) return out;
  size_t end = text.find('\0');
  if (end != std::string_view::npos) text = text.substr(0, end);
  size_t i = 1;
  while (i < text.size()) {
    if (text[i] == q) {
      if (i + 1 < text.size() && text[i + 1] == q) {
        out.push_back(q);
        i += 2;
        continue;
      }
      return out;  // the closing quote
    }
    out.push_back(text[i++]);
  }
  if (!out.empty()) out.pop_back();
  return out;
}

void AnsiExtractQuotedStr(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg quote(c.Arg(2));
  if (quote.empty()) {
    SetText(c, text);
    return;
  }
  SetText(c, ExtractQuoted(text, quote.view()[0]));
}

// --- separators and characters -----------------------------------------------------------

void Before(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg separator(c.Arg(2));
  int64_t p = PosOf(separator, text);
  SetText(c, p > 0 ? text.view().substr(0, size_t(p - 1)) : text.view());
}

// The result begins right after the first character of the occurrence.
void After(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg separator(c.Arg(2));
  int64_t p = PosOf(separator, text);
  SetText(c, p > 0 ? text.view().substr(size_t(p)) : std::string_view());
}

void Chr(ExecContext& c) {
  char ch = static_cast<char>(c.Arg(1).AsInteger() & 0xFF);
  SetText(c, std::string_view(&ch, 1));
}

// An empty text reads as the code 0 that ends every text.
void Ord(ExecContext& c) {
  TextArg text(c.Arg(1));
  SetInteger(c, text.empty() ? 0 : static_cast<unsigned char>(text.view()[0]));
}

void DelChars(ExecContext& c) {
  TextArg text(c.Arg(1));
  TextArg chars(c.Arg(2));
  std::array<bool, 256> drop{};
  for (unsigned char ch : chars.view()) drop[ch] = true;
  std::string out;
  out.reserve(text.size());
  for (unsigned char ch : text.view())
    if (!drop[ch]) out.push_back(static_cast<char>(ch));
  SetText(c, out);
}

// An empty fill argument gives no fill character: the text stays as it is.
void Center(ExecContext& c) {
  TextArg text(c.Arg(1));
  int64_t width = c.Arg(2).AsInteger();
  TextArg fill(c.Arg(3));
  int64_t surplus = width - static_cast<int64_t>(text.size());
  if (surplus <= 0 || fill.empty()) {
    SetText(c, text);
    return;
  }
  CheckTextLength(uint64_t(width));
  char f = fill.view()[0];
  std::string out;
  out.reserve(size_t(width));
  out.append(size_t(surplus / 2), f).append(text.view()).append(size_t(surplus - surplus / 2), f);
  SetText(c, out);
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
    {esLowerCase, LowerCase},
    {esUpperCase, UpperCase},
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
