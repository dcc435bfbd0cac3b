// SPDX-License-Identifier: MIT
#include "db/table.h"

#include <sqlite3.h>

#include <algorithm>
#include <new>

#include "db/db_consts.h"
#include "db/field_names.h"
#include "db/field_values.h"
#include "db/sqlite_values.h"
#include "rtl/text_chars.h"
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

// The table or view of that name in the file (its exact spelling, UTF-8), or "" when none.
std::string FindTable(const SqliteDb& db, const std::string& utf8Name, std::string& error,
                      bool& isView) {
  SqliteStmt st;
  if (!st.Prepare(db,
                  "SELECT name, type = 'view' FROM sqlite_master WHERE type IN ('table', 'view')"
                  " AND name = ?1 COLLATE NOCASE ORDER BY name = ?1 DESC LIMIT 1")) {
    error = db.ErrorMessage();
    return std::string();
  }
  sqlite3_bind_text(st.Handle(), 1, utf8Name.data(), static_cast<int>(utf8Name.size()),
                    SQLITE_TRANSIENT);
  const int rc = st.Step();
  if (rc == SQLITE_ROW) {
    isView = sqlite3_column_int(st.Handle(), 1) != 0;
    return ColumnString(st.Handle(), 0);
  }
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

// SQLite's affinity rules: a declared type with INT is INTEGER, then CHAR, CLOB or TEXT
// is TEXT, then BLOB is BLOB; only after them does REAL, FLOA or DOUB make it REAL.
bool HasRealAffinity(const std::string& declared) {
  const std::string upper = AsciiUpperCase(declared);
  auto has = [&upper](const char* part) { return upper.find(part) != std::string::npos; };
  if (has("INT") || has("CHAR") || has("CLOB") || has("TEXT") || has("BLOB")) return false;
  return has("REAL") || has("FLOA") || has("DOUB");
}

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
  throw EDatabaseError(Format(message, displayName_.c_str(), std::string(why).c_str()));
}

void TTable::SetRowFilter(std::string where, std::vector<Variant> parameters) {
  CheckInactive();
  rowFilter_ = std::move(where);
  filterParameters_ = std::move(parameters);
}

int64_t TTable::CountRowsWhere(const std::string& where) {
  if (!Active()) throw EDatabaseError(SDataSetClosed);
  SqliteStmt st;
  if (!st.Prepare(db_, "SELECT count(*) FROM " + sqlTable_ + " WHERE " + where) ||
      (BindFilter(st.Handle()), st.Step()) != SQLITE_ROW)
    Fail(SCannotReadTable, db_.ErrorMessage());
  return sqlite3_column_int64(st.Handle(), 0);
}

// Every reading statement takes the filter's values; one that reads the table itself has
// no such parameters, and SQLite refuses the binding harmlessly.
void TTable::BindFilter(sqlite3_stmt* stmt) const {
  for (size_t i = 0; i < filterParameters_.size(); ++i)
    BindFieldValue(stmt, kFirstFilterParameter + static_cast<int>(i), TFieldType::ftUnknown,
                   filterParameters_[i]);
}

std::string TTable::ColumnName(const TField* field) const {
  if (!field || field->DataSet() != this || field->StoreColumn() < 0 ||
      field->StoreColumn() >= static_cast<int>(columns_.size()))
    return std::string();
  return columns_[field->StoreColumn()];
}

bool TTable::ColumnReadsNumbersAsReals(const TField* field) const {
  return !ColumnName(field).empty() && realAffinity_[field->StoreColumn()];
}

void TTable::SetMemoryBudget(int64_t bytes) { memoryBudget_ = std::max<int64_t>(bytes, 1); }

void TTable::OpenStore() {
  const std::string file = databaseName_.empty() ? tableName_ : databaseName_;
  std::string table = databaseName_.empty() ? Stem(tableName_) : tableName_;
  if (file.empty() || table.empty()) throw EDatabaseError(SNoTableName);
  db_.Open(NormalizedUtf8(file), readOnly_, file);
  try {
    db_.SetBusyTimeout(busyTimeout_);
    // What the opening learns of the table (its columns, its size, its first rows) and
    // the records of a table read whole come from one snapshot; a streaming table keeps it.
    HoldSnapshot();
    std::string error;
    bool isView = false;
    std::string found = FindTable(db_, NormalizedUtf8(table), error, isView);
    if (found.empty() && error.empty() && Stem(table) != table)
      found = FindTable(db_, NormalizedUtf8(Stem(table)), error, isView);
    if (!error.empty())
      throw EDatabaseError(Format(SCannotOpenDatabase, file.c_str(), std::string(error).c_str()));
    if (found.empty()) throw EDatabaseError(Format(STableNotFound, table.c_str(), file.c_str()));
    sqlTable_ = QuoteIdentifier(found);
    displayName_ = std::string(found);

    // The columns in table order, with their declared types.
    Columns columns;
    SqliteStmt st;
    if (!st.Prepare(db_, "SELECT name, type FROM pragma_table_info(?1)"))
      Fail(SCannotReadTable, db_.ErrorMessage());
    sqlite3_bind_text(st.Handle(), 1, found.data(), static_cast<int>(found.size()), SQLITE_TRANSIENT);
    int rc;
    while ((rc = st.Step()) == SQLITE_ROW)
      columns.emplace_back(ColumnString(st.Handle(), 0), ColumnString(st.Handle(), 1));
    if (rc != SQLITE_DONE) Fail(SCannotReadTable, db_.ErrorMessage());
    st.Finalize();

    FindKey(found, isView, columns);
    readSource_ = sqlTable_;
    if (!rowFilter_.empty()) {
      // The key keeps its name in the rows selected: a rowid is not among the columns.
      const bool keyIsColumn = !keyName_.empty() && keyName_[0] == '"';
      const std::string key =
          keyName_.empty() || keyIsColumn ? "" : keyName_ + " AS " + keyName_ + ", ";
      readSource_ = "(SELECT " + key + "* FROM " + sqlTable_ + " WHERE " + rowFilter_ + ")";
      storeReadOnly_ = true;
    }
    BindFields(columns);
    // A view's column may gather values from columns of several affinities.
    if (isView) realAffinity_.assign(realAffinity_.size(), false);
    columnLimit_ = std::max(1, sqlite3_limit(db_.Handle(), SQLITE_LIMIT_COLUMN, -1) - 1);
    Rows whole;
    bool probeReadAll = false;
    if (DecideStreaming(whole, probeReadAll)) {
      // A streaming store marks a record being inserted with the least key there is: a
      // table that holds a row with that key streams as one without a key does, read
      // only, its records known by position.
      if (!keyName_.empty() && HoldsLeastKey()) {
        keyName_.clear();
        storeReadOnly_ = true;
        ForgetPositions();
      }
      SetStreaming(true);
      demanded_.assign(columns_.size(), false);
    } else if (probeReadAll) {
      StoreRows(whole, {});  // the probe read them all: no second pass over the table
    } else {
      ReadAll({});
    }
    if (!Streaming()) ReleaseSnapshot();
  } catch (...) {
    ForgetPositions();
    cursor_.reset();
    statements_.clear();
    ClearRecords();
    rowids_.clear();
    ReleaseSnapshot();
    db_.Close();
    throw;
  }
}

