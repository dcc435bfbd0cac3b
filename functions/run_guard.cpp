// SPDX-License-Identifier: MIT
// The bounds a computation keeps to inside a run (engine/run_limits.h): here, beneath the
// computations that call them, so that every layer of functions links them.

#include <algorithm>
#include <climits>

#include "engine/run_limits.h"
#include "functions/text_util.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

[[noreturn]] void RaiseRunMemory(size_t budget) {
  const size_t megabytes = std::min<size_t>(budget >> 20, INT_MAX);
  throw EQuorError(Format(SQuorRunMemory, static_cast<int>(megabytes)));
}

// Whether `bytes` more fit beside what the run holds.
bool Fits(const RunGuard& guard, uint64_t bytes) {
  const size_t held = guard.HeldBytes();
  return held <= guard.budget && bytes <= guard.budget - held;
}

}  // namespace

void RunCancellation::Check() const {
  if (flag && flag->load(std::memory_order_relaxed)) throw EQuorError(SQuorCancelled);
  if (hasDeadline && std::chrono::steady_clock::now() >= deadline)
    throw EQuorError(SQuorTimedOut);
}

// Short texts are not counted, as after a computation (CheckRunMemory): a run holds at
// most a stack of them.
size_t RunGuard::HeldBytes() const {
  size_t held = 0;
  for (const Variant* v = heldBegin; v != heldEnd; ++v)
    if (v->IsText() && v->RawText().size() >= kCountedTextLength) held += v->RawText().size();
  return held;
}

void RunGuard::ReserveText(uint64_t bytes, unsigned copies) {
  CheckTextLength(bytes);
  if (bytes < kCountedTextLength) return;
  Look();
  if (!Fits(*this, bytes * copies)) RaiseRunMemory(budget);
}

void RunGuard::ReserveMemory(uint64_t bytes) {
  if (bytes < kCountedTextLength) return;
  Look();
  if (!Fits(*this, bytes)) RaiseRunMemory(budget);
}

}  // namespace quor
