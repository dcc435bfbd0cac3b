// SPDX-License-Identifier: MIT
// The expression commands of the quor program: eval, count, select and integral, run as
// a user runs them.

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

#include "tests/sqlite_file.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// Runs the expression commands of quor through the shell and compares the printed lines and the
// exit status. Quor builds the command line, feeds the standard input from a temporary file and
// discards standard error, so the tests see just what a script would read. Errors in an expression
// appear on standard output with status 1, bad usage gives status 2 and no output. Tests on the
// sample table derive from TableCommands and are skipped when it is absent; the others that need a
// table create their own SQLite file, named with the process id, and remove it at the end.
fs::path BinDir() {
  if (const char* dir = std::getenv("QUOR_BIN_DIR")) return dir;
  return fs::read_symlink("/proc/self/exe").parent_path();
}

// Expressions are full of quotes, blanks and signs such as * and >, which the shell must not
// interpret. An inner quote is written as '\'', so that StrToCurr('2.5') arrives unchanged.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs quor with the arguments, a locale (C unless given) and `input` on its standard
// input.
Outcome Quor(const std::vector<std::string>& args, const std::string& input = {},
             const std::string& locale = "C") {
  const fs::path in = fs::path(::testing::TempDir()) / ("quor_eval_in_" + std::to_string(::getpid()));
  const fs::path err = fs::path(::testing::TempDir()) / ("quor_eval_err_" + std::to_string(::getpid()));
  std::ofstream(in, std::ios::binary) << input;
  std::string command = "LC_ALL=" + Quote(locale) + " " + Quote((BinDir() / "quor").string());
  for (const std::string& a : args) command += " " + Quote(a);
  command += " <" + Quote(in.string()) + " 2>" + Quote(err.string());
  Outcome r;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  const int raw = ::pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream errors(err, std::ios::binary);
  r.err.assign(std::istreambuf_iterator<char>(errors), {});
  fs::remove(in);
  fs::remove(err);
  return r;
}

std::string Sample() { return (BinDir() / "PLANETKY.DB").string(); }

class EvalCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(BinDir() / "quor")) << "no program in " << BinDir();
  }
};

TEST_F(EvalCommand, ResultLines) {
  // Each line gives the kind of the value and then its text. 2147483647 + 1 leaves the 32-bit
  // integers and becomes real, 7/2 is real even with integer operands, and 0.1+0.2 is printed with
  // enough digits to read back the same double. Currency shows four decimals. In a text,
  // backslashes and control characters are escaped, so a result stays on one line.
  struct Case {
    const char* expression;
    const char* line;
  } cases[] = {
      {"1+2*3", "integer 7"},
      {"2147483647 + 1", "real 2147483648"},
      {"7/2", "real 3.5"},
      {"0.1+0.2", "real 0.30000000000000004"},
      {"1e20*10", "real 1e+21"},
      {"StrToCurr('2.5')", "currency 2.5000"},
      {"-StrToCurr('0.0001')", "currency -0.0001"},
      {"{24.12.1999 18:30}", "date 1999-12-24T18:30:00.000"},
      {"{1.1.1800}", "date 1800-01-01T00:00:00.000"},
      {"1 < 2", "logical true"},
      {"not True", "logical false"},
      {"Null", "null"},
      {"", "empty"},
      {"'ab' + 1", "text ab1"},
      {"'a\\b\tc'", "text a\\\\b\\tc"},
      {"'\xC5\xBDlu\xC5\xA5'", "text \xC5\xBDlu\xC5\xA5"},  // UTF-8 in, UTF-8 out
      {"Chr(1) + Chr(13) + Chr(10)", "text \\x01\\r\\n"},
      {"'abc' * 2", "empty"},
  };
  for (const auto& c : cases) {
    const Outcome r = Quor({"eval", c.expression});
    EXPECT_EQ(r.out, std::string(c.line) + "\n") << c.expression;
    // "null" and "empty" are results as well, not failures, so the status is 0 for them too.
    EXPECT_EQ(r.status, 0) << c.expression;
  }
}

