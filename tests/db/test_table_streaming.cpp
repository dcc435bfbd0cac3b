// SPDX-License-Identifier: MIT
// TTable over tables bigger than its memory budget: a window of a few records streams
// through the table, and navigation, bookmarks, filters and editing behave as they do on
// a table read whole. Also views and tables without rowid, which stream by position, very
// wide tables, and the types users store (integers beyond 32 bits, dates as text or Julian
// days, TEXT columns).

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "db/table.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "tests/sqlite_file.h"

namespace quor {
namespace {

constexpr int kRows = 300;
// A budget that affords a few dozen of the test's records: the table streams through a
// window of a handful.
constexpr int64_t kTinyBudget = 4096;

// A table that tells how many records it holds in memory.
class ProbedTable : public TTable {
 public:
  size_t Held() { return Records().size(); }
};

class StreamingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_stream_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir + "/test.db";
    // Rowids with gaps and out of insertion order: paging goes by key, not by count.
    Sql("CREATE TABLE t (id INTEGER, name VARCHAR(20), amount FLOAT);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kRows - 1) +
        ") INSERT INTO t (rowid, id, name, amount) SELECT i * 3 + 5, i, 'name' || i, i * 0.5"
        " FROM n ORDER BY random();");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  void Sql(const std::string& sql) { testing::RunSqlOnFile(file, sql); }
  std::vector<std::string> Rows(const std::string& sql) {
    return testing::QueryRowsOfFile(file, sql);
  }
  void Open(TTable& table, int64_t budget = kTinyBudget, const char* name = "t") {
    table.SetDatabaseName(file);
    table.SetTableName(name);
    table.SetBusyTimeout(0);
    table.SetMemoryBudget(budget);
    table.Open();
  }
  int Id() { return table.FieldByName("id")->AsInteger(); }

