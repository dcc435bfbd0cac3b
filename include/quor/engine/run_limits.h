// SPDX-License-Identifier: MIT
#pragma once

// The bounds of a run: how deeply runs may nest on one thread (a calculated field read by
// an expression whose field is read by another...), how much text the values of one run
// may hold, and when a scan over records must stop at the request of its caller.

#include <atomic>
#include <chrono>
#include <cstddef>

#include <quor/export.h>
#include <quor/rtl/variant.h>

namespace quor {

inline constexpr const char* SQuorNestedTooDeeply = "Computation nested too deeply";
inline constexpr const char* SQuorRunMemory = "Expression needs more than %d MB of memory";
inline constexpr const char* SQuorCancelled = "Computation cancelled";
inline constexpr const char* SQuorTimedOut = "Computation timed out";

// Deepest nesting of runs on one thread. One level of a chain of calculated fields takes
// about 0.5 KB of machine stack in an optimised build and a few times that without
// optimisation; this many levels leave most of a 256 KB thread stack to the computations
// of the deepest level.
inline constexpr int kMaxRunDepth = 100;

// Counts the runs nested on this thread for its lifetime; raises EQuorError when one
// more would pass kMaxRunDepth.
class QUOR_EXPORT RunDepthGuard {
 public:
  RunDepthGuard();
  ~RunDepthGuard();
  RunDepthGuard(const RunDepthGuard&) = delete;
  RunDepthGuard& operator=(const RunDepthGuard&) = delete;
};

// What the text values of one run may hold at once, by default.
inline constexpr size_t kDefaultMaxRunMemory = size_t(256) << 20;

// Texts shorter than this are not counted: a run holds at most a stack of them.
inline constexpr size_t kCountedTextLength = size_t(64) << 10;

// Raises EQuorError when the texts on the stack [bottom, top) hold more than `budget` bytes,
// after letting go of them so that a failed run does not keep them.
QUOR_EXPORT void CheckLongTexts(Variant* bottom, Variant* top, size_t budget);

// Checks the budget after a computation left `result` on top of the stack [bottom, top)
// (result included). Cheap for anything but a long text; raises EQuorError when the texts
// on the stack hold more than `budget` bytes.
inline void CheckRunMemory(const Variant& result, Variant* bottom, Variant* top,
                           size_t budget) {
  if (result.IsText() && result.RawText().size() >= kCountedTextLength)
    CheckLongTexts(bottom, top, budget);
}

// A stop request for a scan, checked between records: a flag another thread sets, and a
// deadline. Neither is set by default.
struct QUOR_EXPORT RunCancellation {
  const std::atomic<bool>* flag = nullptr;
  bool hasDeadline = false;
  std::chrono::steady_clock::time_point deadline;

  // Raises EQuorError when the flag is set or the deadline has passed.
  void Check() const;
  // Whether Check would raise now.
  bool Due() const {
    return (flag && flag->load(std::memory_order_relaxed)) ||
           (hasDeadline && std::chrono::steady_clock::now() >= deadline);
  }
};

}  // namespace quor
