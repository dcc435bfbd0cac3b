// SPDX-License-Identifier: MIT
#pragma once

// Running the quor program of the build as a user does, from a shell.

#include <string>

namespace quor::testing {

// Quotes a text for the shell.
std::string ShellQuoted(const std::string& text);

// Runs `quor ARGUMENTS` (ARGUMENTS as written on a shell command line) and returns what it
// wrote on standard output, and on standard error too with `withErrors`.
std::string RunQuor(const std::string& arguments, bool withErrors = false);

}  // namespace quor::testing
