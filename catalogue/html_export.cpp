// SPDX-License-Identifier: MIT
#include "catalogue/html_export.h"

#include "catalogue/atomic_file.h"
#include "catalogue/catalogue.h"
#include "rtl/exceptions.h"
#include "rtl/string_list.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Builds the function catalogue as an HTML page and writes it to a file. FunctionHTMLLines lays
// down the head, opens the outer table or list, lets AddGroupBlocks fill it group by group and
// closes what it opened. GroupHeading and FunctionLine supply the markup for one heading and one
// function, and both depend on the style, so their tags have to match. CreateFunctionHTML joins
// the lines and hands the finished text over in one piece.
constexpr const char* SQuorHtmlBadStyle = "Invalid style of the function page (%d)";
constexpr const char* kHtmlTitle = "List of functions supporting library QUOR.";

bool IsTableStyle(TQuorHtml style) {
  return style == fnQuorHtmlTable || style == fnQuorHtmlTableWithCall;
}

// The colspan has to equal the number of cells FunctionLine writes per row: name and description
// make 2, the call template a third. In the list style the heading leaves an OL open, which
// AddGroupBlocks closes after the group's last function.
std::string GroupHeading(TQuorHtml style, const std::string& name, int count) {
  if (IsTableStyle(style)) {
    const int columns = style == fnQuorHtmlTableWithCall ? 3 : 2;
    return Format("<TR><TD colspan=%d>&nbsp;</TD></TR>", columns) +
           "<TR align=\"center\" valign=\"bottom\" bgcolor=\"Yellow\">" +
           Format("<TD colspan=%d>", columns) +
           Format("<B>%s</B>(%d)", name.c_str(), count) + "</TD></TR>";
  }
  return Format("<BR><LI><B>%s</B>(%d)<OL>", name.c_str(), count);
}

std::string FunctionLine(TQuorHtml style, int row) {
  TDefFun f;
  GetFunctionByIndex(row, f);
  switch (style) {
    case fnQuorHtmlTable:
    case fnQuorHtmlTableWithCall: {
      std::string line = "<TR valign=\"top\"><TD><B>" + f.Name + "</B></TD><TD>" +
                         f.Description + "</TD>";
      if (style == fnQuorHtmlTableWithCall)
        line += "<TD>" + FunctionCallTemplate(row) + "</TD>";
      return line + "</TR>";
    }
    case fnQuorHtmlList:
      return "<LI><B>" + f.Name + "</B>-" + f.Description;
    // The text style leaves the switch for the return below it, which ends the line with BR
    // because no list or table separates the entries.
    case fnQuorHtmlText:
      break;
  }
  return "<B>" + f.Name + "</B>-" + f.Description + "<BR>";
}

void AddGroupBlocks(TQuorHtml style, std::vector<std::string>& lines) {
  TStrings groups;
  FillGroupNames(groups);
  TStrings functions;
  // The first group entry is "All functions", which would repeat the whole catalogue.
  for (int g = 1; g < groups.Count(); ++g) {
    // The entry's object is the group's ordinal, which FnSet turns into a set of that one group:
    // ordinal 3 gives 1 << 3 = 8.
    FillFunctionNames(FnSet(TFnType(groups.Objects(g))), functions);
    // A group without functions gets neither heading nor closing tag.
    if (functions.Count() == 0) continue;
    if (style != fnQuorHtmlText)
      lines.push_back(GroupHeading(style, groups.Strings(g), functions.Count()));
    for (const auto& item : functions.Items()) lines.push_back(FunctionLine(style, item.Tag));
    if (style == fnQuorHtmlList) lines.push_back("</OL>");
  }
}

}  // namespace

std::vector<std::string> FunctionHTMLLines(TQuorHtml style) {
  // A style read from a control or a file may be out of range; a page of mixed styles
  // would be worse than an error.
  if (style > fnQuorHtmlText) throw Exception(Format(SQuorHtmlBadStyle, int(style)));
  std::vector<std::string> lines = {
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">",
      "<HTML>",
      "<HEAD>",
      "<meta charset=\"utf-8\">",
      std::string("<meta name=\"GENERATOR\" content=\"VORAN Quor components ") +
          kQuorWebAddress + "\">",
      std::string("<TITLE>") + kHtmlTitle + "</TITLE>",
      "</HEAD>",
      "<BODY bgColor=\"D0F0D0\">",
      std::string("<H2 align=\"center\">") + kHtmlTitle + "</H2>",
      "<HR>",
  };
  if (IsTableStyle(style)) lines.push_back("<TABLE>");
  if (style == fnQuorHtmlList) lines.push_back("<OL>");
  AddGroupBlocks(style, lines);
  if (IsTableStyle(style)) lines.push_back("</TABLE>");
  if (style == fnQuorHtmlList) lines.push_back("</OL>");
  lines.push_back("<HR>");
  lines.push_back("</BODY>");
  lines.push_back("</HTML>");
  return lines;
}

void CreateFunctionHTML(const std::string& fileName, TQuorHtml style) {
  // The whole page is built before the file is touched.
  std::string page;
  // A bad style throws here, before ReplaceFileContents is reached.
  for (const std::string& line : FunctionHTMLLines(style)) {
    page += line;
    page += "\r\n";
  }
  ReplaceFileContents(fileName, page);
}

}  // namespace quor
