// SPDX-License-Identifier: MIT
// TTable over small SQLite files made for each test: column types, loading, writing each
// edit back, and writes that SQLite refuses.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "db/sqlite_values.h"
#include "db/table.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "tests/immutable_path.h"
#include "tests/sqlite_file.h"

namespace quor {
namespace {

// A folder of its own for each test, removed afterwards.
class TableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable array
    // and not a pointer to a literal. The ASSERT stops the set-up here when no folder could be
    // made, and googletest then skips the test body.
    char pattern[] = "/tmp/quor_db_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir + "/test.db";
  }
  void TearDown() override {
    // A folder without write permission does not let its entries be removed, so the owner's access
    // is restored first. The table member is destroyed after this method, so its file may still be
    // open here; POSIX allows an open file to be unlinked.
    chmod(dir.c_str(), 0700);
    std::filesystem::remove_all(dir);
  }

  // Works from the path alone, so its statements do not go through the table's own connection. The
  // tests use that to play another writer while the table is open. The path is read at each call,
  // so a test may assign `file` first.
  void Sql(const std::string& sql) { testing::RunSqlOnFile(file, sql); }
  // Gives one string per row, with the columns joined by '|' and SQL NULL written as NULL, as in
  // "9|Dan|NULL|none". It shows what the file holds, independent of what the dataset has in
  // memory.
  std::vector<std::string> Rows(const std::string& sql) {
    return testing::QueryRowsOfFile(file, sql);
  }

  // A table of people with a unique, non-null name, opened as `table`.
  void People() {
    // The id column has no PRIMARY KEY, so it is separate from the rowid: the three rows get
    // rowids 1 to 3, and a later row with id 9 gets rowid 4. The constraints on name and the
    // default on note are what the write tests trip over or rely on.
    Sql("CREATE TABLE people (id INTEGER, name VARCHAR(20) NOT NULL UNIQUE, born DATE,"
        " note VARCHAR(20) DEFAULT 'none');"
        "INSERT INTO people VALUES (1, 'Ann', '1990-01-02', 'a'), (2, 'Bob', NULL, 'b'),"
        " (3, 'Cyril', '2001-12-31', 'c');");
    table.SetDatabaseName(file);
    table.SetTableName("people");
    // With no waiting time, a write to a locked file fails at once instead of retrying, which
    // keeps the locking test quick.
    table.SetBusyTimeout(0);
    table.Open();
  }
  TField* F(const char* name) { return table.FieldByName(name); }

  // The database file does not exist until the first Sql call creates it.
  std::string dir, file;
  TTable table;
};

// Type names match without regard to case, and spaces around the length are accepted. A length is
// reported as the size for strings alone: NUMERIC(10,2) gives 0. TEXT has no length and gets 255,
// while an empty declaration, or a length too large for an int, falls back to a memo of size 0.
TEST(ColumnTypes, DeclaredTypesMapToFieldTypes) {
  struct Case {
    const char* declared;
    TFieldType type;
    int size;
  };
  const Case cases[] = {
      {"INTEGER", TFieldType::ftInteger, 0},    {"smallint", TFieldType::ftSmallint, 0},
      {"WORD", TFieldType::ftWord, 0},          {"AUTOINC", TFieldType::ftAutoInc, 0},
      {"FLOAT", TFieldType::ftFloat, 0},        {"CURRENCY", TFieldType::ftCurrency, 0},
      {"BCD", TFieldType::ftBCD, 0},            {"BOOLEAN", TFieldType::ftBoolean, 0},
      {"DATE", TFieldType::ftDate, 0},          {"TIME", TFieldType::ftTime, 0},
      {"DATETIME", TFieldType::ftDateTime, 0},  {"VARCHAR(12)", TFieldType::ftString, 12},
      {"varchar ( 6 )", TFieldType::ftString, 6}, {"BLOB", TFieldType::ftBlob, 0},
      {"MEMO", TFieldType::ftMemo, 0},          {"TEXT", TFieldType::ftString, 255},
      {"NVARCHAR(3)", TFieldType::ftString, 3}, {"BIGINT", TFieldType::ftInteger, 0},
      {"NUMERIC(10,2)", TFieldType::ftBCD, 0},  {"", TFieldType::ftMemo, 0},
      {"VARCHAR(99999999999)", TFieldType::ftMemo, 0},
  };
  for (const Case& c : cases) {
    // Starts at a value no case expects, so a mapping that leaves the size unset fails even where
    // 0 is wanted.
    int size = -1;
    EXPECT_EQ(FieldTypeOfColumn(c.declared, size), c.type) << c.declared;
    EXPECT_EQ(size, c.size) << c.declared;
  }
}

