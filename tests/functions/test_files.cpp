// SPDX-License-Identifier: MIT
// The functions of the group of files: file-name texts for both path syntaxes, and the
// questions to the file system on a temporary directory.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "rtl/datetime.h"
#include "rtl/os.h"
#include "rtl/resources.h"
#include "test_numeric_call.h"

namespace quor::testing {
namespace {

// Calls the file functions through their codes and compares the answers with fixed expectations.
// The name tests work on text alone, so their paths need not exist and both separators appear
// whatever system runs them. Tests on FileSystemFunctions get a fresh directory from SetUp, build
// their paths from dir_ and lose the directory again in TearDown. CheckCases takes a label, a
// function code, arguments and the expected result; CheckErrorCases takes an exception name and a
// message instead. The disk test asks the running machine, so it checks bounds and relations
// rather than exact sizes.
TEST(FileNameFunctions, PartsOfNames) {
  CheckCases({
      {"ExtractFileExt of a dotted directory", esExtractFileExt, {T("C:\\dir.x\\file")}, T("")},
      {"ExtractFileExt of a dotted POSIX directory", esExtractFileExt, {T("/dir.x/file")}, T("")},
      {"ExtractFileExt('a.tar.gz')", esExtractFileExt, {T("a.tar.gz")}, T(".gz")},
      {"ChangeFileExt('a.txt', '.bak')", esChangeFileExt, {T("a.txt"), T(".bak")}, T("a.bak")},
      {"ChangeFileExt without an extension", esChangeFileExt, {T("dir.x\\file"), T(".txt")},
       T("dir.x\\file.txt")},
      {"ChangeFileExt to nothing", esChangeFileExt, {T("/a/b.c"), T("")}, T("/a/b")},
      {"ExtractFileDir('C:\\')", esExtractFileDir, {T("C:\\")}, T("C:\\")},
      {"ExtractFileDir('C:\\dir\\')", esExtractFileDir, {T("C:\\dir\\")}, T("C:\\dir")},
      {"ExtractFileDir('/')", esExtractFileDir, {T("/")}, T("/")},
      {"ExtractFileDir('/usr/lib/x.so')", esExtractFileDir, {T("/usr/lib/x.so")}, T("/usr/lib")},
      {"ExtractFileDir('\\\\srv')", esExtractFileDir, {T("\\\\srv")}, T("\\\\")},
      {"ExtractFilePath('C:\\a\\b.txt')", esExtractFilePath, {T("C:\\a\\b.txt")}, T("C:\\a\\")},
      {"ExtractFilePath('/a/b.txt')", esExtractFilePath, {T("/a/b.txt")}, T("/a/")},
      {"ExtractFilePath('b.txt')", esExtractFilePath, {T("b.txt")}, T("")},
      {"ExtractFileName('C:\\a\\b.txt')", esExtractFileName, {T("C:\\a\\b.txt")}, T("b.txt")},
      {"ExtractFileName('C:b.txt')", esExtractFileName, {T("C:b.txt")}, T("b.txt")},
      {"ExtractFileName('a/b\\c')", esExtractFileName, {T("a/b\\c")}, T("c")},
      {"ExtractFileDrive('\\\\srv\\share\\x')", esExtractFileDrive, {T("\\\\srv\\share\\x")},
       T("\\\\srv\\share")},
      {"ExtractFileDrive('//srv/share/x')", esExtractFileDrive, {T("//srv/share/x")},
       T("//srv/share")},
      {"ExtractFileDrive('\\\\srv')", esExtractFileDrive, {T("\\\\srv")}, T("\\\\srv")},
      {"ExtractFileDrive('\\\\srv\\')", esExtractFileDrive, {T("\\\\srv\\")}, T("\\\\srv")},
      {"ExtractFileDrive('\\\\')", esExtractFileDrive, {T("\\\\")}, T("\\\\")},
      {"ExtractFileDrive('C:\\x')", esExtractFileDrive, {T("C:\\x")}, T("C:")},
      {"ExtractFileDrive('/x/y')", esExtractFileDrive, {T("/x/y")}, T("")},
  });
}

TEST(FileNameFunctions, RelativePaths) {
  CheckCases({
      {"one level up", esExtractRelativePath, {T("C:\\a\\d\\"), T("C:\\a\\b\\c.txt")},
       T("..\\b\\c.txt")},
      {"other drive", esExtractRelativePath, {T("D:\\x\\"), T("C:\\a.txt")}, T("C:\\a.txt")},
      {"POSIX names", esExtractRelativePath, {T("/a/d/"), T("/a/b/c.txt")}, T("../b/c.txt")},
      {"same directory", esExtractRelativePath, {T("C:\\a\\"), T("C:\\a\\x.txt")}, T("x.txt")},
      {"two levels up", esExtractRelativePath, {T("C:\\a\\b\\c\\"), T("C:\\a\\x.txt")},
       T("..\\..\\x.txt")},
      {"base names a file", esExtractRelativePath, {T("/a/b/file.txt"), T("/a/b/c/d.txt")},
       T("c/d.txt")},
      {"directories compare without case", esExtractRelativePath,
       {T("c:\\A\\"), T("C:\\a\\b\\x.txt")}, T("b\\x.txt")},
  });
}

TEST(FileNameFunctions, CaseOfNames) {
  // The comparison folds case before it orders: by raw bytes a (97) would sort after B (66), yet
  // -1 is expected.
  CheckCases({
      // c with caron is 0xE8 in code page 1250, its capital 0xC8.
      {"AnsiUpperCaseFileName", esAnsiUpperCaseFileName, {T("c:\\\xE8.txt")}, T("C:\\\xC8.TXT")},
      {"AnsiLowerCaseFileName", esAnsiLowerCaseFileName, {T("ABC\xC8.TXT")}, T("abc\xE8.txt")},
      {"AnsiCompareFileName equal", esAnsiCompareFileName, {T("ABC.txt"), T("abc.TXT")}, I(0)},
      {"AnsiCompareFileName less", esAnsiCompareFileName, {T("a"), T("B")}, I(-1)},
      {"AnsiCompareFileName greater", esAnsiCompareFileName, {T("b"), T("A")}, I(1)},
  });
}

// A temporary directory with one.txt (5 bytes), sub/two.dat (3 bytes) and a file whose
// name holds a letter outside ASCII.
class FileSystemFunctions : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the generated name over the six X characters, so this must be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/quor_files_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    Write(dir_ + "/one.txt", "12345");
    // The subdirectory has to exist before two.dat is written, because an ofstream creates files
    // but no directories.
    ASSERT_EQ(mkdir((dir_ + "/sub").c_str(), 0700), 0);
    Write(dir_ + "/sub/two.dat", "abc");
    // On disk the letter is the two bytes C4 8D, while ExistenceAndSize asks for the single byte
    // E8. That case passes only if the name is converted from code page 1250 to UTF-8 on the way
    // to the system.
    Write(dir_ + "/\xC4\x8D.txt", "x");  // "č.txt" in UTF-8
  }
  // Runs after a failed test body too, so a failing case leaves no directory behind.
  void TearDown() override {
    std::string command = "rm -rf '" + dir_ + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
  }
  static void Write(const std::string& path, const std::string& content) {
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test reads its size.
    std::ofstream(path) << content;
  }

