#include "db/table.h"

#include <sqlite3.h>

#include <algorithm>

#include "db/db_consts.h"
#include "db/field_names.h"
#include "db/sqlite_values.h"
#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// The file name without folder and extension: the table a Paradox-style path names.
std::string Stem(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

// The table of that name in the file (its exact spelling, UTF-8), or "" when none.
std::string FindTable(const SqliteDb& db, const std::string& utf8Name, std::string& error) {
  SqliteStmt st;
  if (!st.Prepare(db,
                  "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?1 "
                  "COLLATE NOCASE ORDER BY name = ?1 DESC LIMIT 1")) {
    error = db.ErrorMessage();
    return std::string();
  }
  sqlite3_bind_text(st.Handle(), 1, utf8Name.data(), static_cast<int>(utf8Name.size()),
                    SQLITE_TRANSIENT);
  const int rc = st.Step();
  if (rc == SQLITE_ROW) return reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 0));
  if (rc != SQLITE_DONE) error = db.ErrorMessage();
  return std::string();
}

// Makes the first statement of the current transaction, or runs the last one, raising
// with the connection's message on failure.
class Transaction {
 public:
  explicit Transaction(SqliteDb& db) : db_(db) {}
  ~Transaction() {
    if (open_) db_.Exec("ROLLBACK");
  }
  bool Begin() { return open_ = db_.Exec("BEGIN IMMEDIATE"); }
  bool Commit() {
    if (!db_.Exec("COMMIT")) return false;
    open_ = false;
    return true;
  }
  // Rolls back now, keeping the message of the failure that came before.
  std::string Abort() {
    std::string why = db_.ErrorMessage();
    if (open_ && !sqlite3_get_autocommit(db_.Handle())) db_.Exec("ROLLBACK");
    open_ = false;
    return why;
  }

 private:
  SqliteDb& db_;
  bool open_ = false;
};

}  // namespace

TTable::TTable(TComponent* owner) : TDataSet(owner) {}

TTable::~TTable() {
  try {
    Close();
  } catch (...) {
  }
}

void TTable::CheckInactive() const {
  if (Active()) throw EDatabaseError(SDataSetOpen);
}

void TTable::SetDatabaseName(std::string name) {
  if (name == databaseName_) return;
  CheckInactive();
  databaseName_ = std::move(name);
  DropCreatedFields();
}

void TTable::SetTableName(std::string name) {
  if (name == tableName_) return;
  CheckInactive();
  tableName_ = std::move(name);
  DropCreatedFields();
}

void TTable::SetReadOnly(bool readOnly) {
  CheckInactive();
  readOnly_ = readOnly;
}

void TTable::SetBusyTimeout(int milliseconds) {
  busyTimeout_ = std::max(0, milliseconds);
  db_.SetBusyTimeout(busyTimeout_);
}

// Fields the table made for itself belong to the table it read; another table gets its
// own. Fields made by the application (and calculated fields) stay.
void TTable::DropCreatedFields() {
  if (!createdFields_) return;
  createdFields_ = false;
  std::vector<TField*> drop;
  for (int i = 0; i < FieldCount(); ++i)
    if (!Fields(i)->Calculated() && Fields(i)->Owner() == this) drop.push_back(Fields(i));
  for (TField* f : drop) delete f;
}

void TTable::Fail(const char* message, const std::string& why) {
  throw EDatabaseError(Format(message, displayName_.c_str(), Utf8ToCp1250(why).c_str()));
}

void TTable::OpenStore() {
  const std::string file = databaseName_.empty() ? tableName_ : databaseName_;
  std::string table = databaseName_.empty() ? Stem(tableName_) : tableName_;
  if (file.empty() || table.empty()) throw EDatabaseError(SNoTableName);
  db_.Open(Cp1250ToUtf8(file), readOnly_, file);
  try {
    db_.SetBusyTimeout(busyTimeout_);
    std::string error;
    std::string found = FindTable(db_, Cp1250ToUtf8(table), error);
    if (found.empty() && error.empty() && Stem(table) != table)
      found = FindTable(db_, Cp1250ToUtf8(Stem(table)), error);
    if (!error.empty())
      throw EDatabaseError(Format(SCannotOpenDatabase, file.c_str(), Utf8ToCp1250(error).c_str()));
    if (found.empty()) throw EDatabaseError(Format(STableNotFound, table.c_str(), file.c_str()));
    sqlTable_ = QuoteIdentifier(found);
    displayName_ = Utf8ToCp1250(found);

    // The columns in table order, with their declared types.
    std::vector<std::pair<std::string, std::string>> columns;
    SqliteStmt st;
    if (!st.Prepare(db_, "SELECT name, type FROM pragma_table_info(?1)"))
      Fail(SCannotReadTable, db_.ErrorMessage());
    sqlite3_bind_text(st.Handle(), 1, found.data(), static_cast<int>(found.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW) {
      auto text = [&](int c) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), c));
        return std::string(p ? p : "");
      };
      columns.emplace_back(text(0), text(1));
    }
    if (rc != SQLITE_DONE) Fail(SCannotReadTable, db_.ErrorMessage());
    st.Finalize();

    // The rowid is reached by the first of its three names that no column has taken.
    rowidName_.clear();
    for (const char* alias : {"rowid", "_rowid_", "oid"}) {
      const bool taken = std::any_of(columns.begin(), columns.end(), [&](const auto& c) {
        return SameTextAscii(c.first, alias);
      });
      if (!taken) {
        rowidName_ = alias;
        break;
      }
    }
    if (rowidName_.empty()) Fail(SCannotReadTable, "no name reaches the rowid");

    BindFields(columns);
    LoadRows(ReadRows(), {});
  } catch (...) {
    ClearRecords();
    rowids_.clear();
    db_.Close();
    throw;
  }
}

