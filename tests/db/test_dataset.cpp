// SPDX-License-Identifier: MIT
// The in-memory dataset: navigation, the record filter, bookmarks, attached controls,
// calculated fields and editing, on small datasets built in code.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/dataset.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

// A dataset of records ID = 1..count, NAME = "n1".."n<count>", open on the first record.
class Numbers : public ::testing::Test {
 protected:
  void Fill(int count) {
    ds.AddField("ID", TFieldType::ftInteger);
    ds.AddField("NAME", TFieldType::ftString, 10);
    for (int i = 1; i <= count; ++i)
      ds.AppendRecord({Variant::FromInteger(i), Variant::FromText("n" + std::to_string(i))});
    ds.Open();
  }
  int Id() { return ds.FieldByName("ID")->AsInteger(); }
  // The IDs met from First to Eof.
  std::vector<int> Walk() {
    std::vector<int> ids;
    for (ds.First(); !ds.Eof(); ds.Next()) ids.push_back(Id());
    return ids;
  }
  TDataSet ds;
};

// Counts what the attached controls are told.
struct RecordingLink : TDataLink {
  int active = 0, changed = 0, scrolled = 0, editing = 0, record = 0;
  void ActiveChanged() override { ++active; }
  void DataSetChanged() override { ++changed; }
  void DataSetScrolled() override { ++scrolled; }
  void EditingChanged() override { ++editing; }
  void RecordChanged(TField*) override { ++record; }
  void Reset() { active = changed = scrolled = editing = record = 0; }
};

TEST_F(Numbers, NavigationStopsAtTheEndsAndSetsEofAndBof) {
  Fill(3);
  EXPECT_EQ(Id(), 1);
  EXPECT_TRUE(ds.Bof());
  EXPECT_FALSE(ds.Eof());
  ds.Next();
  ds.Next();
  EXPECT_EQ(Id(), 3);
  EXPECT_FALSE(ds.Eof());
  ds.Next();  // at the last record: Eof, and the record stays
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(Id(), 3);
  ds.Prior();
  EXPECT_FALSE(ds.Eof());
  EXPECT_EQ(Id(), 2);
  ds.Prior();
  ds.Prior();
  EXPECT_TRUE(ds.Bof());
  EXPECT_EQ(Id(), 1);
  ds.Last();
  EXPECT_TRUE(ds.Eof());
  EXPECT_FALSE(ds.Bof());
  EXPECT_EQ(Id(), 3);
  EXPECT_EQ(Walk(), (std::vector<int>{1, 2, 3}));
}

TEST_F(Numbers, EmptyDatasetIsAtBothEndsAndReadsNull) {
  Fill(0);
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof());
  EXPECT_TRUE(ds.Bof());
  ds.Next();
  ds.Prior();
  ds.Last();
  EXPECT_TRUE(ds.FieldByName("ID")->IsNull());
  EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "");
  EXPECT_EQ(ds.GetBookmark(), nullptr);
  EXPECT_THROW(ds.Delete(), EDatabaseError);
}

TEST_F(Numbers, ClosedDatasetRefusesNavigationAndReadsNull) {
  Fill(2);
  ds.Close();
  EXPECT_THROW(ds.First(), EDatabaseError);
  EXPECT_THROW(ds.Next(), EDatabaseError);
  EXPECT_TRUE(ds.FieldByName("ID")->IsNull());
  ds.Open();  // a memory dataset keeps its records over a close
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(Id(), 1);
}

TEST_F(Numbers, FieldsAreFoundWithoutRegardToCase) {
  Fill(1);
  ds.Close();
  ds.AddField("N\xE1zov", TFieldType::ftString, 5);  // "Názov"
  EXPECT_NE(ds.FindField("id"), nullptr);
  EXPECT_NE(ds.FindField("N\xC1ZOV"), nullptr);  // "NÁZOV"
  EXPECT_EQ(ds.FindField("IDX"), nullptr);
  try {
    ds.FieldByName("Nope");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'Nope' not found");
  }
}

