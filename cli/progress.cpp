// SPDX-License-Identifier: MIT
#include "cli/progress.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace quor::cli {
namespace {

// Shows the progress of running work on one terminal line, from a thread of its own. The
// constructor starts the thread, Run sleeps on wake_ between lines, and the destructor sets stop_
// under the mutex, wakes the thread and joins it.
constexpr auto kQuietFor = std::chrono::seconds(1);
constexpr auto kEvery = std::chrono::milliseconds(250);

}  // namespace

ProgressMeter::ProgressMeter(std::function<int64_t()> recordsDone)
    : recordsDone_(std::move(recordsDone)), start_(std::chrono::steady_clock::now()) {
  if (::isatty(STDERR_FILENO)) thread_ = std::thread([this] { Run(); });
}

ProgressMeter::~ProgressMeter() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // After the join no other thread touches shown_, so it is read without the lock.
  if (shown_) std::fputs("\r\033[K", stderr);
}

void ProgressMeter::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Work that ends within the first second prints nothing and leaves shown_ false.
  if (wake_.wait_for(lock, kQuietFor, [this] { return stop_; })) return;
  do {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    const int64_t done = recordsDone_();
    char line[160];
    std::snprintf(line, sizeof line, "\r\033[K%lld records, %.0f records/s, %.1f s",
                  static_cast<long long>(done), elapsed > 0 ? done / elapsed : 0.0, elapsed);
    std::fputs(line, stderr);
    std::fflush(stderr);
    shown_ = true;
  } while (!wake_.wait_for(lock, kEvery, [this] { return stop_; }));
}

}  // namespace quor::cli
