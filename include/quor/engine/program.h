// SPDX-License-Identifier: MIT
#pragma once

// A compiled expression: a flat list of instructions over a value stack, with its constants
// in a pool and its variables and fields as slots. A Program does not change once built,
// so one program may be run by any number of frames at once, on any threads.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/catalogue/symbols.h>
#include <quor/catalogue/function_registry.h>
#include <quor/engine/exec_context.h>
#include <quor/rtl/variant.h>

namespace quor {

enum class Op : uint8_t {
  PushConstant,  // pushes constant `a` of the pool
  PushVariable,  // pushes the value of variable slot `a`
  PushField,     // pushes the value of field slot `a` on the current record; null as ""
  RangeTest,     // pushes range test `a`: a call of three operands on a field and two numbers
  Call,          // replaces its `operands` top values by the result of `fn` (null without one)
  PushNull,      // a token standing where an operand belongs (`code` says which): null
  Jump,          // continues at instruction `a`
  JumpIfLogical, // when the top is the logical value `operands` (0 or 1), continues at `a`
  Pop,           // drops the top value
  // Superinstructions, made by Build from the shapes most programs are made of:
  CallOnConstant,      // a call of two operands whose right one is constant `a`
  VariableOnConstant,  // variable `a` and constant `b`, then the call of two operands
  FieldOnConstant,     // field `a` and constant `b`, then the call of two operands
  LogicalPair,         // the built-in and/or of two operands: two logical values are
                       // combined in place, any others go to the call
  CallOnOperands,      // a call of `operands` operands read where they lie: operand list `a`
};

// What an instruction does to the depth of the stack: it needs `takes` values on it, and
// leaves `takes` fewer plus `pushes` more. Call takes its own count of operands.
struct QUOR_EXPORT StackEffect {
  int8_t takes;
  int8_t pushes;
};
QUOR_EXPORT StackEffect EffectOf(Op op, int operands);

struct QUOR_EXPORT Instruction {
  Op op = Op::PushNull;
  int8_t operands = 0;          // Call: the values it takes; JumpIfLogical: the value
  TQuorSymbol code = esNone;    // the operator or function; the operand kind of a push
  uint32_t a = 0;               // constant index, slot, range test or jump target
  uint32_t b = 0;               // a superinstruction's constant
  ExecFn fn = nullptr;          // Call and the superinstructions: the computation
  // A call's row in the function registry, which says what else is known of it; nullptr for
  // a computation of the compiler's own (a choice's condition).
  const FunctionDef* row = nullptr;
  // The superinstructions: the computation's real kernel, for a left operand that is a
  // real, or an integer beside a real constant; the general call for any other.
  RealKernel2 kernel = nullptr;
  // A comparison's superinstruction: its test, for a left operand and a constant that are
  // integers or reals; the general call for any other.
  RealTest2 test = nullptr;
};

// A range test on a field and two numeric constants (Between(Field, 5, 10)) as one step:
// on a field value that is an integer or a real, `kernel` on the three reals; on any
// other, `fn` on the field value and the constants.
struct QUOR_EXPORT RangeTestStep {
  uint32_t fieldSlot;
  double low, high;
  RealTest3 kernel;
  ExecFn fn;
  uint32_t lowConstant, highConstant;
};

// The most operands a call reads in place: as many as the argument letters a call keeps.
inline constexpr size_t kMaxOperandsInPlace = 10;

// An operand that a call reads where it lies (Op::CallOnOperands): a constant of the
// pool, a variable slot or a field slot.
struct QUOR_EXPORT OperandRef {
  enum Kind : uint8_t { kConstant, kVariable, kField } kind;
  uint32_t index;
};

// The first instruction that would underflow or overflow the value stack, known before
// any run since every instruction has a fixed effect on its depth.
enum class StackFault : uint8_t {
  None,
  Underflow,
  OverflowBefore,  // a push onto a full stack
  OverflowAfter,   // a computation whose result finds the stack full: it runs, then fails
};

class QUOR_EXPORT Program {
 public:
  static constexpr int kStackCapacity = 100;