TEST_F(Numbers, FilterMakesNavigationSkipRefusedRecords) {
  Fill(6);
  // The handler reads the record under test, not the current one.
  int calls = 0;
  ds.OnFilterRecord = [&](TDataSet* d, bool& accept) {
    ++calls;
    accept = d->FieldByName("ID")->AsInteger() % 2 == 0;
  };
  ds.Next();
  ds.Next();  // on 3
  ds.SetFiltered(true);
  EXPECT_EQ(Id(), 4);  // the nearest accepted record after the refused current one
  EXPECT_GT(calls, 0);
  EXPECT_EQ(Walk(), (std::vector<int>{2, 4, 6}));
  EXPECT_EQ(Id(), 6);
  EXPECT_TRUE(ds.Eof());
  ds.First();
  EXPECT_EQ(Id(), 2);
  ds.Prior();
  EXPECT_TRUE(ds.Bof());
  EXPECT_EQ(ds.RecordCount(), 6);  // the store is not reduced

  // A changed condition takes effect with Refilter; the current record stays if kept.
  ds.Last();
  ds.OnFilterRecord = [](TDataSet* d, bool& accept) { accept = d->FieldByName("ID")->AsInteger() > 3; };
  ds.Refilter();
  EXPECT_EQ(Id(), 6);
  EXPECT_EQ(Walk(), (std::vector<int>{4, 5, 6}));

  ds.OnFilterRecord = [](TDataSet*, bool& accept) { accept = false; };
  ds.Refilter();
  EXPECT_TRUE(ds.IsEmpty());
  EXPECT_TRUE(ds.Eof() && ds.Bof());
  EXPECT_TRUE(Walk().empty());

  ds.SetFiltered(false);
  EXPECT_EQ(Walk().size(), 6u);
}

TEST_F(Numbers, FilterErrorLeavesThePositionAlone) {
  Fill(3);
  ds.Next();
  ds.OnFilterRecord = [](TDataSet* d, bool& accept) {
    if (d->FieldByName("ID")->AsInteger() == 3) throw EConvertError("boom");
  };
  ds.SetFiltered(true);  // record 2 is kept without asking about 3
  EXPECT_THROW(ds.Next(), EConvertError);
  EXPECT_EQ(Id(), 2);
  EXPECT_EQ(ds.ActiveRecordIndex(), ds.RecordIndex());  // no record left active
}

TEST_F(Numbers, BookmarksFollowTheirRecordThroughInsertsAndDeletes) {
  Fill(5);
  ds.Next();
  ds.Next();  // on 3
  TBookmark mark = ds.GetBookmark();
  ds.First();
  ds.Insert();
  ds.FieldByName("ID")->SetAsVariant(Variant::FromInteger(100));
  ds.Post();
  ds.Last();
  ds.Delete();  // 5
  ds.First();
  ds.Next();
  ds.Delete();  // 1
  EXPECT_TRUE(ds.BookmarkValid(mark));
  ds.GotoBookmark(mark);
  EXPECT_EQ(Id(), 3);

  ds.Delete();  // the bookmarked record itself
  EXPECT_FALSE(ds.BookmarkValid(mark));
  EXPECT_THROW(ds.GotoBookmark(mark), EDatabaseError);
  const int before = Id();
  ds.GotoBookmark(nullptr);  // an empty bookmark does nothing
  EXPECT_EQ(Id(), before);
  ds.FreeBookmark(mark);
  EXPECT_EQ(mark, nullptr);
}

