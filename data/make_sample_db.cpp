// SPDX-License-Identifier: MIT
// Builds the sample table PLANETKY.DB from minor_planets.csv.
//
//   quor-make-sample-db CSV OUTPUT
//
// One table PLANETKY with the columns of the CSV in their order and declared types; an
// empty CSV field is NULL, numbers are stored as numbers, dates as ISO text, text as
// UTF-8. The file is written beside OUTPUT under a temporary name and renamed at the end,
// so a failed run never leaves a half-built table behind.

#include <sqlite3.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns a CSV into a one-table SQLite file, driven by a fixed column list that supplies the
// expected header, the table definition and the way each field is checked. Build compares the
// header first, then creates the table and sends each non-blank line through SplitCsv and Bind
// into one prepared insert, all inside a single transaction. After the commit it counts the stored
// rows, closes the database and only then renames it. The first bad line or SQLite error ends the
// run with status 1.
enum class Kind { Integer, Real, Date, DateTime, Text };

struct Column {
  const char* name;
  const char* declared;
  Kind kind;
};

// The sample table's fields, in table order.
const Column kColumns[] = {
    {"PLANET", "INTEGER", Kind::Integer},     {"EQUINOX", "SMALLINT", Kind::Integer},
    {"EPOCHA", "DATE", Kind::Date},           {"Peri", "DATETIME", Kind::DateTime},
    {"M", "FLOAT", Kind::Real},               {"OMEGA", "FLOAT", Kind::Real},
    {"NODE", "FLOAT", Kind::Real},            {"I", "FLOAT", Kind::Real},
    {"E", "FLOAT", Kind::Real},               {"DMOTION", "FLOAT", Kind::Real},
    {"H", "FLOAT", Kind::Real},               {"G", "FLOAT", Kind::Real},
    {"Pert", "VARCHAR(12)", Kind::Text},      {"Pert2", "VARCHAR(6)", Kind::Text},
    {"NOPP", "SMALLINT", Kind::Integer},      {"NOBS", "SMALLINT", Kind::Integer},
    {"Year1", "SMALLINT", Kind::Integer},     {"Year2", "SMALLINT", Kind::Integer},
    {"RMS", "FLOAT", Kind::Real},             {"Source", "VARCHAR(6)", Kind::Text},
    {"Name", "VARCHAR(17)", Kind::Text},      {"Autor", "VARCHAR(18)", Kind::Text},
    {"UNum", "VARCHAR(1)", Kind::Text},       {"Date", "DATE", Kind::Date},
};
constexpr size_t kColumnCount = sizeof kColumns / sizeof kColumns[0];

// Splits one CSV line: fields separated by commas, optionally between double quotes with
// inner quotes doubled.
bool SplitCsv(std::string_view line, std::vector<std::string>& fields) {
  // The caller's vector is reused for each line. An empty line gives one empty field, and "a,"
  // gives two, the second empty.
  fields.clear();
  std::string field;
  size_t i = 0;
  for (;;) {
    field.clear();
    if (i < line.size() && line[i] == '"') {
      ++i;
      for (;;) {
        if (i >= line.size()) return false;  // unterminated quote
        // A doubled quote stands for one quote and stays inside the field; a single one closes it.
        // The input "a""b" therefore reads as a"b.
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            field += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field += line[i++];
      }
      // After the closing quote only a comma or the end of the line may follow, so "a"b is
      // refused.
      if (i < line.size() && line[i] != ',') return false;
    } else {
      while (i < line.size() && line[i] != ',') field += line[i++];
    }
    fields.push_back(field);
    if (i >= line.size()) return true;
    ++i;  // the comma
  }
}

