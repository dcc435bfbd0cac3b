// SPDX-License-Identifier: MIT
// FilterProxyModel over a QStandardItemModel: which rows a condition keeps, how changes of
// the source reach the filter, and what a condition that does not compile leaves behind.

#include <gtest/gtest.h>

#include <QDate>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <functional>
#include <set>

#include "models/filter_proxy_model.h"

// Lists of names in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << text.toStdString(); }

namespace quor {
namespace {

// Records the rows whose values are read, to see which rows the filter computes.
class ReadCountingModel : public QStandardItemModel {
 public:
  using QStandardItemModel::QStandardItemModel;
  QVariant data(const QModelIndex& index, int role) const override {
    // Reads of the edit role are the ones recorded. Names() below asks for the display role, so
    // listing the shown rows leaves no trace here.
    if (role == Qt::EditRole) rowsRead.insert(index.row());
    return QStandardItemModel::data(index, role);
  }
  // Mutable because data() is const. Being a set, it tells which rows were read but not how often,
  // so two cells read on one row leave one entry. A test clears it just before the step it
  // measures.
  mutable std::set<int> rowsRead;
};

// Builds one source row in the order of the titles Name, Size, Born. Number and date are stored as
// int and QDate values rather than as text, so conditions can compare and compute with them.
QList<QStandardItem*> Row(const QString& name, int size, const QDate& born) {
  auto* date = new QStandardItem;
  date->setData(born, Qt::EditRole);
  auto* number = new QStandardItem;
  number->setData(size, Qt::EditRole);
  // The items have no owner yet; the model that takes the list by appendRow or insertRow owns them
  // from then on.
  return {new QStandardItem(name), number, date};
}

class FilterStandardModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Conditions name the columns by these titles, so Size stands for column 1 and Born for column
    // 2.
    source_.setHorizontalHeaderLabels({"Name", "Size", "Born"});
    source_.appendRow(Row("Ceres", 10, QDate(1801, 1, 1)));
    source_.appendRow(Row("Pallas", 5, QDate(1802, 3, 28)));
    source_.appendRow(Row("Juno", 3, QDate(1804, 9, 1)));
    source_.appendRow(Row("Vesta", 8, QDate(1807, 3, 29)));
    filter_.setSourceModel(&source_);
  }

  // Lists the first column as seen through the filter, in the filter's row order, so a comparison
  // checks both which rows are shown and their order.
  QStringList Names() const {
    QStringList names;
    for (int row = 0; row < filter_.rowCount(); ++row)
      names << filter_.index(row, 0).data().toString();
    return names;
  }

  // Declared before the filter so that it is destroyed after it: the filter never outlives the
  // source it is attached to.
  ReadCountingModel source_;
  FilterProxyModel filter_;
};

// The cases run on one filter without a reset between them, so each condition also has to replace
// the rows left by the case before.
TEST_F(FilterStandardModelTest, KeepsTheRowsOnWhichTheConditionIsTrue) {
  const struct {
    const char* condition;
    QStringList names;
  } cases[] = {
      {"", {"Ceres", "Pallas", "Juno", "Vesta"}},
      {" \t ", {"Ceres", "Pallas", "Juno", "Vesta"}},  // blanks only: no condition either
      {"Size>4", {"Ceres", "Pallas", "Vesta"}},
      {"size > 4 and T.Name<>'Vesta'", {"Ceres", "Pallas"}},  // names ignore case
      {"Year(Born)>=1804", {"Juno", "Vesta"}},                // QDate values are dates
      {"Copy(Name,1,1)='P' or Size=3", {"Pallas", "Juno"}},
      {"Size/0>1", {}},        // nor does a computation that fails
  };
  for (const auto& c : cases) {
    // True means that the condition was accepted, not that it could be computed: Size/0>1
    // compiles, is accepted and then shows no row.
    ASSERT_TRUE(filter_.setCondition(c.condition)) << c.condition;
    EXPECT_EQ(Names(), c.names) << c.condition;
  }
}

TEST_F(FilterStandardModelTest, InsertedRemovedAndChangedRowsUpdateTheFilter) {
  ASSERT_TRUE(filter_.setCondition("Size>4"));
  // Hebe goes between Ceres and Pallas and must appear there in the filter as well. Iris, with
  // size 1, must stay hidden.
  source_.insertRow(1, Row("Hebe", 9, QDate(1847, 7, 1)));
  source_.appendRow(Row("Iris", 1, QDate(1847, 8, 13)));
  EXPECT_EQ(Names(), QStringList({"Ceres", "Hebe", "Pallas", "Vesta"}));

  source_.removeRow(0);  // Ceres
  EXPECT_EQ(Names(), QStringList({"Hebe", "Pallas", "Vesta"}));

  // With Ceres gone the source rows are Hebe 0, Pallas 1, Juno 2, Vesta 3 and Iris 4, which is
  // what the indexes here count on.
  source_.setData(source_.index(1, 1), 1, Qt::EditRole);   // Pallas shrinks
  source_.setData(source_.index(2, 1), 20, Qt::EditRole);  // Juno grows
  EXPECT_EQ(Names(), QStringList({"Hebe", "Juno", "Vesta"}));
}

