// SPDX-License-Identifier: MIT
// Counting a table inside SQLite's own scan. A statement walks the table and calls an SQL
// function for every row, which reads the columns the test needs and tests the row: no
// row is handed over as a result, copied into the window or stepped to. Only the count's
// own statements call the function. On several threads, each takes ranges of rowids in
// turn, on a connection of its own.

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <exception>
#include <thread>
#include <utility>

#include "db/sqlite_values.h"
#include "db/table.h"
#include "rtl/strutil.h"

namespace quor {

// One thread's count, which the SQL function on its connection reaches.
struct TTable::InStoreCount {
  InStoreCount(const std::vector<int>& columns, const std::vector<TFieldType>& types,
               RecordTest test, size_t width)
      : columns(columns), types(types), test(std::move(test)),
        record(width, Variant::Null()) {}
  const std::vector<int>& columns;
  const std::vector<TFieldType>& types;
  RecordTest test;
  std::vector<Variant> record;
  int64_t yes = 0;
  int position = 0;  // the rows tested so far by the statement running
  bool stopped = false;
  std::exception_ptr failure;  // raised in the function; raised again once SQLite returns
};

namespace {

constexpr char kTestFunction[] = "quor_test_record";

// Only the statements of this connection's own SQL may call it: not a trigger or a view.
#ifdef SQLITE_DIRECTONLY
constexpr int kTestFunctionFlags = SQLITE_UTF8 | SQLITE_DIRECTONLY;
#else
constexpr int kTestFunctionFlags = SQLITE_UTF8;
#endif

// Rowids a range of a count on threads spans at least: a smaller one costs more in
// statements than the threads gain.
constexpr uint64_t kMinKeysPerRange = 4096;
// Ranges per thread: enough for the threads that finish early to take over the work of
// ranges denser than the others.
constexpr int kRangesPerThread = 16;

// What a range of rowids held: the rows tested and counted, and the one answered Stop
// (its place among the range's rows), if any.
struct RangeCount {
  int rows = 0;
  int64_t yes = 0;
  int stoppedAt = -1;
};

// The first rowid of range `range` of the `count` ranges of nearly equal width that cut
// [low, high]; the last range ends at `high`.
int64_t RangeStart(int64_t low, int64_t high, int range, int count) {
  const __int128 keys = static_cast<__int128>(high) - low + 1;
  return static_cast<int64_t>(low + keys * range / count);
}

// Whether SQL text may name the rowid: "oid" in any case, anywhere, which each of its
// names (rowid, _rowid_, oid) holds.
bool NamesRowid(const std::string& sql) {
  std::string lower = sql;
  for (char& ch : lower)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return lower.find("oid") != std::string::npos;
}

}  // namespace

void TTable::TestRow(sqlite3_context* context, int argc, sqlite3_value** argv) {
  InStoreCount* count = *static_cast<InStoreCount**>(sqlite3_user_data(context));
  if (!count || count->stopped || count->failure ||
      static_cast<size_t>(argc) != count->columns.size()) {
    sqlite3_result_error(context, "no count in progress", -1);
    return;
  }
  try {
    for (int i = 0; i < argc; ++i) {
      const int column = count->columns[static_cast<size_t>(i)];
      count->record[static_cast<size_t>(column)] =
          ReadArgumentValue(argv[i], count->types[static_cast<size_t>(column)]);
    }
    switch (count->test(count->record)) {
      case RecordAnswer::Yes:
        ++count->yes;
        break;
      case RecordAnswer::No:
        break;
      case RecordAnswer::Stop:
        count->stopped = true;
        // Ends the statement: the caller goes on from this record.
        sqlite3_result_error(context, "count stopped", -1);
        return;
    }
    ++count->position;
    sqlite3_result_int(context, 0);
  } catch (...) {
    // No exception may pass through SQLite's frames.
    count->failure = std::current_exception();
    sqlite3_result_error(context, "count failed", -1);
  }
}

bool TTable::CountInStore(const std::vector<int>& columns, int threads,
                          const RecordTestMaker& makeTest, StoreCount& result) {
  // A rowid table only: a full scan of it reads its rows in rowid order, the store's
  // order. A table without rowid or a view has no such guarantee here.
  const bool rowidTable = !keyName_.empty() && keyName_[0] != '"';
  if (!Active() || State() != TDataSetState::dsBrowse || (Filtered() && OnFilterRecord) ||
      !rowidTable || columns.size() > static_cast<size_t>(columnLimit_))
    return false;
  size_t width = 0;
  for (int c : columns) {
    if (c < 0 || static_cast<size_t>(c) >= columns_.size()) return false;
    width = std::max(width, static_cast<size_t>(c) + 1);
  }
  if (!testFunctionRegistered_) {
    if (sqlite3_create_function_v2(db_.Handle(), kTestFunction, -1, kTestFunctionFlags,
                                   &inStoreCount_, &TTable::TestRow, nullptr, nullptr,
                                   nullptr) != SQLITE_OK)
      return false;
    testFunctionRegistered_ = true;
  }
  std::string call = std::string(kTestFunction) + "(";
  for (size_t i = 0; i < columns.size(); ++i)
    call += (i ? ", " : "") + columns_[static_cast<size_t>(columns[i])];
  call += ")";
  if (threads > 1 && CountRangesOnThreads(columns, call, width, threads, makeTest, result))
    return true;

  // NOT INDEXED keeps the rowid order whatever the row filter could use. The filter is
  // tested first (CASE tests in order), so the function sees exactly the store's rows.
  const std::string where =
      rowFilter_.empty() ? call : "CASE WHEN " + rowFilter_ + " THEN " + call + " END";
  SqliteStmt st;
  if (!st.Prepare(db_, "SELECT count(*) FROM " + sqlTable_ + " NOT INDEXED WHERE " + where))
    return false;
  BindFilter(st.Handle());
  InStoreCount count(columns, columnTypes_, makeTest(), width);
  inStoreCount_ = &count;
  const int rc = st.Step();
  inStoreCount_ = nullptr;
  st.Finalize();
  if (count.failure) std::rethrow_exception(count.failure);
  // Any other failure of the statement (a busy file, too many arguments for a function)
  // leaves the count to the steps through the records, which report what they meet.
  if (!count.stopped && rc != SQLITE_ROW) return false;
  result.yes = count.yes;
  result.stoppedAt = count.stopped ? count.position : -1;
  return true;
}

bool TTable::CountRangesOnThreads(const std::vector<int>& columns, const std::string& call,
                                  size_t width, int threads,
                                  const RecordTestMaker& makeTest, StoreCount& result) {
  // The other connections read what this one reads only while it holds the file's shared
  // lock, which keeps every writer from committing: with a rollback journal, not with a
  // write-ahead log, where a writer commits beside readers. A database in memory has no
  // file for other connections, and a transaction of this one's would not be seen.
  // The table's own snapshot, when it holds one, is that read transaction already.
  sqlite3* handle = db_.Handle();
  const char* path = sqlite3_db_filename(handle, "main");
  if (!path || !*path || (!snapshotHeld_ && !sqlite3_get_autocommit(handle))) return false;
  {
    SqliteStmt mode;
    if (!mode.Prepare(db_, "PRAGMA main.journal_mode") || mode.Step() != SQLITE_ROW ||
        SameTextAscii(ColumnString(mode.Handle(), 0), "wal"))
      return false;
  }
  const bool ownRead = !snapshotHeld_;
  if (ownRead && !db_.Exec("BEGIN")) return false;
  struct EndRead {
    SqliteDb& db;
    bool own;
    ~EndRead() {
      if (own) db.Exec("COMMIT");
    }
  } endRead{db_, ownRead};

  // The first read takes the shared lock, kept until the transaction ends. Each of min
  // and max in a query of its own: together they would cost a pass over the table.
  int64_t low = 0, high = 0;
  {
    SqliteStmt bounds;
    if (!bounds.Prepare(db_, "SELECT (SELECT min(" + keyName_ + ") FROM " + sqlTable_ +
                                 "), (SELECT max(" + keyName_ + ") FROM " + sqlTable_ + ")") ||
        bounds.Step() != SQLITE_ROW || sqlite3_column_type(bounds.Handle(), 0) == SQLITE_NULL)
      return false;
    low = sqlite3_column_int64(bounds.Handle(), 0);
    high = sqlite3_column_int64(bounds.Handle(), 1);
  }
  const uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low);
  const int rangeCount = static_cast<int>(std::min<uint64_t>(
      static_cast<uint64_t>(threads) * kRangesPerThread, span / kMinKeysPerRange));
  if (rangeCount < 2) return false;