  // Holds no trailing separator; the cases append their own, slash or backslash.
  std::string dir_;
};

TEST_F(FileSystemFunctions, ExistenceAndSize) {
  // A size of 0 for a directory is distinct from -1 for nothing found. The pattern *.d?t reaches
  // two.dat and reports its 3 bytes.
  CheckCases({
      {"FileExists of a file", esFileExists, {T(dir_ + "/one.txt")}, L(true)},
      {"FileExists with backslashes", esFileExists, {T(dir_ + "\\sub\\two.dat")}, L(true)},
      {"FileExists of a code page 1250 name", esFileExists, {T(dir_ + "/\xE8.txt")}, L(true)},
      {"FileExists of a directory", esFileExists, {T(dir_ + "/sub")}, L(false)},
      {"FileExists of a missing file", esFileExists, {T(dir_ + "/none")}, L(false)},
      {"FileExists('')", esFileExists, {T("")}, L(false)},
      {"GetFileSize of a file", esFileSize, {T(dir_ + "/one.txt")}, I(5)},
      {"GetFileSize through a wildcard", esFileSize, {T(dir_ + "/sub/*.d?t")}, I(3)},
      {"GetFileSize of a directory", esFileSize, {T(dir_ + "/sub")}, I(0)},
      {"GetFileSize of a missing file", esFileSize, {T(dir_ + "/none")}, I(-1)},
      {"GetFileSize of no match", esFileSize, {T(dir_ + "/*.none")}, I(-1)},
  });
}

TEST_F(FileSystemFunctions, SearchThroughDirectoryList) {
  // Empty entries stand at the front, in the middle and at the end of the list; they must neither
  // end the search nor produce a hit. The first real entry lacks two.dat, so the search has to go
  // on to the second.
  std::string list = ";" + dir_ + ";;" + dir_ + "/sub;";
  CheckCases({
      {"found in the second directory", esFileSearch, {T("two.dat"), T(list)},
       T(dir_ + "/sub/two.dat")},
      {"entry ending with a separator", esFileSearch, {T("two.dat"), T(dir_ + "/sub/")},
       T(dir_ + "/sub/two.dat")},
      {"the name itself first", esFileSearch, {T(dir_ + "/one.txt"), T(list)},
       T(dir_ + "/one.txt")},
      {"not found", esFileSearch, {T("three.dat"), T(list)}, T("")},
      {"empty list", esFileSearch, {T("three.dat"), T("")}, T("")},
  });
}

