// SPDX-License-Identifier: MIT
#pragma once

// Pieces of condition text that the condition tools write for their users: a text literal
// for any typed value and a reference to a dataset field. Both must compile whatever the
// user typed or the table calls its fields.

#include <string>

#include "engine/lexer.h"  // TextLiteral

namespace quor {

class TQuor;

// The field `name` as an operand. A name that the tokenizer would read as something else
// first (a function such as Date, the words True, False and Null, or a variable of
// `quor`) is written with the field prefix "T."; a name that is no identifier (a blank, a
// sign, a leading digit) is written in brackets.
std::string FieldReference(const std::string& name, const TQuor* quor);

}  // namespace quor
