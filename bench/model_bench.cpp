// SPDX-License-Identifier: MIT
// How long a new condition or a new calculated column holds the GUI thread, on a
// QStandardItemModel of 200,000 orders shown in a QTableView (offscreen): the time inside
// setCondition / setColumnExpression, then the time the view's delayed layout takes in the
// events that follow, for conditions that keep many rows, few rows, or nearly every row.
//
//   QT_QPA_PLATFORM=offscreen build/bin/quor_model_bench [--rows=200000] [--repeat=3]

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "models/columns_proxy_model.h"
#include "models/filter_proxy_model.h"

namespace {

int rows = 200000;
int repeat = 3;

// The same orders in an SQLite table in memory, read whole by a QSqlTableModel.
void FillTable(QSqlTableModel& model) {
  QSqlQuery q(model.database());
  q.exec("CREATE TABLE orders (Id INTEGER, Customer TEXT, Amount REAL, State TEXT)");
  q.exec("WITH RECURSIVE n(r) AS (SELECT 0 UNION ALL SELECT r + 1 FROM n WHERE r + 1 < " +
         QString::number(rows) +
         ") INSERT INTO orders SELECT r + 1, 'Customer ' || (r % 977), "
         "((r * 7919) % 10000) / 10.0, "
         "CASE r % 4 WHEN 0 THEN 'open' WHEN 1 THEN 'paid' WHEN 2 THEN 'sent' ELSE 'closed' "
         "END FROM n");
  model.setTable("orders");
  model.select();
  while (model.canFetchMore()) model.fetchMore();
}

// Orders: a number, a customer, an amount and a state, spread so that the conditions below
// keep different shares of the rows.
void Fill(QStandardItemModel& model) {
  model.setColumnCount(4);
  model.setHorizontalHeaderLabels({"Id", "Customer", "Amount", "State"});
  model.setRowCount(rows);
  static const char* const kStates[] = {"open", "paid", "sent", "closed"};
  for (int r = 0; r < rows; ++r) {
    model.setData(model.index(r, 0), r + 1);
    model.setData(model.index(r, 1), QString("Customer %1").arg(r % 977));
    model.setData(model.index(r, 2), (r * 7919) % 10000 / 10.0);
    model.setData(model.index(r, 3), QString(kStates[r % 4]));
  }
}

struct Timing {
  double inCall = 0;   // milliseconds inside the call
  double after = 0;    // milliseconds of the events that follow (the view's layout)
};

Timing Measure(const std::function<void()>& call) {
  Timing t;
  QElapsedTimer timer;
  timer.start();
  call();
  t.inCall = timer.nsecsElapsed() / 1e6;
  timer.restart();
  QCoreApplication::processEvents();
  t.after = timer.nsecsElapsed() / 1e6;
  return t;
}

void Report(const char* what, const std::function<void()>& call) {
  Timing best{1e18, 1e18};
  for (int i = 0; i < repeat; ++i) {
    const Timing t = Measure(call);
    if (t.inCall + t.after < best.inCall + best.after) best = t;
  }
  std::printf("%-52s %9.1f ms in the call %8.1f ms after %9.1f ms in all\n", what, best.inCall,
              best.after, best.inCall + best.after);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--rows=", 7) == 0) rows = std::atoi(argv[i] + 7);
    if (std::strncmp(argv[i], "--repeat=", 9) == 0) repeat = std::max(1, std::atoi(argv[i] + 9));
  }
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStandardItemModel source;
  Fill(source);
  std::printf("%d rows\n", rows);

  quor::FilterProxyModel filter;
  filter.setSourceModel(&source);
  QTableView view;
  view.setModel(&filter);
  view.resize(800, 600);
  view.show();
  QCoreApplication::processEvents();

  // Each pair alternates between two conditions so that every call changes the rows shown.
  struct Pair {
    const char* name;
    const char* first;
    const char* second;
  };
  const Pair pairs[] = {
      {"half the rows <-> the other half", "State = 'open' or State = 'paid'",
       "State = 'sent' or State = 'closed'"},
      {"every row <-> a tenth", "Amount >= 0", "Amount < 100"},
      {"a text function, a quarter <-> a fifth", "Copy(Customer, 10, 1) = '1'",
       "Id mod 5 = 0"},
      {"few rows change", "Id > 10", "Id > 20"},
  };
  for (const Pair& p : pairs) {
    bool second = false;
    Report(p.name, [&] {
      filter.setCondition(second ? p.second : p.first);
      second = !second;
    });
  }

  // The same on a QSqlTableModel.
  {
    QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "orders");
    db.setDatabaseName(":memory:");
    db.open();
  }
  QSqlTableModel sql(nullptr, QSqlDatabase::database("orders"));
  FillTable(sql);
  quor::FilterProxyModel sqlFilter;
  sqlFilter.setSourceModel(&sql);
  QTableView sqlView;
  sqlView.setModel(&sqlFilter);
  sqlView.resize(800, 600);
  sqlView.show();
  QCoreApplication::processEvents();
  for (const Pair& p : pairs) {
    bool second = false;
    Report((std::string("QSqlTableModel: ") + p.name).c_str(), [&] {
      sqlFilter.setCondition(second ? p.second : p.first);
      second = !second;
    });
  }

  quor::ColumnsProxyModel columns;
  columns.setSourceModel(&source);
  QTableView columnsView;
  columnsView.setModel(&columns);
  columnsView.resize(800, 600);
  columnsView.show();
  columns.addColumn("Total", "Amount * 1.2");
  QCoreApplication::processEvents();
  bool second = false;
  Report("a calculated column's new expression", [&] {
    columns.setColumnExpression(0, second ? "Amount * 1.2" : "Customer + ' ' + State");
    second = !second;
  });
  return 0;
}
