// SPDX-License-Identifier: MIT
// A replacement of a file's contents writes a new file, makes its bytes reach the disk, and
// only then renames it over the old one; when any of these fails the old file stays as it
// was and no temporary file is left.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/atomic_file.h"
#include "catalogue/file_calls.h"
#include "rtl/exceptions.h"

namespace quor {
namespace {

namespace fs = std::filesystem;

// The calls made through the table, in order: "write FD", "fsync FD", "close FD",
// "rename FROM TO". `failing` names the one call that fails instead of being made.
std::vector<std::string> calls;
std::string failing;

bool Fails(const std::string& call) {
  if (failing != call) return false;
  errno = EIO;
  return true;
}

ssize_t RecordedWrite(int fd, const void* bytes, size_t size) {
  calls.push_back("write " + std::to_string(fd));
  return Fails("write") ? -1 : SystemFileCalls().write(fd, bytes, size);
}
int RecordedFsync(int fd) {
  calls.push_back("fsync " + std::to_string(fd));
  return Fails("fsync") ? -1 : SystemFileCalls().fsync(fd);
}
int RecordedClose(int fd) {
  calls.push_back("close " + std::to_string(fd));
  return SystemFileCalls().close(fd);
}
int RecordedRename(const char* from, const char* to) {
  calls.push_back(std::string("rename ") + from + " " + to);
  return Fails("rename") ? -1 : SystemFileCalls().rename(from, to);
}

class AtomicFileCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_atomic_calls_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    file_ = dir_ + "/page.html";
    std::ofstream(file_) << "old";
    calls.clear();
    failing.clear();
    ReplacementFileCalls() = {RecordedWrite, RecordedFsync, RecordedClose, RecordedRename};
  }
  void TearDown() override {
    ReplacementFileCalls() = SystemFileCalls();
    fs::remove_all(dir_);
  }
  std::string Contents() const {
    std::ifstream in(file_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::vector<std::string> FolderNames() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
      names.push_back(entry.path().filename().string());
    return names;
  }

  std::string dir_, file_;
};

TEST_F(AtomicFileCalls, SyncsTheNewFileBeforeTheRename) {
  ReplaceFileContents(file_, "new contents");
  EXPECT_EQ(Contents(), "new contents");
  // The file written: the one the writes went to; it is renamed onto the file last.
  ASSERT_FALSE(calls.empty());
  ASSERT_EQ(calls.front().rfind("write ", 0), 0u) << calls.front();
  const std::string fd = calls.front().substr(6);
  const std::string& last = calls.back();
  ASSERT_EQ(last.rfind("rename ", 0), 0u) << last;
  EXPECT_EQ(last.substr(last.rfind(' ') + 1), file_);
  std::vector<std::string> expected;
  for (size_t i = 0; i + 3 < calls.size(); ++i) expected.push_back("write " + fd);
  expected.push_back("fsync " + fd);
  expected.push_back("close " + fd);
  expected.push_back(last);
  EXPECT_EQ(calls, expected);
}

// A write, the sync or the rename that fails: the old contents stay, nothing else is left.
TEST_F(AtomicFileCalls, AFailedStepLeavesTheOldFile) {
  const struct {
    const char* call;
    bool writeError;  // EInOutError, else EFCreateError
  } cases[] = {{"write", true}, {"fsync", true}, {"rename", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.call);
    failing = c.call;
    if (c.writeError) {
      EXPECT_THROW(ReplaceFileContents(file_, "new contents"), EInOutError);
    } else {
      EXPECT_THROW(ReplaceFileContents(file_, "new contents"), EFCreateError);
    }
    EXPECT_EQ(Contents(), "old");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"page.html"});
  }
}

}  // namespace
}  // namespace quor
