// SPDX-License-Identifier: MIT
#include "engine/lexer.h"

#include <unicode/uchar.h>

#include <charconv>
#include <cmath>

#include "catalogue/function_registry.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/numformat.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"
#include "rtl/text_chars.h"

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

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsLetter(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
constexpr bool IsIdentChar(int c) { return IsDigit(c) || IsLetter(c); }

// What a byte starts, looked up once per token instead of testing each kind in turn.
enum class Start : uint8_t {
  Invalid,  // starts no token
  Blank,    // skipped
  Quote,    // a text literal
  Brace,    // a date literal
  Digit,    // a number
  Letter,   // an ASCII name
  Bracket,  // a bracketed name
  Single,   // a token of kSingleCharTokens
  Wide,     // beyond ASCII: a name when it is a letter of any script
};

struct StartTable {
  Start start[256] = {};
  int8_t single[256] = {};  // index in kSingleCharTokens of a Single byte
  bool pairs[256] = {};     // a Single byte that may take a second character
};

constexpr StartTable MakeStartTable() {
  StartTable t;
  for (int c = 0; c < 256; ++c) {
    if (c >= 0x80) {
      t.start[c] = Start::Wide;
    } else if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      t.start[c] = Start::Blank;
    } else if (c == '"' || c == '\'') {
      t.start[c] = Start::Quote;
    } else if (c == '{') {
      t.start[c] = Start::Brace;
    } else if (IsDigit(c)) {
      t.start[c] = Start::Digit;
    } else if (IsLetter(c)) {
      t.start[c] = Start::Letter;
    } else if (c == '[') {
      t.start[c] = Start::Bracket;
    }
  }
  int index = 0;
  for (const CharToken& token : kSingleCharTokens) {
    const auto c = static_cast<unsigned char>(token.ch);
    t.start[c] = Start::Single;
    t.single[c] = static_cast<int8_t>(index++);
  }
  for (const CharPair& pair : kTwoCharTokens)
    t.pairs[static_cast<unsigned char>(pair.first)] = true;
  return t;
}
constexpr StartTable kStartTable = MakeStartTable();

// Beyond ASCII, identifiers take the Unicode identifier characters (letters first).
bool IsNameChar(TextChar c, bool first) {
  if (c.stray) return false;
  return u_hasBinaryProperty(static_cast<UChar32>(c.code), first ? UCHAR_ID_START : UCHAR_ID_CONTINUE);
}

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

