// SPDX-License-Identifier: MIT
#pragma once

// A dataset over one table or view of a PostgreSQL database, read through libpq. The rows
// come through a server-side cursor, a batch at a time, into the record store; the table
// is read only. A row filter (an SQL condition with $1, $2, ... parameters) makes the
// server send only the rows it selects.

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

  bool CanModify() const override { return false; }

  // Rows a fetch from the cursor brings.
  static constexpr int kFetchRows = 1000;

 protected:
  void OpenStore() override;
  void CloseStore() override;
  void ReloadStore() override;

 private:
  void CheckInactive() const;
  void ReadRows();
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
};

// Whether a --table text names a PostgreSQL table: a postgresql:// or postgres:// URI.
bool IsPgTableSpec(const std::string& spec);

}  // namespace quor
