// SPDX-License-Identifier: MIT
#include "tests/pushdown/quor_program.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace quor::testing {

// Builds a shell command from the quoted program path and arguments the caller has already quoted,
// and gathers its output through a pipe.
std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // A quote cannot stand inside single quotes, so it closes them, adds an escaped one and reopens
  // them: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string RunQuor(const std::string& arguments, bool withErrors) {
  namespace fs = std::filesystem;
  // Without the variable, the folder of the running test program is used.
  const fs::path dir = std::getenv("QUOR_BIN_DIR")
                           ? fs::path(std::getenv("QUOR_BIN_DIR"))
                           : fs::read_symlink("/proc/self/exe").parent_path();
  const std::string command =
      ShellQuoted((dir / "quor").string()) + " " + arguments + (withErrors ? " 2>&1" : "");
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

}  // namespace quor::testing