  std::string dir, file;
  ProbedTable table;
};

TEST_F(StreamingTest, StepsBothWaysThroughAWindowOfAFewRecords) {
  Open(table);
  ASSERT_GE(table.WindowRows(), 2);
  ASSERT_LE(table.WindowRows(), 10);
  EXPECT_EQ(table.RecordCount(), kRows);
  int expected = 0;
  for (table.First(); !table.Eof(); table.Next()) {
    ASSERT_EQ(Id(), expected) << "forward";
    EXPECT_EQ(table.RecordIndex(), expected);
    EXPECT_EQ(table.FieldByName("name")->AsString(), "name" + std::to_string(expected));
    EXPECT_LE(table.Held(), static_cast<size_t>(table.WindowRows()));
    ++expected;
  }
  EXPECT_EQ(expected, kRows);
  EXPECT_EQ(Id(), kRows - 1);  // Eof stays on the last record
  for (table.Last(); !table.Bof(); table.Prior()) {
    --expected;
    ASSERT_EQ(Id(), expected) << "backward";
    EXPECT_EQ(table.RecordIndex(), expected);
    EXPECT_LE(table.Held(), static_cast<size_t>(table.WindowRows()));
  }
  EXPECT_EQ(expected, 0);
  EXPECT_EQ(Id(), 0);
}

TEST_F(StreamingTest, JumpsAndBookmarksReachTheSameRecords) {
  Open(table);
  table.SetRecordIndex(217);
  EXPECT_EQ(Id(), 217);
  TBookmark mark = table.GetBookmark();
  table.SetRecordIndex(3);
  EXPECT_EQ(Id(), 3);
  table.Last();
  EXPECT_EQ(Id(), kRows - 1);
  ASSERT_TRUE(table.BookmarkValid(mark));
  table.GotoBookmark(mark);
  EXPECT_EQ(Id(), 217);
  EXPECT_EQ(table.RecordIndex(), 217);
  table.Prior();
  EXPECT_EQ(Id(), 216);
  // Reading another record for a moment (as a grid draws it) leaves the current one.
  {
    TDataSet::ActiveRecordScope scope(table, 42);
    EXPECT_EQ(Id(), 42);
  }
  EXPECT_EQ(Id(), 216);
  Sql("DELETE FROM t WHERE id = 217");
  table.Refresh();
  EXPECT_FALSE(table.BookmarkValid(mark));
  EXPECT_EQ(table.RecordCount(), kRows - 1);
  EXPECT_EQ(Id(), 216);
}

TEST_F(StreamingTest, FilterNavigatesOverTheWindow) {
  Open(table);
  table.OnFilterRecord = [this](TDataSet*, bool& accept) { accept = Id() % 7 == 0; };
  table.SetFiltered(true);
  std::vector<int> seen;
  for (table.First(); !table.Eof(); table.Next()) seen.push_back(Id());
  ASSERT_EQ(seen.size(), 43u);
  EXPECT_EQ(seen.front(), 0);
  EXPECT_EQ(seen.back(), 294);
  table.Last();
  EXPECT_EQ(Id(), 294);
  table.Prior();
  EXPECT_EQ(Id(), 287);
  EXPECT_EQ(table.RecordCount(), kRows);  // the filter does not reduce the count
  EXPECT_FALSE(table.IsAccepted(288));
  EXPECT_TRUE(table.IsAccepted(280));
}

TEST_F(StreamingTest, EditsAreWrittenThroughTheWindow) {
  Open(table);
  table.SetRecordIndex(100);
  table.Edit();
  table.FieldByName("name")->SetAsString("changed");
  table.Last();  // leaving the record posts the edit
  EXPECT_EQ(Rows("SELECT name, amount FROM t WHERE id = 100"),
            std::vector<std::string>{"changed|50.0"});
  table.SetRecordIndex(100);
  EXPECT_EQ(table.FieldByName("name")->AsString(), "changed");

  // An insert shows where it was made until it is posted, then takes its key's place.
  table.SetRecordIndex(50);
  table.Insert();
  EXPECT_EQ(table.RecordIndex(), 50);
  EXPECT_EQ(table.RecordCount(), kRows + 1);
  table.FieldByName("id")->SetAsString("1000");
  {
    TDataSet::ActiveRecordScope scope(table, 51);
    EXPECT_EQ(Id(), 50);  // the records after it are one further on
  }
  table.Post();
  EXPECT_EQ(table.RecordCount(), kRows + 1);
  EXPECT_EQ(table.RecordIndex(), kRows);
  EXPECT_EQ(Id(), 1000);
  EXPECT_EQ(Rows("SELECT count(*) FROM t"), std::vector<std::string>{"301"});

  // A cancelled insert goes back to the record it started from.
  table.SetRecordIndex(20);
  table.Insert();
  table.FieldByName("id")->SetAsString("2000");
  table.Cancel();
  EXPECT_EQ(Id(), 20);
  EXPECT_EQ(table.RecordCount(), kRows + 1);

  // A delete makes the next record current.
  table.Delete();
  EXPECT_EQ(Id(), 21);
  EXPECT_EQ(table.RecordIndex(), 20);
  EXPECT_EQ(table.RecordCount(), kRows);
  EXPECT_EQ(Rows("SELECT count(*) FROM t WHERE id = 20"), std::vector<std::string>{"0"});
}

// A scan holds its snapshot until it writes: edits posted on the way are written, the scan
// goes on from the record it edited, and the file is let go at its end.
TEST_F(StreamingTest, AScanThatEditsOnTheWayWritesEveryEdit) {
  Open(table);
  ASSERT_GT(table.WindowRows(), 0);
  int records = 0;
  for (table.First(); !table.Eof(); table.Next(), ++records) {
    ASSERT_EQ(Id(), records);
    if (records % 50 != 7) continue;
    table.Edit();
    table.FieldByName("name")->SetAsString("edited");
    table.Post();
  }
  EXPECT_EQ(records, kRows);
  EXPECT_EQ(Rows("SELECT count(*) FROM t WHERE name = 'edited' AND id % 50 = 7"),
            std::vector<std::string>{"6"});
  Sql("UPDATE t SET amount = 0 WHERE id = 0");  // no read of the table holds the file
}

// With a rollback journal, another connection cannot commit while a scan holds its
// snapshot; it can once the scan has moved past the last record, or has left the scan.
TEST_F(StreamingTest, AScanKeepsWritersOfARollbackJournalWaiting) {
  auto write = [this] {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const int rc = sqlite3_exec(db, "UPDATE t SET amount = amount + 1 WHERE id = 0", nullptr,
                                nullptr, nullptr);
    sqlite3_close(db);
    return rc;
  };
  Open(table);
  ASSERT_GT(table.WindowRows(), 0);
  for (const bool leaveTheScan : {false, true}) {
    SCOPED_TRACE(leaveTheScan ? "left" : "to the end");
    int records = 0;
    for (table.First(); !table.Eof() && records < kRows / 2; table.Next()) ++records;
    EXPECT_EQ(write(), SQLITE_BUSY);
    if (leaveTheScan) {
      table.SetRecordIndex(10);
    } else {
      while (!table.Eof()) table.Next();
    }
    EXPECT_EQ(write(), SQLITE_OK);
  }
}

TEST_F(StreamingTest, StreamsAsTheWholeTableReadsAcrossRandomMoves) {
  TTable cached;
  Open(cached, TTable::kDefaultMemoryBudget);
  ASSERT_EQ(cached.WindowRows(), 0);
  Open(table);
  ASSERT_GT(table.WindowRows(), 0);
  // A fixed walk of jumps, steps and ends; both tables show the same record every time.
  unsigned seed = 12345;
  for (int move = 0; move < 400; ++move) {
    seed = seed * 1103515245u + 12345u;
    const int r = static_cast<int>((seed >> 8) % 1000);
    for (TTable* t : {static_cast<TTable*>(&table), &cached}) {
      if (r < 400) t->Next();
      else if (r < 800) t->Prior();
      else if (r < 900) t->SetRecordIndex(r % kRows);
      else if (r < 950) t->Last();
      else t->First();
    }
    ASSERT_EQ(table.RecordIndex(), cached.RecordIndex()) << move;
    ASSERT_EQ(table.Eof(), cached.Eof()) << move;
    ASSERT_EQ(table.Bof(), cached.Bof()) << move;
    for (int f = 0; f < 3; ++f)
      ASSERT_TRUE(table.Fields(f)->AsVariant().SameAs(cached.Fields(f)->AsVariant())) << move;
  }
}

// The least rowid there is marks a record being inserted into a streaming store: a table
// holding a row with it streams by position, read only, and reads that row's values.
TEST_F(StreamingTest, ARowWithTheLeastRowidReadsItsValues) {
  Sql("INSERT INTO t (rowid, id, name, amount) VALUES (-9223372036854775808, -1, 'least', 7.5)");
  TTable cached;
  Open(cached, TTable::kDefaultMemoryBudget);
  Open(table);
  ASSERT_GT(table.WindowRows(), 0);
  EXPECT_FALSE(table.CanModify());
  EXPECT_TRUE(cached.CanModify());
  int records = 0;
  for (table.First(), cached.First(); !cached.Eof(); table.Next(), cached.Next(), ++records) {
    ASSERT_FALSE(table.Eof()) << records;
    for (int f = 0; f < 3; ++f)
      ASSERT_TRUE(table.Fields(f)->AsVariant().SameAs(cached.Fields(f)->AsVariant())) << records;
  }
  EXPECT_EQ(records, kRows + 1);
  table.First();
  EXPECT_EQ(table.FieldByName("name")->AsString(), "least");
  EXPECT_EQ(table.FieldByName("amount")->AsFloat(), 7.5);
}

TEST_F(StreamingTest, SmallTablesStayWhole) {
  Open(table, 1 << 20);
  EXPECT_EQ(table.WindowRows(), 0);
  EXPECT_EQ(table.Held(), static_cast<size_t>(kRows));
}

TEST_F(StreamingTest, ViewsOpenForReadingOnly) {
  Sql("CREATE VIEW big_ones AS SELECT id, name FROM t WHERE id >= 290");
  Open(table, TTable::kDefaultMemoryBudget, "BIG_ONES");
  EXPECT_EQ(table.RecordCount(), 10);
  EXPECT_FALSE(table.CanModify());
  EXPECT_THROW(table.Edit(), EDatabaseError);
  std::vector<std::string> names = ListTables(file);
  EXPECT_EQ(names, (std::vector<std::string>{"big_ones", "t"}));
}

TEST_F(StreamingTest, TablesWithoutRowidOpenAndStream) {
  Sql("CREATE TABLE w (k INTEGER PRIMARY KEY, v VARCHAR(10)) WITHOUT ROWID;"
      "INSERT INTO w SELECT rowid * 2, name FROM t;"
      "CREATE TABLE named (k VARCHAR(10) PRIMARY KEY, v INTEGER) WITHOUT ROWID;"
      "INSERT INTO named VALUES ('b', 2), ('a', 1);");
  Open(table, kTinyBudget, "w");
  ASSERT_GT(table.WindowRows(), 0);
  EXPECT_EQ(table.RecordCount(), kRows);
  table.Last();
  EXPECT_EQ(table.FieldByName("k")->AsInteger(), (kRows * 3 + 2) * 2);
  table.Edit();
  table.FieldByName("v")->SetAsString("last");
  table.Post();
  EXPECT_EQ(Rows("SELECT v FROM w ORDER BY k DESC LIMIT 1"), std::vector<std::string>{"last"});
  table.Close();

  // Without an integer key the table is read in the order of its key, for reading only.
  Open(table, TTable::kDefaultMemoryBudget, "named");
  EXPECT_EQ(table.FieldByName("k")->AsString(), "a");
  EXPECT_FALSE(table.CanModify());
}

// Sources without an integer key: a view, read forward in its own order, and a table
// without rowid whose primary key is a text (compared without regard to case) and an
// integer, paged by both. Every fifth name and every seventh amount is null. Each source
// is opened whole and streaming, with and without a row filter, and the two must show the
// same records however they are reached.
constexpr int kKeylessRows = 5000;

class KeylessStreamingTest : public StreamingTest {
 protected:
  void SetUp() override {
    StreamingTest::SetUp();
    Sql("CREATE TABLE base (id INTEGER, name TEXT, amount FLOAT);"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kKeylessRows - 1) +
        ") INSERT INTO base SELECT i, CASE WHEN i % 5 = 0 THEN NULL ELSE 'name' || i END,"
        " CASE WHEN i % 7 = 0 THEN NULL ELSE (i * 37 % 1000) * 0.5 END FROM n ORDER BY random();"
        "CREATE VIEW v AS SELECT id, name, amount, id % 11 AS rest FROM base;"
        "CREATE TABLE pairs (grp TEXT COLLATE NOCASE, seq INTEGER, name TEXT, amount FLOAT,"
        " PRIMARY KEY (grp, seq)) WITHOUT ROWID;"
        "INSERT INTO pairs SELECT CASE WHEN id % 2 THEN 'G' ELSE 'g' END || (id % 13),"
        " id / 13, name, amount FROM base;");
  }
};

