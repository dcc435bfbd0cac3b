// SPDX-License-Identifier: MIT
#pragma once

// Thin owners of an SQLite connection and of a prepared statement. Texts given to and
// taken from them are UTF-8, as SQLite holds them; the callers convert at this edge.

#include <cstdint>
#include <string>
#include <string_view>

#include <quor/export.h>

struct sqlite3;
struct sqlite3_stmt;

namespace quor {

class QUOR_EXPORT SqliteDb {
 public:
  SqliteDb() = default;
  ~SqliteDb() { Close(); }
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Opens an existing file; raises EDatabaseError naming `displayName` when it cannot.
  // The connection knows the SQL function kPlainTextFunction.
  void Open(const std::string& utf8Path, bool readOnly, const std::string& displayName);

  // quor_plain_text(x): 1 when x is a text of printable ASCII only (' ' to '~'), whose
  // bytes, order and conversion are the same in every code page; 0 for any other value.
  // The conditions sent to the database test it where a LIKE or GLOB pattern would cost
  // several times as much on every row.
  static constexpr const char* kPlainTextFunction = "quor_plain_text";
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }
  std::string ErrorMessage() const;  // the last error, UTF-8
  void SetBusyTimeout(int milliseconds);
  // Runs a statement without results; false on failure (ErrorMessage tells why).
  bool Exec(const char* sql);

 private:
  sqlite3* db_ = nullptr;
};

class QUOR_EXPORT SqliteStmt {
 public:
  SqliteStmt() = default;
  ~SqliteStmt() { Finalize(); }
  SqliteStmt(const SqliteStmt&) = delete;
  SqliteStmt& operator=(const SqliteStmt&) = delete;

  // False on failure (the connection's ErrorMessage tells why).
  bool Prepare(const SqliteDb& db, const std::string& sql);
  void Finalize();
  sqlite3_stmt* Handle() const { return stmt_; }
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int Step();
  // Makes a prepared statement ready to run again, without parameters.
  void Reset();

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

// An identifier for SQL text: between double quotes, inner quotes doubled.
QUOR_EXPORT std::string QuoteIdentifier(std::string_view utf8Name);

}  // namespace quor