  // The rowid bounds must be the loop's own, so that the function sees no row outside
  // them: the plan must search by rowid. A row filter that names the rowid itself could
  // give the loop its bounds instead; the function's guard then tests ours as well.
  const std::string range = keyName_ + " >= ?1 AND " + keyName_ + " <= ?2";
  std::string guard = rowFilter_;
  if (!guard.empty() && NamesRowid(rowFilter_)) guard = range + " AND (" + rowFilter_ + ")";
  const std::string sql = "SELECT count(*) FROM " + sqlTable_ + " NOT INDEXED WHERE " + range +
                          " AND " +
                          (guard.empty() ? call : "CASE WHEN " + guard + " THEN " + call + " END");
  {
    SqliteStmt plan;
    if (!plan.Prepare(db_, "EXPLAIN QUERY PLAN " + sql)) return false;
    BindFilter(plan.Handle());
    if (plan.Step() != SQLITE_ROW) return false;
    const std::string detail = ColumnString(plan.Handle(), 3);
    if (detail.find("SEARCH") == std::string::npos ||
        detail.find("INTEGER PRIMARY KEY (") == std::string::npos || plan.Step() != SQLITE_DONE)
      return false;
  }

  std::vector<RangeCount> ranges(static_cast<size_t>(rangeCount));
  std::atomic<int> nextRange{0};
  std::atomic<int> firstStop{INT_MAX};  // the earliest range answered Stop so far
  std::atomic<bool> abandoned{false};   // a thread could not count its ranges
  const std::string file = path;

