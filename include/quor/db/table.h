// SPDX-License-Identifier: MIT
#pragma once

// A dataset over one table or view of an SQLite file, in key order (the rowid, or the
// primary key of a table without rowid; a view in its own order). A table that fits its
// memory budget is read whole into the record store when it opens; a bigger one streams:
// it keeps a window of records, paged by key, and reads a column only once something asks
// for it. Each Post or Delete is written back at once, as one transaction. A view, or a
// table without rowid and without an integer primary key, streams too, for reading only:
// its records are known by their position. So does a streaming table that holds a row
// with the least key there is (-2^63), which marks a record being inserted. A table
// without rowid is paged by its primary key all the same; a view has no key, so it is
// read forward through one statement that starts again from the first row when a window
// before it is asked for.
//
// A scan of a streaming table, forward from the first record (from the opening, or from
// First) to the last, reads one snapshot of the file: the table holds a read transaction
// on its connection until the scan moves past its last record, or leaves the scan (a
// jump, a step back), or the table writes a record, is refreshed or closed. With a
// rollback journal no other connection can commit meanwhile (it waits for its busy
// timeout, then fails busy); with a write-ahead log others commit beside it, unseen, and
// the log cannot be checkpointed past that snapshot.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <quor/export.h>
#include <quor/db/dataset.h>
#include <quor/db/sqlite_handle.h>

struct sqlite3_context;
struct sqlite3_value;

namespace quor {

class QUOR_EXPORT TTable : public TDataSet {
 public:
  explicit TTable(TComponent* owner = nullptr);
  ~TTable() override;

  // The SQLite file. When it is empty, TableName is the file itself and the table in it
  // is the one named after the file (PLANETKY.DB holds the table PLANETKY). Paths and
  // names are UTF-8 text like every text of the library.
  const std::string& DatabaseName() const { return databaseName_; }
  void SetDatabaseName(std::string name);
  // The table, found without regard to case; a name with an extension that no table has
  // is also tried without it.
  const std::string& TableName() const { return tableName_; }
  void SetTableName(std::string name);
  // Opens the file for reading only; editing is then refused.
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);
  // How long a write waits for another connection's lock before it fails.
  int BusyTimeout() const { return busyTimeout_; }
  void SetBusyTimeout(int milliseconds);

  // Memory the records of an open table may take (bytes, 256 MB unless set): a table
  // that may need more streams through a window of at most a quarter of it and at most
  // 512 records. Whether it may is judged, without a pass over the table, from the size
  // of the file and of its first records. Takes effect at the next open.
  int64_t MemoryBudget() const { return memoryBudget_; }
  void SetMemoryBudget(int64_t bytes);
  static constexpr int64_t kDefaultMemoryBudget = int64_t{256} << 20;
  // Records the window of a streaming table holds at most; 0 while the table is cached.
  int WindowRows() const { return windowRows_; }

  // Reads only the rows for which an SQL condition holds: `where` in SQLite's SQL (UTF-8),
  // its values bound to the parameters ?101, ?102, ... in order. An empty condition reads
  // every row. A table read through a condition cannot be edited. Takes effect at the next
  // open.
  static constexpr int kFirstFilterParameter = 101;
  const std::string& RowFilter() const { return rowFilter_; }
  void SetRowFilter(std::string where, std::vector<Variant> parameters);
  // The column a data field reads, as a quoted SQL name (UTF-8); empty for other fields.
  std::string ColumnName(const TField* field) const;
  // True when SQLite hands every number the field's column holds over as a real: a column
  // of a table (not a view) whose declared type gives it REAL affinity.
  bool ColumnReadsNumbersAsReals(const TField* field) const;
  // What the table reads from, for SQL: the table, or the rows the filter selects.
  const std::string& ReadSource() const { return readSource_; }
  // The number of rows of the open table, whatever its row filter, for which `where` holds,
  // counted by SQLite; `where` takes the filter's values as the filter does.
  int64_t CountRowsWhere(const std::string& where);

  bool CanModify() const override { return Active() && !readOnly_ && !storeReadOnly_; }
  // A table with a rowid is counted by statements that walk it in rowid order and test
  // each row (through its row filter) as SQLite reads it: one statement, or, on several
  // threads, one per range of rowids, each thread on a connection of its own in the
  // snapshot of the table's connection.
  bool CountInStore(const std::vector<int>& columns, int threads,
                    const RecordTestMaker& makeTest, StoreCount& result) override;

 protected:
  void OpenStore() override;
  void CloseStore() override;
  void ReloadStore() override;
  void WriteRecord(int recordIndex, std::vector<Variant>& values, bool inserted) override;
  void DeleteRecord(int recordIndex) override;
  bool LoadWindow(int position, bool backward) override;
  int CountStoreRecords() override;
  int LocateStoreRecord(int64_t id) override;
  void LoadValue(int position, int column) override;
  void ScanStarts() override;
  void ScanEnded() override;