  bool Empty() const { return code_.empty(); }
  size_t Size() const { return code_.size(); }
  const Instruction* Code() const { return code_.data(); }
  const Instruction& At(size_t index) const { return code_[index]; }
  const Variant& Constant(uint32_t index) const { return constants_[index]; }
  const std::vector<Variant>& Constants() const { return constants_; }
  const RangeTestStep& RangeTest(uint32_t index) const { return ranges_[index]; }
  size_t RangeTestCount() const { return ranges_.size(); }
  const OperandRef* Operands(uint32_t index) const { return operands_.data() + index; }
  // False for a program built without fusions (LexerSettings::fuse): plain pushes and calls.
  bool Fused() const { return fused_; }

  // The instructions before SafeCount() run without a check of the stack; the one at
  // SafeCount(), when Fault() is not None, is the first to fail.
  size_t SafeCount() const { return safeCount_; }
  StackFault Fault() const { return fault_; }

  // Inspection: each instruction as it was compiled, before a range test took the place of
  // four, with the argument letters of a call and the name an operand was written with.
  struct SourceItem {
    Instruction instruction;
    std::string letters;
    std::string name;
  };
  const std::vector<SourceItem>& Source() const { return source_; }

 private:
  friend class ProgramBuilder;
  std::vector<Instruction> code_;
  std::vector<SourceItem> source_;
  std::vector<Variant> constants_;
  std::vector<RangeTestStep> ranges_;
  std::vector<OperandRef> operands_;  // the lists of Op::CallOnOperands, one after another
  size_t safeCount_ = 0;
  StackFault fault_ = StackFault::None;
  bool fused_ = true;
};

// Collects the instructions in compile order and makes the program.
class QUOR_EXPORT ProgramBuilder {
 public:
  ProgramBuilder();
  ~ProgramBuilder();
  ProgramBuilder(const ProgramBuilder&) = delete;
  ProgramBuilder& operator=(const ProgramBuilder&) = delete;

  // Builds into the storage of a program no one needs any more, so that compiling again
  // allocates nothing new.
  void Recycle(Program&& storage);
  size_t Size() const { return program_.source_.size(); }
  void PushConstant(const Variant& value);
  void PushVariable(int slot, const std::string& name);
  void PushField(int slot, const std::string& name);
  // A call of `fn` taking `operands` values. `row` is the function's row; without one, a
  // call of a built-in code's own computation gets the code's row.
  void Call(TQuorSymbol code, const std::string& letters, int operands, ExecFn fn,
            const FunctionDef* row = nullptr);
  void PushNull(TQuorSymbol code);
  void Pop();
  // A jump whose target comes later (SetTarget): Op::Jump, or Op::JumpIfLogical on `value`.
  // Answers its index.
  size_t Jump(Op op, bool value = false);
  void SetTarget(size_t jump, size_t target);
  // Takes back the instruction at `index`, one of the last few; the targets of the jumps after
  // it move with their instructions.
  void Remove(size_t index);
  // Whether the value the last instruction leaves is a logical value whenever it computes
  // one (a comparison, a logical constant). MarkLogical settles it for the last instruction
  // of a construct whose value depends on more than that instruction (a choice, an and).
  bool YieldsLogical() const;
  void MarkLogical(bool logical);
  // False: Build keeps every instruction as compiled (no folding, no fusion).
  void SetFusing(bool fuse) { fuse_ = fuse; }
  // Works out the stack plan, folds the constant computations and fuses the range tests
  // and the superinstructions.
  Program Build();

 private:
  void Add(const Instruction& instruction, const std::string& letters, const std::string& name);
  Program program_;
  enum class Kind : uint8_t { ByInstruction, Logical, Other };
  std::vector<Kind> kinds_;  // per instruction: what MarkLogical settled
  bool fuse_ = true;
  // The room of kinds_ kept on this thread between builders.
  static std::vector<Kind>& SpareKinds();
};

}  // namespace quor