void TTable::BindFields(const std::vector<std::pair<std::string, std::string>>& columns) {
  bool hasDataFields = false;
  for (int i = 0; i < FieldCount(); ++i) hasDataFields |= !Fields(i)->Calculated();
  if (!hasDataFields) {
    // No fields declared: one field per column, of the column's declared type.
    for (const auto& [name, declared] : columns) {
      int size = 0;
      TField* f = CreateField(this, FieldTypeOfColumn(declared, size));
      f->SetFieldName(Utf8ToCp1250(name));
      f->SetSize(size);
      try {
        f->SetDataSet(this);
      } catch (...) {
        delete f;
        throw;
      }
    }
    createdFields_ = true;
  }
  // Each data field reads the column of its name.
  columns_.assign(StoreColumnCount(), std::string());
  columnTypes_.assign(StoreColumnCount(), TFieldType::ftUnknown);
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    if (f->StoreColumn() < 0) continue;
    auto it = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
      return SameFieldName(Utf8ToCp1250(c.first), f->FieldName());
    });
    if (it == columns.end())
      throw EDatabaseError(Format(SFieldNotInTable, f->FieldName().c_str(), displayName_.c_str()));
    columns_[f->StoreColumn()] = QuoteIdentifier(it->first);
    columnTypes_[f->StoreColumn()] = f->DataType();
  }
}

// The rowid and every store column, for SELECT and RETURNING.
std::string TTable::ReturningList() const {
  std::string list = rowidName_;
  for (const std::string& c : columns_) list += ", " + c;
  return list;
}

std::vector<TTable::Row> TTable::ReadRows() {
  SqliteStmt st;
  if (!st.Prepare(db_, "SELECT " + ReturningList() + " FROM " + sqlTable_ + " ORDER BY " +
                           rowidName_))
    Fail(SCannotReadTable, db_.ErrorMessage());
  std::vector<Row> rows;
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    Row row{sqlite3_column_int64(st.Handle(), 0), {}};
    row.values.reserve(columns_.size());
    for (size_t c = 0; c < columns_.size(); ++c)
      row.values.push_back(ReadColumnValue(st.Handle(), static_cast<int>(c) + 1, columnTypes_[c]));
    rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) Fail(SCannotReadTable, db_.ErrorMessage());
  return rows;
}

void TTable::LoadRows(std::vector<Row> rows,
                      const std::unordered_map<int64_t, int64_t>& idOfRowid) {
  ClearRecords();
  rowids_.clear();
  Records().reserve(rows.size());
  for (Row& row : rows) {
    auto known = idOfRowid.find(row.rowid);
    const int64_t id =
        AddStoreRecord(std::move(row.values), known == idOfRowid.end() ? 0 : known->second);
    rowids_[id] = row.rowid;
  }
}

void TTable::CloseStore() {
  ClearRecords();
  rowids_.clear();
  db_.Close();
}

void TTable::ReloadStore() {
  std::vector<Row> rows = ReadRows();  // a failure here keeps the records as they are
  std::unordered_map<int64_t, int64_t> idOfRowid;
  for (const auto& [id, rowid] : rowids_) idOfRowid[rowid] = id;
  LoadRows(std::move(rows), idOfRowid);
}