TEST_F(EvalCommand, ErrorLines) {
  // The position counts from 1 and points at the last character of the name: 3 for "Abc". Dates in
  // braces are read as day, month, year, so {31.2.2000} names a day that does not exist. Division
  // with / and with div raise different errors, and an overflow is an error rather than an
  // infinite result.
  struct Case {
    const char* expression;
    const char* line;
  } cases[] = {
      {"Abc", "error EQuorError: Error in position 3  : Unknown identifier \"Abc\""},
      {"1/0", "error EZeroDivide: Floating point division by zero"},
      {"1 div 0", "error EDivByZero: Division by zero"},
      {"1e308*10", "error EOverflow: Floating point overflow"},
      {"{31.2.2000}", "error EConvertError: '31.2.2000' is not a valid date and time"},
      {"{1.1.20245}", "error EConvertError: '1.1.20245' is not a valid date and time"},
      {"{1.1.0020245}", "error EConvertError: '1.1.0020245' is not a valid date and time"},
      {"T.x", "error EQuorError: Error in position 3  : Nezn\xC3\xA1my identifik\xC3\xA1tor \"x\""},
  };
  for (const auto& c : cases) {
    const Outcome r = Quor({"eval", c.expression});
    EXPECT_EQ(r.out, std::string(c.line) + "\n") << c.expression;
    EXPECT_EQ(r.status, 1) << c.expression;
  }
}

TEST_F(EvalCommand, Options) {
  EXPECT_EQ(Quor({"eval", "--strict", "'abc' * 2"}).out,
            "error EQuorError: Invalid variant type conversion\n");
  // A number in parentheses is an accounting form the conversion does not take.
  EXPECT_EQ(Quor({"eval", "--strict", "'(-5)' * 1"}).out,
            "error EQuorError: Invalid variant type conversion\n");
  EXPECT_EQ(Quor({"eval", "--strict", "'-5' * 1"}).out, "real -5\n");
  EXPECT_EQ(Quor({"eval", "--no-force-string", "'2' + 1"}).out, "real 3\n");
  EXPECT_EQ(Quor({"eval", "--var", "x=2", "--var=y=x*3", "y + x"}).out, "integer 8\n");
  EXPECT_EQ(Quor({"eval", "--var", "s='a;b'", "s"}).out, "text a;b\n");
  // A five-digit year is refused, not read as a year and an hour.
  EXPECT_EQ(Quor({"eval", "--strict", "StrToDateTime('1/1/20245')"}).out,
            "error EQuorError: '1/1/20245' is not a valid date and time\n");
  EXPECT_EQ(Quor({"eval", "--strict", "StrToDateTime('1/1/2024 5')"}).out,
            "date 2024-01-01T05:00:00.000\n");
  // Bad usage exits with 2 and prints nothing on standard output.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"eval"}, {"eval", "1", "2"}, {"eval", "--var", "x", "1"},
        {"eval", "--var", "1x=2", "1"}, {"eval", "--bogus", "1"}, {"eval", "--record", "1", "1"},
        {"count", "1"}, {"eval", "'\xE0\x80\xAF'"} /* an overlong form of "/" */}) {
    const Outcome r = Quor(args);
    EXPECT_EQ(r.status, 2) << args.back();
    EXPECT_EQ(r.out, "") << args.back();
  }
}

TEST_F(EvalCommand, LocaleSettings) {
  // Numbers in expressions use "." unless the locale's separator is asked for; results
  // are printed the same way whatever the locale.
  EXPECT_EQ(Quor({"eval", "1.5 + 1"}, "", "de_DE.UTF-8").out, "real 2.5\n");
  EXPECT_EQ(Quor({"eval", "--decimal-separator", "1,5 + 1"}, "", "de_DE.UTF-8").out, "real 2.5\n");
  // Turning a number into text inside an expression does follow the locale, so the comma appears
  // here although the printed form of a real result always has a point.
  EXPECT_EQ(Quor({"eval", "'a' + 1.5"}, "", "de_DE.UTF-8").out, "text a1,5\n");
  EXPECT_EQ(Quor({"eval", "'a' + 1.5"}).out, "text a1.5\n");
}

