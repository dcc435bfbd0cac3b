// SPDX-License-Identifier: MIT
// Each function is one row of the registry: the compiler and the run loop decide by the
// row's columns, for the built-in rows and an application's rows alike.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "catalogue/function_registry.h"
#include "engine/executor.h"
#include "engine/program.h"
#include "engine/quor.h"

namespace quor {
namespace {

// The columns of the built-in rows that the engine decides by.
TEST(FunctionRows, BuiltinRowsCarryTheirFacts) {
  struct Case {
    const char* name;
    bool logical, foldable, infix, chain, orderDependent, readsOperandsOnly, reachesSystem;
    int minOperands, maxOperands;
  } cases[] = {
      {"+", false, true, true, true, false, false, false, 2, 2},
      {"/", false, true, true, true, false, false, false, 2, 2},
      {"and", false, false, true, true, false, false, false, 2, 10},
      {"xor", false, false, true, false, false, false, false, 0, 10},
      {"mod", false, true, true, false, false, false, false, 2, 2},
      {"not", true, false, false, false, false, false, false, 1, 1},
      {"<=", true, true, true, false, false, true, false, 2, 2},
      {"Between", true, false, false, false, false, true, false, 0, 10},
      {"Sin", false, true, false, false, false, true, false, 0, 10},
      {"Copy", false, false, false, false, false, true, false, 0, 10},
      {"Random", false, false, false, false, true, true, false, 0, 10},
      {"Now", false, false, false, false, true, true, false, 0, 10},
      {"GetLocaleStr", false, false, false, false, false, true, true, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FunctionDef* row = Functions().Find(c.name);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->logical, c.logical);
    EXPECT_EQ(row->foldable, c.foldable);
    EXPECT_EQ(row->infix, c.infix);
    EXPECT_EQ(row->chain, c.chain);
    EXPECT_EQ(row->sideEffects, c.orderDependent);
    EXPECT_EQ(row->readsOperandsOnly, c.readsOperandsOnly);
    EXPECT_EQ(row->fileOrSystem, c.reachesSystem);
    EXPECT_EQ(row->minOperands, c.minOperands);
    EXPECT_EQ(row->maxOperands, c.maxOperands);
  }
  // Unary minus has a row of its own, reached by its sign only.
  const FunctionDef* minus = Functions().CallRowOf(esUN_MINUS);
  ASSERT_NE(minus, nullptr);
  EXPECT_TRUE(minus->name.empty());
  EXPECT_TRUE(minus->foldable && minus->unary);
  EXPECT_EQ(OperandCount(esUN_MINUS, 0), 1);
  EXPECT_EQ(OperandCount(esAND, 0), 2);
  EXPECT_EQ(OperandCount(esAND, 3), 3);
  EXPECT_EQ(OperandCount(esPLUS, 6), 2);
}

// Every call of a compiled program refers to the row it calls.
TEST(FunctionRows, CallsReferToTheirRows) {
  TQuor quor;
  quor.AddVariable("x", Variant::FromReal(0.5));
  quor.SetExpression("Sin(x) + Length('ab')");
  const std::shared_ptr<const Program> program = quor.CompiledProgram();
  ASSERT_TRUE(program);
  std::string calls;
  for (const Program::SourceItem& item : program->Source()) {
    const Instruction& in = item.instruction;
    if (in.op != Op::Call) continue;
    ASSERT_NE(in.row, nullptr);
    EXPECT_EQ(in.row->compute, in.fn);
    calls += in.row->name + ";";
  }
  EXPECT_EQ(calls, "Sin;Length;+;");
}

std::atomic<int> gTwiceCalls{0};
void Twice(ExecContext& c) {
  ++gTwiceCalls;
  c.result = Variant::FromReal(2 * c.Arg(1).AsReal());
}

// An application's row says as much as a built-in's: a foldable one on a constant is
// computed once, when the program is built; any other on every run.
TEST(FunctionRows, AnApplicationsRowIsFoldedWhenItSaysSo) {
  for (const bool foldable : {true, false}) {
    SCOPED_TRACE(foldable);
    FunctionDef def;
    def.name = foldable ? "TestTwiceFoldable" : "TestTwiceEachRun";
    def.args = "R";
    def.result = 'R';
    def.compute = Twice;
    def.foldable = foldable;
    RegisterFunction(def);
    gTwiceCalls = 0;
    TQuor quor;
    quor.SetExpression(def.name + "(21)");
    for (int run = 0; run < 3; ++run) EXPECT_EQ(quor.AsFloat(), 42.0);
    EXPECT_EQ(gTwiceCalls.load(), foldable ? 1 : 3);
  }
}

}  // namespace
}  // namespace quor
