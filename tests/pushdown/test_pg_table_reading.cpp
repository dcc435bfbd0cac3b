// SPDX-License-Identifier: MIT
// A PostgreSQL table opens whatever its own and its columns' names hold, and a table that
// streams knows how many rows it has after a look beyond its last one.

#include <gtest/gtest.h>

#include <string>

#include "db/db_consts.h"
#include "postgres/pg_table.h"
#include "rtl/exceptions.h"
#include "tests/pushdown/pg_server.h"

namespace quor {
namespace {

class PgTableReading : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    uri_ = testing::PgServerUri(setupError_);
    if (!uri_.empty() &&
        !testing::RunPgSql(uri_,
                           "SET client_min_messages TO warning; "
                           "DROP SCHEMA IF EXISTS quor_reading CASCADE; "
                           "DROP SCHEMA IF EXISTS \"quor\"\"odd\" CASCADE; "
                           "CREATE SCHEMA quor_reading",
                           setupError_))
      uri_.clear();
  }
  void SetUp() override { ASSERT_FALSE(uri_.empty()) << "no PostgreSQL server: " << setupError_; }

  static std::string uri_;
  static std::string setupError_;
};

std::string PgTableReading::uri_;
std::string PgTableReading::setupError_;

// Quotes in a table's, a schema's or a column's name are part of the name; the table opens,
// reads its rows, and counts on the server with a condition on such a column.
TEST_F(PgTableReading, NamesHoldingQuotesOpen) {
  std::string why;
  ASSERT_TRUE(testing::RunPgSql(uri_,
                                "CREATE SCHEMA \"quor\"\"odd\"; "
                                "CREATE TABLE \"quor\"\"odd\".\"say \"\"hi\"\"\" "
                                "(\"a\"\"b\" int4, \"\"\"\" text); "
                                "INSERT INTO \"quor\"\"odd\".\"say \"\"hi\"\"\" VALUES "
                                "(1, 'one'), (2, 'two'), (3, 'three')",
                                why))
      << why;
  TPgTable table;
  table.SetConnection(uri_);
  table.SetTableName("quor\"odd.say \"hi\"");
  ASSERT_NO_THROW(table.Open());
  ASSERT_EQ(table.FieldCount(), 2);
  EXPECT_EQ(table.Fields(0)->FieldName(), "a\"b");
  EXPECT_EQ(table.Fields(1)->FieldName(), "\"");
  ASSERT_EQ(table.RecordCount(), 3);
  table.Last();
  EXPECT_EQ(table.Fields(0)->AsString(), "3");
  EXPECT_EQ(table.Fields(1)->AsString(), "three");
  EXPECT_EQ(table.CountRowsWhere(table.ColumnName(table.Fields(0)) + " >= 2"), 2);

  // Fields the application declares by such names find their columns.
  TPgTable declared;
  declared.SetConnection(uri_);
  declared.SetTableName("quor\"odd.say \"hi\"");
  declared.AddField("\"", TFieldType::ftString, 20);
  ASSERT_NO_THROW(declared.Open());
  declared.First();
  EXPECT_EQ(declared.Fields(0)->AsString(), "one");
}

// A look at a row beyond the last one of a table that streams fetches nothing; the table
// still counts all its rows, neither the position looked at nor none.
TEST_F(PgTableReading, StreamedTableCountsItsRowsAfterALookBeyondTheEnd) {
  const int rows = 2500;  // more than one fetch of rows, not a whole number of them
  std::string why;
  ASSERT_TRUE(testing::RunPgSql(uri_,
                                "CREATE TABLE quor_reading.numbers AS SELECT n::int4 AS n "
                                "FROM generate_series(1, " + std::to_string(rows) + ") n",
                                why))
      << why;
  for (const int beyond : {rows, rows + 1, rows + 500, rows + 5000}) {
    SCOPED_TRACE(beyond);
    TPgTable table;
    table.SetConnection(uri_);
    table.SetTableName("quor_reading.numbers");
    table.SetMemoryBudget(1);
    table.Open();
    ASSERT_FALSE(table.HoldsAllRecords());
    EXPECT_THROW(table.SetRecordIndex(beyond), EDatabaseError);
    EXPECT_EQ(table.RecordCount(), rows);
    table.Last();
    EXPECT_EQ(table.Fields(0)->AsInteger(), rows);
  }
  // A look at the last rows' window, a fetch that comes back short, counts them too.
  TPgTable table;
  table.SetConnection(uri_);
  table.SetTableName("quor_reading.numbers");
  table.SetMemoryBudget(1);
  table.Open();
  table.SetRecordIndex(rows - 10);
  EXPECT_EQ(table.Fields(0)->AsInteger(), rows - 9);
  EXPECT_EQ(table.RecordCount(), rows);
}

}  // namespace
}  // namespace quor