void TTable::HoldSnapshot() {
  if (snapshotHeld_ || !db_.IsOpen()) return;
  // The transaction takes its snapshot (with a rollback journal, the file's shared lock)
  // at its first read, and keeps it until it ends.
  if (!db_.Exec("BEGIN")) Fail(SCannotReadTable, db_.ErrorMessage());
  snapshotHeld_ = true;
}

void TTable::ReleaseSnapshot() {
  if (!snapshotHeld_) return;
  snapshotHeld_ = false;
  // A transaction that only read has nothing to commit: ending it lets writers in.
  if (db_.IsOpen() && !sqlite3_get_autocommit(db_.Handle()) && !db_.Exec("COMMIT"))
    db_.Exec("ROLLBACK");
}

void TTable::ScanStarts() {
  // The window and the positions known were read in the snapshot a scan keeps, if one is
  // held (as after the opening); else the scan reads them again in a snapshot of its own.
  if (snapshotHeld_) return;
  ForgetPositions();
  ForgetWindow();
  HoldSnapshot();
}

void TTable::ScanEnded() { ReleaseSnapshot(); }

bool TTable::HoldsLeastKey() {
  SqliteStmt st;
  if (!st.Prepare(db_, "SELECT EXISTS (SELECT 1 FROM " + sqlTable_ + " WHERE " + keyName_ +
                           " = ?1)") ||
      (sqlite3_bind_int64(st.Handle(), 1, kPendingId), st.Step()) != SQLITE_ROW)
    Fail(SCannotReadTable, db_.ErrorMessage());
  return sqlite3_column_int(st.Handle(), 0) != 0;
}

