// SPDX-License-Identifier: MIT
// Counting a table inside SQLite's own scan. One statement walks the table and calls an
// SQL function for every row, which reads the columns the test needs and tests the row:
// no row is handed over as a result, copied into the window or stepped to. Only the
// count's own statement calls the function.

#include <sqlite3.h>

#include <algorithm>
#include <exception>

#include "db/sqlite_values.h"
#include "db/table.h"

namespace quor {

struct TTable::InStoreCount {
  const std::vector<int>& columns;
  const std::vector<TFieldType>& types;
  const RecordTest& test;
  std::vector<Variant> record;
  StoreCount result;
  int position = 0;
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

}  // namespace

void TTable::TestRow(sqlite3_context* context, int argc, sqlite3_value** argv) {
  auto* table = static_cast<TTable*>(sqlite3_user_data(context));
  InStoreCount* count = table->inStoreCount_;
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
        ++count->result.yes;
        break;
      case RecordAnswer::No:
        break;
      case RecordAnswer::Stop:
        count->result.stoppedAt = count->position;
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

bool TTable::CountInStore(const std::vector<int>& columns, const RecordTest& test,
                          StoreCount& result) {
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
    if (sqlite3_create_function_v2(db_.Handle(), kTestFunction, -1, kTestFunctionFlags, this,
                                   &TTable::TestRow, nullptr, nullptr, nullptr) != SQLITE_OK)
      return false;
    testFunctionRegistered_ = true;
  }
  // NOT INDEXED keeps the rowid order whatever the row filter could use. The filter is
  // tested first (CASE tests in order), so the function sees exactly the store's rows.
  std::string call = std::string(kTestFunction) + "(";
  for (size_t i = 0; i < columns.size(); ++i)
    call += (i ? ", " : "") + columns_[static_cast<size_t>(columns[i])];
  call += ")";
  const std::string where =
      rowFilter_.empty() ? call : "CASE WHEN " + rowFilter_ + " THEN " + call + " END";
  SqliteStmt st;
  if (!st.Prepare(db_, "SELECT count(*) FROM " + sqlTable_ + " NOT INDEXED WHERE " + where))
    return false;
  BindFilter(st.Handle());
  InStoreCount count{columns, columnTypes_, test, std::vector<Variant>(width, Variant::Null()),
                     {}, 0, false, nullptr};
  inStoreCount_ = &count;
  const int rc = st.Step();
  inStoreCount_ = nullptr;
  st.Finalize();
  if (count.failure) std::rethrow_exception(count.failure);
  // Any other failure of the statement (a busy file, too many arguments for a function)
  // leaves the count to the steps through the records, which report what they meet.
  if (!count.stopped && rc != SQLITE_ROW) return false;
  result = count.result;
  return true;
}

}  // namespace quor
