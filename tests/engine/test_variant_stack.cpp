// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/variant_stack.h"

using namespace quor;

// Top is the number of values held. The 101st push throws and changes nothing: the count stays 100
// and the next value popped is 99, the last one that fitted.
TEST(VariantStack, HundredSlotsThenOverflow) {
  TVariantStack stack;
  for (int i = 0; i < 100; ++i) stack.Push(Variant::FromInteger(i));
  EXPECT_EQ(stack.Top(), 100);
  try {
    stack.Push(Variant::FromInteger(100));
    FAIL();
  } catch (const EVariantStackError& e) {
    EXPECT_STREQ(e.what(), "Quor Stack overflow");
  }
  EXPECT_EQ(stack.Top(), 100);
  Variant v;
  stack.Pop(v);
  EXPECT_EQ(v.AsInteger(), 99);
}

// Clear makes the old value unreachable, and a failed Pop must leave its destination alone, so v
// keeps 5.
TEST(VariantStack, PopAfterClearUnderflowsAndKeepsDestination) {
  TVariantStack stack;
  stack.Push(Variant::FromText("old"));
  stack.Clear();
  Variant v = Variant::FromInteger(5);
  try {
    stack.Pop(v);
    FAIL();
  } catch (const EVariantStackError& e) {
    EXPECT_STREQ(e.what(), "Quor Stack underflow");
  }
  EXPECT_EQ(v.AsInteger(), 5);
}

// Values of different types may share the stack, and Top returns to 0 once both are popped.
TEST(VariantStack, LastInFirstOut) {
  TVariantStack stack;
  stack.Push(Variant::FromInteger(1));
  stack.Push(Variant::FromText("two"));
  Variant v;
  stack.Pop(v);
  EXPECT_EQ(v.AsText(), "two");
  stack.Pop(v);
  EXPECT_EQ(v.AsInteger(), 1);
  EXPECT_EQ(stack.Top(), 0);
}