TEST_F(Numbers, ActiveRecordScopeReadsAnotherRecordWithoutMovingOrEvents) {
  Fill(4);
  RecordingLink link;
  link.SetDataSet(&ds);
  link.Reset();
  TField* id = ds.FieldByName("ID");
  {
    TDataSet::ActiveRecordScope row(ds, 2);
    EXPECT_EQ(id->AsInteger(), 3);
    {
      TDataSet::ActiveRecordScope inner(ds, 3);
      EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "n4");
    }
    EXPECT_EQ(id->AsInteger(), 3);
    EXPECT_EQ(ds.RecordIndex(), 0);
  }
  EXPECT_EQ(id->AsInteger(), 1);
  {
    TDataSet::ActiveRecordScope outside(ds, 99);  // a row past the end reads null
    EXPECT_TRUE(id->IsNull());
  }
  EXPECT_EQ(link.scrolled + link.changed + link.active + link.editing, 0);
}

TEST_F(Numbers, LinksHearOpenScrollStateAndData) {
  RecordingLink link;
  link.SetDataSet(&ds);
  link.Reset();
  Fill(3);
  EXPECT_EQ(link.active, 1);
  ds.Next();
  EXPECT_EQ(link.scrolled, 1);
  ds.Next();
  ds.Next();  // Eof without a move: nothing to redraw
  EXPECT_EQ(link.scrolled, 2);
  ds.Edit();
  EXPECT_EQ(link.editing, 1);
  ds.FieldByName("NAME")->SetAsString("x");
  EXPECT_EQ(link.record, 1);
  ds.Post();
  EXPECT_EQ(link.editing, 2);
  EXPECT_GE(link.changed, 1);
  ds.Close();
  EXPECT_EQ(link.active, 2);
}

TEST_F(Numbers, DisabledControlsHearOneChangeWhenReenabled) {
  Fill(5);
  RecordingLink link;
  link.SetDataSet(&ds);
  link.Reset();

  ds.DisableControls();
  ds.DisableControls();
  EXPECT_TRUE(ds.ControlsDisabled());
  for (ds.First(); !ds.Eof(); ds.Next()) {
  }
  ds.Edit();
  ds.Post();
  ds.EnableControls();  // still disabled once
  EXPECT_EQ(link.changed + link.scrolled + link.editing, 0);
  ds.EnableControls();
  EXPECT_FALSE(ds.ControlsDisabled());
  EXPECT_EQ(link.changed, 1);
  EXPECT_EQ(link.scrolled + link.editing + link.active, 0);

  // Nothing happened: nothing to tell. An extra EnableControls is harmless.
  link.Reset();
  ds.DisableControls();
  ds.EnableControls();
  ds.EnableControls();
  EXPECT_EQ(link.changed, 0);
  ds.DisableControls();
  EXPECT_TRUE(ds.ControlsDisabled());
  ds.EnableControls();

  // A close while disabled: the links learn it on re-enabling.
  ds.DisableControls();
  ds.Close();
  ds.EnableControls();
  EXPECT_EQ(link.active, 1);
  EXPECT_EQ(link.changed, 1);
}

TEST_F(Numbers, LinksAndDatasetMayGoInEitherOrder) {
  auto* owned = new TDataSet;
  RecordingLink a, b;
  a.SetDataSet(owned);
  {
    RecordingLink gone;
    gone.SetDataSet(owned);
  }  // unregisters itself
  b.SetDataSet(owned);
  b.SetDataSet(nullptr);
  a.Reset();
  delete owned;
  EXPECT_EQ(a.DataSet(), nullptr);
  EXPECT_EQ(a.active, 1);

  // A link that detaches another one while being told does not break the telling.
  struct Detacher : RecordingLink {
    TDataLink* other = nullptr;
    void DataSetScrolled() override {
      RecordingLink::DataSetScrolled();
      if (other) other->SetDataSet(nullptr);
    }
  } first;
  RecordingLink second;
  Fill(3);
  first.SetDataSet(&ds);
  second.SetDataSet(&ds);
  first.other = &second;
  ds.Next();
  EXPECT_EQ(first.scrolled, 1);
  EXPECT_EQ(second.scrolled, 0);
  EXPECT_EQ(second.DataSet(), nullptr);
}

