// SPDX-License-Identifier: MIT
#pragma once

// A one-line editor for expressions.
//
// It colours the text as it is typed, completes the names of functions, fields and
// variables (a function's call template and description are its tooltip), compiles the
// text at each change and underlines the token of a compile error (the message is the
// tooltip over it), shows the value on the current row of a model, and offers the entries
// of a history combo (Down key, or the context menu).
//
//   auto* edit = new quor::ExpressionEdit(this);
//   edit->setModel(tableModel);  // the fields, and the rows the preview is computed on
//   connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, edit,
//           [edit](const QModelIndex& i) { edit->setCurrentRow(i.row()); });
//   connect(edit, &quor::ExpressionEdit::accepted, ...);

#include <QPlainTextEdit>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <quor/export.h>
#include <quor/models/row_expression.h>

class QCompleter;
class QStandardItemModel;

namespace quor {

class ExpressionHighlighter;
class TQuorHistoryCombo;

class QUOR_EXPORT ExpressionEdit : public QPlainTextEdit {
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textEdited USER true)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged)
  Q_PROPERTY(QString preview READ preview NOTIFY previewChanged)
  Q_PROPERTY(int currentRow READ currentRow WRITE setCurrentRow NOTIFY currentRowChanged)
  Q_PROPERTY(QVariantMap variables READ variables WRITE setVariables NOTIFY variablesChanged)
  Q_PROPERTY(bool previewVisible READ previewVisible WRITE setPreviewVisible
                 NOTIFY previewVisibleChanged)
  Q_PROPERTY(bool allowFileFunctions READ allowFileFunctions WRITE setAllowFileFunctions
                 NOTIFY allowFileFunctionsChanged)

 public:
  explicit ExpressionEdit(QWidget* parent = nullptr);
  ~ExpressionEdit() override;

  QString text() const;
  void setText(const QString& text);

  // The model whose header names the fields and whose current row the preview reads.
  QAbstractItemModel* model() const { return model_; }
  void setModel(QAbstractItemModel* model);
  int currentRow() const { return currentRow_; }
  QVariantMap variables() const { return variables_; }
  void setVariables(const QVariantMap& variables);
  bool previewVisible() const { return previewVisible_; }
  void setPreviewVisible(bool visible);
  // Whether the text may call the functions with files, disks and the system, as
  // TQuor::SetAllowFileFunctions sets it (true at first). Off, such a call is a compile
  // error (underlined, errorMessage names it) and nothing is previewed.
  bool allowFileFunctions() const { return expression_.AllowFileFunctions(); }
  void setAllowFileFunctions(bool allow);

  // The history combo whose entries are offered.
  TQuorHistoryCombo* historyCombo() const;
  void setHistoryCombo(TQuorHistoryCombo* combo);
  // The entries offered: the expressions of the history combo, in its order.
  QStringList historyEntries() const;
  // Shows the history entries in a popup; choosing one replaces the text.
  void showHistory();
  QCompleter* historyCompleter() const { return historyCompleter_; }

  // The compile error of the text; empty when it compiles.
  QString errorMessage() const { return error_.message; }
  // 0-based first character and length of the underlined stretch; length 0 without error.
  int errorStart() const;
  int errorLength() const;
  // The value on the current row as text, or the message of its failure; empty when there
  // is no row, no text or an error.
  QString preview() const { return preview_; }

  QCompleter* completer() const { return completer_; }
  ExpressionHighlighter* highlighter() const { return highlighter_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 public slots:
  void setCurrentRow(int row);

 signals:
  // The text changed, by the user or by setText.
  void textEdited(const QString& text);
  // Enter was pressed while no completion list was open.
  void accepted();
  void errorChanged(const QString& message);
  void previewChanged(const QString& preview);
  void currentRowChanged(int row);
  void variablesChanged(const QVariantMap& variables);
  void previewVisibleChanged(bool visible);
  void allowFileFunctionsChanged(bool allow);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void TextChanged();
  void Recompile();
  void UpdatePreview();
  void FillCompletions();
  void Complete();
  void InsertCompletion(const QString& name);
  // The name the cursor stands after: its 0-based start and the part before the cursor.
  QString WordBeforeCursor(int& start) const;
  QStringList FieldNames() const;

  ExpressionHighlighter* highlighter_;
  QCompleter* completer_;
  QStandardItemModel* completions_;
  QCompleter* historyCompleter_;
  QStandardItemModel* historyItems_;
  QPointer<QAbstractItemModel> model_;
  QPointer<TQuorHistoryCombo> history_;
  QList<QMetaObject::Connection> modelConnections_;
  QVariantMap variables_;
  RowExpression expression_;
  ExpressionError error_;
  QString preview_;
  int currentRow_ = -1;
  bool previewVisible_ = true;
};

}  // namespace quor

namespace Quor = quor;
