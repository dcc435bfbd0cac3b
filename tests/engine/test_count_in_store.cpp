// SPDX-License-Identifier: MIT
// CountRecords on a streamed SQLite table computes the records inside SQLite's own scan.
// It must answer what stepping through the records with AsBoolean answers, for every kind
// of stored value, with and without a row filter, tolerant of failures or not, and fail
// where that fails, with the same error, leaving the current record where it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <random>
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

// A table that tells whether its store counted inside SQLite, and on how many threads.
class CountingTable : public TTable {
 public:
  int inStore = 0;
  int testsMade = 0;
  bool CountInStore(const std::vector<int>& columns, int threads,
                    const RecordTestMaker& makeTest, StoreCount& result) override {
    std::atomic<int> made{0};
    const bool done = TTable::CountInStore(
        columns, threads,
        [&] {
          ++made;
          return makeTest();
        },
        result);
    inStore += done;
    testsMade = made;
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
    // text and as Julian days, Unicode text; rowids with gaps, out of order
    // and spread wide, so that a count on threads cuts them into many ranges.
    testing::RunSqlOnFile(
        file,
        "CREATE TABLE t (id INTEGER, amount FLOAT, name TEXT, born DATE, flag BOOLEAN);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 599)"
        " INSERT INTO t (rowid, id, amount, name, born, flag)"
        " SELECT i * 7919 + 3,"
        "  CASE i % 11 WHEN 3 THEN NULL WHEN 5 THEN 5000000000 + i WHEN 7 THEN 'x' || i"
        "   ELSE i END,"
        "  CASE i % 13 WHEN 2 THEN NULL WHEN 4 THEN 'abc' WHEN 6 THEN '12.5' ELSE i * 0.25 END,"
        "  CASE i % 5 WHEN 0 THEN NULL WHEN 1 THEN 'Žluťoučký ' || i ELSE 'name' || i END,"
        "  CASE i % 4 WHEN 0 THEN '2020-02-' || (10 + i % 18) WHEN 1 THEN 2459000.5 + i"
        "   WHEN 2 THEN NULL ELSE 'no date' END,"
        "  i % 3 = 0"
        " FROM n ORDER BY random();"
        // Next to the least rowid there is, and the greatest.
        "INSERT INTO t (rowid, id, amount, name) VALUES"
        " (-9223372036854775807, 7000000001, 1.5, 'least'),"
        " (9223372036854775807, 7000000002, 2.5, 'greatest');");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The count, or the error it raised, on the table read as asked: streamed through a
  // tiny budget or read whole, stepping record by record (a progress handler asks for
  // that) or not, on `threads` threads at most.
  std::string Count(const std::string& condition, bool streamed, bool stepping, bool tolerant,
                    const std::string& rowFilter = "", int threads = 1,
                    CountingTable* counted = nullptr, bool fuse = true,
                    const std::vector<Variant>& constants = {}) {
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
    quor.SetThreads(threads);
    quor.SetFuse(fuse);
    for (size_t i = 0; i < constants.size(); ++i)
      quor.AddVariable("C" + std::to_string(i), constants[i]);
    if (stepping) quor.OnProgress = [](TComponent*, int32_t) {};
    std::string outcome;
    try {
      quor.SetExpression(condition);
      outcome = std::to_string(quor.CountRecords());
    } catch (const Exception& e) {
      outcome = std::string(e.ClassName()) + ": " + e.Message();
    }
    EXPECT_EQ(table.FieldByName("name")->AsString(), before) << condition;
    if (counted) {
      counted->inStore = table.inStore;
      counted->testsMade = table.testsMade;
    }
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
      const bool inOrder = std::string(condition).find("Random") != std::string::npos;
      for (bool tolerant : {true, false}) {
        // The reference: the plain program, stepping record by record.
        const std::string expected =
            Count(condition, true, true, tolerant, filter, 1, nullptr, false);
        const std::string whole = Count(condition, false, false, tolerant, filter);
        // On one thread, one statement; on three, ranges of rowids on three connections.
        for (int threads : {1, 3}) {
          CountingTable counted;
          const std::string actual =
              Count(condition, true, false, tolerant, filter, threads, &counted);
          if ((actual != expected || whole != expected) && ++differing <= 5)
            ADD_FAILURE() << condition << (tolerant ? "" : " (strict)") << " filter '"
                          << filter << "', " << threads << " threads: streamed " << actual
                          << ", in memory " << whole << " instead of " << expected;
          // Counted inside SQLite unless the program must step (Random draws in order).
          EXPECT_EQ(counted.inStore, inOrder ? 0 : 1) << condition;
          if (!inOrder) {
            EXPECT_EQ(counted.testsMade, threads) << condition;
          }
        }
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

// Generated conditions on every column, counted inside SQLite on one thread and on three,
// give what the plain program of pushes and calls gives stepping through the records, with
// the constants read from variables.
TEST_F(CountInStore, GeneratedConditionsAsThePlainProgram) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const char* const kColumns[] = {"id", "amount", "name", "born", "flag"};
  const char* const kOperators[] = {"=", "<>", "<", "<=", ">", ">=", "+", "*", "/"};
  const std::pair<const char*, Variant> kConstants[] = {
      {"0", Variant::FromInteger(0)},        {"100", Variant::FromInteger(100)},
      {"2.5", Variant::FromReal(2.5)},       {"0.1", Variant::FromReal(0.1)},
      {"1E300", Variant::FromReal(1e300)},   {"'name10'", Variant::FromText("name10")},
      {"''", Variant::FromText("")},         {"'Ž'", Variant::FromText("Ž")},
      {"True", Variant::FromLogical(true)},  {"Null", Variant::Null()},
      {"{1.1.2020}", Variant::FromDate(43831)}};
  // Each form with %F and %G for columns, %O for an operator and %A, %B for constants.
  const char* const kForms[] = {"%F %O %A",           "Between(%F, %A, %B)",
                                "%F %O %A and %G %O %B", "not (%F %O %A) or %G = %B",
                                "(%F %O %A) %O %B",   "Length(String(%F)) > %A",
                                "(%A %O %B) = %F"};
  std::mt19937_64 random(20261216);
  auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
  int differing = 0, completed = 0;
  for (int n = 0; n < 120; ++n) {
    std::string fused = kForms[pick(std::size(kForms))], plain;
    std::vector<Variant> constants;
    const size_t a = pick(std::size(kConstants)), b = pick(std::size(kConstants));
    const std::string column = kColumns[pick(std::size(kColumns))];
    const std::string other = kColumns[pick(std::size(kColumns))];
    const std::string op = kOperators[pick(std::size(kOperators))];
    plain = fused;
    auto fill = [](std::string& text, const char* mark, const std::string& by) {
      for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, 2, by);
    };
    for (std::string* text : {&fused, &plain}) {
      fill(*text, "%F", column);
      fill(*text, "%G", other);
      fill(*text, "%O", op);
    }
    fill(fused, "%A", kConstants[a].first);
    fill(fused, "%B", kConstants[b].first);
    fill(plain, "%A", "C0");
    fill(plain, "%B", "C1");
    constants = {kConstants[a].second, kConstants[b].second};
    for (bool tolerant : {true, false}) {
      const std::string expected =
          Count(plain, true, true, tolerant, "", 1, nullptr, false, constants);
      for (int threads : {1, 3}) {
        CountingTable counted;
        const std::string actual = Count(fused, true, false, tolerant, "", threads, &counted);
        // A count that completes was counted inside SQLite.
        if (actual.find_first_not_of("0123456789") == std::string::npos) {
          EXPECT_EQ(counted.inStore, 1) << fused;
          ++completed;
        }
        if (actual != expected && ++differing <= 5)
          ADD_FAILURE() << fused << (tolerant ? "" : " (strict)") << ", " << threads
                        << " threads: " << actual << " instead of " << expected;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(completed, 120);  // of 480 counts, most of them conditions that compute
}

// The store answers where the first record answered Stop lies in store order, and what
// it counted before it, however its rows were cut into ranges, and whatever bounds of
// the rowid the row filter sets.
// An id as a number; -1 for none (a null, or a text stored in the integer column).
double NumberOrNone(const Variant& id) { return id.IsNull() || id.IsText() ? -1 : id.AsReal(); }

TEST_F(CountInStore, StopsAtTheFirstRecordAnsweredStopInStoreOrder) {
  const std::string filters[] = {"", "\"id\" > ?101 OR \"amount\" IS NULL",
                                 "RowId > ?101 * 9000 AND rowid < 4000000"};
  for (const std::string& filter : filters) {
    // Where the records lie, from the table read whole.
    TTable whole;
    whole.SetDatabaseName(file);
    whole.SetTableName("t");
    if (!filter.empty()) whole.SetRowFilter(filter, {Variant::FromInteger(100)});
    whole.Open();
    std::vector<double> ids;
    for (whole.First(); !whole.Eof(); whole.Next())
      ids.push_back(NumberOrNone(whole.FieldByName("id")->AsVariant()));
    const int idColumn = whole.FieldByName("id")->StoreColumn();
    // The first record, one a third of the way, the last one (or the nearest before it
    // with an id: every id read is distinct).
    for (int stopAt : {0, static_cast<int>(ids.size()) / 3, static_cast<int>(ids.size()) - 1}) {
      while (ids[static_cast<size_t>(stopAt)] == -1) stopAt += stopAt == 0 ? 1 : -1;
      const double stopId = ids[static_cast<size_t>(stopAt)];
      int64_t yesBefore = 0;
      for (int i = 0; i < stopAt; ++i) yesBefore += ids[static_cast<size_t>(i)] > 250;
      for (int threads : {1, 3}) {
        CountingTable table;
        table.SetDatabaseName(file);
        table.SetTableName("t");
        table.SetMemoryBudget(1);
        if (!filter.empty()) table.SetRowFilter(filter, {Variant::FromInteger(100)});
        table.Open();
        TDataSet::StoreCount result;
        ASSERT_TRUE(table.CountInStore(
            {idColumn}, threads,
            [&]() -> TDataSet::RecordTest {
              return [&](const std::vector<Variant>& record) {
                const Variant& id = record[static_cast<size_t>(idColumn)];
                const double value = NumberOrNone(id);
                if (value == stopId) return TDataSet::RecordAnswer::Stop;
                return value > 250 ? TDataSet::RecordAnswer::Yes : TDataSet::RecordAnswer::No;
              };
            },
            result));
        EXPECT_EQ(table.testsMade, threads);
        EXPECT_EQ(result.stoppedAt, stopAt) << threads << " threads, filter '" << filter << "'";
        EXPECT_EQ(result.yes, yesBefore) << threads << " threads, filter '" << filter << "'";
      }
    }
  }
}

// With a write-ahead log a writer may commit while other connections read: the count
// keeps to the table's own connection, one statement in one snapshot.
TEST_F(CountInStore, AWriteAheadLogKeepsTheCountOnOneThread) {
  testing::RunSqlOnFile(file, "PRAGMA journal_mode = WAL;");
  CountingTable counted;
  EXPECT_EQ(Count("id > 100", true, false, true, "", 3, &counted),
            Count("id > 100", true, true, true));
  EXPECT_EQ(counted.inStore, 1);
  EXPECT_EQ(counted.testsMade, 1);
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