// A calculated field whose readers compute ID * 10 for the active record.
class TimesTen : public TField {
 public:
  explicit TimesTen(TComponent* owner) : TField(owner, TFieldType::ftString) {
    SetFieldKind(TFieldKind::fkCalculated);
  }

 protected:
  Variant GetAsVariant() const override {
    return Variant::FromInteger(DataSet()->FieldByName("ID")->AsInteger() * 10);
  }
  std::string GetAsString() const override { return std::to_string(GetAsInteger()); }
  int32_t GetAsInteger() const override { return GetAsVariant().AsInteger(); }
};

TEST_F(Numbers, CalculatedFieldReadsThroughItsOverriddenReaders) {
  Fill(3);
  ds.Close();
  TimesTen calc(nullptr);
  calc.SetFieldName("CALC");
  calc.SetSize(20);
  calc.SetDataSet(&ds);
  ds.Open();
  EXPECT_EQ(ds.FieldCount(), 3);
  EXPECT_EQ(calc.StoreColumn(), -1);
  EXPECT_EQ(calc.Index(), 2);
  EXPECT_EQ(ds.FindField("calc"), &calc);
  ds.Next();
  EXPECT_EQ(calc.AsString(), "20");
  EXPECT_FALSE(calc.IsNull());
  EXPECT_EQ(calc.AsVariant().AsInteger(), 20);
  {
    TDataSet::ActiveRecordScope row(ds, 2);
    EXPECT_EQ(calc.AsString(), "30");
  }
  // Moving the column keeps the data where it is.
  calc.SetIndex(0);
  EXPECT_EQ(ds.Fields(0), &calc);
  EXPECT_EQ(ds.Fields(1)->FieldName(), "ID");
  EXPECT_EQ(ds.FieldByName("NAME")->AsString(), "n2");
  calc.SetIndex(99);  // clamped to the last position
  EXPECT_EQ(calc.Index(), 2);

  ds.Edit();
  EXPECT_THROW(calc.SetAsVariant(Variant::FromInteger(1)), EDatabaseError);
  ds.Cancel();
}

TEST_F(Numbers, FieldListChangesFollowTheRecordLayout) {
  Fill(2);
  TField extra(nullptr, TFieldType::ftInteger);
  extra.SetFieldName("EXTRA");
  EXPECT_THROW(extra.SetDataSet(&ds), EDatabaseError);  // data field on an open dataset
  EXPECT_THROW(ds.AddField("MORE", TFieldType::ftInteger), EDatabaseError);
  ds.Close();
  EXPECT_THROW(ds.AddField("id", TFieldType::ftInteger), EDatabaseError);  // duplicate
  extra.SetDataSet(&ds);  // a new column, null in the records held
  ds.Open();
  EXPECT_TRUE(extra.IsNull());
  EXPECT_EQ(Id(), 1);

  // A data field going away takes its column along and closes the dataset first.
  {
    TField* name = ds.FieldByName("NAME");
    delete name;
  }
  EXPECT_FALSE(ds.Active());
  EXPECT_EQ(ds.FieldCount(), 2);
  EXPECT_EQ(extra.StoreColumn(), 1);
  ds.Open();
  EXPECT_EQ(Id(), 1);
  EXPECT_TRUE(extra.IsNull());
  ds.Close();
  extra.SetDataSet(nullptr);
  EXPECT_EQ(ds.FieldCount(), 1);
}

