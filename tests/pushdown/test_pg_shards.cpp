// SPDX-License-Identifier: MIT
// Beyond one machine: the sample table split between two PostgreSQL servers and read
// through a third, whose partitioned table has the two as postgres_fdw foreign tables.
// Counts agree with the table read whole, and each shard computes the pushed condition.

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <string>
#include <vector>

#include "engine/quor.h"
#include "postgres/pg_table.h"
#include "postgres/pg_values.h"
#include "pushdown/table_pushdown.h"
#include "tests/pushdown/counting.h"
#include "tests/pushdown/pg_server.h"

namespace quor {
namespace {

// Planet numbers below this live on the first shard; the rest, nulls among them, on the
// second.
constexpr const char* kSplit = "3550";

class PgShards : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    coordinator_ = testing::PgServerUri(setupError_);
    if (coordinator_.empty()) return;
    std::string sql =
        "SET client_min_messages TO warning; CREATE EXTENSION IF NOT EXISTS postgres_fdw; "
        "DROP SCHEMA IF EXISTS quor_shard CASCADE; CREATE SCHEMA quor_shard; ";
    const char* kDelete[] = {"\"PLANET\" IS NULL OR \"PLANET\" >= ", "\"PLANET\" < "};
    for (int i = 0; i < 2; ++i) {
      const std::string dir = testing::ShardServerDir(i, setupError_);
      const std::string shard = testing::PgUriOf(dir);
      if (dir.empty() ||
          !testing::RunPgSql(shard, "CREATE SCHEMA IF NOT EXISTS quor_shard", setupError_) ||
          !testing::CopySqliteTableToPg(testing::SampleFile(), "PLANETKY", shard,
                                        "quor_shard.planets", setupError_) ||
          !testing::RunPgSql(shard,
                             std::string("DELETE FROM quor_shard.planets WHERE ") + kDelete[i] +
                                 kSplit + "; ANALYZE quor_shard.planets",
                             setupError_)) {
        coordinator_.clear();
        return;
      }
      const std::string server = i == 0 ? "shard_a" : "shard_b";
      sql += "DROP SERVER IF EXISTS " + server + " CASCADE; CREATE SERVER " + server +
             " FOREIGN DATA WRAPPER postgres_fdw OPTIONS (host '" + dir +
             "', dbname 'postgres'); CREATE USER MAPPING FOR postgres SERVER " + server +
             " OPTIONS (user 'postgres'); ";
    }
    // The coordinator's table takes its columns from a copy of the sample table.
    if (!testing::CopySqliteTableToPg(testing::SampleFile(), "PLANETKY", coordinator_,
                                      "public.quor_shard_template", setupError_) ||
        !testing::RunPgSql(
            coordinator_,
            sql + "CREATE TABLE quor_shard.planets (LIKE public.quor_shard_template) "
                  "PARTITION BY RANGE (\"PLANET\"); "
                  "CREATE FOREIGN TABLE quor_shard.planets_a PARTITION OF quor_shard.planets "
                  "FOR VALUES FROM (MINVALUE) TO (" + kSplit + ") SERVER shard_a "
                  "OPTIONS (schema_name 'quor_shard', table_name 'planets'); "
                  "CREATE FOREIGN TABLE quor_shard.planets_b PARTITION OF quor_shard.planets "
                  "DEFAULT SERVER shard_b "
                  "OPTIONS (schema_name 'quor_shard', table_name 'planets'); "
                  "DROP TABLE public.quor_shard_template",
            setupError_))
      coordinator_.clear();
  }
  void SetUp() override {
    ASSERT_FALSE(coordinator_.empty()) << "no sharded PostgreSQL setup: " << setupError_;
  }

  static std::string coordinator_;
  static std::string setupError_;
};

std::string PgShards::coordinator_;
std::string PgShards::setupError_;

TEST_F(PgShards, CountsAgreeWithTheWholeTable) {
  for (const testing::Case& c : testing::kSampleCases) {
    SCOPED_TRACE(c.condition);
    const int inMemory = testing::Count(testing::SampleFile(), "PLANETKY", c.condition,
                                        testing::Way::InMemory).count;
    EXPECT_EQ(testing::CountPg(coordinator_, "quor_shard.planets", c.condition, false).count,
              inMemory);
    const testing::Counted pushed =
        testing::CountPg(coordinator_, "quor_shard.planets", c.condition, true);
    EXPECT_EQ(pushed.count, inMemory) << pushed.where;
  }
}

// The plan of the query the table reads through: each shard's remote SQL carries the
// condition, so each server selects its own rows.
TEST_F(PgShards, EachShardComputesThePushedCondition) {
  TPgTable table;
  table.SetConnection(coordinator_);
  table.SetTableName("quor_shard.planets");
  table.Open();
  TQuor compiler;
  compiler.SetDataSet(&table);
  compiler.SetExpression("(PLANET > 100) and (H < 12)");
  compiler.Compile();
  const pushdown::Translation translation =
      pushdown::TranslateForTable(*compiler.CompiledProgram(), table, true);
  ASSERT_FALSE(translation.where.empty());
  EXPECT_TRUE(translation.kept.empty());
  compiler.SetDataSet(nullptr);
  table.Close();
  table.SetRowFilter(translation.where, translation.parameters);

  std::vector<std::string> texts;
  for (const Variant& v : translation.parameters) texts.push_back(PgParameterText(v));
  std::vector<const char*> values;
  for (const std::string& t : texts) values.push_back(t.c_str());
  PGconn* conn = PQconnectdb(coordinator_.c_str());
  ASSERT_EQ(PQstatus(conn), CONNECTION_OK) << PQerrorMessage(conn);
  // The select text needs the table open once for its columns.
  table.Open();
  const std::string explain = "EXPLAIN VERBOSE " + table.SelectText();
  PGresult* plan = PQexecParams(conn, explain.c_str(), static_cast<int>(values.size()), nullptr,
                                values.data(), nullptr, nullptr, 0);
  ASSERT_EQ(PQresultStatus(plan), PGRES_TUPLES_OK) << PQerrorMessage(conn);
  int remoteWithCondition = 0;
  std::string text;
  for (int r = 0; r < PQntuples(plan); ++r) {
    const std::string line = PQgetvalue(plan, r, 0);
    text += line + "\n";
    const size_t where = line.find(" WHERE ");
    if (line.find("Remote SQL:") != std::string::npos && where != std::string::npos &&
        line.find("\"PLANET\"", where) != std::string::npos &&
        line.find("\"H\"", where) != std::string::npos)
      ++remoteWithCondition;
  }
  PQclear(plan);
  PQfinish(conn);
  EXPECT_EQ(remoteWithCondition, 2) << text;
  // And the count through the partitioned table is the count of the whole table.
  const int inMemory = testing::Count(testing::SampleFile(), "PLANETKY",
                                      "(PLANET > 100) and (H < 12)", testing::Way::InMemory)
                           .count;
  EXPECT_EQ(testing::CountPg(coordinator_, "quor_shard.planets", "(PLANET > 100) and (H < 12)",
                             true)
                .count,
            inMemory);
}

}  // namespace
}  // namespace quor
