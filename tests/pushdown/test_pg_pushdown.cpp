// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/quor.h"
#include "postgres/pg_table.h"
#include "tests/pushdown/counting.h"
#include "tests/pushdown/pg_server.h"

namespace quor {
namespace {

using testing::Case;
using testing::CountPg;

// Checks that a condition counts the same records on PostgreSQL whether Quor evaluates it alone,
// the server filters by a part of it, or the server also counts the certain records. The suite's
// setup creates the schema quor_test once, with a copy of the sample table and the small table
// `mixed`, and the tests only read them. A failed setup leaves `uri_` empty and its reason in
// `setupError_`, which SetUp reports for each test. Two further tests compare a streamed table
// with one read whole and check the output of the command-line program.
class PgPushDown : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    uri_ = testing::PgServerUri(setupError_);
    if (uri_.empty()) return;
    // Dropping the schema with all it holds clears the tables of an earlier run, so that the
    // CREATE statements succeed.
    if (!testing::RunPgSql(uri_,
                           "SET client_min_messages TO warning; "
                           "DROP SCHEMA IF EXISTS quor_test CASCADE; CREATE SCHEMA quor_test",
                           setupError_) ||
        !testing::CopySqliteTableToPg(testing::SampleFile(), "PLANETKY", uri_,
                                      "quor_test.\"PLANETKY\"", setupError_)) {
      // An empty URI is the sign of failure, also when the server runs but the tables could not be
      // made.
      uri_.clear();
      return;
    }
    // Nulls, integers beyond 32 bits, texts beyond ASCII, types the server compares
    // otherwise than Quor (float4, numeric, char(n)).
    if (!testing::RunPgSql(uri_,
            "CREATE TABLE quor_test.mixed (n int4, big int8, r float8, f4 float4, num numeric, "
            "s text, v varchar(10), c char(5));"
            "INSERT INTO quor_test.mixed VALUES "
            "(1, 5000000000, 1.5, 1.1, 1.1, 'apple', 'Ab', 'x'),"
            "(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),"
            "(7, -3, -2.5, 0.5, 0.5, '\xC4\x8C" "apek', 'zz', 'yy'),"
            "(-2, 2147483648, 1e300, 3, 3, '\xE4\xB8\xAD', '', 'M'),"
            "(0, 0, 0, 0, 0, '', 'abc?', ''),"
            "(3, 3, 'NaN', 'NaN', 'NaN', 'b', 'b', 'b')", setupError_))
      uri_.clear();
  }
  // A fatal failure here keeps the test's body from running, so no test connects with an empty
  // URI.
  void SetUp() override { ASSERT_FALSE(uri_.empty()) << "no PostgreSQL server: " << setupError_; }

  // Pushed down and not, the same count, with SQL sent exactly when expected.
  void ExpectSameCounts(const std::string& table, const std::vector<Case>& cases,
                        bool forceString = true) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.condition);
      // The count by Quor alone is the yardstick for both pushed-down ways.
      const testing::Counted whole = CountPg(uri_, table, c.condition, false, forceString);
      const testing::Counted pushed = CountPg(uri_, table, c.condition, true, forceString);
      EXPECT_EQ(pushed.count, whole.count) << pushed.where;
      // Equal counts alone would also pass if nothing were ever sent, so what was sent is checked
      // as well.
      EXPECT_EQ(!pushed.where.empty(), c.pushed) << pushed.where;
      EXPECT_EQ(CountPg(uri_, table, c.condition, true, forceString, true).count, whole.count);
    }
  }

  static std::string uri_;
  static std::string setupError_;
};

std::string PgPushDown::uri_;
std::string PgPushDown::setupError_;

// The sample table copied into the server counts as it does in the SQLite file.
TEST_F(PgPushDown, SampleTableCountsAgreeWithSqlite) {
  // The name needs no quotes although it is in capitals: TPgTable quotes each part itself, as the
  // SQL in the command-line test shows.
  const std::string table = "quor_test.PLANETKY";
  for (const Case& c : testing::kSampleCases) {
    SCOPED_TRACE(c.condition);
    // The yardstick is the SQLite file read into memory, so a mistake in copying the table would
    // show here too.
    const int inMemory = testing::Count(testing::SampleFile(), "PLANETKY", c.condition,
                                        testing::Way::InMemory).count;
    EXPECT_EQ(CountPg(uri_, table, c.condition, false).count, inMemory);
    const testing::Counted pushed = CountPg(uri_, table, c.condition, true);
    EXPECT_EQ(pushed.count, inMemory) << pushed.where;
    EXPECT_EQ(CountPg(uri_, table, c.condition, true, true, true).count, inMemory);
    EXPECT_EQ(!pushed.where.empty(), c.pushed) << pushed.where;
  }
}

