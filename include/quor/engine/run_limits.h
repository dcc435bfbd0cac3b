// SPDX-License-Identifier: MIT
#pragma once

// The bounds of a run: how deeply runs may nest on one thread (a calculated field read by
// an expression whose field is read by another...), how much text the values of one run
// may hold, and when a scan over records must stop at the request of its caller.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

#include <quor/export.h>
#include <quor/rtl/variant.h>
#include <quor/rtl/work_limits.h>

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

// A stop request for a scan, checked between records and inside the long computations
// of a record (see RunGuard): a flag another thread sets, and a deadline. Neither is set
// by default.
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
  // Whether a stop can be asked for at all.
  bool Set() const { return flag || hasDeadline; }
};

// The longest text a function builds, in bytes. Texts grow fast in nested calls
// (StringOfChar, Replace, ChangeFileExt of ChangeFileExt...), so every builder checks the
// size it is about to allocate.
inline constexpr uint64_t kMaxTextLength = 64ull * 1024 * 1024;
inline constexpr const char* STextTooLong = "Text result too long: %llu characters (limit %llu)";

// The bounds a computation keeps to while it works, as the run loop gives them: the stop
// request of the run, and what its texts may still hold. A computation that may work long
// reports its work as it goes (Step); one that builds a text reserves the text's size
// before it allocates (ReserveText). Outside a run only the text length is bounded.
class QUOR_EXPORT RunGuard final : public WorkLimits {
 public:
  // Units of work (bytes built, cells of a matching table) between two looks at the stop
  // request: a look reads the clock, some tens of nanoseconds, and this many units take
  // some microseconds.
  static constexpr size_t kUnitsBetweenLooks = size_t(1) << 16;

  // `units` more of work done; every kUnitsBetweenLooks, raises EQuorError (SQuorTimedOut,
  // SQuorCancelled) when the run must stop.
  void Step(size_t units) {
    if ((done_ += units) >= kUnitsBetweenLooks) Look();
  }
  // Raises when the run must stop, now.
  void Look() {
    done_ = 0;
    if (stop) stop->Check();
  }
  // Before a text of `bytes` bytes is built: raises EQuorError with STextTooLong beyond
  // kMaxTextLength, and with SQuorRunMemory when the texts the run holds on its stack,
  // beside `copies` texts of that size (the text built and the value made of it), would
  // pass the run's budget. Also looks at the stop request, since building takes time.
  void ReserveText(uint64_t bytes, unsigned copies = 2);
  // Before a computation takes `bytes` of working memory besides its texts (lists over a
  // text's parts): raises EQuorError with SQuorRunMemory when that and the texts on the
  // run's stack would pass the budget.
  void ReserveMemory(uint64_t bytes);
  // The bytes of the long texts (kCountedTextLength) on the run's stack now.
  size_t HeldBytes() const;

  // The same for the routines of the runtime.
  void Progress(size_t units) override { Step(units); }
  void Reserve(uint64_t bytes, unsigned copies) override { ReserveText(bytes, copies); }

  // Set by the run loop.
  const RunCancellation* stop = nullptr;
  size_t budget = kDefaultMaxRunMemory;
  const Variant* heldBegin = nullptr;  // the run's stack up to the operands of the call
  const Variant* heldEnd = nullptr;

 private:
  size_t done_ = 0;
};

}  // namespace quor