struct KeylessCase {
  const char* source;
  const char* filter;  // a row filter taking 300 as ?101, or none
};

TEST_F(KeylessStreamingTest, ViewsAndTablesWithoutIntegerKeyStreamAsTheyReadWhole) {
  const KeylessCase cases[] = {
      {"v", ""}, {"v", "amount > ?101 OR name IS NULL"},
      {"pairs", ""}, {"pairs", "amount > ?101 OR name IS NULL"}};
  for (const KeylessCase& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " where " + c.filter);
    ProbedTable streamed;
    TTable whole;
    for (TTable* t : {static_cast<TTable*>(&streamed), &whole})
      t->SetRowFilter(c.filter, *c.filter ? std::vector<Variant>{Variant::FromInteger(300)}
                                          : std::vector<Variant>{});
    Open(whole, TTable::kDefaultMemoryBudget, c.source);
    Open(streamed, kTinyBudget, c.source);
    ASSERT_EQ(whole.WindowRows(), 0);
    ASSERT_GT(streamed.WindowRows(), 0);
    const int window = streamed.WindowRows();
    EXPECT_FALSE(streamed.CanModify());
    ASSERT_EQ(streamed.RecordCount(), whole.RecordCount());
    ASSERT_GT(whole.RecordCount(), *c.filter ? 1000 : kKeylessRows - 1);
    EXPECT_EQ(streamed.CountRowsWhere("name IS NULL"), whole.CountRowsWhere("name IS NULL"));

    auto same = [&](const char* where) {
      ASSERT_EQ(streamed.RecordIndex(), whole.RecordIndex()) << where;
      ASSERT_EQ(streamed.Eof(), whole.Eof()) << where;
      ASSERT_EQ(streamed.Bof(), whole.Bof()) << where;
      for (int f = 0; f < whole.FieldCount(); ++f)
        ASSERT_TRUE(streamed.Fields(f)->AsVariant().SameAs(whole.Fields(f)->AsVariant()))
            << where << " record " << whole.RecordIndex() << " field " << f;
      ASSERT_LE(streamed.Held(), static_cast<size_t>(window)) << where;
    };
    int nulls = 0;
    for (streamed.First(), whole.First(); !whole.Eof(); streamed.Next(), whole.Next()) {
      same("forward");
      if (HasFatalFailure()) return;
      nulls += whole.FieldByName("name")->IsNull();
    }
    same("forward end");
    EXPECT_GT(nulls, 0);
    for (streamed.Last(), whole.Last(); !whole.Bof(); streamed.Prior(), whole.Prior()) {
      same("backward");
      if (HasFatalFailure()) return;
    }
    same("backward end");

    // Jumps, ends, steps and bookmarks taken along the way, in a fixed random order.
    TBookmark streamedMark, wholeMark;
    unsigned seed = 2024;
    const int count = whole.RecordCount();
    for (int move = 0; move < 300; ++move) {
      seed = seed * 1103515245u + 12345u;
      const int r = static_cast<int>((seed >> 8) % 1000);
      const int target = static_cast<int>((seed >> 4) % count);
      for (TTable* t : {static_cast<TTable*>(&streamed), &whole}) {
        TBookmark& mark = t == &whole ? wholeMark : streamedMark;
        if (r < 300) t->Next();
        else if (r < 600) t->Prior();
        else if (r < 800) t->SetRecordIndex(target);
        else if (r < 850) t->Last();
        else if (r < 900) t->First();
        else if (r < 950) mark = t->GetBookmark();
        else if (mark) t->GotoBookmark(mark);
      }
      same("move");
      if (HasFatalFailure()) return;
    }
    ASSERT_TRUE(streamedMark);
    streamed.Last();
    EXPECT_TRUE(streamed.BookmarkValid(streamedMark));
    streamed.GotoBookmark(streamedMark);
    whole.GotoBookmark(wholeMark);
    same("bookmark");
    // Reading another record for a moment, as a grid draws it, far from the window.
    {
      TDataSet::ActiveRecordScope farStreamed(streamed, count - 1);
      TDataSet::ActiveRecordScope farWhole(whole, count - 1);
      same("far record");
    }
    whole.Refresh();
    streamed.Refresh();
    same("refreshed");
  }
}

