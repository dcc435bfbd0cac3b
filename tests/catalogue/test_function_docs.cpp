// SPDX-License-Identifier: MIT
// docs/functions.md lists every built-in function once, under its group's heading, in the
// catalogue's order, with the name and call template the pickers show; a few rows, written
// out here by hand, read as they must.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/catalogue.h"

namespace quor {
namespace {

struct DocRow {
  std::string heading;  // the section the row is in
  std::string name, call;
};

// The name and call of a table row "| `NAME` | `CALL` |", a bar inside a cell written "\|".
bool ParseRow(const std::string& line, DocRow& row) {
  std::vector<std::string> cells;
  std::string cell;
  bool inCell = false;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == '|') {
      cell += '|';
      ++i;
    } else if (line[i] == '|') {
      if (inCell) cells.push_back(cell);
      cell.clear();
      inCell = true;
    } else {
      cell += line[i];
    }
  }
  if (cells.size() != 2) return false;
  for (std::string& c : cells) {
    const size_t open = c.find('`'), close = c.rfind('`');
    if (open == std::string::npos || close <= open) return false;
    c = c.substr(open + 1, close - open - 1);
  }
  row.name = cells[0];
  row.call = cells[1];
  return true;
}

std::vector<DocRow> ReadDocRows() {
  const char* source = std::getenv("QUOR_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/docs/functions.md");
  EXPECT_TRUE(in.good()) << "no docs/functions.md";
  std::vector<DocRow> rows;
  std::string heading, line;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) heading = line.substr(3);
    DocRow row;
    if (line.rfind("| `", 0) == 0 && ParseRow(line, row)) {
      row.heading = heading;
      rows.push_back(row);
    }
  }
  return rows;
}

// The section of each group, by the group's number.
const std::map<int, std::string> kHeadings = {
    {2, "Operators"}, {3, "Text"}, {4, "Numbers"}, {5, "Date and time"},
    {6, "Goniometric and geometric"}, {7, "Financial"}, {8, "Conversion"},
    {9, "Files, disks and the system"}, {10, "Miscellaneous"},
};

TEST(FunctionDocs, ListsEveryCatalogueRowInOrderUnderItsGroup) {
  const std::vector<DocRow> rows = ReadDocRows();
  ASSERT_EQ(rows.size(), 190u);
  // The catalogue's rows, group by group in the order of the sections, each group's rows in
  // the catalogue's order.
  std::vector<DocRow> expected;
  for (const auto& [group, heading] : kHeadings)
    for (int row = 1; row <= 190; ++row) {
      TDefFun f;
      GetFunctionByIndex(row, f);
      if (static_cast<int>(f.Group) == group)
        expected.push_back({heading, f.Name, FunctionCallTemplate(row)});
    }
  ASSERT_EQ(expected.size(), 190u);
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(::testing::Message() << "row " << i + 1 << " of the page");
    EXPECT_EQ(rows[i].heading, expected[i].heading);
    EXPECT_EQ(rows[i].name, expected[i].name);
    EXPECT_EQ(rows[i].call, expected[i].call);
  }
}

TEST(FunctionDocs, RowsReadAsWrittenOut) {
  const std::vector<DocRow> rows = ReadDocRows();
  const DocRow expected[] = {
      {"Operators", "+", "argument1 + argument2 + argument3 + ..."},
      {"Operators", "xor", "argument1 xor argument2"},
      {"Text", "Copy", "Copy(String,Integer,Integer)"},
      {"Text", "PosWithError", "PosWithError(String,String,Integer)"},
      {"Date and time", "IncMonth", "IncMonth(DateTime,Integer)"},
      {"Date and time", "FormatDateTime", "FormatDateTime(String,DateTime)"},
      {"Numbers", "PI", "PI"},
      {"Financial", "InterestPayment", "InterestPayment(Real,Integer,Integer,Real,Real,Integer)"},
      {"Files, disks and the system", "ChangeFileExt", "ChangeFileExt(FileName,String)"},
      {"Miscellaneous", "Between", "Between(Real,Real,Real)"},
      {"Miscellaneous", "Cond", "Cond(Boolean,?,?)"},
  };
  for (const DocRow& e : expected) {
    SCOPED_TRACE(e.name);
    int found = 0;
    for (const DocRow& r : rows)
      if (r.name == e.name) {
        ++found;
        EXPECT_EQ(r.heading, e.heading);
        EXPECT_EQ(r.call, e.call);
      }
    EXPECT_EQ(found, 1);
  }
  // The first and the last row of the page.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().name, "+");
  EXPECT_EQ(rows.back().heading, "Miscellaneous");
}

}  // namespace
}  // namespace quor
