// SPDX-License-Identifier: MIT
#include "db/sqlite_handle.h"

#include <sqlite3.h>

#include "db/db_consts.h"
#include "rtl/text_chars.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Wraps an SQLite connection and its statements, and gives each connection an SQL function that
// tells whether a value is text of printable ASCII alone. Open stores the handle in db_ only when
// every step has succeeded, and Close, Exec and the error and timeout calls test it first. A
// statement is prepared on an open connection, stepped, reset before new values are bound, and
// finalized.
void PlainText(sqlite3_context* context, int, sqlite3_value** argv) {
  if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
    sqlite3_result_int(context, 0);
    return;
  }
  // The text is asked for before its length, since the first call may convert it and change the
  // byte count.
  const unsigned char* text = sqlite3_value_text(argv[0]);
  const int size = sqlite3_value_bytes(argv[0]);
  for (int i = 0; i < size; ++i) {
    // A tab, a line break or any byte of a multi-byte UTF-8 character gives 0; an empty text runs
    // no loop and gives 1.
    if (text[i] < 0x20 || text[i] > 0x7E) {
      sqlite3_result_int(context, 0);
      return;
    }
  }
  sqlite3_result_int(context, 1);
}

// Closes a connection that could not be made ready and raises why.
[[noreturn]] void FailOpen(sqlite3* db, int rc, const std::string& displayName) {
  // Copied before the close, which frees the connection that owns the message.
  const std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  sqlite3_close(db);
  throw EDatabaseError(Format(SCannotOpenDatabase, displayName.c_str(), why.c_str()));
}

}  // namespace

void SqliteDb::Open(const std::string& utf8Path, bool readOnly, const std::string& displayName) {
  Close();
  // Never create a file: a missing one is an error to report, not an empty database.
  // A connection serves one dataset on one thread: SQLite need not lock it for each call.
  const int flags =
      (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(utf8Path.c_str(), &db, flags, nullptr);
  // SQLite usually hands back a handle even when opening fails, so FailOpen must close it.
  if (rc != SQLITE_OK) FailOpen(db, rc, displayName);
  sqlite3_extended_result_codes(db, 1);
  const int added = sqlite3_create_function_v2(
      db, kPlainTextFunction, 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
      nullptr, PlainText, nullptr, nullptr, nullptr);
  if (added != SQLITE_OK) FailOpen(db, added, displayName);
  db_ = db;
}

void SqliteDb::Close() {
  // With statements still unfinalized, this form of close puts off the release until the last of
  // them is finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

std::string SqliteDb::ErrorMessage() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

void SqliteDb::SetBusyTimeout(int milliseconds) {
  if (db_) sqlite3_busy_timeout(db_, milliseconds);
}

bool SqliteDb::Exec(const char* sql) {
  return db_ && sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStmt::Prepare(const SqliteDb& db, const std::string& sql) {
  Finalize();
  return sqlite3_prepare_v2(db.Handle(), sql.c_str(), static_cast<int>(sql.size()), &stmt_,
                            nullptr) == SQLITE_OK;
}

void SqliteStmt::Finalize() {
  if (stmt_) sqlite3_finalize(stmt_);
  stmt_ = nullptr;
}

int SqliteStmt::Step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_MISUSE; }

void SqliteStmt::Reset() {
  if (!stmt_) return;
  sqlite3_reset(stmt_);
  // A reset keeps the bound values, so they are cleared separately; a parameter not bound again is
  // then null.
  sqlite3_clear_bindings(stmt_);
}

std::string QuoteIdentifier(std::string_view utf8Name) {
  std::string out;
  out.reserve(utf8Name.size() + 2);
  out += '"';
  for (char c : utf8Name) {
    out += c;
    // A quote inside the name is doubled: a"b becomes "a""b".
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

}  // namespace quor
