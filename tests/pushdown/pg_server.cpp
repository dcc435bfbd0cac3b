// SPDX-License-Identifier: MIT
#include "tests/pushdown/pg_server.h"

#include <libpq-fe.h>
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "db/iso_dates.h"
#include "db/table.h"
#include "rtl/text_chars.h"

namespace quor::testing {
namespace {

// Finds or starts a PostgreSQL server for the tests, runs SQL on it and copies SQLite tables into
// it. The servers started here are function-local statics of OwnServer: made on first use, shared
// by later calls, stopped at exit. Server and SQL failures come back as an empty result or false,
// with the reason in `why`. A copy creates the table through RunPgSql with the types from PgType,
// then sends the records as COPY lines whose values CopyText writes.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  // A quote can't stand inside single quotes, so it closes them, adds an escaped quote and opens
  // them again: a'b becomes 'a'\''b'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// A server started by these tests; stopped and removed at exit.
struct OwnServer {
  // Stays empty until the server runs; the destructor and the callers take an empty one as "no
  // server".
  std::string dir;
  std::string error;
  OwnServer() {
    char pattern[] = "/tmp/quor-pg-XXXXXX";
    // mkdtemp writes the real name over the X's, so the pattern has to be a writable array and is
    // the folder's path from here on.
    if (!::mkdtemp(pattern)) {
      error = "cannot make a folder for the server";
      return;
    }
    const std::string script = std::string(QUOR_PG_SCRIPT) + " start " + ShellQuote(pattern);
    if (std::system(script.c_str()) != 0) {
      error = "scripts/pg.sh start failed";
      // The destructor does nothing while `dir` is empty, so the folder has to be removed here.
      std::filesystem::remove_all(pattern);
      return;
    }
    dir = pattern;
  }
  ~OwnServer() {
    if (dir.empty()) return;
    const std::string script = std::string(QUOR_PG_SCRIPT) + " stop " + ShellQuote(dir);
    // The folder goes only after a successful stop, so a server still running keeps its files. The
    // error code keeps remove_all from throwing out of a destructor.
    if (std::system(script.c_str()) == 0) {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  }
};

// Writes one value in the text format of COPY, where \N is null.
std::string CopyText(const Variant& value, TFieldType type) {
  if (value.IsNull() || value.IsEmpty()) return "\\N";
  std::string text;
  switch (value.Type()) {
    case VarType::Date:
      // Dates, times and timestamps share one variant type, so the field's type chooses the
      // format.
      text = type == TFieldType::ftDate   ? FormatIsoDate(value.RawReal())
             : type == TFieldType::ftTime ? FormatIsoTime(value.RawReal())
                                          : FormatIsoDateTime(value.RawReal());
      break;
    case VarType::Real: {
      char buffer[32];
      // Seventeen significant digits give the same double back when read.
      std::snprintf(buffer, sizeof buffer, "%.17g", value.RawReal());
      text = buffer;
      break;
    }
    case VarType::Logical:
      text = value.RawLogical() ? "t" : "f";
      break;
    default:
      text = NormalizedUtf8(value.AsText());
  }
  std::string out;
  for (char c : text) {
    // A tab ends a column and a newline ends a row, so inside a value they become \t and \n.
    // Doubling the backslash keeps a text that reads \N from turning into null.
    if (c == '\\' || c == '\t' || c == '\n' || c == '\r') out += '\\';
    out += c == '\t' ? 't' : c == '\n' ? 'n' : c == '\r' ? 'r' : c;
  }
  return out;
}

std::string PgType(const TField& field) {
  switch (field.DataType()) {
    case TFieldType::ftSmallint: return "int2";
    // A word reaches 65535, beyond the 32767 of int2.
    case TFieldType::ftInteger: case TFieldType::ftWord: case TFieldType::ftAutoInc:
      return "int8";
    case TFieldType::ftFloat: case TFieldType::ftCurrency: case TFieldType::ftBCD:
      return "float8";
    case TFieldType::ftBoolean: return "bool";
    case TFieldType::ftDate: return "date";
    case TFieldType::ftTime: return "time";
    case TFieldType::ftDateTime: return "timestamp";
    case TFieldType::ftString: return "varchar(" + std::to_string(field.Size()) + ")";
    default: return "text";
  }
}

}  // namespace

std::string PgUriOf(const std::string& dir) {
  // A host that is a folder makes libpq connect through the Unix socket in it.
  return "postgresql:///postgres?host=" + dir + "&user=postgres";
}

std::string ShardServerDir(int index, std::string& why) {
  // The first call starts both servers, whichever index it asks for.
  static OwnServer shards[2];
  const OwnServer& shard = shards[index];
  why = shard.error;
  return shard.dir;
}

std::string PgServerUri(std::string& why) {
  std::string dir;
  // A variable that is set but empty counts as not set. A server given this way is neither started
  // nor stopped here.
  if (const char* given = std::getenv("QUOR_PG_SOCKET_DIR"); given && *given) {
    dir = given;
  } else {
    static OwnServer server;
    why = server.error;
    dir = server.dir;
  }
  if (dir.empty()) return std::string();
  return PgUriOf(dir);
}

bool RunPgSql(const std::string& uri, const std::string& sql, std::string& why) {
  PGconn* conn = PQconnectdb(uri.c_str());
  bool ok = PQstatus(conn) == CONNECTION_OK;
  if (ok) {
    PGresult* r = PQexec(conn, sql.c_str());
    // Statements that return rows and those that don't both count as success.
    ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
  }
  // The message belongs to the connection, so it is copied before PQfinish, which is needed even
  // after a failed connect.
  if (!ok) why = PQerrorMessage(conn);
  PQfinish(conn);
  return ok;
}

bool CopySqliteTableToPg(const std::string& file, const std::string& table,
                         const std::string& uri, const std::string& target, std::string& why) {
  TTable source;
  source.SetDatabaseName(file);
  source.SetTableName(table);
  source.SetReadOnly(true);
  source.Open();
  std::string create = "SET client_min_messages TO warning; DROP TABLE IF EXISTS " + target +
                       "; CREATE TABLE " + target + " (";
  for (int i = 0; i < source.FieldCount(); ++i)
    create += (i ? ", \"" : "\"") + NormalizedUtf8(source.Fields(i)->FieldName()) + "\" " +
              PgType(*source.Fields(i));
  if (!RunPgSql(uri, create + ")", why)) return false;

  PGconn* conn = PQconnectdb(uri.c_str());
  PGresult* r = PQexec(conn, ("COPY " + target + " FROM STDIN").c_str());
  bool ok = PQresultStatus(r) == PGRES_COPY_IN;
  PQclear(r);
  for (source.First(); ok && !source.Eof(); source.Next()) {
    std::string line;
    for (int i = 0; i < source.FieldCount(); ++i)
      line += (i ? "\t" : "") +
              CopyText(source.Fields(i)->AsVariant(), source.Fields(i)->DataType());
    line += '\n';
    ok = PQputCopyData(conn, line.data(), static_cast<int>(line.size())) == 1;
  }
  // PQputCopyEnd stands first so that the copy is ended even after a row failed to go out.
  ok = PQputCopyEnd(conn, nullptr) == 1 && ok;
  // Rows are only queued until now; whether the server accepted them shows in this result.
  r = PQgetResult(conn);
  ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
  PQclear(r);
  if (!ok) why = PQerrorMessage(conn);
  PQfinish(conn);
  return ok;
}

}  // namespace quor::testing