TEST_F(TableTest, OpensEveryColumnTypeWithItsValues) {
  // Dates, times and decimal separators in AsString follow the format settings, so they are pinned
  // for the whole test; 9 August then reads "8/9/2022", month first.
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  // The literal is split after \x8C because a hex escape takes every hex digit that follows, and
  // the "a" of "apek" is one. The second row names just one column and sets it to NULL; the others
  // have no default, so the whole record is NULL.
  Sql("CREATE TABLE t (a INTEGER, b SMALLINT, c WORD, d AUTOINC, e FLOAT, f CURRENCY, g BCD,"
      " h BOOLEAN, i DATE, j TIME, k DATETIME, l VARCHAR(12), m BLOB, n MEMO);"
      "INSERT INTO t VALUES (70000, -3, 65535, 9, 2.5, 12.3456, '0.5', 1, '2022-08-09',"
      " '18:30:15', '2022-12-06 20:46:07.250', '\xC4\x8C" "apek', x'00FF', 'line\nline');"
      "INSERT INTO t (a) VALUES (NULL);");
  table.SetDatabaseName(file);
  table.SetTableName("T");  // found without regard to case
  table.Open();
  struct Expect {
    const char* field;
    TFieldType type;
    int size;
    VarType kind;
    const char* text;
  };
  // Field type and variant kind differ in places: a word is held as Integer because 65535 is
  // beyond a signed 16-bit value, BCD is held as Currency, and date, time and date-time share the
  // kind Date.
  const Expect expected[] = {
      {"a", TFieldType::ftInteger, 0, VarType::Integer, "70000"},
      {"b", TFieldType::ftSmallint, 0, VarType::SmallInt, "-3"},
      {"c", TFieldType::ftWord, 0, VarType::Integer, "65535"},
      {"d", TFieldType::ftAutoInc, 0, VarType::Integer, "9"},
      {"e", TFieldType::ftFloat, 0, VarType::Real, "2.5"},
      {"f", TFieldType::ftCurrency, 0, VarType::Currency, "12.3456"},
      {"g", TFieldType::ftBCD, 0, VarType::Currency, "0.5"},
      {"h", TFieldType::ftBoolean, 0, VarType::Logical, "True"},
      {"i", TFieldType::ftDate, 0, VarType::Date, "8/9/2022"},
      {"j", TFieldType::ftTime, 0, VarType::Date, "6:30:15 PM"},
      {"k", TFieldType::ftDateTime, 0, VarType::Date, "12/6/2022 8:46:07 PM"},
      {"l", TFieldType::ftString, 12, VarType::Text, "\xC4\x8C" "apek"},  // UTF-8, as stored
      {"m", TFieldType::ftBlob, 0, VarType::Text, std::string("\0\xFF", 2).c_str()},
      {"n", TFieldType::ftMemo, 0, VarType::Text, "line\nline"},
  };
  // These must be fatal: the loop below indexes 14 fields, and the checks after it need a second
  // record.
  ASSERT_EQ(table.FieldCount(), 14);
  ASSERT_EQ(table.RecordCount(), 2);
  for (int i = 0; i < 14; ++i) {
    const Expect& e = expected[i];
    TField* f = table.Fields(i);
    SCOPED_TRACE(e.field);
    EXPECT_EQ(f->FieldName(), e.field);
    EXPECT_EQ(f->DataType(), e.type);
    EXPECT_EQ(f->Size(), e.size);
    EXPECT_EQ(f->AsVariant().Type(), e.kind);
    if (e.type != TFieldType::ftBlob) {
      EXPECT_EQ(f->AsString(), e.text);
    }
  }
  // The length is given because the first byte is zero: a plain C string would end there and
  // compare as empty.
  EXPECT_EQ(F("m")->AsString(), std::string("\0\xFF", 2));
  // A date-time is the day number plus the fraction of the day, so the two parts are added. This
  // also checks the 250 milliseconds, which the formatted text leaves out.
  EXPECT_DOUBLE_EQ(F("k")->AsDateTime(),
                   EncodeDate(2022, 12, 6) + EncodeTime(20, 46, 7, 250));
  // Currency is kept as an integer count of ten-thousandths: 12.3456 * 10000 = 123456.
  EXPECT_EQ(F("f")->AsVariant().RawCurrency(), 123456);
  table.Next();
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(table.Fields(i)->IsNull()) << i;
}

