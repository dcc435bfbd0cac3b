// SPDX-License-Identifier: MIT
// CSV and TSV files as the tables of quor count and select, and the formats select writes,
// run as a user runs them.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quor {
namespace {

namespace fs = std::filesystem;

// Runs the built quor program through a shell and compares its exit status, standard output and
// standard error with expected ones. Tests write small or generated tables into a temporary folder
// made for the one test, or take the sample table, and pass argument lists to a runner that quotes
// them, captures both streams and returns them as an Outcome. A second helper builds on that
// runner for selects whose rows are expected as JSON lines. The program is looked for in
// QUOR_BIN_DIR, or else beside the test executable. Runs in one test share a single stderr file,
// so they must follow one another.
fs::path BinDir() {
  if (const char* dir = std::getenv("QUOR_BIN_DIR")) return dir;
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// Without the variable the root is found by going up from this source file: the first step drops
// the file name, the next two drop cli and tests. If the compiler was given a relative path, the
// result depends on the current directory.
fs::path SourceDir() {
  if (const char* dir = std::getenv("QUOR_SOURCE_DIR")) return dir;
  return fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Inside single quotes the shell takes every character literally except the quote itself, which
// has to close the text, stand escaped and open it again: it's becomes 'it'\''s'. An empty text
// becomes '', so an empty condition still reaches the program as an argument.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// The status stays -1 when the shell could not be started or did not exit normally, so it cannot
// be confused with an exit code, which is 0 to 255.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class CsvTables : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, but TearDown still runs, with dir_
  // empty if the folder was not made.
  void SetUp() override {
    ASSERT_TRUE(fs::exists(BinDir() / "quor")) << "no program in " << BinDir();
    std::string pattern = (fs::path(::testing::TempDir()) / "quor_csv_XXXXXX").string();
    // mkdtemp writes the unique name over the six X in place, so it needs a writable buffer, and
    // the pattern holds the real path only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // A file of the test's folder holding `bytes`.
  std::string File(const std::string& name, const std::string& bytes) const {
    const fs::path path = dir_ / name;
    // The stream is a temporary, destroyed at the end of this statement, which flushes and closes
    // the file before its path is handed out. Binary mode keeps the line endings under test as
    // given.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  // Standard output comes through the pipe and standard error through a file, so the program
  // cannot block on a second pipe that nobody is reading.
  Outcome Quor(const std::vector<std::string>& args) const {
    const fs::path err = dir_ / "stderr";
    std::string command = "LC_ALL=C " + Quote((BinDir() / "quor").string());
    for (const std::string& a : args) command += " " + Quote(a);
    // An empty standard input keeps a run from waiting for the terminal.
    command += " </dev/null 2>" + Quote(err.string());
    Outcome r;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return r;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
    // pclose waits for the command to end, so the stderr file is complete when it is read below.
    // It returns a wait status, not an exit code, and WEXITSTATUS has a meaning only when
    // WIFEXITED holds.
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream errors(err, std::ios::binary);
    r.err.assign(std::istreambuf_iterator<char>(errors), {});
    return r;
  }

  // The rows of a select as JSON lines.
  std::string Json(const std::string& table, const std::vector<std::string>& more = {}) const {
    std::vector<std::string> args = {"select", "--table", table, "--format", "jsonl"};
    // The extra options go before the condition, which is the last argument; the empty one added
    // below selects every record.
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("");
    const Outcome r = Quor(args);
    // This check is not fatal: the output is still returned, and the caller's comparison then
    // fails as well.
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }

  fs::path dir_;
};

// The sample table's CSV file and the SQLite file made from it answer alike.
TEST_F(CsvTables, GiveTheAnswersOfTheSampleDatabase) {
  const std::string csv = (SourceDir() / "data" / "minor_planets.csv").string();
  const std::string db = (BinDir() / "PLANETKY.DB").string();
  ASSERT_TRUE(fs::exists(csv)) << csv;
  ASSERT_TRUE(fs::exists(db)) << db;
  const char* conditions[] = {
      "",
      "Planet > 5",
      "(H < 12) and (E > 0.1)",
      "Name = 'Ceres'",
      "Name >= 'Z'",
      "G > 0.2",
      "Planet = null",
      "(I > 30) or (E > 0.3)",
      "Year(EPOCHA) = 2022 and H > 15",
      "Source = 'JPL' and M < 10",
  };
  for (const char* condition : conditions) {
    SCOPED_TRACE(condition);
    for (const char* threads : {"1", "0"}) {
      const Outcome fromCsv = Quor({"count", "--threads", threads, "--table", csv, condition});
      const Outcome fromDb = Quor({"count", "--threads", threads, "--table", db, condition});
      // A count prints its errors on standard output, so equal outputs alone could be two equal
      // errors; the status rules that out.
      EXPECT_EQ(fromCsv.status, 0) << fromCsv.err;
      EXPECT_EQ(fromCsv.out, fromDb.out);
    }
    // The default output, chosen columns with an expression among them, and JSON lines.
    for (const std::vector<std::string>& more :
         {std::vector<std::string>{}, {"--columns", "Planet;Name;H * 2;EPOCHA;Peri;G"},
          {"--format", "jsonl"}}) {
      std::vector<std::string> csvArgs = {"select", "--table", csv};
      std::vector<std::string> dbArgs = {"select", "--table", db};
      csvArgs.insert(csvArgs.end(), more.begin(), more.end());
      dbArgs.insert(dbArgs.end(), more.begin(), more.end());
      csvArgs.push_back(condition);
      dbArgs.push_back(condition);
      const Outcome fromCsv = Quor(csvArgs);
      const Outcome fromDb = Quor(dbArgs);
      EXPECT_EQ(fromCsv.status, 0) << fromCsv.err;
      EXPECT_EQ(fromCsv.out, fromDb.out);
    }
  }
  // A fixed number, because the comparisons above would also pass if both tables gave the same
  // wrong answer.
  EXPECT_EQ(Quor({"count", "--table", csv, "Planet > 5"}).out, "3803\n");
}

// RFC 4180 quoting, a byte order mark, every line ending, blank lines, TSV.
TEST_F(CsvTables, ReadQuotedFieldsAByteOrderMarkAndEveryLineEnd) {
  // The literal with the byte order mark is split because a hex escape takes in every hex digit
  // after it, and the a of the header would become part of the last byte. In spaces.csv the blanks
  // around 1 are kept, which makes the value a text.
  const struct {
    const char* name;
    std::string bytes;
    std::string json;
  } cases[] = {
      {"quoted.csv", "a,b\n1,\"x, \"\"y\"\"\"\n2,\" kept \"\n",
       "{\"a\":1,\"b\":\"x, \\\"y\\\"\"}\n{\"a\":2,\"b\":\" kept \"}\n"},
      {"breaks.csv", "a,b\n1,\"two\nlines\"\n2,\"cr\r\nlf\"\n",
       "{\"a\":1,\"b\":\"two\\nlines\"}\n{\"a\":2,\"b\":\"cr\\r\\nlf\"}\n"},
      {"bom.csv", "\xEF\xBB\xBF" "a,b\n1,x\n", "{\"a\":1,\"b\":\"x\"}\n"},
      {"crlf.csv", "a,b\r\n1,x\r\n2,y\r\n", "{\"a\":1,\"b\":\"x\"}\n{\"a\":2,\"b\":\"y\"}\n"},
      {"cr.csv", "a,b\r1,x\r2,y", "{\"a\":1,\"b\":\"x\"}\n{\"a\":2,\"b\":\"y\"}\n"},
      {"blank.csv", "a,b\n\n1,x\n\n", "{\"a\":1,\"b\":\"x\"}\n"},
      {"spaces.csv", "a,b\n 1 ,x y\n", "{\"a\":\" 1 \",\"b\":\"x y\"}\n"},
      {"utf8.csv", "n\xC3\xA1zev,b\n\xC4\x8C\x65res,1\n", "{\"n\xC3\xA1zev\":\"\xC4\x8C\x65res\",\"b\":1}\n"},
      {"tabs.tsv", "a\tb\n1\tx,y\n", "{\"a\":1,\"b\":\"x,y\"}\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Json(File(c.name, c.bytes)), c.json);
  }
  // Another name takes its format from --table-format.
  EXPECT_EQ(Json(File("tabs.txt", "a\tb\n1\tx\n"), {"--table-format", "tsv"}),
            "{\"a\":1,\"b\":\"x\"}\n");
  // The content would pass as CSV, but a .txt name without --table-format is not read as such. An
  // unknown format name, below, is a usage error with status 2.
  const Outcome sqlite = Quor({"count", "--table", File("plain.txt", "a,b\n"), ""});
  EXPECT_NE(sqlite.status, 0);
  EXPECT_EQ(Quor({"count", "--table", File("x.csv", "a\n"), "--table-format", "parquet", ""}).status, 2);
}

// Each column's kind comes from its values, or from --types; an empty cell is null.
TEST_F(CsvTables, InferTheKindsOfTheColumns) {
  // A 2 beside a 2.5 makes a column of fractions, and a 1 beside an a makes a text column, so that
  // 1 is written in quotes. A quoted empty cell is an empty text, while a bare one is null.
  const std::string file = File("kinds.csv",
                                "whole,fraction,born,stamp,flag,words,none,quoted\n"
                                "1,2,2024-02-29,2024-02-29 10:11:12,true,a,,\"\"\n"
                                "-3,2.5,1900-01-01,,FALSE,1,,x\n");
  EXPECT_EQ(Json(file),
            "{\"whole\":1,\"fraction\":2,\"born\":\"2024-02-29T00:00:00.000\","
            "\"stamp\":\"2024-02-29T10:11:12.000\",\"flag\":true,\"words\":\"a\",\"none\":null,"
            "\"quoted\":\"\"}\n"
            "{\"whole\":-3,\"fraction\":2.5,\"born\":\"1900-01-01T00:00:00.000\",\"stamp\":null,"
            "\"flag\":false,\"words\":\"1\",\"none\":null,\"quoted\":\"x\"}\n");
  EXPECT_EQ(Quor({"count", "--table", file, "fraction > 2.2"}).out, "1\n");
  EXPECT_EQ(Quor({"count", "--table", file, "words = '1'"}).out, "1\n");
  EXPECT_EQ(Quor({"count", "--table", file, "whole + 1 = -2"}).out, "1\n");
  EXPECT_EQ(Quor({"count", "--table", file, "flag"}).out, "1\n");
  // --types sets the kinds named.
  EXPECT_EQ(Json(file, {"--columns", "whole;born", "--types", "whole=text,born=text"}),
            "{\"whole\":\"1\",\"born\":\"2024-02-29\"}\n{\"whole\":\"-3\",\"born\":\"1900-01-01\"}\n");
  // A column the table does not have fails with status 1; a kind that does not exist is a usage
  // error with status 2.
  EXPECT_EQ(Quor({"count", "--table", file, "--types", "nosuch=text", ""}).status, 1);
  EXPECT_EQ(Quor({"count", "--table", file, "--types", "whole=number", ""}).status, 2);
  // --no-header: the first line is a record, the fields F1, F2, ...
  EXPECT_EQ(Json(File("bare.csv", "1,x\n2,y\n"), {"--no-header"}),
            "{\"F1\":1,\"F2\":\"x\"}\n{\"F1\":2,\"F2\":\"y\"}\n");
}

// The kinds come from the first records; a later value that does not fit its column's
// kind is read as what it is, never as null.
TEST_F(CsvTables, ReadALaterValueThatDoesNotFitItsColumnAsWhatItIs) {
  std::string bytes = "n,v\n";
  // The last digit alone as v keeps every row the same length in the output, which the substr
  // below relies on.
  for (int i = 0; i < 12000; ++i) bytes += std::to_string(i) + "," + std::to_string(i % 10) + "\n";
  bytes += "12000,abc\n12001,2.5\n12002,3000000000\n12003,2024-01-02\n";
  const std::string file = File("late.csv", bytes);
  // Each early row, such as {"v":7} with its line break, is 8 characters, so this skips exactly
  // the first 12000 rows and leaves the four late ones.
  EXPECT_EQ(Json(file, {"--columns", "v", "--format", "jsonl"}).substr(12000 * 8),
            "{\"v\":\"abc\"}\n{\"v\":2.5}\n{\"v\":3e+09}\n{\"v\":\"2024-01-02T00:00:00.000\"}\n");
  EXPECT_EQ(Quor({"count", "--table", file, "v = 'abc'"}).out, "1\n");
  EXPECT_EQ(Quor({"count", "--table", file, "v > 2.4 and v < 2.6"}).out, "1\n");
  EXPECT_EQ(Quor({"count", "--table", file, "v = null"}).out, "0\n");
}

// A file of several megabytes is read in ranges on several threads; quoted line breaks
// and quotes across the places where it is cut count as on one thread.
TEST_F(CsvTables, CountInRangesAsOnOneThread) {
  std::string bytes = "n,t,k,pad\n";
  int expected = 0;
  for (int i = 0; i < 60000; ++i) {
    std::string text;
    // The four texts put line breaks, commas and doubled quotes inside quoted fields, so a line
    // break alone does not show where a record ends. The second one is a field holding a single
    // quote character.
    switch (i % 4) {
      case 0: text = "\"line\nbreak, \"\"" + std::to_string(i) + "\"\"\n\""; break;
      case 1: text = "\"\"\"\""; break;
      case 2: text = "plain" + std::to_string(i); break;
      default: text = "\"a,\r\nb\""; break;
    }
    const int k = i % 7;
    // The expected count is gathered while the file is built: 60000 records give 8571 with k = 3.
    if (k == 3) ++expected;
    bytes += std::to_string(i) + "," + text + "," + std::to_string(k) + "," + std::string(60, 'p') +
             (i % 5 ? "\n" : "\r\n");
  }
  const std::string file = File("big.csv", bytes);
  ASSERT_GT(bytes.size(), size_t{4} << 20) << "too small to be cut";
  for (const char* threads : {"1", "3", "8", "0"}) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(Quor({"count", "--threads", threads, "--table", file, "k = 3"}).out,
              std::to_string(expected) + "\n");
    // This condition holds for every record, so a record lost or counted twice at a cut changes
    // the total.
    EXPECT_EQ(Quor({"count", "--threads", threads, "--table", file, "n >= 0"}).out, "60000\n");
  }
  EXPECT_EQ(Quor({"count", "--table", file, ""}).out, "60000\n");
  // The last record: 59999 % 4 is 3, which gives the text with CR LF, and 59999 % 7 is 2.
  EXPECT_EQ(Quor({"select", "--table", file, "--format", "jsonl", "n = 59999"}).out,
            "{\"n\":59999,\"t\":\"a,\\r\\nb\",\"k\":2,\"pad\":\"" + std::string(60, 'p') + "\"}\n");
}

// A record that does not parse stops the count or the select with its line number, on
// one thread or many, before or after the records the kinds are inferred from.
TEST_F(CsvTables, StopAtAMalformedLineWithItsNumber) {
  std::string good;
  for (int i = 0; i < 50000; ++i) good += std::to_string(i) + ",\"text " + std::to_string(i) + "\",x\n";
  const struct {
    const char* name;
    std::string bytes;
    int line;
    const char* reason;
  } cases[] = {
      {"quote.csv", "a,b,c\n1,2,3\n4,x\"y,6\n7,8,9\n", 3, "a quote out of place"},
      {"after.csv", "a,b,c\n1,2,3\n4,\"x\"y,6\n", 3, "a quote out of place"},
      {"fields.csv", "a,b,c\n1,2,3\n4,5\n7,8,9\n", 3, "the record has 2 fields, the header 3"},
      {"open.csv", "a,b,c\n1,2,3\n4,\"5,6\n7,8,9\n", 4, "a quoted field is not closed"},
      {"late.csv", "a,b,c\n" + good + "1,2\"3,4\n" + good, 50002, "a quote out of place"},
      {"latefields.csv", "a,b,c\n" + good + "1,2,3,4\n" + good, 50002, "the record has 4 fields"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = File(c.name, c.bytes);
    const std::string start =
        "error EDatabaseError: Malformed CSV file '" + file + "' at line " + std::to_string(c.line) + ": ";
    // The select's condition matches no record, so no row can come before the error.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"count", "--threads", "1", "--table", file, "a <> ''"},
          {"count", "--threads", "8", "--table", file, "a <> ''"},
          {"count", "--table", file, ""},
          {"select", "--table", file, "--columns", "a", "a = 'none'"}}) {
      const Outcome r = Quor(args);
      EXPECT_EQ(r.status, 1) << args[0];
      // The error line, on standard output for a count, on standard error for a select
      // (after its header), and no count.
      const std::string& lines = args[0] == "count" ? r.out : r.err;
      // Searching backwards from position 0 can match only at the start, so this is a test for a
      // prefix.
      EXPECT_EQ(lines.rfind(start, 0), 0u) << lines;
      EXPECT_NE(lines.find(c.reason), std::string::npos) << lines;
      // The first line break is also the last character, so the error is one line and no count
      // follows it. An empty text would pass this check alone, since size() - 1 wraps round to
      // npos, but it fails the prefix check above.
      EXPECT_EQ(lines.find('\n'), lines.size() - 1) << lines;
      if (args[0] == "select") {
        // The header written before the error has no digit, so a digit here would be a row.
        EXPECT_EQ(r.out.find_first_of("0123456789"), std::string::npos) << r.out;
      }
    }
  }
}

// What each format writes for texts with separators, quotes, tabs, line breaks and a
// NUL, for numbers, logicals, dates and nulls.
TEST_F(CsvTables, SelectWritesEveryFormat) {
  const std::string file = File("values.csv",
                                "id,words,amount,flag,born\n"
                                "1,\"a,\"\"b\"\"\",2.5,true,2024-01-02\n"
                                "22,\"tab\there\nnext\",,false,\n");
  const std::vector<std::string> columns = {
      "--columns", "id;words;amount;flag;born;Chr(0) + 'z'", "--table", file};
  auto select = [&](const std::string& format) {
    std::vector<std::string> args = {"select", "--format", format};
    args.insert(args.end(), columns.begin(), columns.end());
    args.push_back("");
    const Outcome r = Quor(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
  };
  // CSV quotes the cell and keeps its tab and line break as they are; only the text with a NUL is
  // escaped.
  EXPECT_EQ(select("csv"),
            "id,words,amount,flag,born,Chr(0) + 'z'\n"
            "1,\"a,\"\"b\"\"\",2.5,true,2024-01-02T00:00:00.000,\\x00z\n"
            "22,\"tab\there\nnext\",,false,,\\x00z\n");
  // TSV uses no quotes: a tab or line break inside a cell is written as an escape, so each record
  // stays on one line.
  EXPECT_EQ(select("tsv"),
            "id\twords\tamount\tflag\tborn\tChr(0) + 'z'\n"
            "1\ta,\"b\"\t2.5\ttrue\t2024-01-02T00:00:00.000\t\\x00z\n"
            "22\ttab\\there\\nnext\t\tfalse\t\t\\x00z\n");
  EXPECT_EQ(select("jsonl"),
            "{\"id\":1,\"words\":\"a,\\\"b\\\"\",\"amount\":2.5,\"flag\":true,"
            "\"born\":\"2024-01-02T00:00:00.000\",\"Chr(0) + 'z'\":\"\\u0000z\"}\n"
            "{\"id\":22,\"words\":\"tab\\there\\nnext\",\"amount\":\"\",\"flag\":false,"
            "\"born\":\"\",\"Chr(0) + 'z'\":\"\\u0000z\"}\n");
  // A column that is an expression computes a null field as an empty text; a field's
  // null is JSON's null.
  EXPECT_EQ(Json(file, {"--columns", "amount", "--format", "jsonl"}), "{\"amount\":2.5}\n{\"amount\":\"\"}\n");
  // Cuts off the first row. Without --columns the empty amount and date are fields, not
  // expressions, and so come out as null.
  EXPECT_EQ(Json(file).substr(Json(file).find('\n') + 1),
            "{\"id\":22,\"words\":\"tab\\there\\nnext\",\"amount\":null,\"flag\":false,"
            "\"born\":null}\n");
  // Widths are measured on the escaped text: the second words cell takes 15 characters, as many as
  // the dashes above it. Numbers are aligned to the right, other values to the left.
  EXPECT_EQ(select("table"),
            "id  words            amount  flag   born                     Chr(0) + 'z'\n"
            "--  ---------------  ------  -----  -----------------------  ------------\n"
            " 1  a,\"b\"               2.5  true   2024-01-02T00:00:00.000  \\x00z\n"
            "22  tab\\there\\nnext          false                           \\x00z\n");
  // The same of an SQLite table's select, as before: CSV by default.
  EXPECT_EQ(Quor({"select", "--columns", "id", "--table", file, ""}).out, "id\n1\n22\n");
  EXPECT_EQ(Quor({"select", "--format", "xml", "--table", file, ""}).status, 2);
}

// The limit counts selected rows, not records read: with n > 1000 and a limit of 3 the first
// thousand records use up none of it. A limit of 0 still writes the header, and a negative one is
// a usage error.
TEST_F(CsvTables, SelectStopsAfterTheLimit) {
  std::string bytes = "n\n";
  for (int i = 1; i <= 2000; ++i) bytes += std::to_string(i) + "\n";
  const std::string file = File("numbers.csv", bytes);
  EXPECT_EQ(Quor({"select", "--limit", "3", "--table", file, "n > 1000"}).out, "n\n1001\n1002\n1003\n");
  EXPECT_EQ(Quor({"select", "--limit", "0", "--table", file, ""}).out, "n\n");
  // Exactly five records match, so a limit equal to the number of matches must not drop the last
  // one.
  EXPECT_EQ(Quor({"select", "--limit", "5", "--format", "table", "--table", file, "n > 1995"}).out,
            "n\n----\n1996\n1997\n1998\n1999\n2000\n");
  EXPECT_EQ(Quor({"select", "--limit", "-1", "--table", file, ""}).status, 2);
}

// Progress goes to a terminal only: with standard error a file, a long count writes
// nothing there.
TEST_F(CsvTables, ShowNoProgressWhenStandardErrorIsNoTerminal) {
  std::string bytes = "n,t\n";
  for (int i = 0; i < 200000; ++i) bytes += std::to_string(i) + ",text\n";
  const std::string file = File("long.csv", bytes);
  // The runner sends standard error to a file, which is the condition this test needs.
  const Outcome r = Quor({"count", "--table", file, "n >= 0"});
  EXPECT_EQ(r.out, "200000\n");
  EXPECT_EQ(r.err, "");
}

}  // namespace
}  // namespace quor
