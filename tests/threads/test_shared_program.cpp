// SPDX-License-Identifier: MIT
// One compiled program run in four threads at once, each over a source and with number
// settings of its own, while another thread changes the process-wide settings.

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/compiler.h"
#include "engine/run.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

// Records 1..count of one thread: a number and a real.
class NumberSource : public Bindings {
 public:
  explicit NumberSource(int offset) : offset_(offset) {}
  int current = 0;
  int FieldSlot(const std::string& name) override {
    if (name == "N") return 0;
    if (name == "X") return 1;
    return -1;
  }
  const Variant& FieldValue(int slot, Variant& scratch) const override {
    const int n = current + offset_;
    scratch = slot == 0 ? Variant::FromInteger(n) : Variant::FromReal(n + 0.5);
    return scratch;
  }

 private:
  int offset_;
};

TEST(SharedProgram, FourThreadsOneProgram) {
  constexpr int kThreads = 4;
  constexpr int kRecords = 2000;
  NumberSource compileSource(0);
  const Program program =
      CompileFor("Cond(Between(N, 100, 1000) and N mod 7 <> 3, String(X), 'out')", compileSource);

  std::atomic<bool> done{false};
  // The process-wide settings change all the time: no run may see them.
  std::thread meddler([&] {
    FormatSettings comma = FormatSettings::UsEnglish();
    comma.DecimalSeparator = ',';
    while (!done.load()) ScopedFormatSettings scope(comma);
  });

  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t) {
    workers.emplace_back([&, t] {
      NumberSource source(t * 10);
      FormatSettings settings = FormatSettings::UsEnglish();
      const char separator = t % 2 ? ';' : '.';
      settings.DecimalSeparator = separator;
      Frame frame;
      frame.source = &source;
      frame.format = &settings;
      for (source.current = 1; source.current <= kRecords; ++source.current) {
        const int n = source.current + t * 10;
        const std::string expected = n >= 100 && n <= 1000 && n % 7 != 3
                                         ? std::to_string(n) + separator + "5"
                                         : "out";
        Variant result;
        quor::Run(program, frame, result, false);
        if (result.AsText() != expected) ++mismatches[t];
      }
    });
  }
  for (std::thread& w : workers) w.join();
  done = true;
  meddler.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(mismatches[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace quor
