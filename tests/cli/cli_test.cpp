// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "catalogue/html_export.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// Runs the built quor program as a child process and checks its help, functions and html commands
// by output, exit status and written files. Run quotes the arguments for the shell, collects both
// output streams and returns them in an Outcome. Expected texts come partly from literals and
// partly from calling the catalogue in this process, so program and library must agree. The
// statuses checked are 0 for success, 1 for a failed command, with its error line on standard
// output, and 2 for bad usage, with the usage text on standard error.
struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// The program sits in QUOR_BIN_DIR when ctest runs us, and beside this test otherwise.
fs::path QuorProgram() {
  if (const char* dir = std::getenv("QUOR_BIN_DIR")) return fs::path(dir) / "quor";
  // On Linux this link names the running test binary, so the result does not depend on the working
  // directory.
  return fs::read_symlink("/proc/self/exe").parent_path() / "quor";
}

// Inside single quotes the shell expands nothing. A quote in the text has to close the string, add
// an escaped quote and open it again: it's becomes 'it'\''s'. An empty text gives '' and so still
// counts as an argument, which the case of an empty group number needs.
std::string ShellQuote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class QuorCli : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(QuorProgram())) << "no program at " << QuorProgram();
    std::string pattern = (fs::path(::testing::TempDir()) / "quor_cli_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // TearDown also runs when SetUp stopped at a failed assertion, and dir_ may then still be
    // empty.
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }

  // popen delivers standard output only, so standard error goes to a file in the test's folder.
  // The status stays -1 if the pipe cannot be opened or the shell does not exit normally.
  Outcome Run(const std::vector<std::string>& args) const {
    std::string command = ShellQuote(QuorProgram().string());
    for (const std::string& a : args) command += " " + ShellQuote(a);
    const fs::path errFile = dir_ / "stderr";
    command += " 2>" + ShellQuote(errFile.string());
    Outcome o;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return o;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) o.out.append(buffer, n);
    // pclose waits for the child to end, so the error file is complete when it is read below.
    const int raw = ::pclose(pipe);
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.err = ReadFile(errFile);
    return o;
  }

  // getline drops the line ends, and a final newline adds no empty entry, so 190 printed lines
  // give 190 elements.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  fs::path dir_;
};

TEST_F(QuorCli, HelpListsTheCommands) {
  Outcome o = Run({"--help"});
  EXPECT_EQ(o.status, 0);
  // The line break, the indent and the blank after the word pin an entry of the command list; the
  // word elsewhere in the help would not match.
  EXPECT_NE(o.out.find("\n  functions "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("\n  html "), std::string::npos) << o.out;

  o = Run({"html", "--help"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(Lines(o.out).at(0), "usage: quor html FILE [--style table|table-with-call|list|text]");
}

TEST_F(QuorCli, BadUsageExitsWithTwoAndPrintsUsageOnStderr) {
  // The group numbers 0 and 11 lie just outside the valid 1 to 10, "2x" has a tail after its
  // digits, and the twenty nines exceed 64 bits.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"bogus"},
      {"--bogus"},
      {"functions", "extra"},
      {"functions", "--group"},
      {"functions", "--group", "0"},
      {"functions", "--group", "11"},
      {"functions", "--group", "2x"},
      {"functions", "--group", ""},
      {"functions", "--group", "99999999999999999999"},
      {"functions", "--bogus"},
      {"html"},
      {"html", "a.html", "b.html"},
      {"html", "a.html", "--style", "tables"},
      {"html", "a.html", "--style"},
      {"html", "\xFF.html"},  // no UTF-8
  };
  for (const auto& args : cases) {
    std::string shown;
    // The brackets make an empty argument visible in a failure message: [functions][--group][].
    for (const auto& a : args) shown += "[" + a + "]";
    SCOPED_TRACE(shown);
    Outcome o = Run(args);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.out, "");
    EXPECT_NE(o.err.find("usage: quor"), std::string::npos) << o.err;
  }
  // The child shares this test's working directory, so a page written in spite of the bad usage
  // would appear here.
  EXPECT_FALSE(fs::exists("a.html"));
}

TEST_F(QuorCli, FunctionsListsEveryRowWithItsTemplate) {
  Outcome o = Run({"functions"});
  ASSERT_EQ(o.status, 0) << o.err;
  std::vector<std::string> lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 190u);
  EXPECT_EQ(lines[0], "1\t+\targument1 + argument2 + argument3 + ...");
  for (int row = 1; row <= 190; ++row) {
    TDefFun f;
    GetFunctionByIndex(row, f);
    EXPECT_EQ(lines[row - 1], std::to_string(row) + "\t" + f.Name + "\t" + FunctionCallTemplate(row));
  }
  // Group 1 is "All functions" and must give the same output as no group at all.
  EXPECT_EQ(Run({"functions", "--group", "1"}).out, o.out);
}

TEST_F(QuorCli, FunctionsOfOneGroup) {
  Outcome o = Run({"functions", "--group", "10"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.out,
            "14\tBetween\tBetween(Real,Real,Real)\n"
            "15\tBetweenStrings\tBetweenStrings(String,String,String)\n"
            "178\tCond\tCond(Boolean,?,?)\n"
            "179\tSysErrorMessage\tSysErrorMessage(Integer)\n"
            "180\tGetLocaleStr\tGetLocaleStr(Integer,Integer)\n");
  o = Run({"functions", "--group=2"});
  std::vector<std::string> lines = Lines(o.out);
  ASSERT_EQ(lines.size(), 16u);
  // Index 13 holds row 16: rows 1 to 13 fill indexes 0 to 12, and 14 and 15 belong to another
  // group.
  EXPECT_EQ(lines[13], "16\tnot\tnot Argument");
}

TEST_F(QuorCli, HtmlWritesThePageInEachStyle) {
  // nullptr means that the option is left out, which must give the table style.
  const std::pair<const char*, TQuorHtml> styles[] = {
      {nullptr, fnQuorHtmlTable},
      {"table", fnQuorHtmlTable},
      {"table-with-call", fnQuorHtmlTableWithCall},
      {"list", fnQuorHtmlList},
      {"text", fnQuorHtmlText},
  };
  // All styles write to the same file, so each run after the first also replaces an existing page.
  const fs::path file = dir_ / "fn.html";
  for (auto [name, style] : styles) {
    SCOPED_TRACE(name ? name : "default");
    std::vector<std::string> args = {"html", file.string()};
    if (name) args.insert(args.end(), {"--style", name});
    Outcome o = Run(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, "");
    std::string page;
    for (const std::string& line : FunctionHTMLLines(style)) page += line + "\r\n";
    EXPECT_EQ(ReadFile(file), page);
  }
}

TEST_F(QuorCli, HtmlFailureIsReportedAsAnErrorLine) {
  const std::string file = (dir_ / "missing" / "fn.html").string();
  Outcome o = Run({"html", file});
  EXPECT_EQ(o.status, 1);
  // The failure is an answer of the command and is printed on standard output, unlike a usage
  // error.
  EXPECT_EQ(o.out, "error EFCreateError: Cannot create file " + file + "\n");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

TEST_F(QuorCli, HtmlFileNameIsConvertedBackForTheFileSystem) {
  // "č" has a code page 1250 byte; the file must still bear its UTF-8 name.
  const fs::path file = dir_ / "\xC4\x8D.html";
  Outcome o = Run({"html", file.string(), "--style", "text"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(file));
}

}  // namespace
}  // namespace quor