// Values of every field type: the kind read, the display text, and typed text read back.
TEST(FieldTypes, ValuesComeOutAsTheKindOfTheFieldType) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  const TDateTime day = EncodeDate(2022, 8, 9);
  struct Case {
    TFieldType type;
    Variant stored;
    VarType kind;
    const char* text;
  };
  const Case cases[] = {
      {TFieldType::ftSmallint, Variant::FromInteger(-5), VarType::SmallInt, "-5"},
      {TFieldType::ftInteger, Variant::FromInteger(70000), VarType::Integer, "70000"},
      {TFieldType::ftAutoInc, Variant::FromInteger(7), VarType::Integer, "7"},
      {TFieldType::ftWord, Variant::FromInteger(65535), VarType::Integer, "65535"},
      {TFieldType::ftFloat, Variant::FromReal(2.5), VarType::Real, "2.5"},
      {TFieldType::ftCurrency, Variant::FromCurrency(125000), VarType::Currency, "12.5"},
      {TFieldType::ftBCD, Variant::FromReal(0.25), VarType::Currency, "0.25"},
      {TFieldType::ftDate, Variant::FromDate(day + 0.75), VarType::Date, "8/9/2022"},
      {TFieldType::ftTime, Variant::FromDate(day + 0.75), VarType::Date, "6:00:00 PM"},
      {TFieldType::ftDateTime, Variant::FromDate(day + 0.75), VarType::Date, "8/9/2022 6:00:00 PM"},
      {TFieldType::ftBoolean, Variant::FromLogical(true), VarType::Logical, "True"},
      {TFieldType::ftString, Variant::FromText("Ceres"), VarType::Text, "Ceres"},
      {TFieldType::ftMemo, Variant::FromInteger(12), VarType::Text, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TDataSet ds;
    TField* f = ds.AddField("F", c.type, 10);
    ds.AppendRecord({c.stored});
    ds.AppendRecord({Variant::Null()});
    ds.Open();
    EXPECT_EQ(f->AsVariant().Type(), c.kind);
    EXPECT_EQ(f->AsString(), c.text);
    EXPECT_FALSE(f->IsNull());
    // The display text typed back gives the same value.
    const Variant before = f->AsVariant();
    ds.Edit();
    f->SetAsString(c.text);
    EXPECT_TRUE(f->AsVariant().SameAs(before)) << f->AsString();
    ds.Cancel();
    ds.Next();
    EXPECT_TRUE(f->IsNull());
    EXPECT_EQ(f->AsVariant().Type(), VarType::Null);
    EXPECT_EQ(f->AsString(), "");
    EXPECT_EQ(f->AsInteger(), 0);
    EXPECT_EQ(f->AsFloat(), 0.0);
    EXPECT_FALSE(f->AsBoolean());
  }
}

TEST(FieldTypes, WritesOutsideTheRangeOrTheEditAreRefused) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  TDataSet ds;
  TField* small = ds.AddField("S", TFieldType::ftSmallint);
  TField* word = ds.AddField("W", TFieldType::ftWord);
  TField* flag = ds.AddField("B", TFieldType::ftBoolean);
  TField* num = ds.AddField("N", TFieldType::ftInteger);
  ds.AppendRecord({});
  ds.Open();
  EXPECT_THROW(small->SetAsVariant(Variant::FromInteger(1)), EDatabaseError);  // not editing
  ds.Edit();
  try {
    small->SetAsVariant(Variant::FromInteger(40000));
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "40000 is not a valid value for field 'S'. The allowed range is -32768 to 32767");
  }
  EXPECT_THROW(word->SetAsString("-1"), EDatabaseError);
  EXPECT_THROW(num->SetAsString("12x"), EConvertError);
  EXPECT_THROW(flag->SetAsString("maybe"), EConvertError);
  flag->SetAsString("false");
  EXPECT_EQ(flag->AsVariant().Type(), VarType::Logical);
  EXPECT_FALSE(flag->AsBoolean());
  small->SetAsString("");  // empty text clears
  EXPECT_TRUE(small->IsNull());
  num->SetAsVariant(Variant::FromText("42"));
  EXPECT_EQ(num->AsVariant().Type(), VarType::Integer);
  num->Clear();
  EXPECT_TRUE(num->IsNull());
  ds.Post();
}

