// SPDX-License-Identifier: MIT
#pragma once

// What a long routine of the runtime (a date pattern, a path, a case mapping) reports as it
// works, so that the computation calling it can stop it: its progress, and the size of a
// text before it builds it. The engine's run guard answers; a routine called without one
// works unbounded.

#include <cstddef>
#include <cstdint>

#include <quor/export.h>

namespace quor {

class QUOR_EXPORT WorkLimits {
 public:
  // `units` more of work done (bytes read or written); may raise to stop the work.
  virtual void Progress(size_t units) = 0;
  // Before a text of `bytes` bytes is built, `copies` of it held at once; may raise when
  // that would pass the bounds.
  virtual void Reserve(uint64_t bytes, unsigned copies) = 0;

 protected:
  WorkLimits() = default;
  WorkLimits(const WorkLimits&) = default;
  WorkLimits& operator=(const WorkLimits&) = default;
  ~WorkLimits() = default;
};

}  // namespace quor
