// SPDX-License-Identifier: MIT
#include "models/columns_proxy_model.h"

#include "models/model_values.h"

namespace quor {

// Appends calculated columns to the right of the source's top-level columns, each with a title and
// an expression evaluated per row. The source's own cells go through the identity proxy; an index
// counts as calculated once its column reaches SourceColumns(), and that test steers index, data,
// flags and the mapping. Changes to the source's columns, the roles, the variables or the file
// permission compile every expression anew, while a change of source data only reports the
// affected calculated cells. Values are not kept: data() evaluates on each request. All
// expressions are given the address of one stop_, which carries the deadline.
ColumnsProxyModel::ColumnsProxyModel(QObject* parent) : QIdentityProxyModel(parent) {}

ColumnsProxyModel::~ColumnsProxyModel() = default;

void ColumnsProxyModel::setSourceModel(QAbstractItemModel* model) {
  for (const auto& c : sourceConnections_) disconnect(c);
  sourceConnections_.clear();
  // The base class connects to the model first, so its own handlers have run by the time the
  // handlers below recompile.
  QIdentityProxyModel::setSourceModel(model);
  if (model) {
    auto recompile = [this] { RecompileAll(); };
    sourceConnections_ << connect(model, &QAbstractItemModel::dataChanged, this,
                                  &ColumnsProxyModel::SourceDataChanged)
                       << connect(model, &QAbstractItemModel::headerDataChanged, this,
                                  [this](Qt::Orientation o, int, int) {
                                    // Column titles can serve as field names in the expressions;
                                    // row titles cannot, so vertical changes are skipped.
                                    if (o == Qt::Horizontal) RecompileAll();
                                  })
                       << connect(model, &QAbstractItemModel::columnsInserted, this, recompile)
                       << connect(model, &QAbstractItemModel::columnsRemoved, this, recompile)
                       << connect(model, &QAbstractItemModel::columnsMoved, this, recompile)
                       << connect(model, &QAbstractItemModel::modelReset, this, recompile);
  }
  // Runs for a null model too, so no expression stays bound to the model before.
  RecompileAll();
}

void ColumnsProxyModel::setFieldNameRole(int role) {
  if (role == fieldNameRole_) return;
  fieldNameRole_ = role;
  // Recompiling comes before the signal, so a receiver already reads values under the new role.
  RecompileAll();
  emit fieldNameRoleChanged(role);
}

void ColumnsProxyModel::setValueRole(int role) {
  if (role == valueRole_) return;
  valueRole_ = role;
  RecompileAll();
  emit valueRoleChanged(role);
}

void ColumnsProxyModel::setVariables(const QVariantMap& variables) {
  if (variables == variables_) return;
  variables_ = variables;
  RecompileAll();
  emit variablesChanged(variables);
}

QString ColumnsProxyModel::calculatedColumnTitle(int index) const {
  return columns_.at(index).title;
}

QString ColumnsProxyModel::calculatedColumnExpression(int index) const {
  return columns_.at(index).expression->Text();
}

void ColumnsProxyModel::setAllowFileFunctions(bool allow) {
  if (allow == allowFileFunctions_) return;
  allowFileFunctions_ = allow;
  // The permission is handed over in Compile, so existing columns feel a change only when compiled
  // again.
  RecompileAll();
  emit allowFileFunctionsChanged(allow);
}

bool ColumnsProxyModel::Compile(RowExpression& expression, const QString& text) {
  expression.SetAllowFileFunctions(allowFileFunctions_);
  ExpressionError error;
  if (expression.Compile(text, sourceModel(), fieldNameRole_, valueRole_, variables_, error))
    return true;
  emit expressionError(error.message, error.start, error.length);
  return false;
}

bool ColumnsProxyModel::addColumn(const QString& title, const QString& expression) {
  auto compiled = std::make_unique<RowExpression>();
  compiled->SetCancellation(&stop_);
  // Compiling precedes beginInsertColumns, so text that fails leaves the model as it was and only
  // expressionError is raised.
  if (!Compile(*compiled, expression)) return false;
  // The new column goes last: with 3 source columns and 1 calculated one it becomes column 4.
  const int at = columnCount();
  beginInsertColumns(QModelIndex(), at, at);
  columns_.push_back({title, std::move(compiled)});
  endInsertColumns();
  emit calculatedColumnsChanged();
  return true;
}

bool ColumnsProxyModel::setColumnExpression(int index, const QString& expression) {
  if (!Compile(*columns_.at(index).expression, expression)) return false;
  // The index counts calculated columns only: with 3 source columns, index 1 is model column 4.
  const int column = SourceColumns() + index;
  const int rows = rowCount();
  if (rows > 0) emit dataChanged(this->index(0, column), this->index(rows - 1, column));
  emit calculatedColumnsChanged();
  return true;
}

// The index must lie in 0..calculatedColumnCount()-1.
void ColumnsProxyModel::removeColumn(int index) {
  const int column = SourceColumns() + index;
  beginRemoveColumns(QModelIndex(), column, column);
  columns_.erase(columns_.begin() + index);
  endRemoveColumns();
  emit calculatedColumnsChanged();
}

void ColumnsProxyModel::setDeadline(std::chrono::steady_clock::time_point deadline) {
  stop_.deadline = deadline;
  stop_.hasDeadline = true;
}

// The old time stays in stop_; only the flag decides whether it counts.
void ColumnsProxyModel::clearDeadline() { stop_.hasDeadline = false; }

void ColumnsProxyModel::clearColumns() {
  // Without columns the range below would end before it starts, which beginRemoveColumns does not
  // accept.
  if (columns_.empty()) return;
  const int first = SourceColumns();
  beginRemoveColumns(QModelIndex(), first, first + calculatedColumnCount() - 1);
  columns_.clear();
  endRemoveColumns();
  emit calculatedColumnsChanged();
}

void ColumnsProxyModel::RecompileAll() {
  // A column whose expression no longer compiles (a field it read went) keeps its place
  // and shows nothing.
  for (Column& c : columns_)
    if (!Compile(*c.expression, c.expression->Text())) c.expression->Clear();
  const int rows = rowCount();
  if (rows > 0 && !columns_.empty())
    emit dataChanged(index(0, SourceColumns()), index(rows - 1, columnCount() - 1));
}

void ColumnsProxyModel::SourceDataChanged(const QModelIndex& topLeft,
                                          const QModelIndex& bottomRight) {
  if (columns_.empty() || topLeft.parent().isValid()) return;
  // Any source cell may feed any expression, so the changed rows are reported across all
  // calculated columns. With 3 source and 2 calculated columns, a change at row 5, column 1
  // reports row 5, columns 3 to 4.
  emit dataChanged(index(topLeft.row(), SourceColumns()),
                   index(bottomRight.row(), columnCount() - 1));
}

int ColumnsProxyModel::SourceColumns() const {
  return sourceModel() ? sourceModel()->columnCount() : 0;
}

bool ColumnsProxyModel::IsCalculated(const QModelIndex& index) const {
  // Only the top level has calculated columns, so the column alone tells.
  return index.isValid() && index.model() == this && index.column() >= SourceColumns();
}

int ColumnsProxyModel::columnCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return SourceColumns() + calculatedColumnCount();
}

