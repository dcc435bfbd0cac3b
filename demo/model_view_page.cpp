// SPDX-License-Identifier: MIT
#include "demo/model_view_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSqlError>
#include <QSqlTableModel>
#include <QTableView>
#include <QVBoxLayout>

#include "editor/expression_edit.h"
#include "models/columns_proxy_model.h"
#include "models/filter_proxy_model.h"
#include "demo/progress_run.h"
#include "ui/shown_messages.h"

namespace quor::demo {
namespace {

// Builds a page over a chain of models: a read-only SQLite table feeds a model with a calculated
// column, which feeds the filter the view shows. Text typed in the condition editor goes to the
// filter when it has no error, under a progress dialog that can cancel the pass. Signals of the
// editor and of the filter lead back to one status line. The view's current row goes the other
// way, to the editor. The models rest on a named database connection, so teardown runs from the
// view back to the connection.
constexpr const char* kStartCondition = "Century(T.Date)=19 and Pos('a',Name)>0";
constexpr const char* kCalculatedTitle =
    QT_TRANSLATE_NOOP("quor::demo::ModelViewPage", "Discovered");
constexpr const char* kCalculatedExpression = "Year(T.Date)";

}  // namespace

ModelViewPage::ModelViewPage(const QString& databaseFile, QWidget* parent) : QWidget(parent) {
  // One connection per page: several windows may be open at once.
  connectionName_ = QStringLiteral("quor-demo-model-view-%1").arg(quintptr(this), 0, 16);
  {
    // The block ends this local handle before the rest of the page is built; Qt expects no handle
    // to be left when the connection is removed.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    db.setDatabaseName(databaseFile);
    // Connect options count only if they are set before open().
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
  }
  table_ = new QSqlTableModel(this, QSqlDatabase::database(connectionName_, false));
  table_->setTable(QStringLiteral("PLANETKY"));
  table_->setEditStrategy(QSqlTableModel::OnManualSubmit);
  // For SQLite, select() loads only a first batch of rows. The loop below fetches the rest,
  // because the status line and the progress bar's maximum use rowCount(), which counts fetched
  // rows only.
  table_->select();
  while (table_->canFetchMore()) table_->fetchMore();

  columns_ = new ColumnsProxyModel(this);
  columns_->setSourceModel(table_);
  columns_->addColumn(tr(kCalculatedTitle), kCalculatedExpression);
  filter_ = new FilterProxyModel(this);
  filter_->setSourceModel(columns_);

  auto* explanation = new QLabel(
      tr("Qt's QSqlTableModel over the sample table, a calculated column \"%1\" = %2 from a "
         "ColumnsProxyModel, and a FilterProxyModel whose condition is typed below. Every "
         "edit that compiles filters at once; an error is underlined where it is.")
          .arg(tr(kCalculatedTitle), kCalculatedExpression),
      this);
  explanation->setWordWrap(true);

  auto* conditionLabel = new QLabel(tr("&Condition:"), this);
  condition_ = new ExpressionEdit(this);
  condition_->setObjectName(QStringLiteral("ModelViewCondition"));
  // The editor gets the unfiltered model, so the row numbers passed to it must be rows of
  // columns_, not of the view.
  condition_->setModel(columns_);
  conditionLabel->setBuddy(condition_);

  view_ = new QTableView(this);
  view_->setModel(filter_);
  view_->setTabKeyNavigation(false);  // Tab leaves the table for the next control
  view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 4);
  view_->verticalHeader()->hide();
  // The calculated column first after the name, where it is seen without scrolling.
  QHeaderView* header = view_->horizontalHeader();
  const int nameColumn = table_->fieldIndex(QStringLiteral("Name"));
  // Visual positions are looked up before each move because the first move shifts them. With Name
  // at 0 and the calculated column at 5, the first move puts 5 in front and Name at 1; the second
  // brings Name back to 0, giving 0, 5, 1, 2 and so on.
  header->moveSection(header->visualIndex(columns_->columnCount() - 1), 0);
  header->moveSection(header->visualIndex(nameColumn), 0);

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("ModelViewStatus"));
  status_->setWordWrap(true);

  auto* conditionRow = new QHBoxLayout;
  conditionRow->addWidget(conditionLabel);
  conditionRow->addWidget(condition_, 1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 6, 6, 6);
  column->addWidget(explanation);
  column->addLayout(conditionRow);
  column->addWidget(status_);
  column->addWidget(view_, 1);

  connect(condition_, &ExpressionEdit::textEdited, this, &ModelViewPage::ConditionEdited);
  connect(condition_, &ExpressionEdit::errorChanged, this, &ModelViewPage::ShowStatus);
  connect(filter_, &QAbstractItemModel::rowsInserted, this, &ModelViewPage::ShowStatus);
  connect(filter_, &QAbstractItemModel::rowsRemoved, this, &ModelViewPage::ShowStatus);
  connect(filter_, &QAbstractItemModel::layoutChanged, this, &ModelViewPage::ShowStatus);
  connect(filter_, &QAbstractItemModel::modelReset, this, &ModelViewPage::ShowStatus);
  // setModel() gives the view a new selection model, so this connection has to come after it.
  connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &ModelViewPage::CurrentRowChanged);

  condition_->setText(kStartCondition);
  view_->setCurrentIndex(filter_->index(0, nameColumn));
  ShowStatus();
}

