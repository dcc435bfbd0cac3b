// SPDX-License-Identifier: MIT
// CountRecords on several threads: the same answers as on one thread, errors at the first
// failing record in table order, and one thread wherever the answer could differ.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "db/dataset.h"
#include "engine/executor.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

constexpr int kRecords = 100003;  // several chunks for every thread, the last one short

// N: 1..kRecords; Name: a text that varies with N, null on every 1000th record; S: the
// number as text, except `bad1` on record 90000 and `bad2` on record 30000.
std::unique_ptr<TDataSet> MakeTable() {
  auto table = std::make_unique<TDataSet>();
  table->AddField("N", TFieldType::ftInteger);
  table->AddField("Name", TFieldType::ftString, 20);
  table->AddField("S", TFieldType::ftString, 10);
  for (int i = 1; i <= kRecords; ++i) {
    const std::string name = std::string(1, static_cast<char>('a' + i % 26)) + "ren" +
                             std::to_string(i % 97);
    std::string s = std::to_string(i);
    if (i == 90000) s = "bad1";
    if (i == 30000) s = "bad2";
    table->AppendRecord({Variant::FromInteger(i),
                         i % 1000 == 0 ? Variant::Null() : Variant::FromText(name),
                         Variant::FromText(s)});
  }
  table->Open();
  return table;
}

// The threads that ran the function Probe, and those that ran Stamp (marked as having
// side effects). Probe(x) and Stamp(x) give x.
std::mutex threadsMutex;
std::set<std::thread::id> probeThreads, stampThreads;
std::atomic<bool>* cancelAt50000 = nullptr;

void Probe(ExecContext& c) {
  {
    std::lock_guard<std::mutex> lock(threadsMutex);
    probeThreads.insert(std::this_thread::get_id());
  }
  if (cancelAt50000 && c.Arg(1).Type() == VarType::Integer && c.Arg(1).RawInt() == 50000)
    *cancelAt50000 = true;
  c.result = c.Arg(1);
}

void Stamp(ExecContext& c) {
  {
    std::lock_guard<std::mutex> lock(threadsMutex);
    stampThreads.insert(std::this_thread::get_id());
  }
  c.result = c.Arg(1);
}

// Gate(N) gives N, and fails on the records gateFails names. A failure of gateWaits'
// record first waits (a bounded while) until a thread has reached record gateWaitsFor: so
// that the records the chunks of other threads compute meanwhile are known to be there.
struct GateSetting {
  int fails[2] = {0, 0};
  int waits = 0;
  int waitsFor = 0;
};
GateSetting gate;
std::atomic<int> gateFurthest{0};

void Gate(ExecContext& c) {
  const int n = c.Arg(1).Type() == VarType::Integer ? c.Arg(1).RawInt() : 0;
  int seen = gateFurthest.load();
  while (n > seen && !gateFurthest.compare_exchange_weak(seen, n)) {
  }
  if (n == gate.waits) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (gateFurthest.load() < gate.waitsFor && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (n == gate.fails[0] || n == gate.fails[1]) throw EConvertError("gate closed");
  c.result = c.Arg(1);
}

void RegisterProbes() {
  static const bool registered = [] {
    const struct {
      const char* name;
      ExecFn fn;
      bool effects;
    } probes[] = {{"Probe", Probe, false}, {"Stamp", Stamp, true}, {"Gate", Gate, false}};
    for (const auto& [name, fn, effects] : probes) {
      FunctionDef def;
      def.name = name;
      def.args = "?";
      def.compute = fn;
      def.sideEffects = effects;
      RegisterFunction(def);
    }
    return true;
  }();
  (void)registered;
}

class ParallelCount : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterProbes();
    table_ = MakeTable();
    quor_.SetDataSet(table_.get());
  }
  int CountOn(int threads, const std::string& condition) {
    quor_.SetThreads(threads);
    quor_.SetExpression(condition);
    return quor_.CountRecords();
  }
  ScopedFormatSettings guard_{FormatSettings::UsEnglish()};
  std::unique_ptr<TDataSet> table_;
  TQuor quor_;
};

