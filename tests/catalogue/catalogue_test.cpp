// SPDX-License-Identifier: MIT
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>
#include <string>
#include <vector>

namespace quor {
namespace {

// Checks the function catalogue, a table of 190 rows numbered from 1, through its lookups by row,
// by name and by code, its group lists and its call templates. Expected rows are spelled out as
// literals, and loops over the whole table then check that the three lookups agree with one
// another. Row fetches a record for the other checks, and ExpectEmptyRecord states what a failed
// lookup must leave behind: empty texts, fnNone and esNone. Several tests start from a filled
// record or a list with a stale entry, because the calls must replace old content.
void ExpectEmptyRecord(const TDefFun& f) {
  EXPECT_EQ(f.Name, "");
  EXPECT_EQ(f.Args, "");
  EXPECT_EQ(f.Group, fnNone);
  EXPECT_EQ(f.Code, esNone);
  EXPECT_EQ(f.Description, "");
  EXPECT_EQ(f.ParamNames, "");
}

// Gives the record by value, so a test can compare rows directly or take a filled record as the
// starting state for a lookup that should clear it.
TDefFun Row(int row) {
  TDefFun f;
  GetFunctionByIndex(row, f);
  return f;
}

// The expected content of one row. args has one letter per argument and paramNames separates the
// names with '|': "SII" goes with "Text|From position|Number of characters". paramNames may be
// empty although there is an argument, as for row 16, "not".
struct RowCase {
  int row;
  const char* name;
  TQuorSymbol code;
  const char* args;
  TFnType group;
  const char* paramNames;
  const char* description;
};

// Rows that other layers single out: operators with six, two and one operand, the rows
// outside their numeric block, rows without arguments, renamed codes, the last row, and
// texts whose exact bytes matter (trailing and double blanks, the Slovak text).
const RowCase kRows[] = {
    {1, "+", esPLUS, "RRRRRR", fnOperators,
     "Argument1|Argument2|Argument3|Argument4|Argument5|Argument6",
     "Plus, counting the arguments (number or text)"},
    {7, "xor", esXOR, "RR", fnOperators, "Argument1|Argument2",
     "Logical xor operation , valid if all arguments are different"},
    {9, ">=", esAboveEqual, "RR", fnOperators, "Argument1|Argument2", "Major or straight than"},
    {13, "<>", esNotEqual, "RR", fnOperators, "Argument1|Argument2", "Various"},
    {14, "Between", esBetween, "RRR", fnMisc, "Value|Low bound|High bound",
     "Accelerated test, if the number is between two values."},
    {15, "BetweenStrings", esBetweenStrings, "SSS", fnMisc, "Value|Low bound|High bound",
     "Accelerated test, if the string is between two values."},
    {16, "not", esNOT, "L", fnOperators, "", "No (logick\xE1 neg\xE1" "cia)"},
    {17, "mod", esMOD, "RR", fnOperators, "Argument1|Argument2", "A residual after dividing"},
    {23, "Copy", esCopy, "SII", fnString, "Text|From position|Number of characters",
     "Copy returns a substring of a string."},
    {35, "trimleft", esTrimLeft, "S", fnString, "Text",
     "TrimLeft trims string of leading spaces and control characters."},
    {48, "StringLeft", esLeft, "SI", fnString, "String|Number of characters",
     "Returns the text in a definite length left."},
    {57, "CapitalizeFirstLetter", esCapFirst, "S", fnString, "Text",
     "Changes the first letter of everyone word to uppercase, and the rest to lowercase."},
    {59, "Date", esDate, "", fnDate, "", "Date gets the current date."},
    {63, "FormatDateTime", esFormatDateTime, "S@", fnDate, "Format string|Date & Time",
     "FormatDateTime formats a date-and-time value."},
    {73, "Time", esTime, "", fnDate, "", "Time returns the current time."},
    {74, "Now", esNow, "", fnDate, "", "Now returns the current date and time."},
    {80, "Hour", esHour, "@", fnDate, "Time", "Returns a hour (00-23)  for a specified time."},
    {85, "ExtractFileDir", esExtractFileDir, "F", fnFile, "File name",
     "ExtractFileDir extracts the drive and directory parts from FileName. "},
    {94, "GetFileSize", esFileSize, "F", fnFile, "File name",
     "FileSize returns the size of a file in bytes or the number of records in a record file."},
    {116, "PI", esPI, "", fnNumber, "", "Pi returns 3.1415926535897932385. "},
    {117, "LNPX1", esLNXP1, "R", fnNumber, "Number", "LnXP1 returns the natural log of (X+1)"},
    {154, "String", esSTRING, "?", fnConversion, "Value", "Conversion to string"},
    {178, "Cond", esCond, "LXX", fnMisc, "Condition|Expr. if True|Expr. if False",
     "Conditional expression - if condition is valid(first parameter), the the result is "
     "second parameter, if not, the result is third parameter."},
    {180, "GetLocaleStr", esGetLocaleStr, "II", fnMisc, "Locale|Locale type",
     "Returns string to local settings of Windows."},
    {181, "DoubleDecliningBalance", esDoubleDecliningBalance, "RRII", fnFinancial,
     "Cost|Salvage|Life|Period",
     "DoubleDecliningBalance calculates the depreciation of an asset using the "
     "double-declining balance method."},
    {190, "SYDDepreciation", esSYDDepreciation, "RRII", fnFinancial, "Cost|Salvage|Life|Period",
     "SYDDepreciation calculates depreciation for an asset."},
};

// Pins the number as a literal. The whole-table loops run up to FunctionCount(), so a lost row
// would shorten them without making them fail.
TEST(Catalogue, CountIs190) { EXPECT_EQ(FunctionCount(), 190); }

TEST(Catalogue, SelectedRowsByIndexByNameAndByCode) {
  for (const RowCase& c : kRows) {
    SCOPED_TRACE(c.row);
    TDefFun byIndex = Row(c.row);
    EXPECT_EQ(byIndex.Name, c.name);
    EXPECT_EQ(byIndex.Code, c.code);
    EXPECT_EQ(byIndex.Args, c.args);
    EXPECT_EQ(byIndex.Group, c.group);
    EXPECT_EQ(byIndex.ParamNames, c.paramNames);
    EXPECT_EQ(byIndex.Description, c.description);
    // The reverse direction: the code must lead back to the same row number, not merely to a
    // record with equal texts.
    EXPECT_EQ(FunctionRowOfCode(c.code), c.row);

    // Name and code lookups must meet at the same row, so each is checked by a field that it was
    // not searched by: the code after a name lookup, the name and description after a code lookup.
    TDefFun byName, byCode;
    GetFunctionByName(c.name, byName);
    GetFunctionByCode(c.code, byCode);
    EXPECT_EQ(byName.Code, c.code);
    EXPECT_EQ(byCode.Name, c.name);
    EXPECT_EQ(byCode.Description, c.description);
  }
}

TEST(Catalogue, OutOfRangeIndexGivesEmptyRecord) {
  // 0 and 191 lie just outside the valid rows 1 to 190. INT_MIN and INT_MAX catch a range check
  // that computes with the row before comparing it, where the arithmetic could overflow.
  for (int row : {0, 191, -1, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(row);
    TDefFun f = Row(1);  // a filled record must be cleared, not left as it was
    GetFunctionByIndex(row, f);
    ExpectEmptyRecord(f);
  }
}

// The whole name must match, apart from the case of ASCII letters: a blank, a missing letter or an
// extra one is a miss. The name is the one in the table, not the one in the symbol, so "Left"
// finds nothing although esLeft exists (its row is "StringLeft"), and "LnXP1" misses the row named
// "LNPX1".
TEST(Catalogue, NameLookupFoldsAsciiLettersOnly) {
  struct Case {
    // As a C string this ends at the first NUL, so "an\0d" reaches the lookup as "an". A name that
    // really holds a NUL needs the std::string check after the loop.
    const char* name;
    int row;  // 0: not found
  } cases[] = {
      {"MOD", 17},        {"and", 5},          {"And", 5},
      {"AND", 5},         {"TrimLeft", 35},    {"TRIMLEFT", 35},
      {"lnpx1", 117},     {"pi", 116},         {"<>", 13},
      {"Left", 0},        {"LnXP1", 0},        {"", 0},
      {"and ", 0},        {" and", 0},         {"Copy(", 0},
      {"Cop", 0},         {"Copyx", 0},        {"T.Copy", 0},
      // Bytes outside A-Z/a-z are compared as they are: 0xC1 is not folded to 'a'.
      {"\xC1nd", 0},      {"an\0d", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from a filled record, so a miss passes only if the lookup clears every field.
    TDefFun f = Row(100);
    GetFunctionByName(c.name, f);
    if (c.row == 0) {
      ExpectEmptyRecord(f);
    } else {
      // The record carries the table's spelling, not the caller's: "MOD" must come back as "mod".
      EXPECT_EQ(f.Name, Row(c.row).Name);
    }
  }
  TDefFun f;
  // The explicit length 4 keeps the NUL in the string. Without it the name would be plain "and"
  // and would find row 5.
  GetFunctionByName(std::string("and\0", 4), f);  // an embedded NUL is part of the name
  ExpectEmptyRecord(f);
}

TEST(Catalogue, CodesWithoutRowGiveEmptyRecord) {
  for (TQuorSymbol code : {esNone, esEOF, esCONST, esVAR_ID, esTABLE_ID, esCOLON, esCOMMA,
                           esLZ, esPZ, esUN_MINUS, esFloatToDecimal, esNetPresentValue,
                           TQuorSymbol(202), TQuorSymbol(255)}) {
    SCOPED_TRACE(int(code));
    TDefFun f = Row(1);
    GetFunctionByCode(code, f);
    ExpectEmptyRecord(f);
    // 0 can stand for "no row" because row numbers start at 1.
    EXPECT_EQ(FunctionRowOfCode(code), 0);
  }
}

// Whole-table invariants the tokenizer, executor and parameter editor rely on.
TEST(Catalogue, EveryRowIsReachableByItsNameAndCode) {
  // Gathers the codes seen in the loop. It exposes duplicates at once and afterwards shows which
  // codes have no row.
  std::set<int> codes;
  const std::string letters = "RSIL@F?X";
  for (int row = 1; row <= FunctionCount(); ++row) {
    SCOPED_TRACE(row);
    TDefFun f = Row(row);
    ASSERT_FALSE(f.Name.empty());
    EXPECT_NE(f.Group, fnNone);
    EXPECT_NE(f.Group, fnAll);
    // Six is the longest argument list, as in row 1 with "RRRRRR".
    EXPECT_LE(f.Args.size(), 6u);
    EXPECT_EQ(f.Args.find_first_not_of(letters), std::string::npos) << f.Args;
    EXPECT_FALSE(f.Description.empty());
    // Parameter names, when present, name every argument.
    if (!f.ParamNames.empty()) {
      // There is one separator fewer than there are names: "Value|Low bound|High bound" has two
      // bars, hence three names for the three letters "RRR".
      EXPECT_EQ(std::count(f.ParamNames.begin(), f.ParamNames.end(), '|') + 1,
                long(f.Args.size()));
    }
    // insert reports false in second when the code is already in the set, which means that two
    // rows share it.
    EXPECT_TRUE(codes.insert(f.Code).second) << "duplicate code " << int(f.Code);
    EXPECT_EQ(FunctionRowOfCode(f.Code), row);

    TDefFun byName, byCode;
    GetFunctionByName(f.Name, byName);
    GetFunctionByCode(f.Code, byCode);
    // With codes unique, this also proves names unique regardless of case: if two rows shared a
    // name, the lookup would return the same code for both and one of them would fail here.
    EXPECT_EQ(byName.Code, f.Code);
    EXPECT_EQ(byCode.Name, f.Name);
  }
  // Every operator and function code has a row except unary minus and the two unnamed ones.
  for (int code = esPLUS; code <= esSYDDepreciation; ++code) {
    bool expected = code != esUN_MINUS && code != esFloatToDecimal && code != esNetPresentValue;
    // Works in both directions. It fails when a code loses its row, and also when one of the three
    // excepted codes gains one.
    EXPECT_EQ(codes.count(code) == 1, expected) << code;
  }
}

TEST(Catalogue, GroupSizes) {
  // The sizes add up to 16+40+30+24+23+10+24+18+5 = 190, so the groups share out the whole table.
  // A row moved to another group changes two of these numbers.
  const std::pair<TFnType, int> sizes[] = {
      {fnNone, 0},        {fnOperators, 16}, {fnString, 40},  {fnNumber, 30},
      {fnDate, 24},       {fnGonio, 23},     {fnFinancial, 10}, {fnConversion, 24},
      {fnFile, 18},       {fnMisc, 5},
  };
  // One list serves all groups, so the counts hold only if each fill drops the previous content;
  // otherwise they would be running totals.
  TStrings list;
  for (auto [group, size] : sizes) {
    FillFunctionNames(FnSet(group), list);
    EXPECT_EQ(list.Count(), size) << int(group);
  }
}

TEST(Catalogue, FillFunctionNamesAllListsEveryRowInOrder) {
  TStrings list;
  // An entry that must vanish. Its tag 999 is no row number, so it cannot be mistaken for a real
  // one.
  list.Add("stale", 999);
  FillFunctionNames(FnSet(fnAll), list);
  ASSERT_EQ(list.Count(), 190);
  for (int i = 0; i < 190; ++i) {
    // The tag is the row number and so runs one ahead of the zero-based list index: item 0 is "+"
    // with tag 1.
    EXPECT_EQ(list.Objects(i), i + 1);
    EXPECT_EQ(list.Strings(i), Row(i + 1).Name);
  }
  // fnAll wins over whatever else the set holds.
  FillFunctionNames(FnSet(fnAll) | FnSet(fnMisc), list);
  EXPECT_EQ(list.Count(), 190);
}

TEST(Catalogue, FillFunctionNamesFollowsRowOrderAcrossGroups) {
  TStrings list;
  FillFunctionNames(FnSet(fnMisc), list);
  std::vector<TStrings::Item> misc = {{"Between", 14},         {"BetweenStrings", 15},
                                      {"Cond", 178},           {"SysErrorMessage", 179},
                                      {"GetLocaleStr", 180}};
  EXPECT_EQ(list.Items(), misc);

  // Operators and miscellaneous together interleave by row number: 1-13, 14, 15, 16-18, 178-180.
  FillFunctionNames(FnSet(fnOperators) | FnSet(fnMisc), list);
  // 16 operators and 5 miscellaneous functions.
  ASSERT_EQ(list.Count(), 21);
  std::vector<int> tags;
  for (const auto& item : list.Items()) tags.push_back(item.Tag);
  std::vector<int> expected;
  // Rows 1 to 18 come without a gap because 14 and 15, the two missing among the operators, belong
  // to the other group.
  for (int r = 1; r <= 18; ++r) expected.push_back(r);
  expected.insert(expected.end(), {178, 179, 180});
  EXPECT_EQ(tags, expected);
}

TEST(Catalogue, FillFunctionNamesWithNoGroupClearsTheList) {
  TStrings list;
  // An empty set and a set holding just fnNone must both select nothing. The stale entry is added
  // again on each pass, since the first fill has emptied the list.
  for (TFnTypes set : {TFnTypes(0), FnSet(fnNone)}) {
    list.Add("stale", 1);
    FillFunctionNames(set, list);
    EXPECT_EQ(list.Count(), 0);
  }
}

TEST(Catalogue, FillGroupNamesListsTenGroupsWithOrdinals) {
  TStrings list;
  list.Add("stale", 0);
  FillGroupNames(list);
  // The tag is the group's ordinal, which callers can cast back to TFnType to list that group.
  // fnNone is not offered and has an empty title.
  std::vector<TStrings::Item> expected = {
      {"All functions", 1},        {"Operators", 2},           {"Text functions", 3},
      {"Numeric functions", 4},    {"Date & Time", 5},         {"Goniometric & Geometric", 6},
      {"Financial functions", 7},  {"Converter functions", 8}, {"Functions with files", 9},
      {"Different functions", 10},
  };
  EXPECT_EQ(list.Items(), expected);
  EXPECT_EQ(FunctionGroupName(fnNone), "");
  EXPECT_EQ(FunctionGroupName(fnMisc), "Different functions");
}

TEST(Catalogue, CallTemplates) {
  // The form depends on the group and the argument letters. An operator with six letters shows
  // three arguments and dots, one with two letters stands between its arguments, and "not" stands
  // before its single one. Other rows list types in brackets, so "SII" becomes
  // String,Integer,Integer, while '?' and 'X' both show as "?". Without arguments the bare name
  // remains, and a row outside the table gives an empty text.
  const std::pair<int, const char*> cases[] = {
      {1, "argument1 + argument2 + argument3 + ..."},
      {3, "argument1 * argument2 * argument3 * ..."},
      {5, "argument1 and argument2 and argument3 and ..."},
      {7, "argument1 xor argument2"},
      {9, "argument1 >= argument2"},
      {12, "argument1 = argument2"},
      {16, "not Argument"},
      {17, "argument1 mod argument2"},
      {14, "Between(Real,Real,Real)"},  // an operator-like row outside the operator group
      {23, "Copy(String,Integer,Integer)"},
      {59, "Date"},
      {63, "FormatDateTime(String,DateTime)"},
      {83, "ChangeFileExt(FileName,String)"},
      {116, "PI"},
      {154, "String(?)"},
      {178, "Cond(Boolean,?,?)"},
      {183, "InterestPayment(Real,Integer,Integer,Real,Real,Integer)"},
      {0, ""},
      {191, ""},
      {-5, ""},
  };
  for (auto [row, text] : cases) EXPECT_EQ(FunctionCallTemplate(row), text) << row;
}

}  // namespace
}  // namespace quor