TEST_F(EvalCommand, LinesFromStandardInput) {
  // A single "-" makes each input line an expression of its own. The input mixes CR LF and LF
  // ends, and the empty line must still give a result line, so that output lines can be matched to
  // input lines.
  const Outcome r = Quor({"eval", "-"}, "1+1\r\nAbc\n\n'x'\n1 2\n");
  EXPECT_EQ(r.out,
            "integer 2\n"
            "error EQuorError: Error in position 3  : Unknown identifier \"Abc\"\n"
            "empty\n"
            "text x\n"
            "error EQuorError: Error in position 3  : Expression without end ...\n");
  // Errors are reported in their lines and do not stop the run, so the status is 0 although two
  // lines failed.
  EXPECT_EQ(r.status, 0);
}

TEST_F(EvalCommand, Integral) {
  EXPECT_EQ(Quor({"integral", "X*X", "0", "2", "1"}).out, "real 0\n");
  // The sum takes the value at the left end of each step. From 1 to 3 in 2 steps the width is 1
  // and the result 1 + 2 = 3, not the exact 4. For the same reason X*X from 0 to 2 in one step
  // gives 0 * 2 = 0.
  EXPECT_EQ(Quor({"integral", "X", "1", "3", "2"}).out, "real 3\n");
  EXPECT_EQ(Quor({"integral", "T*2", "1", "1", "5", "--var", "T"}).out, "real 0\n");
  // The width is 0.5 and the left values are 0 and 1, which gives 0.5 * (0 + 1) = 0.5.
  EXPECT_EQ(Quor({"integral", "T*2", "0", "1", "2", "--var", "T"}).out, "real 0.5\n");
  // Without --var the variable is named X, so Y is unknown.
  EXPECT_EQ(Quor({"integral", "Y*2", "0", "1", "2"}).out,
            "error EQuorError: Error in position 1  : Unknown identifier \"Y\"\n");
  EXPECT_EQ(Quor({"integral", "X", "a", "1", "2"}).status, 2);
  // The number of steps must be whole; a fraction is a usage error and is not rounded.
  EXPECT_EQ(Quor({"integral", "X", "0", "1", "1.5"}).status, 2);
}

