#include "engine/lexer.h"

#include <charconv>
#include <cmath>

#include "catalogue/function_registry.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/numformat.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// A character that starts no token. Reading on past it would silently repeat the previous
// token, so the lexer stops there with an error of its own.
constexpr const char* SQuorInvalidCharacter = "Invalid character \"%s\"";
constexpr const char* SQuorFunctionNotAllowed = "Function not allowed: %s";

// Literal numbers longer than this are read as reals, whatever their form.
constexpr size_t kMaxIntegerDigits = 9;

struct CharToken {
  char ch;
  TokenKind kind;
  TQuorSymbol code;
};

// Characters that form a token on their own; '<' and '>' may take a second character.
constexpr CharToken kSingleCharTokens[] = {
    {'(', TokenKind::LeftParen, esLZ},      {')', TokenKind::RightParen, esPZ},
    {'*', TokenKind::Function, esMULTIPLY}, {'+', TokenKind::Function, esPLUS},
    {',', TokenKind::Comma, esCOMMA},       {'-', TokenKind::Function, esMINUS},
    {'/', TokenKind::Function, esDIVISION}, {':', TokenKind::Colon, esCOLON},
    {'=', TokenKind::Function, esEqual},    {'<', TokenKind::Function, esLess},
    {'>', TokenKind::Function, esAbove},
};

struct CharPair {
  char first, second;
  TQuorSymbol code;
};
constexpr CharPair kTwoCharTokens[] = {
    {'<', '=', esLessEqual}, {'<', '>', esNotEqual}, {'>', '=', esAboveEqual}};

bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsIdentChar(int c) { return IsDigit(c) || IsLetter(c); }

// Date literals are read with fixed settings, whatever the user's locale says, so that an
// expression means the same on every machine: day.month.year and 24-hour time.
FormatSettings DateLiteralSettings(const FormatSettings& base) {
  FormatSettings fs = base;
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
  if (c < 32 || c == 127) return quor::Format("#%d", c);
  return std::string(1, static_cast<char>(c));
}

// The registry row a function token stands for, also when a resolver of its own gave only
// the code; nullptr for the other tokens.
const FunctionDef* FunctionOf(const Token& token) {
  if (token.kind != TokenKind::Function) return nullptr;
  if (token.function) return token.function;
  return Functions().Row(Functions().RowOfCode(token.code));
}

void SetConstant(Token& token, Variant value) {
  token.kind = TokenKind::Constant;
  token.code = esCONST;
  token.value = std::move(value);
}

}  // namespace

bool ResolveBuiltinName(const std::string& name, Token& token) {
  if (const FunctionDef* def = Functions().Find(name)) {
    token.kind = TokenKind::Function;
    token.code = def->code;
    token.args = def->args.substr(0, 10);
    token.function = def;
    token.value = Variant();
    return true;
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
    SetConstant(token, w.make());
    return true;
  }
  return false;
}

Lexer::Lexer(std::string_view text, const LexerSettings& settings, NameResolver& resolver)
    : text_(text),
      settings_(settings),
      resolver_(resolver),
      length_(static_cast<int>(text.size())) {}

const FormatSettings& Lexer::Format() const {
  return settings_.format ? *settings_.format : Settings();
}

int Lexer::At(int index) const {
  return index >= 1 && index <= length_ ? static_cast<unsigned char>(text_[index - 1]) : -1;
}

Token Lexer::Next() {
  Token token;
  Next(token);
  return token;
}

