// SPDX-License-Identifier: MIT
// CountRecords on a streamed SQLite table, inside SQLite's scan on several connections at
// once: the same answers as one statement and as the steps through the records.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "db/table.h"
#include "tests/threads/count_ways.h"
#include "tests/sqlite_file.h"

namespace quor {
namespace {

class StoreCountOnThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_store_threads_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir + "/count.db";
    // 60,000 rows over rowids 1..60000: ranges for four threads, each several times. A
    // text in a number column on row 41234 makes a strict count fail there.
    testing::RunSqlOnFile(
        file,
        "CREATE TABLE t (n INTEGER, x FLOAT, name TEXT);"
        "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 60000)"
        " INSERT INTO t (rowid, n, x, name)"
        " SELECT i, i, CASE WHEN i = 41234 THEN 'oops' WHEN i % 7 = 0 THEN NULL"
        "  ELSE i * 0.5 END, 'n' || (i % 97) FROM s;");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Count(const std::string& condition, int threads, bool stepping, bool tolerant) {
    TTable table;
    table.SetDatabaseName(file);
    table.SetTableName("t");
    table.SetMemoryBudget(1);
    table.Open();
    return testing::CountOneWay(table, condition, threads, stepping, tolerant);
  }

  std::string dir, file;
};

TEST_F(StoreCountOnThreads, AnswersAsOneThreadAndAsTheSteps) {
  const char* conditions[] = {
      "n mod 3 = 0",
      "x * 2 > 1000 and Pos('7', name) > 0",
      "Length(UpperCase(name)) = 3",
      "1 / (n - 41234) > 0",
  };
  for (const char* condition : conditions) {
    for (bool tolerant : {true, false}) {
      const std::string expected = Count(condition, 1, true, tolerant);
      EXPECT_EQ(Count(condition, 1, false, tolerant), expected) << condition;
      EXPECT_EQ(Count(condition, 4, false, tolerant), expected) << condition;
    }
  }
}

}  // namespace
}  // namespace quor
