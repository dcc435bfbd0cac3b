// The tokenizer of TQuor: one token per NextToken call, identifiers resolved at once.

#include <charconv>
#include <cmath>

#include "catalogue/catalogue.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"
#include "rtl/numformat.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// A character that starts no token. Reading on past it would silently repeat the previous
// token, so the tokenizer stops there with an error of its own.
constexpr const char* SQuorInvalidCharacter = "Invalid character \"%s\"";

// Literal numbers longer than this are read as reals, whatever their form.
constexpr size_t kMaxIntegerDigits = 9;

struct CharToken {
  char ch;
  TQuorSymbol symbol;
};

// Characters that form a token on their own; '<' and '>' may take a second character.
constexpr CharToken kSingleCharTokens[] = {
    {'(', esLZ},       {')', esPZ},        {'*', esMULTIPLY}, {'+', esPLUS},
    {',', esCOMMA},    {'-', esMINUS},     {'/', esDIVISION}, {':', esCOLON},
    {'=', esEqual},    {'<', esLess},      {'>', esAbove},
};

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(int c) { return IsDigit(c) || IsLetter(c); }

// Date literals are read with fixed settings, whatever the user's locale says, so that an
// expression means the same on every machine: day.month.year and 24-hour time.
FormatSettings DateLiteralSettings() {
  FormatSettings fs = Settings();
  fs.DateSeparator = '.';
  fs.ShortDateFormat = "d.M.yyyy";
  fs.LongDateFormat = "d.MMM yyyy";
  fs.TimeSeparator = ':';
  fs.TimeAMString.clear();
  fs.TimePMString.clear();
  fs.ShortTimeFormat = "h:mm";
  fs.LongTimeFormat = "h:mm:ss";
  fs.TwoDigitYearCenturyWindow = 0;
  return fs;
}

std::string Printable(unsigned char c) {
  if (c < 32 || c == 127) return Format("#%d", c);
  return std::string(1, static_cast<char>(c));
}

}  // namespace

void TQuor::NextToken() {
  tokenArgs_.clear();
  for (;;) {
    ++position_;
    if (position_ > length_) {
      position_ = length_ + 1;
      token_ = esEOF;
      return;
    }
    const unsigned char c = static_cast<unsigned char>(expression_[position_ - 1]);
    switch (c) {
      case ' ': case '\t': case '\n': case '\r':
        continue;
      case '"': case '\'':
        ReadTextToken(static_cast<char>(c));
        return;
      case '{':
        ReadDateToken();
        return;
      default:
        break;
    }
    for (const CharToken& t : kSingleCharTokens) {
      if (t.ch != static_cast<char>(c)) continue;
      token_ = t.symbol;
      const char next = position_ < length_ ? expression_[position_] : '\0';
      if (c == '<' && next == '=') { token_ = esLessEqual; ++position_; }
      else if (c == '<' && next == '>') { token_ = esNotEqual; ++position_; }
      else if (c == '>' && next == '=') { token_ = esAboveEqual; ++position_; }
      return;
    }
    if (IsDigit(c)) { ReadNumberToken(); return; }
    if (IsLetter(c)) { ReadIdentifierToken(); return; }
    Fail(position_, Format(SQuorInvalidCharacter, Printable(c).c_str()));
  }
}

std::string TQuor::ReadDelimited(char closing) {
  const size_t found = expression_.find(closing, static_cast<size_t>(position_));
  if (found == std::string::npos || found >= static_cast<size_t>(length_)) {
    position_ = length_ + 1;
    Fail(position_, Format(SQuorExpected, std::string(1, closing).c_str()));
  }
  std::string text = expression_.substr(position_, found - position_);
  position_ = static_cast<int>(found) + 1;
  return text;
}

std::string TQuor::ReadNumber() {
  auto at = [this](int index) -> int {
    return index <= length_ ? static_cast<unsigned char>(expression_[index - 1]) : -1;
  };
  auto digits = [&](std::string& text) {
    while (IsDigit(at(position_ + 1))) text += expression_[position_++];
  };
  std::string text(1, expression_[position_ - 1]);
  digits(text);
  const char separator = useDecimalSeparator_ ? Settings().DecimalSeparator : '.';
  if (at(position_ + 1) == static_cast<unsigned char>(separator)) {
    // The platform converts under the locale, so the locale's separator goes in.
    text += Settings().DecimalSeparator;
    ++position_;
    digits(text);
  }
  const int e = at(position_ + 1);
  if (e == 'E' || e == 'e') {
    text += static_cast<char>(e);
    ++position_;
    const int sign = at(position_ + 1);
    if (sign == '+' || sign == '-') {
      text += static_cast<char>(sign);
      ++position_;
    }
    digits(text);
  }
  return text;
}

