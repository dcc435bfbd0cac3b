// SPDX-License-Identifier: MIT
// The texts the condition tools write compile whatever the user typed: text literals for
// every shape of value, fields named like functions, and one condition of the designer
// for every row kind and value shape, each compiled and counted on a small table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "conditions/condition_text.h"
#include "conditions/simple_designer.h"
#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/datetime.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

TEST(ConditionText, TextLiteralsReadBackAsTheTextWhateverItHolds) {
  struct Case { const char* text; const char* literal; };
  const Case cases[] = {
      {"", "''"},
      {"Ceres", "'Ceres'"},
      {"O'Brien", "\"O'Brien\""},
      {"say \"hi\"", "'say \"hi\"'"},
      {"'", "\"'\""},
      {"\"", "'\"'"},
      {"It's \"x\"", "(\"It's \"+'\"x\"')"},
      {"\"It's\"", "('\"It'+\"'s\"+'\"')"},
      {"'\"'\"", "(\"'\"+'\"'+\"'\"+'\"')"},
      {"a + b, (c)", "'a + b, (c)'"},
  };
  TQuor quor;
  for (const Case& c : cases) {
    const std::string literal = TextLiteral(c.text);
    EXPECT_EQ(literal, c.literal) << c.text;
    quor.SetExpression(literal);
    EXPECT_EQ(quor.AsString(), c.text) << literal;
    // It stays one operand next to operators of every level.
    quor.SetExpression("'<'+" + literal + "+'>'=" + TextLiteral("<" + std::string(c.text) + ">"));
    EXPECT_TRUE(quor.AsBoolean()) << literal;
  }
}

TEST(ConditionText, FieldsNamedLikeWhatTheLanguageReadsFirstTakeThePrefix) {
  TDataSet data;
  for (const char* name : {"Date", "PLANET", "True", "Limit", "Pi", "Name"})
    data.AddField(name, TFieldType::ftInteger);
  data.Open();
  data.AppendRecord({Variant::FromInteger(1), Variant::FromInteger(2), Variant::FromInteger(3),
                     Variant::FromInteger(4), Variant::FromInteger(5), Variant::FromInteger(6)});
  TQuor quor;
  quor.SetDataSet(&data);
  quor.AddVariable("limit", Variant::FromInteger(40));
  struct Case { const char* field; const char* reference; int value; };
  const Case cases[] = {
      {"Date", "T.Date", 1},    // the function Date
      {"PLANET", "PLANET", 2},
      {"True", "T.True", 3},    // the word
      {"Limit", "T.Limit", 4},  // a variable of the TQuor, in another letter case
      {"Pi", "T.Pi", 5},        // the function PI, in another letter case
      {"Name", "Name", 6},
  };
  for (const Case& c : cases) {
    const std::string reference = FieldReference(c.field, &quor);
    EXPECT_EQ(reference, c.reference);
    quor.SetExpression(reference);
    EXPECT_EQ(quor.AsInteger(), c.value) << reference;
  }
  EXPECT_EQ(FieldReference("Limit", nullptr), "Limit");  // no TQuor, no variables
}

TEST(ConditionText, FieldsThatAreNoIdentifierGoInBrackets) {
  TDataSet data;
  for (const char* name : {"Full Name", "Město", "2nd", "a]b", "Date"})
    data.AddField(name, TFieldType::ftInteger);
  data.Open();
  data.AppendRecord({Variant::FromInteger(1), Variant::FromInteger(2), Variant::FromInteger(3),
                     Variant::FromInteger(4), Variant::FromInteger(5)});
  TQuor quor;
  quor.SetDataSet(&data);
  quor.AddVariable("2nd", Variant::FromInteger(40));
  struct Case { const char* field; const char* reference; int value; };
  const Case cases[] = {
      {"Full Name", "[Full Name]", 1},
      {"Město", "Město", 2},
      {"2nd", "T.[2nd]", 3},  // a variable of that name comes before the field
      {"a]b", "[a]]b]", 4},
      {"Date", "T.Date", 5},
  };
  for (const Case& c : cases) {
    const std::string reference = FieldReference(c.field, &quor);
    EXPECT_EQ(reference, c.reference);
    quor.SetExpression(reference);
    EXPECT_EQ(quor.AsInteger(), c.value) << reference;
  }
}

