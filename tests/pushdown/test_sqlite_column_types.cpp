// SPDX-License-Identifier: MIT
// What a column of an SQLite table reads as, by its declared type and the value stored:
// declared types outside the type table follow SQLite's affinity rules, and a stored value
// that does not fit its field's kind reads as what is stored, never as null. The table read
// whole, streamed, and counted inside SQLite read the same, and counts agree with SQLite's
// own answer to the same comparison.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "counting.h"
#include "db/table.h"
#include "rtl/variant.h"
#include "tests/sqlite_file.h"

namespace quor {
namespace {

struct ReadCase {
  const char* declared;  // the column's declared type
  const char* stored;    // an SQL literal, stored through the column's affinity
  TFieldType type;       // the field type of the column
  Variant read;          // what the field reads
};

const std::vector<ReadCase>& ReadCases() {
  static const std::vector<ReadCase> cases = {
      // Not in the type table: numeric affinity keeps a text that is no number as text.
      {"JSON", "'{\"a\": 1}'", TFieldType::ftFloat, Variant::FromText("{\"a\": 1}")},
      {"UUID", "'0f8fad5b-d9cb-469f-a165-70867728950e'", TFieldType::ftFloat,
       Variant::FromText("0f8fad5b-d9cb-469f-a165-70867728950e")},
      {"STRING", "'abc'", TFieldType::ftFloat, Variant::FromText("abc")},
      {"GRAPHIC", "'picture'", TFieldType::ftFloat, Variant::FromText("picture")},
      {"STRING", "'12'", TFieldType::ftFloat, Variant::FromReal(12)},  // stored as 12
      {"DOUBLE PRECISION", "'n/a'", TFieldType::ftFloat, Variant::FromText("n/a")},
      {"NVARCHAR(10)", "12", TFieldType::ftString, Variant::FromText("12")},
      {"LONGBLOB", "X'0102'", TFieldType::ftBlob, Variant::FromText("\x01\x02")},
      {"MYINT", "'7x'", TFieldType::ftInteger, Variant::FromText("7x")},
      // Integer types: a stored integer beyond the type's range reads as that integer (a
      // real beyond 32 bits); a real that is not whole reads as that real.
      {"SMALLINT", "12", TFieldType::ftSmallint, Variant::FromSmallInt(12)},
      {"SMALLINT", "40000", TFieldType::ftSmallint, Variant::FromInteger(40000)},
      {"SMALLINT", "5000000000", TFieldType::ftSmallint, Variant::FromReal(5e9)},
      {"WORD", "70000", TFieldType::ftWord, Variant::FromInteger(70000)},
      {"WORD", "-1", TFieldType::ftWord, Variant::FromInteger(-1)},
      {"INTEGER", "2.5", TFieldType::ftInteger, Variant::FromReal(2.5)},
      {"INTEGER", "'abc'", TFieldType::ftInteger, Variant::FromText("abc")},
      // Currency types beyond what a currency holds read as the number stored.
      {"NUMERIC", "1e15", TFieldType::ftBCD, Variant::FromReal(1e15)},
      {"DECIMAL", "-2.5e16", TFieldType::ftBCD, Variant::FromReal(-2.5e16)},
      {"CURRENCY", "2000000000000000", TFieldType::ftCurrency, Variant::FromReal(2e15)},
      {"CURRENCY", "-2000000000000000", TFieldType::ftCurrency, Variant::FromReal(-2e15)},
      {"MONEY", "-5000000000000001", TFieldType::ftCurrency, Variant::FromReal(-5000000000000001)},
      {"CURRENCY", "1.5", TFieldType::ftCurrency, Variant::FromCurrency(15000)},
      {"MONEY", "'free'", TFieldType::ftCurrency, Variant::FromText("free")},
      // Other kinds: a text that is none of them reads as that text.
      {"DATE", "'not a date'", TFieldType::ftDate, Variant::FromText("not a date")},
      {"DATE", "'2022-02-30'", TFieldType::ftDate, Variant::FromText("2022-02-30")},
      {"BOOLEAN", "'maybe'", TFieldType::ftBoolean, Variant::FromText("maybe")},
      {"FLOAT", "'x'", TFieldType::ftFloat, Variant::FromText("x")},
      {"FLOAT", "X'41'", TFieldType::ftFloat, Variant::FromText("A")},
      {"FLOAT", "'1e3'", TFieldType::ftFloat, Variant::FromReal(1000)},
  };
  return cases;
}

// Rows after the cases, so that a budget of one byte makes the table stream.
constexpr int kFillerRows = 200;

class SqliteColumnTypes : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_column_types_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir + "/types.db";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  void Sql(const std::string& sql) { testing::RunSqlOnFile(file, sql); }