TEST_F(KeylessStreamingTest, ATableWithoutIntegerKeyIsPagedInTheOrderOfItsKey) {
  Open(table, kTinyBudget, "pairs");
  ASSERT_GT(table.WindowRows(), 0);
  const std::vector<std::string> expected =
      Rows("SELECT grp || ':' || seq FROM pairs ORDER BY grp, seq");
  ASSERT_EQ(static_cast<int>(expected.size()), kKeylessRows);
  auto key = [&] {
    return table.FieldByName("grp")->AsString() + ":" + table.FieldByName("seq")->AsString();
  };
  int at = 0;
  for (table.First(); !table.Eof(); table.Next(), ++at) ASSERT_EQ(key(), expected[at]) << at;
  EXPECT_EQ(at, kKeylessRows);
  // From the far end first, then back across windows never read.
  table.Close();
  Open(table, kTinyBudget, "pairs");
  table.SetRecordIndex(kKeylessRows - 3);
  EXPECT_EQ(key(), expected[kKeylessRows - 3]);
  table.SetRecordIndex(2500);
  EXPECT_EQ(key(), expected[2500]);
  table.Prior();
  EXPECT_EQ(key(), expected[2499]);
  EXPECT_EQ(table.RecordCount(), kKeylessRows);
}

// A view read forward keeps its statement between windows, holding a read of the file;
// once the last row is read, another connection may write again.
TEST_F(KeylessStreamingTest, AViewReadToItsEndLetsTheFileGo) {
  for (const bool counted : {false, true}) {
    Open(table, kTinyBudget, "v");
    ASSERT_GT(table.WindowRows(), 0);
    if (counted) {
      EXPECT_EQ(table.RecordCount(), kKeylessRows);
    }
    int records = 0;
    for (table.First(); !table.Eof(); table.Next()) records += !table.Fields(0)->IsNull();
    EXPECT_EQ(records, kKeylessRows);
    SCOPED_TRACE(counted ? "counted" : "not counted");
    Sql("UPDATE base SET name = 'changed' WHERE id = 1");
    table.Close();
  }
}

