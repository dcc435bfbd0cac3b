// SPDX-License-Identifier: MIT
// Binding to a dataset: field values per record, counting with progress, stepping among
// matching records, and what a scan puts back.

#include <gtest/gtest.h>

#include <vector>

#include "engine_fixtures.h"
#include "rtl/format_settings.h"
#include "rtl/platform.h"

namespace quor {
namespace {

using testing::ErrorOf;
using testing::FillPlanets;

// Records what the screen cursor is set to.
class CursorLog : public PlatformServices {
 public:
  void SetScreenCursor(int cursor) override {
    PlatformServices::SetScreenCursor(cursor);
    seen.push_back(cursor);
  }
  std::vector<int> seen;
};

// Counts the repaints the attached controls are asked for.
struct RepaintLink : TDataLink {
  int changed = 0, scrolled = 0;
  void DataSetChanged() override { ++changed; }
  void DataSetScrolled() override { ++scrolled; }
};

class Binding : public ::testing::Test {
 protected:
  void SetUp() override {
    SetPlatformServices(&cursor);
    FillPlanets(ds, 250);
    quor.SetDataSet(&ds);
  }
  void TearDown() override { SetPlatformServices(nullptr); }
  int Planet() { return ds.FindField("Planet")->AsInteger(); }

  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  CursorLog cursor;
  TDataSet ds;
  TQuor quor;
};

TEST_F(Binding, FieldsAreReadAtEveryCalculation) {
  quor.SetExpression("Planet * 10");
  EXPECT_EQ(quor.AsInteger(), 10);
  ds.Next();
  EXPECT_EQ(quor.AsInteger(), 20);
  // A null field value is empty text.
  for (int i = 0; i < 8; ++i) ds.Next();
  EXPECT_EQ(Planet(), 10);
  quor.SetExpression("Name = ''");
  EXPECT_TRUE(quor.AsBoolean());
  quor.SetExpression("Name");
  EXPECT_EQ(quor.AsVariant().Type(), VarType::Text);
  quor.SetExpression("Year(DateB)");
  EXPECT_EQ(quor.AsInteger(), 2000);
}

TEST_F(Binding, CountRecordsReportsProgressAndStaysOnItsRecord) {
  ds.Next();
  ds.Next();
  std::vector<int> progress;
  quor.OnProgress = [&](TComponent* sender, int position) {
    EXPECT_EQ(sender, &quor);
    progress.push_back(position);
  };
  quor.SetExpression("Planet mod 3 = 0");
  cursor.seen.clear();
  EXPECT_EQ(quor.CountRecords(), 83);
  EXPECT_EQ(progress, (std::vector<int>{40, 80}));
  EXPECT_EQ(Planet(), 3);
  EXPECT_EQ(cursor.seen.front(), -11);
  EXPECT_EQ(Platform().ScreenCursor(), crDefault);
  EXPECT_FALSE(ds.ControlsDisabled());
  // Null names are empty text: every tenth record.
  quor.SetExpression("Name = ''");
  EXPECT_EQ(quor.CountRecords(), 25);
}

TEST_F(Binding, SearchesReportTheShareOfTheRecordsTheyPassedOver) {
  std::vector<int> progress;
  quor.OnProgress = [&](TComponent* sender, int position) {
    EXPECT_EQ(sender, &quor);
    progress.push_back(position);
  };
  // Nothing matches: each search passes over every record on its side of the current one.
  quor.SetExpression("Planet > 1000");
  struct Case {
    const char* name;
    int from;  // the planet of the record the search starts on
    void (*search)(TQuor&);
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"next from the first", 1, [](TQuor& q) { q.GotoNext(); }, {40, 80}},
      {"prior from the last", 250, [](TQuor& q) { q.GotoPrior(); }, {40, 80}},
      {"next from the middle", 126, [](TQuor& q) { q.GotoNext(); }, {80}},
      {"prior from the middle", 125, [](TQuor& q) { q.GotoPrior(); }, {80}},
      {"first", 125, [](TQuor& q) { q.GotoFirst(); }, {40, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ds.First();
    while (Planet() != c.from) ds.Next();
    progress.clear();
    c.search(quor);
    EXPECT_EQ(progress, c.expected);
  }
  // A short search reports nothing.
  quor.SetExpression("Planet = 50");
  ds.First();
  progress.clear();
  quor.GotoNext();
  EXPECT_EQ(Planet(), 50);
  EXPECT_TRUE(progress.empty());
}

TEST_F(Binding, CountRecordsSpecialCases) {
  quor.SetExpression("");
  EXPECT_EQ(quor.CountRecords(), 250);
  quor.SetExpression("Planet > 1000");
  ds.Next();
  EXPECT_EQ(quor.CountRecords(), 0);
  EXPECT_EQ(Planet(), 2);
  // A conversion error makes a record count as false...
  quor.SetExpression("Real(Copy('1x', 1, Planet)) = 1");
  EXPECT_EQ(quor.CountRecords(), 1);
  // ...unless it is an error, and then the scan still puts everything back.
  quor.SetNullOnCalcError(false);
  EXPECT_EQ(ErrorOf([&] { quor.CountRecords(); }), "EQuorError: Invalid variant type conversion");
  EXPECT_EQ(Planet(), 2);
  EXPECT_FALSE(ds.ControlsDisabled());
  EXPECT_EQ(Platform().ScreenCursor(), crDefault);
  // A closed dataset counts nothing.
  ds.Close();
  EXPECT_FALSE(quor.DataSetActive());
  EXPECT_EQ(quor.CountRecords(), 0);
}

TEST_F(Binding, ControlsAreSuspendedDuringScans) {
  RepaintLink link;
  link.SetDataSet(&ds);
  quor.SetExpression("Planet = 200");
  link.scrolled = link.changed = 0;
  quor.CountRecords();
  quor.GotoFirst();
  EXPECT_EQ(Planet(), 200);
  EXPECT_LE(link.scrolled, 2);  // the scans themselves were not shown record by record
  link.SetDataSet(nullptr);
}

TEST_F(Binding, Stepping) {
  quor.SetExpression("Planet mod 100 = 0");
  quor.GotoFirst();
  EXPECT_EQ(Planet(), 100);
  quor.GotoNext();
  EXPECT_EQ(Planet(), 200);
  quor.GotoNext();  // none further: the last record
  EXPECT_EQ(Planet(), 250);
  quor.GotoPrior();
  EXPECT_EQ(Planet(), 200);
  quor.GotoLast();
  EXPECT_EQ(Planet(), 200);
  quor.SetExpression("Planet = 1");
  quor.GotoLast();
  EXPECT_EQ(Planet(), 1);
  quor.GotoPrior();  // none before: the first record
  EXPECT_EQ(Planet(), 1);
  // An empty expression moves one record.
  quor.SetExpression("");
  quor.GotoNext();
  EXPECT_EQ(Planet(), 2);
}

TEST_F(Binding, NothingMatches) {
  quor.SetExpression("Planet < 0");
  ds.Next();
  quor.GotoFirst();
  EXPECT_EQ(Planet(), 250);
  quor.GotoLast();
  EXPECT_EQ(Planet(), 1);
  EXPECT_EQ(Platform().ScreenCursor(), crDefault);
  // The filter cursor shows only once a search has gone on for a while.
  EXPECT_NE(std::find(cursor.seen.begin(), cursor.seen.end(), -11), cursor.seen.end());
}

TEST_F(Binding, ShortSearchesKeepTheCursor) {
  quor.SetExpression("Planet = 40");
  cursor.seen.clear();
  quor.GotoNext();
  EXPECT_EQ(Planet(), 40);
  EXPECT_EQ(std::find(cursor.seen.begin(), cursor.seen.end(), -11), cursor.seen.end());
}

TEST_F(Binding, ClosedOrEmptyDatasets) {
  quor.SetExpression("Planet = 3");
  ds.Close();
  quor.GotoFirst();
  quor.GotoNext();
  quor.GotoLast();
  quor.GotoPrior();
  EXPECT_FALSE(ds.Active());

  TDataSet empty;
  empty.AddField("Planet", TFieldType::ftInteger);
  empty.Open();
  TQuor q;
  q.SetDataSet(&empty);
  q.SetExpression("Planet = 3");
  EXPECT_EQ(q.CountRecords(), 0);
  q.GotoFirst();
  q.GotoLast();
  q.GotoNext();
  q.GotoPrior();
  EXPECT_TRUE(empty.Eof());
}

TEST_F(Binding, FieldsNeedTheDatasetsHelp) {
  quor.SetEnableDataSet(false);
  EXPECT_EQ(ErrorOf([&] { quor.SetExpression("Planet"); }),
            "EQuorError: Error in position 6  : Unknown identifier \"Planet\"");
}

}  // namespace
}  // namespace quor