  std::string dir, file;
};

// Case i is stored in column c<i>, on row i + 1; every other value of that column is null.
TEST_F(SqliteColumnTypes, EveryStoredValueReadsAsItsKindOrAsStored) {
  const std::vector<ReadCase>& cases = ReadCases();
  std::string columns;
  for (size_t i = 0; i < cases.size(); ++i)
    columns += (i ? ", c" : "c") + std::to_string(i) + " " + cases[i].declared;
  std::string sql = "CREATE TABLE t (" + columns + ");";
  for (size_t i = 0; i < cases.size(); ++i)
    sql += "INSERT INTO t (rowid, c" + std::to_string(i) + ") VALUES (" + std::to_string(i + 1) +
           ", " + cases[i].stored + ");";
  sql += "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
         std::to_string(kFillerRows) + ") INSERT INTO t (c0) SELECT NULL FROM n;";
  Sql(sql);
  for (const bool streamed : {false, true}) {
    SCOPED_TRACE(streamed ? "streamed" : "read whole");
    TTable table;
    table.SetDatabaseName(file);
    table.SetTableName("t");
    table.SetReadOnly(true);
    if (streamed) table.SetMemoryBudget(1);
    table.Open();
    ASSERT_EQ(table.WindowRows() > 0, streamed);
    for (size_t i = 0; i < cases.size(); ++i) {
      const ReadCase& c = cases[i];
      SCOPED_TRACE(std::string(c.declared) + " " + c.stored);
      table.SetRecordIndex(static_cast<int>(i));
      TField* field = table.Fields(static_cast<int>(i));
      EXPECT_EQ(field->DataType(), c.type);
      const Variant read = field->AsVariant();
      EXPECT_EQ(read.Type(), c.read.Type());
      EXPECT_TRUE(read.SameAs(c.read)) << read.AsText();
    }
  }
}

struct CountCase {
  const char* condition;  // Quor's
  const char* sql;        // SQLite's own comparison of the same values
};

// Counts on the values of the read cases' kinds, read whole, streamed (inside SQLite's
// scan) and pushed down, against SQLite counting the comparison itself. No value is null,
// as Quor reads a null as an empty text, which SQLite does not.
TEST_F(SqliteColumnTypes, CountsAgreeWithSqlite) {
  Sql("CREATE TABLE t (j JSON, s STRING, n SMALLINT, w WORD, m CURRENCY, d DATE);"
      "INSERT INTO t VALUES ('{\"a\": 1}', 'abc', 40000, 70000, 2e15, 'someday'),"
      " ('[]', 'abd', 12, 5, 1.5, 'never'), ('x', '', -40000, 65536, -1e16, ''),"
      " ('', 'zzz', 32767, 0, 922337203685478, 'later');"
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
      " INSERT INTO t SELECT 'filler', 'filler', 1, 1, 1, 'filler' FROM n;");
  const std::vector<CountCase> cases = {
      {"j = ''", "j = ''"},
      {"j = 'x'", "j = 'x'"},
      {"s = ''", "s = ''"},
      {"s = 'abc'", "s = 'abc'"},
      {"n > 32767", "n > 32767"},
      {"n < -32768", "n < -32768"},
      {"w > 65535", "w > 65535"},
      {"m > 1e15", "m > 1e15"},
      {"m < -1e15", "m < -1e15"},
      {"m > 922337203685477", "m > 922337203685477"},
      {"d = 'never'", "d = 'never'"},
      {"d = ''", "d = ''"},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.condition);
    const std::vector<std::string> own =
        testing::QueryRowsOfFile(file, std::string("SELECT count(*) FROM t WHERE ") + c.sql);
    ASSERT_EQ(own.size(), 1u);
    for (const testing::Way way : {testing::Way::InMemory, testing::Way::Streamed,
                                   testing::Way::Pushed, testing::Way::PushedStreamed}) {
      SCOPED_TRACE(static_cast<int>(way));
      EXPECT_EQ(std::to_string(testing::Count(file, "t", c.condition, way).count), own[0]);
    }
  }
}

}  // namespace
}  // namespace quor
