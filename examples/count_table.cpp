// SPDX-License-Identifier: MIT
// Counts and lists the records of an SQLite table for which a condition holds. The
// condition is compiled once and then computed record by record.
//
//   count_table FILE TABLE CONDITION FIELD...
//   count_table PLANETKY.DB PLANETKY "Between(PLANET,5,10)" PLANET NAME

#include <quor/quor.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s FILE TABLE CONDITION FIELD...\n", argv[0]);
    return 2;
  }
  try {
    quor::TTable table;
    table.SetDatabaseName(argv[1]);
    table.SetTableName(argv[2]);
    table.SetReadOnly(true);
    table.Open();

    quor::TQuor condition;
    condition.SetDataSet(&table);
    condition.SetExpression(argv[3]);
    condition.Compile();  // a typing error shows here, before any record is read

    std::printf("%d records where %s\n", condition.CountRecords(), argv[3]);
    for (table.First(); !table.Eof(); table.Next()) {
      if (!condition.AsBoolean()) continue;
      std::string line;
      for (int i = 4; i < argc; ++i) {
        if (i > 4) line += " | ";
        line += table.FieldByName(argv[i])->AsString();
      }
      std::printf("%s\n", line.c_str());
    }
    return 0;
  } catch (const quor::Exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
}
