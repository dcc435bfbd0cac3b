// SPDX-License-Identifier: MIT
#pragma once

// Reading and writing a database file behind the back of the table under test, through a
// connection of its own.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

namespace quor::testing {

// Runs SQL on the file; a failure of the test when SQLite refuses it.
inline void RunSqlOnFile(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// The rows of a query on the file, each as its values joined by '|' (NULL for null).
inline std::vector<std::string> QueryRowsOfFile(const std::string& file,
                                                const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  while (st && sqlite3_step(st) == SQLITE_ROW) {
    std::string row;
    for (int c = 0; c < sqlite3_column_count(st); ++c) {
      if (c) row += '|';
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
      row += text ? text : "NULL";
    }
    rows.push_back(row);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

}  // namespace quor::testing
