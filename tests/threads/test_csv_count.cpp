// SPDX-License-Identifier: MIT
// CountRecords on a CSV file, read in ranges on several threads at once: the same answers
// as one thread and as the steps through the records, quoted line breaks across the
// places where the file is cut included, and the same first failing record.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "csv/csv_table.h"
#include "tests/threads/count_ways.h"

namespace quor {
namespace {

class CsvCountOnThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quor_csv_threads_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir + "/count.csv";
    // 40,000 records, about 4 MB: several ranges of a megabyte. A text in the number
    // column of record 31234 makes a strict count fail there; every third name holds a
    // quoted line break and a doubled quote.
    std::ofstream out(file, std::ios::binary);
    out << "n,x,name,pad\n";
    for (int i = 1; i <= 40000; ++i) {
      out << i << ',';
      if (i == 31234) out << "oops";
      else if (i % 7) out << i * 0.5;
      out << ',';
      if (i % 3 == 0) out << "\"line\n\"\"" << i % 97 << "\"\"\"";
      else out << 'n' << i % 97;
      out << ',' << std::string(80, 'p') << '\n';
    }
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  std::string Count(const std::string& condition, int threads, bool stepping, bool tolerant) {
    TCsvTable table;
    table.SetFileName(file);
    table.Open();
    return testing::CountOneWay(table, condition, threads, stepping, tolerant);
  }

  std::string dir, file;
};

TEST_F(CsvCountOnThreads, AnswersAsOneThreadAndAsTheSteps) {
  const char* conditions[] = {
      "n mod 3 = 0",
      "x * 2 > 1000 and Pos('7', name) > 0",
      "Length(UpperCase(name)) = 3",
      "1 / (n - 31234) > 0",
  };
  for (const char* condition : conditions) {
    for (bool tolerant : {true, false}) {
      const std::string expected = Count(condition, 1, true, tolerant);
      EXPECT_EQ(Count(condition, 1, false, tolerant), expected) << condition;
      EXPECT_EQ(Count(condition, 4, false, tolerant), expected) << condition;
    }
  }
  EXPECT_EQ(Count("n mod 3 = 0", 4, false, true), "13333");
}

}  // namespace
}  // namespace quor