TEST_F(FilterStandardModelTest, AChangeIsComputedOnlyOnTheRowsItTouches) {
  ASSERT_TRUE(filter_.setCondition("Size>4"));
  ASSERT_EQ(Names(), QStringList({"Ceres", "Pallas", "Vesta"}));
  source_.rowsRead.clear();
  source_.setData(source_.index(2, 1), 7, Qt::EditRole);
  // Source row 2 is Juno, whose size goes from 3 to 7. Had the filter computed its other rows
  // again, their numbers would be in the set too.
  EXPECT_EQ(source_.rowsRead, std::set<int>({2}));
  EXPECT_EQ(Names(), QStringList({"Ceres", "Pallas", "Juno", "Vesta"}));

  source_.rowsRead.clear();
  source_.appendRow(Row("Hebe", 9, QDate(1847, 7, 1)));
  // Four rows stood before, so the appended one is row 4.
  EXPECT_EQ(source_.rowsRead, std::set<int>({4}));
}

TEST_F(FilterStandardModelTest, ABadConditionKeepsThePreviousFilterAndIsReported) {
  ASSERT_TRUE(filter_.setCondition("Size>4"));
  QSignalSpy errors(&filter_, &FilterProxyModel::conditionError);
  QSignalSpy changes(&filter_, &FilterProxyModel::conditionChanged);
  const struct {
    const char* condition;
    const char* message;
    // The place to mark in the condition, counted from 1. It can differ from the position in the
    // message: for Sise the message gives 4, the end of the name, while the mark covers characters
    // 1 to 4. For "Size>" it is 6, just past the five characters, with length 0.
    int start, length;
  } cases[] = {
      {"Sise>4", "Error in position 4  : Unknown identifier \"Sise\"", 1, 4},
      {"Size>", "Error in position 6  : Missing operand.", 6, 0},
      {"Between(Size,5,)", "Error in position 16  : Missing operand.", 16, 1},
  };
  for (const auto& c : cases) {
    // Emptied for each case, so that the count of 1 below belongs to this condition alone.
    errors.clear();
    EXPECT_FALSE(filter_.setCondition(c.condition)) << c.condition;
    ASSERT_EQ(errors.count(), 1) << c.condition;
    EXPECT_EQ(filter_.condition(), "Size>4");
    EXPECT_EQ(Names(), QStringList({"Ceres", "Pallas", "Vesta"})) << c.condition;
    EXPECT_EQ(errors[0][0].toString(), c.message);
    EXPECT_EQ(errors[0][1].toInt(), c.start) << c.condition;
    EXPECT_EQ(errors[0][2].toInt(), c.length) << c.condition;
    EXPECT_EQ(filter_.errorMessage(), c.message);
  }
  // Counted over all three refusals: a condition that is turned down must not be announced as a
  // change.
  EXPECT_EQ(changes.count(), 0);

  // The next good condition clears the error.
  EXPECT_TRUE(filter_.setCondition("Size<4"));
  EXPECT_EQ(filter_.errorMessage(), "");
  EXPECT_EQ(Names(), QStringList({"Juno"}));
}

TEST_F(FilterStandardModelTest, ColumnsOfTheSourceBindTheConditionAnew) {
  ASSERT_TRUE(filter_.setCondition("Size=5"));
  EXPECT_EQ(Names(), QStringList({"Pallas"}));
  // The columns swap their titles: Size now names the third column.
  source_.setHorizontalHeaderLabels({"Name", "Born", "Size"});
  // Juno now has 5 under the new Size column. Pallas keeps its 5 in column 1, but that column is
  // titled Born now, so Pallas must drop out.
  source_.setData(source_.index(2, 2), 5, Qt::EditRole);  // Juno's third cell
  EXPECT_EQ(Names(), QStringList({"Juno"}));

  // No column offers the field: every row shows until one does again.
  QSignalSpy errors(&filter_, &FilterProxyModel::conditionError);
  source_.setHorizontalHeaderLabels({"Name", "Mass", "Born"});
  // At least one error is asked for rather than an exact number, since the titles of several
  // columns change in this call; the last error is the one that describes the final titles.
  ASSERT_FALSE(errors.isEmpty());
  EXPECT_EQ(errors.last()[0].toString(), "Error in position 4  : Unknown identifier \"Size\"");
  EXPECT_EQ(filter_.rowCount(), 4);
  // The text of the condition is kept while it can't be bound. That lets it take hold again below,
  // without another setCondition, once a column is titled Size.
  EXPECT_EQ(filter_.condition(), "Size=5");
  source_.setHorizontalHeaderLabels({"Name", "Size", "Born"});
  // Size is column 1 again, where Pallas has 5 and Juno still 3. The 5 written for Juno sits in
  // the third column, now Born.
  EXPECT_EQ(Names(), QStringList({"Pallas"}));
}