TEST_F(TableTest, ValuesTheTypeCannotHoldReadAsStored) {
  // SQLite does not enforce declared types. It converts text where the column's affinity allows,
  // so '12' is stored as the integer 12 and '1e3' as the real 1000.0, while 'maybe', 'x' and both
  // date texts stay text. 40000 is stored as it is, though it exceeds the smallint limit of 32767.
  Sql("CREATE TABLE t (n SMALLINT, d DATE, b BOOLEAN, f FLOAT);"
      "INSERT INTO t VALUES (40000, 'not a date', 'maybe', 'x'), ('12', '2022-02-30', 'yes', '1e3');");
  table.SetDatabaseName(file);
  table.SetTableName("t");
  table.Open();
  // Too large for SmallInt, so the value comes back in the wider kind rather than cut to 16 bits;
  // the 12 in the next record does come back as SmallInt.
  EXPECT_EQ(F("n")->AsVariant().Type(), VarType::Integer);
  EXPECT_EQ(F("n")->AsInteger(), 40000);
  EXPECT_EQ(F("d")->AsVariant().Type(), VarType::Text);
  EXPECT_EQ(F("d")->AsString(), "not a date");
  EXPECT_EQ(F("b")->AsString(), "maybe");
  EXPECT_EQ(F("f")->AsString(), "x");
  table.Next();
  EXPECT_EQ(F("n")->AsVariant().Type(), VarType::SmallInt);
  EXPECT_EQ(F("n")->AsInteger(), 12);
  EXPECT_EQ(F("d")->AsString(), "2022-02-30");  // no 30 February: the text stays
  EXPECT_TRUE(F("b")->AsBoolean());
  EXPECT_EQ(F("f")->AsFloat(), 1000.0);
}

