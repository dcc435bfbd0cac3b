// SPDX-License-Identifier: MIT
// TQuor: the bounds of its runs, memory and cancellation.

#include "engine/quor.h"
#include "engine/run.h"

namespace quor {

size_t TQuor::MaxRunMemory() const { return frame_->maxRunMemory; }

void TQuor::SetMaxRunMemory(size_t bytes) { frame_->maxRunMemory = bytes; }

void TQuor::SetDeadline(std::chrono::steady_clock::time_point deadline) {
  cancellation_.deadline = deadline;
  cancellation_.hasDeadline = true;
}

void TQuor::ClearDeadline() { cancellation_.hasDeadline = false; }

void TQuor::SetCancelFlag(const std::atomic<bool>* flag) { cancellation_.flag = flag; }

}  // namespace quor