TEST_F(PgPushDown, MixedTableCountsAgree) {
  // Comparisons on float4, numeric and char(n) stay with Quor, as do arithmetic and a text
  // compared with a number. An AND is sent when one side can be: of n > 0 and Length(s) > 2 the
  // first half is enough.
  ExpectSameCounts("quor_test.mixed",
                   {{"n = 1", true},          {"n > 0", true},          {"n <= 0", true},
                    {"5 > n", true},          {"big >= 2147483648", true}, {"big < 0", true},
                    {"r > 1.5", true},        {"r < 1e301", true},      {"r = 0", true},      {"f4 > 1", false},
                    {"f4 = 1.1", false},      {"num = 1.1", false},     {"c = 'x'", false},
                    {"s = ''", true},         {"s < 'b'", true},        {"s > 'Z'", true},
                    {"s = '?'", true},        {"v = 'abc?'", true},     {"v <> ''", true},
                    {"n > 0 and s < 'b'", true},
                    {"n > 0 or v = 'zz'", true},
                    {"n > 0 and Length(s) > 2", true},
                    {"n + 1 > 2", false},     {"s = 12", false}});
  // Without forced strings the expectation for n > 0 turns round: it stays with Quor, while the
  // comparison of texts is still sent.
  ExpectSameCounts("quor_test.mixed", {{"s < 'b'", true}, {"n > 0", false}}, false);
}

// A table beyond its memory budget streams through a window of rows: it counts, steps,
// jumps and keeps bookmarks as the table read whole does.
TEST_F(PgPushDown, StreamedTableBehavesAsTheWholeOne) {
  TPgTable whole, streamed;
  for (TPgTable* table : {&whole, &streamed}) {
    table->SetConnection(uri_);
    table->SetTableName("quor_test.PLANETKY");
  }
  // One byte is less than any record needs, so the table has to stream; it is set before opening.
  streamed.SetMemoryBudget(1);
  whole.Open();
  streamed.Open();
  // Make sure that the two tables really work in different ways, or the comparisons below would
  // prove nothing.
  ASSERT_TRUE(whole.HoldsAllRecords());
  ASSERT_FALSE(streamed.HoldsAllRecords());
  // Joins all the fields of the current record, so that one comparison covers the whole row.
  const auto record = [](TPgTable& table) {
    std::string values;
    for (int i = 0; i < table.FieldCount(); ++i) values += table.Fields(i)->AsString() + "|";
    return values;
  };
  EXPECT_EQ(streamed.RecordCount(), whole.RecordCount());
  for (const Case& c : testing::kSampleCases) {
    SCOPED_TRACE(c.condition);
    TQuor onWhole, onStreamed;
    onWhole.SetDataSet(&whole);
    onWhole.SetExpression(c.condition);
    onStreamed.SetDataSet(&streamed);
    // No filter is set here, so the count steps through every record of the stream.
    onStreamed.SetExpression(c.condition);
    EXPECT_EQ(onStreamed.CountRecords(), onWhole.CountRecords());
  }
  // Forward over a window's end, back over a window's start, to the last and by position.
  for (int position : {0, 999, 1000, 1001, 2500, 7098}) {
    SCOPED_TRACE(position);
    whole.SetRecordIndex(position);
    streamed.SetRecordIndex(position);
    EXPECT_EQ(record(streamed), record(whole));
  }
  // Jumps back from 7098 to 1000, and Prior then steps to 999.
  streamed.SetRecordIndex(1000);
  whole.SetRecordIndex(1000);
  streamed.Prior();
  whole.Prior();
  EXPECT_EQ(record(streamed), record(whole));
  streamed.Last();
  whole.Last();
  EXPECT_EQ(record(streamed), record(whole));
  // The end is reported only after a step past the last record, not on it.
  streamed.Next();
  EXPECT_TRUE(streamed.Eof());
  streamed.SetRecordIndex(4321);
  TBookmark mark = streamed.GetBookmark();
  const std::string marked = record(streamed);
  // Moves away from the marked record, so that the bookmark has to bring it back.
  streamed.First();
  ASSERT_TRUE(streamed.BookmarkValid(mark));
  streamed.GotoBookmark(mark);
  EXPECT_EQ(record(streamed), marked);
  EXPECT_EQ(streamed.RecordIndex(), 4321);
  streamed.FreeBookmark(mark);
  // Refresh takes a new snapshot and keeps counting the same.
  streamed.Refresh();
  EXPECT_EQ(streamed.RecordCount(), whole.RecordCount());
}

