// SPDX-License-Identifier: MIT
#include "pushdown/translator.h"

#include <cmath>
#include <string_view>

#include "catalogue/catalogue.h"
#include "db/field_values.h"
#include "db/sqlite_handle.h"
#include "engine/executor.h"
#include "engine/lexer.h"

namespace quor::pushdown {
namespace {

// The condition as a tree: each node an instruction and the nodes of its operands.
struct Node {
  const Program::SourceItem* item = nullptr;
  std::vector<Node> operands;
  Op op() const { return item->instruction.op; }
  TQuorSymbol code() const { return item->instruction.code; }
};

// False for a program with a construct the tree does not show (a choice, a dropped value).
// The jumps of `and` and `or` only spare work: the operator still follows its operands.
bool BuildTree(const Program& program, Node& root) {
  std::vector<Node> stack;
  for (const Program::SourceItem& item : program.Source()) {
    switch (item.instruction.op) {
      case Op::PushConstant: case Op::PushVariable: case Op::PushField: case Op::PushNull:
        stack.push_back(Node{&item, {}});
        break;
      case Op::Call: {
        const size_t n = static_cast<size_t>(item.instruction.operands);
        if (stack.size() < n) return false;
        Node node{&item, {}};
        node.operands.assign(std::make_move_iterator(stack.end() - n),
                             std::make_move_iterator(stack.end()));
        stack.resize(stack.size() - n);
        stack.push_back(std::move(node));
        break;
      }
      case Op::JumpIfLogical:
        break;
      default:
        return false;
    }
  }
  if (stack.size() != 1) return false;
  root = std::move(stack.back());
  return true;
}

struct Comparison {
  TQuorSymbol code;
  const char* sql;
  TQuorSymbol mirrored;  // the same comparison with its operands swapped
};
constexpr Comparison kComparisons[] = {
    {esEqual, "=", esEqual},       {esNotEqual, "<>", esNotEqual},
    {esLess, "<", esAbove},        {esAbove, ">", esLess},
    {esLessEqual, "<=", esAboveEqual}, {esAboveEqual, ">=", esLessEqual},
};

const Comparison* ComparisonOf(TQuorSymbol code) {
  for (const Comparison& c : kComparisons)
    if (c.code == code) return &c;
  return nullptr;
}

// Quor text of a node, for the parts kept.
std::string ConstantText(const Variant& value) {
  switch (value.Type()) {
    case VarType::Text: return TextLiteral(std::string(value.RawText()));
    case VarType::Logical: return value.RawLogical() ? "True" : "False";
    case VarType::Null: case VarType::Empty: return "Null";
    default: return value.AsText();
  }
}

std::string QuorText(const Program& program, const Node& node) {
  const Instruction& in = node.item->instruction;
  switch (in.op) {
    case Op::PushConstant: return ConstantText(program.Constant(in.a));
    case Op::PushField: case Op::PushVariable: return node.item->name;
    case Op::PushNull: return "Null";
    default: break;
  }
  std::vector<std::string> args;
  for (const Node& operand : node.operands) args.push_back(QuorText(program, operand));
  TDefFun row;
  GetFunctionByCode(in.code, row);
  const std::string name = row.Name.empty() ? node.item->name : row.Name;
  // Operators carry no argument letters; functions do.
  const bool infix = node.item->letters.empty() && args.size() == 2;
  if (infix) return "(" + args[0] + " " + name + " " + args[1] + ")";
  if (node.item->letters.empty() && args.size() == 1) {
    if (in.code == esUN_MINUS) return "-" + args[0];
    return name + " " + args[0];
  }
  std::string text = name;
  if (!args.empty()) {
    text += "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
    text += ")";
  }
  return text;
}

// Whether a node always computes a logical value (or fails): only then is an `and` over it
// the logical one, which may be split into parts.
bool IsLogical(const Program& program, const Node& node) {
  if (node.op() == Op::PushConstant)
    return program.Constant(node.item->instruction.a).Type() == VarType::Logical;
  if (node.op() != Op::Call) return false;
  if (ComparisonOf(node.code())) return node.operands.size() == 2;
  if (node.code() != esAND && node.code() != esOR && node.code() != esNOT) return false;
  for (const Node& operand : node.operands)
    if (!IsLogical(program, operand)) return false;
  return !node.operands.empty();
}

bool IsPlainAscii(std::string_view text) {
  for (char c : text)
    if (c < 0x20 || c > 0x7E) return false;
  return true;
}

enum class ColumnClass { Integer, Real, Text, None };

ColumnClass ClassOf(TFieldType type) {
  switch (type) {
    // Integer fields that read every stored integer, a real beyond 32 bits.
    case TFieldType::ftInteger: case TFieldType::ftAutoInc: return ColumnClass::Integer;
    case TFieldType::ftFloat: return ColumnClass::Real;
    case TFieldType::ftString: case TFieldType::ftMemo: return ColumnClass::Text;
    default: return ColumnClass::None;
  }
}

class Translator {
 public:
  Translator(const Program& program, const ColumnLookup& lookup, const TranslateOptions& options,
             Translation& out)
      : program_(program), lookup_(lookup), options_(options), out_(out) {}

