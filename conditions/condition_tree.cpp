// SPDX-License-Identifier: MIT
#include "conditions/condition_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>

#include "conditions/condition_text.h"
#include "engine/lexer.h"
#include "rtl/strutil.h"

namespace quor {

// ---- values and nodes ------------------------------------------------------------------

ConditionValue ConditionValue::Number(double value) {
  ConditionValue v;
  v.kind = Kind::Number;
  v.number = value;
  return v;
}
ConditionValue ConditionValue::Text(std::string value) {
  ConditionValue v;
  v.kind = Kind::Text;
  v.text = std::move(value);
  return v;
}
// Takes year, month, day, while the text form EncodeDate takes day, month, year; ValueText and
// ConstantOf do the swap. The numbers are stored as given, with no check that they form a real
// date.
ConditionValue ConditionValue::Date(int year, int month, int day) {
  ConditionValue v;
  v.kind = Kind::Date;
  v.year = year;
  v.month = month;
  v.day = day;
  return v;
}
ConditionValue ConditionValue::Logical(bool value) {
  ConditionValue v;
  v.kind = Kind::Logical;
  v.logical = value;
  return v;
}
// A field name is kept in the same member as a text value, so `kind` must be checked before `text`
// is used: the one is written as a reference, the other as a quoted literal.
ConditionValue ConditionValue::Field(std::string name) {
  ConditionValue v;
  v.kind = Kind::Field;
  v.text = std::move(name);
  return v;
}

// Compares just the members that the kind uses; leftovers in the others don't count. Field names
// go through SameTextAscii, while texts must match byte for byte.
bool ConditionValue::operator==(const ConditionValue& other) const {
  if (kind != other.kind) return false;
  switch (kind) {
    case Kind::Number: return number == other.number;
    case Kind::Date: return year == other.year && month == other.month && day == other.day;
    case Kind::Logical: return logical == other.logical;
    case Kind::Field: return SameTextAscii(text, other.text);
    case Kind::Text: break;
  }
  return text == other.text;
}

ConditionNode ConditionNode::Group(ConditionGroupKind kind, std::vector<ConditionNode> children) {
  ConditionNode node;
  node.isGroup = true;
  node.group = kind;
  node.children = std::move(children);
  return node;
}
// The number of values isn't checked against the operator here. Substitute writes '' for a value
// that a form asks for and the rule lacks.
ConditionNode ConditionNode::Rule(std::string field, ConditionOperator op,
                                  std::vector<ConditionValue> values) {
  ConditionNode node;
  node.isGroup = false;
  node.field = std::move(field);
  node.op = op;
  node.values = std::move(values);
  return node;
}
ConditionNode ConditionNode::ExpressionRule(std::string text) {
  ConditionNode node;
  node.isGroup = false;
  node.op = ConditionOperator::Expression;
  node.expression = std::move(text);
  return node;
}

// Order counts: two groups with the same children in a different sequence differ. Expression rules
// compare by their raw text, so a different blank makes them unequal, and their field and values
// are ignored.
bool ConditionNode::operator==(const ConditionNode& other) const {
  if (isGroup != other.isGroup) return false;
  if (isGroup) return group == other.group && children == other.children;
  if (op != other.op) return false;
  if (op == ConditionOperator::Expression) return expression == other.expression;
  return SameTextAscii(field, other.field) && values == other.values;
}

namespace {

// A path is a list of child indexes from the root down: {2, 0} is the first child of the root's
// third child, and the empty path is the root itself. Null comes back when a step goes through a
// rule or out of range. The pointer leads into the children vectors, so it goes stale as soon as
// one of them on the way gains or loses a node.
ConditionNode* NodeAtPath(ConditionNode& root, const std::vector<int>& path) {
  ConditionNode* node = &root;
  for (int index : path) {
    if (!node->isGroup || index < 0 || index >= static_cast<int>(node->children.size())) return nullptr;
    node = &node->children[static_cast<size_t>(index)];
  }
  return node;
}

}  // namespace

bool MoveConditionNode(ConditionNode& root, const std::vector<int>& from,
                       const std::vector<int>& onto, std::vector<int>& moved) {
  // The root has no parent to leave, so an empty `from` is refused. Every refusal comes before the
  // first change, which leaves the tree and `moved` as they were.
  if (from.empty() || !NodeAtPath(root, from) || !NodeAtPath(root, onto)) return false;
  // Nothing goes into itself.
  if (onto.size() >= from.size() && std::equal(from.begin(), from.end(), onto.begin())) return false;
  // Where the drop lands: the group and the index in it, before the node leaves.
  std::vector<int> group = onto;
  // A drop on a group appends to it; a drop on a rule inserts before that rule. With children A,
  // B, C, moving {0} onto {2} gives B, A, C.
  int index = 0;
  if (NodeAtPath(root, onto)->isGroup) {
    index = static_cast<int>(NodeAtPath(root, onto)->children.size());
  } else {
    // `onto` can't be empty here: an empty path is the root, and the root is a group because
    // `from` led to a node below it.
    index = group.back();
    group.pop_back();
  }
  // Taken out by move first; the emptied slot is then erased from its parent. The target is held
  // as a path rather than a pointer, because the erase shifts nodes in memory.
  ConditionNode node = std::move(*NodeAtPath(root, from));
  std::vector<int> fromParent(from.begin(), from.end() - 1);
  auto& siblings = NodeAtPath(root, fromParent)->children;
  siblings.erase(siblings.begin() + from.back());
  // The node's leaving shifts the later siblings of its group, and the paths through them.
  if (group.size() >= from.size() &&
      std::equal(fromParent.begin(), fromParent.end(), group.begin()) &&
      group[fromParent.size()] > from.back())
    --group[fromParent.size()];
  else if (group == fromParent && index > from.back())
    --index;
  // Looked up again with the corrected path. Moving {0} into the group at {2} makes that group's
  // path {1} once the node has left; in the A, B, C case the path stays empty and the index drops
  // from 2 to 1.
  auto& children = NodeAtPath(root, group)->children;
  children.insert(children.begin() + index, std::move(node));
  // Reports the node's path in the changed tree, not in the one the caller passed in.
  moved = group;
  moved.push_back(index);
  return true;
}

// A count of -1 stands for a list of any length. An operator without a case of its own falls to
// the default and takes one value.
int ConditionOperatorValueCount(ConditionOperator op) {
  switch (op) {
    case ConditionOperator::Between:
    case ConditionOperator::WithinErrors: return 2;
    case ConditionOperator::InList: return -1;
    case ConditionOperator::IsEmpty:
    case ConditionOperator::Expression: return 0;
    default: return 1;
  }
}

namespace {

// ---- the text forms --------------------------------------------------------------------

// The text form of each operator: {F} the field, {0} and {1} the values. An operator with
// two rows writes the first that fits its values (textBounds: the first value is a text);
// the rows marked readOnly are only read.
struct RuleForm {
  ConditionOperator op;
  const char* form;
  bool textBounds = false;
  bool readOnly = false;
};

// Row order matters twice. Reading tries the rows from the top and takes the first match, and
// FormTrees holds its trees under the same indexes. InList and Expression have no row, since
// WriteConditionRule writes them itself. A new form must also parse with AstParser.
const RuleForm kRuleForms[] = {
    {ConditionOperator::Equal, "{F} = {0}"},
    {ConditionOperator::NotEqual, "{F} <> {0}"},
    {ConditionOperator::Less, "{F} < {0}"},
    {ConditionOperator::LessOrEqual, "{F} <= {0}"},
    {ConditionOperator::Greater, "{F} > {0}"},
    {ConditionOperator::GreaterOrEqual, "{F} >= {0}"},
    {ConditionOperator::Between, "BetweenStrings({F}, {0}, {1})", true},
    {ConditionOperator::Between, "Between({F}, {0}, {1})"},
    {ConditionOperator::IsEmpty, "String({F}) = ''"},
    {ConditionOperator::Contains, "Contain({0}, {F})"},
    {ConditionOperator::Contains, "Pos({0}, {F}) > 0", false, true},
    {ConditionOperator::StartsWith, "Copy({F}, 1, Length({0})) = {0}"},
    {ConditionOperator::EndsWith, "StringRight({F}, Length({0})) = {0}"},
    {ConditionOperator::Like, "MatchStrings({F}, {0})"},
    {ConditionOperator::SoundsLike, "SoundLike({F}, {0})"},
    {ConditionOperator::WithinErrors, "PosWithError({0}, {F}, {1})"},
};

// std::to_chars gives the shortest digits that read back as the same double and ignores the
// locale, so the decimal sign is a point. Infinity and NaN have no literal and become 0.
std::string NumberText(double value) {
  if (!std::isfinite(value)) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string ValueText(const ConditionValue& value, const TQuor* quor) {
  switch (value.kind) {
    case ConditionValue::Kind::Number: return NumberText(value.number);
    case ConditionValue::Kind::Date:
      // Day first: 5 March 2024 is written as EncodeDate(5, 3, 2024).
      return "EncodeDate(" + std::to_string(value.day) + ", " + std::to_string(value.month) +
             ", " + std::to_string(value.year) + ")";
    case ConditionValue::Kind::Logical: return value.logical ? "True" : "False";
    case ConditionValue::Kind::Field: return FieldReference(value.text, quor);
    case ConditionValue::Kind::Text: break;
  }
  return TextLiteral(value.text);
}

// Copies the form and replaces each three-character placeholder: "{F} < {0}" with the field Age
// and the value 30 gives "Age < 30". The test of p[1] before p[2] keeps the scan from reading past
// the terminating zero.
std::string Substitute(const char* form, const std::string& field,
                       const std::vector<ConditionValue>& values, const TQuor* quor) {
  std::string out;
  for (const char* p = form; *p; ++p) {
    if (*p == '{' && p[1] && p[2] == '}') {
      if (p[1] == 'F') {
        out += field;
      } else {
        const size_t index = static_cast<size_t>(p[1] - '0');
        // A rule with too few values still yields a complete call or comparison, with an empty
        // text in the open place.
        out += index < values.size() ? ValueText(values[index], quor) : "''";
      }
      p += 2;
    } else {
      out += *p;
    }
  }
  return out;
}

// ---- a syntax tree of the text, by the engine's own levels -------------------------------

struct Ast {
  // Or and And hold two or more kids in one flat list; Compare and Binary hold two; Not,
  // UnaryMinus and Paren hold one; Call holds its arguments in order. `op` tells the operators and
  // functions of one kind apart.
  enum class Kind { Or, And, Not, Compare, Binary, UnaryMinus, Call, Field, Constant, Paren };
  Kind kind = Kind::Constant;
  TQuorSymbol op = esNone;
  std::vector<Ast> kids;
  std::string field;
  Variant value;
  size_t first = 0, last = 0;  // the bytes of the text it spans: [first, last)
};

// Fields are resolved after the words and functions, as the engine resolves them. A
// resolver without fields takes every other name as a field: the forms are read with it.
class FieldResolver : public NameResolver {
 public:
  // Keeps a pointer to the caller's list, so the list must live as long as the resolver. AstParser
  // needs it just while it tokenizes.
  explicit FieldResolver(const std::vector<ConditionField>* fields) : fields_(fields) {}
  bool ResolveName(const std::string& name, Token& token) override {
    if (ResolveBuiltinName(name, token)) return true;
    return ResolveField(name, token);
  }
  bool ResolveField(const std::string& name, Token& token) override {
    if (fields_) {
      const ConditionField* found = nullptr;
      for (const ConditionField& field : *fields_)
        if (SameTextAscii(field.name, name)) {
          found = &field;
          break;
        }
      if (!found) return false;
      // Takes the spelling from the field list, not from the text, so a rule read from the text
      // carries the name as the list has it.
      token.name = found->name;
    } else {
      token.name = name;
    }
    token.kind = TokenKind::Field;
    token.code = esTABLE_ID;
    // The parser identifies a field by its token's name, so the slot carries no position in a
    // record here.
    token.slot = 0;
    return true;
  }

 private:
  const std::vector<ConditionField>* fields_;
};

// Thrown where the text leaves the grammar below. ReadCondition and WriteConditionRule catch it
// along with the tokenizer's own exceptions and treat the text as an opaque expression.
struct NotMapped : std::runtime_error {
  NotMapped() : std::runtime_error("not mapped") {}
};

class AstParser {
 public:
  // Tokenizes everything up front; the parse methods then walk the tokens with one method per
  // level, from "or" at the loosest down to a single operand. The position is not reset, so an
  // object serves for one Parse.
  AstParser(const std::string& text, const std::vector<ConditionField>* fields) {
    FieldResolver resolver(fields);
    tokens_ = Tokenize(text, LexerSettings(), resolver);
    // Token positions count characters; the slices need bytes.
    for (size_t i = 0; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) charBytes_.push_back(i);
    // One more entry, the text's length, gives the last token an end. For a two-byte letter
    // followed by "=1" the table is 0, 2, 3, 4, so the "=", character 2, starts at byte 2.
    charBytes_.push_back(text.size());
  }

  Ast Parse() {
    Ast ast = ParseOr();
    // The whole text must be used up. Without this check a valid beginning would be accepted and
    // the rest silently lost.
    if (Current().kind != TokenKind::End) throw NotMapped();
    return ast;
  }

 private:
  const Token& Current() const { return tokens_[std::min(index_, tokens_.size() - 1)]; }
  size_t Begin(const Token& t) const { return charBytes_[static_cast<size_t>(t.start - 1)]; }
  size_t End(const Token& t) const {
    return charBytes_[static_cast<size_t>(t.start - 1 + t.length)];
  }
  // Notes where the token ends before stepping on, because a node that closes with this token
  // takes its `last` from there. The index stops at the final token, so Current stays valid at the
  // end of the text.
  void Advance() {
    lastEnd_ = End(Current());
    if (index_ + 1 < tokens_.size()) ++index_;
  }
  // Operators arrive as Function tokens too, told apart by their code.
  bool IsCode(TQuorSymbol code) const {
    return Current().kind == TokenKind::Function && Current().code == code;
  }
  void Expect(TokenKind kind) {
    if (Current().kind != kind) throw NotMapped();
    Advance();
  }

  // Gathers a run of one operator into a single node: "a and b and c" becomes one And with three
  // kids, which later becomes one group and not two nested ones. A lone operand comes back as it
  // is, without a node around it.
  Ast Chain(Ast::Kind kind, TQuorSymbol code, Ast (AstParser::*next)()) {
    Ast first = (this->*next)();
    if (!IsCode(code)) return first;
    Ast chain;
    chain.kind = kind;
    chain.op = code;
    chain.first = first.first;
    chain.kids.push_back(std::move(first));
    while (IsCode(code)) {
      Advance();
      chain.kids.push_back((this->*next)());
    }
    chain.last = chain.kids.back().last;
    return chain;
  }
  Ast ParseOr() { return Chain(Ast::Kind::Or, esOR, &AstParser::ParseAnd); }
  Ast ParseAnd() { return Chain(Ast::Kind::And, esAND, &AstParser::ParseEquality); }

  Ast Binary(Ast::Kind kind, TQuorSymbol op, Ast left, Ast right) {
    Ast node;
    node.kind = kind;
    node.op = op;
    node.first = left.first;
    node.last = right.last;
    node.kids.push_back(std::move(left));
    node.kids.push_back(std::move(right));
    return node;
  }
  // Accepts at most one operator of its level. In "a = b = c" the second "=" is left over, and
  // Parse then refuses the text.
  Ast Once(std::initializer_list<TQuorSymbol> ops, Ast (AstParser::*next)()) {
    Ast left = (this->*next)();
    for (TQuorSymbol op : ops)
      if (IsCode(op)) {
        Advance();
        return Binary(Ast::Kind::Compare, op, std::move(left), (this->*next)());
      }
    return left;
  }
  Ast ParseEquality() { return Once({esEqual, esNotEqual}, &AstParser::ParseRelation); }
  Ast ParseRelation() {
    return Once({esAbove, esLess, esAboveEqual, esLessEqual}, &AstParser::ParseSum);
  }
  // Folds to the left, so 10 - 3 - 2 becomes (10 - 3) - 2. The scan of the operators starts again
  // after each step, which lets "+" and "-" mix in any order.
  Ast Repeat(std::initializer_list<TQuorSymbol> ops, Ast (AstParser::*next)()) {
    Ast left = (this->*next)();
    for (;;) {
      bool found = false;
      for (TQuorSymbol op : ops)
        if (IsCode(op)) {
          Advance();
          left = Binary(Ast::Kind::Binary, op, std::move(left), (this->*next)());
          found = true;
          break;
        }
      if (!found) return left;
    }
  }
  Ast ParseSum() { return Repeat({esPLUS, esMINUS}, &AstParser::ParseTerm); }
  Ast ParseTerm() {
    return Repeat({esMULTIPLY, esDIVISION, esMOD, esDIV}, &AstParser::ParseUnary);
  }
  // The sign or "not" takes just the next call or operand, so it binds tighter than a comparison:
  // "not a = b" is read as (not a) = b. That is why WriteList puts parentheses after "not".
  Ast ParseUnary() {
    if (IsCode(esNOT) || IsCode(esMINUS)) {
      Ast node;
      node.kind = IsCode(esNOT) ? Ast::Kind::Not : Ast::Kind::UnaryMinus;
      node.first = Begin(Current());
      Advance();
      node.kids.push_back(ParseCall());
      node.last = node.kids.back().last;
      return node;
    }
    return ParseCall();
  }
  Ast ParseCall() {
    const Token& token = Current();
    switch (token.kind) {
      case TokenKind::Constant:
      case TokenKind::Variable:
      case TokenKind::Field:
      case TokenKind::LeftParen: return ParsePrimary();
      case TokenKind::Function: break;
      default: throw NotMapped();
    }
    Ast call;
    call.kind = Ast::Kind::Call;
    call.op = token.code;
    call.first = Begin(token);
    // The number of arguments comes from the token, not from the text. A function without
    // arguments takes no parentheses; otherwise exactly this many expressions must follow,
    // separated by commas.
    const size_t count = token.args.size();
    Advance();
    if (count > 0) {
      Expect(TokenKind::LeftParen);
      for (size_t i = 0; i < count; ++i) {
        if (i > 0) Expect(TokenKind::Comma);
        call.kids.push_back(ParseOr());
      }
      Expect(TokenKind::RightParen);
    }
    call.last = lastEnd_;
    return call;
  }
  Ast ParsePrimary() {
    const Token& token = Current();
    Ast node;
    node.first = Begin(token);
    if (token.kind == TokenKind::LeftParen) {
      Advance();
      node.kind = Ast::Kind::Paren;
      node.kids.push_back(ParseOr());
      Expect(TokenKind::RightParen);
      node.last = lastEnd_;
      return node;
    }
    // The tree has no node for a variable, so a text that uses one is given up as a whole.
    if (token.kind == TokenKind::Variable) throw NotMapped();
    node.kind = token.kind == TokenKind::Field ? Ast::Kind::Field : Ast::Kind::Constant;
    // Both members are copied whatever the token is; the node's kind says which of them counts.
    node.field = token.name;
    node.value = token.value;
    Advance();
    node.last = lastEnd_;
    return node;
  }

  std::vector<Token> tokens_;
  std::vector<size_t> charBytes_;
  size_t index_ = 0;
  size_t lastEnd_ = 0;
};

// Strips any depth of parentheses. The node returned spans just the inner text, so a slice taken
// from it lacks the outer parentheses.
const Ast& Unwrapped(const Ast& ast) {
  return ast.kind == Ast::Kind::Paren ? Unwrapped(ast.kids[0]) : ast;
}

// The constant an operand spells, if it spells one: a literal, a negated number, texts
// joined with "+" (TextLiteral joins quoted pieces so) or EncodeDate of three integers.
bool ConstantOf(const Ast& node, ConditionValue& out) {
  const Ast& ast = Unwrapped(node);
  switch (ast.kind) {
    case Ast::Kind::Constant: {
      const Variant& v = ast.value;
      if (v.IsText()) {
        out = ConditionValue::Text(std::string(v.RawText()));
        return true;
      }
      if (v.Type() == VarType::Logical) {
        out = ConditionValue::Logical(v.RawLogical());
        return true;
      }
      double number = 0;
      // A constant of the Date type is refused before the conversion, which keeps it from turning
      // into a plain number. A date is recognized by its EncodeDate call instead.
      if (v.Type() != VarType::Date && v.TryAsReal(number)) {
        out = ConditionValue::Number(number);
        return true;
      }
      return false;
    }
    case Ast::Kind::UnaryMinus:
      // On failure `out` may already hold something, such as the text in -'x', so callers must not
      // use it unless the result is true.
      if (!ConstantOf(ast.kids[0], out) || out.kind != ConditionValue::Kind::Number) return false;
      out.number = -out.number;
      return true;
    case Ast::Kind::Binary: {
      ConditionValue left, right;
      // Both sides are resolved recursively, so a longer chain works too: 'a' + 'b' + 'c' first
      // gives 'ab' and then 'abc'. A sum of numbers is not folded and yields no constant.
      if (ast.op != esPLUS || !ConstantOf(ast.kids[0], left) || !ConstantOf(ast.kids[1], right) ||
          left.kind != ConditionValue::Kind::Text || right.kind != ConditionValue::Kind::Text)
        return false;
      out = ConditionValue::Text(left.text + right.text);
      return true;
    }
    case Ast::Kind::Call: {
      if (ast.op != esEncodeDate) return false;
      int parts[3];
      for (int i = 0; i < 3; ++i) {
        ConditionValue part;
        if (!ConstantOf(ast.kids[static_cast<size_t>(i)], part) ||
            part.kind != ConditionValue::Kind::Number || part.number != std::floor(part.number) ||
            std::fabs(part.number) > 1e6)  // no date part; an int could not hold it either
          return false;
        parts[i] = static_cast<int>(part.number);
      }
      // The arguments stand as day, month, year, so parts {5, 3, 2024} become year 2024, month 3,
      // day 5.
      out = ConditionValue::Date(parts[2], parts[1], parts[0]);
      return true;
    }
    default: return false;
  }
}

// Accepts a field or a constant. A computed operand such as Price + 1 fails, so the comparison
// around it stays an expression.
bool OperandOf(const Ast& node, ConditionValue& out) {
  const Ast& ast = Unwrapped(node);
  if (ast.kind == Ast::Kind::Field) {
    out = ConditionValue::Field(ast.field);
    return true;
  }
  return ConstantOf(ast, out);
}

// Matches a text against a form read as a tree, binding its placeholders.
struct Bindings {
  std::string field;
  bool hasField = false;
  // Ordered by placeholder number, so the values come out as {0}, {1} wherever the form mentions
  // them.
  std::map<int, ConditionValue> values;
};

// Walks both trees in step and ignores parentheses in either. Placeholders are the Field nodes of
// the form. The sides are not swapped: "Age > 5" matches, "5 < Age" doesn't. A failed match can
// leave some bindings behind, so each attempt needs a fresh Bindings.
bool Match(const Ast& formNode, const Ast& node, Bindings& bound) {
  const Ast& form = Unwrapped(formNode);
  const Ast& ast = Unwrapped(node);
  if (form.kind == Ast::Kind::Field) {
    if (form.field == "F") {
      if (ast.kind != Ast::Kind::Field) return false;
      if (bound.hasField) return SameTextAscii(bound.field, ast.field);
      bound.field = ast.field;
      bound.hasField = true;
      return true;
    }
    ConditionValue value;
    if (!OperandOf(ast, value)) return false;
    // Placeholder names are V0 and V1, as FormText makes them; the second character is the index.
    const int index = form.field[1] - '0';
    auto found = bound.values.find(index);
    // A placeholder that occurs twice must stand for the same value. Copy(Name, 1, Length('Ab')) =
    // 'Ab' is a StartsWith rule; with 'Ac' at the end it is not.
    if (found != bound.values.end()) return found->second == value;
    bound.values.emplace(index, value);
    return true;
  }
  if (form.kind == Ast::Kind::Constant) {
    ConditionValue expected, actual;
    // Fixed parts of a form, such as the 1 in Copy or the '' of IsEmpty, are compared by value,
    // not by spelling.
    return ConstantOf(form, expected) && ConstantOf(ast, actual) && expected == actual;
  }
  if (form.kind != ast.kind || form.op != ast.op || form.kids.size() != ast.kids.size())
    return false;
  for (size_t i = 0; i < form.kids.size(); ++i)
    if (!Match(form.kids[i], ast.kids[i], bound)) return false;
  return true;
}

// Turns placeholders into plain names that the tokenizer can read: "Between({F}, {0}, {1})"
// becomes "Between(F, V0, V1)". These names must not be built-in words or functions, or they would
// not resolve as fields.
std::string FormText(const char* form) {
  std::string text;
  for (const char* p = form; *p; ++p) {
    if (*p == '{' && p[1] && p[2] == '}') {
      text += p[1] == 'F' ? std::string("F") : std::string("V") + p[1];
      p += 2;
    } else {
      text += *p;
    }
  }
  return text;
}

// Parsed once, on the first call, and kept for the life of the program; tree i belongs to row i of
// kRuleForms. A form that fails to parse throws from here, and ReadCondition would then return its
// text as one expression.
const std::vector<Ast>& FormTrees() {
  static const std::vector<Ast> trees = [] {
    std::vector<Ast> out;
    for (const RuleForm& form : kRuleForms) {
      const std::string text = FormText(form.form);
      out.push_back(AstParser(text, nullptr).Parse());
    }
    return out;
  }();
  return trees;
}

// ---- tree shapes ---------------------------------------------------------------------

bool IsConstantEqual(const ConditionNode& node, const std::string& field) {
  // An empty `field` accepts any field. MakeGroup uses that for the first child and then holds the
  // others to the first child's field.
  return !node.isGroup && node.op == ConditionOperator::Equal && node.values.size() == 1 &&
         node.values[0].kind != ConditionValue::Kind::Field &&
         (field.empty() || SameTextAscii(node.field, field));
}

// A group as its text reads back (the children already are).
ConditionNode MakeGroup(ConditionGroupKind kind, std::vector<ConditionNode> children,
                        bool root) {
  // An empty any-of holds for nothing and becomes False; an empty all-of or none-of becomes True.
  // Just the empty all-of at the root stays an empty group, the counterpart of a blank text.
  if (children.empty()) {
    if (root && kind == ConditionGroupKind::AllOf) return ConditionNode::Group(kind);
    ConditionNode constant =
        ConditionNode::ExpressionRule(kind == ConditionGroupKind::AnyOf ? "False" : "True");
    return root ? ConditionNode::Group(ConditionGroupKind::AllOf, {constant}) : constant;
  }
  if (kind == ConditionGroupKind::NoneOf && children.size() == 1 && !children[0].isGroup &&
      children[0].op == ConditionOperator::InList) {
    // "not (F = a or F = b)" reads as none of the equalities.
    std::vector<ConditionNode> equalities;
    for (const ConditionValue& value : children[0].values)
      equalities.push_back(ConditionNode::Rule(children[0].field, ConditionOperator::Equal, {value}));
    return ConditionNode::Group(kind, std::move(equalities));
  }
  // None of one any-of says the same as none of its children, and the reader opens an "or" under
  // "not" in the same way, so the extra level is dropped.
  if (kind == ConditionGroupKind::NoneOf && children.size() == 1 && children[0].isGroup &&
      children[0].group == ConditionGroupKind::AnyOf)
    return MakeGroup(kind, std::move(children[0].children), root);
  // City = 'A' or City = 'B' is exactly what an InList rule writes, so the text can't tell the two
  // apart and both settle on InList. One child with another field, another operator or a field as
  // its value keeps the group.
  if (kind == ConditionGroupKind::AnyOf && children.size() >= 2 &&
      IsConstantEqual(children[0], std::string())) {
    bool list = true;
    for (const ConditionNode& child : children) list = list && IsConstantEqual(child, children[0].field);
    if (list) {
      std::vector<ConditionValue> values;
      // Moves just the values; children[0].field is still intact for the rule built next.
      for (ConditionNode& child : children) values.push_back(std::move(child.values[0]));
      ConditionNode rule = ConditionNode::Rule(children[0].field, ConditionOperator::InList,
                                               std::move(values));
      return root ? ConditionNode::Group(ConditionGroupKind::AllOf, {std::move(rule)}) : rule;
    }
  }
  // None-of is left out because its single child is negated; unwrapping it would reverse the
  // meaning.
  if (children.size() == 1 && kind != ConditionGroupKind::NoneOf) {
    // A nested group of one child writes just the child; a root must stay a group, and one
    // that is a single group reads back as that group.
    if (!root || children[0].isGroup) return std::move(children[0]);
    return ConditionNode::Group(ConditionGroupKind::AllOf, std::move(children));
  }
  return ConditionNode::Group(kind, std::move(children));
}

// Mirrors how WriteConditionRule treats short lists: no values is written as False and one value
// as a plain equality, so neither can be read back as a list.
ConditionNode CanonicalRule(const ConditionNode& rule) {
  if (rule.op == ConditionOperator::InList) {
    if (rule.values.empty()) return ConditionNode::ExpressionRule("False");
    if (rule.values.size() == 1)
      return ConditionNode::Rule(rule.field, ConditionOperator::Equal, rule.values);
  }
  return rule;
}

// Works from the leaves up, because MakeGroup expects children that are already in this form.
// `root` holds for the top node alone, which has to end up as a group even if it was a single
// rule.
ConditionNode Canonical(const ConditionNode& node, bool root) {
  if (!node.isGroup) {
    ConditionNode rule = CanonicalRule(node);
    if (!root) return rule;
    return MakeGroup(ConditionGroupKind::AllOf, {rule}, true);
  }
  std::vector<ConditionNode> children;
  for (const ConditionNode& child : node.children) children.push_back(Canonical(child, false));
  return MakeGroup(node.group, std::move(children), root);
}

// ---- reading ---------------------------------------------------------------------------

class TreeReader {
 public:
  // Holds a reference, so the text must outlive the reader. It must be the very text the tree was
  // parsed from, since the spans are byte offsets into it.
  explicit TreeReader(const std::string& text) : text_(text) {}

  ConditionNode Node(const Ast& node, bool root) {
    const Ast& ast = Unwrapped(node);
    switch (ast.kind) {
      case Ast::Kind::Or:
      case Ast::Kind::And: {
        std::vector<ConditionNode> children;
        for (const Ast& kid : ast.kids) children.push_back(Node(kid, false));
        return MakeGroup(ast.kind == Ast::Kind::Or ? ConditionGroupKind::AnyOf
                                                   : ConditionGroupKind::AllOf,
                         std::move(children), root);
      }
      case Ast::Kind::Not: {
        // An "or" under "not" is opened, so not (a or b) gives none-of with two children. Any
        // other operand becomes the single child: not (a and b) gives none-of around one all-of.
        const Ast& operand = Unwrapped(ast.kids[0]);
        std::vector<ConditionNode> children;
        if (operand.kind == Ast::Kind::Or) {
          for (const Ast& kid : operand.kids) children.push_back(Node(kid, false));
        } else {
          children.push_back(Node(operand, false));
        }
        return MakeGroup(ConditionGroupKind::NoneOf, std::move(children), root);
      }
      default: break;
    }
    ConditionNode rule = Rule(ast);
    return root ? MakeGroup(ConditionGroupKind::AllOf, {rule}, true) : rule;
  }

 private:
  // Tries the forms in table order. What fits none of them is kept as an expression, so a
  // comparison the table doesn't know is not lost.
  ConditionNode Rule(const Ast& ast) {
    const std::vector<Ast>& forms = FormTrees();
    for (size_t i = 0; i < forms.size(); ++i) {
      Bindings bound;
      if (!Match(forms[i], ast, bound) || !bound.hasField) continue;
      std::vector<ConditionValue> values;
      for (auto& entry : bound.values) values.push_back(entry.second);
      const RuleForm& form = kRuleForms[i];
      // Leaving the loop sends the text to the expression branch. Read as a Between rule, it would
      // be written back with a different function.
      if (form.op == ConditionOperator::Between && !form.textBounds &&
          values[0].kind == ConditionValue::Kind::Text)
        break;  // written as BetweenStrings: Between of texts reads its numbers
      return ConditionNode::Rule(bound.field, form.op, std::move(values));
    }
    // Cut from the original bytes, so the spelling and blanks inside survive. Outer parentheses
    // are gone; WriteConditionRule puts them back where they are needed.
    return ConditionNode::ExpressionRule(text_.substr(ast.first, ast.last - ast.first));
  }

  const std::string& text_;
};

}  // namespace

std::string WriteConditionRule(const ConditionNode& rule, const TQuor* quor) {
  if (rule.op == ConditionOperator::Expression) {
    // Bare where the text is one operand of "and" and "or", else in parentheses.
    if (IsBlankExpression(rule.expression)) return "True";
    // Parsed without a field list, so unknown names pass as fields; what matters is the operator
    // at the top. "a or b" gets parentheses, "a > 3" stays bare. Whatever can't be parsed is put
    // in parentheses as well.
    try {
      const Ast ast = AstParser(rule.expression, nullptr).Parse();
      if (ast.kind != Ast::Kind::Or && ast.kind != Ast::Kind::And) return rule.expression;
    } catch (...) {
    }
    return "(" + rule.expression + ")";
  }
  const std::string field = FieldReference(rule.field, quor);
  // The list is spelled out as equalities: Status with 1 and 2 gives "(Status = 1 or Status = 2)".
  // The parentheses keep the "or" together when the rule stands next to an "and" or under "not".
  if (rule.op == ConditionOperator::InList) {
    if (rule.values.empty()) return "False";
    if (rule.values.size() == 1) return field + " = " + ValueText(rule.values[0], quor);
    std::string text;
    for (const ConditionValue& value : rule.values)
      text += (text.empty() ? "(" : " or ") + field + " = " + ValueText(value, quor);
    return text + ")";
  }
  // The first value alone decides between the two Between rows.
  const bool textBounds = !rule.values.empty() && rule.values[0].kind == ConditionValue::Kind::Text;
  for (const RuleForm& form : kRuleForms) {
    if (form.op != rule.op || form.readOnly) continue;
    if (form.op == ConditionOperator::Between && form.textBounds != textBounds) continue;
    return Substitute(form.form, field, rule.values, quor);
  }
  // Reached by an operator that has no row to write; such a rule restricts nothing.
  return "True";
}

namespace {

std::string WriteList(const std::vector<ConditionNode>& children, const char* joint,
                      const TQuor* quor) {
  std::string text;
  for (const ConditionNode& child : children) {
    // Works because each child writes something, if need be True or False, so an empty `text`
    // means that this is the first child.
    if (!text.empty()) text += joint;
    if (!child.isGroup) {
      text += WriteConditionRule(child, quor);
    } else if (child.group == ConditionGroupKind::NoneOf) {
      text += child.children.empty() ? "True" : "not (" + WriteList(child.children, " or ", quor) + ")";
    } else if (child.children.empty()) {
      text += child.group == ConditionGroupKind::AnyOf ? "False" : "True";
    } else if (child.children.size() == 1) {
      // With a single child the joint is not used at this level, and no parentheses are needed
      // around one operand.
      text += WriteList(child.children, joint, quor);
    } else {
      text += "(" + WriteList(child.children, child.group == ConditionGroupKind::AnyOf ? " or " : " and ", quor) + ")";
    }
  }
  return text;
}

}  // namespace

std::string WriteCondition(const ConditionNode& root, const TQuor* quor) {
  // A rule can be the root as well; it is written without a group around it.
  if (!root.isGroup) return WriteConditionRule(root, quor);
  // A root of one group is that group: its text needs no parentheses.
  if (root.group != ConditionGroupKind::NoneOf && root.children.size() == 1 &&
      root.children[0].isGroup)
    return WriteCondition(root.children[0], quor);
  switch (root.group) {
    // An all-of without children gives an empty text, unlike a nested one, which needs the word
    // True to keep the surrounding list complete.
    case ConditionGroupKind::AllOf: return WriteList(root.children, " and ", quor);
    case ConditionGroupKind::AnyOf:
      return root.children.empty() ? "False" : WriteList(root.children, " or ", quor);
    // Wraps the root in a list of one, so the nested none-of branch of WriteList supplies the "not
    // (...)" or, without children, True.
    case ConditionGroupKind::NoneOf: return WriteList({root}, " and ", quor);
  }
  return std::string();
}

// The result is a group in every case, even for a single rule or a text that can't be read.
// `fields` decides which names count as fields and supplies their spelling.
ConditionNode ReadCondition(const std::string& text, const std::vector<ConditionField>& fields) {
  if (IsBlankExpression(text)) return ConditionNode::Group(ConditionGroupKind::AllOf);
  try {
    const Ast ast = AstParser(text, &fields).Parse();
    return TreeReader(text).Node(ast, true);
  } catch (...) {
    // A text the tokenizer or the grammar refuses stays whole.
    return ConditionNode::Group(ConditionGroupKind::AllOf, {ConditionNode::ExpressionRule(text)});
  }
}

// Puts a tree into the shape that its written text would take, which lets operator== compare it
// with one from ReadCondition. Expression rules are not parsed here, so one that spells out a
// known form stays an expression.
ConditionNode CanonicalCondition(const ConditionNode& root) { return Canonical(root, true); }

}  // namespace quor