void TQuor::ReadNumberToken() {
  const std::string text = ReadNumber();
  bool real = text.size() > kMaxIntegerDigits;
  for (char ch : text) real = real || !IsDigit(static_cast<unsigned char>(ch));
  token_ = esCONST;
  tokenLink_ = {};
  if (!real) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    tokenValue_ = Variant::FromInteger(value);
    return;
  }
  const long double value = StrToFloat(text, Settings());
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) throw EConvertError(Format(SInvalidFloat, text.c_str()));
  tokenValue_ = Variant::FromReal(stored);
}

void TQuor::ReadTextToken(char quote) {
  std::string text = ReadDelimited(quote);
  token_ = esCONST;
  tokenLink_ = {};
  tokenValue_ = Variant::FromText(text);
}

void TQuor::ReadDateToken() {
  const std::string text = ReadDelimited('}');
  const TDateTime value = StrToDateTime(text, DateLiteralSettings());
  token_ = esCONST;
  tokenLink_ = {};
  tokenValue_ = Variant::FromDate(value);
}

std::string TQuor::ReadIdentifier() {
  std::string name(1, expression_[position_ - 1]);
  while (position_ < length_ && IsIdentChar(static_cast<unsigned char>(expression_[position_])))
    name += expression_[position_++];
  return name;
}

void TQuor::ReadIdentifierToken() {
  // "T.name" names a dataset field even where the name is also a function, a word or a
  // variable; only an upper-case T makes the prefix.
  if (expression_[position_ - 1] == 'T' && position_ + 1 < length_ &&
      expression_[position_] == '.') {
    position_ += 2;
    const std::string name = ReadIdentifier();
    if (!FindDataSetField(name))
      Fail(position_, std::string(SQuorUnknownField) + '"' + name + '"');
    return;
  }
  ClassifyIdentifier(ReadIdentifier());
}

void TQuor::ClassifyIdentifier(const std::string& name) {
  TDefFun def;
  GetFunctionByName(name, def);
  if (def.Code != esNone) {
    token_ = def.Code;
    tokenArgs_ = def.Args.substr(0, 10);
    tokenValue_ = Variant();
    tokenLink_ = {};
    return;
  }
  struct Word {
    const char* text;
    Variant (*make)();
  };
  static const Word kWords[] = {
      {"True", [] { return Variant::FromLogical(true); }},
      {"False", [] { return Variant::FromLogical(false); }},
      {"Null", [] { return Variant::Null(); }},
  };
  for (const Word& w : kWords) {
    if (!SameTextAscii(name, w.text)) continue;
    token_ = esCONST;
    tokenValue_ = w.make();
    tokenLink_ = {};
    return;
  }
  const int index = VariableIndex(name);
  if (index >= 0) {
    TVarListItem* item = variables_[index].get();
    token_ = esVAR_ID;
    tokenValue_ = item->Value;
    tokenLink_ = {item, nullptr};
    return;
  }
  if (FindDataSetField(name)) return;
  Fail(position_, Format(SQuorUnknownIdentifier, name.c_str()));
}

bool TQuor::FindDataSetField(const std::string& name) {
  if (!dataSet_ || !enableDataSet_) return false;
  TField* field = dataSet_->FindField(name);
  if (!field) return false;
  token_ = esTABLE_ID;
  tokenLink_ = {nullptr, field};
  tokenValue_ = FieldValueForToken(field);
  return true;
}

// The value a field shows at compile time; the program never uses it, it only documents
// the item. Calculated fields are not read here: computing one may need this very
// component, which is in the middle of compiling.
Variant TQuor::FieldValueForToken(TField* field) const {
  if (field->Calculated() || !dataSet_->Active()) return emptyText_;
  Variant value = field->AsVariant();
  return value.IsNull() ? emptyText_ : value;
}

void TQuor::Fail(int position, const std::string& message) const {
  throw EQuorError(position, message);
}

}  // namespace quor