TEST_F(Numbers, EditPostAndCancel) {
  Fill(3);
  TField* name = ds.FieldByName("NAME");
  ds.Next();
  ds.Edit();
  EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
  name->SetAsString("changed");
  EXPECT_TRUE(ds.Modified());
  {
    TDataSet::ActiveRecordScope other(ds, 0);
    EXPECT_EQ(name->AsString(), "n1");
  }
  EXPECT_EQ(name->AsString(), "changed");
  ds.Cancel();
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(name->AsString(), "n2");

  ds.Edit();
  name->SetAsString("kept");
  ds.Next();  // moving posts a modified record
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  ds.Prior();
  EXPECT_EQ(name->AsString(), "kept");
}

TEST_F(Numbers, InsertAppendAndDelete) {
  Fill(3);
  ds.Next();  // on 2
  ds.Insert();
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  EXPECT_EQ(ds.RecordCount(), 4);
  EXPECT_TRUE(ds.FieldByName("ID")->IsNull());
  ds.Cancel();  // back where it was
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(Id(), 2);

  ds.Insert();
  ds.FieldByName("ID")->SetAsVariant(Variant::FromInteger(15));
  ds.Post();
  EXPECT_EQ(Walk(), (std::vector<int>{1, 15, 2, 3}));

  ds.Append();
  ds.FieldByName("ID")->SetAsString("99");
  ds.Post();
  EXPECT_EQ(Walk(), (std::vector<int>{1, 15, 2, 3, 99}));
  EXPECT_EQ(Id(), 99);

  ds.Delete();  // the last record: the one before becomes current
  EXPECT_EQ(Id(), 3);
  ds.First();
  ds.Delete();  // the next record becomes current
  EXPECT_EQ(Id(), 15);
  EXPECT_EQ(Walk(), (std::vector<int>{15, 2, 3}));

  ds.First();
  ds.Insert();
  ds.Delete();  // deleting an unposted insert cancels it
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
}

TEST_F(Numbers, MovingOffAnUntouchedInsertReachesTheRecordChosen) {
  Fill(4);
  ds.Insert();  // a placeholder at position 0; record 3 is at position 3
  ds.SetRecordIndex(3);
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
  EXPECT_EQ(ds.RecordCount(), 4);
  EXPECT_EQ(Id(), 3);
  EXPECT_THROW(ds.SetRecordIndex(4), EDatabaseError);
}

TEST_F(Numbers, EditOfAnEmptyDatasetInserts) {
  Fill(0);
  ds.Edit();
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  ds.FieldByName("ID")->SetAsVariant(Variant::FromInteger(1));
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 1);
  EXPECT_FALSE(ds.IsEmpty());
}

// A store that refuses writes and deletes while `refuse` is set.
class RefusingStore : public TDataSet {
 public:
  bool refuse = true;

 protected:
  void WriteRecord(int, std::vector<Variant>&, bool) override {
    if (refuse) throw EDatabaseError("refused");
  }
  void DeleteRecord(int) override {
    if (refuse) throw EDatabaseError("refused");
  }
};

TEST(RefusedWrites, KeepTheEditAndTheRecords) {
  RefusingStore ds;
  TField* id = ds.AddField("ID", TFieldType::ftInteger);
  ds.AppendRecord({Variant::FromInteger(1)});
  ds.Open();
  ds.Edit();
  id->SetAsVariant(Variant::FromInteger(2));
  EXPECT_THROW(ds.Post(), EDatabaseError);
  EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
  EXPECT_EQ(id->AsInteger(), 2);  // the edit is kept for another try
  EXPECT_THROW(ds.Next(), EDatabaseError);  // moving would post: refused as well
  ds.Cancel();
  EXPECT_EQ(id->AsInteger(), 1);

  ds.Append();
  id->SetAsVariant(Variant::FromInteger(3));
  EXPECT_THROW(ds.Post(), EDatabaseError);
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  ds.refuse = false;
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 2);

  ds.refuse = true;
  EXPECT_THROW(ds.Delete(), EDatabaseError);
  EXPECT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(id->AsInteger(), 3);
}

}  // namespace
}  // namespace quor
