#pragma once

// The bounds of a run: how deeply runs may nest on one thread (a calculated field read by
// an expression whose field is read by another...).

namespace quor {

inline constexpr const char* SQuorNestedTooDeeply = "Computation nested too deeply";

// Deepest nesting of runs on one thread. One level of a chain of calculated fields takes
// about 0.5 KB of machine stack in an optimised build and a few times that without
// optimisation; this many levels leave most of a 256 KB thread stack to the computations
// of the deepest level.
inline constexpr int kMaxRunDepth = 100;

// Counts the runs nested on this thread for its lifetime; raises EQuorError when one
// more would pass kMaxRunDepth.
class RunDepthGuard {
 public:
  RunDepthGuard();
  ~RunDepthGuard();
  RunDepthGuard(const RunDepthGuard&) = delete;
  RunDepthGuard& operator=(const RunDepthGuard&) = delete;
};

}  // namespace quor
