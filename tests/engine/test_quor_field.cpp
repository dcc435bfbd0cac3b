// SPDX-License-Identifier: MIT
// Calculated fields of one component, and the list that holds many.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <utility>
#include <cmath>
#include <filesystem>

#include "db/table.h"
#include "engine/quor_list.h"
#include "tests/sqlite_file.h"
#include "engine_fixtures.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using testing::ErrorOf;
using testing::FillPlanets;

// Exercises fields whose value is a component's expression, calculated for the dataset's current
// record when the field is read. CreateCalcField joins such a field to the dataset without moving
// or reopening it. Field, component and dataset refer to each other and may be freed in different
// orders, so several tests delete one and check what the others still hold. A field belongs to its
// component's owner, or to the dataset if there is none; TQuorList is the owner of the fields it
// adds.
class CalcField : public ::testing::Test {
 protected:
  void SetUp() override {
    FillPlanets(ds, 5);
    quor = new TQuor(&form);
    quor->SetDataSet(&ds);
  }
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  // Declared before the form and so destroyed after it: the component and its fields go while
  // their dataset still exists.
  TDataSet ds;
  TComponent form;  // owns the component and its fields, as a form would
  TQuor* quor = nullptr;
};

TEST_F(CalcField, ShowsTheExpressionPerRecord) {
  ds.Next();
  TQuorField* field = quor->CreateCalcField("QuorCalc", 20, "Year(DateB) + Planet");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(quor->CalcField(), field);
  EXPECT_EQ(field->Quor(), quor);
  EXPECT_EQ(field->Owner(), &form);
  // The component name puts Planets before the field's name, while FindField takes the bare field
  // name in whatever case.
  EXPECT_EQ(field->Name(), "PlanetsQuorCalc");
  EXPECT_EQ(field->Size(), 20);
  EXPECT_TRUE(field->Calculated());
  EXPECT_EQ(ds.FindField("quorcalc"), field);
  // Still open, on the record that was current: nothing was read again.
  EXPECT_TRUE(ds.Active());
  EXPECT_EQ(ds.RecordIndex(), 1);
  EXPECT_EQ(field->AsInteger(), 2002);
  EXPECT_EQ(field->AsString(), "2002");
  ds.Next();
  EXPECT_EQ(field->AsVariant().AsInteger(), 2003);
  EXPECT_DOUBLE_EQ(field->AsFloat(), 2003.0);
  EXPECT_TRUE(field->AsBoolean());
  EXPECT_FALSE(field->IsNull());
}

// A table held whole is not read again for a calculated field: rows written behind its
// back since it was opened stay unseen, and the record that was current stays so.
TEST(CalcFieldOfATable, JoinsTheOpenTableWithoutReadingItAgain) {
  char pattern[] = "/tmp/quor_calc_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, file = dir + "/t.db";
  testing::RunSqlOnFile(file, "CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1), (2), (3);");
  {
    TTable table;
    table.SetDatabaseName(file);
    table.SetTableName("t");
    table.Open();
    table.Next();
    // Written to the file after Open. If CreateCalcField closed and reopened the table, this row
    // would turn up and RecordCount would be 4.
    testing::RunSqlOnFile(file, "INSERT INTO t VALUES (4);");
    TQuor quor;
    quor.SetDataSet(&table);
    TQuorField* field = quor.CreateCalcField("Twice", 10, "N * 2");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(field->AsInteger(), 4);
    // The same name replaces the field just made, so removing a field must not read the table
    // again either. The second record is still current: 2 * 3 = 6.
    TQuorField* other = quor.CreateCalcField("Twice", 10, "N * 3");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(table.RecordCount(), 3);
    EXPECT_EQ(other->AsInteger(), 6);
  }
  std::filesystem::remove_all(dir);
}

TEST_F(CalcField, SecondCallReplacesTheFirst) {
  TQuorField* first = quor->CreateCalcField("QuorCalc", 20, "Planet");
  ASSERT_NE(first, nullptr);
  // Counted with the first field in place, so an equal count afterwards means the second took its
  // place and was not added beside it.
  const int fields = ds.FieldCount();
  TQuorField* second = quor->CreateCalcField("QuorCalc", 20, "Planet * 2");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(ds.FieldCount(), fields);
  EXPECT_EQ(quor->CalcField(), second);
  EXPECT_EQ(ds.FindField("QuorCalc")->AsInteger(), 2);
}

TEST_F(CalcField, NothingIsCreated) {
  const int fields = ds.FieldCount();
  EXPECT_EQ(quor->CreateCalcField("Planet", 20, "1"), nullptr);  // the name is taken
  EXPECT_EQ(quor->CreateCalcField("X", 20, ""), nullptr);
  EXPECT_EQ(quor->CreateCalcField("X", 20, "  "), nullptr);  // blanks only: no expression
  TQuor unbound;
  EXPECT_EQ(unbound.CreateCalcField("X", 20, "1"), nullptr);
  EXPECT_EQ(ds.FieldCount(), fields);
  EXPECT_TRUE(ds.Active());
  // A closed dataset stays closed.
  ds.Close();
  TQuorField* field = quor->CreateCalcField("X", 20, "1");
  ASSERT_NE(field, nullptr);
  EXPECT_FALSE(ds.Active());
}