TEST_F(FileSystemFunctions, ExpandFileNameAgainstCurrentDirectory) {
  // Relative names are resolved against this directory. In x\..\y.txt the part x cancels out as
  // text, without having to exist.
  std::string cwd = os::CurrentDirectory();
  CheckCases({
      {"relative name", esExpandFileName, {T("x\\..\\y.txt")}, T(cwd + "/y.txt")},
      {"absolute name", esExpandFileName, {T(dir_ + "/./sub//two.dat")}, T(dir_ + "/sub/two.dat")},
      {"trailing separator kept", esExpandFileName, {T(dir_ + "/sub/")}, T(dir_ + "/sub/")},
      {"above the root", esExpandFileName, {T("/../..")}, T("/")},
      {"empty name", esExpandFileName, {T("")}, T("")},
      {"UNC form", esExpandUNCFileName, {T(dir_ + "\\sub\\..\\one.txt")}, T(dir_ + "/one.txt")},
  });
}

TEST_F(FileSystemFunctions, FileAgeIsTheModificationStamp) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  struct Case {
    int year, month, day, hour, minute, second;
  };
  // Seconds come in steps of two, as in the file-system date format; a year before 1980
  // still gives its date.
  for (Case t : {Case{2021, 3, 4, 5, 6, 7}, Case{1975, 6, 1, 12, 0, 0}}) {
    // tm counts years from 1900 and months from 0, so March 2021 is stored as 121 and 2.
    std::tm local{};
    local.tm_year = t.year - 1900;
    local.tm_mon = t.month - 1;
    local.tm_mday = t.day;
    local.tm_hour = t.hour;
    local.tm_min = t.minute;
    local.tm_sec = t.second;
    // A negative value lets mktime work out whether daylight saving applies. The zero left by the
    // initializer would mean standard time and could move the June stamp by an hour.
    local.tm_isdst = -1;
    // The first entry is the access time and the second the modification time, the one FileAge
    // reports.
    timeval times[2] = {{mktime(&local), 0}, {mktime(&local), 0}};
    std::string path = dir_ + "/one.txt";
    ASSERT_EQ(utimes(path.c_str(), times), 0);
    Variant age = CallFunction(esFileAge, {T(path)});
    ASSERT_EQ(age.Type(), VarType::Date);
    // Clearing the lowest bit rounds an odd second down: 7 becomes 6, and 0 stays 0.
    TDateTime expected =
        EncodeDate(t.year, t.month, t.day) + EncodeTime(t.hour, t.minute, t.second & ~1, 0);
    // The values count days, so 1e-9 is below a tenth of a millisecond and a stamp off by one
    // two-second step would still fail.
    EXPECT_NEAR(age.RawReal(), expected, 1e-9) << t.year;
  }
  CheckErrorCases({
      {"FileAge of a missing file", esFileAge, {T(dir_ + "/none")}, "EConvertError",
       SDateEncodeError},
      {"FileAge of a directory", esFileAge, {T(dir_ + "/sub")}, "EConvertError",
       SDateEncodeError},
  });
}

TEST(DiskFunctions, CurrentAndRootFileSystems) {
  for (TQuorSymbol code : {esDiskFree, esDiskSize}) {
    for (int drive : {0, 3, 256}) {
      // Small sizes may come back as integers and large ones as reals, so both types are accepted
      // here and AsReal below reads either.
      Variant v = CallFunction(code, {I(drive)});
      EXPECT_TRUE(v.Type() == VarType::Integer || v.Type() == VarType::Real) << Describe(v);
      // Sizes beyond 32 bits come back as reals, never wrapped into negative integers.
      if (v.Type() == VarType::Real) {
        EXPECT_GT(v.RawReal(), 2147483647.0);
      }
      EXPECT_GE(v.AsReal(), 0) << "drive " << drive;
    }
    // Drives 1 and 26 report failure as the integer -1, not as an exception; SameAs compares with
    // that integer.
    EXPECT_TRUE(CallFunction(code, {I(1)}).SameAs(I(-1)));
    EXPECT_TRUE(CallFunction(code, {I(26)}).SameAs(I(-1)));
  }
  // Relates two separate calls for the same drive: free space cannot exceed the size of its file
  // system.
  EXPECT_GE(CallFunction(esDiskSize, {I(3)}).AsReal(), CallFunction(esDiskFree, {I(3)}).AsReal());
}

}  // namespace
}  // namespace quor::testing
