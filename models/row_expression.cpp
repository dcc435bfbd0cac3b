// SPDX-License-Identifier: MIT
#include "models/row_expression.h"

#include <exception>

#include "db/field_names.h"
#include "engine/compiler.h"
#include "engine/lexer.h"
#include "engine/run.h"
#include "models/model_values.h"
#include "rtl/exceptions.h"
#include "ui/qt_text.h"

namespace quor {
namespace {

// The names of one compilation: the built-in names, then the variables, then the model's
// columns. Fields found are collected here, so that a failed compilation leaves the
// expression's own slots untouched.
class ModelNames : public NameResolver {
 public:
  // Keeps references to both vectors, so they must outlive the resolver; a null model simply means
  // that no column is found.
  ModelNames(const QAbstractItemModel* model, int nameRole,
             const std::vector<std::string>& variableNames,
             const std::vector<Variant>& variableValues)
      : model_(model),
        nameRole_(nameRole),
        variableNames_(variableNames),
        variableValues_(variableValues) {}

  // The first match wins, so a variable named like a column hides that column.
  bool ResolveName(const std::string& name, Token& token) override {
    if (ResolveBuiltinName(name, token)) return true;
    for (size_t i = 0; i < variableNames_.size(); ++i) {
      if (!SameFieldName(variableNames_[i], name)) continue;
      token.kind = TokenKind::Variable;
      token.code = esVAR_ID;
      token.slot = static_cast<int>(i);
      token.name = variableNames_[i];
      // The slot is the variable's place in the list Compile passed in, which is also its place in
      // the frame's variables.
      token.value = variableValues_[i];
      return true;
    }
    return ResolveField(name, token);
  }

  // A column named twice shares one slot: names that lead to columns 4, 2 and 4 leave columns =
  // {4, 2} and get the slots 0, 1 and 0.
  bool ResolveField(const std::string& name, Token& token) override {
    const int column = ColumnOf(name);
    if (column < 0) return false;
    int slot = -1;
    for (size_t i = 0; i < columns.size(); ++i)
      if (columns[i] == column) slot = static_cast<int>(i);
    if (slot < 0) {
      columns.push_back(column);
      slot = static_cast<int>(columns.size()) - 1;
    }
    token.kind = TokenKind::Field;
    token.code = esTABLE_ID;
    token.slot = slot;
    token.name = name;
    return true;
  }

  std::vector<int> columns;

 private:
  // Compares header texts from left to right, so of two columns with the same name the left one is
  // taken.
  int ColumnOf(const std::string& name) const {
    if (!model_) return -1;
    const int count = model_->columnCount();
    for (int c = 0; c < count; ++c)
      if (SameFieldName(FromQString(model_->headerData(c, Qt::Horizontal, nameRole_).toString()),
                        name))
        return c;
    return -1;
  }

