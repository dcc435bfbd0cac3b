// SPDX-License-Identifier: MIT
// quor functions [--group N]: the catalogue rows of one group, one line each:
// row number, name and call template separated by tabs, in row order.

#include <cstdio>

#include "catalogue/catalogue.h"
#include "cli/command.h"
#include "rtl/string_list.h"

namespace quor::cli {
namespace {

int RunFunctions(const std::vector<std::string>& args) {
  const ParsedArguments parsed = ParseArguments(args, {{"group", true}}, 0, 0);
  // Groups are numbered as the group lists number them: 1 all functions, 2 operators ...
  // 10 miscellaneous.
  int group = fnAll;
  if (parsed.Has("group"))
    group = ParseIntArgument(parsed.Value("group", ""), "the group", fnAll, fnMisc);

  TStrings names;
  FillFunctionNames(FnSet(TFnType(group)), names);
  for (const TStrings::Item& item : names.Items()) {
    std::printf("%d\t%s\t%s\n", item.Tag, ToUtf8(item.Text).c_str(),
                ToUtf8(FunctionCallTemplate(item.Tag)).c_str());
  }
  return 0;
}

const CommandRegistrar kFunctions{
    {"functions", "[--group N]",
     "List the built-in functions: row, name and call template",
     RunFunctions,
     "groups: 1 all (default), 2 operators, 3 text, 4 numeric, 5 date and time,\n"
     "        6 goniometric and geometric, 7 financial, 8 conversion, 9 files,\n"
     "        10 miscellaneous"}};

}  // namespace
}  // namespace quor::cli
