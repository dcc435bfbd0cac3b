// SPDX-License-Identifier: MIT
#include "catalogue/html_export.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "rtl/exceptions.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// Checks the HTML page that lists the functions in four styles, first as lines in memory and then
// as a file. The tests on FunctionHTMLLines pin the page frame, the group headings, the order of
// the functions and their texts. The HtmlFile tests then take those same lines, joined with CR LF,
// as the bytes CreateFunctionHTML must write, so they judge only the writing. They also require
// that a failure raises EFCreateError and leaves the folder as it was.
const char* const kHeader[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
    "<HTML>",
    "<HEAD>",
    "<meta charset=\"utf-8\">",
    nullptr,  // the generator line, checked apart: the address is a build constant
    "<TITLE>List of functions supporting library QUOR.</TITLE>",
    "</HEAD>",
    "<BODY bgColor=\"D0F0D0\">",
    "<H2 align=\"center\">List of functions supporting library QUOR.</H2>",
    "<HR>",
};

// Indexed by the style's numeric value, so the order must follow TQuorHtml: table, table with
// call, list, text. The same first row, "+", appears in each; the second form adds a cell with the
// call template.
const char* const kFirstFunction[] = {
    "<TR valign=\"top\"><TD><B>+</B></TD><TD>Plus, counting the arguments (number or text)"
    "</TD></TR>",
    "<TR valign=\"top\"><TD><B>+</B></TD><TD>Plus, counting the arguments (number or text)"
    "</TD><TD>argument1 + argument2 + argument3 + ...</TD></TR>",
    "<LI><B>+</B>-Plus, counting the arguments (number or text)",
    "<B>+</B>-Plus, counting the arguments (number or text)<BR>",
};

// What differs between the styles. A nullptr marks a line that the style does not have, and the
// test then skips that position instead of expecting an empty line.
struct StyleCase {
  TQuorHtml style;
  size_t lineCount;
  const char* open;   // line 11, nullptr when the style has none
  const char* close;  // the line before the closing <HR>
  const char* operatorsHeading;
};

// The line counts follow from the layout. Text has 10 header lines, 190 functions and 3 footer
// lines, 203 in all. The tables add an opening line, a closing line and 9 group headings, which
// makes 214. The list has 9 lines more, 223, one for each group, whose heading opens a nested
// list.
const StyleCase kStyles[] = {
    {fnQuorHtmlTable, 214, "<TABLE>", "</TABLE>",
     "<TR><TD colspan=2>&nbsp;</TD></TR><TR align=\"center\" valign=\"bottom\" "
     "bgcolor=\"Yellow\"><TD colspan=2><B>Operators</B>(16)</TD></TR>"},
    {fnQuorHtmlTableWithCall, 214, "<TABLE>", "</TABLE>",
     "<TR><TD colspan=3>&nbsp;</TD></TR><TR align=\"center\" valign=\"bottom\" "
     "bgcolor=\"Yellow\"><TD colspan=3><B>Operators</B>(16)</TD></TR>"},
    {fnQuorHtmlList, 223, "<OL>", "</OL>", "<BR><LI><B>Operators</B>(16)<OL>"},
    {fnQuorHtmlText, 203, nullptr, nullptr, nullptr},
};

TEST(FunctionHtml, PageFrameAndFirstLinesInEveryStyle) {
  for (const StyleCase& c : kStyles) {
    SCOPED_TRACE(int(c.style));
    std::vector<std::string> lines = FunctionHTMLLines(c.style);
    // Must stop the test on a mismatch, because the checks below index the lines from both ends.
    ASSERT_EQ(lines.size(), c.lineCount);
    for (size_t i = 0; i < std::size(kHeader); ++i) {
      if (kHeader[i]) {
        EXPECT_EQ(lines[i], kHeader[i]) << i;
      }
    }
    EXPECT_EQ(lines[4], std::string("<meta name=\"GENERATOR\" content=\"VORAN Quor components ") +
                            kQuorWebAddress + "\">");

    // Index 10 is the first line after the header. next moves past the optional lines: in a table
    // the opening tag is at 10, the heading at 11 and the first function at 12, while in the text
    // style the function itself is at 10.
    size_t next = 10;
    if (c.open) {
      EXPECT_EQ(lines[next++], c.open);
    }
    if (c.operatorsHeading) {
      EXPECT_EQ(lines[next++], c.operatorsHeading);
    }
    EXPECT_EQ(lines[next], kFirstFunction[c.style]);

    // The footer is addressed from the end, so the same checks fit all line counts.
    const size_t n = lines.size();
    EXPECT_EQ(lines[n - 3], "<HR>");
    EXPECT_EQ(lines[n - 2], "</BODY>");
    EXPECT_EQ(lines[n - 1], "</HTML>");
    if (c.close) {
      EXPECT_EQ(lines[n - 4], c.close);
    }
  }
}