  const QAbstractItemModel* model_;
  int nameRole_;
  const std::vector<std::string>& variableNames_;
  const std::vector<Variant>& variableValues_;
};

}  // namespace

// The frame holds a plain pointer to this object, which must therefore stay at its address while
// the frame is in use.
RowExpression::RowExpression() : frame_(std::make_unique<Frame>()) { frame_->source = this; }

RowExpression::~RowExpression() = default;

// Keeps the pointer, not a copy: what it points to must live as long as evaluations may run.
void RowExpression::SetCancellation(const RunCancellation* stop) { frame_->cancellation = stop; }

// Builds everything in locals and takes it over after success, so a failed compilation leaves the
// previous expression working. The model is kept as a plain pointer and read again at each
// evaluation.
bool RowExpression::Compile(const QString& text, const QAbstractItemModel* model, int nameRole,
                            int valueRole, const QVariantMap& variables,
                            ExpressionError& error) {
  std::vector<std::string> names;
  std::vector<Variant> values;
  // The map is walked in key order, which fixes the variable slots: {b: 2, a: 1} puts a in slot 0
  // and b in slot 1.
  for (auto it = variables.cbegin(); it != variables.cend(); ++it) {
    names.push_back(FromQString(it.key()));
    values.push_back(VariantFromModel(it.value()));
  }
  ModelNames resolver(model, nameRole, names, values);
  Program program;
  try {
    const std::string source = FromQString(text);
    LexerSettings settings;
    settings.allowFileFunctions = allowFileFunctions_;
    if (!source.empty()) program = Compiler(source, settings, resolver).Compile();
  } catch (const EQuorError& e) {
    error = {ToQString(e.what()), e.Start(), e.Length(), e.Position()};
    return false;
  } catch (const std::exception& e) {
    error = {ToQString(e.what()), 0, 0, 0};
    return false;
  }
  text_ = text;
  program_ = std::move(program);
  model_ = model;
  nameRole_ = nameRole;
  valueRole_ = valueRole;
  columns_ = std::move(resolver.columns);
  variableNames_ = std::move(names);
  variableValues_ = std::move(values);
  frame_->variables.clear();
  // The frame points into variableValues_, so this list must be rebuilt whenever that vector is
  // replaced or grows.
  for (const Variant& v : variableValues_) frame_->variables.push_back(&v);
  return true;
}

// The model, roles and variables stay; with an empty program Accepts lets every row through.
void RowExpression::Clear() {
  text_.clear();
  program_ = Program();
  columns_.clear();
}

// Counts the columns the text names; those read through RecordFieldText are not recorded in
// columns_.
bool RowExpression::ReadsColumn(int column) const {
  for (int c : columns_)
    if (c == column) return true;
  return false;
}

// Stores the row and parent in the object, where FieldValue and the record methods find them
// during Run, so one object cannot evaluate two rows at once. A failure comes as a returned
// message or as an exception, and both end in false with the text in failure.
bool RowExpression::Evaluate(int row, const QModelIndex& parent, Variant& result,
                             QString& failure) const {
  result = Variant();
  if (program_.Empty()) return true;
  if (!model_) {
    failure = QStringLiteral("no model");
    return false;
  }
  row_ = row;
  parent_ = parent;
  try {
    if (const char* message = Run(program_, *frame_, result, true)) {
      failure = ToQString(message);
      return false;
    }
  } catch (const std::exception& e) {
    failure = ToQString(e.what());
    return false;
  }
  return true;
}

bool RowExpression::Accepts(int row, const QModelIndex& parent) const {
  return Accepts(row, parent, nullptr);
}

// A null or empty result rejects the row without counting as a failure. An error, also one from
// turning the value into a logical, rejects it too but sets failed and message.
bool RowExpression::Accepts(int row, const QModelIndex& parent, bool* failed,
                            QString* message) const {
  if (failed) *failed = false;
  if (program_.Empty()) return true;
  Variant value;
  QString failure;
  bool ok = Evaluate(row, parent, value, failure);
  bool accepted = false;
  if (ok && !value.IsNull() && !value.IsEmpty()) {
    try {
      accepted = value.AsLogical();
    } catch (const std::exception& e) {
      ok = false;
      failure = ToQString(e.what());
    }
  }
  if (!ok) {
    if (failed) *failed = true;
    if (message) *message = failure;
  }
  return accepted;
}

// Looks nothing up: slots are handed out by ResolveField while compiling.
int RowExpression::FieldSlot(const std::string& name) { return -1; }

// With columns_ = {4, 2}, slot 1 reads column 2 of the current row. The answer refers to the
// caller's scratch and changes when that is reused.
const Variant& RowExpression::FieldValue(int slot, Variant& scratch) const {
  scratch = VariantFromModel(model_->index(row_, columns_[slot], parent_).data(valueRole_));
  return scratch;
}

int RowExpression::RecordFieldCount() const { return model_ ? model_->columnCount(parent_) : 0; }

// Here index is a model column, not a slot. Null, empty and unconvertible values all give an empty
// text.
std::string RowExpression::RecordFieldText(int index) const {
  const Variant value = VariantFromModel(model_->index(row_, index, parent_).data(valueRole_));
  if (value.IsNull() || value.IsEmpty()) return std::string();
  try {
    return value.AsText();
  } catch (const std::exception&) {
    return std::string();
  }
}

}  // namespace quor
