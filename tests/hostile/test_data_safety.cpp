// SPDX-License-Identifier: MIT
// Faults injected under the files the library writes: the HTML page, the history store and
// SQLite tables. Whatever fails, the error is clear, the old file stays whole, no temporary
// file is left behind, and a dataset's records stay those of its file.
//
// The tests run as root as often as not, and permissions do not bind root, so the faults
// come from what does: a file-size limit makes a write fail half-way (as a full disk does),
// an immutable folder refuses every new file in it (as a read-only folder does).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "catalogue/html_export.h"
#include "db/table.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "tests/immutable_path.h"
#include "tests/sqlite_file.h"

#ifdef QUOR_HOSTILE_WIDGETS
#include <QApplication>

#include "conditions/history_combo.h"
#endif

namespace quor {
namespace {

namespace fs = std::filesystem;

// Files may grow to `bytes` only while it lives; a write beyond fails with EFBIG instead of
// ending the process with SIGXFSZ.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_;
  sighandler_t oldHandler_;
};

// Nothing can be created, renamed or removed in an immutable folder, whoever asks.
using ImmutableFolder = testing::ImmutablePath;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> FolderContents(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

class TempFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_safety_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

// --- the HTML page ------------------------------------------------------------------------

using PageReplacement = TempFolder;

TEST_F(PageReplacement, WriteFailingHalfWayKeepsTheOldPage) {
  const fs::path page = dir / "fn.html";
  WriteFile(page, "old page\r\n");
  {
    FileSizeLimit limit(4096);  // the page is far longer
    try {
      CreateFunctionHTML(page.string(), fnQuorHtmlTableWithCall);
      ADD_FAILURE() << "a page longer than the file-size limit was written";
    } catch (const EInOutError& e) {
      EXPECT_EQ(e.Message(), "Write error on file " + page.string());
    }
  }
  EXPECT_EQ(ReadFile(page), "old page\r\n");
  EXPECT_EQ(FolderContents(dir), std::vector<std::string>{"fn.html"});

  // Once the disk has room again the page is written whole.
  CreateFunctionHTML(page.string(), fnQuorHtmlTableWithCall);
  std::string expected;
  for (const std::string& line : FunctionHTMLLines(fnQuorHtmlTableWithCall)) expected += line + "\r\n";
  EXPECT_EQ(ReadFile(page), expected);
}

TEST_F(PageReplacement, FileThatCannotBeCreatedKeepsTheOldPage) {
  const fs::path page = dir / "fn.html";
  WriteFile(page, "old page\r\n");
  {
    ImmutableFolder readOnly(dir);
    if (!readOnly) GTEST_SKIP() << "the file system cannot make a folder immutable";
    try {
      CreateFunctionHTML(page.string(), fnQuorHtmlList);
      ADD_FAILURE() << "a page was written into an immutable folder";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file " + page.string());
    }
  }
  EXPECT_EQ(ReadFile(page), "old page\r\n");
  EXPECT_EQ(FolderContents(dir), std::vector<std::string>{"fn.html"});
}

// --- the history store --------------------------------------------------------------------

#ifdef QUOR_HOSTILE_WIDGETS
class HistoryStoreFaults : public TempFolder {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) {
      static int argc = 1;
      static char name[] = "quor_hostile_tests";
      static char* argv[] = {name, nullptr};
      qputenv("QT_QPA_PLATFORM", "offscreen");
      new QApplication(argc, argv);
    }
  }
  void SetUp() override {
    TempFolder::SetUp();
    store = dir / "FILTERS.HIS";
    WriteFile(store, kOld);
    box.SetFileName(store.string());
    ASSERT_EQ(box.Items().Count(), 1);
  }

  static constexpr const char* kOld = "#2|Other|Y>2\r\n#1|Small|Planet<10\r\n";
  fs::path store;
  TQuorHistoryCombo box;
};

