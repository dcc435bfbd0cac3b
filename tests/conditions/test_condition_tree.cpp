// SPDX-License-Identifier: MIT
// The round trip of a condition tree: random trees are written as text, the text compiles,
// reads back into the same tree, and keeps the rows the tree keeps on a small table (the
// groups computed here, each rule by its own text). Hand-typed texts read into the
// expected shapes, and what has no shape stays as typed.

#include <gtest/gtest.h>

#include <QDate>
#include <QStandardItemModel>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "conditions/condition_tree.h"
#include "models/row_expression.h"

namespace quor {
namespace {

using Kind = ConditionFieldKind;
using Op = ConditionOperator;
using Group = ConditionGroupKind;
using Value = ConditionValue;

// The order here is the column order of the sample model. Text and Number each have two fields, so
// a rule on one can be compared with the other; Born and Active have no partner. The number field
// called Date shares its name with a function, which is why texts must write it as T.Date.
const std::vector<ConditionField> kFields = {
    {"Name", Kind::Text}, {"Planet", Kind::Number}, {"Born", Kind::Date},
    {"Active", Kind::Logical}, {"Note", Kind::Text}, {"Date", Kind::Number},
};

// One sample record, its members in the order of kFields. SampleModel lists them by hand in that
// same order, so a new field needs a change in all three places.
struct Row {
  const char* name;
  double planet;
  QDate born;
  bool active;
  const char* note;
  double date;
};

// The row counts in EachOperatorKeepsTheRowsItNames are taken from these values, so changing a row
// can change them. Planet equals Date on six rows (Pallas, Juno, Vesta, Flora, Metis and Hygiea),
// for instance, and only Ceres and Vesta have an empty note.
const Row kRows[] = {
    {"Ceres", 1, QDate(2019, 3, 1), true, "", 5},
    {"Pallas", 2, QDate(2020, 1, 15), false, "big one", 2},
    {"Juno", 3, QDate(2020, 6, 30), true, "O'Brien saw it", 3},
    {"Vesta", 4, QDate(2021, 2, 2), false, "", 4},
    {"Astraea", 5, QDate(2021, 12, 31), true, "say \"hi\"", 1},
    {"Hebe", 6.5, QDate(2022, 7, 4), false, "Čierna hora", 6},
    {"Iris", -3, QDate(2019, 11, 11), true, "robert", 7},
    {"Flora", 8, QDate(2020, 8, 8), false, "rupert", 8},
    {"Metis", 9, QDate(2022, 1, 1), true, "It's \"x\"", 9},
    {"Hygiea", 10, QDate(2021, 5, 5), false, "ceres", 10},
};

std::unique_ptr<QStandardItemModel> SampleModel() {
  auto model = std::make_unique<QStandardItemModel>(0, static_cast<int>(kFields.size()));
  for (size_t c = 0; c < kFields.size(); ++c)
    model->setHeaderData(static_cast<int>(c), Qt::Horizontal, QString::fromStdString(kFields[c].name));
  for (const Row& row : kRows) {
    QList<QStandardItem*> items;
    // Each value keeps its own type in the QVariant, so numbers, dates and logicals reach the
    // expressions as such and not as text. The names and notes go through fromUtf8 because one
    // note has a letter outside ASCII.
    const QVariant values[] = {QString::fromUtf8(row.name), row.planet, row.born, row.active,
                               QString::fromUtf8(row.note), row.date};
    for (const QVariant& value : values) {
      auto* item = new QStandardItem;
      // QStandardItem keeps one value for the edit and display roles, so both roles passed to
      // Compile find it.
      item->setData(value, Qt::EditRole);
      items.append(item);
    }
    // The model takes ownership of the items here; until then they are bare pointers.
    model->appendRow(items);
  }
  return model;
}

class Table {
 public:
  Table() : model_(SampleModel()) {}
  int Rows() const { return model_->rowCount(); }

