// SPDX-License-Identifier: MIT
// A deadline or a cancel flag stops a run inside the long computations of one value (text
// building, case mapping, matching, date patterns, a calculated field, a count whose every
// record is long), soon after it is due: not only between records.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/quor.h"
#include "engine/run_limits.h"
#include "engine_fixtures.h"
#include "rtl/format_settings.h"
#include "tests/sanitized_build.h"

namespace quor {
namespace {

using Clock = std::chrono::steady_clock;
using testing::ErrorOf;
using testing::FillPlanets;

// How long after the stop is due the run may still go on. The work between two looks at
// the clock takes microseconds; what is left is letting go of the texts built so far.
// Sanitizers make every step of that several times slower.
#if defined(QUOR_TEST_SANITIZED)
constexpr double kMarginSeconds = 0.5;
#else
constexpr double kMarginSeconds = 0.1;
#endif

constexpr auto kDueAfter = std::chrono::milliseconds(50);

const std::string kTimedOut = std::string("EQuorError: ") + SQuorTimedOut;
const std::string kCancelled = std::string("EQuorError: ") + SQuorCancelled;

// n copies of `term` joined by " + ".
std::string Sum(const std::string& term, int n) {
  std::string out = term;
  for (int i = 1; i < n; ++i) out += " + " + term;
  return out;
}

// Each of these takes seconds on one value without a stop.
struct LongCase {
  const char* kind;
  std::string expression;
};
const LongCase kLongCases[] = {
    {"text building", Sum("Length(StringOfChar('a', 60000000))", 12)},
    {"text building of pieces", Sum("Length(StringOfChar('ab', 30000000))", 12)},
    {"case mapping", Sum("Length(AnsiUpperCase(StringOfChar('č', 30000000)))", 4)},
    {"sound matching", Sum("SoundLike(StringOfChar('ab', 30000000), StringOfChar('ba', 30000000))", 3)},
    {"approximate matching",
     "PosWithError(StringOfChar('ab', 100) + 'x', StringOfChar('ab', 30000000), 3) and " +
         Sum("PosWithError(StringOfChar('ab', 100) + 'x', StringOfChar('ab', 30000000), 3)", 8)},
    {"replacing", Sum("Length(Replace('a', StringOfChar('a', 30000000), 'b'))", 12)},
    {"date pattern", "Length(FormatDateTime(StringOfChar('h ', 60000), 1))"},
};

// The middle one of three measures: a single one may catch the machine busy elsewhere.
double MedianOf3(const std::function<double()>& measure) {
  double values[3] = {measure(), measure(), measure()};
  std::sort(std::begin(values), std::end(values));
  return values[1];
}

// Seconds from `due` to now.
double SecondsSince(Clock::time_point due) {
  return std::chrono::duration<double>(Clock::now() - due).count();
}

class RunDeadline : public ::testing::Test {
 protected:
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
};

TEST_F(RunDeadline, ALongComputationOfOneValueEndsSoonAfterTheDeadline) {
  TQuor quor;
  for (const LongCase& c : kLongCases) {
    SCOPED_TRACE(c.kind);
    quor.SetExpression(c.expression);
    quor.Compile();
    const double overrun = MedianOf3([&] {
      const Clock::time_point due = Clock::now() + kDueAfter;
      quor.SetDeadline(due);
      EXPECT_EQ(ErrorOf([&] { quor.AsVariant(); }), kTimedOut);
      return SecondsSince(due);
    });
    EXPECT_LT(overrun, kMarginSeconds);
  }
  // Within the deadline the answer is the one without it.
  quor.SetDeadline(Clock::now() + std::chrono::hours(1));
  quor.SetExpression("Length(StringOfChar('ab', 100000)) + Length(AnsiUpperCase('č'))");
  EXPECT_EQ(quor.AsInteger(), 200001);
}

TEST_F(RunDeadline, ACancelFlagStopsALongComputation) {
  TQuor quor;
  std::atomic<bool> stop{false};
  quor.SetCancelFlag(&stop);
  quor.SetExpression(kLongCases[0].expression);
  quor.Compile();
  const double overrun = MedianOf3([&] {
    stop = false;
    const Clock::time_point due = Clock::now() + kDueAfter;
    std::thread setter([&] {
      std::this_thread::sleep_until(due);
      stop = true;
    });
    const std::string error = ErrorOf([&] { quor.AsVariant(); });
    const double late = SecondsSince(due);
    setter.join();
    EXPECT_EQ(error, kCancelled);
    return late;
  });
  EXPECT_LT(overrun, kMarginSeconds);
}

// A count whose every record takes tens of milliseconds: the stop is not left until a
// thousand records have gone by.
TEST_F(RunDeadline, ACountOfLongRecordsEndsSoonAfterTheDeadline) {
  TDataSet ds;
  FillPlanets(ds, 1500);
  TQuor quor;
  quor.SetDataSet(&ds);
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    quor.SetThreads(threads);
    quor.SetExpression("Length(StringOfChar('ab', 16777216)) > Planet");
    quor.Compile();
    const double overrun = MedianOf3([&] {
      const Clock::time_point due = Clock::now() + kDueAfter;
      quor.SetDeadline(due);
      EXPECT_EQ(ErrorOf([&] { quor.CountRecords(); }), kTimedOut);
      return SecondsSince(due);
    });
    EXPECT_LT(overrun, kMarginSeconds);
  }
}

// A calculated field computed by a component of its own keeps to the deadline of the
// count that reads it.
TEST_F(RunDeadline, ACalculatedFieldKeepsToTheDeadlineOfTheRunReadingIt) {
  TDataSet ds;
  FillPlanets(ds, 20);
  TComponent form;
  auto* field = new TQuor(&form);
  field->SetDataSet(&ds);
  field->CreateCalcField("Long", 20, kLongCases[0].expression);
  TQuor count;
  count.SetDataSet(&ds);
  count.SetExpression("Long > Planet");
  count.Compile();
  const double overrun = MedianOf3([&] {
    const Clock::time_point due = Clock::now() + kDueAfter;
    count.SetDeadline(due);
    EXPECT_EQ(ErrorOf([&] { count.CountRecords(); }), kTimedOut);
    return SecondsSince(due);
  });
  EXPECT_LT(overrun, kMarginSeconds);
}

}  // namespace
}  // namespace quor
