// SPDX-License-Identifier: MIT
#include "postgres/pg_table.h"

#include <libpq-fe.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>

#include "db/db_consts.h"
#include "db/field_names.h"
#include "db/field_values.h"
#include "postgres/pg_connection_text.h"
#include "postgres/pg_values.h"
#include "rtl/text_chars.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Names cannot travel as statement parameters, so they are written into the SQL quoted, with each
// quote inside doubled: a"b becomes "a""b".
std::string QuoteName(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

// SCHEMA.NAME or NAME, each part quoted.
std::string QuoteTableName(const std::string& utf8) {
  // The first dot alone parts schema and name: a.b.c becomes "a"."b.c".
  const size_t dot = utf8.find('.');
  if (dot == std::string::npos) return QuoteName(utf8);
  return QuoteName(utf8.substr(0, dot)) + "." + QuoteName(utf8.substr(dot + 1));
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

bool IsPgTableSpec(const std::string& spec) {
  return StartsWith(spec, "postgresql://") || StartsWith(spec, "postgres://");
}

TPgTable::TPgTable(TComponent* owner) : TDataSet(owner) {}

TPgTable::~TPgTable() { Close(); }

// The setters call this first, so that the connection, name, filter and budget cannot change under
// an open table, whose reloads and counts still use them.
void TPgTable::CheckInactive() const {
  if (Active()) throw EDatabaseError(SDataSetOpen);
}

void TPgTable::SetConnection(std::string connection) {
  CheckInactive();
  connection_ = std::move(connection);
}

void TPgTable::SetTableName(std::string name) {
  CheckInactive();
  tableName_ = std::move(name);
}

void TPgTable::SetRowFilter(std::string where, std::vector<Variant> parameters) {
  CheckInactive();
  rowFilter_ = std::move(where);
  filterParameters_ = std::move(parameters);
}

// Only `where` goes into the statement, not rowFilter_, yet the filter's parameters are bound: the
// text has to number its $1, $2 by them.
int64_t TPgTable::CountRowsWhere(const std::string& where) {
  if (!Active() || !conn_ || !inSnapshot_) throw EDatabaseError(SDataSetClosed);
  std::vector<std::string> texts;
  for (const Variant& v : filterParameters_) texts.push_back(PgParameterText(v));
  // Filled only once texts is complete: a push_back that moves the strings would leave earlier
  // pointers dangling.
  std::vector<const char*> values;
  for (const std::string& t : texts) values.push_back(t.c_str());
  // Inside the table's snapshot; the savepoint keeps the snapshot, and the cursor of a
  // streamed table, usable after a count the server refuses.
  Exec("SAVEPOINT quor_count");
  const std::string sql = "SELECT count(*) FROM " + sqlTable_ + " WHERE " + where;
  Result counted(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                              values.data(), nullptr, nullptr, 0));
  if (PQresultStatus(counted.get()) != PGRES_TUPLES_OK || PQntuples(counted.get()) != 1) {
    // Copied first, as the next command on the connection replaces the message.
    const std::string why = PQerrorMessage(conn_);
    Result(PQexec(conn_, "ROLLBACK TO SAVEPOINT quor_count"));
    Fail(why);
  }
  Exec("RELEASE SAVEPOINT quor_count");
  return std::strtoll(PQgetvalue(counted.get(), 0, 0), nullptr, 10);
}

// Does not return: callers rely on the throw to stop them.
void TPgTable::Fail(const std::string& why) const {
  throw EDatabaseError(Format(SCannotReadTable, tableName_.c_str(), why.c_str()));
}

// Gives the name already quoted for SQL. The result is empty for null, a field of another data
// set, a field without a store column, and before the columns are known.
std::string TPgTable::ColumnName(const TField* field) const {
  if (!field || field->DataSet() != this || field->StoreColumn() < 0 ||
      field->StoreColumn() >= static_cast<int>(columns_.size()))
    return std::string();
  return columns_[field->StoreColumn()];
}

bool TPgTable::ComparesAsField(const TField* field) const {
  if (ColumnName(field).empty()) return false;
  const std::string& type = columnTypes_[field->StoreColumn()];
  return type == "int4" || type == "int8" || type == "float8" || type == "text" ||
         type == "varchar";
}

std::string TPgTable::SelectText() const {
  std::string list;
  for (const std::string& c : columns_) list += (list.empty() ? "" : ", ") + c;
  // With no columns, NULL keeps the statement valid and still brings one row per record. Otherwise
  // the list follows columns_, so that Fetch can take result column c as store column c.
  std::string sql = "SELECT " + (list.empty() ? std::string("NULL") : list) + " FROM " + sqlTable_;
  if (!rowFilter_.empty()) sql += " WHERE " + rowFilter_;
  return sql;
}

void TPgTable::OpenStore() {
  if (tableName_.empty()) throw EDatabaseError(SNoTableName);
  const std::string connection = NormalizedUtf8(connection_);
  conn_ = PQconnectdb(connection.c_str());
  // PQconnectdb gives a connection object even when it fails, and the message has to be read
  // before PQfinish frees it.
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string why = MessageWithoutSecrets(PQerrorMessage(conn_), connection);
    PQfinish(conn_);
    conn_ = nullptr;
    // Messages name the connection without its password.
    throw EDatabaseError(Format(SCannotOpenDatabase, ConnectionForMessages(connection).c_str(),
                                why.c_str()));
  }
  try {
    PQsetClientEncoding(conn_, "UTF8");
    sqlTable_ = QuoteTableName(NormalizedUtf8(tableName_));
    const char* values[] = {sqlTable_.c_str()};
    // to_regclass yields null for an unknown table, so no rows come back and the table is reported
    // as not found. System columns (attnum below 1) and dropped ones, which stay in pg_attribute,
    // are left out.
    Result columns(PQexecParams(
        conn_,
        "SELECT a.attname, t.typname, a.atttypmod FROM pg_attribute a "
        "JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
        "ORDER BY a.attnum",
        1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(columns.get()) != PGRES_TUPLES_OK) Fail(PQerrorMessage(conn_));
    if (PQntuples(columns.get()) == 0)
      throw EDatabaseError(Format(STableNotFound, tableName_.c_str(),
                                  ConnectionForMessages(connection).c_str()));

    bool hasDataFields = false;
    for (int i = 0; i < FieldCount(); ++i) hasDataFields |= !Fields(i)->Calculated();
    // Fields defined beforehand are kept. Calculated ones do not count as such: if there are no
    // others, the table's columns are added as fields.
    if (!hasDataFields) {
      for (int r = 0; r < PQntuples(columns.get()); ++r) {
        int size = 0;
        const int typmod = std::atoi(PQgetvalue(columns.get(), r, 2));
        const TFieldType type = FieldTypeOfPgColumn(PQgetvalue(columns.get(), r, 1), typmod, size);
        AddField(PQgetvalue(columns.get(), r, 0), type, size);
      }
      createdFields_ = true;
    }
    // Sized only now, when the fields exist. The three lists are indexed by StoreColumn, not by
    // field number.
    columns_.assign(StoreColumnCount(), std::string());
    columnTypes_.assign(StoreColumnCount(), std::string());
    fieldTypes_.assign(StoreColumnCount(), TFieldType::ftUnknown);
    for (int i = 0; i < FieldCount(); ++i) {
      TField* f = Fields(i);
      if (f->StoreColumn() < 0) continue;
      int row = -1;
      for (int r = 0; r < PQntuples(columns.get()) && row < 0; ++r)
        if (SameFieldName(PQgetvalue(columns.get(), r, 0), f->FieldName())) row = r;
      if (row < 0)
        throw EDatabaseError(Format(SFieldNotInTable, f->FieldName().c_str(), tableName_.c_str()));
      // The server's own spelling is taken, because a quoted name has to match it exactly.
      columns_[f->StoreColumn()] = QuoteName(PQgetvalue(columns.get(), row, 0));
      columnTypes_[f->StoreColumn()] = PQgetvalue(columns.get(), row, 1);
      fieldTypes_[f->StoreColumn()] = f->DataType();
    }
    ReadRows(true);
  } catch (...) {
    // Takes down whatever part was opened, the connection included, before the error goes on.
    CloseStore();
    throw;
  }
}

void TPgTable::SetMemoryBudget(int64_t bytes) {
  CheckInactive();
  memoryBudget_ = std::max<int64_t>(bytes, 1);
}

// For commands that return no rows: a SELECT would end as PGRES_TUPLES_OK and count as a failure
// here.
void TPgTable::Exec(const std::string& sql) {
  Result r(PQexec(conn_, sql.c_str()));
  if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) Fail(PQerrorMessage(conn_));
}