  // The rows on which `text` holds; fails the test when it does not compile.
  std::vector<bool> Kept(const std::string& text) {
    RowExpression expression;
    ExpressionError error;
    // An EXPECT and not an ASSERT, since ASSERT can only be used in a function that returns void.
    EXPECT_TRUE(expression.Compile(QString::fromStdString(text), model_.get(), Qt::DisplayRole,
                                   Qt::EditRole, {}, error))
        << text << ": " << error.message.toStdString();
    std::vector<bool> kept;
    for (int row = 0; row < Rows(); ++row) kept.push_back(expression.Accepts(row, {}));
    return kept;
  }

  // The rows the tree keeps: groups joined here, each rule computed by its own text.
  std::vector<bool> KeptByTree(const ConditionNode& node) {
    // A rule ends the recursion: its own text is compiled alone, so this result never depends on
    // how WriteCondition joins rules into groups.
    if (!node.isGroup) return Kept(WriteConditionRule(node));
    // The starting value is the one that leaves the first child's result as it is: true for AllOf
    // and NoneOf, false for AnyOf. It is also the answer for an empty group, so all[] and none[]
    // keep every row and any[] keeps no row.
    std::vector<bool> kept(static_cast<size_t>(Rows()), node.group != Group::AnyOf);
    for (const ConditionNode& child : node.children) {
      const std::vector<bool> part = KeptByTree(child);
      for (size_t r = 0; r < kept.size(); ++r) {
        switch (node.group) {
          case Group::AllOf: kept[r] = kept[r] && part[r]; break;
          case Group::AnyOf: kept[r] = kept[r] || part[r]; break;
          case Group::NoneOf: kept[r] = kept[r] && !part[r]; break;
        }
      }
    }
    return kept;
  }

 private:
  std::unique_ptr<QStandardItemModel> model_;
};

// Random trees over the table's fields, with every operator and value shape.
class TreeMaker {
 public:
  // A fixed seed makes a failing tree come back on the next run with the same build.
  explicit TreeMaker(unsigned seed) : random_(seed) {}

  ConditionNode Tree() { return Node(0); }

 private:
  // Returns 0 to count - 1, so count must be at least 1.
  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

  ConditionNode Node(int depth) {
    // The root is always a group. At depths 1 and 2 two nodes in three are rules, and at depth 3
    // all are, which ends the recursion with at most three levels of groups.
    if (depth > 0 && (depth >= 3 || Pick(3) != 0)) return Rule();
    const Group kinds[] = {Group::AllOf, Group::AnyOf, Group::NoneOf};
    std::vector<ConditionNode> children;
    // One group in ten gets no child or a single one, the cases where a group has nothing to join;
    // the others get two to four.
    const int count = Pick(10) == 0 ? Pick(2) : 2 + Pick(3);
    for (int i = 0; i < count; ++i) children.push_back(Node(depth + 1));
    return ConditionNode::Group(kinds[Pick(3)], std::move(children));
  }

  Value Text() {
    // The texts mix what a writer must quote with care (single quotes, double quotes, both at
    // once), the empty text, wildcards, and one that looks like an expression. Pick(12) must match
    // the length of the list, here and in Number.
    const char* texts[] = {"Ceres", "ceres", "", "O'Brien", "say \"hi\"", "It's \"x\"",
                           "Čierna", "er", "C*", "?e*", "Rupert", "a + b, (c)"};
    return Value::Text(texts[Pick(12)]);
  }
  Value Number() {
    // The very large and very small values have to survive being written and read, as do the
    // negative and the fractional ones.
    const double numbers[] = {1, 2, 5, 6.5, -3, 0, 10, 2.25, 100, 1e20, -1.5e-7, 0.1};
    return Value::Number(numbers[Pick(12)]);
  }
  // Days stop at 28, so each day exists in every month. The picks are function arguments, whose
  // order of evaluation C++ leaves open, so another compiler may draw other dates from the same
  // seed.
  Value Date() { return Value::Date(2019 + Pick(4), 1 + Pick(12), 1 + Pick(28)); }
  Value Of(Kind kind) {
    switch (kind) {
      case Kind::Number: return Number();
      case Kind::Date: return Date();
      case Kind::Logical: return Value::Logical(Pick(2) == 0);
      // Text leaves the switch for the return below it, which also gives the function a result
      // after the switch.
      case Kind::Text: break;
    }
    return Text();
  }