TEST_F(StreamingTest, AWideTableOpensWhole) {
  std::string columns, values;
  for (int c = 0; c < 2000; ++c) {
    columns += (c ? ", c" : "c") + std::to_string(c) + " INTEGER";
    values += (c ? ", " : "") + std::to_string(c);
  }
  Sql("CREATE TABLE wide (" + columns + "); INSERT INTO wide VALUES (" + values + ");");
  TTable wide;
  Open(wide, TTable::kDefaultMemoryBudget, "wide");
  ASSERT_EQ(wide.FieldCount(), 2000);
  EXPECT_EQ(wide.FieldByName("c0")->AsInteger(), 0);
  EXPECT_EQ(wide.FieldByName("c1999")->AsInteger(), 1999);
  wide.Edit();
  wide.FieldByName("c1999")->SetAsString("7");
  wide.Post();
  EXPECT_EQ(Rows("SELECT c1998, c1999 FROM wide"), std::vector<std::string>{"1998|7"});
}

TEST_F(StreamingTest, TypesAsUsersStoreThem) {
  Sql("CREATE TABLE u (big INTEGER, d DATE, dt DATETIME, ts TIMESTAMP, note TEXT);"
      "INSERT INTO u VALUES (2147483648, '2023-02-24', '2023-02-24T12:30:00Z',"
      " julianday('2023-02-24 06:00:00'), 'free text');"
      "INSERT INTO u VALUES (-9007199254740993, 2460000.5, '2023-02-24T12:30:00+02:00',"
      " '2023-02-24 12:30:00.500', NULL);"
      "INSERT INTO u VALUES (12, 45000, 2459999.5, NULL, NULL);");
  Open(table, TTable::kDefaultMemoryBudget, "u");
  TField* big = table.FieldByName("big");
  TField* note = table.FieldByName("note");
  EXPECT_EQ(note->DataType(), TFieldType::ftString);
  EXPECT_EQ(note->AsString(), "free text");
  ASSERT_EQ(big->AsVariant().Type(), VarType::Real);
  EXPECT_EQ(big->AsFloat(), 2147483648.0);
  const TDateTime day = EncodeDate(2023, 2, 24);
  EXPECT_EQ(table.FieldByName("d")->AsDateTime(), day);
  EXPECT_DOUBLE_EQ(table.FieldByName("dt")->AsDateTime(), day + EncodeTime(12, 30, 0, 0));
  EXPECT_NEAR(table.FieldByName("ts")->AsDateTime(), day + 0.25, 1e-6);  // a Julian day
  table.Next();
  // Beyond 2^53 the nearest real is read; the exact value stays in the file.
  EXPECT_EQ(big->AsFloat(), -9007199254740992.0);
  EXPECT_EQ(table.FieldByName("d")->AsDateTime(), day + 1);  // Julian day 2460000.5
  EXPECT_DOUBLE_EQ(table.FieldByName("dt")->AsDateTime(), day + EncodeTime(10, 30, 0, 0));
  EXPECT_DOUBLE_EQ(table.FieldByName("ts")->AsDateTime(), day + EncodeTime(12, 30, 0, 500));
  table.Edit();
  note->SetAsString("edited");
  table.Post();
  EXPECT_EQ(Rows("SELECT big, note FROM u WHERE rowid = 2"),
            std::vector<std::string>{"-9007199254740993|edited"});
  table.Next();
  EXPECT_EQ(big->AsVariant().Type(), VarType::Integer);
  EXPECT_EQ(table.FieldByName("d")->AsDateTime(), 45000.0);  // the platform's day count
  EXPECT_EQ(table.FieldByName("dt")->AsDateTime(), day);  // Julian day 2459999.5
}

}  // namespace
}  // namespace quor