TEST(FunctionHtml, TextStyleHasOneLinePerRowAndNoHeadings) {
  std::vector<std::string> lines = FunctionHTMLLines(fnQuorHtmlText);
  // Ten header lines, 190 function lines, three footer lines.
  TStrings groups;
  FillGroupNames(groups);
  size_t i = 10;
  // Starts at 1 to pass over "All functions", which would list the whole table a second time.
  for (int g = 1; g < groups.Count(); ++g) {
    TStrings functions;
    FillFunctionNames(FnSet(TFnType(groups.Objects(g))), functions);
    // The page runs group by group, and by row number within a group. So "Between", row 14, comes
    // in the last group, after operators with higher row numbers.
    for (const auto& item : functions.Items()) {
      TDefFun f;
      GetFunctionByIndex(item.Tag, f);
      ASSERT_LT(i, lines.size());
      EXPECT_EQ(lines[i++], "<B>" + f.Name + "</B>-" + f.Description + "<BR>");
    }
  }
  // 10 header lines and 190 functions. Together with the rule checked next, this shows that
  // nothing stands between the last function and the footer.
  EXPECT_EQ(i, 200u);
  EXPECT_EQ(lines[i], "<HR>");
}

TEST(FunctionHtml, GroupHeadingsAndUnescapedText) {
  std::vector<std::string> table = FunctionHTMLLines(fnQuorHtmlTable);
  std::vector<std::string> list = FunctionHTMLLines(fnQuorHtmlList);
  // Compares whole lines, so surplus text before or after the expected content counts as a miss.
  auto contains = [](const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(contains(list, "<BR><LI><B>Text functions</B>(40)<OL>"));
  EXPECT_TRUE(contains(list, "<BR><LI><B>Different functions</B>(5)<OL>"));
  EXPECT_TRUE(contains(list, "<BR><LI><B>Date & Time</B>(24)<OL>"));  // bare ampersand
  EXPECT_TRUE(contains(list, "<LI><B>Between</B>-Accelerated test, if the number is between two values."));
  EXPECT_TRUE(contains(table, "<TR valign=\"top\"><TD><B><></B></TD><TD>Various</TD></TR>"));
  // The Slovak description stays in code page 1250.
  EXPECT_TRUE(contains(table, "<TR valign=\"top\"><TD><B>not</B></TD><TD>No (logick\xE1 neg\xE1"
                              "cia)</TD></TR>"));
  // "All functions" is an entry for choosing a group, not a group with rows of its own, so it must
  // not become a heading.
  for (const std::string& line : list) EXPECT_EQ(line.find("All functions"), std::string::npos);
}

TEST(FunctionHtml, EveryFunctionAppearsOnce) {
  std::vector<std::string> lines = FunctionHTMLLines(fnQuorHtmlTableWithCall);
  // A multiset keeps repeated names. A plain set would hide a function that is written twice.
  std::multiset<std::string> seen;
  // Matches the function rows but not the group headings, whose rows start with a different tag.
  const std::string prefix = "<TR valign=\"top\"><TD><B>";
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) != 0) continue;
    // Cuts out what lies between the prefix and the closing bold tag. The prefix has 24
    // characters, so for "Copy" the tag is found at 28 and the length is 28 - 24 = 4.
    seen.insert(line.substr(prefix.size(), line.find("</B>") - prefix.size()));
  }
  ASSERT_EQ(seen.size(), 190u);
  for (int row = 1; row <= FunctionCount(); ++row) {
    TDefFun f;
    GetFunctionByIndex(row, f);
    EXPECT_EQ(seen.count(f.Name), 1u) << f.Name;
  }
}

