// SPDX-License-Identifier: MIT
#pragma once

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/variant.h"

namespace quor {

// The fixed-capacity value stack on which one TQuor runs its program.
class TVariantStack {
 public:
  static constexpr int kCapacity = 100;

  void Push(const Variant& value) {
    if (top_ >= kCapacity) throw EVariantStackError(SQuorStackOverflow);
    slots_[top_++] = value;
  }
  void Push(Variant&& value) {
    if (top_ >= kCapacity) throw EVariantStackError(SQuorStackOverflow);
    slots_[top_++] = std::move(value);
  }
  void Pop(Variant& out) {
    if (top_ <= 0) throw EVariantStackError(SQuorStackUnderflow);
    out = slots_[--top_];
  }
  void Clear() { top_ = 0; }
  int Top() const { return top_; }

  // The slots themselves, for the run loop of TQuor, which checks the depths of its
  // program once beforehand instead of at every push and pop.
  Variant* Slots() { return slots_; }

 private:
  Variant slots_[kCapacity];
  int top_ = 0;
};

}  // namespace quor
