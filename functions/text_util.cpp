// SPDX-License-Identifier: MIT
#include "functions/text_util.h"

#include <unicode/ucol.h>
#include <unicode/uchar.h>

#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/exec_context.h"
#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"

namespace quor {

void CheckTextLength(uint64_t length) {
  if (length > kMaxTextLength)
    throw EQuorError(Format(STextTooLong, static_cast<unsigned long long>(length),
                            static_cast<unsigned long long>(kMaxTextLength)));
}

TextArg::TextArg(const Variant& value) {
  if (value.IsText()) {
    view_ = value.RawText();
  } else {
    owned_ = value.AsText();
    view_ = owned_;
  }
}

bool TextArg::Read(VariantFailure& failure, const Variant& value) {
  if (value.IsText()) {
    view_ = value.RawText();
    return true;
  }
  if (!failure.ReadText(value, owned_)) return false;
  view_ = owned_;
  return true;
}

size_t FindBytes(std::string_view subject, std::string_view search, size_t from) {
  if (from > subject.size()) return std::string_view::npos;
  if (search.empty()) return from;
  const char* const begin = subject.data() + from;
  const size_t length = subject.size() - from;
  if (length < search.size()) return std::string_view::npos;
  // Most fields are short: a walk to each byte that could start a match costs less there
  // than memmem's preparation of the search.
  constexpr size_t kShortSubject = 64;
  if (length <= kShortSubject) {
    const char first = search[0];
    const size_t rest = search.size() - 1;
    const char* const last = begin + (length - search.size());  // the last possible start
    for (const char* p = begin; p <= last; ++p)
      if (*p == first && std::memcmp(p + 1, search.data() + 1, rest) == 0)
        return static_cast<size_t>(p - subject.data());
    return std::string_view::npos;
  }
  const void* hit;
  if (search.size() == 1) {
    hit = std::memchr(begin, search[0], length);
  } else {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer's memmem checks the whole rest of the subject on every call, which
    // makes a walk over many matches of a long text (QuotedStr, Replace) quadratic; the
    // search of the string view is checked only as far as it reads.
    return subject.find(search, from);
#else
    hit = memmem(begin, length, search.data(), search.size());
#endif
  }
  return hit ? static_cast<size_t>(static_cast<const char*>(hit) - subject.data())
             : std::string_view::npos;
}

int64_t PosOf(std::string_view search, std::string_view subject) {
  if (search.empty()) return 0;
  // An ASCII search needs no conversion: a byte match is a match of whole characters in
  // either form, and only a match after other characters of UTF-8 needs counting. The
  // subject is looked at only as far as the match.
  if (IsAsciiText(search)) {
    const size_t at = FindBytes(subject, search);
    if (at == std::string_view::npos) return 0;
    if (IsAsciiText(subject.substr(0, at)) || !IsWellFormedUtf8(subject))
      return static_cast<int64_t>(at) + 1;
    return static_cast<int64_t>(CharReader(subject).Count(0, at)) + 1;
  }
  const bool asciiSearch = IsAsciiText(search), asciiSubject = IsAsciiText(subject);
  const bool cpSearch = !asciiSearch && !IsWellFormedUtf8(search);
  const bool cpSubject = !asciiSubject && !IsWellFormedUtf8(subject);
  // A text of each form: both in UTF-8, which keeps the character positions.
  if (cpSearch && !cpSubject && !asciiSubject) return PosOf(NormalizedUtf8(search), subject);
  if (cpSubject && !cpSearch && !asciiSearch) return PosOf(search, NormalizedUtf8(subject));
  // In UTF-8 a byte match is a match of whole characters: a well-formed text starts with
  // no continuation byte and ends with a whole character. In code page 1250 every byte
  // is a character.
  const size_t at = FindBytes(subject, search);
  if (at == std::string_view::npos) return 0;
  if (asciiSubject || cpSubject) return static_cast<int64_t>(at) + 1;
  return static_cast<int64_t>(CharReader(subject).Count(0, at)) + 1;
}

namespace {

uint32_t KeyOf(TextChar c) {
  if (c.code < 0x80) return c.code;
  return c.stray ? static_cast<uint32_t>(Cp1250ByteOf(c.code)) : OrdinalKey(c.code);
}

int ClampedDifference(int64_t diff) {
  // Lengths of texts are below 2^31 in practice; clamp so that the sign survives anyway.
  if (diff > INT32_MAX) return INT32_MAX;
  if (diff < INT32_MIN) return INT32_MIN;
  return static_cast<int>(diff);
}

bool IsContinuationByte(std::string_view s, size_t i) {
  return i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80;
}

template <typename Fold>
int CompareOrdinal(std::string_view a, std::string_view b, Fold fold) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  size_t i = 0;
  while (i < common && a[i] == b[i]) ++i;
  if (i == a.size() && i == b.size()) return 0;
  // The bytes before i are the same in both texts; the characters are compared from the
  // start of the one that holds byte i.
  size_t j = i;
  while (j > 0 && i - j < 3 && (IsContinuationByte(a, j) || IsContinuationByte(b, j))) --j;
  const CharReader ra(a), rb(b);
  size_t x = j, y = j;
  while (x < a.size() && y < b.size()) {
    const TextChar ca = ra.At(x), cb = rb.At(y);
    const int ka = static_cast<int>(fold(KeyOf(ca))), kb = static_cast<int>(fold(KeyOf(cb)));
    if (ka != kb) return ka - kb;
    x += ca.size;
    y += cb.size;
  }
  return ClampedDifference(static_cast<int64_t>(ra.Count(x, a.size())) -
                           static_cast<int64_t>(rb.Count(y, b.size())));
}

// The code page has 256 characters, so both case mappings are computed once per byte
// from the Unicode simple case mapping and kept as tables.
struct CaseTables {
  std::array<char, 256> lower{};
  std::array<char, 256> upper{};

