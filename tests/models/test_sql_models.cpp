// SPDX-License-Identifier: MIT
// The proxies over Qt's SQL models on the sample table: the filter keeps as many records as
// `quor count` counts for the same condition, follows edits of the table, and calculated
// columns show the values the engine computes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTemporaryDir>
#include <memory>

#include "models/columns_proxy_model.h"
#include "models/filter_proxy_model.h"

namespace quor {
namespace {

// Directory of the quor program and of the sample table PLANETKY.DB: QUOR_BIN_DIR if it is set and
// not empty, otherwise the current directory.
QString BinDir() {
  const QString dir = qEnvironmentVariable("QUOR_BIN_DIR");
  return dir.isEmpty() ? QDir::currentPath() : dir;
}

// The records of the sample table `quor count` counts for the condition.
int QuorCount(const QString& condition) {
  // Runs the program as a separate process to get a count that owes nothing to the proxies. It
  // yields -1 on failure, which cannot be mistaken for a count, as 0 is a valid one.
  QProcess quor;
  // The arguments go to the process as a list, without a shell, so the quotes and > signs of a
  // condition arrive unchanged.
  quor.start(BinDir() + "/quor",
             {"count", "--table", BinDir() + "/PLANETKY.DB", condition});
  // The -1 waits without a time limit. A program that cannot be started also ends here, since
  // waitForFinished() then returns false.
  if (!quor.waitForFinished(-1) || quor.exitCode() != 0) return -1;
  bool ok = false;
  const int n = QString::fromUtf8(quor.readAllStandardOutput()).trimmed().toInt(&ok);
  return ok ? n : -1;
}

// Qt's SQL models load rows in batches when the driver cannot tell the size of a result, as with
// SQLite. Until the rest is fetched, rowCount() gives just the rows loaded so far and would not
// match a count over the table.
void FetchAll(QAbstractItemModel& model) {
  while (model.canFetchMore(QModelIndex())) model.fetchMore(QModelIndex());
}

// A connection of its own to a copy of the sample table, which the tests may change.
class SqlModelTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves this method at once, and GoogleTest then skips the test body but still
  // runs TearDown().
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString file = dir_.filePath("PLANETKY.DB");
    ASSERT_TRUE(QFile::copy(BinDir() + "/PLANETKY.DB", file));
    // Registered under a name, so the default connection of the process stays untouched.
    db_ = QSqlDatabase::addDatabase("QSQLITE", connection_);
    db_.setDatabaseName(file);
    ASSERT_TRUE(db_.open()) << db_.lastError().text().toStdString();
  }
  // The order matters: Qt warns that a connection is still in use if it is removed while a
  // QSqlDatabase refers to it. The models are locals of the test bodies, so they are gone before
  // this runs.
  void TearDown() override {
    db_.close();
    // Lets go of the handle held by the fixture, which close() alone does not do.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connection_);
  }

  // Gives the caller a fully loaded model of the copied table. It uses the fixture's connection,
  // so it must be destroyed before TearDown().
  std::unique_ptr<QSqlTableModel> TableModel() {
    auto model = std::make_unique<QSqlTableModel>(nullptr, db_);
    model->setTable("PLANETKY");
    // Edits stay in the model until submitAll(), so a test can check the filter against unsaved
    // changes first and saved ones afterwards.
    model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    EXPECT_TRUE(model->select());
    FetchAll(*model);
    return model;
  }

  const QString connection_ = "quor-models-test";
  // Deletes the copy of the table with the fixture, after TearDown() has closed the database file.
  QTemporaryDir dir_;
  QSqlDatabase db_;
};

// Field names appear here in varying case and with or without the "T." prefix, so the comparison
// covers name lookup as well as the functions.
const char* const kConditions[] = {
    "Between(Planet,5,10)",
    "Between(Planet,5,10) or Between(Planet,500,510)",
    "WordCount(Autor)>2",
    "Copy(Source,1,1)='E'",
    "Pos('ren',Name)>0",
    "Century(T.Date)=19",
    "Year(EPOCHA)=2022 and DMOTION>0.25",
    "Name=''",
};

// Runs the same conditions over an editable table model and a plain query model, since the filter
// must not depend on which of the two supplies the records.
TEST_F(SqlModelTest, TheFilterKeepsAsManyRecordsAsQuorCountCounts) {
  auto table = TableModel();
  QSqlQueryModel query;
  query.setQuery("SELECT * FROM PLANETKY", db_);
  FetchAll(query);
  // Confirms that both models are fully loaded before their counts are compared with anything.
  ASSERT_EQ(table->rowCount(), query.rowCount());
  FilterProxyModel onTable, onQuery;
  onTable.setSourceModel(table.get());
  onQuery.setSourceModel(&query);
  for (const char* condition : kConditions) {
    const int expected = QuorCount(condition);
    // Stops if the program failed, so -1 is not reported as a wrong count of the filter.
    ASSERT_GE(expected, 0) << condition;
    ASSERT_TRUE(onTable.setCondition(condition)) << condition;
    ASSERT_TRUE(onQuery.setCondition(condition)) << condition;
    EXPECT_EQ(onTable.rowCount(), expected) << condition;
    EXPECT_EQ(onQuery.rowCount(), expected) << condition;
  }
}