QModelIndex ColumnsProxyModel::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() ||
      column >= columnCount())
    return QModelIndex();
  // The source has no such column to map to, so the index is made here; row and column are all
  // data() needs.
  if (column >= SourceColumns()) return createIndex(row, column);
  return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex ColumnsProxyModel::parent(const QModelIndex& child) const {
  if (IsCalculated(child)) return QModelIndex();
  return QIdentityProxyModel::parent(child);
}

QModelIndex ColumnsProxyModel::sibling(int row, int column, const QModelIndex& index) const {
  // Going through index() lets a step from a source cell reach a calculated cell of the same row.
  return this->index(row, column, index.parent());
}

QModelIndex ColumnsProxyModel::mapToSource(const QModelIndex& proxyIndex) const {
  // A calculated cell has no source cell, so callers must expect an invalid index here.
  if (IsCalculated(proxyIndex)) return QModelIndex();
  return QIdentityProxyModel::mapToSource(proxyIndex);
}

QVariant ColumnsProxyModel::data(const QModelIndex& index, int role) const {
  if (!IsCalculated(index)) return QIdentityProxyModel::data(index, role);
  // Other roles return before the expression is evaluated, which spares the work for fonts,
  // colours and the like.
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::ToolTipRole)
    return QVariant();
  const RowExpression& expression = *columns_[index.column() - SourceColumns()].expression;
  Variant value;
  QString failure;
  const bool ok = expression.Evaluate(index.row(), QModelIndex(), value, failure);
  // The tooltip tells why a cell is blank: a failed evaluation shows its message here and nothing
  // under the display and edit roles.
  if (role == Qt::ToolTipRole) return ok ? QVariant() : QVariant(failure);
  return ok ? VariantToModel(value) : QVariant();
}

bool ColumnsProxyModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (IsCalculated(index)) return false;
  return QIdentityProxyModel::setData(index, value, role);
}

QVariant ColumnsProxyModel::headerData(int section, Qt::Orientation orientation,
                                       int role) const {
  if (orientation == Qt::Horizontal && section >= SourceColumns() && section < columnCount()) {
    // The title also answers as the field name, so a reader of that role finds calculated columns
    // by title.
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == fieldNameRole_)
      return columns_[section - SourceColumns()].title;
    if (role == Qt::ToolTipRole) return calculatedColumnExpression(section - SourceColumns());
    return QVariant();
  }
  return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags ColumnsProxyModel::flags(const QModelIndex& index) const {
  // Without the editable flag views open no editor, in line with setData refusing these cells.
  if (IsCalculated(index)) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return QIdentityProxyModel::flags(index);
}

}  // namespace quor
