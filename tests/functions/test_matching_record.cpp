// SPDX-License-Identifier: MIT
// StringAnywhere and AnsiStringAnywhere over the current record of a bound dataset.

#include <gtest/gtest.h>

#include "db/dataset.h"
#include "engine/quor.h"
#include "test_text_call.h"

namespace quor {
namespace {

using namespace quor::testing;

// Checks that both search functions look for a text in the fields of the record on which the bound
// dataset stands. SetUp builds two records, opens the dataset and binds it to the component. The
// tests then move, close or unbind the dataset and call through Anywhere, which hands the
// component over so that the computation can reach its data.
class StringAnywhereTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dataSet.AddField("Name", TFieldType::ftString, 20);
    dataSet.AddField("Note", TFieldType::ftString, 20);
    dataSet.AddField("Count", TFieldType::ftInteger);
    dataSet.AppendRecord({T("Ceres"), T("first xx"), I(123)});
    dataSet.AppendRecord({T("Pallas"), Variant::Null(), I(7)});
    dataSet.Open();
    quor.SetDataSet(&dataSet);
  }

  bool Anywhere(TQuorSymbol code, const char* search) {
    return CallFunction(code, {T(search)}, &quor).AsLogical();
  }

  // Declared before the component that receives its address, so it is destroyed after it.
  TDataSet dataSet;
  TQuor quor;
};

TEST_F(StringAnywhereTest, SearchesEveryFieldOfTheCurrentRecord) {
  for (TQuorSymbol code : {esStringAnywhere, esAnsiStringAnywhere}) {
    SCOPED_TRACE(int(code));
    EXPECT_TRUE(Anywhere(code, "x"));       // second field
    EXPECT_TRUE(Anywhere(code, "Cer"));     // first field
    EXPECT_TRUE(Anywhere(code, "23"));      // a number's text
    EXPECT_FALSE(Anywhere(code, "X"));      // case-sensitive
    EXPECT_FALSE(Anywhere(code, "Pallas"));  // another record
    EXPECT_FALSE(Anywhere(code, ""));
    dataSet.Next();
    EXPECT_TRUE(Anywhere(code, "Pallas"));
    EXPECT_FALSE(Anywhere(code, "x"));      // the null note reads as empty text
    // Both codes share one dataset: without this the second pass would start on Pallas and its
    // first checks would fail.
    dataSet.First();
  }
}

TEST_F(StringAnywhereTest, FalseWithoutAnOpenDataSet) {
  dataSet.Close();
  EXPECT_FALSE(Anywhere(esStringAnywhere, "Ceres"));
  quor.SetDataSet(nullptr);
  EXPECT_FALSE(Anywhere(esStringAnywhere, "x"));
  EXPECT_FALSE(CallFunction(esAnsiStringAnywhere, {T("x")}, nullptr).AsLogical());
}

}  // namespace
}  // namespace quor