  CaseTables() {
    std::unordered_map<char32_t, unsigned char> toByte;
    for (int b = 0; b < 256; ++b) {
      char32_t cp = Cp1250ToCodePoint(static_cast<unsigned char>(b));
      if (cp != 0xFFFD) toByte.emplace(cp, static_cast<unsigned char>(b));
    }
    for (int b = 0; b < 256; ++b) {
      lower[b] = upper[b] = static_cast<char>(b);
      char32_t cp = Cp1250ToCodePoint(static_cast<unsigned char>(b));
      if (cp == 0xFFFD) continue;
      auto lo = toByte.find(static_cast<char32_t>(u_tolower(static_cast<UChar32>(cp))));
      if (lo != toByte.end()) lower[b] = static_cast<char>(lo->second);
      auto up = toByte.find(static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp))));
      if (up != toByte.end()) upper[b] = static_cast<char>(up->second);
    }
  }
};

const CaseTables& Cases() {
  static const CaseTables tables;
  return tables;
}

// A stray byte collates as its code page 1250 character, as it always has.
std::u16string ToUtf16(std::string_view text) {
  const CharReader reader(text);
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const TextChar c = reader.At(i);
    i += c.size;
    const char32_t code =
        c.stray ? Cp1250ToCodePoint(static_cast<unsigned char>(Cp1250ByteOf(c.code))) : c.code;
    if (code < 0x10000) {
      out.push_back(static_cast<char16_t>(code));
    } else {
      out.push_back(static_cast<char16_t>(0xD7C0 + (code >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
    }
  }
  return out;
}

// Code page 1250 characters map by the table of the code page, the others by ICU.
std::string MapCase(std::string_view text, const std::array<char, 256>& table,
                    UChar32 (*mapOther)(UChar32), RunGuard* guard) {
  std::string out;
  // Most characters keep their size: the text built and the value made of it.
  if (guard) guard->ReserveText(text.size(), 2);
  if (IsAsciiText(text)) {
    out.assign(text);
    for (char& c : out) c = table[static_cast<unsigned char>(c)];
    return out;
  }
  out.reserve(text.size());
  const CharReader reader(text);
  for (size_t i = 0; i < text.size();) {
    const TextChar c = reader.At(i);
    i += c.size;
    if (guard) guard->Step(c.size);
    const int byte = Cp1250ByteOf(c.code);
    if (byte < 0) {
      AppendUtf8(out, static_cast<char32_t>(mapOther(static_cast<UChar32>(c.code))));
    } else if (c.stray || byte < 0x80) {
      out.push_back(table[byte]);
    } else {
      AppendUtf8(out, Cp1250CharOf(static_cast<unsigned char>(table[byte])));
    }
  }
  return out;
}

// Collators are costly to open, so each thread keeps the pair for the current locale
// name and reopens only when the format settings name another locale.
class CollatorCache {
 public:
  ~CollatorCache() { Close(); }

  UCollator* Get(bool ignoreCase) {
    const std::string& name = Settings().LocaleName;
    if (!opened_ || name != locale_) {
      Close();
      locale_ = name;
      opened_ = true;
      std::string icuName = (name == "C" || name == "POSIX") ? std::string() : name;
      caseSensitive_ = Open(icuName, UCOL_TERTIARY);
      caseInsensitive_ = Open(icuName, UCOL_SECONDARY);
    }
    return ignoreCase ? caseInsensitive_ : caseSensitive_;
  }

 private:
  static UCollator* Open(const std::string& name, UCollationStrength strength) {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* coll = ucol_open(name.c_str(), &status);
    if (U_FAILURE(status)) {
      if (coll) ucol_close(coll);
      status = U_ZERO_ERROR;
      coll = ucol_open("", &status);  // the root collation
      if (U_FAILURE(status)) return nullptr;
    }
    ucol_setStrength(coll, strength);
    return coll;
  }

  void Close() {
    if (caseSensitive_) ucol_close(caseSensitive_);
    if (caseInsensitive_) ucol_close(caseInsensitive_);
    caseSensitive_ = caseInsensitive_ = nullptr;
    opened_ = false;
  }

  bool opened_ = false;
  std::string locale_;
  UCollator* caseSensitive_ = nullptr;
  UCollator* caseInsensitive_ = nullptr;
};

int Collate(std::string_view a, std::string_view b, bool ignoreCase) {
  thread_local CollatorCache cache;
  UCollator* coll = cache.Get(ignoreCase);
  if (!coll) {
    // Without ICU data only the ordinal order is left.
    int r = ignoreCase ? CompareTextOrdinal(a, b) : CompareStrOrdinal(a, b);
    return (r > 0) - (r < 0);
  }
  std::u16string ua = ToUtf16(a), ub = ToUtf16(b);
  UCollationResult r = ucol_strcoll(coll, ua.data(), static_cast<int32_t>(ua.size()), ub.data(),
                                    static_cast<int32_t>(ub.size()));
  return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

}  // namespace

int CompareStrOrdinal(std::string_view a, std::string_view b) {
  return CompareOrdinal(a, b, [](int c) { return c; });
}

int CompareTextOrdinal(std::string_view a, std::string_view b) {
  return CompareOrdinal(a, b, [](int c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; });
}

bool SameTextOrdinal(std::string_view a, std::string_view b) {
  return SameChars(a, b);
}

std::string AnsiLowerCase(std::string_view text, RunGuard* guard) {
  return MapCase(text, Cases().lower, u_tolower, guard);
}

std::string AnsiUpperCase(std::string_view text, RunGuard* guard) {
  return MapCase(text, Cases().upper, u_toupper, guard);
}

int AnsiCompareStr(std::string_view a, std::string_view b) { return Collate(a, b, false); }
int AnsiCompareText(std::string_view a, std::string_view b) { return Collate(a, b, true); }

}  // namespace quor

namespace quor {

bool OneBytePerChar(std::string& a, std::string& b) {
  if (IsAsciiText(a) && IsAsciiText(b)) return true;
  std::vector<std::pair<uint32_t, char>> codes;  // ordinal key -> code, few entries
  auto codeOf = [&](uint32_t key) -> int {
    for (const auto& [k, code] : codes)
      if (k == key) return static_cast<unsigned char>(code);
    if (codes.size() == 128) return -1;
    codes.emplace_back(key, static_cast<char>(128 + codes.size()));
    return 127 + static_cast<int>(codes.size());
  };
  std::string ra, rb;
  for (auto [text, out] : {std::pair{&a, &ra}, std::pair{&b, &rb}}) {
    out->reserve(text->size());
    const CharReader reader(*text);
    for (size_t i = 0; i < text->size();) {
      const TextChar c = reader.At(i);
      i += c.size;
      if (c.code < 0x80 && !c.stray) {
        out->push_back(static_cast<char>(c.code));
        continue;
      }
      const int code = codeOf(KeyOf(c));
      if (code < 0) return false;
      out->push_back(static_cast<char>(code));
    }
  }
  a = std::move(ra);
  b = std::move(rb);
  return true;
}

}  // namespace quor
