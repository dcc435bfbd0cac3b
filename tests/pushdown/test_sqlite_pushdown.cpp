// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/pushdown/counting.h"
#include "tests/sqlite_file.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

using testing::Case;
using testing::Count;
using testing::Counted;
using testing::Way;

// Every way gives the same count; the pushed ways send SQL exactly when expected.
void ExpectSameCounts(const std::string& file, const std::string& table,
                      const std::vector<Case>& cases, bool forceString = true) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const Counted inMemory = Count(file, table, c.condition, Way::InMemory, forceString);
    EXPECT_EQ(Count(file, table, c.condition, Way::Streamed, forceString).count, inMemory.count);
    for (Way way : {Way::Pushed, Way::PushedStreamed, Way::PushedCertain}) {
      const Counted pushed = Count(file, table, c.condition, way, forceString);
      EXPECT_EQ(pushed.count, inMemory.count) << pushed.where;
      EXPECT_EQ(!pushed.where.empty(), c.pushed) << pushed.where;
    }
  }
}

// The count conditions of the command-line tests, and more, on the sample table.
TEST(SqlitePushDown, SampleTableCountsAgree) {
  ExpectSameCounts(testing::SampleFile(), "PLANETKY", testing::kSampleCases);
}

class MixedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "quor_pushdown_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = (dir_ / "mixed.db").string();
    // Nulls, values stored in a form other than the column's, integers beyond 32 bits,
    // texts beyond ASCII (one outside code page 1250), texts with control characters, a
    // column compared without case.
    testing::RunSqlOnFile(file_,
        "CREATE TABLE T (n INTEGER, r FLOAT, s VARCHAR(20), t TEXT, "
        "c VARCHAR(20) COLLATE NOCASE);"
        "INSERT INTO T VALUES (1, 1.5, 'apple', 'Apple', 'apple');"
        "INSERT INTO T VALUES (2, 2.0, 'Banana', 'banana', 'BANANA');"
        "INSERT INTO T VALUES (-5, -0.25, '', '', 'x');"
        "INSERT INTO T VALUES (NULL, NULL, NULL, NULL, NULL);"
        "INSERT INTO T VALUES (2147483648, 1e300, '\xC4\x8C" "apek', '\xC5\xBElu\xC5\xA5', 'Zed');"
        "INSERT INTO T VALUES (3, 3, '\xE4\xB8\xAD', 'abc?', 'M');"
        "INSERT INTO T VALUES ('text', 'abc', 12, 5.5, 'm');"
        "INSERT INTO T VALUES (2.5, 7, 'M', X'4D00', 'A');"
        "INSERT INTO T VALUES (0, 0, 'zzz', 'ab', 'a');"
        "INSERT INTO T VALUES (4, 4, 'a' || char(9) || 'b', 'ab' || char(127), 'b');");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path dir_;
  std::string file_;
};

const std::vector<Case> kMixedCases = {
    {"n = 1", true},          {"n > 1", true},          {"n < 3", true},
    {"n <> 2", true},         {"n >= 2147483648", true}, {"n <= 0", true},
    {"5 > n", true},          {"n = 2.5", true},        {"r > 1.5", true},
    {"r <= 2", true},         {"r = 7", true},          {"r < 1e301", true},
    {"s = ''", true},         {"s <> ''", true},        {"s < 'M'", true},
    {"s >= 'M'", true},       {"s > 'Z'", true},        {"'b' < s", true},
    {"s = '?'", true},        {"t = 'abc?'", true},     {"t < 'b'", true},
    {"c = 'a'", true},        {"c > 'Z'", true},        {"s = '\x8A'", false},
    {"n > 1 and s < 'M'", true},
    {"n > 1 or s = 'zzz'", true},
    {"n > 1 and Length(s) > 2", true},
    {"n + 1 > 2", false},     {"Pos('a', s) > 0", false}, {"n = '1'", false},
    {"s = 12", false},
};

TEST_F(MixedTable, CountsAgree) { ExpectSameCounts(file_, "T", kMixedCases); }

// Real fields in columns of every affinity that SQLite may fill with any kind of value:
// integers beyond 2^53 (which compare as the real they convert to), texts that look like
// numbers, empty texts and blobs, nulls.
TEST_F(MixedTable, RealFieldsAgreeOnEveryKindOfStoredValue) {
  testing::RunSqlOnFile(file_,
      "CREATE TABLE W (x NUMBER, d DOUBLE, f FLOAT COLLATE NOCASE);"
      "INSERT INTO W VALUES (9007199254740993, 9007199254740993, 9007199254740993);"
      "INSERT INTO W VALUES (9007199254740992, 1e300, -1e300);"
      "INSERT INTO W VALUES (1, 1, 1);"
      "INSERT INTO W VALUES (2.5, 2.5, 2.5);"
      "INSERT INTO W VALUES (-3, -3.75, 0);"
      "INSERT INTO W VALUES (NULL, NULL, NULL);"
      "INSERT INTO W VALUES ('abc', 'abc', 'ABC');"
      "INSERT INTO W VALUES ('', '', '');"
      "INSERT INTO W VALUES (' 7', ' 7', '7x');"
      "INSERT INTO W VALUES (X'', X'', X'');"
      "INSERT INTO W VALUES (X'00', X'37', X'00');");
  ExpectSameCounts(file_, "W",
                   {{"x > 9007199254740992", true}, {"x >= 9007199254740992", true},
                    {"x = 9007199254740992", true}, {"x <> 1", true},
                    {"x < 2", true},                {"2 > x", true},
                    {"d > 0", true},                {"d <= 2.5", true},
                    {"d = 1", true},                {"d < 1e301", true},
                    {"f >= 0", true},               {"f <> 0", true},
                    {"f < 0.5", true},              {"x < 2 or d > 7", true},
                    {"x > 0 and f < 3", true}});
  // A view's column may gather integers and reals whatever the type it reports.
  testing::RunSqlOnFile(file_, "CREATE VIEW V AS SELECT d AS v FROM W UNION ALL SELECT x FROM W;");
  ExpectSameCounts(file_, "V",
                   {{"v > 9007199254740992", true}, {"v = 9007199254740992", true},
                    {"v < 2", true}});
}

TEST_F(MixedTable, CountsAgreeWithoutForcedText) {
  // A null field beside a number is then no text comparison, and may fail: such a
  // comparison stays with Quor.
  ExpectSameCounts(file_, "T",
                   {{"s < 'M'", true},
                    {"n > 1", false},
                    {"n > 1 and s < 'M'", true},
                    {"n > 1 or s = 'zzz'", false},
                    {"s = 12", false}},
                   false);
}

}  // namespace
}  // namespace quor
