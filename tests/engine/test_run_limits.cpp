// SPDX-License-Identifier: MIT
// The bounds of a run: nesting depth, memory for values, cancellation of scans.

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "engine/run_limits.h"
#include "engine_fixtures.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kSmallStack = size_t(256) << 14;
#else
constexpr size_t kSmallStack = size_t(256) << 10;
#endif

using testing::ErrorOf;
using testing::FillPlanets;

// Runs `code` on a thread of its own with a machine stack of `stackBytes`.
void RunOnSmallStack(size_t stackBytes, const std::function<void()>& code) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, stackBytes);
  pthread_t thread;
  auto body = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, body, const_cast<std::function<void()>*>(&code)), 0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

// A chain of calculated fields F1..Fn, each one more than the one before (F1 is Planet+1),
// one component each.
class FieldChain : public ::testing::Test {
 protected:
  void Build(int length) {
    FillPlanets(ds, 3);
    for (int i = 1; i <= length; ++i) {
      auto* quor = new TQuor(&form);
      quor->SetDataSet(&ds);
      const std::string before = i == 1 ? "Planet" : "F" + std::to_string(i - 1);
      quor->CreateCalcField("F" + std::to_string(i), 20, before + " + 1");
    }
    ds.First();
  }
  // The value of the last field, or the error it raised, read on a 256 KB stack (16 times
  // that under AddressSanitizer, whose frames carry red zones).
  std::string ReadLast(int length) {
    std::string out;
    RunOnSmallStack(kSmallStack, [&] {
      out = ErrorOf([&] { out = ds.FindField("F" + std::to_string(length))->AsString(); });
      if (out.empty()) out = ds.FindField("F" + std::to_string(length))->AsString();
    });
    return out;
  }
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TDataSet ds;
  TComponent form;
};

TEST_F(FieldChain, DepthIsBoundedWithAClearError) {
  const struct {
    int length;
    std::string expected;
  } cases[] = {
      {1, "2"},
      {kMaxRunDepth, std::to_string(1 + kMaxRunDepth)},
      {kMaxRunDepth + 1, std::string("EQuorError: ") + SQuorNestedTooDeeply},
      {2000, std::string("EQuorError: ") + SQuorNestedTooDeeply},
  };
  Build(2000);
  for (const auto& c : cases) EXPECT_EQ(ReadLast(c.length), c.expected) << c.length;
}

TEST_F(FieldChain, TooDeepFailsAScanAndLeavesTheThreadUsable) {
  Build(kMaxRunDepth + 1);
  TQuor count;
  count.SetDataSet(&ds);
  count.SetExpression("F" + std::to_string(kMaxRunDepth + 1) + " > 0");
  EXPECT_EQ(ErrorOf([&] { count.CountRecords(); }),
            std::string("EQuorError: ") + SQuorNestedTooDeeply);
  // The condition itself is one level: the field before the last is still in reach.
  count.SetExpression("F" + std::to_string(kMaxRunDepth - 1) + " > 2");
  EXPECT_EQ(count.CountRecords(), 3);
}

// The texts a run holds at once, against the budget of its component.
TEST(RunMemory, TextsOnTheStackStayWithinTheBudget) {
  const std::string tooMuch = "EQuorError: Expression needs more than 1 MB of memory";
  const struct {
    const char* expression;
    std::string expected;  // the result as text, or the error
  } cases[] = {
      {"Length(StringOfChar('a', 1048576))", "1048576"},
      {"Length(StringOfChar('a', 1048577))", tooMuch},
      // Two texts at once count together; one after the other they do not.
      {"Length(StringOfChar('a', 600000) + StringOfChar('b', 600000))", tooMuch},
      {"Length(StringOfChar('a', 900000)) + Length(StringOfChar('b', 900000))", "1800000"},
      // A long text well within the budget.
      {"Length(StringOfChar('a', 60000) + StringOfChar('b', 60000))", "120000"},
  };
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TQuor quor;
  EXPECT_EQ(quor.MaxRunMemory(), kDefaultMaxRunMemory);
  EXPECT_EQ(kDefaultMaxRunMemory, size_t(256) << 20);
  quor.SetMaxRunMemory(size_t(1) << 20);
  for (const auto& c : cases) {
    std::string out;
    out = ErrorOf([&] {
      quor.SetExpression(c.expression);
      out = quor.AsString();
    });
    if (out.empty()) out = quor.AsString();
    EXPECT_EQ(out, c.expected) << c.expression;
  }
  // The budget is the component's own: another component has the default.
  TQuor other;
  other.SetExpression("Length(StringOfChar('a', 1048577))");
  EXPECT_EQ(other.AsInteger(), 1048577);
}

// A scan stops between records at its caller's request: a deadline or a flag.
class ScanCancellation : public ::testing::Test {
 protected:
  void SetUp() override {
    FillPlanets(ds, 300);
    quor.SetDataSet(&ds);
    quor.SetExpression("Planet > 0");
  }
  ScopedFormatSettings guard{FormatSettings::UsEnglish()};
  TDataSet ds;
  TQuor quor;
  std::atomic<bool> stop{false};
};

TEST_F(ScanCancellation, EveryScanStopsWithItsReason) {
  const std::string timedOut = std::string("EQuorError: ") + SQuorTimedOut;
  const std::string cancelled = std::string("EQuorError: ") + SQuorCancelled;
  const auto past = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  const std::function<void(TQuor&)> scans[] = {
      [](TQuor& q) { q.CountRecords(); },
      [](TQuor& q) { q.GotoNext(); },
      [](TQuor& q) { q.GotoPrior(); },
      [](TQuor& q) { q.GotoFirst(); },
      [](TQuor& q) { q.Integral("X * 2", "X", 0, 1, 5000); },           // on doubles
      [](TQuor& q) { q.Integral("Length(' ' + X)", "X", 0, 1, 5000); },  // on values
  };
  for (size_t i = 0; i < std::size(scans); ++i) {
    SCOPED_TRACE(i);
    // From the middle record, with no record matching: a search passes every one.
    auto scan = [&] {
      ds.First();
      for (int n = 1; n < 150; ++n) ds.Next();
      quor.SetExpression("Planet = 0");
      return ErrorOf([&] { scans[i](quor); });
    };
    quor.SetDeadline(past);
    EXPECT_EQ(scan(), timedOut);
    quor.ClearDeadline();
    stop = true;
    quor.SetCancelFlag(&stop);
    EXPECT_EQ(scan(), cancelled);
    stop = false;
    quor.SetDeadline(std::chrono::steady_clock::now() + std::chrono::hours(1));
    EXPECT_EQ(scan(), "");
    quor.SetCancelFlag(nullptr);
    quor.ClearDeadline();
  }
}

TEST_F(ScanCancellation, FlagSetDuringACountStopsItAndPutsTheRecordBack) {
  ds.First();
  ds.Next();
  quor.SetCancelFlag(&stop);
  int reports = 0;
  quor.OnProgress = [&](TComponent*, int32_t) {
    ++reports;
    stop = true;  // as another thread would, while the count runs
  };
  EXPECT_EQ(ErrorOf([&] { quor.CountRecords(); }), std::string("EQuorError: ") + SQuorCancelled);
  EXPECT_EQ(reports, 1);  // stopped before the next report
  EXPECT_EQ(ds.FieldByName("Planet")->AsInteger(), 2);
  stop = false;
  quor.OnProgress = nullptr;
  EXPECT_EQ(quor.CountRecords(), 300);
}

}  // namespace
}  // namespace quor