TEST_F(EvalCommand, NoFilesRefusesTheFunctionsWithFilesDisksAndTheSystem) {
  // The first three cases run without the option and show that the functions work when they are
  // allowed. The refusal gives the position where the name ends and the name in the catalogue's
  // spelling: diskfree is reported as DiskFree at 8.
  struct Case {
    std::vector<std::string> args;
    const char* out;
    int status;
  } cases[] = {
      {{"eval", "FileExists('/')"}, "logical false\n", 0},  // a directory is no file
      {{"eval", "ExtractFileExt('a.txt')"}, "text .txt\n", 0},
      {{"eval", "DiskFree(0) > 0"}, "logical true\n", 0},
      {{"eval", "--no-files", "FileExists('/etc/shadow')"},
       "error EQuorError: Error in position 10  : Function not allowed: FileExists\n", 1},
      {{"eval", "--no-files", "FileSearch('passwd','/etc')"},
       "error EQuorError: Error in position 10  : Function not allowed: FileSearch\n", 1},
      {{"eval", "--no-files", "diskfree(0)"},
       "error EQuorError: Error in position 8  : Function not allowed: DiskFree\n", 1},
      {{"eval", "--no-files", "SysErrorMessage(2)"},
       "error EQuorError: Error in position 15  : Function not allowed: SysErrorMessage\n", 1},
      {{"eval", "--no-files", "Length('abc') + 1"}, "integer 4\n", 0},
      // The variables are computed under the option as well.
      {{"eval", "--no-files", "--var", "x=DiskSize(0)", "1"},
       "error EQuorError: Error in position 8  : Function not allowed: DiskSize\n", 1},
      {{"integral", "--no-files", "X+GetFileSize('/etc/passwd')", "0", "1", "2"},
       "error EQuorError: Error in position 13  : Function not allowed: GetFileSize\n", 1},
      {{"integral", "--no-files", "X", "0", "2", "2"}, "real 1\n", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome r = Quor(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
  }
  // Each line read from the standard input is refused on its own.
  EXPECT_EQ(Quor({"eval", "--no-files", "-"}, "FileAge('/etc/passwd')\n1+1\n").out,
            "error EQuorError: Error in position 7  : Function not allowed: FileAge\n"
            "integer 2\n");
  EXPECT_NE(Quor({"eval", "--help"}).out.find(
                "  --no-files            refuse the functions with files, disks and the system\n"),
            std::string::npos);
  EXPECT_NE(Quor({"integral", "--help"}).out.find("[--no-files]"), std::string::npos);
}

class TableCommands : public EvalCommand {
 protected:
  void SetUp() override {
    EvalCommand::SetUp();
    // A skip in SetUp keeps the test body from running, so a missing sample table shows as skipped
    // and not as a series of failures.
    if (!fs::exists(Sample())) GTEST_SKIP() << "no sample table " << Sample();
  }
};

// The comparison of a field with a number travels as SQL with the number as a parameter;
// the rest stays with Quor. Counts and selected rows are the same either way.
TEST_F(TableCommands, CountAndSelectPushTheTranslatablePartDown) {
  const std::string condition = "Planet > 500 and Length(Name) > 3";
  EXPECT_EQ(Quor({"count", "--table", Sample(), "--explain", condition}).out,
            "SQL: SELECT * FROM (SELECT rowid AS rowid, * FROM \"PLANETKY\" WHERE "
            "(CASE typeof(\"PLANET\") WHEN 'integer' THEN CAST(\"PLANET\" AS REAL) > ?101 "
            "WHEN 'null' THEN 0 ELSE 1 END))\n"
            "?101 = integer 500\n"
            "kept: (Length(Name) > 3)\n");
  EXPECT_EQ(Quor({"select", "--table", Sample(), "--no-pushdown", "--explain", condition}).out,
            "SQL: SELECT * FROM \"PLANETKY\"\nkept: " + condition + "\n");
  // The kept part is Quor text that compiles again, whatever quotes its texts hold.
  EXPECT_EQ(Quor({"count", "--table", Sample(), "--explain",
                  "Planet > 1 and Pos(\"it's\", Name) + Pos('a\"' + \"'\", Name) > 0"})
                .out,
            "SQL: SELECT * FROM (SELECT rowid AS rowid, * FROM \"PLANETKY\" WHERE "
            "(CASE typeof(\"PLANET\") WHEN 'integer' THEN CAST(\"PLANET\" AS REAL) > ?101 "
            "WHEN 'null' THEN 0 ELSE 1 END))\n"
            "?101 = integer 1\n"
            "kept: ((Pos(\"it's\", Name) + Pos(('a\"' + \"'\"), Name)) > 0)\n");
  const Outcome pushed = Quor({"count", "--table", Sample(), condition});
  EXPECT_EQ(pushed.out, Quor({"count", "--table", Sample(), "--no-pushdown", condition}).out);
  EXPECT_EQ(pushed.out, "3296\n");
  const std::vector<std::string> columns = {"select", "--table", Sample(), "--columns",
                                            "Planet;Name", "Planet < 4 and Name >= 'C'"};
  std::vector<std::string> unpushed = columns;
  unpushed.insert(unpushed.begin() + 1, "--no-pushdown");
  EXPECT_EQ(Quor(columns).out, "Planet,Name\n1,Ceres\n2,Pallas\n3,Juno\n");
  EXPECT_EQ(Quor(unpushed).out, Quor(columns).out);
}

TEST_F(TableCommands, Count) {
  EXPECT_EQ(Quor({"count", "--table", Sample(),
                  "Between(Planet,5,10) or Between(Planet,500,510)"}).out,
            "17\n");
  EXPECT_EQ(Quor({"count", "--table", Sample(), ""}).out, "7099\n");
  // A condition of blanks only is no condition either, whether sent to the database or not.
  for (const char* blank : {" ", "\t", "  \n "}) {
    EXPECT_EQ(Quor({"count", "--table", Sample(), blank}).out, "7099\n");
    EXPECT_EQ(Quor({"count", "--table", Sample(), "--no-pushdown", blank}).out, "7099\n");
    EXPECT_EQ(Quor({"count", "--table", Sample(), "--explain", blank}).out,
              Quor({"count", "--table", Sample(), "--explain", ""}).out);
    EXPECT_EQ(Quor({"select", "--table", Sample(), "--columns", "Planet", blank}).out,
              Quor({"select", "--table", Sample(), "--columns", "Planet", ""}).out);
  }
  EXPECT_EQ(Quor({"eval", " "}).out, Quor({"eval", ""}).out);
  EXPECT_EQ(Quor({"count", "--table", Sample() + ":PLANETKY", "Planet = 1"}).out, "1\n");
  EXPECT_EQ(Quor({"count", "--table", Sample(), "--no-dataset", "Planet = 1"}).out,
            "error EQuorError: Error in position 6  : Unknown identifier \"Planet\"\n");
  // An incomplete condition counts nothing.
  EXPECT_EQ(Quor({"count", "--table", Sample(), "Planet >"}).out,
            "error EQuorError: Error in position 9  : Missing operand.\n");
  // A guard before a division keeps the records it leaves out from dividing.
  EXPECT_EQ(Quor({"count", "--table", Sample(), "(Planet-5) <> 0 and 10/(Planet-5) > 0"}).out,
            "3803\n");
  EXPECT_EQ(Quor({"count", "--table", Sample(), "Cond(Planet <> 5, 10/(Planet-5), 0) > 0"}).out,
            "3803\n");
  EXPECT_EQ(Quor({"count", "--table", Sample() + ":NOSUCH", "1"}).status, 1);
}

// Tables as users make them: a view, a table without rowid, an integer beyond 32 bits.
TEST_F(EvalCommand, ViewsAndTablesWithoutRowid) {
  const fs::path file =
      fs::path(::testing::TempDir()) / ("quor_orders_" + std::to_string(::getpid()) + ".db");
  // Removes what an interrupted run with the same process id may have left; CREATE TABLE would
  // fail on it.
  fs::remove(file);
  testing::RunSqlOnFile(
      file.string(),
      "CREATE TABLE orders (id INTEGER PRIMARY KEY, amount INTEGER, note TEXT) WITHOUT ROWID;"
      "INSERT INTO orders VALUES (1, 10, 'a'), (2, 3000000000, 'b'), (3, 50, NULL);"
      "CREATE VIEW big_orders AS SELECT * FROM orders WHERE amount > 20;");
  const std::string orders = file.string() + ":orders";
  const std::string view = file.string() + ":big_orders";
  EXPECT_EQ(Quor({"count", "--table", view, ""}).out, "2\n");
  // 3000000000 does not fit 32 bits. Cut down to that size it could not exceed 2147483647, and the
  // count would be 0.
  EXPECT_EQ(Quor({"count", "--table", view, "amount > 2147483647"}).out, "1\n");
  // The one match is the record whose note is NULL: a null field compares equal to the empty text.
  EXPECT_EQ(Quor({"count", "--table", orders, "note = ''"}).out, "1\n");
  // The large integer is written in the form of a real, 3e+09, and NULL as an empty cell.
  EXPECT_EQ(Quor({"select", "--table", orders, "id >= 2"}).out,
            "id,amount,note\n2,3e+09,b\n3,50,\n");
  fs::remove(file);
}

// --threads: a table held in memory counted on several threads counts what one thread
// counts, and an error names the first failing record in table order.
TEST_F(EvalCommand, CountOnThreads) {
  const fs::path file =
      fs::path(::testing::TempDir()) / ("quor_threads_" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  // 50,000 numbered records, enough for several chunks; the text is no number on records
  // 20,000 and 45,000.
  testing::RunSqlOnFile(
      file.string(),
      "CREATE TABLE t (n INTEGER PRIMARY KEY, s TEXT);"
      "WITH RECURSIVE k(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM k WHERE n < 50000) "
      "INSERT INTO t SELECT n, CASE n WHEN 20000 THEN 'x20000' WHEN 45000 THEN 'x45000' "
      "ELSE CAST(n AS TEXT) END FROM k;");
  const std::string table = file.string() + ":t";
  // "0" is accepted as a thread count and must give the same answers, while -1 is refused below.
  for (const char* threads : {"1", "2", "3", "0"}) {
    SCOPED_TRACE(threads);
    EXPECT_EQ(Quor({"count", "--table", table, "--no-pushdown", "--threads", threads,
                    "n mod 3 = 0 and Pos('7', s) > 0"})
                  .out,
              Quor({"count", "--table", table, "--no-pushdown", "--threads", "1",
                    "n mod 3 = 0 and Pos('7', s) > 0"})
                  .out);
    // Without strict the two texts that are no numbers simply do not count: 50000 - 2 = 49998.
    EXPECT_EQ(Quor({"count", "--table", table, "--threads", threads, "StrToInt(s) > 0"}).out,
              "49998\n");
    // Record 45000 lies in a later part of the table and may fail first when several threads run.
    // The error must still name 20000, the first in table order.
    EXPECT_EQ(Quor({"count", "--table", table, "--strict", "--threads", threads,
                    "StrToInt(s) > 0"})
                  .out,
              "error EQuorError: 'x20000' is not a valid integer value\n");
  }
  EXPECT_EQ(Quor({"count", "--table", table, "--threads", "-1", "1"}).status, 2);
  fs::remove(file);
}

// --timeout and --max-memory bound the runs of one command; bad values are usage errors.
TEST_F(TableCommands, TimeoutAndMemoryBounds) {
  // The deadline has passed before the first record, whatever the machine's speed.
  Outcome r = Quor({"count", "--table", Sample(), "--timeout", "0.000001", "Planet > 0"});
  EXPECT_EQ(r.out, "error EQuorError: Computation timed out\n");
  EXPECT_EQ(r.status, 1);
  // select has written its header line when the scan stops; the error goes to standard
  // error, out of the CSV.
  r = Quor({"select", "--table", Sample(), "--columns", "Name", "--timeout", "0.000001", "1"});
  EXPECT_EQ(r.out, "Name\n");
  EXPECT_EQ(r.err, "error EQuorError: Computation timed out\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(Quor({"integral", "--timeout", "0.000001", "X", "0", "1", "100000000"}).out,
            "error EQuorError: Computation timed out\n");
  EXPECT_EQ(Quor({"count", "--table", Sample(), "--timeout", "600", "Planet = 1"}).out, "1\n");

  EXPECT_EQ(Quor({"eval", "--max-memory", "1", "Length(StringOfChar('x', 2000000))"}).out,
            "error EQuorError: Expression needs more than 1 MB of memory\n");
  EXPECT_EQ(Quor({"eval", "--max-memory", "3", "Length(StringOfChar('x', 2000000))"}).out,
            "integer 2000000\n");
  EXPECT_EQ(Quor({"integral", "--max-memory", "1", "Length(StringOfChar('x', 2000000))*X", "0",
                  "1", "10"}).out,
            "error EQuorError: Expression needs more than 1 MB of memory\n");

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"eval", "--timeout", "0", "1"}, {"eval", "--timeout", "-1", "1"},
        {"eval", "--timeout", "soon", "1"}, {"eval", "--timeout", "nan", "1"},
        {"eval", "--max-memory", "0", "1"}, {"eval", "--max-memory", "1.5", "1"},
        {"integral", "--max-memory", "x", "X", "0", "1", "10"}}) {
    const Outcome r = Quor(args);
    EXPECT_EQ(r.status, 2) << args[1] << " " << args[2];
    EXPECT_EQ(r.out, "") << args[1] << " " << args[2];
  }
}

