// SPDX-License-Identifier: MIT
// Turning off the functions with files, disks and the system: which names are refused,
// where the error points, and that the default still computes them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "catalogue/function_registry.h"
#include "engine/compiler.h"
#include "engine/dataset_bindings.h"
#include "engine/lexer.h"
#include "engine_fixtures.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

using testing::ErrorOf;

class FileFunctionsOff : public ::testing::Test {
 protected:
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TQuor quor;
};

TEST_F(FileFunctionsOff, AllowedByDefault) { EXPECT_TRUE(quor.AllowFileFunctions()); }

TEST_F(FileFunctionsOff, RefusedCallsFailToCompileAtTheName) {
  struct Case {
    const char* expression;
    const char* error;
  };
  const Case cases[] = {
      {"FileExists('/etc/shadow')", "Error in position 10  : Function not allowed: FileExists"},
      {"FileSearch('passwd','/etc')", "Error in position 10  : Function not allowed: FileSearch"},
      {"DiskFree(0)", "Error in position 8  : Function not allowed: DiskFree"},
      // The catalogue's spelling, whatever the text's.
      {"1 + diskfree(3)", "Error in position 12  : Function not allowed: DiskFree"},
      {"GETFILESIZE('/etc/passwd') > 0",
       "Error in position 11  : Function not allowed: GetFileSize"},
      {"FileAge('/etc/passwd')", "Error in position 7  : Function not allowed: FileAge"},
      {"ExpandFileName('~')", "Error in position 14  : Function not allowed: ExpandFileName"},
      // The whole group goes, the file-name texts included.
      {"Length(ExtractFileName('a/b'))",
       "Error in position 22  : Function not allowed: ExtractFileName"},
      {"SysErrorMessage(2)", "Error in position 15  : Function not allowed: SysErrorMessage"},
      {"GetLocaleStr(0, 3)", "Error in position 12  : Function not allowed: GetLocaleStr"},
      // Refused where it would never be computed as well.
      {"Cond(False, DiskSize(0), 0)", "Error in position 20  : Function not allowed: DiskSize"},
      // The first error in the text wins: an unknown name before the refused one...
      {"nosuch + FileExists('x')", "Error in position 6  : Unknown identifier \"nosuch\""},
      // ...and the refused name before a syntax error after it.
      {"FileExists('x') )", "Error in position 10  : Function not allowed: FileExists"},
  };
  quor.SetAllowFileFunctions(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(ErrorOf([&] { quor.SetExpression(c.expression); }),
              std::string("EQuorError: ") + c.error);
    EXPECT_EQ(quor.Expression(), "");
    EXPECT_FALSE(quor.Compiled());
  }
}

TEST_F(FileFunctionsOff, TheErrorSpansTheName) {
  quor.SetAllowFileFunctions(false);
  try {
    quor.SetExpression("2 * DiskSize(0)");
    FAIL() << "compiled";
  } catch (const EQuorError& e) {
    EXPECT_EQ(e.Position(), 12);
    EXPECT_EQ(e.Start(), 5);
    EXPECT_EQ(e.Length(), 8);
    EXPECT_EQ(e.TokenText(), "DiskSize");
  }
}

