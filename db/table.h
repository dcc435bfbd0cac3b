#pragma once

// A dataset over one table of an SQLite file. Opening reads every record (in rowid order)
// into the record store; each Post or Delete is written back at once, as one transaction.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/dataset.h"
#include "db/sqlite_handle.h"

namespace quor {

class TTable : public TDataSet {
 public:
  explicit TTable(TComponent* owner = nullptr);
  ~TTable() override;

  // The SQLite file. When it is empty, TableName is the file itself and the table in it
  // is the one named after the file (PLANETKY.DB holds the table PLANETKY). Paths and
  // names are code page 1250 text like every text of the library.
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

  bool CanModify() const override { return Active() && !readOnly_; }

 protected:
  void OpenStore() override;
  void CloseStore() override;
  void ReloadStore() override;
  void WriteRecord(int recordIndex, std::vector<Variant>& values, bool inserted) override;
  void DeleteRecord(int recordIndex) override;

 private:
  struct Row {
    int64_t rowid;
    std::vector<Variant> values;
  };
  void CheckInactive() const;
  void DropCreatedFields();
  void BindFields(const std::vector<std::pair<std::string, std::string>>& columns);
  std::string ReturningList() const;
  std::vector<Row> ReadRows();
  void LoadRows(std::vector<Row> rows, const std::unordered_map<int64_t, int64_t>& idOfRowid);
  [[noreturn]] void Fail(const char* message, const std::string& why);

  std::string databaseName_;
  std::string tableName_;
  bool readOnly_ = false;
  int busyTimeout_ = 1000;
  bool createdFields_ = false;

  SqliteDb db_;
  std::string sqlTable_;    // the table's name in the file, quoted, UTF-8
  std::string displayName_; // the table's name for messages, code page 1250
  std::string rowidName_;   // the name that reaches the rowid (one no column shadows)
  std::vector<std::string> columns_;       // quoted column name of each store column
  std::vector<TFieldType> columnTypes_;    // field type of each store column
  std::unordered_map<int64_t, int64_t> rowids_;  // record identity -> rowid
};

// Names of the tables of an SQLite file (code page 1250), in name order. Raises
// EDatabaseError when the file cannot be read.
std::vector<std::string> ListTables(const std::string& databaseName);

}  // namespace quor