 private:
  // Rows read from the file: keys (ascending unless read backward) and the values of the
  // store columns asked for (the others Empty).
  struct Rows {
    std::vector<int64_t> keys;
    std::vector<std::vector<Variant>> values;
  };
  using Columns = std::vector<std::pair<std::string, std::string>>;  // name, declared type
  void CheckInactive() const;
  void DropCreatedFields();
  void FindKey(const std::string& name, bool isView, const Columns& columns);
  bool HoldsLeastKey();  // whether a row has the key INT64_MIN
  void BindFields(const Columns& columns);
  // Reads the rows that `tail` (WHERE/ORDER BY/LIMIT, with ?1 bound to `key` when given)
  // selects, with the store columns `wanted`; as many statements as the column limit needs.
  void Query(const std::string& tail, const int64_t* key, const std::vector<int>& wanted,
             Rows& rows);
  std::vector<int> AllColumns() const;
  std::vector<int> DemandedColumns() const;
  // Whether the table streams; when it does not because the probe read every row, those
  // rows are left in `whole` and `probeReadAll` is set.
  bool DecideStreaming(Rows& whole, bool& probeReadAll);
  void ReadAll(const std::unordered_map<int64_t, int64_t>& idOfRowid);
  // Sources without an integer key: the rows at store positions [start, start + count),
  // every column, their identities the positions plus one. False when there is none.
  bool ReadAt(int start, int count, Rows& rows);
  bool ReadFromCursor(int start, int count, Rows& rows);
  bool ReadByPrimaryKey(int start, int count, Rows& rows);
  // Appends the row a statement is on (every column, from the first) as the record at
  // store position `position`.
  void AddRow(sqlite3_stmt* stmt, int position, Rows& rows);
  std::string KeylessSelect() const;  // SELECT of every column (and the primary key)
  std::string KeyOrder(bool backward) const;
  void StoreRows(Rows& rows, const std::unordered_map<int64_t, int64_t>& idOfRowid);
  // The key of the row at a store position, walking keys from the nearest known position.
  bool KeyAt(int position, int64_t& key);
  void ForgetPositions();
  bool RowidOf(int64_t id, int64_t& rowid) const;
  // The read transaction that keeps reads in one snapshot: begun unless one is held, and
  // ended.
  void HoldSnapshot();
  void ReleaseSnapshot();
  [[noreturn]] void Fail(const char* message, const std::string& why);
  // A statement prepared once for the open table (reading statements run per window);
  // ready to run, it is reset again when `Reader` goes out of scope.
  class Reader;
  SqliteStmt& Statement(const std::string& sql);

  std::string databaseName_;
  std::string tableName_;
  bool readOnly_ = false;
  int busyTimeout_ = 1000;
  bool createdFields_ = false;
  int64_t memoryBudget_ = kDefaultMemoryBudget;
  int windowRows_ = 0;
  bool storeReadOnly_ = false;  // a view, or a table without a key to write by

  SqliteDb db_;
  bool snapshotHeld_ = false;  // a read transaction of the table's is open on db_
  std::string sqlTable_;    // the table's name in the file, quoted, UTF-8
  std::string displayName_; // the table's name for messages
  std::string keyName_;     // what reaches the key: a rowid name no column shadows, or the
                            // integer primary key; empty when the rows have no key
  int columnLimit_ = 0;     // store columns one statement may read besides the key
  std::vector<std::string> columns_;       // quoted column name of each store column
  std::vector<TFieldType> columnTypes_;    // field type of each store column
  std::vector<bool> realAffinity_;         // store columns of REAL affinity in a table
  std::unordered_map<int64_t, int64_t> rowids_;  // cached: record identity -> key
  // Streaming: the identities are the keys; known keys by store position, the count.
  std::vector<bool> demanded_;             // store columns each window reads
  std::map<int, int64_t> keyAt_;
  std::unordered_map<std::string, std::unique_ptr<SqliteStmt>> statements_;
  int count_ = -1;
  // Without an integer key. A table without rowid: its primary key columns, quoted, and
  // the values of that key at some store positions (the ends of the windows read, and
  // every window's worth of a walk), to page from. A view: the statement reading it
  // forward, and the store position of the row its next step gives (-1: not started).
  std::vector<std::string> primaryKey_;
  struct KeyValues;
  std::map<int, std::shared_ptr<KeyValues>> primaryKeyAt_;
  std::unique_ptr<SqliteStmt> cursor_;
  int cursorNext_ = -1;
  std::string rowFilter_;
  std::vector<Variant> filterParameters_;
  std::string readSource_;  // sqlTable_, or a SELECT over it with the row filter
  // The count inside SQLite in progress, which the SQL function it calls reaches; the
  // function is registered once per connection.
  struct InStoreCount;
  InStoreCount* inStoreCount_ = nullptr;
  bool testFunctionRegistered_ = false;
  static void TestRow(sqlite3_context* context, int argc, sqlite3_value** argv);
  // The count on threads, by ranges of rowids, of the rows `call` tests; false when it
  // cannot be had that way.
  bool CountRangesOnThreads(const std::vector<int>& columns, const std::string& call,
                            size_t width, int threads,
                            const RecordTestMaker& makeTest, StoreCount& result);
  void BindFilter(sqlite3_stmt* stmt) const;
};

// Names of the tables of an SQLite file, in name order. Raises
// EDatabaseError when the file cannot be read.
QUOR_EXPORT std::vector<std::string> ListTables(const std::string& databaseName);

}  // namespace quor