TEST(FunctionHtml, UnknownStyleIsRefused) {
  // The four styles have the values 0 to 3, so 4 is the first one past them.
  EXPECT_THROW(FunctionHTMLLines(TQuorHtml(4)), Exception);
  EXPECT_THROW(FunctionHTMLLines(TQuorHtml(255)), Exception);
}

// A fresh folder per test, removed afterwards.
class HtmlFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(::testing::TempDir()) / "quor_html_XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs a writable buffer, and the folder's real
    // name can be read from pattern only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    // Gives the owner full access first, since a folder without write permission could not be
    // emptied. The error codes keep a failed cleanup from throwing.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void Write(const fs::path& p, const std::string& bytes) {
    // The temporary stream is closed at the end of the statement, so the bytes are in the file
    // before the code under test opens it.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    // directory_iterator has no fixed order, so the names are sorted to make comparisons
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The exact bytes expected in the file: CR LF follows each line, the last one included.
  static std::string Page(TQuorHtml style) {
    std::string page;
    for (const std::string& line : FunctionHTMLLines(style)) page += line + "\r\n";
    return page;
  }
  fs::path dir_;
};

TEST_F(HtmlFile, WritesCrLfLinesAndReplacesAnOlderPage) {
  const fs::path file = dir_ / "fn.html";
  Write(file, std::string(100000, 'x'));  // longer than any page: nothing of it may stay
  CreateFunctionHTML(file.string(), fnQuorHtmlTableWithCall);
  EXPECT_EQ(Read(file), Page(fnQuorHtmlTableWithCall));

  CreateFunctionHTML(file.string(), fnQuorHtmlText);
  const std::string text = Read(file);
  EXPECT_EQ(text, Page(fnQuorHtmlText));
  // Nine characters are the seven of the closing tag plus CR and LF.
  EXPECT_EQ(text.substr(text.size() - 9), "</HTML>\r\n");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 203);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 203);
  EXPECT_EQ(Entries(), std::vector<std::string>{"fn.html"});  // no temporary file left
}

TEST_F(HtmlFile, ReplacedPageKeepsItsPermissions) {
  const fs::path file = dir_ / "fn.html";
  Write(file, "old");
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022 and from the 0600
  // of a mkstemp file, so it can survive only if it is carried over from the old page.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  CreateFunctionHTML(file.string(), fnQuorHtmlList);
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(HtmlFile, MissingFolderRaisesCreateErrorAndWritesNothing) {
  const std::string file = (dir_ / "missing" / "fn.html").string();
  // Caught by hand rather than with EXPECT_THROW because the message, which must contain the full
  // path, is checked too.
  try {
    CreateFunctionHTML(file, fnQuorHtmlTable);
    FAIL() << "no error";
  } catch (const EFCreateError& e) {
    EXPECT_EQ(e.Message(), "Cannot create file " + file);
  }
  EXPECT_TRUE(Entries().empty());
}

TEST_F(HtmlFile, FailuresLeaveTheFolderAsItWas) {
  // A folder of that name, a name ending in a separator, an empty name, a name with a NUL
  // byte and a name longer than the file system allows cannot become the page.
  fs::create_directory(dir_ / "fn.html");
  // The file inside makes the folder non-empty, so replacing or removing it would lose something
  // that the last check can notice.
  Write(dir_ / "fn.html" / "inside", "keep");
  // The name with a NUL is built as a std::string, so the byte survives. If it were cut there, a
  // file named "a" would appear and the Entries check would fail.
  for (const std::string& name : {(dir_ / "fn.html").string(), (dir_ / "x/").string(),
                                  std::string(), (dir_ / "a").string() + '\0' + "b",
                                  (dir_ / std::string(300, 'n')).string()}) {
    SCOPED_TRACE(name);
    EXPECT_THROW(CreateFunctionHTML(name, fnQuorHtmlTable), EFCreateError);
    EXPECT_EQ(Entries(), std::vector<std::string>{"fn.html"});
  }
  EXPECT_EQ(Read(dir_ / "fn.html" / "inside"), "keep");
}

}  // namespace
}  // namespace quor