  ConditionNode Rule() {
    if (Pick(12) == 0) {
      const char* expressions[] = {"WordCount(Name) > 1", "Year(Born) = 2020",
                                   "Length(Note) + Planet > 8", "Active"};
      return ConditionNode::ExpressionRule(expressions[Pick(4)]);
    }
    const ConditionField& field = kFields[static_cast<size_t>(Pick(static_cast<int>(kFields.size())))];
    // These four suit every kind of field and are all that a logical field gets. Number and date
    // fields add the ordering operators, text fields those and the text searches.
    std::vector<Op> ops = {Op::Equal, Op::NotEqual, Op::InList, Op::IsEmpty};
    if (field.kind != Kind::Logical)
      ops.insert(ops.end(), {Op::Less, Op::LessOrEqual, Op::Greater, Op::GreaterOrEqual, Op::Between});
    if (field.kind == Kind::Text)
      ops.insert(ops.end(), {Op::Contains, Op::StartsWith, Op::EndsWith, Op::Like,
                             Op::SoundsLike, Op::WithinErrors});
    const Op op = ops[static_cast<size_t>(Pick(static_cast<int>(ops.size())))];
    std::vector<Value> values;
    switch (op) {
      case Op::IsEmpty: break;
      // The bounds are drawn independently, so the lower one may come second; text and tree must
      // agree on such a range too.
      case Op::Between: values = {Of(field.kind), Of(field.kind)}; break;
      case Op::InList:
        // Counts down to 0 inclusive, so a list has one to four values and is never empty.
        for (int i = Pick(4); i >= 0; --i) values.push_back(Of(field.kind));
        break;
      // The searched text comes first, then the number of errors allowed, 0 to 2.
      case Op::WithinErrors: values = {Text(), Value::Number(Pick(3))}; break;
      default:
        // Now and then the rule compares two fields of one kind.
        if (op <= Op::GreaterOrEqual && Pick(6) == 0) {
          // The test above relies on the comparison operators being declared up to GreaterOrEqual.
          // A Name rule finds Note here, while a Born or Active rule finds no other field and
          // leaves values empty.
          for (const ConditionField& other : kFields)
            if (other.kind == field.kind && other.name != field.name)
              values = {Value::Field(other.name)};
        }
        // Also catches the field comparison that found no partner.
        if (values.empty()) values = {Of(field.kind)};
    }
    return ConditionNode::Rule(field.name, op, std::move(values));
  }

