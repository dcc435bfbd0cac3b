#include "functions/text_util.h"

#include <unicode/ucol.h>
#include <unicode/uchar.h>

#include <array>
#include <memory>
#include <unordered_map>

#include "engine/executor.h"
#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/strutil.h"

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

int64_t PosOf(std::string_view search, std::string_view subject) {
  if (search.empty()) return 0;
  size_t at = subject.find(search);
  return at == std::string_view::npos ? 0 : static_cast<int64_t>(at) + 1;
}

namespace {

template <typename Fold>
int CompareOrdinal(std::string_view a, std::string_view b, Fold fold) {
  size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    int ca = fold(static_cast<unsigned char>(a[i]));
    int cb = fold(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca - cb;
  }
  // Lengths of texts are below 2^31 in practice; clamp so that the sign survives anyway.
  int64_t diff = static_cast<int64_t>(a.size()) - static_cast<int64_t>(b.size());
  if (diff > INT32_MAX) return INT32_MAX;
  if (diff < INT32_MIN) return INT32_MIN;
  return static_cast<int>(diff);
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

std::u16string ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (unsigned char b : text) out.push_back(static_cast<char16_t>(Cp1250ToCodePoint(b)));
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

char AnsiLowerChar(char c) { return Cases().lower[static_cast<unsigned char>(c)]; }
char AnsiUpperChar(char c) { return Cases().upper[static_cast<unsigned char>(c)]; }

std::string AnsiLowerCase(std::string_view text) {
  const auto& t = Cases().lower;
  std::string out(text);
  for (char& c : out) c = t[static_cast<unsigned char>(c)];
  return out;
}

std::string AnsiUpperCase(std::string_view text) {
  const auto& t = Cases().upper;
  std::string out(text);
  for (char& c : out) c = t[static_cast<unsigned char>(c)];
  return out;
}

int AnsiCompareStr(std::string_view a, std::string_view b) { return Collate(a, b, false); }
int AnsiCompareText(std::string_view a, std::string_view b) { return Collate(a, b, true); }

}  // namespace quor
