// SPDX-License-Identifier: MIT
// A count over records whose condition compares a text field with a constant, or looks for
// a constant inside it, allocates nothing per record: the texts are compared where they
// lie. Counted by putting a counter in front of the C library's malloc, which operator new
// and the texts of values both call. A sanitizer brings its own malloc: there the counts
// of records are checked, not the allocations.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/format_settings.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUOR_COUNTS_MALLOC 0
#else
#define QUOR_COUNTS_MALLOC 1
#endif

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

#if QUOR_COUNTS_MALLOC
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
extern "C" void* malloc(size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}
extern "C" void* realloc(void* block, size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(block, size);
}
#endif

namespace quor {
namespace {

TEST(ScanAllocations, TextConditionsWithConstantsAllocateNothingPerRecord) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  constexpr int kRecords = 20000;
  TDataSet table;
  table.AddField("Name", TFieldType::ftString, 30);
  int fromM = 0, startingB = 0;  // names from 'm' on; names starting with 'b'
  for (int i = 0; i < kRecords; ++i) {
    const char first = static_cast<char>('a' + i % 26);
    fromM += first >= 'm';
    startingB += first == 'b';
    table.AppendRecord({Variant::FromText(std::string(1, first) +
                                          "ren, a text long enough to be kept on the heap " +
                                          std::to_string(i))});
  }
  table.Open();
  TQuor quor;
  quor.SetThreads(1);
  quor.SetDataSet(&table);
  const struct {
    const char* condition;
    int count;
  } cases[] = {
      {"Name > 'm'", fromM},
      {"Name = 'bren'", 0},
      {"'m' <= Name", fromM},
      {"Pos('ren, a', Name) > 0", kRecords},
      {"Name <> 'ačý'", kRecords},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    quor.SetExpression(c.condition);
    quor.CountRecords();  // a first count may set up what every later one reuses
    allocations = 0;
    counting = true;
    const int count = quor.CountRecords();
    counting = false;
    EXPECT_EQ(count, c.count);
    EXPECT_LT(allocations.load(), 10);
  }
#if QUOR_COUNTS_MALLOC
  // The counter sees a condition that builds a text on every record.
  quor.SetExpression("Copy(Name,1,3) = 'bre'");
  allocations = 0;
  counting = true;
  EXPECT_EQ(quor.CountRecords(), startingB);
  counting = false;
  EXPECT_GE(allocations.load(), kRecords);
#endif
}

// A chain of + on texts grows its text where it lies, a little ahead of what it needs:
// the allocations grow with the logarithm of the chain's length, not with the length, so
// the bytes copied grow in proportion to the text made, not to its square. The operands
// stay as they were: the field, the variable and the constants.
TEST(ScanAllocations, AChainOfPlusOnTextsGrowsItsTextInPlace) {
  ScopedFormatSettings guard(FormatSettings::UsEnglish());
  TDataSet table;
  table.AddField("Name", TFieldType::ftString, 30);
  table.AppendRecord({Variant::FromText("Ceres")});
  table.Open();
  TQuor quor;
  quor.SetDataSet(&table);
  quor.AddVariable("V", Variant::FromText("var"));
  constexpr int kSteps = 4000;
  struct Chain {
    std::string text;
    std::string expected;
  } chains[] = {{"Name", "Ceres"}, {"V", "var"}, {"'k'", "k"}};
  for (Chain& chain : chains) {
    for (int i = 0; i < kSteps; ++i) {
      chain.text += i % 3 == 2 ? " + Name" : i % 3 == 1 ? " + V" : " + 'ab'";
      chain.expected += i % 3 == 2 ? "Ceres" : i % 3 == 1 ? "var" : "ab";
    }
  }
  for (const Chain& chain : chains) {
    SCOPED_TRACE(chain.text.substr(0, 12));
    quor.SetExpression(chain.text);
    for (int run = 0; run < 2; ++run) {
      allocations = 0;
      counting = true;
      const Variant result = quor.AsVariant();
      counting = false;
      ASSERT_TRUE(result.IsText());
      EXPECT_EQ(result.RawText(), chain.expected);
#if QUOR_COUNTS_MALLOC
      EXPECT_LT(allocations.load(), kSteps / 10);
#endif
    }
  }
  EXPECT_EQ(table.Fields(0)->AsString(), "Ceres");
  EXPECT_EQ(quor.GetVariable(0).RawText(), "var");
}

}  // namespace
}  // namespace quor
