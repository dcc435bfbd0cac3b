// SPDX-License-Identifier: MIT
// A count reads one snapshot of its table while others write: the rows the server counts
// for certain and the rows Quor computes come from the same committed state.
//
// Every row of the table holds 'zzz' or 'žžž', and `t > 'm'` holds on both; the server
// decides the ASCII text, Quor the other. A writer moves the border between the two in
// each transaction, so every committed state has all the rows on one side or the other:
// a count that reads two states counts some rows twice or not at all.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/quor.h"
#include "postgres/pg_table.h"
#include "pushdown/table_pushdown.h"
#include "rtl/exceptions.h"
#include "tests/pushdown/pg_server.h"
#include "tests/pushdown/quor_program.h"

namespace quor {
namespace {

constexpr int kRows = 20000;
constexpr const char* kTable = "quor_snapshot.swap";
constexpr const char* kCondition = "t > 'm'";

// Rows up to `border` hold 'zzz', the others 'žžž'; only the rows that change are written.
std::string MoveBorder(int border) {
  const std::string b = std::to_string(border);
  return "UPDATE quor_snapshot.swap SET t = CASE WHEN id <= " + b +
         " THEN 'zzz' ELSE '\xC5\xBE\xC5\xBE\xC5\xBE' END WHERE (id <= " + b +
         ") <> (t = 'zzz')";
}

class PgSnapshot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    uri_ = testing::PgServerUri(setupError_);
    if (uri_.empty()) return;
    if (!testing::RunPgSql(uri_,
                           "SET client_min_messages TO warning; "
                           "DROP SCHEMA IF EXISTS quor_snapshot CASCADE; "
                           "CREATE SCHEMA quor_snapshot; "
                           "CREATE TABLE quor_snapshot.swap (id int4 PRIMARY KEY, t text); "
                           "INSERT INTO quor_snapshot.swap SELECT g, 'zzz' "
                           "FROM generate_series(1, " + std::to_string(kRows) + ") g; " +
                               MoveBorder(kRows / 2) + "; ANALYZE quor_snapshot.swap",
                           setupError_))
      uri_.clear();
  }
  void SetUp() override { ASSERT_FALSE(uri_.empty()) << "no PostgreSQL server: " << setupError_; }
  void TearDown() override {
    std::string why;
    EXPECT_TRUE(testing::RunPgSql(uri_, MoveBorder(kRows / 2), why)) << why;
  }

  static std::string uri_;
  static std::string setupError_;
};

std::string PgSnapshot::uri_;
std::string PgSnapshot::setupError_;

// The rows read and the server's count of the certain ones agree although a transaction
// commits between the two, for a table read whole and for a streamed one.
TEST_F(PgSnapshot, ServerCountAndRowsReadComeFromOneState) {
  for (const int64_t budget : {TPgTable::kDefaultMemoryBudget, int64_t{1}}) {
    SCOPED_TRACE(budget);
    TPgTable table;
    table.SetConnection(uri_);
    table.SetTableName(kTable);
    table.SetMemoryBudget(budget);
    table.Open();
    TQuor compiler;
    compiler.SetDataSet(&table);
    compiler.SetExpression(kCondition);
    compiler.Compile();
    const pushdown::Translation translation =
        pushdown::TranslateForTable(*compiler.CompiledProgram(), table, true);
    compiler.SetDataSet(nullptr);
    ASSERT_FALSE(translation.sure.empty());
    table.Close();
    table.SetRowFilter("(" + translation.where + ") AND NOT " + translation.sure,
                       translation.parameters);
    table.Open();
    ASSERT_EQ(table.HoldsAllRecords(), budget > 1);

    std::string why;
    ASSERT_TRUE(testing::RunPgSql(uri_, MoveBorder(kRows / 4), why)) << why;
    const int64_t counted = table.CountRowsWhere(translation.sure);
    TQuor quor;
    quor.SetDataSet(&table);
    quor.SetExpression(kCondition);
    EXPECT_EQ(counted + quor.CountRecords(), kRows) << "counted by the server: " << counted;
    // What the table holds is still the state it opened on, after a count the server
    // refuses too.
    EXPECT_THROW(table.CountRowsWhere("no_such_column > 0"), EDatabaseError);
    EXPECT_EQ(table.CountRowsWhere(translation.sure), counted);
    EXPECT_EQ(counted + quor.CountRecords(), kRows);
    table.Close();
    ASSERT_TRUE(testing::RunPgSql(uri_, MoveBorder(kRows / 2), why)) << why;
  }
}

// quor count and quor select with push-down, while another connection keeps moving rows
// between the two sides in transactions of its own: every answer is the whole table.
TEST_F(PgSnapshot, CountsAndSelectsBesideAWriterSeeEveryRow) {
  std::atomic<bool> stop{false};
  std::atomic<int> commits{0};
  std::atomic<bool> done{false};
  std::string writerError;
  std::thread writer([&] {
    PGconn* conn = PQconnectdb(uri_.c_str());
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> border(0, kRows);
    // Bounded in time by the readers, and in work by a number of transactions.
    for (int i = 0; i < 100000 && !stop.load() && PQstatus(conn) == CONNECTION_OK; ++i) {
      PGresult* r = PQexec(conn, MoveBorder(border(random)).c_str());
      const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      PQclear(r);
      if (!ok) break;
      ++commits;
    }
    writerError = PQerrorMessage(conn);
    PQfinish(conn);
    done = true;
  });
  // The readers start once the writer is under way.
  while (commits.load() == 0 && !done.load())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string table = "--table " + testing::ShellQuoted(uri_ + ":" + kTable) + " ";
  const std::string condition = testing::ShellQuoted(kCondition);
  for (int run = 0; run < 6; ++run) {
    SCOPED_TRACE(run);
    EXPECT_EQ(testing::RunQuor("count " + table + condition), std::to_string(kRows) + "\n");
  }
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const std::string rows = testing::RunQuor("select " + table + "--columns id " + condition);
    int lines = 0;
    for (char c : rows) lines += c == '\n';
    EXPECT_EQ(lines, kRows + 1);  // and the header
  }
  stop = true;
  writer.join();
  EXPECT_GT(commits.load(), 0) << writerError;
}

}  // namespace
}  // namespace quor
