// SPDX-License-Identifier: MIT
#pragma once

// The depth of the runs nested on this thread, which RunDepthGuard keeps. Every run enters
// and leaves it, so the run loop uses it inline: the initial-exec model reaches the
// variable with one instruction instead of a call to the thread-local lookup.

#include "engine/run_limits.h"

namespace quor {

extern thread_local int tRunDepth [[gnu::tls_model("initial-exec")]];

[[noreturn]] void RaiseNestedTooDeeply();

// RunDepthGuard's work, inline.
class InlineRunDepthGuard {
 public:
  InlineRunDepthGuard() {
    if (tRunDepth >= kMaxRunDepth) RaiseNestedTooDeeply();
    ++tRunDepth;
  }
  ~InlineRunDepthGuard() { --tRunDepth; }
  InlineRunDepthGuard(const InlineRunDepthGuard&) = delete;
  InlineRunDepthGuard& operator=(const InlineRunDepthGuard&) = delete;
};

}  // namespace quor
