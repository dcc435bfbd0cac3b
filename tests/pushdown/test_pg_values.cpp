// SPDX-License-Identifier: MIT
// Every PostgreSQL value reads as what is stored: a number its field's kind cannot hold
// exactly, and the types Quor has no kind of its own for, read as their text, never as null
// nor as a nearby number.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "postgres/pg_table.h"
#include "tests/pushdown/pg_server.h"

namespace quor {
namespace {

class PgValues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    uri_ = testing::PgServerUri(setupError_);
    if (!uri_.empty() &&
        !testing::RunPgSql(uri_,
                           "SET client_min_messages TO warning; "
                           "DROP SCHEMA IF EXISTS quor_values CASCADE; CREATE SCHEMA quor_values",
                           setupError_))
      uri_.clear();
  }
  void SetUp() override { ASSERT_FALSE(uri_.empty()) << "no PostgreSQL server: " << setupError_; }

  static std::string uri_;
  static std::string setupError_;
};

std::string PgValues::uri_;
std::string PgValues::setupError_;

struct ValueCase {
  const char* type;     // the column's SQL type
  std::string stored;   // an SQL literal of the value
  VarType kind;         // what the field reads
  std::string value;    // its text, or for a real the number
};

std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// Reads one row holding every case's value in a column of its own, with the fields the
// table makes of the columns.
TEST_F(PgValues, EveryValueReadsAsStored) {
  const std::string longJson = "\"" + Repeat("x", 300) + "\"";
  const std::vector<ValueCase> cases = {
      // int8 beyond 32 bits, on either side, reads as the real of the same number.
      {"int8", "5000000000", VarType::Real, "5000000000"},
      {"int8", "-5000000000", VarType::Real, "-5000000000"},
      {"int8", "-2147483649", VarType::Real, "-2147483649"},
      {"int8", "-2147483648", VarType::Integer, "-2147483648"},
      {"int8", "2147483647", VarType::Integer, "2147483647"},
      {"numeric", "1.5", VarType::Real, "1.5"},
      {"numeric", "-2.25", VarType::Real, "-2.25"},
      {"numeric", "9007199254740991", VarType::Real, "9007199254740991"},  // 2^53 - 1
      {"numeric", "-9007199254740991", VarType::Real, "-9007199254740991"},
      {"numeric", "'NaN'", VarType::Real, "nan"},
      // From 2^53 on a real holds the number only approximately; beyond its range not at all.
      {"numeric", "9007199254740992", VarType::Text, "9007199254740992"},
      {"numeric", "9007199254740993", VarType::Text, "9007199254740993"},
      {"numeric", "12345678901234567890123", VarType::Text, "12345678901234567890123"},
      {"numeric", "-12345678901234567890", VarType::Text, "-12345678901234567890"},
      {"numeric(30,2)", "1234567890123456789012.34", VarType::Text,
       "1234567890123456789012.34"},
      {"numeric", "1e400", VarType::Text, "1" + std::string(400, '0')},
      {"numeric", "-1e400", VarType::Text, "-1" + std::string(400, '0')},
      {"numeric", "1e-400", VarType::Text, "0." + std::string(399, '0') + "1"},
      {"uuid", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", VarType::Text,
       "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11"},
      {"json", "'{\"a\": 1}'", VarType::Text, "{\"a\": 1}"},
      {"json", "'" + longJson + "'", VarType::Text, longJson},
      {"jsonb", "'{\"b\": [1,2], \"\xC4\x8C\": null}'", VarType::Text,
       "{\"b\": [1, 2], \"\xC4\x8C\": null}"},
      {"jsonb", "'[]'", VarType::Text, "[]"},
      // Dates a date field cannot hold.
      {"timestamp", "'infinity'", VarType::Text, "infinity"},
      {"date", "'-infinity'", VarType::Text, "-infinity"},
      {"date", "'0044-03-15 BC'", VarType::Text, "0044-03-15 BC"},
  };
  std::string columns, values;
  for (size_t i = 0; i < cases.size(); ++i) {
    columns += (i ? ", c" : "c") + std::to_string(i) + " " + cases[i].type;
    values += (i ? ", " : "") + cases[i].stored + "::" + cases[i].type;
  }
  std::string why;
  ASSERT_TRUE(testing::RunPgSql(uri_,
                                "CREATE TABLE quor_values.stored (" + columns +
                                    "); INSERT INTO quor_values.stored VALUES (" + values + ")",
                                why))
      << why;
  TPgTable table;
  table.SetConnection(uri_);
  table.SetTableName("quor_values.stored");
  table.Open();
  ASSERT_EQ(table.RecordCount(), 1);
  for (size_t i = 0; i < cases.size(); ++i) {
    const ValueCase& c = cases[i];
    SCOPED_TRACE(std::string(c.type) + " " + c.stored);
    const Variant value = table.Fields(static_cast<int>(i))->AsVariant();
    EXPECT_EQ(value.Type(), c.kind) << VarTypeName(value.Type());
    if (value.Type() != c.kind) continue;
    if (c.kind == VarType::Text) {
      EXPECT_EQ(std::string(value.RawText()), c.value);
    } else if (c.kind == VarType::Integer) {
      EXPECT_EQ(value.AsText(), c.value);
    } else if (c.value == "nan") {
      EXPECT_TRUE(std::isnan(value.RawReal()));
    } else {
      EXPECT_EQ(value.RawReal(), std::strtod(c.value.c_str(), nullptr));
    }
  }
}

// Fields an application declares of a kind its column's values do not fit read those
// values as they are stored.
TEST_F(PgValues, DeclaredFieldsReadWhatDoesNotFitAsStored) {
  std::string why;
  ASSERT_TRUE(testing::RunPgSql(
      uri_,
      "CREATE TABLE quor_values.declared (u uuid, s text, d text, b text, n int4, w int4); "
      "INSERT INTO quor_values.declared VALUES ('a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11', "
      "'twelve', 'no date', 'yes', 2000000000, 70000)",
      why))
      << why;
  TPgTable table;
  table.SetConnection(uri_);
  table.SetTableName("quor_values.declared");
  table.AddField("u", TFieldType::ftInteger);
  table.AddField("s", TFieldType::ftFloat);
  table.AddField("d", TFieldType::ftDate);
  table.AddField("b", TFieldType::ftBoolean);
  table.AddField("n", TFieldType::ftInteger);
  table.AddField("w", TFieldType::ftSmallint);  // beyond 16 bits
  table.Open();
  ASSERT_EQ(table.RecordCount(), 1);
  const struct {
    const char* field;
    VarType kind;
    std::string text;
  } expected[] = {
      {"u", VarType::Text, "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11"},
      {"s", VarType::Text, "twelve"},
      {"d", VarType::Text, "no date"},
      {"b", VarType::Text, "yes"},
      {"n", VarType::Integer, "2000000000"},
      {"w", VarType::Integer, "70000"},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.field);
    const Variant value = table.FieldByName(e.field)->AsVariant();
    EXPECT_EQ(value.Type(), e.kind) << VarTypeName(value.Type());
    if (value.Type() == e.kind) {
      EXPECT_EQ(value.AsText(), e.text);
    }
  }
}

}  // namespace
}  // namespace quor