TEST_F(HistoryStoreFaults, WriteFailingHalfWayKeepsTheOldStore) {
  {
    FileSizeLimit limit(1024);
    EXPECT_THROW(box.AddHistoryItem("Name='" + std::string(5000, 'x') + "'", "Long"), EInOutError);
  }
  EXPECT_EQ(ReadFile(store), kOld);
  EXPECT_EQ(FolderContents(dir), std::vector<std::string>{"FILTERS.HIS"});

  // The next save writes what the box holds, the entry of the failed save included.
  box.AddHistoryItem("Planet>100", "Big");
  TQuorHistoryCombo again;
  again.SetFileName(store.string());
  ASSERT_EQ(again.Items().Count(), box.Items().Count());
  EXPECT_EQ(again.CaptionOf(again.Items().Count() - 1), "Big");
  EXPECT_EQ(ReadFile(store).substr(0, 14), "#2|Other|Y>2\r\n");
}

TEST_F(HistoryStoreFaults, StoreInAReadOnlyFolderIsNotTouched) {
  {
    ImmutableFolder readOnly(dir);
    if (!readOnly) GTEST_SKIP() << "the file system cannot make a folder immutable";
    try {
      box.AddHistoryItem("Planet>100", "Big");
      ADD_FAILURE() << "a store was written into an immutable folder";
    } catch (const EFCreateError& e) {
      EXPECT_EQ(e.Message(), "Cannot create file " + store.string());
    }
  }
  EXPECT_EQ(ReadFile(store), kOld);
  EXPECT_EQ(FolderContents(dir), std::vector<std::string>{"FILTERS.HIS"});
}
#endif

// --- SQLite tables ------------------------------------------------------------------------

class TableFaults : public TempFolder {
 protected:
  void SetUp() override {
    TempFolder::SetUp();
    file = (dir / "planets.db").string();
    Sql("CREATE TABLE planets (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL,"
        " mass FLOAT CHECK (mass >= 0), note MEMO);"
        "INSERT INTO planets VALUES (1, 'Ceres', 9.4, NULL), (2, 'Pallas', 2.1, 'b'),"
        " (3, 'Vesta', 2.6, 'c');"
        "CREATE TABLE moons (planet INTEGER, name VARCHAR(20));"
        "CREATE TRIGGER keep_ceres BEFORE DELETE ON planets WHEN old.name = 'Ceres'"
        " BEGIN SELECT RAISE(ABORT, 'Ceres stays'); END;");
    table.SetDatabaseName(file);
    table.SetTableName("planets");
    table.SetBusyTimeout(0);
    table.Open();
    fileBefore = Rows();
  }

  void Sql(const std::string& sql) { testing::RunSqlOnFile(file, sql); }

  // The file's rows, read through a connection of their own, as "id|name|mass|note".
  std::vector<std::string> Rows() {
    return testing::QueryRowsOfFile(file,
                                    "SELECT id, name, mass, note FROM planets ORDER BY rowid");
  }

  // The dataset's records in the same form.
  std::vector<std::string> Records() {
    std::vector<std::string> rows;
    const TBookmark here = table.GetBookmark();
    for (table.First(); !table.Eof(); table.Next()) {
      std::string row;
      for (int c = 0; c < 4; ++c) {
        const TField* f = table.Fields(c);
        row += (c ? "|" : "") + (f->IsNull() ? std::string("NULL") : f->AsString());
      }
      rows.push_back(row);
    }
    if (here) table.GotoBookmark(here);
    return rows;
  }

  // After a refused write and Cancel, the records are the file's and the file is as it was.
  void ExpectUnchanged() {
    EXPECT_EQ(table.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Rows(), fileBefore);
    EXPECT_EQ(Records(), fileBefore);
    table.Refresh();
    EXPECT_EQ(Records(), fileBefore);
  }

  std::string file;
  std::vector<std::string> fileBefore;
  TTable table;
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
};