TEST_F(CalcField, ExpressionThatDoesNotCompileLeavesNoField) {
  const int fields = ds.FieldCount();
  // Position 9 is the star, which stands where the plus at 8 needs an operand. A text that fails
  // to compile raises its error, unlike a taken name or an empty text, which return null.
  EXPECT_EQ(ErrorOf([&] { quor->CreateCalcField("X", 20, "Planet +* )"); }),
            "EQuorError: Error in position 9  : Missing operand.");
  EXPECT_EQ(ds.FieldCount(), fields);
  EXPECT_EQ(quor->CalcField(), nullptr);
  EXPECT_TRUE(ds.Active());
}

TEST_F(CalcField, FreeingTheComponentUnlinksTheField) {
  TQuorField* field = quor->CreateCalcField("X", 20, "Planet");
  // The form owns the field as well, so the field outlives the component. Its link back has to be
  // cleared, or the readings below would go through a deleted object; without a component it reads
  // as Null.
  delete quor;
  EXPECT_EQ(field->Quor(), nullptr);
  EXPECT_EQ(field->AsString(), "");
  EXPECT_EQ(field->AsInteger(), 0);
  EXPECT_FALSE(field->AsBoolean());
  EXPECT_TRUE(field->AsVariant().IsNull());
  EXPECT_TRUE(field->IsNull());
}

TEST_F(CalcField, FreeingTheFieldUnlinksTheComponent) {
  TQuorField* field = quor->CreateCalcField("X", 20, "Planet");
  delete field;
  EXPECT_EQ(quor->CalcField(), nullptr);
  EXPECT_EQ(ds.FindField("X"), nullptr);
  EXPECT_EQ(quor->AsInteger(), 1);
}

TEST_F(CalcField, FieldReadingItselfHasNoValue) {
  // The expression names its own field: computing it must not recurse without end.
  TQuorField* field = quor->CreateCalcField("Loop", 20, "Planet");
  // Reading the field runs this expression, which reads the field again. That inner reading gives
  // no value and counts as empty text, so the outer one ends with '' + 'x' = 'x'.
  quor->SetExpression("Loop + 'x'");
  EXPECT_EQ(field->AsString(), "x");
  TQuor other(&form);
  other.SetDataSet(&ds);
  other.SetExpression("Loop");
  EXPECT_EQ(other.AsString(), "x");
}

TEST_F(CalcField, FieldsOfAComponentWithoutOwnerGoWithTheDataset) {
  auto* local = new TDataSet;
  FillPlanets(*local, 2);
  // Without an owner here, the field is given to the dataset instead.
  TQuor orphan;
  orphan.SetDataSet(local);
  TQuorField* field = orphan.CreateCalcField("C", 10, "Planet");
  EXPECT_EQ(field->Owner(), local);
  delete local;  // frees the field; the component hears of both
  EXPECT_EQ(orphan.CalcField(), nullptr);
  EXPECT_EQ(orphan.DataSet(), nullptr);
}

// A component that counts its calculations.
struct CountingQuor : TQuor {
  using TQuor::TQuor;
  void Calculate(Variant& result) override {
    ++calculations;
    TQuor::Calculate(result);
  }
  int calculations = 0;
};

