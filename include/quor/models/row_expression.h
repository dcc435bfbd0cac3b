// SPDX-License-Identifier: MIT
#pragma once

// An expression compiled once against the columns of a Qt item model and computed on any
// of its rows. Field names are the model's horizontal header texts (under a role of the
// caller's choice); a field is read from the cell of its column on the row computed.

#include <QAbstractItemModel>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/engine/bindings.h>
#include <quor/engine/program.h>
#include <quor/engine/run_limits.h>
#include <quor/rtl/variant.h>

namespace quor {

struct Frame;

// A compile error as the editor and the signals report it.
struct ExpressionError {
  QString message;
  int start = 0;   // 1-based first character of the token in error; 0 when none is known
  int length = 0;  // characters of that token; 0 at the end of the text
  int position = 0;  // where the message says the compiler stopped
};

class QUOR_EXPORT RowExpression : private Bindings {
 public:
  RowExpression();
  ~RowExpression() override;
  RowExpression(const RowExpression&) = delete;
  RowExpression& operator=(const RowExpression&) = delete;

  // Compiles `text` for the model's columns, the names being the header data of `nameRole`
  // and the values those of `valueRole`, and for the variables. On success the new program
  // replaces the one held and true comes back; on failure the one held stays and `error`
  // tells why. An empty text compiles to an empty expression. Never raises.
  bool Compile(const QString& text, const QAbstractItemModel* model, int nameRole,
               int valueRole, const QVariantMap& variables, ExpressionError& error);
  // Forgets the program: the expression becomes empty.
  void Clear();
  bool Empty() const { return program_.Empty(); }
  const QString& Text() const { return text_; }
  // The model columns the program reads, in slot order.
  const std::vector<int>& Columns() const { return columns_; }
  bool ReadsColumn(int column) const;
  // The compiled program and the values of the variables it reads, by slot: what a
  // computation on other threads shares (the program is never changed by a run).
  const Program& CompiledProgram() const { return program_; }
  const std::vector<Variant>& VariableValues() const { return variableValues_; }
  // Whether the functions with files, disks and the system compile (true at first), as
  // TQuor::SetAllowFileFunctions sets it; taken by the next Compile.
  void SetAllowFileFunctions(bool allow) { allowFileFunctions_ = allow; }
  bool AllowFileFunctions() const { return allowFileFunctions_; }

  // Computes the expression on the row (a child of `parent`). Answers false, with the
  // message in `failure`, when the computation fails; never raises.
  bool Evaluate(int row, const QModelIndex& parent, Variant& result, QString& failure) const;
  // Whether the row satisfies the expression: an empty expression accepts every row; a
  // value that is not logical, a null value or a failure rejects it.
  bool Accepts(int row, const QModelIndex& parent) const;
  // The same, telling in `failed` whether the row was rejected because its computation
  // failed or gave a value that is not logical, and in `message` (when given) why.
  bool Accepts(int row, const QModelIndex& parent, bool* failed, QString* message = nullptr) const;
  // The stop request the computations keep to, inside their long work too (none at
  // first): once it is due, Evaluate fails with its error. It must outlive its use here.
  void SetCancellation(const RunCancellation* stop);

 private:
  // Bindings: the fields of the row being computed.
  int FieldSlot(const std::string& name) override;
  const Variant& FieldValue(int slot, Variant& scratch) const override;
  int RecordFieldCount() const override;
  std::string RecordFieldText(int index) const override;

  QString text_;
  Program program_;
  QPointer<const QAbstractItemModel> model_;
  int nameRole_ = Qt::DisplayRole;
  int valueRole_ = Qt::EditRole;
  bool allowFileFunctions_ = true;
  std::vector<int> columns_;                 // column by field slot
  std::vector<Variant> variableValues_;      // by variable slot
  std::vector<std::string> variableNames_;
  std::unique_ptr<Frame> frame_;
  // The row being computed.
  mutable int row_ = -1;
  mutable QModelIndex parent_;
};

}  // namespace quor
