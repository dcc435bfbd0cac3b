// SPDX-License-Identifier: MIT
#include "bench/planet_records.h"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/random.h"
#include "rtl/datetime.h"

namespace quor::bench {
namespace {

// Generates rows of planet data and writes each one to a memory dataset and to an SQLite table, so
// both hold the same records in the same order. kColumns drives the dataset fields, the CREATE
// TABLE text and the choice of date format, and its positions are the indexes NextRecord fills.
// FillPlanets makes a record, binds and inserts it, then moves it into the dataset. One Random and
// one running planet number are carried through the whole loop, so a record depends on those
// before it.
struct Column {
  const char* name;
  const char* declared;  // SQLite column type, as in the sample table
  TFieldType type;
  int size;
};

// The sample table's fields, in table order.
const Column kColumns[] = {
    {"PLANET", "INTEGER", TFieldType::ftInteger, 0},
    {"EQUINOX", "SMALLINT", TFieldType::ftSmallint, 0},
    {"EPOCHA", "DATE", TFieldType::ftDate, 0},
    {"Peri", "DATETIME", TFieldType::ftDateTime, 0},
    {"M", "FLOAT", TFieldType::ftFloat, 0},
    {"OMEGA", "FLOAT", TFieldType::ftFloat, 0},
    {"NODE", "FLOAT", TFieldType::ftFloat, 0},
    {"I", "FLOAT", TFieldType::ftFloat, 0},
    {"E", "FLOAT", TFieldType::ftFloat, 0},
    {"DMOTION", "FLOAT", TFieldType::ftFloat, 0},
    {"H", "FLOAT", TFieldType::ftFloat, 0},
    {"G", "FLOAT", TFieldType::ftFloat, 0},
    {"Pert", "VARCHAR(12)", TFieldType::ftString, 12},
    {"Pert2", "VARCHAR(6)", TFieldType::ftString, 6},
    {"NOPP", "SMALLINT", TFieldType::ftSmallint, 0},
    {"NOBS", "SMALLINT", TFieldType::ftSmallint, 0},
    {"Year1", "SMALLINT", TFieldType::ftSmallint, 0},
    {"Year2", "SMALLINT", TFieldType::ftSmallint, 0},
    {"RMS", "FLOAT", TFieldType::ftFloat, 0},
    {"Source", "VARCHAR(6)", TFieldType::ftString, 6},
    {"Name", "VARCHAR(17)", TFieldType::ftString, 17},
    {"Autor", "VARCHAR(18)", TFieldType::ftString, 18},
    {"UNum", "VARCHAR(1)", TFieldType::ftString, 1},
    {"Date", "DATE", TFieldType::ftDate, 0},
};
constexpr int kColumnCount = sizeof kColumns / sizeof kColumns[0];

// Names made of syllables, so that some hold "ren" and most do not.
const char* const kSyllables[] = {"ka", "ren", "to", "mi", "la", "ser", "dor", "an", "el", "is",
                                  "ia", "us", "be", "ro", "na", "ven", "ta", "gi", "lo", "mar",
                                  "pe", "cu", "sa", "vi", "ol"};
constexpr int kSyllableCount = sizeof kSyllables / sizeof kSyllables[0];

// Joins two to four syllables, at most 12 characters, which fits the 17 of Name. The capital
// matters to a case-sensitive search: ren, ka gives Renka, which does not contain "ren", while ka,
// ren gives Karen, which does.
std::string SyllableName(Random& r) {
  std::string name;
  const int parts = 2 + r.Below(3);
  for (int i = 0; i < parts; ++i) name += kSyllables[r.Below(kSyllableCount)];
  name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

// A provisional designation "1998 XK12" and the start of the half-month it codes.
std::string Designation(Random& r, TDateTime& discovered) {
  const int year = 1925 + r.Below(98);
  const int half = r.Below(24);  // A..Y without I
  // From half 8 on the letter moves up one: half 7 gives H and April 16, half 8 gives J and May 1,
  // half 23 gives Y and December 16.
  const char letter = static_cast<char>('A' + half + (half >= 8 ? 1 : 0));
  const char second = static_cast<char>('A' + r.Below(25));
  char text[24];
  std::snprintf(text, sizeof text, "%d %c%c%d", year, letter, second, r.Below(200));
  discovered = EncodeDate(year, half / 2 + 1, half % 2 ? 16 : 1);
  return text;
}

std::string IsoDate(TDateTime value, bool withTime) {
  int y, m, d, hh, mm, ss, ms;
  DecodeDate(value, y, m, d);
  char text[32];
  if (!withTime) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  } else {
    DecodeTime(value, hh, mm, ss, ms);
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mm, ss);
  }
  return text;
}

// One record; numbered objects get the next number, the others none, in about the
// proportion of the sample table (3,808 numbered of 7,099).
std::vector<Variant> NextRecord(Random& r, int& lastNumber) {
  // Starts with every field null; columns 12 to 18, 21 and 22 are never set below and stay null in
  // both stores.
  std::vector<Variant> v(kColumnCount, Variant::Null());
  const bool numbered = r.Chance(0.536);
  // Numbers run from 1 without gaps, so once 510 objects are numbered, after about 950 records,
  // the ranges 5 to 10 and 500 to 510 match 6 + 11 = 17 records however many follow.
  if (numbered) v[0] = Variant::FromInteger(++lastNumber);
  v[1] = Variant::FromSmallInt(2000);
  const TDateTime epoch = 44782 + r.Below(400);  // around 2022-08-09
  v[2] = Variant::FromDate(epoch);
  // Whole seconds, so that the ISO text and the stored value agree.
  v[3] = Variant::FromDate(epoch - 800 + r.Below(1600) + r.Below(86400) / 86400.0);
  v[4] = Variant::FromReal(r.Range(0, 360));
  v[5] = Variant::FromReal(r.Range(0, 360));
  v[6] = Variant::FromReal(r.Range(0, 360));
  v[7] = Variant::FromReal(r.Range(0, 35));
  v[8] = Variant::FromReal(r.Range(0, 0.4));
  v[9] = Variant::FromReal(r.Range(0.15, 0.35));
  v[10] = Variant::FromReal(r.Range(3, 20));
  if (r.Chance(0.2)) v[11] = Variant::FromReal(0.15);
  v[19] = Variant::FromText("JPL");
  TDateTime discovered = 0;
  // An unnumbered object is never named; about 0.536 * 0.7 = 37.5% of records get a name, the rest
  // a designation.
  const bool named = numbered && r.Chance(0.7);
  const std::string name = named ? SyllableName(r) : Designation(r, discovered);
  v[kNameColumn] = Variant::FromText(name);
  if (!named) v[23] = Variant::FromDate(discovered);
  return v;
}

// Accepts the three codes that mean success, DONE and ROW being what sqlite3_step returns. The
// message belongs to the connection's latest call, so check a result before calling SQLite on db
// again.
void Check(sqlite3* db, int rc, const char* what) {
  if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

void Exec(sqlite3* db, const std::string& sql) {
  Check(db, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), sql.c_str());
}

// index counts from 1, as SQLite numbers parameters. The value's own type picks the bind call; the
// type argument only tells a date from a date with time, since both arrive as VarType::Date.
void Bind(sqlite3* db, sqlite3_stmt* insert, int index, const Variant& value, TFieldType type) {
  int rc = SQLITE_OK;
  switch (value.Type()) {
    case VarType::Null: rc = sqlite3_bind_null(insert, index); break;
    case VarType::Integer: case VarType::SmallInt: rc = sqlite3_bind_int(insert, index, value.RawInt()); break;
    case VarType::Real: rc = sqlite3_bind_double(insert, index, value.RawReal()); break;
    case VarType::Date: {
      const std::string text = IsoDate(value.RawReal(), type == TFieldType::ftDateTime);
      // SQLITE_TRANSIENT makes SQLite copy the bytes: text dies at the end of this case, before
      // the row is inserted.
      rc = sqlite3_bind_text(insert, index, text.c_str(), -1, SQLITE_TRANSIENT);
      break;
    }
    case VarType::Text: {
      // The generated texts are ASCII, the same bytes in code page 1250 and UTF-8.
      const std::string_view text = value.RawText();
      rc = sqlite3_bind_text(insert, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    default: throw std::runtime_error("unexpected value kind in a generated record");
  }
  Check(db, rc, "bind");
}

}  // namespace

PlanetDataSet::PlanetDataSet() {
  for (const Column& c : kColumns) AddField(c.name, c.type, c.size);
}

void FillPlanets(int count, uint64_t seed, PlanetDataSet& dataSet, sqlite3* db) {
  std::string create = "CREATE TABLE PLANETKY (", insertSql = "INSERT INTO PLANETKY VALUES (";
  for (int i = 0; i < kColumnCount; ++i) {
    create += std::string(i ? ", " : "") + '"' + kColumns[i].name + "\" " + kColumns[i].declared;
    insertSql += i ? ", ?" : "?";
  }
  Exec(db, create + ")");
  sqlite3_stmt* insert = nullptr;
  Check(db, sqlite3_prepare_v2(db, (insertSql + ")").c_str(), -1, &insert, nullptr), "prepare");
  // One transaction for all the rows; without it SQLite would commit each insert separately, which
  // is slower.
  Exec(db, "BEGIN");
  Random r(seed);
  int lastNumber = 0;
  for (int n = 0; n < count; ++n) {
    std::vector<Variant> record = NextRecord(r, lastNumber);
    for (int i = 0; i < kColumnCount; ++i) Bind(db, insert, i + 1, record[i], kColumns[i].type);
    Check(db, sqlite3_step(insert), "insert");
    // A stepped statement must be reset before it can be bound again; otherwise the next record's
    // first bind fails with SQLITE_MISUSE.
    sqlite3_reset(insert);
    dataSet.AppendRecord(std::move(record));
  }
  sqlite3_finalize(insert);
  Exec(db, "COMMIT");
  dataSet.Open();
}

}  // namespace quor::bench