TEST_F(SqlModelTest, EditsOfTheTableUpdateTheFilter) {
  auto table = TableModel();
  FilterProxyModel filter;
  filter.setSourceModel(table.get());
  ASSERT_TRUE(filter.setCondition("Between(Planet,5,10)"));
  // The planets 5, 6, 7, 8, 9 and 10.
  ASSERT_EQ(filter.rowCount(), 6);
  const int planet = table->fieldIndex("PLANET");

  // Record 1 (Ceres) takes number 7, record 7 takes number 70000.
  ASSERT_TRUE(table->setData(table->index(0, planet), 7));
  ASSERT_TRUE(table->setData(table->index(6, planet), 70000));
  // One record entered and one left, so the count alone proves little. The next check shows that
  // Ceres, at source row 0, is now the first row kept.
  EXPECT_EQ(filter.rowCount(), 6);
  EXPECT_EQ(filter.index(0, planet).data().toInt(), 7);

  // A new record, then one removed; the filter follows the saved table as well.
  QSqlRecord record = table->record();
  record.setValue("PLANET", 9999999);
  record.setValue("Name", "Test");
  // Row -1 appends the record at the end.
  ASSERT_TRUE(table->insertRecord(-1, record));
  ASSERT_TRUE(filter.setCondition("Name='Test' or Between(Planet,5,10)"));
  // The six kept before, plus the new record, which passes by its name.
  EXPECT_EQ(filter.rowCount(), 7);
  ASSERT_TRUE(table->submitAll()) << table->lastError().text().toStdString();
  // A successful submitAll() selects the table again, so the model is back to its first batch.
  FetchAll(*table);
  EXPECT_EQ(filter.rowCount(), 7);
  ASSERT_TRUE(table->removeRows(1, 1));  // Pallas, not kept: nothing changes
  // With manual submit, a removed row keeps its place until submitAll(). Row 4 is therefore still
  // planet 5, although row 1 was removed just before.
  ASSERT_TRUE(table->removeRows(4, 1));  // planet 5
  ASSERT_TRUE(table->submitAll());
  FetchAll(*table);
  // Seven less planet 5: Ceres as 7, then 6, 8, 9, 10 and the new record.
  EXPECT_EQ(filter.rowCount(), 6);
}

TEST_F(SqlModelTest, ABadConditionKeepsTheFilterOnTheTable) {
  auto table = TableModel();
  FilterProxyModel filter;
  filter.setSourceModel(table.get());
  ASSERT_TRUE(filter.setCondition("Century(T.Date)=19"));
  QSignalSpy errors(&filter, &FilterProxyModel::conditionError);
  // In this text "T.Dat" covers characters 9 to 13, which gives the start 9 and length 5 below,
  // while the message points to its end, 13, and quotes the name without the prefix.
  EXPECT_FALSE(filter.setCondition("Century(T.Dat)=19"));
  ASSERT_EQ(errors.count(), 1);
  EXPECT_EQ(errors[0][0].toString(),
            QString::fromUtf8("Error in position 13  : Nezn\u00E1my identifik\u00E1tor \"Dat\""));
  EXPECT_EQ(errors[0][1].toInt(), 9);
  EXPECT_EQ(errors[0][2].toInt(), 5);
  EXPECT_EQ(filter.rowCount(), QuorCount("Century(T.Date)=19"));
}

TEST_F(SqlModelTest, CalculatedColumnsFollowTheirRows) {
  auto table = TableModel();
  ColumnsProxyModel columns;
  columns.setSourceModel(table.get());
  // Taken before columns are added. Calculated columns follow those of the source, so Year has
  // this index and Label the next one.
  const int sourceColumns = table->columnCount();
  ASSERT_TRUE(columns.addColumn("Year", "Year(T.Date)"));
  // Joins text with a number: planet 2 gives "PALLAS/2".
  ASSERT_TRUE(columns.addColumn("Label", "UpperCase(Name)+'/'+Planet"));
  QSignalSpy errors(&columns, &ColumnsProxyModel::expressionError);
  // Refused with one error and not added, so the column count below grows by two, not three.
  EXPECT_FALSE(columns.addColumn("Bad", "Year(Nothing)"));
  EXPECT_EQ(errors.count(), 1);
  ASSERT_EQ(columns.columnCount(), sourceColumns + 2);
  EXPECT_EQ(columns.headerData(sourceColumns, Qt::Horizontal).toString(), "Year");
  EXPECT_EQ(columns.index(0, sourceColumns).data().toInt(), 1801);
  EXPECT_EQ(columns.index(1, sourceColumns + 1).data().toString(), "PALLAS/2");
  // A source column still reads through.
  EXPECT_EQ(columns.index(0, table->fieldIndex("Name")).data().toString(), "Ceres");

  // The edit touches the Name column of the source. Views of Label would show the old text unless
  // the proxy also reports the calculated column as changed.
  QSignalSpy changed(&columns, &QAbstractItemModel::dataChanged);
  ASSERT_TRUE(table->setData(table->index(1, table->fieldIndex("Name")), "Palla"));
  EXPECT_EQ(columns.index(1, sourceColumns + 1).data().toString(), "PALLA/2");
  // The change may arrive as several signals, so all are searched. args[1] is the bottom right
  // corner of each changed range.
  bool calculatedReported = false;
  for (const auto& args : changed)
    calculatedReported |= args[1].value<QModelIndex>().column() == sourceColumns + 1;
  EXPECT_TRUE(calculatedReported);

  // A filter over the calculated column.
  FilterProxyModel filter;
  filter.setSourceModel(&columns);
  ASSERT_TRUE(filter.setCondition("T.Year=1801"));  // Year alone is the function
  // The program reads the sample table, not the copy edited here. The counts still agree because
  // the edit changed a name and no date.
  EXPECT_EQ(filter.rowCount(), QuorCount("Year(T.Date)=1801"));
}

}  // namespace
}  // namespace quor
