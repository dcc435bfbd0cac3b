// SPDX-License-Identifier: MIT
// quor eval keeps to --max-memory and --timeout while it computes one expression: the
// memory the process takes at its peak stays within the budget of its texts, and a long
// computation ends at its deadline.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/sanitized_build.h"

extern char** environ;

namespace quor {
namespace {

namespace fs = std::filesystem;

fs::path QuorProgram() {
  if (const char* dir = std::getenv("QUOR_BIN_DIR")) return fs::path(dir) / "quor";
  return fs::read_symlink("/proc/self/exe").parent_path() / "quor";
}

struct Finished {
  std::string output;  // standard output and standard error
  long peakKilobytes = 0;
};

// Runs quor with `args`, its two outputs into one file, and tells the peak of its
// resident memory (the child's own, from wait4).
Finished RunQuor(const std::vector<std::string>& args) {
  const fs::path out = fs::path(::testing::TempDir()) / ("quor_bounds_" + std::to_string(getpid()));
  const std::string program = QuorProgram().string();
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  pid_t pid = -1;
  Finished done;
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  EXPECT_EQ(spawned, 0) << program;
  if (spawned != 0) return done;
  int status = 0;
  rusage usage{};
  EXPECT_EQ(wait4(pid, &status, 0, &usage), pid);
  done.peakKilobytes = usage.ru_maxrss;
  std::ifstream in(out, std::ios::binary);
  done.output.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(out);
  return done;
}

const std::string kA = "StringOfChar('ab', 16000000)";  // 32,000,000 bytes
const std::string kB = "ChangeFileExt(" + kA + ", " + kA + ")";

// The expressions that built the most memory for the fewest characters, each with the
// error it ends with under a budget of 64 MB and under the default one (256 MB).
struct Worst {
  std::string expression;
  const char* within64;   // the error under --max-memory 64
  const char* within256;  // the error under the default budget; none: it fits
};

const char* const kMemory64 = "Expression needs more than 64 MB of memory";
const char* const kMemory256 = "Expression needs more than 256 MB of memory";
const char* const kTooLong = "Text result too long";

const Worst kWorst[] = {
    {"Length(ChangeFileExt(" + kB + ", " + kB + "))", kMemory64, kTooLong},
    {"Length(ChangeFileExt(ChangeFileExt(" + kA + ", " + kA + "), ChangeFileExt(" + kA + ", " + kA +
         ")))",
     kMemory64, kTooLong},
    {"Length(ExpandFileName(" + kB + " + " + kB + "))", kMemory64, kTooLong},
    {"Length(ExpandFileName(StringOfChar('a/', 30000000)) + ExpandFileName(StringOfChar('b/', 30000000)))",
     kMemory64, kMemory256},
    {"Length(StringOfChar(" + kA + ", 3))", kTooLong, kTooLong},
    {"Length(Concat(" + kA + ", " + kA + ", " + kA + "))", kMemory64, kTooLong},
    {"Length(" + kA + " + " + kA + " + " + kA + ")", kMemory64, kTooLong},
    {"Length(Replace('a', StringOfChar('a', 30000000), 'bb'))", kMemory64, nullptr},
    {"Length(FormatDateTime(StringOfChar('cx', 7000000), 1))", kMemory64, kTooLong},
    {"Length(AnsiUpperCase(StringOfChar('č', 30000000)))", kMemory64, nullptr},
    {"Length(QuotedStr(StringOfChar(Chr(39), 40000000)))", kTooLong, kTooLong},
    {"Length(Center('x', 70000000, 'y'))", kTooLong, kTooLong},
    {"Length(Insert(" + kA + ", " + kA + ", 3))", kMemory64, nullptr},
};

// The memory the process takes beyond its baseline stays within a tenth over the budget.
// Under a sanitizer the allocator keeps freed memory in quarantine and the resident size
// says nothing of the budget: there only the errors are checked.
TEST(EvalMemory, TheWorstExpressionsFailBeforeTheyPassTheBudget) {
  const long baseline = RunQuor({"eval", "--max-memory", "64", "1"}).peakKilobytes;
  for (const Worst& w : kWorst) {
    SCOPED_TRACE(w.expression);
    const Finished small = RunQuor({"eval", "--max-memory", "64", w.expression});
    EXPECT_NE(small.output.find(w.within64), std::string::npos) << small.output;
#if !defined(QUOR_TEST_SANITIZED)
    EXPECT_LE(small.peakKilobytes - baseline, 64 * 1024 * 11 / 10)
        << "peak " << small.peakKilobytes << " KB, baseline " << baseline << " KB";
#endif
    const Finished large = RunQuor({"eval", w.expression});
    if (w.within256)
      EXPECT_NE(large.output.find(w.within256), std::string::npos) << large.output;
    else
      EXPECT_EQ(large.output.rfind("integer ", 0), 0u) << large.output;
#if !defined(QUOR_TEST_SANITIZED)
    EXPECT_LE(large.peakKilobytes - baseline, 256 * 1024 * 11 / 10)
        << "peak " << large.peakKilobytes << " KB, baseline " << baseline << " KB";
#endif
  }
}

// eval ends at its deadline however long its one computation would take.
TEST(EvalDeadline, ALongComputationEndsWithTheTimeoutError) {
  std::string expression = "Length(StringOfChar('a', 60000000))";
  for (int i = 0; i < 100; ++i) expression += " + Length(StringOfChar('a', 60000000))";
  const Finished r = RunQuor({"eval", "--timeout", "0.2", expression});
  EXPECT_NE(r.output.find("Computation timed out"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace quor