void TPgTable::BeginSnapshot() {
  // One snapshot from the opening on: the positions of the rows stay what they were, and
  // the server counts in the state the rows were read in.
  Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
  inSnapshot_ = true;
}

void TPgTable::EndSnapshot() {
  if (!inSnapshot_ || !conn_) return;
  inSnapshot_ = false;
  inCursor_ = false;
  // Ending the transaction closes the cursor; after a failure the transaction is aborted,
  // and ROLLBACK ends it all the same.
  Result(PQexec(conn_, "ROLLBACK"));
}

void TPgTable::DeclareCursor() {
  std::vector<std::string> texts;
  for (const Variant& v : filterParameters_) texts.push_back(PgParameterText(v));
  std::vector<const char*> values;
  for (const std::string& t : texts) values.push_back(t.c_str());
  const std::string declare = "DECLARE quor_rows SCROLL CURSOR FOR " + SelectText();
  Result declared(PQexecParams(conn_, declare.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
  if (PQresultStatus(declared.get()) != PGRES_COMMAND_OK) {
    const std::string why = PQerrorMessage(conn_);
    EndSnapshot();
    Fail(why);
  }
  inCursor_ = true;
  cursorAt_ = 0;
}

void TPgTable::CloseCursor() {
  if (!inCursor_) return;
  inCursor_ = false;
  Exec("CLOSE quor_rows");
}

// Appends up to `rows` records and returns how many came; fewer than asked means the end was
// reached. cursorAt_ counts the rows passed, so MoveTo needs no command when one window follows
// another.
int TPgTable::Fetch(int rows, std::vector<std::vector<Variant>>& records) {
  const std::string fetch = "FETCH FORWARD " + std::to_string(rows) + " FROM quor_rows";
  Result batch(PQexec(conn_, fetch.c_str()));
  if (PQresultStatus(batch.get()) != PGRES_TUPLES_OK) Fail(PQerrorMessage(conn_));
  const int got = PQntuples(batch.get());
  const size_t width = columns_.size();
  for (int r = 0; r < got; ++r) {
    std::vector<Variant> record(width, Variant::Null());
    for (size_t c = 0; c < width; ++c) {
      const int column = static_cast<int>(c);
      if (PQgetisnull(batch.get(), r, column)) continue;
      record[c] = ReadPgValue(std::string_view(PQgetvalue(batch.get(), r, column),
                                               PQgetlength(batch.get(), r, column)),
                              columnTypes_[c], fieldTypes_[c]);
    }
    records.push_back(std::move(record));
  }
  cursorAt_ += got;
  return got;
}

void TPgTable::MoveTo(int position) {
  if (position == cursorAt_) return;
  // MOVE ABSOLUTE n stands on row n (from 1): the next fetch brings row n + 1.
  Exec("MOVE ABSOLUTE " + std::to_string(position) + " IN quor_rows");
  cursorAt_ = position;
}

void TPgTable::ReadRows(bool mayStream) {
  // The old transaction has to end first: a BEGIN inside it would start no new one, and the rows
  // would come from the old snapshot.
  EndSnapshot();
  ClearRecords();
  count_ = -1;
  BeginSnapshot();
  DeclareCursor();
  int64_t bytes = 0;
  std::vector<std::vector<Variant>> batch;
  for (bool first = true;; first = false) {
    batch.clear();
    const int got = Fetch(kFetchRows, batch);
    for (auto& record : batch) {
      bytes += RecordBytes(record);
      AddStoreRecord(std::move(record));
    }
    // Tested before the budget: a table that ends within this batch is held even if its last rows
    // go over.
    if (got < kFetchRows) break;
    // The server's estimate of the table's rows, with the first rows' size, tells early
    // that the rows will not fit; reading on until they do not is the way for the rest.
    const bool tooMany =
        bytes > memoryBudget_ ||
        (first && EstimatedRows() > memoryBudget_ / std::max<int64_t>(1, bytes / got));
    if (mayStream && tooMany) {
      // Too many rows to hold: they stream through a window from now on.
      ClearRecords();
      // The cursor stays open where this reading stopped; LoadWindow moves it to the row it needs.
      SetStreaming(true);
      return;
    }
  }
  // The rows are all here; the snapshot stays for the counts of the server.
  CloseCursor();
}

int64_t TPgTable::EstimatedRows() {
  const char* values[] = {sqlTable_.c_str()};
  Result r(PQexecParams(conn_,
                        "SELECT reltuples::int8 FROM pg_class WHERE oid = to_regclass($1)", 1,
                        nullptr, values, nullptr, nullptr, 0));
  // A view, or a table the server has not looked at yet, has no estimate.
  if (PQresultStatus(r.get()) != PGRES_TUPLES_OK || PQntuples(r.get()) != 1) return -1;
  return std::atoll(PQgetvalue(r.get(), 0, 0));
}

// Brings in a window of rows that holds `position`, counted from 0: as its first row going
// forward, as its last going backward. If kFetchRows were 100, position 250 backward would start
// at 151, and position 30 at 0. A count_ of -1 means the end is not known yet.
bool TPgTable::LoadWindow(int position, bool backward) {
  if (!inCursor_ || position < 0 || (count_ >= 0 && position >= count_)) return false;
  const int start = backward ? std::max(0, position - kFetchRows + 1) : position;
  MoveTo(start);
  std::vector<std::vector<Variant>> rows;
  const int got = Fetch(kFetchRows, rows);
  // A short fetch ends at the last row; an empty one tells nothing unless it began at the
  // first.
  if (got < kFetchRows && (got > 0 || start == 0)) count_ = start + got;
  // The position lies past the last row; the window held so far stays in place.
  if (position >= start + got) return false;
  std::vector<int64_t> ids(static_cast<size_t>(got));
  // The identity is the position plus 1, which LocateStoreRecord turns back.
  for (int i = 0; i < got; ++i) ids[static_cast<size_t>(i)] = int64_t{start} + i + 1;
  SetWindow(start, std::move(rows), std::move(ids));
  return true;
}

// Counts a streamed table by moving the cursor over all its rows, which sends none of them here.
// It starts from 0, since MOVE reports only the rows it passes. The result is kept until a reload
// and held to INT32_MAX, as positions are int.
int TPgTable::CountStoreRecords() {
  if (count_ < 0 && inCursor_) {
    MoveTo(0);
    Result moved(PQexec(conn_, "MOVE FORWARD ALL IN quor_rows"));
    if (PQresultStatus(moved.get()) != PGRES_COMMAND_OK) Fail(PQerrorMessage(conn_));
    const long long rows = std::atoll(PQcmdTuples(moved.get()));
    count_ = static_cast<int>(std::min<long long>(rows, INT32_MAX));
    cursorAt_ = count_;
  }
  return std::max(count_, 0);
}

// While the count is unknown, an identity past the end is not refused here; LoadWindow then finds
// no such row.
int TPgTable::LocateStoreRecord(int64_t id) {
  // A record's identity is its position from 1, for as long as the snapshot holds.
  if (id < 1 || id > INT32_MAX || (count_ >= 0 && id > count_)) return -1;
  return static_cast<int>(id - 1);
}

// A streamed table gets only a new cursor, and LoadWindow fetches rows when asked. A held table is
// read whole again and stays held whatever its size now, as mayStream is false.
void TPgTable::ReloadStore() {
  if (Streaming()) {
    // A new snapshot: what others wrote since shows.
    EndSnapshot();
    ForgetWindow();
    count_ = -1;
    BeginSnapshot();
    DeclareCursor();
    return;
  }
  ReadRows(false);
}

void TPgTable::CloseStore() {
  // Comes before PQfinish because the ROLLBACK needs the connection. Its own tests let this run on
  // a store that got no snapshot or no connection.
  EndSnapshot();
  ClearRecords();
  count_ = -1;
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
}

}  // namespace quor