bool Digits(std::string_view s, size_t pos, size_t count) {
  // The length is tested before any character is read, so a short text yields false.
  if (pos + count > s.size()) return false;
  for (size_t i = pos; i < pos + count; ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

bool IsIsoDate(std::string_view s) {
  // This tests the shape only, four, two and two digits with dashes between; month and day ranges
  // are not examined.
  return s.size() == 10 && Digits(s, 0, 4) && s[4] == '-' && Digits(s, 5, 2) && s[7] == '-' &&
         Digits(s, 8, 2);
}

bool IsIsoDateTime(std::string_view s) {
  // The size test comes first, so the fixed positions after it always exist. A matching text is
  // 2001-02-03 04:05:06.
  return s.size() == 19 && IsIsoDate(s.substr(0, 10)) && s[10] == ' ' && Digits(s, 11, 2) &&
         s[13] == ':' && Digits(s, 14, 2) && s[16] == ':' && Digits(s, 17, 2);
}

// Binds one CSV field; false when it does not read as the column's kind.
bool Bind(sqlite3_stmt* st, int index, const Column& column, const std::string& text) {
  // This holds for text columns too, and for a quoted empty field, since SplitCsv has already
  // dropped the quotes.
  if (text.empty()) return sqlite3_bind_null(st, index) == SQLITE_OK;
  const char* end = text.data() + text.size();
  switch (column.kind) {
    case Kind::Integer: {
      long long n = 0;
      auto [p, ec] = std::from_chars(text.data(), end, n);
      // Requiring p == end refuses trailing characters such as "12a", and a number too large for
      // long long sets ec.
      return ec == std::errc() && p == end && sqlite3_bind_int64(st, index, n) == SQLITE_OK;
    }
    case Kind::Real: {
      double x = 0;
      auto [p, ec] = std::from_chars(text.data(), end, x);
      return ec == std::errc() && p == end && sqlite3_bind_double(st, index, x) == SQLITE_OK;
    }
    case Kind::Date:
      if (!IsIsoDate(text)) return false;
      break;
    case Kind::DateTime:
      if (!IsIsoDateTime(text)) return false;
      break;
    case Kind::Text:
      break;
  }
  // Dates and text both end here. SQLITE_TRANSIENT makes SQLite take its own copy, so the binding
  // does not depend on the life of the caller's string.
  return sqlite3_bind_text(st, index, text.data(), static_cast<int>(text.size()),
                           SQLITE_TRANSIENT) == SQLITE_OK;
}

std::string Quote(const char* name) {
  // Writes an SQL identifier: the name goes between double quotes and any quote inside it is
  // doubled.
  std::string out = "\"";
  for (const char* p = name; *p; ++p) {
    out += *p;
    if (*p == '"') out += '"';
  }
  return out + "\"";
}

int Fail(const std::string& message) {
  std::cerr << "quor-make-sample-db: " << message << "\n";
  return 1;
}

bool Exec(sqlite3* db, const std::string& sql) {
  // No message is collected here; failDb reads it from the connection afterwards.
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

int Build(const std::string& csvPath, const std::string& outPath) {
  std::ifstream csv(csvPath, std::ios::binary);
  if (!csv) return Fail("cannot read " + csvPath);

  std::string line;
  std::vector<std::string> fields;
  if (!std::getline(csv, line)) return Fail(csvPath + " is empty");
  // Binary mode keeps the carriage return of a CRLF ending, so it is removed by hand here and for
  // each data line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!SplitCsv(line, fields) || fields.size() != kColumnCount)
    return Fail(csvPath + ": the header does not have the sample table's columns");
  // The insert binds by position, so the names must match in order as well as in spelling, case
  // included.
  for (size_t c = 0; c < kColumnCount; ++c)
    if (fields[c] != kColumns[c].name)
      return Fail(csvPath + ": column " + std::to_string(c + 1) + " is '" + fields[c] +
                  "', expected '" + kColumns[c].name + "'");

  const std::string tmpPath = outPath + ".tmp";
  // A temporary file left from an earlier run would already hold the table, and CREATE TABLE would
  // fail.
  std::remove(tmpPath.c_str());
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(tmpPath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                      nullptr) != SQLITE_OK) {
    // SQLite can hand back a connection even when opening fails, and it still has to be closed.
    sqlite3_close(db);
    return Fail("cannot create " + tmpPath);
  }
  auto failDb = [&](const std::string& what) {
    // The message belongs to the connection, so it is copied before the close. Callers finalize
    // their statement first, because sqlite3_close refuses while one is open.
    const std::string why = sqlite3_errmsg(db);
    sqlite3_close(db);
    std::remove(tmpPath.c_str());
    return Fail(what + ": " + why);
  };

  std::string create = "CREATE TABLE PLANETKY (", insert = "INSERT INTO PLANETKY VALUES (";
  // Both texts grow together, so the table has exactly one placeholder per column.
  for (size_t c = 0; c < kColumnCount; ++c) {
    create += (c ? ", " : "") + Quote(kColumns[c].name) + " " + kColumns[c].declared;
    insert += c ? ", ?" : "?";
  }
  create += ")";
  insert += ")";
  if (!Exec(db, create) || !Exec(db, "BEGIN")) return failDb("cannot create the table");

  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, insert.c_str(), -1, &st, nullptr) != SQLITE_OK)
    return failDb("cannot prepare the insert");
  long lineNo = 1, records = 0;
  while (std::getline(csv, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    if (!SplitCsv(line, fields) || fields.size() != kColumnCount) {
      sqlite3_finalize(st);
      sqlite3_close(db);
      std::remove(tmpPath.c_str());
      return Fail(csvPath + ":" + std::to_string(lineNo) + ": expected " +
                  std::to_string(kColumnCount) + " fields");
    }
    // A statement that has been stepped must be reset before it accepts new bindings; on the first
    // pass this does nothing. Old bindings survive a reset, but the loop below replaces them all.
    sqlite3_reset(st);
    for (size_t c = 0; c < kColumnCount; ++c) {
      // SQLite numbers parameters from 1, the column list from 0.
      if (!Bind(st, static_cast<int>(c) + 1, kColumns[c], fields[c])) {
        // The fault lies in the CSV, so the message quotes the field instead of going through
        // failDb, which would add SQLite's error text.
        sqlite3_finalize(st);
        sqlite3_close(db);
        std::remove(tmpPath.c_str());
        return Fail(csvPath + ":" + std::to_string(lineNo) + ": '" + fields[c] +
                    "' is not a valid value of " + kColumns[c].name);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      sqlite3_finalize(st);
      return failDb(csvPath + ":" + std::to_string(lineNo));
    }
    ++records;
  }
  sqlite3_finalize(st);
  if (!Exec(db, "COMMIT")) return failDb("cannot commit");

  // Read the count back from the file as a check of what was written.
  long stored = -1;
  // If the query fails, stored stays -1, which can never equal records, so the comparison below
  // reports it.
  if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM PLANETKY", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    stored = static_cast<long>(sqlite3_column_int64(st, 0));
  sqlite3_finalize(st);
  if (sqlite3_close(db) != SQLITE_OK) return Fail("cannot close " + tmpPath);
  if (stored != records) {
    std::remove(tmpPath.c_str());
    return Fail("the table holds " + std::to_string(stored) + " records, the CSV " +
                std::to_string(records));
  }
  // Reached only once the table is committed, counted and closed, so OUTPUT never names a partial
  // table.
  if (std::rename(tmpPath.c_str(), outPath.c_str()) != 0)
    return Fail("cannot rename " + tmpPath + " to " + outPath);
  std::cout << outPath << ": table PLANETKY, " << records << " records\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The program name counts as the first argument. Wrong usage returns 2, which sets it apart from
  // a failed build.
  if (argc != 3) {
    std::cerr << "usage: quor-make-sample-db CSV OUTPUT\n";
    return 2;
  }
  return Build(argv[1], argv[2]);
}
