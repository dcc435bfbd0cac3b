// SPDX-License-Identifier: MIT
#pragma once

// Progress of a long count or select on standard error: once the work has run for a
// second, a line of the records done, their rate and the time elapsed, written again
// every few tenths of a second in place, and cleared at the end. Only when standard error
// is a terminal; otherwise nothing is written and no thread is started.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace quor::cli {

class ProgressMeter {
 public:
  // `recordsDone` is asked from the meter's own thread: it must be safe to call there.
  explicit ProgressMeter(std::function<int64_t()> recordsDone);
  ~ProgressMeter();  // stops the meter and clears its line
  ProgressMeter(const ProgressMeter&) = delete;
  ProgressMeter& operator=(const ProgressMeter&) = delete;

 private:
  void Run();

  std::function<int64_t()> recordsDone_;
  std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool shown_ = false;
  std::thread thread_;
};

}  // namespace quor::cli