  // The SQL of a node that computes a logical value: what holds on every record where the
  // node is true (empty when it does not translate), and, in `sure`, what holds only where
  // it certainly is.
  std::string Logical(const Node& node, std::string& sure) {
    sure.clear();
    if (node.op() != Op::Call) return std::string();
    if ((node.code() == esAND || node.code() == esOR) && node.operands.size() >= 2 &&
        IsLogical(program_, node)) {
      const size_t mark = out_.parameters.size();
      std::string sql, certain;
      for (const Node& operand : node.operands) {
        std::string partSure;
        std::string part = Logical(operand, partSure);
        if (part.empty()) {
          out_.parameters.resize(mark);
          sure.clear();
          return std::string();
        }
        const char* joint = sql.empty() ? "(" : node.code() == esAND ? " AND " : " OR ";
        sql += joint + part;
        certain += joint + partSure;
      }
      sure = certain + ")";
      return sql + ")";
    }
    return Compare(node, sure);
  }

 private:
  std::string Compare(const Node& node, std::string& sure) {
    const Comparison* comparison = ComparisonOf(node.code());
    if (!comparison || node.operands.size() != 2 || !node.item->instruction.fn) return {};
    const Node& left = node.operands[0];
    const Node& right = node.operands[1];
    const bool fieldFirst = left.op() == Op::PushField && right.op() == Op::PushConstant;
    const bool constantFirst = left.op() == Op::PushConstant && right.op() == Op::PushField;
    if (!fieldFirst && !constantFirst) return {};
    const Node& field = fieldFirst ? left : right;
    const Variant& constant = program_.Constant((fieldFirst ? right : left).item->instruction.a);
    ColumnInfo column;
    if (!lookup_(field.item->name, column)) return {};
    const ColumnClass kind = ClassOf(column.type);
    const VarType type = constant.Type();
    const bool number = (type == VarType::Integer || type == VarType::Real) &&
                        (type != VarType::Real || std::isfinite(constant.RawReal()));
    if ((kind == ColumnClass::Integer || kind == ColumnClass::Real) && !number) return {};
    if (kind == ColumnClass::Text && !(type == VarType::Text && IsPlainAscii(constant.RawText())))
      return {};
    if (kind == ColumnClass::None) return {};
    // A null field reads as an empty text: what the comparison gives for it is known now.
    bool nullHolds = false;
    if (!NullResult(node, fieldFirst, constant, nullHolds)) return {};
    const char* op = (fieldFirst ? comparison : ComparisonOf(comparison->mirrored))->sql;
    out_.parameters.push_back(constant);
    const std::string p = Placeholder();
    const std::string& c = column.sqlName;
    if (options_.dialect == Dialect::PostgreSQL) {
      // Columns hold values of their type only, and the connection speaks UTF-8.
      std::string test, certain;
      if (kind == ColumnClass::Text) {
        const std::string compared = c + " COLLATE \"C\" " + op + " " + p + "::text";
        test = c + " COLLATE \"C\" ~ '[^ -~]' OR " + compared;
        certain = c + " COLLATE \"C\" !~ '[^ -~]' AND " + compared;
      } else {
        test = c + "::float8 " + op + " " + p + "::float8";
        certain = test;
      }
      // The server orders NaN above every number; Quor finds it equal to every number.
      if (kind == ColumnClass::Real) {
        test += " OR " + c + " = 'NaN'::float8";
        certain += " AND " + c + " <> 'NaN'::float8";
      }
      const std::string onNull = nullHolds ? " OR " + c + " IS NULL" : std::string();
      sure = "(" + c + " IS NOT NULL AND " + certain + onNull + ")";
      return "(" + test + onNull + ")";
    }
    // SQLite keeps any value in any column: a value stored in a form other than the
    // field's own may read differently, so the record is kept for Quor to decide.
    const std::string whenNull = std::string(" WHEN 'null' THEN ") + (nullHolds ? "1" : "0");
    switch (kind) {
      case ColumnClass::Integer: {  // a stored value of another form reads as stored
        const std::string integer =
            "(CASE typeof(" + c + ") WHEN 'integer' THEN CAST(" + c + " AS REAL) " + op + " " + p +
            whenNull;
        sure = integer + " ELSE 0 END)";
        return integer + " ELSE 1 END)";
      }
      case ColumnClass::Real: {
        // An integer compares as the real it converts to, a real as itself: both as
        // CAST(c AS REAL), or as c where the column gives its numbers as reals already.
        // Numbers order before every text and blob, and '' is the least text in binary
        // order, so `c < ''` tells a number from a text or blob without typeof(), whose
        // text result costs a comparison of strings on every row. The comparison comes
        // first, as most values are numbers; every form gives 0 or 1.
        const std::string compared =
            (column.numbersAreReals ? c : "CAST(" + c + " AS REAL)") + " " + op + " " + p;
        const std::string number = c + " < '' COLLATE BINARY";
        const std::string other = c + " >= '' COLLATE BINARY";
        if (nullHolds) {
          sure = "(" + compared + " AND " + number + " OR " + c + " IS NULL)";
          return "(" + compared + " OR " + c + " IS NULL OR " + other + ")";
        }
        sure = "(" + compared + " AND " + number + " AND " + c + " IS NOT NULL)";
        return "((" + compared + " OR " + other + ") AND " + c + " IS NOT NULL)";
      }
      default: {
        // Texts compare by their bytes: those of plain ASCII are the same in every code page.
        const std::string compared = c + " COLLATE BINARY " + op + " " + p;
        const std::string plain = std::string(SqliteDb::kPlainTextFunction) + "(" + c + ")";
        sure = "(CASE typeof(" + c + ") WHEN 'text' THEN (" + plain + " AND " + compared + ")" +
               whenNull + " ELSE 0 END)";
        return "(CASE typeof(" + c + ") WHEN 'text' THEN (NOT " + plain + " OR " + compared +
               ")" + whenNull + " ELSE 1 END)";
      }
    }
  }

