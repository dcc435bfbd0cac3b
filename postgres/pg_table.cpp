// SPDX-License-Identifier: MIT
#include "postgres/pg_table.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

#include "db/db_consts.h"
#include "db/field_names.h"
#include "postgres/pg_values.h"
#include "rtl/codepage.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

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

void TPgTable::Fail(const std::string& why) const {
  throw EDatabaseError(Format(SCannotReadTable, tableName_.c_str(), Utf8ToCp1250(why).c_str()));
}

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
  std::string sql = "SELECT " + (list.empty() ? std::string("NULL") : list) + " FROM " + sqlTable_;
  if (!rowFilter_.empty()) sql += " WHERE " + rowFilter_;
  return sql;
}

void TPgTable::OpenStore() {
  if (tableName_.empty()) throw EDatabaseError(SNoTableName);
  conn_ = PQconnectdb(Cp1250ToUtf8(connection_).c_str());
  if (PQstatus(conn_) != CONNECTION_OK) {
    const std::string why = PQerrorMessage(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    throw EDatabaseError(Format(SCannotOpenDatabase, connection_.c_str(),
                                Utf8ToCp1250(why).c_str()));
  }
  try {
    PQsetClientEncoding(conn_, "UTF8");
    sqlTable_ = QuoteTableName(Cp1250ToUtf8(tableName_));
    const char* values[] = {sqlTable_.c_str()};
    Result columns(PQexecParams(
        conn_,
        "SELECT a.attname, t.typname, a.atttypmod FROM pg_attribute a "
        "JOIN pg_type t ON t.oid = a.atttypid "
        "WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped "
        "ORDER BY a.attnum",
        1, nullptr, values, nullptr, nullptr, 0));
    if (PQresultStatus(columns.get()) != PGRES_TUPLES_OK) Fail(PQerrorMessage(conn_));
    if (PQntuples(columns.get()) == 0)
      throw EDatabaseError(Format(STableNotFound, tableName_.c_str(), connection_.c_str()));

    bool hasDataFields = false;
    for (int i = 0; i < FieldCount(); ++i) hasDataFields |= !Fields(i)->Calculated();
    if (!hasDataFields) {
      for (int r = 0; r < PQntuples(columns.get()); ++r) {
        int size = 0;
        const int typmod = std::atoi(PQgetvalue(columns.get(), r, 2));
        const TFieldType type = FieldTypeOfPgColumn(PQgetvalue(columns.get(), r, 1), typmod, size);
        TField* f = CreateField(this, type);
        f->SetFieldName(Utf8ToCp1250(PQgetvalue(columns.get(), r, 0)));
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
    columns_.assign(StoreColumnCount(), std::string());
    columnTypes_.assign(StoreColumnCount(), std::string());
    fieldTypes_.assign(StoreColumnCount(), TFieldType::ftUnknown);
    for (int i = 0; i < FieldCount(); ++i) {
      TField* f = Fields(i);
      if (f->StoreColumn() < 0) continue;
      int row = -1;
      for (int r = 0; r < PQntuples(columns.get()) && row < 0; ++r)
        if (SameFieldName(Utf8ToCp1250(PQgetvalue(columns.get(), r, 0)), f->FieldName())) row = r;
      if (row < 0)
        throw EDatabaseError(Format(SFieldNotInTable, f->FieldName().c_str(), tableName_.c_str()));
      columns_[f->StoreColumn()] = QuoteName(PQgetvalue(columns.get(), row, 0));
      columnTypes_[f->StoreColumn()] = PQgetvalue(columns.get(), row, 1);
      fieldTypes_[f->StoreColumn()] = f->DataType();
    }
    ReadRows();
  } catch (...) {
    CloseStore();
    throw;
  }
}

// The rows through a cursor of the server, a batch at a time, in one read-only transaction.
void TPgTable::ReadRows() {
  const auto run = [this](const char* sql) {
    Result r(PQexec(conn_, sql));
    if (PQresultStatus(r.get()) != PGRES_COMMAND_OK) Fail(PQerrorMessage(conn_));
  };
  ClearRecords();
  run("BEGIN READ ONLY");
  std::vector<std::string> texts;
  for (const Variant& v : filterParameters_) texts.push_back(PgParameterText(v));
  std::vector<const char*> values;
  for (const std::string& t : texts) values.push_back(t.c_str());
  const std::string declare = "DECLARE quor_rows NO SCROLL CURSOR FOR " + SelectText();
  Result declared(PQexecParams(conn_, declare.c_str(), static_cast<int>(values.size()), nullptr,
                               values.data(), nullptr, nullptr, 0));
  if (PQresultStatus(declared.get()) != PGRES_COMMAND_OK) {
    const std::string why = PQerrorMessage(conn_);
    Result(PQexec(conn_, "ROLLBACK"));
    Fail(why);
  }
  const std::string fetch = "FETCH FORWARD " + std::to_string(kFetchRows) + " FROM quor_rows";
  const size_t width = columns_.size();
  for (;;) {
    Result batch(PQexec(conn_, fetch.c_str()));
    if (PQresultStatus(batch.get()) != PGRES_TUPLES_OK) {
      const std::string why = PQerrorMessage(conn_);
      Result(PQexec(conn_, "ROLLBACK"));
      Fail(why);
    }
    const int rows = PQntuples(batch.get());
    for (int r = 0; r < rows; ++r) {
      std::vector<Variant> record(width, Variant::Null());
      for (size_t c = 0; c < width; ++c) {
        if (PQgetisnull(batch.get(), r, static_cast<int>(c))) continue;
        record[c] = ReadPgValue(std::string_view(PQgetvalue(batch.get(), r, static_cast<int>(c)),
                                                 PQgetlength(batch.get(), r, static_cast<int>(c))),
                                columnTypes_[c], fieldTypes_[c]);
      }
      AddStoreRecord(std::move(record));
    }
    if (rows < kFetchRows) break;
  }
  run("CLOSE quor_rows");
  run("COMMIT");
}

void TPgTable::ReloadStore() { ReadRows(); }

void TPgTable::CloseStore() {
  ClearRecords();
  if (conn_) PQfinish(conn_);
  conn_ = nullptr;
}

}  // namespace quor