void TTable::WriteRecord(int recordIndex, std::vector<Variant>& values, bool inserted) {
  if (!db_.IsOpen()) throw EDatabaseError(SDataSetClosed);
  const int64_t id = RecordId(recordIndex);
  const std::vector<Variant>& before = Records()[recordIndex];
  // A record the file never had (one appended to the store in code) is inserted.
  if (rowids_.find(id) == rowids_.end()) inserted = true;

  // The statement: identifiers quoted into the text, every value bound.
  std::string sql;
  std::vector<int> bound;  // store column of each parameter
  if (inserted) {
    // Columns without a value are left out, so that the table's defaults apply; an
    // auto-increment field without a value takes the next number.
    std::string names, params;
    for (size_t c = 0; c < columns_.size(); ++c) {
      const bool null = values[c].IsNull() || values[c].IsEmpty();
      if (null && columnTypes_[c] != TFieldType::ftAutoInc) continue;
      if (!names.empty()) {
        names += ", ";
        params += ", ";
      }
      names += columns_[c];
      if (null) {
        params += "(SELECT COALESCE(MAX(" + columns_[c] + "), 0) + 1 FROM " + sqlTable_ + ")";
      } else {
        bound.push_back(static_cast<int>(c));
        params += "?" + std::to_string(bound.size());
      }
    }
    sql = "INSERT INTO " + sqlTable_ +
          (names.empty() ? " DEFAULT VALUES" : " (" + names + ") VALUES (" + params + ")");
  } else {
    // Only the fields that changed are written; the rest stay as the file has them.
    std::string sets;
    for (size_t c = 0; c < columns_.size(); ++c) {
      if (values[c].SameAs(before[c])) continue;
      bound.push_back(static_cast<int>(c));
      if (!sets.empty()) sets += ", ";
      sets += columns_[c] + " = ?" + std::to_string(bound.size());
    }
    if (sets.empty()) return;  // nothing to write
    sql = "UPDATE " + sqlTable_ + " SET " + sets + " WHERE " + rowidName_ + " = ?" +
          std::to_string(bound.size() + 1);
  }
  sql += " RETURNING " + ReturningList();

  Transaction tx(db_);
  SqliteStmt st;
  if (!tx.Begin() || !st.Prepare(db_, sql)) Fail(SCannotWriteRecord, tx.Abort());
  for (size_t i = 0; i < bound.size(); ++i)
    BindFieldValue(st.Handle(), static_cast<int>(i) + 1, columnTypes_[bound[i]], values[bound[i]]);
  if (!inserted) sqlite3_bind_int64(st.Handle(), static_cast<int>(bound.size()) + 1, rowids_.at(id));

  // What the file now holds becomes the record: generated numbers, defaults, conversions.
  int rc = st.Step();
  if (rc != SQLITE_ROW) {
    if (rc == SQLITE_DONE) {
      tx.Abort();
      throw EDatabaseError(SRecordChanged);
    }
    Fail(SCannotWriteRecord, tx.Abort());
  }
  Row stored{sqlite3_column_int64(st.Handle(), 0), {}};
  for (size_t c = 0; c < columns_.size(); ++c)
    stored.values.push_back(ReadColumnValue(st.Handle(), static_cast<int>(c) + 1, columnTypes_[c]));
  while ((rc = st.Step()) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) Fail(SCannotWriteRecord, tx.Abort());
  st.Finalize();
  if (!tx.Commit()) Fail(SCannotWriteRecord, tx.Abort());

  values = std::move(stored.values);
  rowids_[id] = stored.rowid;
}

void TTable::DeleteRecord(int recordIndex) {
  if (!db_.IsOpen()) throw EDatabaseError(SDataSetClosed);
  const int64_t id = RecordId(recordIndex);
  auto known = rowids_.find(id);
  if (known == rowids_.end()) return;  // never stored
  Transaction tx(db_);
  SqliteStmt st;
  if (!tx.Begin() ||
      !st.Prepare(db_, "DELETE FROM " + sqlTable_ + " WHERE " + rowidName_ + " = ?1"))
    Fail(SCannotDeleteRecord, tx.Abort());
  sqlite3_bind_int64(st.Handle(), 1, known->second);
  if (st.Step() != SQLITE_DONE) Fail(SCannotDeleteRecord, tx.Abort());
  st.Finalize();
  if (!tx.Commit()) Fail(SCannotDeleteRecord, tx.Abort());
  rowids_.erase(known);
}

std::vector<std::string> ListTables(const std::string& databaseName) {
  SqliteDb db;
  db.Open(Cp1250ToUtf8(databaseName), true, databaseName);
  SqliteStmt st;
  std::vector<std::string> names;
  int rc = SQLITE_ERROR;
  if (st.Prepare(db,
                 "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                 "'sqlite\\_%' ESCAPE '\\' ORDER BY name")) {
    while ((rc = st.Step()) == SQLITE_ROW)
      names.push_back(Utf8ToCp1250(reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 0))));
  }
  if (rc != SQLITE_DONE)
    throw EDatabaseError(Format(SCannotOpenDatabase, databaseName.c_str(),
                                Utf8ToCp1250(db.ErrorMessage()).c_str()));
  return names;
}

}  // namespace quor