// The command line names a PostgreSQL table by its URI and the table after the last colon.
TEST_F(PgPushDown, CommandLineCountsAndExplains) {
  namespace fs = std::filesystem;
  const fs::path dir = std::getenv("QUOR_BIN_DIR")
                           ? fs::path(std::getenv("QUOR_BIN_DIR"))
                           : fs::read_symlink("/proc/self/exe").parent_path();
  // Runs the built program through the shell and returns what it prints. The URI holds an &, so it
  // is put in single quotes, and the conditions in `options` bring quotes of their own.
  const auto run = [&](const std::string& options) {
    const std::string command =
        (dir / "quor").string() + " count --table '" + uri_ + ":quor_test.mixed' " + options;
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    size_t n;
    while (pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // If the pipe could not be opened, `out` stays empty and the comparison with the expected text
    // fails.
    if (pipe) ::pclose(pipe);
    return out;
  };
  // Only n > 0 goes into the SQL, with its constant as the parameter $1; f4 is a float4, so its
  // comparison is listed as kept for Quor.
  EXPECT_EQ(run("--explain 'n > 0 and f4 > 1'"),
            "SQL: SELECT \"n\", \"big\", \"r\", \"f4\", \"num\", \"s\", \"v\", \"c\" "
            "FROM \"quor_test\".\"mixed\" WHERE (\"n\"::float8 > $1::float8)\n"
            "$1 = integer 0\n"
            "kept: (f4 > 1)\n");
  // The whole condition translates: the server counts the records it decides for certain.
  EXPECT_EQ(run("--explain 'n > 0'"),
            "SQL: SELECT \"n\", \"big\", \"r\", \"f4\", \"num\", \"s\", \"v\", \"c\" "
            "FROM \"quor_test\".\"mixed\" WHERE ((\"n\"::float8 > $1::float8)) AND NOT "
            "COALESCE((\"n\" IS NOT NULL AND \"n\"::float8 > $1::float8), FALSE)\n"
            "counted by the database: COALESCE((\"n\" IS NOT NULL AND \"n\"::float8 > "
            "$1::float8), FALSE)\n"
            "$1 = integer 0\n"
            "kept: nothing\n");
  // In `mixed` n is above 0 in the rows with 1, 7 and 3. The server counts these three and leaves
  // them out of the query, and the sum has to match the count without a push-down.
  EXPECT_EQ(run("'n > 0'"), run("--no-pushdown 'n > 0'"));
  // Of the rows with n above 0, the first has f4 1.1 and counts, the second has 0.5, and the third
  // has NaN. PostgreSQL sorts NaN above all numbers and would count it; Quor doesn't.
  EXPECT_EQ(run("'n > 0 and f4 > 1'"), "1\n");
  EXPECT_EQ(run("--no-pushdown 'n > 0 and f4 > 1'"), "1\n");
  // apple, the null (an empty text) and ''; 中 stays itself and sorts after 'b'.
  EXPECT_EQ(run("\"s < 'b'\""), "3\n");
  EXPECT_EQ(run("--no-pushdown \"s < 'b'\""), "3\n");
  // The character takes three bytes in UTF-8, yet its length is 1: Pos and Length count
  // characters, not bytes.
  EXPECT_EQ(run("\"Pos('\xE4\xB8\xAD', s) = 1 and Length(s) = 1\""), "1\n");
  // The literal is split because the a of "apek" is a hexadecimal digit and would be read as part
  // of the escape before it.
  EXPECT_EQ(run("\"s = '\xC4\x8C" "apek'\""), "1\n");
}

}  // namespace
}  // namespace quor
