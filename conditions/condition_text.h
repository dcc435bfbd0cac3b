// SPDX-License-Identifier: MIT
#pragma once

// Pieces of condition text that the condition tools write for their users: a text literal
// for any typed value and a reference to a dataset field. Both must compile whatever the
// user typed or the table calls its fields.

#include <string>

namespace quor {

class TQuor;

// A text literal whose value is `text`. The language has no escape inside a literal but
// takes either quote character: a text with an apostrophe goes between double quotes, and
// a text holding both kinds is joined from quoted pieces with "+", in parentheses so that
// it stays one operand wherever it is put.
std::string TextLiteral(const std::string& text);

// The field `name` as an operand. A name that the tokenizer would read as something else
// first (a function such as Date, the words True, False and Null, or a variable of
// `quor`) is written with the field prefix "T."; a name that is no identifier (a blank, a
// sign, a leading digit) is written in brackets.
std::string FieldReference(const std::string& name, const TQuor* quor);

}  // namespace quor
