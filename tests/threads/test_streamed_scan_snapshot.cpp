// SPDX-License-Identifier: MIT
// A scan of a streamed SQLite table while another connection writes: every committed state
// of the file holds the same number of marked rows, and every scan from the first record to
// the last sees exactly that number, with a write-ahead log and with a rollback journal.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "db/table.h"
#include "tests/sqlite_file.h"

namespace quor {
namespace {

constexpr int kRows = 20000;
constexpr int kMarked = kRows / 2;
// Affords a few hundred of the test's records: the table streams through a window of a
// few dozen, so a scan reads hundreds of windows.
constexpr int64_t kSmallBudget = 32 << 10;
constexpr int kScans = 3;
// How long the test waits for the writer at most, where it waits for it; never reached
// unless the writer is stuck.
constexpr auto kPatience = std::chrono::seconds(30);

// Moves one mark per transaction from the first marked row to a new row at the end: every
// committed state has kRows rows and kMarked of them marked. A scan that read the front
// before a commit and the end after it would count the moved mark twice.
class Writer {
 public:
  explicit Writer(const std::string& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK);
    sqlite3_busy_timeout(db_, 10);
    thread_ = std::thread([this] { Run(); });
  }
  ~Writer() {
    stop_ = true;
    thread_.join();
    sqlite3_close(db_);
  }
  // Commits made, and attempts refused because a reader held the file.
  int Commits() const { return commits_.load(); }
  int Refusals() const { return refusals_.load(); }
  int Attempts() const { return Commits() + Refusals(); }

 private:
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
  void Run() {
    while (!stop_) {
      const bool done =
          Exec("BEGIN IMMEDIATE") &&
          Exec("UPDATE t SET k = 0 WHERE rowid = (SELECT min(rowid) FROM t WHERE k = 1)") &&
          Exec("DELETE FROM t WHERE rowid = (SELECT min(rowid) FROM t WHERE k = 0)") &&
          Exec("INSERT INTO t (k, pad) VALUES (1, printf('%040d', 0))") && Exec("COMMIT");
      if (done) {
        ++commits_;
      } else {
        // SQLITE_BUSY: a reader holds the file. The transaction is given up and tried again.
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
        ++refusals_;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
  }

  sqlite3* db_ = nullptr;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<int> commits_{0};
  std::atomic<int> refusals_{0};
};

// Waits until `done` holds, for kPatience at most.
template <class Condition>
void WaitFor(Condition done) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!done() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(StreamedScanSnapshot, EveryScanSeesOneCommittedState) {
  for (const char* mode : {"wal", "delete"}) {
    SCOPED_TRACE(mode);
    char pattern[] = "/tmp/quor_scan_snapshot_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string file = dir + "/scan.db";
    testing::RunSqlOnFile(
        file, std::string("PRAGMA journal_mode = ") + mode +
                  ";"
                  "CREATE TABLE t (k INTEGER, pad TEXT);"
                  "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " +
                  std::to_string(kRows) +
                  ") INSERT INTO t (k, pad) SELECT i % 2, printf('%040d', i) FROM s;");
    {
      Writer writer(file);
      for (int scan = 0; scan < kScans; ++scan) {
        SCOPED_TRACE("scan " + std::to_string(scan));
        TTable table;
        table.SetDatabaseName(file);
        table.SetTableName("t");
        table.SetReadOnly(true);
        table.SetBusyTimeout(10000);
        table.SetMemoryBudget(kSmallBudget);
        table.Open();
        ASSERT_GT(table.WindowRows(), 0);
        TField* k = table.FieldByName("k");
        int rows = 0, marked = 0;
        const int attemptsBefore = writer.Attempts();
        for (table.First(); !table.Eof(); table.Next()) {
          ++rows;
          marked += k->AsInteger() == 1;
          // Halfway, the writer has tried at least once more: it committed, or it was
          // refused while the scan held the file.
          if (rows == kRows / 2) WaitFor([&] { return writer.Attempts() > attemptsBefore; });
        }
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(marked, kMarked);
        table.Close();
        // Between scans the writer gets the file.
        const int commitsBefore = writer.Commits();
        WaitFor([&] { return writer.Commits() > commitsBefore; });
        EXPECT_GT(writer.Commits(), commitsBefore);
      }
    }
    EXPECT_EQ(testing::QueryRowsOfFile(file, "SELECT count(*), sum(k) FROM t"),
              std::vector<std::string>{std::to_string(kRows) + "|" + std::to_string(kMarked)});
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
}  // namespace quor