  // `onTable`: on the table's own connection (the calling thread); else on a new one.
  auto work = [&](bool onTable) {
    try {
      InStoreCount* ownSlot = nullptr;
      InStoreCount*& slot = onTable ? inStoreCount_ : ownSlot;
      SqliteDb own;
      if (!onTable) {
        own.Open(file, true, displayName_);
        own.SetBusyTimeout(busyTimeout_);
        if (sqlite3_create_function_v2(own.Handle(), kTestFunction, -1, kTestFunctionFlags,
                                       &ownSlot, &TTable::TestRow, nullptr, nullptr,
                                       nullptr) != SQLITE_OK) {
          abandoned = true;
          return;
        }
      }
      SqliteStmt st;
      if (!st.Prepare(onTable ? db_ : own, sql)) {
        abandoned = true;
        return;
      }
      BindFilter(st.Handle());
      InStoreCount count(columns, columnTypes_, makeTest(), width);
      // The function of this connection reaches the count only while it runs.
      struct Unhook {
        InStoreCount*& slot;
        ~Unhook() { slot = nullptr; }
      } unhook{slot};
      slot = &count;
      for (;;) {
        const int r = nextRange.fetch_add(1);
        // Ranges are handed out in order: once one starts after a stop, all later ones do.
        if (r >= rangeCount || abandoned.load() || r > firstStop.load()) return;
        sqlite3_bind_int64(st.Handle(), 1, RangeStart(low, high, r, rangeCount));
        const int64_t last =
            r + 1 == rangeCount ? high : RangeStart(low, high, r + 1, rangeCount) - 1;
        sqlite3_bind_int64(st.Handle(), 2, last);
        count.yes = 0;
        count.position = 0;
        const int rc = st.Step();
        sqlite3_reset(st.Handle());  // the filter's values stay bound
        if (count.failure || (!count.stopped && rc != SQLITE_ROW)) {
          abandoned = true;
          return;
        }
        ranges[static_cast<size_t>(r)] = {count.position, count.yes,
                                          count.stopped ? count.position : -1};
        if (count.stopped) {
          int seen = firstStop.load();
          while (r < seen && !firstStop.compare_exchange_weak(seen, r)) {
          }
          return;
        }
      }
    } catch (...) {
      abandoned = true;
    }
  };

  std::vector<std::thread> helpers;
  try {
    for (int t = 1; t < threads && t < rangeCount; ++t) helpers.emplace_back(work, false);
  } catch (...) {
    abandoned = true;  // no more threads to be had: one statement counts instead
  }
  work(true);
  for (std::thread& helper : helpers) helper.join();
  if (abandoned) return false;

  StoreCount total;
  int position = 0;
  for (const RangeCount& range : ranges) {
    total.yes += range.yes;
    if (range.stoppedAt >= 0) {
      total.stoppedAt = position + range.stoppedAt;
      break;
    }
    position += range.rows;
  }
  result = total;
  return true;
}

}  // namespace quor