// A source of 1004 rows: the four above, then "A1".."A1000" whose size is their number.
class FilterLargeModelTest : public FilterStandardModelTest {
 protected:
  void SetUp() override {
    FilterStandardModelTest::SetUp();
    for (int i = 1; i <= 1000; ++i)
      source_.appendRow(Row(QString("A%1").arg(i), i, QDate(1900, 1, 1)));
    filter_.setProgressInterval(100);
    // The starting point of the tests on this fixture: the four named rows have sizes up to 10, so
    // just the last five rows are shown.
    ASSERT_TRUE(filter_.setCondition("Size>995"));
    ASSERT_EQ(Names(), QStringList({"A996", "A997", "A998", "A999", "A1000"}));
  }
};

TEST_F(FilterLargeModelTest, ANewConditionIsComputedOnEveryRowUnderProgressReports) {
  std::vector<int> done;
  int reportedTotal = 0;
  QObject::connect(&filter_, &FilterProxyModel::progress, [&](int rows, int total) {
    done.push_back(rows);
    reportedTotal = total;
  });
  source_.rowsRead.clear();
  ASSERT_TRUE(filter_.setCondition("Size<4"));
  // With 1004 rows and an interval of 100 there are ten reports. The last four rows don't fill an
  // interval and bring no report of their own.
  EXPECT_EQ(done, std::vector<int>({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
  EXPECT_EQ(reportedTotal, 1004);
  EXPECT_EQ(source_.rowsRead.size(), 1004u);
  EXPECT_EQ(Names(), QStringList({"Juno", "A1", "A2", "A3"}));
  // The filter took the verdicts computed under the progress: it reads no row again.
  source_.rowsRead.clear();
  // Makes the filter decide on its rows anew. The empty record afterwards shows that it did so
  // from verdicts it had kept.
  filter_.invalidate();
  EXPECT_EQ(Names(), QStringList({"Juno", "A1", "A2", "A3"}));
  EXPECT_TRUE(source_.rowsRead.empty());
}

TEST_F(FilterLargeModelTest, CancelKeepsTheConditionBeforeAndItsRows) {
  QSignalSpy cancelled(&filter_, &FilterProxyModel::conditionCancelled);
  QSignalSpy changes(&filter_, &FilterProxyModel::conditionChanged);
  QSignalSpy errors(&filter_, &FilterProxyModel::conditionError);
  QSignalSpy removed(&filter_, &QAbstractItemModel::rowsRemoved);
  QSignalSpy inserted(&filter_, &QAbstractItemModel::rowsInserted);
  QSignalSpy layouts(&filter_, &QAbstractItemModel::layoutChanged);
  int reports = 0;
  const auto connection = QObject::connect(&filter_, &FilterProxyModel::progress, [&] {
    // Cancels from inside the progress signal, while setCondition is still running further up the
    // call stack.
    if (++reports == 3) filter_.cancel();
  });
  source_.rowsRead.clear();
  // False here although the condition compiles. The signals tell the two cases apart:
  // conditionCancelled is sent and conditionError is not.
  EXPECT_FALSE(filter_.setCondition("Size<4"));
  EXPECT_EQ(reports, 3) << "the computation stops at the report that cancelled it";
  // The cells the condition reads are copied from the source in one pass before the
  // computation: cancel stops the computation, not that pass.
  ASSERT_EQ(cancelled.count(), 1);
  EXPECT_EQ(cancelled[0][0].toString(), "Size<4");
  EXPECT_EQ(changes.count(), 0);
  EXPECT_EQ(errors.count(), 0);
  EXPECT_EQ(removed.count() + inserted.count() + layouts.count(), 0) << "the rows stay";
  EXPECT_EQ(filter_.condition(), "Size>995");
  EXPECT_EQ(Names(), QStringList({"A996", "A997", "A998", "A999", "A1000"}));
  // The condition before still follows the source's changes.
  source_.setData(source_.index(0, 1), 2000, Qt::EditRole);
  // Ceres, now 2000, passes Size>995 and comes first because it is source row 0. Under the
  // cancelled Size<4 it would be hidden.
  EXPECT_EQ(Names(), QStringList({"Ceres", "A996", "A997", "A998", "A999", "A1000"}));

  // cancel() outside a computation does nothing; the next condition applies.
  QObject::disconnect(connection);
  filter_.cancel();
  EXPECT_TRUE(filter_.setCondition("Size<4"));
  EXPECT_EQ(Names(), QStringList({"Juno", "A1", "A2", "A3"}));
  // Still the one from before: the idle cancel() sent no signal, and it did not linger to stop the
  // condition that followed.
  EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(FilterLargeModelTest, WhatHappensUnderTheProgressIsTakenIntoAccount) {
  const struct {
    const char* name;
    std::function<void(QStandardItemModel& source, FilterProxyModel& filter)> underProgress;
    bool applied;
    QString condition;
    QStringList names;
  } cases[] = {
      {"a source row removed", [](QStandardItemModel& source, FilterProxyModel&) { source.removeRow(1004 - 1); },
       true, "Size>996", {"A997", "A998", "A999"}},
      {"a source value changed",
       [](QStandardItemModel& source, FilterProxyModel&) {
         // Juno is source row 2. Its size of 3 fails Size>996 and the new 999 passes, so a verdict
         // on the old value must not survive to the end.
         source.setData(source.index(2, 1), 999);
       },
       true, "Size>996", {"Juno", "A997", "A998", "A999", "A1000"}},
      {"a newer condition", [](QStandardItemModel&, FilterProxyModel& filter) { filter.setCondition("Size=7"); },
       false, "Size=7", {"A7"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    source_.clear();
    // Clearing the source drops its titles as well as its rows. Running SetUp again rebuilds all
    // 1004 rows and puts Size>995 back in force, so no case sees what the one before left.
    SetUp();
    int reports = 0;
    const auto connection = QObject::connect(&filter_, &FilterProxyModel::progress, [&] {
      // Acts at the second report and at no other. This matters for the newer condition, whose own
      // computation can report to this same handler: the count is past 2 by then, so it doesn't
      // start yet another one.
      if (++reports == 2) c.underProgress(source_, filter_);
    });
    // The outer call returns false when a newer condition set during its progress has taken its
    // place; changes to the source rows leave it true.
    EXPECT_EQ(filter_.setCondition("Size>996"), c.applied);
    QObject::disconnect(connection);
    EXPECT_EQ(filter_.condition(), c.condition);
    EXPECT_EQ(Names(), c.names);
  }
}

TEST_F(FilterLargeModelTest, ANewConditionReachesTheViewsInOneStepWhenManyRowsChange) {
  // The order of the cases matters, as each starts from the rows the one before left. Size > 990
  // adds the single run A991 to A995 to the five rows shown, and Size > 995 takes it away again.
  // The 502 even sizes are the 500 among A1 to A1000 plus Ceres with 10 and Vesta with 8.
  const struct {
    const char* condition;
    int shown;
    bool oneLayout;  // many runs of rows change: one layout change; else row signals
  } cases[] = {
      {"Size > 990", 10, false},
      {"Size > 995", 5, false},
      {"Size mod 2 = 0", 502, true},
      {"Size mod 3 = 0", 334, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    QSignalSpy removed(&filter_, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&filter_, &QAbstractItemModel::rowsInserted);
    QSignalSpy layouts(&filter_, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&filter_, &QAbstractItemModel::modelReset);
    ASSERT_TRUE(filter_.setCondition(c.condition));
    EXPECT_EQ(filter_.rowCount(), c.shown);
    if (c.oneLayout) {
      // Either a layout change or a reset will do, but exactly one of them, and no row signals
      // beside it.
      EXPECT_EQ(layouts.count() + resets.count(), 1);
      EXPECT_EQ(removed.count() + inserted.count(), 0);
    } else {
      EXPECT_EQ(layouts.count() + resets.count(), 0);
      EXPECT_GE(removed.count() + inserted.count(), 1);
      EXPECT_LE(removed.count() + inserted.count(), 2);
    }
  }
}

TEST_F(FilterLargeModelTest, ConditionsThatDependOnTheOrderOfTheRowsAreComputedToo) {
  // Random and Now are computed row after row on the model's thread.
  ASSERT_TRUE(filter_.setCondition("Random(1) = 0 and Size < 4"));
  EXPECT_EQ(Names(), QStringList({"Juno", "A1", "A2", "A3"}));
  ASSERT_TRUE(filter_.setCondition("Now > 0 and Size > 998"));
  EXPECT_EQ(Names(), QStringList({"A999", "A1000"}));
}

// Without a source there are no columns to bind, and a condition that names none still compiles
// and is kept. There are simply no rows to show.
TEST(FilterWithoutSource, TakesAConditionOfConstants) {
  FilterProxyModel filter;
  EXPECT_TRUE(filter.setCondition("1 = 1"));
  EXPECT_EQ(filter.condition(), "1 = 1");
  EXPECT_EQ(filter.rowCount(), 0);
}

}  // namespace
}  // namespace quor