  // The comparison on an empty text in place of the field; false when that is no plain
  // logical value (a failure, another kind): such a comparison is not sent.
  bool NullResult(const Node& node, bool fieldFirst, const Variant& constant, bool& holds) {
    ExecContext context;
    context.forceString = options_.forceString;
    context.failure.collect = true;
    context.argc = 2;
    context.slot[fieldFirst ? 1 : 2] = Variant::FromText(std::string());
    context.slot[fieldFirst ? 2 : 1] = constant;
    try {
      Call(context, node.item->instruction.fn);
    } catch (...) {
      return false;
    }
    if (context.failure.message || context.result.Type() != VarType::Logical) return false;
    holds = context.result.RawLogical();
    return true;
  }

  // Placeholders take the number of their parameter: SQLite's ?NNN, PostgreSQL's $N.
  std::string Placeholder() const {
    const int n = options_.firstParameter + static_cast<int>(out_.parameters.size()) - 1;
    return (options_.dialect == Dialect::PostgreSQL ? "$" : "?") + std::to_string(n);
  }

  const Program& program_;
  const ColumnLookup& lookup_;
  const TranslateOptions& options_;
  Translation& out_;
};

}  // namespace

Translation Translate(const Program& program, const ColumnLookup& lookup,
                      const TranslateOptions& options) {
  Translation out;
  Node root;
  if (program.Empty()) return out;
  if (!BuildTree(program, root)) {
    out.kept.push_back("(the whole condition)");
    return out;
  }
  // The parts of a top-level `and` travel one by one; any other condition is one part.
  std::vector<const Node*> parts;
  if (root.op() == Op::Call && root.code() == esAND && root.operands.size() >= 2 &&
      IsLogical(program, root)) {
    for (const Node& operand : root.operands) parts.push_back(&operand);
  } else {
    parts.push_back(&root);
  }
  Translator translator(program, lookup, options, out);
  std::vector<std::string> sent;
  std::string sure;
  for (const Node* part : parts) {
    std::string partSure;
    std::string sql = translator.Logical(*part, partSure);
    if (sql.empty()) {
      out.kept.push_back(QuorText(program, *part));
    } else {
      sent.push_back(std::move(sql));
      sure += (sure.empty() ? "" : " AND ") + partSure;
    }
  }
  for (size_t i = 0; i < sent.size(); ++i) out.where += (i ? " AND " : "") + sent[i];
  if (out.kept.empty() && !sent.empty()) out.sure = "COALESCE(" + sure + ", FALSE)";
  return out;
}

}  // namespace quor::pushdown