TEST_F(TableCommands, CountWithNoFiles) {
  EXPECT_EQ(Quor({"count", "--table", Sample(), "--no-files", "Planet = 1"}).out, "1\n");
  // The name is refused although the argument is a field, and the message is the same as in eval.
  EXPECT_EQ(Quor({"count", "--table", Sample(), "--no-files", "FileExists(Name)"}).out,
            "error EQuorError: Error in position 10  : Function not allowed: FileExists\n");
}

TEST_F(TableCommands, EvalOnARecord) {
  // Without --record the first record is used.
  EXPECT_EQ(Quor({"eval", "--table", Sample(), "Name"}).out, "text Ceres\n");
  EXPECT_EQ(Quor({"eval", "--table", Sample(), "--record", "2", "Planet * 10"}).out,
            "integer 20\n");
  // Records are counted from 1, so 0 is a usage error.
  EXPECT_EQ(Quor({"eval", "--table", Sample(), "--record", "0", "1"}).status, 2);
}

TEST_F(TableCommands, Select) {
  // Semicolons separate the columns, and each heading is the expression as it was typed. A heading
  // or cell that contains a comma is put in double quotes, as CSV requires.
  EXPECT_EQ(Quor({"select", "--table", Sample(), "--columns", "Planet;Name + ',' + 'x';Planet/4",
                  "Between(Planet, 1, 2)"}).out,
            "Planet,\"Name + ',' + 'x'\",Planet/4\n"
            "1,\"Ceres,x\",0.25\n"
            "2,\"Pallas,x\",0.5\n");
  const Outcome all = Quor({"select", "--table", Sample(), "Planet = 2"});
  ASSERT_EQ(all.status, 0);
  // Without --columns all fields are written. The 22 characters are the first three field names
  // with their commas, 7 + 8 + 7.
  EXPECT_EQ(all.out.substr(0, all.out.find('\n')).substr(0, 22), "PLANET,EQUINOX,EPOCHA,");
  EXPECT_NE(all.out.find("\n2,2000,2022-08-09T00:00:00.000,"), std::string::npos);
}

