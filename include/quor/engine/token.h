// SPDX-License-Identifier: MIT
#pragma once

// A token of an expression: what the lexer hands the compiler.

#include <cstdint>
#include <string>

#include <quor/export.h>
#include <quor/catalogue/function_registry.h>
#include <quor/catalogue/symbols.h>
#include <quor/rtl/variant.h>

namespace quor {

enum class TokenKind : uint8_t {
  End,         // past the last character; stays there
  Constant,    // a number, a text, a date literal, True, False or Null: `value`
  Variable,    // a variable of the component: `slot`
  Field,       // a field of the bound source: `slot`
  Colon,       // :
  Comma,       // ,
  LeftParen,   // (
  RightParen,  // )
  Function,    // an operator sign or word, or a function name: `code` and `args`
};

struct QUOR_EXPORT Token {
  TokenKind kind = TokenKind::End;
  // The operator or function of a Function token; for the other kinds the code that
  // stands for the kind (esEOF, esCONST, esVAR_ID, esTABLE_ID, esCOLON, esCOMMA, esLZ, esPZ).
  TQuorSymbol code = esEOF;
  std::string args;  // argument letters of a function, at most 10
  const FunctionDef* function = nullptr;  // the registry's row of a function name
  Variant value;     // the constant; the value a variable holds when it is read
  int slot = -1;     // the variable's or field's slot
  std::string name;  // the variable's or field's own name (the text may differ in case)
  int start = 0;     // 1-based position of the first character; the text's length + 1 at the end
  int length = 0;    // characters the token spans in the text (0 at the end)
  std::string text;  // the characters of the token as written

  // Back to the end token, keeping the room of its texts.
  void Reset() {
    kind = TokenKind::End;
    code = esEOF;
    args.clear();
    function = nullptr;
    value = Variant();
    slot = -1;
    name.clear();
    start = 0;
    length = 0;
    text.clear();
  }

  // The position errors quote: the token's last character, or the end itself.
  int Last() const { return start + (length > 0 ? length : 1) - 1; }
};

}  // namespace quor
