// SPDX-License-Identifier: MIT
// CountRecords on a streamed SQLite table computes the records inside SQLite's own scan.
// It must answer what stepping through the records with AsBoolean answers, for every kind
// of stored value, with and without a row filter, tolerant of failures or not, and fail
// where that fails, with the same error, leaving the current record where it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "db/table.h"
#include "engine/quor.h"
#include "engine/run_limits.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "tests/sqlite_file.h"

namespace quor {
namespace {

// A table that tells whether its store counted inside SQLite.
class CountingTable : public TTable {
 public:
  int inStore = 0;
  bool CountInStore(const std::vector<int>& columns, const RecordTest& test,
                    StoreCount& result) override {
    const bool done = TTable::CountInStore(columns, test, result);
    inStore += done;
    return done;
  }
};

class CountInStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_store_count_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir + "/count.db";
    // Numbers, nulls, texts where numbers are declared, integers beyond 32 bits, dates as
    // text and as Julian days, Unicode text; rowids with gaps and out of order.
    testing::RunSqlOnFile(
        file,
        "CREATE TABLE t (id INTEGER, amount FLOAT, name TEXT, born DATE, flag BOOLEAN);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599)"
        " INSERT INTO t (rowid, id, amount, name, born, flag)"
        " SELECT i * 7 + 3,"
        "  CASE i % 11 WHEN 3 THEN NULL WHEN 5 THEN 5000000000 + i WHEN 7 THEN 'x' || i"
        "   ELSE i END,"
        "  CASE i % 13 WHEN 2 THEN NULL WHEN 4 THEN 'abc' WHEN 6 THEN '12.5' ELSE i * 0.25 END,"
        "  CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'Žluťoučký ' || i ELSE 'name' || i END,"
        "  CASE i % 4 WHEN 0 THEN '2020-02-' || (10 + i % 18) WHEN 1 THEN 2459000.5 + i"
        "   WHEN 2 THEN NULL ELSE 'no date' END,"
        "  i % 3 = 0"
        " FROM n ORDER BY random();");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The count, or the error it raised, on the table read as asked: streamed through a
  // tiny budget or read whole, stepping record by record (a progress handler asks for
  // that) or not.
  std::string Count(const std::string& condition, bool streamed, bool stepping, bool tolerant,
                    const std::string& rowFilter = "", int* inStore = nullptr) {
    CountingTable table;
    table.SetDatabaseName(file);
    table.SetTableName("t");
    table.SetMemoryBudget(streamed ? 1 : TTable::kDefaultMemoryBudget);
    if (!rowFilter.empty()) table.SetRowFilter(rowFilter, {Variant::FromInteger(100)});
    table.Open();
    EXPECT_EQ(table.WindowRows() > 0, streamed);
    // The count comes back to the record it started on.
    table.First();
    table.Next();
    table.Next();
    const std::string before = table.FieldByName("name")->AsString();
    TQuor quor;
    quor.SetDataSet(&table);
    quor.SetNullOnCalcError(tolerant);
    quor.SetThreads(1);
    if (stepping) quor.OnProgress = [](TComponent*, int32_t) {};
    std::string outcome;
    try {
      quor.SetExpression(condition);
      outcome = std::to_string(quor.CountRecords());
    } catch (const Exception& e) {
      outcome = std::string(e.ClassName()) + ": " + e.Message();
    }
    EXPECT_EQ(table.FieldByName("name")->AsString(), before) << condition;
    if (inStore) *inStore = table.inStore;
    return outcome;
  }

  std::string dir, file;
};

TEST_F(CountInStore, AnswersAsTheRecordByRecordCount) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const char* conditions[] = {
      "id > 100",
      "amount < 50 and id <> 7",
      "amount = ''",
      "name = ''",
      "Pos('ť', name) > 0",
      "UpperCase(name) > 'NAME3'",
      "Year(born) = 2020",
      "born > 45000",
      "flag",
      "id / (id - 300) > 0",
      "amount * 2 > 100 or name = 'name10'",
      "Length(String(id)) > 3",
      "Cond(id > 500, 'x', true)",
      "Random(10) < 20",
  };
  const std::string filters[] = {"", "\"id\" > ?101 OR \"amount\" IS NULL"};
  int differing = 0;
  for (const std::string& filter : filters) {
    for (const char* condition : conditions) {
      for (bool tolerant : {true, false}) {
        const std::string expected = Count(condition, true, true, tolerant, filter);
        const std::string whole = Count(condition, false, false, tolerant, filter);
        int inStore = 0;
        const std::string actual = Count(condition, true, false, tolerant, filter, &inStore);
        if ((actual != expected || whole != expected) && ++differing <= 5)
          ADD_FAILURE() << condition << (tolerant ? "" : " (strict)") << " filter '" << filter
                        << "': streamed " << actual << ", in memory " << whole
                        << " instead of " << expected;
        // Counted inside SQLite unless the program must step (Random draws in order).
        EXPECT_EQ(inStore, std::string(condition).find("Random") == std::string::npos ? 1 : 0)
            << condition;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(CountInStore, AStopRequestedBeforehandStopsIt) {
  CountingTable table;
  table.SetDatabaseName(file);
  table.SetTableName("t");
  table.SetMemoryBudget(1);
  table.Open();
  std::atomic<bool> stop{true};
  TQuor quor;
  quor.SetDataSet(&table);
  quor.SetCancelFlag(&stop);
  quor.SetExpression("id > 3");
  try {
    quor.CountRecords();
    ADD_FAILURE() << "counted although a stop was asked for";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), SQuorCancelled);
  }
  stop = false;
  EXPECT_EQ(std::to_string(quor.CountRecords()), Count("id > 3", true, true, true));
  EXPECT_GE(table.inStore, 1);
}

}  // namespace
}  // namespace quor
