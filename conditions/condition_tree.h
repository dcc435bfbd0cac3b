// SPDX-License-Identifier: MIT
#pragma once

// A condition as a tree of groups and rules, and its round trip with the condition text.
//
// A group joins its children: all of them (and), any of them (or) or none of them
// (not (… or …)). A rule compares one field with a value, another field or a list of
// values; a rule that is none of these holds its own text ("expression"), so that reading
// a text the tree has no shape for keeps every character the user typed.
//
// The text each operator writes (F the field, V the value):
//   equal  F = V             not equal  F <> V          less  F < V      greater  F > V
//   less or equal  F <= V    greater or equal  F >= V
//   between  Between(F, low, high), BetweenStrings(F, low, high) for text bounds
//   in a list  (F = V1 or F = V2 …)        is empty  String(F) = ''
//   contains  Contain(V, F)                starts with  Copy(F, 1, Length(V)) = V
//   ends with  StringRight(F, Length(V)) = V
//   like  MatchStrings(F, V) (V holds the wildcards ? and *)
//   sounds like  SoundLike(F, V)           within n errors  PosWithError(V, F, n)
// Reading accepts the same shapes in any layout of blanks and parentheses, and
// Pos(V, F) > 0 for contains. Texts are written with TextLiteral, fields with
// FieldReference, dates with EncodeDate (day, month, year: it takes the day first), so
// every text written compiles whatever the values and the field names hold.

#include <string>
#include <vector>

namespace quor {

class TQuor;

enum class ConditionFieldKind { Number, Text, Date, Logical };

struct ConditionField {
  std::string name;
  ConditionFieldKind kind = ConditionFieldKind::Text;
};

enum class ConditionGroupKind { AllOf, AnyOf, NoneOf };

enum class ConditionOperator {
  Equal,
  NotEqual,
  Less,
  LessOrEqual,
  Greater,
  GreaterOrEqual,
  Between,       // values: low, high
  InList,        // values: the list
  IsEmpty,       // no value
  Contains,
  StartsWith,
  EndsWith,
  Like,          // MatchStrings
  SoundsLike,    // SoundLike
  WithinErrors,  // values: the text, the number of errors
  Expression,    // no field: `expression` holds the text
};

// An operand of a rule: a constant or another field.
struct ConditionValue {
  enum class Kind { Number, Text, Date, Logical, Field };
  Kind kind = Kind::Text;
  double number = 0;
  std::string text;  // the text, or the field's name
  int year = 0, month = 0, day = 0;
  bool logical = false;

  static ConditionValue Number(double value);
  static ConditionValue Text(std::string value);
  static ConditionValue Date(int year, int month, int day);
  static ConditionValue Logical(bool value);
  static ConditionValue Field(std::string name);
  bool operator==(const ConditionValue& other) const;
  bool operator!=(const ConditionValue& other) const { return !(*this == other); }
};

struct ConditionNode {
  bool isGroup = true;
  // A group:
  ConditionGroupKind group = ConditionGroupKind::AllOf;
  std::vector<ConditionNode> children;
  // A rule:
  std::string field;
  ConditionOperator op = ConditionOperator::Equal;
  std::vector<ConditionValue> values;
  std::string expression;

  static ConditionNode Group(ConditionGroupKind kind, std::vector<ConditionNode> children = {});
  static ConditionNode Rule(std::string field, ConditionOperator op,
                            std::vector<ConditionValue> values = {});
  static ConditionNode ExpressionRule(std::string text);
  bool operator==(const ConditionNode& other) const;
  bool operator!=(const ConditionNode& other) const { return !(*this == other); }
};

// Moves the node at `from` (child indexes from the root) onto the node at `onto`, as a
// drop does: into a group as its last child, before a rule among its siblings. False,
// with nothing changed, for the root, a path that names no node, or a group dropped into
// itself. `moved` is the node's path afterwards.
bool MoveConditionNode(ConditionNode& root, const std::vector<int>& from,
                       const std::vector<int>& onto, std::vector<int>& moved);

// How many values the operator takes: -1 for a list of any length.
int ConditionOperatorValueCount(ConditionOperator op);

// The condition text of the tree; empty for an empty root "all of". An empty nested group
// is written as the constant it amounts to (True for all of and none of, False for any of).
// Fields are written for `quor` when given: a field named like one of its variables takes
// the prefix "T.".
std::string WriteCondition(const ConditionNode& root, const TQuor* quor = nullptr);

// The text of one rule alone.
std::string WriteConditionRule(const ConditionNode& rule, const TQuor* quor = nullptr);

// Reads a condition text into a tree whose root is a group. Field names are those of
// `fields` (resolved as the engine resolves them: functions and words first). A text the
// tokenizer refuses becomes one expression rule holding all of it.
ConditionNode ReadCondition(const std::string& text, const std::vector<ConditionField>& fields);

// The tree that reading the tree's own text gives: the written text loses what it cannot
// show, so a group of one child becomes that child, "none of" a single "any of" takes its
// children, "any of" two or more "equal" rules of one field with constants becomes "in a
// list" (and a list of one value "equal"), an empty group becomes the constant it
// amounts to, and a root that is one group of several children becomes that group.
ConditionNode CanonicalCondition(const ConditionNode& root);

}  // namespace quor
