// SPDX-License-Identifier: MIT
#pragma once

namespace quor {

// Raises a counter for its lifetime: nesting depths, "busy" marks that must drop again
// whichever way a scope is left.
class ScopedCounter {
 public:
  explicit ScopedCounter(int& counter) : counter_(counter) { ++counter_; }
  ~ScopedCounter() { --counter_; }
  ScopedCounter(const ScopedCounter&) = delete;
  ScopedCounter& operator=(const ScopedCounter&) = delete;

 private:
  int& counter_;
};

}  // namespace quor