ModelViewPage::~ModelViewPage() {
  // The child widgets and models would otherwise be deleted by the base destructor, after the
  // connection is gone. Each object goes before the one it reads from, and the table's query ends
  // before close() and removeDatabase().
  delete view_;
  delete filter_;
  delete columns_;
  delete table_;
  QSqlDatabase::database(connectionName_, false).close();
  QSqlDatabase::removeDatabase(connectionName_);
}

void ModelViewPage::ConditionEdited() {
  // A text that does not compile leaves the filter as it was; the edit marks the error.
  if (condition_->errorMessage().isEmpty()) FilterWithProgress(condition_->text());
  // Called directly too, since an edit may keep the same rows or leave the error unchanged.
  ShowStatus();
}

void ModelViewPage::FilterWithProgress(const QString& condition) {
  // The filter computes the condition on every row before it shows the rows kept; its
  // reports move the bar, and Cancel leaves the rows of the condition before.
  ProgressRun run(this, tr("Filtering the records ..."), QStringLiteral("ModelViewProgress"),
                  filter_->sourceModel()->rowCount(), kProgressDelayMs);
  run.OnReport = OnFilterProgress;
  // The lambda holds a reference to the local run, so it is disconnected before this method
  // returns.
  const QMetaObject::Connection reports =
      connect(filter_, &FilterProxyModel::progress, this, [this, &run](int done, int) {
        if (run.Report(done)) filter_->cancel();
      });
  filter_->setCondition(condition);
  disconnect(reports);
}

void ModelViewPage::ShowStatus() {
  const QString error = condition_->errorMessage();
  QPalette p = status_->palette();
  // The normal colour is taken from the page, as the label's own palette may still hold the red of
  // an earlier error.
  p.setColor(QPalette::WindowText, error.isEmpty() ? palette().color(QPalette::WindowText)
                                                   : QColor(192, 0, 0));
  status_->setPalette(p);
  // An error hides the count. Past this return the text has no error, so a difference from the
  // filter's condition can be read below as a cancelled pass.
  if (!error.isEmpty()) {
    status_->setText(ShownMessage(error));
    return;
  }
  QString text = tr("%1 of %2 records").arg(filter_->rowCount()).arg(table_->rowCount());
  // After a Cancel the table shows what the condition before kept.
  if (filter_->condition() != condition_->text())
    text += QLatin1Char(' ') + tr("(filtering cancelled: the condition before stays in force)");
  status_->setText(text);
}

void ModelViewPage::CurrentRowChanged(const QModelIndex& current) {
  // If the filter keeps source rows 2, 5 and 9, the view's row 1 becomes row 5 for the editor.
  condition_->setCurrentRow(filter_->mapToSource(current).row());
}

}  // namespace quor::demo