TEST_F(TableTest, RecordsComeInRowidOrder) {
  // Explicit rowids make the two orders differ: insertion order would give 3, 1, 2, and rowid
  // order gives 1, 2, 3.
  Sql("CREATE TABLE t (v INTEGER); INSERT INTO t (rowid, v) VALUES (30, 3), (10, 1), (20, 2);");
  table.SetDatabaseName(file);
  table.SetTableName("t");
  table.Open();
  std::vector<int> seen;
  for (table.First(); !table.Eof(); table.Next()) seen.push_back(F("v")->AsInteger());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(TableTest, MissingFileOrTableIsNamed) {
  table.SetDatabaseName(dir + "/missing.db");
  table.SetTableName("t");
  // FAIL() records a failure and returns from the test, it does not throw, so the catch below
  // cannot swallow it. The other try blocks work the same way.
  try {
    table.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("missing.db"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(table.Active());
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing.db"));  // nothing is created

  Sql("CREATE TABLE other (v INTEGER)");
  table.SetDatabaseName(file);
  table.SetTableName("nope");
  try {
    table.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(std::string(e.what()), "Table 'nope' not found in database '" + file + "'");
  }

  const std::string text = dir + "/text.db";
  { std::FILE* f = std::fopen(text.c_str(), "w"); std::fputs("this is no database file at all, not even close", f); std::fclose(f); }
  // SQLite looks at the header when it first reads the file, not when it makes the connection.
  // Open therefore has to report a failure that comes after connecting, and still leave the table
  // inactive.
  table.SetDatabaseName(text);
  EXPECT_THROW(table.Open(), EDatabaseError);
  EXPECT_FALSE(table.Active());
}

TEST_F(TableTest, AFileNamedAfterItsTableOpensByTableNameAlone) {
  // Assigned before the first Sql call, so the database is created under this name.
  file = dir + "/PLANETKY.DB";
  Sql("CREATE TABLE PLANETKY (PLANET INTEGER); INSERT INTO PLANETKY VALUES (1);"
      "CREATE TABLE aaa (x INTEGER);");
  // No database name is set: the path serves as the table name, and the table opened is the one
  // named like the file, PLANETKY, although the file also holds aaa.
  table.SetTableName(file);
  table.Open();
  EXPECT_EQ(table.RecordCount(), 1);
  EXPECT_NE(table.FindField("PLANET"), nullptr);
  EXPECT_EQ(ListTables(file), (std::vector<std::string>{"PLANETKY", "aaa"}));
  EXPECT_THROW(ListTables(dir + "/none.db"), EDatabaseError);
}

TEST_F(TableTest, DeclaredFieldsBindToTheirColumnsAndMustExist) {
  Sql("CREATE TABLE t (a INTEGER, b VARCHAR(5)); INSERT INTO t VALUES (1, 'x');");
  table.SetDatabaseName(file);
  table.SetTableName("t");
  // A field declared before Open limits the dataset to the declared ones, so column a gets no
  // field. "B" finds column b without regard to case.
  TField* b = table.AddField("B", TFieldType::ftString, 5);  // only one column, any order
  table.Open();
  EXPECT_EQ(table.FieldCount(), 1);
  EXPECT_EQ(b->AsString(), "x");
  table.Close();
  // The field b still matches, but one declared field without a column is enough to make the whole
  // Open fail.
  table.AddField("zzz", TFieldType::ftInteger);
  try {
    table.Open();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Field 'zzz' not found in table 't'");
  }
  EXPECT_FALSE(table.Active());
}

TEST_F(TableTest, EachEditIsWrittenToTheFile) {
  People();
  // Edit: only the changed column is written, so another writer's change survives.
  Sql("UPDATE people SET note = 'theirs' WHERE id = 2");
  // The dataset loaded Bob before the update above, so it still has the note 'b'. Writing back all
  // columns would overwrite 'theirs' with it.
  table.Next();
  table.Edit();
  // The single byte 9A is š in Windows-1250; the file must get it as UTF-8, the two bytes C5 A1
  // expected below.
  F("name")->SetAsString("Bo\x9A");  // "Boš"
  F("born")->SetAsVariant(Variant::FromDate(EncodeDate(1985, 5, 6)));
  table.Post();
  EXPECT_EQ(Rows("SELECT id, name, born, note FROM people WHERE id = 2"),
            (std::vector<std::string>{"2|Bo\xC5\xA1|1985-05-06|theirs"}));
  EXPECT_EQ(F("note")->AsString(), "theirs");  // the record now holds what the file holds

  // Insert before the current record, with the table's default for the empty column.
  table.Insert();
  F("id")->SetAsVariant(Variant::FromInteger(9));
  F("name")->SetAsString("Dan");
  // SQLite applies a column default just when the INSERT omits the column; an explicit NULL for
  // note would be stored as NULL. The born column has no default and becomes NULL.
  table.Post();
  EXPECT_EQ(F("note")->AsString(), "none");
  EXPECT_EQ(Rows("SELECT id, name, born, note FROM people WHERE id = 9"),
            (std::vector<std::string>{"9|Dan|NULL|none"}));

  // A name is enough here, since the other columns accept NULL or have a default. This brings the
  // file to five rows.
  table.Append();
  F("name")->SetAsString("Eve");
  table.Post();
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM people").at(0), "5");

  // Cancel writes nothing.
  table.Edit();
  F("name")->SetAsString("Zed");
  table.Cancel();
  table.Insert();
  F("name")->SetAsString("Yan");
  table.Cancel();
  EXPECT_EQ(Rows("SELECT name FROM people ORDER BY rowid"),
            (std::vector<std::string>{"Ann", "Bo\xC5\xA1", "Cyril", "Dan", "Eve"}));

  // Ann is the first record both in the dataset and by rowid, so the first name left in the file
  // must be Boš.
  table.First();
  table.Delete();
  EXPECT_EQ(Rows("SELECT name FROM people ORDER BY rowid").front(), "Bo\xC5\xA1");
  EXPECT_EQ(table.RecordCount(), 4);

  // Opened again, the table shows what was written (the inserted record comes last in
  // rowid order).
  table.Close();
  table.Open();
  std::vector<std::string> names;
  for (table.First(); !table.Eof(); table.Next()) names.push_back(F("name")->AsString());
  EXPECT_EQ(names, (std::vector<std::string>{"Bo\xC5\xA1", "Cyril", "Dan", "Eve"}));
}

TEST_F(TableTest, AutoIncrementFieldsTakeTheNextNumber) {
  // AUTOINC is just a type name to SQLite, and the column is no primary key, so SQLite would store
  // NULL for an omitted id. The number has to come from the table: the highest value, 41, plus
  // one.
  Sql("CREATE TABLE t (id AUTOINC, v VARCHAR(5)); INSERT INTO t VALUES (41, 'a');");
  table.SetDatabaseName(file);
  table.SetTableName("t");
  table.Open();
  table.Append();
  F("v")->SetAsString("b");
  table.Post();
  // The new number is visible in the record right after Post, without reopening.
  EXPECT_EQ(F("id")->AsInteger(), 42);
  EXPECT_EQ(Rows("SELECT id FROM t WHERE v = 'b'").at(0), "42");
}

TEST_F(TableTest, RefreshReadsOtherWritersAndKeepsTheRecord) {
  People();
  table.Next();
  // Marks Bob as the second record. Once Ann is deleted he is the first, so the bookmark and the
  // current position must follow the record and not its index.
  TBookmark bob = table.GetBookmark();
  Sql("UPDATE people SET note = 'new' WHERE id = 2; DELETE FROM people WHERE id = 1;"
      "INSERT INTO people (id, name) VALUES (4, 'Dora');");
  table.Refresh();
  EXPECT_EQ(F("name")->AsString(), "Bob");
  EXPECT_EQ(F("note")->AsString(), "new");
  // Three records, less Ann, plus Dora.
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_TRUE(table.BookmarkValid(bob));
}

TEST_F(TableTest, IdentifiersAreQuotedAndValuesBound) {
  // A double quote inside a quoted SQL identifier is written twice, so the table is named we"ird
  // name and the column co"l. A column called rowid hides SQLite's built-in name: the row's real
  // rowid is 1, but `rowid` reads 7, so a WHERE rowid = 1 would find nothing. The table has to
  // address the record by another alias.
  Sql("CREATE TABLE \"we\"\"ird name\" (\"co\"\"l\" VARCHAR(40), rowid INTEGER);"
      "INSERT INTO \"we\"\"ird name\" VALUES ('x', 7);");
  table.SetDatabaseName(file);
  table.SetTableName("we\"ird name");
  table.Open();
  TField* col = F("co\"l");
  // Pasted into the statement text, the quote would end the literal and the rest would run as SQL.
  // Bound as a parameter, it must come back from the file unchanged.
  const std::string nasty = "'); DROP TABLE \"we\"\"ird name\"; --";
  table.Edit();
  col->SetAsString(nasty);
  table.Post();
  EXPECT_EQ(Rows("SELECT \"co\"\"l\", rowid FROM \"we\"\"ird name\""),
            (std::vector<std::string>{nasty + "|7"}));  // the column named rowid is untouched
}

// Each refused write: the error names the cause, the edit stays for another try, and
// neither the file nor the other records change.
TEST_F(TableTest, ConstraintViolationKeepsTheEdit) {
  People();
  // Taken through the file, so the comparison after the refused Post covers all rows and columns.
  const auto before = Rows("SELECT * FROM people ORDER BY rowid");
  table.Next();
  table.Edit();
  F("name")->SetAsString("Ann");  // not unique
  try {
    table.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("Cannot write record to table 'people'"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("UNIQUE constraint failed"), std::string::npos) << e.what();
  }
  EXPECT_EQ(table.State(), TDataSetState::dsEdit);
  EXPECT_EQ(F("name")->AsString(), "Ann");
  EXPECT_EQ(Rows("SELECT * FROM people ORDER BY rowid"), before);
  // The edit is still open, so correcting the value and posting again works without another Edit
  // call.
  F("name")->SetAsString("Bea");
  table.Post();
  EXPECT_EQ(Rows("SELECT name FROM people WHERE id = 2").at(0), "Bea");

  table.Append();
  F("id")->SetAsVariant(Variant::FromInteger(5));  // no name: NOT NULL
  EXPECT_THROW(table.Post(), EDatabaseError);
  EXPECT_EQ(table.State(), TDataSetState::dsInsert);
  // The pending record counts as the fourth until Cancel drops it; the file never had more than
  // three rows.
  EXPECT_EQ(table.RecordCount(), 4);
  table.Cancel();
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM people").at(0), "3");
}

TEST_F(TableTest, LockedDatabaseRefusesAndLetsGoAfterwards) {
  People();
  // A raw connection is used because the lock has to stay held across several calls on the table.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  // EXCLUSIVE takes the lock at once instead of at the first write, so the table's next write
  // meets it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  table.Edit();
  F("note")->SetAsString("mine");
  try {
    table.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
  }
  EXPECT_EQ(table.State(), TDataSetState::dsEdit);
  table.Cancel();
  // A refused delete must leave the record in the dataset, or the dataset and the file would
  // disagree.
  EXPECT_THROW(table.Delete(), EDatabaseError);
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(F("name")->AsString(), "Ann");

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The same table object succeeds as soon as the lock is gone, so the refused writes must not
  // leave a transaction or an edit hanging.
  table.Delete();
  EXPECT_EQ(Rows("SELECT name FROM people ORDER BY rowid"), (std::vector<std::string>{"Bob", "Cyril"}));
}

TEST_F(TableTest, RecordRemovedByAnotherWriterIsReported) {
  People();
  // The dataset still shows Ann as its current record. An UPDATE that matches no row is no error
  // to SQLite, so Post has to notice the missing record in some other way than by an error code.
  Sql("DELETE FROM people WHERE id = 1");
  table.Edit();
  F("note")->SetAsString("x");
  try {
    table.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_STREQ(e.what(), "Record not found or changed by another user");
  }
  EXPECT_EQ(table.State(), TDataSetState::dsEdit);
  table.Cancel();
  table.Delete();  // already gone from the file: gone from the dataset too
  EXPECT_EQ(table.RecordCount(), 2);
}

// A table that lets the dataset try to write to a file opened for reading only, so that
// SQLite itself refuses.
class ForcedWritable : public TTable {
 public:
  // Leaves out the read-only setting, which makes the base class answer false, as the end of the
  // next test shows. Edit is then allowed and the refusal comes at Post.
  bool CanModify() const override { return Active(); }
};

TEST_F(TableTest, ReadOnlyFileRefusesWrites) {
  Sql("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1);");
  ForcedWritable forced;
  forced.SetDatabaseName(file);
  forced.SetTableName("t");
  // Set before Open, because it decides how the file is opened.
  forced.SetReadOnly(true);
  forced.Open();
  forced.Edit();
  forced.FieldByName("v")->SetAsVariant(Variant::FromInteger(2));
  try {
    forced.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("readonly"), std::string::npos) << e.what();
  }
  EXPECT_EQ(forced.State(), TDataSetState::dsEdit);
  // The refused value stays in the edit buffer for another try; Cancel brings back the 1 that was
  // loaded.
  EXPECT_EQ(forced.FieldByName("v")->AsInteger(), 2);
  forced.Cancel();
  EXPECT_EQ(forced.FieldByName("v")->AsInteger(), 1);
  EXPECT_EQ(Rows("SELECT v FROM t").at(0), "1");

  // A plain read-only table refuses before SQLite is asked.
  table.SetDatabaseName(file);
  table.SetTableName("t");
  table.SetReadOnly(true);
  table.Open();
  EXPECT_FALSE(table.CanModify());
  EXPECT_THROW(table.Edit(), EDatabaseError);
  EXPECT_THROW(table.Append(), EDatabaseError);
  EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
}

// Permissions protect the file from every user but root; the immutable flag, which only
// root can set, protects it from root too. SQLite then opens the file read-only.
TEST_F(TableTest, WriteProtectedFileRefusesWrites) {
  Sql("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (1);");
  chmod(file.c_str(), 0444);
  // A local object, so it is gone before TearDown runs. The order matters, because an immutable
  // file cannot be deleted.
  testing::ImmutablePath immutable(file);
  // Root ignores the permission bits, so without the flag the write would succeed and the test
  // would prove nothing. Other users are stopped by the mode 0444 alone.
  if (geteuid() == 0) {
    ASSERT_TRUE(immutable) << "the file system cannot make a file immutable";
  }
  table.SetDatabaseName(file);
  table.SetTableName("t");
  // The table is not set read-only here, so Open and Edit succeed and the protection shows up
  // first at Post.
  table.Open();
  table.Edit();
  table.FieldByName("v")->SetAsVariant(Variant::FromInteger(2));
  try {
    table.Post();
    FAIL() << "a write-protected file was written";
  } catch (const EDatabaseError& e) {
    // The message is the table's own prefix followed by SQLite's error text.
    EXPECT_EQ(std::string(e.what()),
              "Cannot write record to table 't': attempt to write a readonly database");
  }
  EXPECT_EQ(table.State(), TDataSetState::dsEdit);
  table.Cancel();
  EXPECT_EQ(table.FieldByName("v")->AsInteger(), 1);
  EXPECT_EQ(Rows("SELECT v FROM t").at(0), "1");
}

TEST_F(TableTest, ChangingTheTableDropsTheFieldsItMade) {
  Sql("CREATE TABLE a (x INTEGER); CREATE TABLE b (y INTEGER, z INTEGER);");
  table.SetDatabaseName(file);
  table.SetTableName("a");
  table.Open();
  EXPECT_THROW(table.SetTableName("b"), EDatabaseError);  // not while open
  table.Close();
  // The field x was made by Open for table a and not declared with AddField. If it stayed, the
  // next Open would look for a column x in b and fail as it does for a missing declared field.
  table.SetTableName("b");
  table.Open();
  EXPECT_EQ(table.FieldCount(), 2);
  EXPECT_EQ(table.Fields(0)->FieldName(), "y");
}

// The sample table built from the CSV, when the build has made it.
TEST(SampleTable, HasTheFieldsAndRecordsOfTheMinorPlanets) {
  // Without the variable the current folder is searched. A missing file skips the test rather than
  // failing it.
  const char* bin = std::getenv("QUOR_BIN_DIR");
  const std::string path = std::string(bin ? bin : ".") + "/PLANETKY.DB";
  if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not built";
  TTable t;
  t.SetTableName(path);
  t.Open();
  EXPECT_EQ(t.RecordCount(), 7099);
  struct Field {
    const char* name;
    TFieldType type;
    int size;
  };
  // Short names keep the list below readable. F is a field type here, not the fixture's lookup
  // helper, as this test does not use the fixture.
  const TFieldType I = TFieldType::ftInteger, S = TFieldType::ftSmallint, D = TFieldType::ftDate,
                   F = TFieldType::ftFloat, T = TFieldType::ftString;
  const Field fields[] = {
      {"PLANET", I, 0}, {"EQUINOX", S, 0}, {"EPOCHA", D, 0}, {"Peri", TFieldType::ftDateTime, 0},
      {"M", F, 0}, {"OMEGA", F, 0}, {"NODE", F, 0}, {"I", F, 0}, {"E", F, 0}, {"DMOTION", F, 0},
      {"H", F, 0}, {"G", F, 0}, {"Pert", T, 12}, {"Pert2", T, 6}, {"NOPP", S, 0}, {"NOBS", S, 0},
      {"Year1", S, 0}, {"Year2", S, 0}, {"RMS", F, 0}, {"Source", T, 6}, {"Name", T, 17},
      {"Autor", T, 18}, {"UNum", T, 1}, {"Date", D, 0},
  };
  // Fatal, so the loop does not index past the fields when the count differs.
  ASSERT_EQ(t.FieldCount(), 24);
  for (int i = 0; i < 24; ++i) {
    EXPECT_EQ(t.Fields(i)->FieldName(), fields[i].name);
    EXPECT_EQ(t.Fields(i)->DataType(), fields[i].type) << fields[i].name;
    EXPECT_EQ(t.Fields(i)->Size(), fields[i].size) << fields[i].name;
  }
  // Open leaves the dataset on its first record, which these checks read without calling First.
  EXPECT_EQ(t.FieldByName("PLANET")->AsInteger(), 1);
  EXPECT_EQ(t.FieldByName("Name")->AsString(), "Ceres");
  EXPECT_EQ(t.FieldByName("EQUINOX")->AsVariant().Type(), VarType::SmallInt);
  EXPECT_DOUBLE_EQ(t.FieldByName("EPOCHA")->AsDateTime(), EncodeDate(2022, 8, 9));
  EXPECT_DOUBLE_EQ(t.FieldByName("Date")->AsDateTime(), EncodeDate(1801, 1, 1));
  // An empty entry must be stored as NULL, not as an empty string.
  EXPECT_TRUE(t.FieldByName("Pert")->IsNull());
  // Adds 1 for each record whose PLANET has a value: 3808 of the 7099, which leaves 3291 where it
  // is NULL.
  int numbered = 0;
  for (t.First(); !t.Eof(); t.Next()) numbered += !t.FieldByName("PLANET")->IsNull();
  EXPECT_EQ(numbered, 3808);
}

}  // namespace
}  // namespace quor