// Fields that each read the one before twice (C0 = Planet * K, Ck = C(k-1) + C(k-1)): each
// is computed once per record, as if it were stored with the record, and afresh when the
// record, its values, a variable or an expression changes.
TEST(CalcFieldChain, EachFieldIsComputedOncePerRecord) {
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TDataSet ds;
  FillPlanets(ds, 3);
  TComponent form;
  constexpr int kFields = 20;
  std::vector<CountingQuor*> quors;
  TQuorField* last = nullptr;
  for (int k = 0; k <= kFields; ++k) {
    auto* quor = new CountingQuor(&form);
    quor->SetDataSet(&ds);
    if (k == 0) quor->AddVariable("K", Variant::FromInteger(1));
    const std::string prior = "C" + std::to_string(k - 1);
    last = quor->CreateCalcField("C" + std::to_string(k), 20,
                                 k == 0 ? "Planet * K" : prior + " + " + prior);
    ASSERT_NE(last, nullptr);
    quors.push_back(quor);
  }
  auto calculations = [&] {
    int n = 0;
    for (CountingQuor* quor : quors) n += std::exchange(quor->calculations, 0);
    return n;
  };
  TQuorField* first = quors[0]->CalcField();
  TQuor condition;
  condition.SetDataSet(&ds);
  condition.SetExpression("C20 = C20");
  const int32_t twoToTheN = 1 << kFields;
  ds.First();
  calculations();
  EXPECT_EQ(last->AsInteger(), twoToTheN);
  EXPECT_EQ(calculations(), kFields + 1);
  // Read again, in any form, by a condition too: nothing is computed again.
  EXPECT_EQ(last->AsString(), std::to_string(twoToTheN));
  EXPECT_EQ(last->AsVariant().AsInteger(), twoToTheN);
  EXPECT_TRUE(condition.AsBoolean());
  EXPECT_EQ(calculations(), 0);

  ds.Next();
  EXPECT_EQ(last->AsInteger(), 2 * twoToTheN);
  EXPECT_EQ(calculations(), kFields + 1);
  {
    // A grid paints another record for a moment.
    TDataSet::ActiveRecordScope painting(ds, 2);
    EXPECT_EQ(last->AsInteger(), 3 * twoToTheN);
  }
  EXPECT_EQ(last->AsInteger(), 2 * twoToTheN);

  TField* planet = ds.FieldByName("Planet");
  ds.Edit();
  planet->SetAsVariant(Variant::FromInteger(10));
  EXPECT_EQ(last->AsInteger(), 10 * twoToTheN);
  ds.Cancel();
  EXPECT_EQ(last->AsInteger(), 2 * twoToTheN);
  ds.Edit();
  planet->SetAsVariant(Variant::FromInteger(7));
  ds.Post();
  EXPECT_EQ(last->AsInteger(), 7 * twoToTheN);

  calculations();
  quors[0]->SetVariable(0, Variant::FromInteger(3));
  EXPECT_EQ(last->AsInteger(), 21 * twoToTheN);
  EXPECT_EQ(calculations(), kFields + 1);
  quors[0]->SetExpression("Planet - 1");
  EXPECT_EQ(last->AsInteger(), 6 * twoToTheN);
  // A field whose component went away has no value, and the fields after it read it so.
  delete quors[0];
  quors.erase(quors.begin());
  EXPECT_TRUE(first->AsVariant().IsNull());
  EXPECT_EQ(last->AsString(), "");
}

// Thirty fields of a list, each reading the one before twice, on each record: 2^30 times
// the first one's value, beyond 32 bits from the second record on.
TEST(CalcFieldChain, ThirtyFieldsOfAList) {
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TDataSet ds;
  FillPlanets(ds, 3);
  TQuorList list;
  list.SetDataSet(&ds);
  TQuorField* last = list.AddCalcField("C0", 20, "Planet");
  for (int k = 1; k <= 30; ++k) {
    const std::string prior = "C" + std::to_string(k - 1);
    last = list.AddCalcField("C" + std::to_string(k), 20, prior + " + " + prior);
    ASSERT_NE(last, nullptr);
  }
  int planet = 1;
  for (ds.First(); !ds.Eof(); ds.Next(), ++planet) {
    SCOPED_TRACE(planet);
    EXPECT_EQ(last->AsFloat(), std::ldexp(double(planet), 30));
    EXPECT_EQ(last->AsString(), std::to_string(int64_t(planet) << 30));
  }
}

TEST(QuorList, HoldsOneComponentPerField) {
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TDataSet ds, other;
  FillPlanets(ds, 3);
  FillPlanets(other, 3);
  {
    TQuorList list;
    list.SetDataSet(&ds);
    list.SetForceString(false);
    EXPECT_NE(list.AddCalcField("EC0", 10, "Planet"), nullptr);
    EXPECT_NE(list.AddCalcField("EC1", 10, "Planet * 2"), nullptr);
    EXPECT_EQ(list.AddCalcField("Planet", 10, "1"), nullptr);  // kept, without a field
    EXPECT_EQ(ErrorOf([&] { list.AddCalcField("EC2", 10, "1 2"); }),
              "EQuorError: Error in position 3  : Expression without end ...");
    // The three are EC0, EC1 and the component whose field name was taken. The one whose
    // expression failed to compile is not kept.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_FALSE(list.Items(1)->ForceString());
    EXPECT_EQ(ds.FindField("EC1")->AsInteger(), 2);
    EXPECT_EQ(ErrorOf([&] { list.Items(3); }), "EListError: List index out of bounds (3)");
    // Settings follow the list.
    list.SetEnableDataSet(false);
    list.SetDataSet(&other);
    // Components already in the list have to follow a change of its settings, not just those added
    // later.
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(list.Items(i)->DataSet(), &other);
      EXPECT_FALSE(list.Items(i)->EnableDataSet());
    }
    // Clearing frees the components but not their fields, so each field left in the dataset must
    // lose its link and read as empty text.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // The fields stay with their owner, the list, unlinked.
    ASSERT_NE(ds.FindField("EC0"), nullptr);
    EXPECT_EQ(ds.FindField("EC0")->AsString(), "");
    list.AddCalcField("EC3", 10, "1");
  }
  // The list freed its fields.
  EXPECT_EQ(ds.FindField("EC0"), nullptr);
  EXPECT_EQ(ds.FindField("EC3"), nullptr);
}

}  // namespace
}  // namespace quor