// Rows are paged and written by their key: the rowid, reached by the first of its three
// names that no column has taken; in a table without rowid, its integer primary key.
// Another table without rowid is paged by its primary key, whatever its columns, and a
// view has no key at all: both are read only, their records known by position.
void TTable::FindKey(const std::string& name, bool isView, const Columns& columns) {
  keyName_.clear();
  primaryKey_.clear();
  storeReadOnly_ = isView;
  if (isView) return;
  SqliteStmt st;
  bool withoutRowid = false;
  if (st.Prepare(db_, "SELECT wr FROM pragma_table_list WHERE name = ?1")) {
    sqlite3_bind_text(st.Handle(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    withoutRowid = st.Step() == SQLITE_ROW && sqlite3_column_int(st.Handle(), 0) != 0;
  }
  st.Finalize();
  if (withoutRowid) {
    std::vector<std::pair<std::string, std::string>> keyColumns;
    if (!st.Prepare(db_, "SELECT name, type FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk"))
      Fail(SCannotReadTable, db_.ErrorMessage());
    sqlite3_bind_text(st.Handle(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    while (st.Step() == SQLITE_ROW)
      keyColumns.emplace_back(ColumnString(st.Handle(), 0), ColumnString(st.Handle(), 1));
    const bool integerKey = keyColumns.size() == 1 &&
                            AsciiUpperCase(keyColumns[0].second).find("INT") != std::string::npos;
    if (integerKey) {
      keyName_ = QuoteIdentifier(keyColumns[0].first);
    } else {
      storeReadOnly_ = true;
      for (const auto& column : keyColumns) primaryKey_.push_back(QuoteIdentifier(column.first));
    }
    return;
  }
  for (const char* alias : {"rowid", "_rowid_", "oid"}) {
    const bool taken = std::any_of(columns.begin(), columns.end(), [&](const auto& c) {
      return SameTextAscii(c.first, alias);
    });
    if (!taken) {
      keyName_ = alias;
      return;
    }
  }
  Fail(SCannotReadTable, "no name reaches the rowid");
}

void TTable::BindFields(const Columns& columns) {
  bool hasDataFields = false;
  for (int i = 0; i < FieldCount(); ++i) hasDataFields |= !Fields(i)->Calculated();
  if (!hasDataFields) {
    // No fields declared: one field per column, of the column's declared type.
    for (const auto& [name, declared] : columns) {
      int size = 0;
      const TFieldType type = FieldTypeOfColumn(declared, size);
      AddField(std::string(name), type, size);
    }
    createdFields_ = true;
  }
  // Each data field reads the column of its name.
  columns_.assign(StoreColumnCount(), std::string());
  columnTypes_.assign(StoreColumnCount(), TFieldType::ftUnknown);
  realAffinity_.assign(StoreColumnCount(), false);
  for (int i = 0; i < FieldCount(); ++i) {
    TField* f = Fields(i);
    if (f->StoreColumn() < 0) continue;
    auto it = std::find_if(columns.begin(), columns.end(), [&](const auto& c) {
      return SameFieldName(std::string(c.first), f->FieldName());
    });
    if (it == columns.end())
      throw EDatabaseError(Format(SFieldNotInTable, f->FieldName().c_str(), displayName_.c_str()));
    columns_[f->StoreColumn()] = QuoteIdentifier(it->first);
    columnTypes_[f->StoreColumn()] = f->DataType();
    realAffinity_[f->StoreColumn()] = HasRealAffinity(it->second);
  }
}

SqliteStmt& TTable::Statement(const std::string& sql) {
  std::unique_ptr<SqliteStmt>& st = statements_[sql];
  if (!st) {
    auto prepared = std::make_unique<SqliteStmt>();
    if (!prepared->Prepare(db_, sql)) {
      statements_.erase(sql);
      Fail(SCannotReadTable, db_.ErrorMessage());
    }
    st = std::move(prepared);
  }
  return *st;
}

// A cached statement in use: reset when done, so that it keeps no read of its own open (a
// streaming table's snapshot is its read transaction's).
class TTable::Reader {
 public:
  Reader(TTable& table, const std::string& sql) : st_(table.Statement(sql)) {
    table.BindFilter(st_.Handle());
  }
  ~Reader() { st_.Reset(); }
  sqlite3_stmt* Handle() const { return st_.Handle(); }
  int Step() { return st_.Step(); }

 private:
  SqliteStmt& st_;
};

std::vector<int> TTable::AllColumns() const {
  std::vector<int> all(columns_.size());
  for (size_t c = 0; c < all.size(); ++c) all[c] = static_cast<int>(c);
  return all;
}

std::vector<int> TTable::DemandedColumns() const {
  std::vector<int> wanted;
  for (size_t c = 0; c < demanded_.size(); ++c)
    if (demanded_[c]) wanted.push_back(static_cast<int>(c));
  return wanted;
}

void TTable::Query(const std::string& tail, const int64_t* key, const std::vector<int>& wanted,
                   Rows& rows) {
  rows.keys.clear();
  rows.values.clear();
  const bool keyed = !keyName_.empty();
  // A table may have as many columns as one statement may read: the key and the columns
  // beyond the limit are read by further statements over the same keys.
  const size_t chunk = static_cast<size_t>(keyed ? columnLimit_ : columnLimit_ + 1);
  for (size_t from = 0; from == 0 || from < wanted.size(); from += chunk) {
    const size_t to = std::min(wanted.size(), from + chunk);
    std::string list = keyed ? keyName_ : std::string();
    for (size_t i = from; i < to; ++i) list += (list.empty() ? "" : ", ") + columns_[wanted[i]];
    if (list.empty()) list = "NULL";
    const bool first = from == 0;
    std::string sql = "SELECT " + list + " FROM " + (first ? readSource_ : sqlTable_) + " ";
    int64_t low = 0, high = 0;
    if (first) {
      sql += tail;
    } else {
      if (rows.keys.empty()) break;
      low = *std::min_element(rows.keys.begin(), rows.keys.end());
      high = *std::max_element(rows.keys.begin(), rows.keys.end());
      sql += "WHERE " + keyName_ + " BETWEEN ?1 AND ?2";
    }
    Reader st(*this, sql);
    if (first && key) sqlite3_bind_int64(st.Handle(), 1, *key);
    if (!first) {
      sqlite3_bind_int64(st.Handle(), 1, low);
      sqlite3_bind_int64(st.Handle(), 2, high);
    }
    // A record holds the columns up to the last one read.
    const size_t width = wanted.empty() ? 0 : *std::max_element(wanted.begin(), wanted.end()) + 1;
    std::vector<bool> isRead(width, false);
    for (size_t i = from; i < to; ++i) isRead[wanted[i]] = true;
    // The columns a reused record may hold from its earlier window but that are not read.
    std::vector<size_t> unread;
    for (size_t c = 0; c < width; ++c)
      if (!isRead[c]) unread.push_back(c);
    sqlite3_stmt* const handle = st.Handle();
    std::unordered_map<int64_t, size_t> rowOfKey;
    if (!first)
      for (size_t r = 0; r < rows.keys.size(); ++r) rowOfKey[rows.keys[r]] = r;
    const int offset = keyed ? 1 : 0;
    int rc;
    auto& spare = SpareRecords();
    while ((rc = st.Step()) == SQLITE_ROW) {
      std::vector<Variant>* target;
      if (first) {
        rows.keys.push_back(keyed ? sqlite3_column_int64(handle, 0)
                                  : static_cast<int64_t>(rows.keys.size()) + 1);
        if (spare.empty()) {
          rows.values.emplace_back(width, Variant::Empty());
        } else {
          // A record of an earlier window, emptied but for the columns about to be read: a
          // streaming scan allocates nothing.
          rows.values.push_back(std::move(spare.back()));
          spare.pop_back();
          std::vector<Variant>& record = rows.values.back();
          record.resize(width);
          for (size_t c : unread)
            if (!record[c].IsEmpty()) record[c] = Variant::Empty();
        }
        target = &rows.values.back();
      } else {
        auto it = rowOfKey.find(sqlite3_column_int64(handle, 0));
        if (it == rowOfKey.end()) continue;
        target = &rows.values[it->second];
      }
      Variant* const record = target->data();
      for (size_t i = from; i < to; ++i) {
        const int c = wanted[i];
        record[c] = ReadColumnValue(handle, static_cast<int>(i - from) + offset, columnTypes_[c]);
      }
    }
    if (rc != SQLITE_DONE) Fail(SCannotReadTable, db_.ErrorMessage());
  }
}

namespace {

// Bytes a record takes in the file, at least: its texts and numbers with no overhead.
int64_t FileRecordBytes(const std::vector<Variant>& values) {
  int64_t bytes = 1;
  for (const Variant& v : values) {
    if (v.Type() == VarType::Text) bytes += static_cast<int64_t>(v.RawText().size());
    else if (!v.IsNull()) bytes += 1;
  }
  return bytes;
}

// Rows read to estimate the size of a record.
constexpr int kProbeRows = 64;
// The most records a window holds, however large the budget.
constexpr int kMaxWindowRows = 512;

}  // namespace

// A table streams when its records would take more than the budget. Counting the records
// would cost a pass over the table, so the number is bounded from above instead: the file
// holds at most its size divided by the least a record takes there, judged by the first
// records. A small table in a big file may therefore stream; it behaves the same.
bool TTable::DecideStreaming(Rows& whole, bool& probeReadAll) {
  windowRows_ = 0;
  // A record without an integer key is read by one statement, with its primary key.
  if (keyName_.empty() &&
      columns_.size() + primaryKey_.size() > static_cast<size_t>(columnLimit_) + 1)
    return false;
  Rows probe;
  const std::string order = !keyName_.empty()       ? "ORDER BY " + keyName_ + " "
                            : !primaryKey_.empty() ? "ORDER BY " + KeyOrder(false) + " "
                                                   : std::string();
  Query(order + "LIMIT " + std::to_string(kProbeRows), nullptr, AllColumns(), probe);
  if (static_cast<int>(probe.keys.size()) < kProbeRows) {
    whole = std::move(probe);
    probeReadAll = true;
    return false;
  }
  int64_t bytes = 0, fileBytes = 0;
  for (const auto& values : probe.values) {
    bytes += RecordBytes(values);
    fileBytes += FileRecordBytes(values);
  }
  const int64_t recordBytes = std::max<int64_t>(1, bytes / kProbeRows);
  const int64_t fileRecordBytes = std::max<int64_t>(1, fileBytes / kProbeRows);
  int64_t pages = 0, pageSize = 0;
  for (auto [pragma, value] : {std::pair{"PRAGMA page_count", &pages},
                               std::pair{"PRAGMA page_size", &pageSize}}) {
    SqliteStmt st;
    if (!st.Prepare(db_, pragma) || st.Step() != SQLITE_ROW)
      Fail(SCannotReadTable, db_.ErrorMessage());
    *value = sqlite3_column_int64(st.Handle(), 0);
  }
  // Half the size the first records suggest, as the rest may be shorter.
  const int64_t mostRecords = pages * pageSize / std::max<int64_t>(1, fileRecordBytes / 2);
  if (mostRecords <= memoryBudget_ / recordBytes) return false;
  windowRows_ = static_cast<int>(
      std::clamp<int64_t>(memoryBudget_ / 4 / recordBytes, 2, kMaxWindowRows));
  return true;
}

void TTable::ReadAll(const std::unordered_map<int64_t, int64_t>& idOfRowid) {
  Rows rows;
  const std::string order = !keyName_.empty()       ? "ORDER BY " + keyName_
                            : !primaryKey_.empty() ? "ORDER BY " + KeyOrder(false)
                                                   : std::string();
  Query(order, nullptr, AllColumns(), rows);
  StoreRows(rows, idOfRowid);
}

// The rows become the records, in their order; a rowid named in `idOfRowid` keeps the
// record's id.
void TTable::StoreRows(Rows& rows, const std::unordered_map<int64_t, int64_t>& idOfRowid) {
  ClearRecords();
  rowids_.clear();
  Records().reserve(rows.keys.size());
  for (size_t r = 0; r < rows.keys.size(); ++r) {
    auto known = idOfRowid.find(rows.keys[r]);
    const int64_t id =
        AddStoreRecord(std::move(rows.values[r]), known == idOfRowid.end() ? 0 : known->second);
    rowids_[id] = rows.keys[r];
  }
}

void TTable::CloseStore() {
  ForgetPositions();
  cursor_.reset();
  statements_.clear();
  ReleaseSnapshot();
  ClearRecords();
  rowids_.clear();
  demanded_.clear();
  windowRows_ = 0;
  testFunctionRegistered_ = false;
  db_.Close();
}

void TTable::ForgetPositions() {
  keyAt_.clear();
  primaryKeyAt_.clear();
  count_ = -1;
  // The view is read again from its first row; until then the file is not held.
  if (cursor_) cursor_->Reset();
  cursorNext_ = -1;
}

void TTable::ReloadStore() {
  // A refresh reads the file as it is now: a new snapshot.
  ReleaseSnapshot();
  if (Streaming()) {
    ForgetPositions();
    ForgetWindow();
    return;
  }
  std::unordered_map<int64_t, int64_t> idOfRowid;
  for (const auto& [id, rowid] : rowids_) idOfRowid[rowid] = id;
  struct EndRead {
    TTable& table;
    ~EndRead() { table.ReleaseSnapshot(); }
  } endRead{*this};
  HoldSnapshot();
  ReadAll(idOfRowid);  // a failure here keeps the records as they are
}

// --- streaming --------------------------------------------------------------------------

int TTable::CountStoreRecords() {
  if (count_ < 0) {
    SqliteStmt st;
    if (!st.Prepare(db_, "SELECT count(*) FROM " + readSource_) ||
        (BindFilter(st.Handle()), st.Step()) != SQLITE_ROW)
      Fail(SCannotReadTable, db_.ErrorMessage());
    count_ = static_cast<int>(std::min<int64_t>(sqlite3_column_int64(st.Handle(), 0), INT32_MAX));
  }
  return count_;
}

bool TTable::KeyAt(int position, int64_t& key) {
  auto known = keyAt_.find(position);
  if (known != keyAt_.end()) {
    key = known->second;
    return true;
  }
  // The nearest known position: one before the first record, one after the last (when
  // the count is known), or one whose key a window or a walk has seen.
  int from = -1;
  int64_t fromKey = 0;
  auto after = keyAt_.lower_bound(position);
  if (after != keyAt_.begin()) {
    auto before = std::prev(after);
    from = before->first;
    fromKey = before->second;
  }
  bool forward = true;
  if (after != keyAt_.end() && after->first - position < position - from) {
    from = after->first;
    fromKey = after->second;
    forward = false;
  }
  if (count_ >= 0 && count_ - position < std::abs(position - from)) {
    if (position >= count_) return false;
    from = count_;
    forward = false;
  }
  const bool bounded = forward ? from >= 0 : from < count_ || count_ < 0;
  std::string sql = "SELECT " + keyName_ + " FROM " + readSource_;
  if (bounded) sql += " WHERE " + keyName_ + (forward ? " > ?1" : " < ?1");
  sql += " ORDER BY " + keyName_ + (forward ? "" : " DESC");
  SqliteStmt st;
  if (!st.Prepare(db_, sql)) Fail(SCannotReadTable, db_.ErrorMessage());
  BindFilter(st.Handle());
  if (bounded) sqlite3_bind_int64(st.Handle(), 1, fromKey);
  // Keys only, one step per record; every window's worth leaves a known position behind.
  const int step = forward ? 1 : -1;
  for (int at = from + step;; at += step) {
    const int rc = st.Step();
    if (rc == SQLITE_DONE) {
      if (forward) count_ = at;
      return false;
    }
    if (rc != SQLITE_ROW) Fail(SCannotReadTable, db_.ErrorMessage());
    if (at == position) {
      key = sqlite3_column_int64(st.Handle(), 0);
      keyAt_[position] = key;
      return true;
    }
    if (windowRows_ > 0 && at % windowRows_ == 0) keyAt_[at] = sqlite3_column_int64(st.Handle(), 0);
  }
}

bool TTable::LoadWindow(int position, bool backward) {
  if (position < 0 || (count_ >= 0 && position >= count_)) return false;
  // A scan reads forward from the first record, window after window. Any other move
  // leaves the scan, and the file is let go.
  const bool scanGoesOn =
      !backward && (position == 0 || position == WindowStart() + static_cast<int>(Records().size()));
  if (!scanGoesOn) ReleaseSnapshot();
  if (keyName_.empty()) {
    Rows rows;
    const int start = backward ? std::max(0, position - windowRows_ + 1) : position;
    const int wanted = backward ? position - start + 1 : windowRows_;
    if (!ReadAt(start, wanted, rows)) {
      if (!backward && count_ < 0) count_ = position;
      return false;
    }
    const int size = static_cast<int>(rows.values.size());
    if (backward && size < wanted) {
      // The file changed under the table: positions are counted again from the start.
      ForgetPositions();
      return false;
    }
    if (!backward && size < windowRows_) count_ = start + size;
    SetWindow(start, std::move(rows.values), std::move(rows.keys));
    return true;
  }
  const std::string limit = " LIMIT " + std::to_string(windowRows_);
  Rows rows;
  rows.keys.reserve(windowRows_);
  rows.values.reserve(windowRows_);

  // Next to a known key the window continues from it; elsewhere it starts at the key of
  // the position.
  auto neighbour = keyAt_.find(backward ? position + 1 : position - 1);
  int64_t key = 0;
  if (neighbour != keyAt_.end()) {
    key = neighbour->second;
    Query("WHERE " + keyName_ + (backward ? " < ?1 ORDER BY " : " > ?1 ORDER BY ") + keyName_ +
              (backward ? " DESC" : "") + limit,
          &key, DemandedColumns(), rows);
  } else {
    if (!KeyAt(position, key)) return false;
    Query("WHERE " + keyName_ + (backward ? " <= ?1 ORDER BY " : " >= ?1 ORDER BY ") + keyName_ +
              (backward ? " DESC" : "") + limit,
          &key, DemandedColumns(), rows);
  }
  if (rows.keys.empty()) {
    if (!backward && count_ < 0) count_ = position;
    return false;
  }
  if (backward) {
    std::reverse(rows.keys.begin(), rows.keys.end());
    std::reverse(rows.values.begin(), rows.values.end());
  }
  const int size = static_cast<int>(rows.keys.size());
  const int start = backward ? position - size + 1 : position;
  if (start < 0) {
    // The file changed under the table: positions are counted again from the start.
    ForgetPositions();
    return false;
  }
  keyAt_[start] = rows.keys.front();
  keyAt_[start + size - 1] = rows.keys.back();
  if (!backward && size < windowRows_) count_ = start + size;
  SetWindow(start, std::move(rows.values), std::move(rows.keys));
  return true;
}

int TTable::LocateStoreRecord(int64_t id) {
  if (id == kPendingId) return -1;
  if (keyName_.empty()) {
    // The identity of a record without an integer key is its position plus one.
    if (id <= 0 || id > INT32_MAX) return -1;
    const int position = static_cast<int>(id - 1);
    return position < CountStoreRecords() ? position : -1;
  }
  SqliteStmt st;
  if (!st.Prepare(db_, "SELECT EXISTS (SELECT 1 FROM " + readSource_ + " WHERE " + keyName_ +
                           " = ?1), (SELECT count(*) FROM " + readSource_ + " WHERE " +
                           keyName_ + " < ?1)") ||
      (BindFilter(st.Handle()), sqlite3_bind_int64(st.Handle(), 1, id), st.Step()) != SQLITE_ROW)
    Fail(SCannotReadTable, db_.ErrorMessage());
  if (sqlite3_column_int(st.Handle(), 0) == 0) return -1;
  const int position = sqlite3_column_int(st.Handle(), 1);
  keyAt_[position] = id;
  return position;
}

void TTable::LoadValue(int /*position*/, int column) {
  if (column < 0 || column >= static_cast<int>(columns_.size())) return;
  if (keyName_.empty()) {
    // Windows without an integer key hold every column: nothing is left to read.
    for (auto& record : Records()) {
      if (static_cast<int>(record.size()) <= column) record.resize(column + 1, Variant::Empty());
      if (record[column].IsEmpty()) record[column] = Variant::Null();
    }
    return;
  }
  demanded_[column] = true;
  // The column is read for the whole window, in place: values handed out stay valid.
  auto& records = Records();
  std::vector<size_t> stored;  // window records the file holds
  int64_t low = INT64_MAX, high = INT64_MIN;
  for (size_t i = 0; i < records.size(); ++i) {
    const int64_t id = RecordId(WindowStart() + static_cast<int>(i));
    if (id == kPendingId) continue;
    stored.push_back(i);
    low = std::min(low, id);
    high = std::max(high, id);
  }
  for (auto& record : records) {
    if (static_cast<int>(record.size()) <= column) record.resize(column + 1, Variant::Empty());
    if (record[column].IsEmpty()) record[column] = Variant::Null();
  }
  if (stored.empty()) return;
  Reader st(*this, "SELECT " + keyName_ + ", " + columns_[column] + " FROM " + sqlTable_ +
                       " WHERE " + keyName_ + " BETWEEN ?1 AND ?2");
  sqlite3_bind_int64(st.Handle(), 1, low);
  sqlite3_bind_int64(st.Handle(), 2, high);
  std::unordered_map<int64_t, size_t> recordOfKey;
  for (size_t i : stored) recordOfKey[RecordId(WindowStart() + static_cast<int>(i))] = i;
  int rc;
  while ((rc = st.Step()) == SQLITE_ROW) {
    auto it = recordOfKey.find(sqlite3_column_int64(st.Handle(), 0));
    if (it != recordOfKey.end())
      records[it->second][column] = ReadColumnValue(st.Handle(), 1, columnTypes_[column]);
  }
  if (rc != SQLITE_DONE) Fail(SCannotReadTable, db_.ErrorMessage());
}

// --- streaming without an integer key ---------------------------------------------------
//
// Such a window holds every column of its records. A column read later would cost another
// pass: from the first row for a view, or a lookup per record by a primary key of several
// values. The identity of a record is its store position plus one.

// The values of a primary key as the file holds them, bound as they are to page from them.
struct TTable::KeyValues {
  std::vector<sqlite3_value*> values;
  KeyValues() = default;
  KeyValues(const KeyValues&) = delete;
  KeyValues& operator=(const KeyValues&) = delete;
  ~KeyValues() {
    for (sqlite3_value* v : values) sqlite3_value_free(v);
  }
};

std::string TTable::KeyOrder(bool backward) const {
  std::string order;
  for (const std::string& column : primaryKey_)
    order += (order.empty() ? "" : ", ") + column + (backward ? " DESC" : "");
  return order;
}

std::string TTable::KeylessSelect() const {
  std::string list;
  for (const std::string& column : columns_) list += (list.empty() ? "" : ", ") + column;
  if (list.empty()) list = "NULL";
  for (const std::string& column : primaryKey_) list += ", " + column;
  return "SELECT " + list + " FROM " + readSource_;
}

void TTable::AddRow(sqlite3_stmt* stmt, int position, Rows& rows) {
  const size_t width = columns_.size();
  auto& spare = SpareRecords();
  if (spare.empty()) {
    rows.values.emplace_back(width);
  } else {
    // A record of an earlier window: a streaming scan allocates nothing.
    rows.values.push_back(std::move(spare.back()));
    spare.pop_back();
    rows.values.back().resize(width);
  }
  std::vector<Variant>& record = rows.values.back();
  for (size_t c = 0; c < width; ++c)
    record[c] = ReadColumnValue(stmt, static_cast<int>(c), columnTypes_[c]);
  rows.keys.push_back(int64_t{position} + 1);
}

bool TTable::ReadAt(int start, int count, Rows& rows) {
  rows.keys.clear();
  rows.values.clear();
  rows.keys.reserve(count);
  rows.values.reserve(count);
  return primaryKey_.empty() ? ReadFromCursor(start, count, rows)
                             : ReadByPrimaryKey(start, count, rows);
}

// A view is read forward by one statement kept between windows, so that a scan reads each
// row once. A window before the row it has reached starts it again from the first row.
// The statement holds a read of the file until it has read the last row, the table is
// refreshed or closed, or it starts again.
bool TTable::ReadFromCursor(int start, int count, Rows& rows) {
  if (!cursor_) {
    auto st = std::make_unique<SqliteStmt>();
    if (!st->Prepare(db_, KeylessSelect())) Fail(SCannotReadTable, db_.ErrorMessage());
    cursor_ = std::move(st);
    cursorNext_ = -1;
  }
  if (cursorNext_ < 0 || cursorNext_ > start) {
    cursor_->Reset();  // also clears the filter's values
    BindFilter(cursor_->Handle());
    cursorNext_ = 0;
  }
  // Past the last row (or on a failure) the statement lets the file go.
  auto finish = [&](int rc) {
    const std::string why = rc == SQLITE_DONE ? std::string() : db_.ErrorMessage();
    const int end = cursorNext_;
    cursor_->Reset();
    cursorNext_ = -1;
    if (rc != SQLITE_DONE) Fail(SCannotReadTable, why);
    count_ = end;
  };
  while (cursorNext_ < start) {
    const int rc = cursor_->Step();
    if (rc != SQLITE_ROW) {
      finish(rc);
      return false;
    }
    ++cursorNext_;
  }
  while (static_cast<int>(rows.values.size()) < count) {
    const int rc = cursor_->Step();
    if (rc != SQLITE_ROW) {
      finish(rc);
      break;
    }
    AddRow(cursor_->Handle(), cursorNext_++, rows);
  }
  if (cursorNext_ >= 0 && count_ >= 0 && cursorNext_ >= count_) {
    // The last row is read: the file is let go without a step past it.
    cursor_->Reset();
    cursorNext_ = -1;
  }
  return !rows.values.empty();
}

// A table without rowid is paged by its primary key, compared as a row value:
// WHERE (k1, k2) > (?1, ?2) ORDER BY k1, k2. The rows are reached from the nearest position
// whose key is known, before them or after them, or from either end of the table.
bool TTable::ReadByPrimaryKey(int start, int count, Rows& rows) {
  if (count_ >= 0) count = std::min(count, count_ - start);
  if (count <= 0) return false;
  const int last = start + count - 1;
  const int keyOffset = columns_.empty() ? 1 : static_cast<int>(columns_.size());
  const size_t keyWidth = primaryKey_.size();

  // Forward from `from` (-1: the first row), or backward from `from` (count_: the last).
  int from = -1;
  bool forward = true;
  int skip = start;
  auto before = primaryKeyAt_.upper_bound(start);
  if (before != primaryKeyAt_.begin()) {
    from = std::prev(before)->first;
    skip = from == start ? 0 : start - from - 1;
  }
  auto after = primaryKeyAt_.lower_bound(last);
  if (after != primaryKeyAt_.end()) {
    const int fromAfter = after->first == last ? 0 : after->first - last - 1;
    if (fromAfter < skip) {
      from = after->first;
      forward = false;
      skip = fromAfter;
    }
  }
  if (count_ >= 0 && count_ - 1 - last < skip) {
    from = count_;
    forward = false;
    skip = count_ - 1 - last;
  }
  const bool bounded = forward ? from >= 0 : from < count_ || count_ < 0;
  std::string sql = KeylessSelect();
  if (bounded) {
    std::string row, parameters;
    for (size_t i = 0; i < keyWidth; ++i) {
      row += (i ? ", " : "") + primaryKey_[i];
      parameters += (i ? ", ?" : "?") + std::to_string(i + 1);
    }
    const bool inclusive = forward ? from == start : from == last;
    sql += " WHERE (" + row + ") " + (forward ? ">" : "<") + (inclusive ? "=" : "") + " (" +
           parameters + ")";
  }
  sql += " ORDER BY " + KeyOrder(!forward);
  Reader st(*this, sql);
  if (bounded) {
    const KeyValues& key = *primaryKeyAt_.at(from);
    for (size_t i = 0; i < keyWidth; ++i)
      sqlite3_bind_value(st.Handle(), static_cast<int>(i) + 1, key.values[i]);
  }
  auto remember = [&](int position) {
    auto key = std::make_shared<KeyValues>();
    for (size_t i = 0; i < keyWidth; ++i) {
      sqlite3_value* v =
          sqlite3_value_dup(sqlite3_column_value(st.Handle(), keyOffset + static_cast<int>(i)));
      if (!v) throw std::bad_alloc();
      key->values.push_back(v);
    }
    primaryKeyAt_[position] = std::move(key);
  };
  // The first row the statement gives, and the position of each next one.
  int at = forward ? (from >= 0 && from != start ? from + 1 : std::max(from, 0))
                   : (from == last ? last : from - 1);
  const int step = forward ? 1 : -1;
  int rc = SQLITE_ROW;
  for (int skipped = 0; skipped < skip; ++skipped, at += step) {
    if ((rc = st.Step()) != SQLITE_ROW) break;
    // A walk leaves a known key every window's worth behind it.
    if (at % windowRows_ == 0) remember(at);
  }
  while (rc == SQLITE_ROW && static_cast<int>(rows.values.size()) < count) {
    if ((rc = st.Step()) != SQLITE_ROW) break;
    AddRow(st.Handle(), at, rows);
    if (rows.values.size() == 1 || static_cast<int>(rows.values.size()) == count) remember(at);
    at += step;
  }
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail(SCannotReadTable, db_.ErrorMessage());
  if (forward && rc == SQLITE_DONE && count_ < 0) count_ = at;
  if (!forward) {
    std::reverse(rows.values.begin(), rows.values.end());
    std::reverse(rows.keys.begin(), rows.keys.end());
    if (static_cast<int>(rows.values.size()) < count) {
      // The file changed under the table: positions are counted again from the start.
      ForgetPositions();
      rows.values.clear();
      rows.keys.clear();
    }
  }
  return !rows.values.empty();
}

// --- writing ------------------------------------------------------------------------------

bool TTable::RowidOf(int64_t id, int64_t& rowid) const {
  if (Streaming()) {
    rowid = id;
    return id != kPendingId;
  }
  auto known = rowids_.find(id);
  if (known == rowids_.end()) return false;
  rowid = known->second;
  return true;
}

void TTable::WriteRecord(int recordIndex, std::vector<Variant>& values, bool inserted) {
  if (!db_.IsOpen()) throw EDatabaseError(SDataSetClosed);
  if (keyName_.empty()) throw EDatabaseError(SDataSetReadOnly);
  const int64_t id = RecordId(recordIndex);
  const std::vector<Variant>& before = OriginalValues();
  // A record the file never had (one appended to the store in code) is inserted.
  int64_t rowid = 0;
  if (!RowidOf(id, rowid)) inserted = true;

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
      if (c < before.size() && values[c].SameAs(before[c])) continue;
      bound.push_back(static_cast<int>(c));
      if (!sets.empty()) sets += ", ";
      sets += columns_[c] + " = ?" + std::to_string(bound.size());
    }
    if (sets.empty()) return;  // nothing to write
    sql = "UPDATE " + sqlTable_ + " SET " + sets + " WHERE " + keyName_ + " = ?" +
          std::to_string(bound.size() + 1);
  }
  sql += " RETURNING " + keyName_;

  // The write goes to the file as it is now, which the snapshot read so far may not be:
  // the read transaction ends (a record changed meanwhile is refused below, not
  // overwritten), and the next read takes a new snapshot.
  ReleaseSnapshot();
  Transaction tx(db_);
  SqliteStmt st;
  if (!tx.Begin() || !st.Prepare(db_, sql)) Fail(SCannotWriteRecord, tx.Abort());
  for (size_t i = 0; i < bound.size(); ++i)
    BindFieldValue(st.Handle(), static_cast<int>(i) + 1, columnTypes_[bound[i]], values[bound[i]]);
  if (!inserted) sqlite3_bind_int64(st.Handle(), static_cast<int>(bound.size()) + 1, rowid);

  int rc = st.Step();
  if (rc != SQLITE_ROW) {
    if (rc == SQLITE_DONE) {
      tx.Abort();
      throw EDatabaseError(SRecordChanged);
    }
    Fail(SCannotWriteRecord, tx.Abort());
  }
  const int64_t storedKey = sqlite3_column_int64(st.Handle(), 0);
  while ((rc = st.Step()) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) Fail(SCannotWriteRecord, tx.Abort());
  st.Finalize();
  // What the file now holds becomes the record: generated numbers, defaults, conversions.
  Rows stored;
  try {
    Query("WHERE " + keyName_ + " = ?1", &storedKey, AllColumns(), stored);
  } catch (const EDatabaseError&) {
    Fail(SCannotWriteRecord, tx.Abort());
  }
  if (stored.keys.empty()) Fail(SCannotWriteRecord, tx.Abort());
  if (!tx.Commit()) Fail(SCannotWriteRecord, tx.Abort());

  values = std::move(stored.values.front());
  if (Streaming()) {
    SetRecordId(recordIndex, storedKey);
    ForgetPositions();
  } else {
    rowids_[id] = storedKey;
  }
}

void TTable::DeleteRecord(int recordIndex) {
  if (!db_.IsOpen()) throw EDatabaseError(SDataSetClosed);
  if (keyName_.empty()) throw EDatabaseError(SDataSetReadOnly);
  const int64_t id = RecordId(recordIndex);
  int64_t rowid = 0;
  if (!RowidOf(id, rowid)) return;  // never stored
  ReleaseSnapshot();  // as for a write
  Transaction tx(db_);
  SqliteStmt st;
  if (!tx.Begin() ||
      !st.Prepare(db_, "DELETE FROM " + sqlTable_ + " WHERE " + keyName_ + " = ?1"))
    Fail(SCannotDeleteRecord, tx.Abort());
  sqlite3_bind_int64(st.Handle(), 1, rowid);
  if (st.Step() != SQLITE_DONE) Fail(SCannotDeleteRecord, tx.Abort());
  st.Finalize();
  if (!tx.Commit()) Fail(SCannotDeleteRecord, tx.Abort());
  if (Streaming()) ForgetPositions();
  else rowids_.erase(id);
}

std::vector<std::string> ListTables(const std::string& databaseName) {
  SqliteDb db;
  db.Open(NormalizedUtf8(databaseName), true, databaseName);
  SqliteStmt st;
  std::vector<std::string> names;
  int rc = SQLITE_ERROR;
  if (st.Prepare(db,
                 "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND name NOT LIKE "
                 "'sqlite\\_%' ESCAPE '\\' ORDER BY name")) {
    while ((rc = st.Step()) == SQLITE_ROW)
      names.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st.Handle(), 0))));
  }
  if (rc != SQLITE_DONE)
    throw EDatabaseError(Format(SCannotOpenDatabase, databaseName.c_str(),
                                std::string(db.ErrorMessage()).c_str()));
  return names;
}

}  // namespace quor
