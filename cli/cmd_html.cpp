// SPDX-License-Identifier: MIT
// quor html FILE [--style table|table-with-call|list|text]: writes the function list as an
// HTML page (UTF-8, CR LF lines).

#include "catalogue/html_export.h"
#include "cli/command.h"

namespace quor::cli {
namespace {

struct StyleName {
  const char* Name;
  TQuorHtml Style;
};
constexpr StyleName kStyles[] = {
    {"table", fnQuorHtmlTable},
    {"table-with-call", fnQuorHtmlTableWithCall},
    {"list", fnQuorHtmlList},
    {"text", fnQuorHtmlText},
};

TQuorHtml StyleNamed(const std::string& name) {
  for (const StyleName& s : kStyles)
    if (name == s.Name) return s.Style;
  throw UsageError("unknown style '" + name + "'");
}

int RunHtml(const std::vector<std::string>& args) {
  const ParsedArguments parsed = ParseArguments(args, {{"style", true}}, 1, 1);
  const TQuorHtml style = StyleNamed(parsed.Value("style", "table"));
  CreateFunctionHTML(FromUtf8Argument(parsed.Positional[0], "the file name"), style);
  return 0;
}

const CommandRegistrar kHtml{{"html", "FILE [--style table|table-with-call|list|text]",
                              "Write the function list to FILE as an HTML page",
                              RunHtml}};

}  // namespace
}  // namespace quor::cli
