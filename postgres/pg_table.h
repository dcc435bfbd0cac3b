// SPDX-License-Identifier: MIT
#pragma once

// A dataset over one table or view of a PostgreSQL database, read through libpq. The rows
// come through a server-side cursor, a batch at a time; the table is read only. A row
// filter (an SQL condition with $1, $2, ... parameters) makes the server send only the rows
// it selects.
//
// An open table reads one snapshot, from its opening to its closing (Refresh takes a new
// one): a read-only REPEATABLE READ transaction stays open for as long as the table is, so
// the rows read and the counts of the server (CountRowsWhere) come from one committed
// state however others write meanwhile. For as long as a table is open the server keeps
// the rows others delete or replace (VACUUM cannot remove them).
//
// Rows that fit the memory budget are read whole into the record store when the table
// opens. More rows stream: the cursor stays open, keeping the rows and their order as they
// were when the table opened, and the dataset holds a window of rows, fetched by position
// (FETCH from a scrollable cursor). Positions are the records' identities; counting the
// rows moves over them on the server.

#include <string>
#include <vector>

#include "db/dataset.h"

struct pg_conn;

namespace quor {

class TPgTable : public TDataSet {
 public:
  explicit TPgTable(TComponent* owner = nullptr);
  ~TPgTable() override;

  // A libpq connection string or URI: postgresql:///db?host=/run/dir
  const std::string& Connection() const { return connection_; }
  void SetConnection(std::string connection);
  // The table: NAME or SCHEMA.NAME, as written in SQL without quotes (the case is kept).
  const std::string& TableName() const { return tableName_; }
  void SetTableName(std::string name);

  const std::string& RowFilter() const { return rowFilter_; }
  void SetRowFilter(std::string where, std::vector<Variant> parameters);
  // The column a data field reads, as a quoted SQL name (UTF-8); empty for other fields.
  std::string ColumnName(const TField* field) const;
  // Whether the server compares the column's values as Quor compares the field's: not so
  // for float4 and numeric (read as doubles), nor for char(n) (padded).
  bool ComparesAsField(const TField* field) const;
  // The table, quoted, and the query the rows come from.
  const std::string& SqlTable() const { return sqlTable_; }
  std::string SelectText() const;
  // The number of rows of the open table, whatever its row filter, for which `where` holds,
  // counted by the server in the snapshot the rows come from; `where` takes the filter's
  // values as the filter does. A count the server refuses throws and leaves the table as
  // it was.
  int64_t CountRowsWhere(const std::string& where);

  bool CanModify() const override { return false; }

  // The bytes the records read whole may take; beyond it the rows stream. 256 MB unless
  // set, at least 1 (set before opening).
  int64_t MemoryBudget() const { return memoryBudget_; }
  void SetMemoryBudget(int64_t bytes);
  static constexpr int64_t kDefaultMemoryBudget = int64_t{256} << 20;

  // Rows a fetch from the cursor brings, and the rows of a window.
  static constexpr int kFetchRows = 1000;

 protected:
  void OpenStore() override;
  void CloseStore() override;
  void ReloadStore() override;
  bool LoadWindow(int position, bool backward) override;
  int CountStoreRecords() override;
  int LocateStoreRecord(int64_t id) override;

 private:
  void CheckInactive() const;
  // Reads the rows whole, or, past the memory budget, leaves the cursor open and streams.
  void ReadRows(bool mayStream);
  void Exec(const std::string& sql);
  // Starts the read-only transaction of the table's snapshot.
  void BeginSnapshot();
  void EndSnapshot();  // ends the transaction and with it the cursor, ignoring failures
  // Declares the cursor over the rows, inside the snapshot.
  void DeclareCursor();
  void CloseCursor();
  // Fetches up to `rows` rows from the cursor's position on into `records`.
  int Fetch(int rows, std::vector<std::vector<Variant>>& records);
  // Places the cursor so that the next fetch starts at `position`.
  void MoveTo(int position);
  // The server's estimate of the rows of the table; -1 when it has none.
  int64_t EstimatedRows();
  [[noreturn]] void Fail(const std::string& why) const;

  std::string connection_;
  std::string tableName_;
  std::string rowFilter_;
  std::vector<Variant> filterParameters_;
  pg_conn* conn_ = nullptr;
  std::string sqlTable_;
  std::vector<std::string> columns_;      // quoted name of each store column
  std::vector<std::string> columnTypes_;  // pg_type.typname of each store column
  std::vector<TFieldType> fieldTypes_;
  bool createdFields_ = false;
  int64_t memoryBudget_ = kDefaultMemoryBudget;
  bool inSnapshot_ = false;  // the transaction is open
  bool inCursor_ = false;    // the cursor is open, inside it
  int cursorAt_ = 0;       // the position the next fetch starts at
  int count_ = -1;         // rows of a streaming table, -1 until known
};

// Whether a --table text names a PostgreSQL table: a postgresql:// or postgres:// URI.
bool IsPgTableSpec(const std::string& spec);

}  // namespace quor