  std::mt19937 random_;
};

// Writes a tree with its groups spelled out, as in all[a, any[b, c]], so that tests can compare
// and print the structure that the plain text only implies.
std::string Shape(const ConditionNode& node) {
  if (!node.isGroup) return WriteConditionRule(node);
  // Indexed by the value of the group kind, so the order must stay that of the enumeration: AllOf,
  // AnyOf, NoneOf.
  const char* names[] = {"all", "any", "none"};
  std::string text = std::string(names[static_cast<int>(node.group)]) + "[";
  for (size_t i = 0; i < node.children.size(); ++i)
    text += (i ? ", " : "") + Shape(node.children[i]);
  return text + "]";
}

TEST(ConditionTree, RandomTreesReadBackFromTheirTextAndKeepTheRowsTheTreeKeeps) {
  Table table;
  TreeMaker maker(20270104);
  int rowsKept = 0;
  for (int i = 0; i < 3000; ++i) {
    const ConditionNode tree = maker.Tree();
    const std::string text = WriteCondition(tree);
    const ConditionNode read = ReadCondition(text, kFields);
    // The text is compared with the canonical form because the random tree itself may be shaped in
    // a way its text does not bring back.
    ASSERT_EQ(read, CanonicalCondition(tree))
        << "text: " << text << "\nread: " << Shape(read) << "\nwant: " << Shape(CanonicalCondition(tree));
    const std::vector<bool> kept = table.Kept(text);
    // The rows come from the original tree, not the canonical one, so a canonical form that
    // changed the meaning would fail here.
    ASSERT_EQ(kept, table.KeptByTree(tree)) << text;
    for (bool k : kept) rowsKept += k;
    // The tree read back is where the round trip rests.
    ASSERT_EQ(ReadCondition(WriteCondition(read), kFields), read) << text;
  }
  // The trees are neither all true nor all false.
  EXPECT_GT(rowsKept, 3000);
  // With ten rows, 3000 trees give 30000 answers, and the sum must lie strictly between 3000 and
  // 27000. Without this, trees that keep everything or nothing would make the row comparison prove
  // little.
  EXPECT_LT(rowsKept, 3000 * table.Rows() - 3000);
}

TEST(ConditionTree, TypedTextsReadIntoTheirShapesInAnyLayout) {
  struct Case { const char* text; const char* shape; };
  // A lone rule still comes back inside all[]. Two equalities on Name joined by or print as one
  // rule, not as any[...]. A text that cannot be read, or that names an unknown field such as
  // Nobody, stays whole as one rule in parentheses.
  const Case cases[] = {
      {"Planet>5", "all[Planet > 5]"},
      {"((Planet>5))and(Name='Juno'or Name = \"Ceres\")",
       "all[Planet > 5, (Name = 'Juno' or Name = 'Ceres')]"},
      {"  Between( Planet ,2, 6 ) or not(Active)", "any[Between(Planet, 2, 6), none[Active]]"},
      {"Pos('er', Name) > 0", "all[Contain('er', Name)]"},
      {"copy(Name,1,length('Ce'))='Ce'", "all[Copy(Name, 1, Length('Ce')) = 'Ce']"},
      {"WordCount(Note) > 1 and Planet = -3",
       "all[WordCount(Note) > 1, Planet = -3]"},
      {"not (Planet = 1 or Planet = 2) and T.Date < 3",
       "all[none[Planet = 1, Planet = 2], T.Date < 3]"},
      {"Born >= EncodeDate(1, 2, 2020)", "all[Born >= EncodeDate(1, 2, 2020)]"},
      // Date is the function, as the engine reads it; T.Date the field.
      {"Planet = Date", "all[Planet = Date]"},
      {"Planet = T.Date", "all[Planet = T.Date]"},
      {"Planet >", "all[(Planet >)]"},
      {"Born = EncodeDate(1e20, 1, 2020)", "all[Born = EncodeDate(1e20, 1, 2020)]"},
      {"PosWithError('a', Name, 1e20)", "all[PosWithError('a', Name, 1e+20)]"},
      {"Nobody = 1 and Planet = 2", "all[(Nobody = 1 and Planet = 2)]"},
      {"", "all[]"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Shape(ReadCondition(c.text, kFields)), c.shape) << c.text;
}

TEST(ConditionTree, EachOperatorKeepsTheRowsItNames) {
  struct Case { ConditionNode rule; int kept; };
  // Each count can be checked against kRows: names ending in a are Vesta, Astraea, Flora and
  // Hygiea, so 4; Between 2 and 5 includes both bounds, so Planet 2, 3, 4 and 5 give 4; the
  // pattern ?e* fits Ceres, Vesta, Hebe and Metis.
  const Case cases[] = {
      {ConditionNode::Rule("Name", Op::StartsWith, {Value::Text("Ce")}), 1},
      {ConditionNode::Rule("Name", Op::EndsWith, {Value::Text("a")}), 4},
      {ConditionNode::Rule("Name", Op::Contains, {Value::Text("er")}), 1},
      {ConditionNode::Rule("Note", Op::IsEmpty), 2},
      {ConditionNode::Rule("Planet", Op::Between, {Value::Number(2), Value::Number(5)}), 4},
      {ConditionNode::Rule("Born", Op::Between, {Value::Date(2020, 1, 1), Value::Date(2020, 12, 31)}), 3},
      {ConditionNode::Rule("Planet", Op::InList, {Value::Number(1), Value::Number(9)}), 2},
      {ConditionNode::Rule("Name", Op::Like, {Value::Text("?e*")}), 4},
      {ConditionNode::Rule("Note", Op::SoundsLike, {Value::Text("Rupert")}), 2},
      {ConditionNode::Rule("Name", Op::WithinErrors, {Value::Text("Vsta"), Value::Number(1)}), 1},
      {ConditionNode::Rule("Planet", Op::Equal, {Value::Field("Date")}), 6},
      {ConditionNode::Rule("Active", Op::Equal, {Value::Logical(true)}), 5},
  };
  Table table;
  for (const Case& c : cases) {
    const std::string text = WriteConditionRule(c.rule);
    int kept = 0;
    for (bool k : table.Kept(text)) kept += k;
    EXPECT_EQ(kept, c.kept) << text;
  }
}

TEST(ConditionTree, ADropMovesANodeIntoAGroupOrBeforeARule) {
  // all[a, any[b, c], d]
  auto rule = [](const char* name) { return ConditionNode::Rule(name, Op::Equal, {Value::Number(1)}); };
  const ConditionNode tree = ConditionNode::Group(
      Group::AllOf, {rule("a"), ConditionNode::Group(Group::AnyOf, {rule("b"), rule("c")}), rule("d")});
  // Paths are child indexes from the root, so {1, 0} is b and {} the root itself. The moved path
  // is the node's place after the move, when taking it out may have shifted its siblings.
  struct Case { std::vector<int> from, onto; const char* shape; std::vector<int> moved; };
  // In the first case a goes to the end of the group at 1; with a gone from the front that group
  // is at 0, so a ends at {0, 2}. In the fifth, a goes before the rule d, which has slid from 2 to
  // 1, so a ends at {1}.
  const Case cases[] = {
      {{0}, {1}, "all[any[b = 1, c = 1, a = 1], d = 1]", {0, 2}},
      {{2}, {1, 0}, "all[a = 1, any[d = 1, b = 1, c = 1]]", {1, 0}},
      {{1, 1}, {0}, "all[c = 1, a = 1, any[b = 1], d = 1]", {0}},
      {{1, 0}, {2}, "all[a = 1, any[c = 1], b = 1, d = 1]", {2}},
      {{0}, {2}, "all[any[b = 1, c = 1], a = 1, d = 1]", {1}},
      {{1}, {}, "all[a = 1, d = 1, any[b = 1, c = 1]]", {2}},
  };
  for (const Case& c : cases) {
    // The move works in place, so each case starts from a fresh copy.
    ConditionNode copy = tree;
    std::vector<int> moved;
    ASSERT_TRUE(MoveConditionNode(copy, c.from, c.onto, moved)) << c.shape;
    EXPECT_EQ(Shape(copy), c.shape);
    EXPECT_EQ(moved, c.moved) << c.shape;
  }
  // The root, a group into itself or its own child, and paths to nowhere stay put.
  const std::pair<std::vector<int>, std::vector<int>> refused[] = {
      {{}, {1}}, {{1}, {1}}, {{1}, {1, 0}}, {{5}, {0}}, {{0}, {7}}};
  for (const auto& [from, onto] : refused) {
    ConditionNode copy = tree;
    std::vector<int> moved;
    EXPECT_FALSE(MoveConditionNode(copy, from, onto, moved));
    // A refused move must leave the tree whole, with no node already taken out.
    EXPECT_EQ(copy, tree);
  }
}

}  // namespace
}  // namespace quor