TEST_F(ParallelCount, GivesTheAnswersOfOneThread) {
  quor_.AddVariable("X", Variant::FromInteger(77777));
  const struct {
    const char* condition;
    int expected;  // -1: only compared with one thread
  } cases[] = {
      {"N mod 7 = 0", kRecords / 7},
      {"Between(N,5,10) or Between(N,500,510)", 6 + 11},
      {"N > X", kRecords - 77777},
      {"Pos('ren1', Name) = 2", -1},
      {"Name > 'm'", -1},
      {"Length(Name) + N/3 > 1000", -1},
      {"StrToInt(S) mod 2 = 0", -1},  // two records fail: tolerated as false
      {"Cond(N mod 2 = 0, Copy(Name,1,1) = 'b', N*1.5 < 300)", -1},
      {"N = N", kRecords},
      // Functions with tables and caches of their own: case mapping, collation, formats.
      {"AnsiUpperCase(Name) > 'M'", -1},
      {"AnsiCompareText(Name, 'Mren5') < 0", -1},
      {"FormatFloat('0.00', N/3) > '5'", -1},
      {"Copy(FormatDateTime('yyyy-mm-dd', N), 1, 4) = '1900'", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    const int one = CountOn(1, c.condition);
    if (c.expected >= 0) {
      EXPECT_EQ(one, c.expected);
    }
    EXPECT_EQ(CountOn(4, c.condition), one);
    EXPECT_EQ(CountOn(0, c.condition), one);
  }
  // The count leaves the dataset on the record it was on.
  table_->SetRecordIndex(1234);
  CountOn(4, "N mod 7 = 0");
  EXPECT_EQ(table_->RecordIndex(), 1234);
}

TEST_F(ParallelCount, ComputesWithTheCallersSettings) {
  // Settings of the calling thread alone, which no other thread sees of itself.
  FormatSettings comma = FormatSettings::UsEnglish();
  comma.DecimalSeparator = ',';
  ThreadFormatSettings decimalComma(&comma);
  EXPECT_EQ(CountOn(4, "FloatToStr(N/2) = '1,5'"), 1);
}

TEST_F(ParallelCount, RunsTheChunksOnSeveralThreads) {
  probeThreads.clear();
  stampThreads.clear();
  EXPECT_EQ(CountOn(4, "Probe(N) mod 2 = 0"), kRecords / 2);
  EXPECT_GT(probeThreads.size(), 1u);
  // A function with side effects keeps the count on the calling thread.
  EXPECT_EQ(CountOn(4, "Stamp(N) mod 2 = 0"), kRecords / 2);
  EXPECT_EQ(stampThreads, std::set<std::thread::id>{std::this_thread::get_id()});
  // So do an OnProgress handler and a single thread asked for.
  probeThreads.clear();
  int progress = 0;
  quor_.OnProgress = [&](TComponent*, int32_t) { ++progress; };
  EXPECT_EQ(CountOn(4, "Probe(N) mod 2 = 0"), kRecords / 2);
  EXPECT_EQ(probeThreads, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(progress, kRecords / 100);
  quor_.OnProgress = nullptr;
  probeThreads.clear();
  EXPECT_EQ(CountOn(1, "Probe(N) mod 2 = 0"), kRecords / 2);
  EXPECT_EQ(probeThreads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(ParallelCount, ReportsTheFirstFailingRecordInTableOrder) {
  quor_.SetNullOnCalcError(false);
  for (int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    std::string message;
    try {
      CountOn(threads, "StrToInt(S) > 0");
    } catch (const EQuorError& e) {
      message = e.Message();
    }
    EXPECT_NE(message.find("'bad2'"), std::string::npos) << message;
  }
}

// The answer of every record, as AsBoolean gives it on that record, whatever the record
// filter; from the first record whose computation fails on, the caller's to compute.
TEST_F(ParallelCount, AnswersEveryRecordAsAsBooleanDoes) {
  table_->OnFilterRecord = [](TDataSet* ds, bool& accept) { accept = ds->RecordIndex() % 3 == 0; };
  table_->SetFiltered(true);
  const struct {
    const char* condition;
    bool tolerant;
    int firstLeft;  // the store position of the first record answered -1, or -1
  } cases[] = {
      {"N mod 7 = 0 or Pos('ren1', Name) = 2", true, -1},
      {"StrToInt(S) mod 2 = 0", true, -1},    // the two failures answer false
      {"StrToInt(S) mod 2 = 0", false, 29999},  // record 30000 fails first in table order
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    quor_.SetThreads(4);
    quor_.SetNullOnCalcError(c.tolerant);
    quor_.SetExpression(c.condition);
    const std::vector<int8_t> answers = quor_.RecordAnswers();
    ASSERT_EQ(answers.size(), static_cast<size_t>(kRecords));
    int differing = 0;
    for (int i = 0; i < kRecords; ++i) {
      const int8_t answer = answers[static_cast<size_t>(i)];
      if (c.firstLeft >= 0 && i >= c.firstLeft) {
        differing += answer != -1;
        continue;
      }
      TDataSet::ActiveRecordScope on(*table_, i);
      differing += answer != (quor_.AsBoolean() ? 1 : 0);
    }
    EXPECT_EQ(differing, 0);
  }
  // Not where the program must run in order.
  quor_.SetExpression("Stamp(N) > 0");
  EXPECT_TRUE(quor_.RecordAnswers().empty());
}

// From the first failing record in table order on, every answer is the caller's, whichever
// chunk fails and whatever the other threads computed beyond it: a failure on the very first
// record, one in the first chunk while a later chunk fails too, one in a later chunk only,
// and one on the last record.
TEST_F(ParallelCount, AnswersNothingFromTheFirstFailingRecordOn) {
  const struct {
    GateSetting setting;
    int firstLeft;  // the store position of the first record answered -1
  } cases[] = {
      {{{1, 0}, 1, 4096 + 2000}, 0},        // waits for a record of the second chunk
      {{{100, 5000}, 100, 5000}, 99},       // the later chunk fails first
      {{{30000, 0}, 30000, 0}, 29999},
      {{{kRecords, 0}, kRecords, 0}, kRecords - 1},
  };
  quor_.SetNullOnCalcError(false);
  quor_.SetExpression("Gate(N) mod 2 = 0");
  for (const int threads : {1, 4}) {
    quor_.SetThreads(threads);
    for (const auto& c : cases) {
      SCOPED_TRACE(::testing::Message() << threads << " threads, failing at " << c.firstLeft);
      gate = c.setting;
      if (threads == 1) gate.waits = 0;  // no other thread to wait for
      gateFurthest = 0;
      const std::vector<int8_t> answers = quor_.RecordAnswers();
      gate = GateSetting();
      ASSERT_EQ(answers.size(), static_cast<size_t>(kRecords));
      int wrong = 0, firstWrong = -1;
      for (int i = 0; i < kRecords; ++i) {
        const int8_t expected = i >= c.firstLeft ? -1 : (i + 1) % 2 == 0;
        if (answers[static_cast<size_t>(i)] != expected && wrong++ == 0) firstWrong = i;
      }
      EXPECT_EQ(wrong, 0) << "first at record " << firstWrong;
    }
  }
}

TEST_F(ParallelCount, StopsWhenAsked) {
  std::atomic<bool> cancel{false};
  cancelAt50000 = &cancel;
  quor_.SetCancelFlag(&cancel);
  std::string message;
  try {
    CountOn(4, "Probe(N) > 0");
  } catch (const EQuorError& e) {
    message = e.Message();
  }
  cancelAt50000 = nullptr;
  quor_.SetCancelFlag(nullptr);
  EXPECT_EQ(message, SQuorCancelled);
}

}  // namespace
}  // namespace quor
