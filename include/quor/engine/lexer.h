// SPDX-License-Identifier: MIT
#pragma once

// The lexer: expression text in, tokens out. Identifiers are resolved as they are read,
// through a resolver that knows the variables and the fields of the bound source.

#include <string>
#include <string_view>
#include <vector>

#include <quor/export.h>
#include <quor/engine/token.h>
#include <quor/rtl/format_settings.h>
#include <quor/rtl/text_chars.h>

namespace quor {

// Whether `text` holds nothing but the characters the tokenizer skips between tokens
// (blank, tab, line feed, carriage return). Such a text, like the empty one, is no
// expression at all: it compiles into the empty program, and as a condition it holds on
// every record.
QUOR_EXPORT bool IsBlankExpression(std::string_view text);

// What names mean beyond the literals.
class QUOR_EXPORT NameResolver {
 public:
  virtual ~NameResolver() = default;
  // Fills kind, code, args, value and slot of `token` for an identifier; false when the
  // name means nothing. `token` already holds the identifier's position and text.
  virtual bool ResolveName(const std::string& name, Token& token) = 0;
  // A field written with the "T." prefix, whatever else its name means; false when the
  // bound source has no such field.
  virtual bool ResolveField(const std::string& name, Token& token) = 0;
};

// The names every expression knows whatever it is bound to: the operators and functions of
// the function registry, then True, False and Null. False for any other name.
QUOR_EXPORT bool ResolveBuiltinName(const std::string& name, Token& token);

struct QUOR_EXPORT LexerSettings {
  // Numbers take the decimal separator of `format` instead of the point.
  bool useDecimalSeparator = false;
  // The settings numbers and dates are read with; none: the calling thread's settings.
  const FormatSettings* format = nullptr;
  // False: a name that means a function with files, disks or the system (a registry row
  // marked fileOrSystem) fails as not allowed.
  bool allowFileFunctions = true;
  // False: the program is the plain pushes and calls the text is made of, with no constant
  // computed ahead, no instruction standing for several and no program on reals: the
  // reference every fast path must agree with, result for result and error for error.
  bool fuse = true;
};

// Reads one token at a time, so that a syntax error further on is not reported before an
// error the compiler finds earlier in the text.
class QUOR_EXPORT Lexer {
 public:
  Lexer(std::string_view text, const LexerSettings& settings, NameResolver& resolver);

  // The next token; at the end, the end token again and again. Raises EQuorError for a
  // character that starts no token, an unclosed literal, an unknown name or a function the
  // settings do not allow, and
  // EConvertError for a number out of range.
  Token Next();
  void Next(Token& token);  // the same into `token`, reusing its room
  int Position() const { return CharPos(position_); }  // 1-based index of the last character read

 private:
  void ReadNumber(Token& token);
  // Raises the error of a character that starts no token, at the current position.
  [[noreturn]] void InvalidCharacter() const;
  void ReadText(Token& token, char quote);
  void ReadDate(Token& token);
  void ReadIdentifier(Token& token);
  std::string ReadDelimited(char closing);
  std::string ReadName();
  std::string ReadBracketedName();
  void Resolve(Token& token, const std::string& name, bool prefixed, bool bracketed);
  size_t NameCharSize(int index, bool first) const;
  // Positions are read in bytes and reported in characters.
  // In an ASCII text, the byte positions are the character positions already.
  int CharPos(int bytePos) const { return ascii_ ? bytePos : CountedCharPos(bytePos); }
  int CountedCharPos(int bytePos) const;
  void ToCharPositions(Token& token) const {
    if (!ascii_) CountedCharPositions(token);
  }
  void CountedCharPositions(Token& token) const;
  const FormatSettings& Format() const;
  // The character at 1-based `index`, -1 past the end.
  int At(int index) const {
    return index >= 1 && index <= length_ ? static_cast<unsigned char>(text_[index - 1]) : -1;
  }

  std::string_view text_;
  bool ascii_ = true;  // before chars_, which need not look at an ASCII text again
  CharReader chars_;
  LexerSettings settings_;
  NameResolver& resolver_;
  int position_ = 0;
  int length_ = 0;
  int charCount_ = 0;
  mutable int countedStart_ = 0;  // byte index of the last character counted by CharPos
  mutable int countedChars_ = 0;  // characters that start at or before it
};

// True when `name` reads as one identifier: a letter (any script) or '_', then letters,
// digits and '_'.
QUOR_EXPORT bool IsIdentifierName(std::string_view name);

// The name as an expression writes it: as it is when it reads as one identifier that names
// no function or word, else in brackets (a ']' in the name doubled).
QUOR_EXPORT std::string NameInExpression(std::string_view name);

// A text literal whose value is `text`. The language has no escape inside a literal but
// takes either quote character: a text with an apostrophe goes between double quotes, and
// a text holding both kinds is joined from quoted pieces with "+", in parentheses so that
// it stays one operand wherever it is put.
QUOR_EXPORT std::string TextLiteral(const std::string& text);

// Every token of a text up to and including the end token.
QUOR_EXPORT std::vector<Token> Tokenize(std::string_view text, const LexerSettings& settings,
                            NameResolver& resolver);

}  // namespace quor