// Every row kind of the designer with every shape of value: each condition it shows
// compiles and selects the records the row means.
class DesignerRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_.AddField("PLANET", TFieldType::ftInteger);
    data_.AddField("Name", TFieldType::ftString, 20);
    data_.AddField("Autor", TFieldType::ftString, 20);
    data_.AddField("Date", TFieldType::ftDate);
    data_.AddField("EPOCHA", TFieldType::ftDate);
    data_.AddField("Visited", TFieldType::ftBoolean);
    data_.AddField("Num", TFieldType::ftAutoInc);
    data_.AddField("Price", TFieldType::ftBCD);
    data_.Open();
    const TDateTime y1990 = EncodeDate(1990, 1, 1), y2000 = EncodeDate(2000, 1, 1);
    struct Rec { int planet; const char* name; const char* autor; TDateTime date; bool visited; };
    const Rec recs[] = {
        {1, "Ceres", "Piazzi", y1990, true},
        {2, "O'Brien", "Ceres", y2000, false},
        {3, "say \"hi\"", "Olbers", y2000, true},
        {4, "It's \"x\"", "Harding", y1990, false},
    };
    int num = 1;
    for (const Rec& r : recs)
      data_.AppendRecord({Variant::FromInteger(r.planet), Variant::FromText(r.name),
                          Variant::FromText(r.autor), Variant::FromDate(r.date),
                          Variant::FromDate(r.date), Variant::FromLogical(r.visited),
                          Variant::FromInteger(num++), Variant::FromText("5")});
    quor_.SetDataSet(&data_);
    designer_ = std::make_unique<TQuorSimpleDesigner>();
    designer_->SetQuor(&quor_);
    designer_->Loaded();
  }

  TDataSet data_;
  TQuor quor_;
  std::unique_ptr<TQuorSimpleDesigner> designer_;
};

TEST_F(DesignerRowsTest, EveryRowKindAndValueShapeCompiles) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  struct Case {
    const char* field;
    const char* op;
    const char* value;
    const char* condition;
    int count;
  };
  const Case cases[] = {
      // text form: plain text, an apostrophe, double quotes, both, a field, empty
      {"Name", "=", "Ceres", "(Name='Ceres')", 1},
      {"Name", "=", "O'Brien", "(Name=\"O'Brien\")", 1},
      {"Name", "=", "say \"hi\"", "(Name='say \"hi\"')", 1},
      {"Name", "=", "It's \"x\"", "(Name=(\"It's \"+'\"x\"'))", 1},
      {"Name", "=", "Autor", "(Name=Autor)", 0},
      {"Name", "?", "'", "(Pos(\"'\",Name)>0)", 2},
      {"Name", "?", "\"", "(Pos('\"',Name)>0)", 2},
      {"Name", "=*", "O'", "(Copy(Name,1,Length(\"O'\"))=\"O'\")", 1},
      {"Name", "=*", "It's \"", "(Copy(Name,1,Length((\"It's \"+'\"')))=(\"It's \"+'\"'))", 1},
      {"Price", "=", "5", "(Price='5')", 4},
      // plain form: a number, a field, a field named like a function
      {"PLANET", ">=", "3", "(PLANET>=3)", 2},
      {"PLANET", "<", "Num", "(PLANET<Num)", 0},
      {"Num", "<>", "2", "(Num<>2)", 3},
      {"PLANET", "=", "Date", "(PLANET=T.Date)", 0},
      // date form: a date, a field, and the field named like the function Date
      {"EPOCHA", ">", "1.6.1995", "(EPOCHA>{1.6.1995})", 2},
      {"EPOCHA", "=", "Date", "(EPOCHA=T.Date)", 4},
      {"Date", "<", "1.6.1995", "(T.Date<{1.6.1995})", 2},
      // Boolean rows
      {"Visited", "True", "", "(Visited=True)", 2},
      {"Visited", "False", "", "(Visited=False)", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.op + " " + c.value);
    designer_->SetCells(1, 0, c.field);
    designer_->SetCells(2, 0, c.op);
    designer_->SetCells(3, 0, c.value);
    const std::string condition = designer_->BuildExpression();
    EXPECT_EQ(condition, c.condition);
    ASSERT_NO_THROW(quor_.SetExpression(condition));
    EXPECT_EQ(quor_.CountRecords(), c.count);
  }
}

TEST_F(DesignerRowsTest, RowsJoinedByEveryConnectiveCompile) {
  designer_->SetCells(1, 0, "Name");
  designer_->SetCells(2, 0, "?");
  designer_->SetCells(3, 0, "'");
  const char* connectives[] = {"Or", "And", "not Or", "not And"};
  for (int row = 1; row <= 4; ++row) {
    designer_->SetCells(0, row, connectives[row - 1]);
    designer_->SetCells(1, row, row % 2 ? "Autor" : "Date");
    designer_->SetCells(2, row, "=");
    designer_->SetCells(3, row, row % 2 ? "It's \"x\"" : "1.1.1990");
  }
  const std::string condition = designer_->BuildExpression();
  EXPECT_EQ(condition,
            "(Pos(\"'\",Name)>0) Or(Autor=(\"It's \"+'\"x\"')) And(T.Date={1.1.1990}) "
            "or (not(Autor=(\"It's \"+'\"x\"'))) and (not(T.Date={1.1.1990}))");
  EXPECT_NO_THROW(quor_.SetExpression(condition));
}

}  // namespace
}  // namespace quor