// An error of select goes to standard error, after the rows before it, and names the
// record (its number in the table, as --record counts) and the field or column it
// happened in; the rows on standard output stay a CSV file.
TEST_F(EvalCommand, SelectErrorsGoToStandardErrorAndNameTheRecord) {
  const std::string file = (fs::path(::testing::TempDir()) /
                            ("quor_select_errors_" + std::to_string(::getpid()) + ".db")).string();
  fs::remove(file);
  testing::RunSqlOnFile(file,
                        "CREATE TABLE m (id INTEGER, mass REAL, t TEXT);"
                        "INSERT INTO m VALUES (1, 1.5, '7'), (2, 9e999, '8'), (3, 2, 'x');");
  const std::string table = file + ":m";
  struct Case {
    std::vector<std::string> args;
    const char* out;
    const char* err;
  } cases[] = {
      {{"select", "--table", table, "1"}, "id,mass,t\n1,1.5,7\n",
       "error EOverflow: Floating point overflow (record 2, field mass)\n"},
      {{"select", "--table", table, "--columns", "id;mass", "--no-pushdown", "id <> 1"},
       "id,mass\n", "error EOverflow: Floating point overflow (record 2, column mass)\n"},
      // The database selected the records: the second record is the first it gave.
      {{"select", "--table", table, "--columns", "id;mass", "id <> 1"}, "id,mass\n",
       "error EOverflow: Floating point overflow (selected record 1, column mass)\n"},
      {{"select", "--table", table, "--strict", "--columns", "id;t*2", "1"},
       "id,t*2\n1,14\n2,16\n",
       "error EQuorError: Invalid variant type conversion (record 3, column t*2)\n"},
      {{"select", "--table", table, "--strict", "--columns", "id", "t*2 > 0"}, "id\n1\n2\n",
       "error EQuorError: Invalid variant type conversion (record 3, condition)\n"},
      // A condition that does not compile stops select before any line.
      {{"select", "--table", table, "id >"}, "",
       "error EQuorError: Error in position 5  : Missing operand.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome r = Quor(c.args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
  // Without --strict the failing cell is empty, and nothing is an error.
  const Outcome tolerant = Quor({"select", "--table", table, "--columns", "id;t*2", "1"});
  EXPECT_EQ(tolerant.status, 0);
  EXPECT_EQ(tolerant.out, "id,t*2\n1,14\n2,16\n3,\n");
  EXPECT_EQ(tolerant.err, "");
  fs::remove(file);
}

// A text holding a NUL character is written whole, escaped as in result lines; other texts
// are written as they are.
TEST_F(TableCommands, SelectWritesCellsWithANulCharacterEscaped) {
  // Escaping comes first and CSV quoting second. With a NUL in the text, a line feed becomes \n
  // and no longer calls for quotes, whereas a comma still does and a double quote is doubled.
  // Without a NUL the raw line feed stays and the cell is quoted because of it.
  struct Case {
    const char* column;
    const char* cell;
  } cases[] = {
      {"Name + Chr(0) + 'x'", "Ceres\\x00x"},
      {"Chr(0)", "\\x00"},
      {"Chr(0) + 'a\\b' + Chr(10)", "\\x00a\\\\b\\n"},
      {"Chr(0) + 'a,b'", "\"\\x00a,b\""},
      {"Chr(0) + '\"'", "\"\\x00\"\"\""},
      {"'a\\b' + Chr(10)", "\"a\\b\n\""},  // no NUL: as it is
  };
  for (const Case& c : cases) {
    // The cell stands between two plain columns, so text cut off at the NUL together with the rest
    // of the line would be noticed by the missing last field.
    const std::string columns = std::string("Planet;") + c.column + ";Planet";
    const Outcome r = Quor({"select", "--table", Sample(), "--columns", columns, "Planet = 1"});
    EXPECT_EQ(r.status, 0) << c.column;
    // Drops the heading line, so that only the single record is compared.
    const std::string rows = r.out.substr(r.out.find('\n') + 1);
    EXPECT_EQ(rows, std::string("1,") + c.cell + ",1\n") << c.column;
  }
}

TEST_F(EvalCommand, SelectWritesTextAndBlobFieldsWithANulCharacterWhole) {
  const std::string file = (fs::path(::testing::TempDir()) /
                            ("quor_select_nul_" + std::to_string(::getpid()) + ".db")).string();
  fs::remove(file);
  // The blob 6100625C holds the bytes a, NUL, b and a backslash, so its backslash is doubled in
  // the output. 415C is A and a backslash without a NUL and is written as it is.
  testing::RunSqlOnFile(file,
                        "CREATE TABLE T (ID INTEGER, NAME VARCHAR(20), DATA BLOB);"
                        "INSERT INTO T VALUES (1, 'a' || char(0) || 'b', X'6100625C');"
                        "INSERT INTO T VALUES (2, 'a\\b', X'415C');");
  EXPECT_EQ(Quor({"select", "--table", file + ":T", "1"}).out,
            "ID,NAME,DATA\n"
            "1,a\\x00b,a\\x00b\\\\\n"
            "2,a\\b,A\\\n");
  fs::remove(file);
}

}  // namespace
}  // namespace quor