// Over the whole catalogue: exactly the group of files and the two functions that ask the
// operating system are refused; every other name still reads.
TEST(FileFunctionRows, RefusedNamesAreTheFileGroupAndTheSystemFunctions) {
  const std::set<std::string> expected = {
      "ChangeFileExt",     "ExpandFileName",      "ExtractFileDir",
      "ExtractFileExt",    "ExtractFileName",     "ExtractFilePath",
      "ExtractFileDrive",  "ExpandUNCFileName",   "ExtractRelativePath",
      "FileAge",           "FileExists",          "GetFileSize",
      "FileSearch",        "DiskFree",            "DiskSize",
      "AnsiCompareFileName", "AnsiLowerCaseFileName", "AnsiUpperCaseFileName",
      "SysErrorMessage",   "GetLocaleStr"};
  DataSetBindings none(nullptr);
  LexerSettings off;
  off.allowFileFunctions = false;
  std::set<std::string> refused;
  for (int row = 1; row <= Functions().Count(); ++row) {
    const FunctionDef& def = *Functions().Row(row);
    if (def.code == esNone) continue;  // an application's own function
    if (def.fileOrSystem) refused.insert(def.name);
    const unsigned char first = static_cast<unsigned char>(def.name[0]);
    if (!std::isalpha(first)) continue;  // the operator signs
    SCOPED_TRACE(def.name);
    // The name alone: a refused one fails before the compiler asks for its arguments.
    const std::string error = ErrorOf([&] { CompileFor(def.name, none, off); });
    if (def.fileOrSystem) {
      EXPECT_EQ(error, "EQuorError: Error in position " + std::to_string(def.name.size()) +
                           "  : Function not allowed: " + def.name);
    } else {
      EXPECT_EQ(error.find("not allowed"), std::string::npos) << error;
    }
  }
  EXPECT_EQ(refused, expected);
}

TEST(FileFunctionRows, AnApplicationsFunctionMarkedAsReachingTheSystemIsRefused) {
  if (!Functions().Find("TestReadsTheDisk")) {
    FunctionDef def;
    def.name = "TestReadsTheDisk";
    def.result = 'I';
    def.fileOrSystem = true;
    RegisterFunction(def);
  }
  TQuor quor;
  quor.SetExpression("TestReadsTheDisk");  // allowed by default: a function without a
  EXPECT_TRUE(quor.Compiled());            // computation gives null
  quor.SetAllowFileFunctions(false);
  EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }),
            "EQuorError: Error in position 16  : Function not allowed: TestReadsTheDisk");
}

// A scratch file whose name the expressions quote.
class FileFunctionsOnAFile : public FileFunctionsOff {
 protected:
  void SetUp() override {
    std::string pattern = ::testing::TempDir() + "quor_files_XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    ::close(fd);
    path_ = pattern;
    std::ofstream(path_) << "12345";
  }
  void TearDown() override { std::remove(path_.c_str()); }

  std::string Quoted() const { return "'" + path_ + "'"; }
  std::string path_;
};

TEST_F(FileFunctionsOnAFile, TheDefaultComputesThem) {
  const struct {
    std::string expression;
    std::string result;
  } cases[] = {
      {"FileExists(" + Quoted() + ")", "-1"},
      {"GetFileSize(" + Quoted() + ")", "5"},
      {"FileSearch(" + Quoted() + ", '')", path_},
      {"ExtractFileName('/a/b.txt')", "b.txt"},
      {"DiskFree(0) > 0", "-1"},  // True as text
      {"DiskSize(0) >= DiskFree(0)", "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expression);
    quor.SetExpression(c.expression);
    EXPECT_EQ(quor.AsString(), c.result);
  }
}

TEST_F(FileFunctionsOnAFile, TurningOffDropsAProgramCompiledBefore) {
  const std::string expression = "FileExists(" + Quoted() + ")";
  quor.SetExpression(expression);
  EXPECT_TRUE(quor.AsBoolean());
  quor.SetAllowFileFunctions(false);
  EXPECT_FALSE(quor.AllowFileFunctions());
  // Neither a calculation nor a bare run reaches the file any more.
  Variant result = Variant::FromLogical(true);
  quor.Execute(result);
  EXPECT_TRUE(result.IsEmpty());
  EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }),
            "EQuorError: Error in position 10  : Function not allowed: FileExists");
  EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }),  // and again: the text stays
            "EQuorError: Error in position 10  : Function not allowed: FileExists");
  EXPECT_EQ(quor.Expression(), expression);
  // Other expressions are untouched, and turning them on again computes the call.
  quor.SetExpression("Length('abc')");
  EXPECT_EQ(quor.AsInteger(), 3);
  quor.SetAllowFileFunctions(true);
  quor.SetExpression(expression);
  EXPECT_TRUE(quor.AsBoolean());
}

}  // namespace
}  // namespace quor