void Lexer::Next(Token& token) {
  token.Reset();
  for (;;) {
    ++position_;
    if (position_ > length_) {
      position_ = length_ + 1;
      token.start = position_;
      return;  // the end
    }
    const unsigned char c = static_cast<unsigned char>(text_[position_ - 1]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    token.start = position_;
    if (c == '"' || c == '\'') {
      ReadText(token, static_cast<char>(c));
    } else if (c == '{') {
      ReadDate(token);
    } else if (IsDigit(c)) {
      ReadNumber(token);
    } else if (IsLetter(c)) {
      ReadIdentifier(token);
    } else {
      const CharToken* single = nullptr;
      for (const CharToken& t : kSingleCharTokens) {
        if (t.ch != static_cast<char>(c)) continue;
        single = &t;
        break;
      }
      if (!single) {
        throw EQuorError(position_, position_, 1, std::string(1, static_cast<char>(c)),
                         quor::Format(SQuorInvalidCharacter, Printable(c).c_str()));
      }
      token.kind = single->kind;
      token.code = single->code;
      for (const CharPair& pair : kTwoCharTokens) {
        if (pair.first == static_cast<char>(c) && At(position_ + 1) == pair.second) {
          token.code = pair.code;
          ++position_;
          break;
        }
      }
    }
    token.length = position_ - token.start + 1;
    token.text.assign(text_.substr(token.start - 1, token.length));
    return;
  }
}

std::string Lexer::ReadDelimited(char closing) {
  const size_t found = text_.find(closing, static_cast<size_t>(position_));
  if (found == std::string_view::npos) {
    // The literal runs to the end of the text: it is the token that failed.
    const int start = position_;
    position_ = length_ + 1;
    throw EQuorError(position_, start, length_ - start + 1,
                     std::string(text_.substr(start - 1)),
                     quor::Format(SQuorExpected, std::string(1, closing).c_str()));
  }
  std::string text(text_.substr(position_, found - position_));
  position_ = static_cast<int>(found) + 1;
  return text;
}

void Lexer::ReadNumber(Token& token) {
  auto digits = [&](std::string& text) {
    while (IsDigit(At(position_ + 1))) text += text_[position_++];
  };
  std::string text(1, text_[position_ - 1]);
  digits(text);
  const FormatSettings& fs = Format();
  const char separator = settings_.useDecimalSeparator ? fs.DecimalSeparator : '.';
  if (At(position_ + 1) == static_cast<unsigned char>(separator)) {
    // The text is converted under the settings, so their separator goes in.
    text += fs.DecimalSeparator;
    ++position_;
    digits(text);
  }
  const int e = At(position_ + 1);
  if (e == 'E' || e == 'e') {
    text += static_cast<char>(e);
    ++position_;
    const int sign = At(position_ + 1);
    if (sign == '+' || sign == '-') {
      text += static_cast<char>(sign);
      ++position_;
    }
    digits(text);
  }
  bool real = text.size() > kMaxIntegerDigits;
  for (char ch : text) real = real || !IsDigit(static_cast<unsigned char>(ch));
  if (!real) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    SetConstant(token, Variant::FromInteger(value));
    return;
  }
  const long double value = StrToFloat(text, fs);
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored)) throw EConvertError(quor::Format(SInvalidFloat, text.c_str()));
  SetConstant(token, Variant::FromReal(stored));
}

void Lexer::ReadText(Token& token, char quote) {
  SetConstant(token, Variant::FromText(ReadDelimited(quote)));
}

void Lexer::ReadDate(Token& token) {
  const std::string text = ReadDelimited('}');
  SetConstant(token, Variant::FromDate(StrToDateTime(text, DateLiteralSettings(Format()))));
}

std::string Lexer::ReadName() {
  std::string name(1, text_[position_ - 1]);
  while (IsIdentChar(At(position_ + 1))) name += text_[position_++];
  return name;
}

void Lexer::ReadIdentifier(Token& token) {
  // "T.name" names a field even where the name is also a function, a word or a variable;
  // only an upper-case T makes the prefix.
  const bool prefixed = text_[position_ - 1] == 'T' && position_ + 1 < length_ &&
                        text_[position_] == '.';
  if (prefixed) position_ += 2;
  const std::string name = ReadName();
  token.length = position_ - token.start + 1;
  token.text.assign(text_.substr(token.start - 1, token.length));
  if (prefixed) {
    if (!resolver_.ResolveField(name, token))
      throw EQuorError(position_, token.start, token.length, token.text,
                       std::string(SQuorUnknownField) + '"' + name + '"');
    return;
  }
  if (!resolver_.ResolveName(name, token))
    throw EQuorError(position_, token.start, token.length, token.text,
                     quor::Format(SQuorUnknownIdentifier, name.c_str()));
  const FunctionDef* function = FunctionOf(token);
  if (!settings_.allowFileFunctions && function && function->fileOrSystem)
    throw EQuorError(position_, token.start, token.length, token.text,
                     quor::Format(SQuorFunctionNotAllowed, function->name.c_str()));
}

std::vector<Token> Tokenize(std::string_view text, const LexerSettings& settings,
                            NameResolver& resolver) {
  Lexer lexer(text, settings, resolver);
  std::vector<Token> tokens;
  do {
    tokens.push_back(lexer.Next());
  } while (tokens.back().kind != TokenKind::End);
  return tokens;
}

}  // namespace quor