std::string Printable(std::string_view ch) {
  const auto c = static_cast<unsigned char>(ch[0]);
  if (c < 32 || c == 127) return quor::Format("#%d", c);
  return std::string(ch);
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

bool IsBlankExpression(std::string_view text) {
  for (const char c : text)
    if (kStartTable.start[static_cast<unsigned char>(c)] != Start::Blank) return false;
  return true;
}

bool ResolveBuiltinName(const std::string& name, Token& token) {
  if (const FunctionDef* def = Functions().Find(name)) {
    token.kind = TokenKind::Function;
    token.code = def->code;
    token.args.assign(def->args, 0, 10);
    token.function = def;
    token.value = Variant();
    return true;
  }
  struct Word {
    std::string_view text;  // its length settles most names at once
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
      ascii_(IsAsciiText(text)),
      chars_(text, ascii_ || IsWellFormedUtf8(text)),
      settings_(settings),
      resolver_(resolver),
      length_(static_cast<int>(text.size())),
      charCount_(ascii_ ? static_cast<int>(text.size()) : static_cast<int>(CharCount(text))) {}

int Lexer::CountedCharPos(int bytePos) const {
  if (bytePos < 1) return bytePos;
  if (bytePos > length_) return charCount_ + (bytePos - length_);
  // Positions mostly grow, so counting goes on from the last answer.
  if (bytePos - 1 < countedStart_ || countedChars_ == 0) {
    countedStart_ = 0;
    countedChars_ = 1;
  }
  for (;;) {
    const int next = countedStart_ + chars_.At(size_t(countedStart_)).size;
    if (next > bytePos - 1) break;
    countedStart_ = next;
    ++countedChars_;
  }
  return countedChars_;
}

void Lexer::CountedCharPositions(Token& token) const {
  const int end = token.start + token.length - 1;
  const int start = CharPos(token.start);
  token.length = token.length > 0 ? CharPos(end) - start + 1 : 0;
  token.start = start;
}

size_t Lexer::NameCharSize(int index, bool first) const {
  const int c = At(index);
  if (c < 0) return 0;
  if (c < 0x80) return (first ? IsLetter(c) : IsIdentChar(c)) ? 1 : 0;
  const TextChar ch = chars_.At(size_t(index - 1));
  return IsNameChar(ch, first) ? ch.size : 0;
}

const FormatSettings& Lexer::Format() const {
  return settings_.format ? *settings_.format : Settings();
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
    token.start = position_;
    switch (kStartTable.start[c]) {
      case Start::Blank:
        continue;
      case Start::Quote:
        ReadText(token, static_cast<char>(c));
        break;
      case Start::Brace:
        ReadDate(token);
        break;
      case Start::Digit:
        ReadNumber(token);
        break;
      case Start::Letter:
      case Start::Bracket:
        ReadIdentifier(token);
        return;
      case Start::Wide:
        if (NameCharSize(position_, true) > 0) {
          ReadIdentifier(token);
          return;
        }
        InvalidCharacter();
      case Start::Invalid:
        InvalidCharacter();
      case Start::Single: {
        const CharToken& single = kSingleCharTokens[kStartTable.single[c]];
        token.kind = single.kind;
        token.code = single.code;
        if (kStartTable.pairs[c]) {
          for (const CharPair& pair : kTwoCharTokens) {
            if (pair.first == static_cast<char>(c) && At(position_ + 1) == pair.second) {
              token.code = pair.code;
              ++position_;
              break;
            }
          }
        }
        break;
      }
    }
    token.length = position_ - token.start + 1;
    // The text was cleared by Reset. Most tokens here are a character or two, which go in
    // one by one without a general copy.
    if (token.length <= 2) {
      for (int i = token.start; i <= position_; ++i) token.text.push_back(text_[i - 1]);
    } else {
      token.text.append(text_.data() + token.start - 1, static_cast<size_t>(token.length));
    }
    ToCharPositions(token);
    return;
  }
}

void Lexer::InvalidCharacter() const {
  const std::string_view ch = text_.substr(position_ - 1, chars_.At(position_ - 1).size);
  const int at = CharPos(position_);
  throw EQuorError(at, at, 1, std::string(ch),
                   quor::Format(SQuorInvalidCharacter, Printable(ch).c_str()));
}

std::string Lexer::ReadDelimited(char closing) {
  const size_t found = text_.find(closing, static_cast<size_t>(position_));
  if (found == std::string_view::npos) {
    // The literal runs to the end of the text: it is the token that failed.
    const int start = position_;
    position_ = length_ + 1;
    throw EQuorError(CharPos(position_), CharPos(start), CharPos(length_) - CharPos(start) + 1,
                     std::string(text_.substr(start - 1)),
                     quor::Format(SQuorExpected, std::string(1, closing).c_str()));
  }
  std::string text(text_.substr(position_, found - position_));
  position_ = static_cast<int>(found) + 1;
  return text;
}

void Lexer::ReadNumber(Token& token) {
  auto digits = [&] {
    while (IsDigit(At(position_ + 1))) ++position_;
  };
  const int start = position_;
  digits();
  const FormatSettings& fs = Format();
  const char separator = settings_.useDecimalSeparator ? fs.DecimalSeparator : '.';
  int separatorAt = 0;  // 1-based position of the separator read, if any
  if (At(position_ + 1) == static_cast<unsigned char>(separator)) {
    ++position_;
    separatorAt = position_;
    digits();
  }
  const int e = At(position_ + 1);
  const bool exponent = e == 'E' || e == 'e';
  if (exponent) {
    ++position_;
    const int sign = At(position_ + 1);
    if (sign == '+' || sign == '-') ++position_;
    digits();
  }
  // The text is converted under the settings, so their separator goes in; mostly it is the
  // one written, and the text is the slice of the expression as it stands.
  std::string_view text = text_.substr(start - 1, position_ - start + 1);
  std::string converted;
  if (separatorAt > 0 && separator != fs.DecimalSeparator) {
    converted.assign(text);
    converted[separatorAt - start] = fs.DecimalSeparator;
    text = converted;
  }
  // A number is an integer when it is short and all digits: the separator (which the
  // settings might make a digit) and an exponent are all that can be no digit.
  bool real = text.size() > kMaxIntegerDigits || exponent;
  if (separatorAt > 0)
    real = real || !IsDigit(static_cast<unsigned char>(text[separatorAt - start]));
  if (!real) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    SetConstant(token, Variant::FromInteger(value));
    return;
  }
  const long double value = StrToFloat(text, fs);
  const double stored = static_cast<double>(value);
  if (!std::isfinite(stored))
    throw EConvertError(quor::Format(SInvalidFloat, std::string(text).c_str()));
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
  const int start = position_;
  // The first character is taken whatever it is (after "T." it may be no letter); only one
  // beyond ASCII may take more than a byte.
  if (At(position_) >= 0x80) {
    const size_t first = NameCharSize(position_, true);
    position_ += first > 0 ? static_cast<int>(first) - 1 : 0;
  }
  for (;;) {
    const int c = At(position_ + 1);
    if (c >= 0 && c < 0x80) {  // most names are ASCII throughout
      if (!IsIdentChar(c)) break;
      ++position_;
      continue;
    }
    const size_t size = NameCharSize(position_ + 1, false);
    if (size == 0) break;
    position_ += static_cast<int>(size);
  }
  return std::string(text_.substr(start - 1, position_ - start + 1));
}

// "[any name]": everything up to the closing bracket; "]]" stands for one "]".
std::string Lexer::ReadBracketedName() {
  std::string name;
  for (;;) {
    const size_t found = text_.find(']', static_cast<size_t>(position_));
    if (found == std::string_view::npos) {
      const int start = position_;
      position_ = length_ + 1;
      throw EQuorError(CharPos(position_), CharPos(start), CharPos(length_) - CharPos(start) + 1,
                       std::string(text_.substr(start - 1)),
                       quor::Format(SQuorExpected, "]"));
    }
    name.append(text_.substr(position_, found - position_));
    position_ = static_cast<int>(found) + 1;
    if (At(position_ + 1) != ']') return name;
    name.push_back(']');
    ++position_;
  }
}

void Lexer::ReadIdentifier(Token& token) {
  // "T.name" names a field even where the name is also a function, a word or a variable;
  // only an upper-case T makes the prefix.
  const bool prefixed = text_[position_ - 1] == 'T' && position_ + 1 < length_ &&
                        text_[position_] == '.';
  if (prefixed) position_ += 2;
  const bool bracketed = text_[position_ - 1] == '[';
  const std::string name = bracketed ? ReadBracketedName() : ReadName();
  token.length = position_ - token.start + 1;
  token.text.append(text_.data() + token.start - 1, static_cast<size_t>(token.length));
  ToCharPositions(token);
  Resolve(token, name, prefixed, bracketed);
}

void Lexer::Resolve(Token& token, const std::string& name, bool prefixed, bool bracketed) {
  const int position = CharPos(position_);
  // A bracketed name means data: a field or a variable, never a function or a word.
  if (bracketed && !prefixed) {
    Token probe;
    if (ResolveBuiltinName(name, probe)) {
      if (resolver_.ResolveField(name, token)) return;
      throw EQuorError(position, token.start, token.length, token.text,
                       quor::Format(SQuorUnknownIdentifier, name.c_str()));
    }
  }
  if (prefixed) {
    if (!resolver_.ResolveField(name, token))
      throw EQuorError(position, token.start, token.length, token.text,
                       std::string(SQuorUnknownField) + '"' + name + '"');
    return;
  }
  if (!resolver_.ResolveName(name, token))
    throw EQuorError(position, token.start, token.length, token.text,
                     quor::Format(SQuorUnknownIdentifier, name.c_str()));
  const FunctionDef* function = FunctionOf(token);
  if (!settings_.allowFileFunctions && function && function->fileOrSystem)
    throw EQuorError(position, token.start, token.length, token.text,
                     quor::Format(SQuorFunctionNotAllowed, function->name.c_str()));
}

bool IsIdentifierName(std::string_view name) {
  bool plain = !name.empty();
  const CharReader reader(name);
  for (size_t i = 0; plain && i < name.size();) {
    const TextChar c = reader.At(i);
    plain = c.code < 0x80 ? (i == 0 ? IsLetter(int(c.code)) : IsIdentChar(int(c.code)))
                          : IsNameChar(c, i == 0);
    i += c.size;
  }
  return plain;
}

std::string NameInExpression(std::string_view name) {
  Token probe;
  // Functions and the words True, False and Null take their own names first.
  if (IsIdentifierName(name) && !ResolveBuiltinName(std::string(name), probe))
    return std::string(name);
  std::string out = "[";
  for (char ch : name) {
    out.push_back(ch);
    if (ch == ']') out.push_back(']');
  }
  out.push_back(']');
  return out;
}

namespace {

std::string Quoted(const std::string& piece) {
  const char quote = piece.find('\'') == std::string::npos ? '\'' : '"';
  return quote + piece + quote;
}

}  // namespace

std::string TextLiteral(const std::string& text) {
  if (text.find('\'') == std::string::npos || text.find('"') == std::string::npos)
    return Quoted(text);
  // Each piece is the longest run that lacks one of the two quote characters.
  std::string joined;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = start;
    bool apostrophe = false, doubleQuote = false;
    for (; end < text.size(); ++end) {
      apostrophe = apostrophe || text[end] == '\'';
      doubleQuote = doubleQuote || text[end] == '"';
      if (apostrophe && doubleQuote) break;
    }
    if (!joined.empty()) joined += "+";
    joined += Quoted(text.substr(start, end - start));
    start = end;
  }
  return "(" + joined + ")";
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