namespace quor {
namespace {

// Names in several scripts, and one text whose bytes are no UTF-8 (a cut Cyrillic letter):
// it is counted and shown, its stray byte as the code page 1250 character.
TEST_F(EvalCommand, CountsOverMixedScripts) {
  const fs::path file =
      fs::path(::testing::TempDir()) / ("quor_people_" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  // The stray text is made from the bytes 41 and D0; D0 opens a two-byte UTF-8 character whose
  // second byte is absent.
  testing::RunSqlOnFile(file.string(),
                        "CREATE TABLE people (id INTEGER, customer TEXT);"
                        "INSERT INTO people VALUES (1, 'Иван'), (2, 'Петр'), (3, '王小明'),"
                        " (4, 'Петр'), (5, 'Jana'), (6, 'Петра'), (7, CAST(x'41D0' AS TEXT));");
  const std::string people = file.string() + ":people";
  EXPECT_EQ(Quor({"count", "--table", people, "customer='Петр'"}).out, "2\n");
  EXPECT_EQ(Quor({"count", "--table", people, "Pos('王',customer)>0"}).out, "1\n");
  // Length counts characters, not bytes. The four matches are Иван, Jana and Петр twice, although
  // the Cyrillic names take eight bytes each.
  EXPECT_EQ(Quor({"count", "--table", people, "Length(customer)=4"}).out, "4\n");
  EXPECT_EQ(Quor({"count", "--table", people, "AnsiUpperCase(customer)='ПЕТРА'"}).out, "1\n");
  // The byte D0 is Đ in code page 1250, so the stray text is shown as AĐ.
  EXPECT_EQ(Quor({"select", "--table", people, "--columns", "customer", "id >= 6"}).out,
            "customer\nПетра\nAĐ\n");
  // Chr takes its number from code page 1250, where 138 is Š, and the result can stand in one text
  // with Greek letters, which that code page does not have.
  EXPECT_EQ(Quor({"eval", "'Ελλάδα' + Chr(138)"}).out, "text ΕλλάδαŠ\n");
  fs::remove(file);
}

}  // namespace
}  // namespace quor