TEST_F(TableFaults, CheckConstraintRefusesAnInsert) {
  table.Append();
  table.FieldByName("id")->SetAsVariant(Variant::FromInteger(4));
  table.FieldByName("name")->SetAsString("Juno");
  table.FieldByName("mass")->SetAsVariant(Variant::FromReal(-1));
  try {
    table.Post();
    FAIL() << "a negative mass was written";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("CHECK constraint failed"), std::string::npos) << e.what();
  }
  EXPECT_EQ(table.State(), TDataSetState::dsInsert);
  EXPECT_EQ(table.FieldByName("name")->AsString(), "Juno");
  table.Cancel();
  ExpectUnchanged();
}

TEST_F(TableFaults, TriggerRefusesADeleteAndTheRecordStays) {
  table.First();
  try {
    table.Delete();
    FAIL() << "the trigger did not stop the delete";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("Ceres stays"), std::string::npos) << e.what();
  }
  EXPECT_EQ(table.RecordCount(), 3);
  EXPECT_EQ(table.FieldByName("name")->AsString(), "Ceres");
  ExpectUnchanged();
  table.Next();
  table.Delete();  // another record goes as usual
  EXPECT_EQ(Rows().size(), 2u);
  EXPECT_EQ(Records(), Rows());
}

TEST_F(TableFaults, LockedDatabaseRefusesAnInsertUntilReleased) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  table.Append();
  table.FieldByName("id")->SetAsVariant(Variant::FromInteger(4));
  table.FieldByName("name")->SetAsString("Juno");
  try {
    table.Post();
    FAIL() << "an insert went through an exclusive lock";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(std::string(e.what()).find("locked"), std::string::npos) << e.what();
  }
  EXPECT_EQ(table.State(), TDataSetState::dsInsert);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  table.Post();  // the same edit, once the lock is gone
  EXPECT_EQ(Rows().back(), "4|Juno|NULL|NULL");
  EXPECT_EQ(Records(), Rows());
}

// A full disk in the middle of a write: SQLite rolls the file back, and the edit stays for
// another try.
TEST_F(TableFaults, FullDiskRefusesAnEditAndTheFileRollsBack) {
  const auto size = fs::file_size(file);
  table.First();
  table.Edit();
  table.FieldByName("note")->SetAsString(std::string(200000, 'n'));
  {
    FileSizeLimit limit(size + 1024);
    try {
      table.Post();
      FAIL() << "200000 bytes written past the file-size limit";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(std::string(e.what()).find("Cannot write record to table 'planets'"),
                std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(table.State(), TDataSetState::dsEdit);
  EXPECT_EQ(table.FieldByName("note")->AsString().size(), 200000u);
  table.Cancel();
  ExpectUnchanged();
  EXPECT_EQ(fs::file_size(file), size);

  // With room again the same write succeeds.
  table.Edit();
  table.FieldByName("note")->SetAsString(std::string(200000, 'n'));
  table.Post();
  EXPECT_EQ(Rows().front().size(), std::string("1|Ceres|9.4|").size() + 200000);
  EXPECT_EQ(Records(), Rows());
}

// SQLite needs a journal beside the file for every write; in a read-only folder it cannot
// make one and refuses the write.
TEST_F(TableFaults, ReadOnlyFolderRefusesEveryWrite) {
  {
    ImmutableFolder readOnly(dir);
    if (!readOnly) GTEST_SKIP() << "the file system cannot make a folder immutable";
    table.First();
    table.Edit();
    table.FieldByName("name")->SetAsString("Demeter");
    EXPECT_THROW(table.Post(), EDatabaseError);
    EXPECT_EQ(table.State(), TDataSetState::dsEdit);
    table.Cancel();
    table.Last();
    EXPECT_THROW(table.Delete(), EDatabaseError);
    EXPECT_EQ(table.RecordCount(), 3);
    table.Append();
    table.FieldByName("id")->SetAsVariant(Variant::FromInteger(4));
    table.FieldByName("name")->SetAsString("Juno");
    EXPECT_THROW(table.Post(), EDatabaseError);
    table.Cancel();
    EXPECT_EQ(Records(), fileBefore);
  }
  ExpectUnchanged();
  EXPECT_EQ(FolderContents(dir), std::vector<std::string>{"planets.db"});
}

}  // namespace
}  // namespace quor
