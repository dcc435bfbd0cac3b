// SPDX-License-Identifier: MIT
#include "engine/program.h"

#include <optional>

#include "catalogue/function_registry.h"

namespace quor {
namespace {

bool IsNumericConstant(const Instruction& in, const std::vector<Variant>& constants) {
  if (in.op != Op::PushConstant) return false;
  const VarType type = constants[in.a].Type();
  return type == VarType::Integer || type == VarType::Real;
}

// An operand is pushed without running anything; a full stack refuses it beforehand.
bool IsOperand(Op op) {
  return op == Op::PushConstant || op == Op::PushVariable || op == Op::PushField;
}

bool IsJump(Op op) { return op == Op::Jump || op == Op::JumpIfLogical; }

// A computation that gives the same value from the same numbers wherever and whenever it
// runs (its row says so: the arithmetic, the comparisons and the functions with a real
// kernel for their operands).
bool Foldable(const Instruction& call) { return call.row && call.row->foldable; }

// The value of `call` on the `n` constants pushed by `operands`; false when the
// computation fails.
bool ComputeConstant(const Instruction& call, const Instruction* operands, size_t n,
                     const std::vector<Variant>& constants, Variant& value) {
  // The context the computations run in: a thread's own, reused from one to the next, unless
  // a computation on this thread is still using it (one that compiles again).
  thread_local ExecContext threadContext;
  thread_local bool threadContextInUse = false;
  std::optional<ExecContext> ownContext;
  ExecContext& c = threadContextInUse ? ownContext.emplace() : threadContext;
  Variant args[2];
  struct InUse {
    bool& flag;
    bool saved;
    ExecContext& context;
    ~InUse() {
      flag = saved;
      context.argv = context.slot + 1;  // not left pointing at the arguments here
    }
  } inUse{threadContextInUse, threadContextInUse, c};
  threadContextInUse = true;
  for (size_t i = 0; i < n; ++i) args[i] = constants[operands[i].a];
  c.argv = args;
  c.argc = static_cast<int>(n);
  c.failure.Clear();  // what the computation before left
  c.failure.collect = true;
  try {
    Call(c, call.fn);
  } catch (...) {
    return false;
  }
  if (c.failure.message) return false;
  value = std::move(c.result);
  return true;
}

// The real kernel of a call with `constant` as its right operand, when the constant is a
// number: an operator's (FunctionDef::infix).
RealKernel2 KernelOnConstant(const Instruction& call, const Variant& constant) {
  const VarType type = constant.Type();
  if (type != VarType::Integer && type != VarType::Real) return nullptr;
  return call.row && call.row->infix ? call.row->binary : nullptr;
}

// The test of a comparison with a numeric constant; nullptr for any other call.
RealTest2 TestOnConstant(const Instruction& call, const Variant& constant) {
  const VarType type = constant.Type();
  if (type != VarType::Integer && type != VarType::Real) return nullptr;
  return call.row ? call.row->comparison : nullptr;
}

// An and or an or of two operands with the built-in computation, which combines two
// logical values by the logical rule.
bool IsBuiltinLogicalPair(const Instruction& in) {
  return in.op == Op::Call && in.operands == 2 && (in.code == esAND || in.code == esOR) &&
         in.fn && in.fn == Functions().ComputationOf(in.code);
}

// The operand a push gives where a call may read it in place; false for any other
// instruction.
bool OperandInPlace(const Instruction& in, OperandRef& ref) {
  switch (in.op) {
    case Op::PushConstant: ref = {OperandRef::kConstant, in.a}; return true;
    case Op::PushVariable: ref = {OperandRef::kVariable, in.a}; return true;
    case Op::PushField: ref = {OperandRef::kField, in.a}; return true;
    default: return false;
  }
}

// A call worth reading its operands in place: a computation that only reads them, on at
// least one field, whose texts would otherwise have a reference counted on every record.
// Not one with a real kernel, nor a comparison with a number: the numeric calls have
// their own shapes.
bool ReadsFieldsInPlace(const Instruction& call, const Instruction* operands, size_t n,
                        const std::vector<Variant>& constants) {
  if (n < 1 || n > kMaxOperandsInPlace || !call.fn) return false;
  bool field = false, number = false;
  OperandRef ref;
  for (size_t i = 0; i < n; ++i) {
    if (!OperandInPlace(operands[i], ref)) return false;
    field = field || ref.kind == OperandRef::kField;
    number = number || IsNumericConstant(operands[i], constants);
  }
  const FunctionDef* row = call.row;
  return field && row && row->compute == call.fn && row->readsOperandsOnly && !row->unary &&
         !row->binary && !(number && row->comparison);
}

struct BuildLists {
  std::vector<char> target;
  std::vector<size_t> starts;
  std::vector<uint32_t> moved;
};

}  // namespace

// The effect of each operation on the depth of the stack; a call takes its own count of
// operands (takes is -1 here).
constexpr StackEffect kEffects[] = {
    {0, 1},   // PushConstant
    {0, 1},   // PushVariable
    {0, 1},   // PushField
    {0, 1},   // RangeTest
    {-1, 1},  // Call
    {0, 1},   // PushNull
    {0, 0},   // Jump
    {0, 0},   // JumpIfLogical
    {1, 0},   // Pop
    {1, 1},   // CallOnConstant
    {0, 1},   // VariableOnConstant
    {0, 1},   // FieldOnConstant
    {2, 1},   // LogicalPair
    {0, 1},   // CallOnOperands
};
static_assert(sizeof kEffects / sizeof kEffects[0] == size_t(Op::CallOnOperands) + 1,
              "one effect per operation");

StackEffect EffectOf(Op op, int operands) {
  const size_t index = static_cast<size_t>(op);
  if (index >= sizeof kEffects / sizeof kEffects[0]) return {0, 0};
  StackEffect effect = kEffects[index];
  if (effect.takes < 0) effect.takes = static_cast<int8_t>(operands);
  return effect;
}

// A builder lives for one compilation: the room of its list of kinds goes to the next
// builder on the thread, so that compiling again allocates nothing. A builder made while
// another one holds the room (a nested compilation) starts with none.
std::vector<ProgramBuilder::Kind>& ProgramBuilder::SpareKinds() {
  thread_local std::vector<Kind> spare;
  return spare;
}

ProgramBuilder::ProgramBuilder() { kinds_.swap(SpareKinds()); }

ProgramBuilder::~ProgramBuilder() {
  std::vector<Kind>& spare = SpareKinds();
  if (spare.capacity() >= kinds_.capacity()) return;
  kinds_.clear();
  spare.swap(kinds_);
}

void ProgramBuilder::Recycle(Program&& storage) {
  if (!program_.source_.empty()) return;  // only before the first instruction
  program_ = std::move(storage);
  program_.code_.clear();
  program_.source_.clear();
  program_.constants_.clear();
  program_.ranges_.clear();
  program_.operands_.clear();
  program_.safeCount_ = 0;
  program_.fault_ = StackFault::None;
  program_.fused_ = true;
  kinds_.clear();
}

void ProgramBuilder::Add(const Instruction& instruction, const std::string& letters,
                         const std::string& name) {
  // Room for a short text at once.
  if (program_.source_.capacity() == 0) program_.source_.reserve(16);
  if (kinds_.capacity() == 0) kinds_.reserve(32);
  program_.source_.push_back(Program::SourceItem{instruction, letters, name});
  kinds_.push_back(Kind::ByInstruction);
}

void ProgramBuilder::PushConstant(const Variant& value) {
  Instruction in;
  in.op = Op::PushConstant;
  in.code = esCONST;
  in.a = static_cast<uint32_t>(program_.constants_.size());
  program_.constants_.push_back(value);
  Add(in, std::string(), std::string());
}

void ProgramBuilder::PushVariable(int slot, const std::string& name) {
  Instruction in;
  in.op = Op::PushVariable;
  in.code = esVAR_ID;
  in.a = static_cast<uint32_t>(slot);
  Add(in, std::string(), name);
}

void ProgramBuilder::PushField(int slot, const std::string& name) {
  Instruction in;
  in.op = Op::PushField;
  in.code = esTABLE_ID;
  in.a = static_cast<uint32_t>(slot);
  Add(in, std::string(), name);
}

void ProgramBuilder::Call(TQuorSymbol code, const std::string& letters, int operands,
                          ExecFn fn, const FunctionDef* row) {
  Instruction in;
  in.op = Op::Call;
  in.code = code;
  in.operands = static_cast<int8_t>(operands);
  in.fn = fn;
  if (!row && code != esNone) {
    const FunctionDef* own = Functions().CallRowOf(code);
    if (own && own->compute == fn) row = own;
  }
  in.row = row;
  Add(in, letters, std::string());
}

void ProgramBuilder::PushNull(TQuorSymbol code) {
  Instruction in;
  in.op = Op::PushNull;
  in.code = code;
  Add(in, std::string(), std::string());
}

void ProgramBuilder::Pop() {
  Instruction in;
  in.op = Op::Pop;
  Add(in, std::string(), std::string());
}

size_t ProgramBuilder::Jump(Op op, bool value) {
  Instruction in;
  in.op = op;
  in.operands = value ? 1 : 0;
  Add(in, std::string(), std::string());
  return program_.source_.size() - 1;
}

void ProgramBuilder::SetTarget(size_t jump, size_t target) {
  program_.source_[jump].instruction.a = static_cast<uint32_t>(target);
}

void ProgramBuilder::Remove(size_t index) {
  std::vector<Program::SourceItem>& source = program_.source_;
  source.erase(source.begin() + static_cast<std::ptrdiff_t>(index));
  kinds_.erase(kinds_.begin() + static_cast<std::ptrdiff_t>(index));
  // The jumps before `index` land at or before it, or wait for their target still.
  for (size_t k = index; k < source.size(); ++k) {
    Instruction& in = source[k].instruction;
    if (IsJump(in.op) && in.a > index) --in.a;
  }
}

bool ProgramBuilder::YieldsLogical() const {
  if (program_.source_.empty()) return false;
  if (kinds_.back() != Kind::ByInstruction) return kinds_.back() == Kind::Logical;
  const Instruction& in = program_.source_.back().instruction;
  if (in.op == Op::PushConstant) return program_.constants_[in.a].Type() == VarType::Logical;
  return in.op == Op::Call && in.fn && in.row && in.row->logical;
}

void ProgramBuilder::MarkLogical(bool logical) {
  if (!kinds_.empty()) kinds_.back() = logical ? Kind::Logical : Kind::Other;
}

Program ProgramBuilder::Build() {
  Program& p = program_;
  const size_t count = p.source_.size();
  auto at = [&p](size_t i) -> const Instruction& { return p.source_[i].instruction; };
  // The first instruction that would leave the stack's bounds.
  int depth = 0;
  size_t safe = 0;
  for (; safe < count; ++safe) {
    const Instruction& in = at(safe);
    StackEffect effect = kEffects[static_cast<size_t>(in.op)];
    effect.takes = in.op == Op::Call ? in.operands : effect.takes;
    if (IsOperand(in.op)) {
      if (depth >= Program::kStackCapacity) {
        p.fault_ = StackFault::OverflowBefore;
        break;
      }
    } else {
      if (depth < effect.takes) {
        p.fault_ = StackFault::Underflow;
        break;
      }
      depth -= effect.takes;
      if (effect.pushes > 0 && depth >= Program::kStackCapacity) {
        p.fault_ = StackFault::OverflowAfter;
        break;
      }
    }
    depth += effect.pushes;
  }

  // Every path through the jumps meets each instruction at the same depth (an and, an or
  // and a choice leave one value on either path), so the walk above holds for all of them.
  // Only a jump out of the checked part would pass its end: a program with a fault runs
  // up to its first such jump, then fails as it would at the fault.
  // The work lists of one build: a thread's own, reused from build to build, unless a
  // build on this thread is still using them (a folded computation compiling again).
  thread_local BuildLists threadLists;
  thread_local bool threadListsInUse = false;
  BuildLists ownLists;
  BuildLists& lists = threadListsInUse ? ownLists : threadLists;
  struct InUse {
    bool& flag;
    bool saved;
    ~InUse() { flag = saved; }
  } inUse{threadListsInUse, threadListsInUse};
  threadListsInUse = true;
  std::vector<char>& target = lists.target;  // filled at the first jump: most have none
  bool anyTarget = false;
  for (size_t k = 0; k < count; ++k) {
    if (!IsJump(at(k).op)) continue;
    if (!anyTarget) target.assign(count + 1, false);
    anyTarget = true;
    target[at(k).a] = true;
    if (p.fault_ != StackFault::None && k < safe && at(k).a > safe) safe = k;
  }

  // The rewrites below work on the instructions before any fault, and only on stretches
  // that jumps enter at their start: a stretch of instructions becomes one.
  auto entered = [&target, anyTarget](size_t from, size_t to) {  // a target in (from, to]
    if (!anyTarget) return false;
    for (size_t i = from + 1; i <= to; ++i)
      if (target[i]) return true;
    return false;
  };
  // The rewrites never lengthen the code: it is written in place of a list of the source's
  // length, `size` instructions so far, and cut to its length at the end.
  std::vector<Instruction>& code = p.code_;
  code.resize(count);
  std::vector<size_t>& starts = lists.starts;  // per instruction of code: the source index
  starts.resize(count);                         // it starts at
  std::vector<uint32_t>& moved = lists.moved;  // each instruction's index after the rewrites,
  moved.resize(count + 1);                      // every one written below
  size_t size = 0;
  size_t fusedSafe = 0;
  auto emit = [&](const Instruction& in, size_t start) {
    code[size] = in;
    starts[size] = start;
    ++size;
    ++fusedSafe;
  };
  for (size_t k = 0; k < count; ++k) {
    const Instruction& in = at(k);
    moved[k] = static_cast<uint32_t>(size);
    if (k >= safe) {
      code[size] = in;
      starts[size] = k;
      ++size;
      continue;
    }
    if (!fuse_) {
      emit(in, k);
      continue;
    }
    // A range test of a field against two numeric constants runs as one instruction.
    if (in.op == Op::PushField && k + 3 < safe && !entered(k, k + 3) &&
        IsNumericConstant(at(k + 1), p.constants_) &&
        IsNumericConstant(at(k + 2), p.constants_) && at(k + 3).op == Op::Call &&
        at(k + 3).operands == 3) {
      const Instruction& call = at(k + 3);
      if (RealTest3 kernel = call.row ? call.row->rangeTest : nullptr) {
        RangeTestStep step{in.a,
                           p.constants_[at(k + 1).a].AsReal(),
                           p.constants_[at(k + 2).a].AsReal(),
                           kernel,
                           call.fn,
                           at(k + 1).a,
                           at(k + 2).a};
        Instruction fused;
        fused.op = Op::RangeTest;
        fused.code = call.code;
        fused.a = static_cast<uint32_t>(p.ranges_.size());
        p.ranges_.push_back(step);
        emit(fused, k);
        moved[k + 1] = moved[k + 2] = moved[k + 3] = moved[k];
        k += 3;
        continue;
      }
    }
    if (in.op == Op::Call && in.fn) {
      const size_t n = static_cast<size_t>(in.operands);
      // A pure computation on numeric constants is done once, here, when it succeeds; one
      // that fails stays, to fail when the program runs.
      if (n >= 1 && n <= 2 && size >= n && !entered(starts[size - n], k)) {
        bool constants = true;
        for (size_t i = size - n; i < size; ++i)
          constants = constants && IsNumericConstant(code[i], p.constants_);
        Variant value;
        if (constants && Foldable(in) &&
            ComputeConstant(in, &code[size - n], n, p.constants_, value)) {
          const size_t start = starts[size - n];
          size -= n;
          fusedSafe -= n;
          Instruction folded;
          folded.op = Op::PushConstant;
          folded.code = esCONST;
          folded.a = static_cast<uint32_t>(p.constants_.size());
          p.constants_.push_back(std::move(value));
          moved[k] = static_cast<uint32_t>(size);
          emit(folded, start);
          continue;
        }
      }
      // A call that reads its operands where they lie: the pushes go.
      if (size >= n && ReadsFieldsInPlace(in, &code[size - n], n, p.constants_) &&
          !entered(starts[size - n], k)) {
        Instruction fused = in;
        fused.op = Op::CallOnOperands;
        fused.a = static_cast<uint32_t>(p.operands_.size());
        for (size_t i = size - n; i < size; ++i) {
          OperandRef ref;
          OperandInPlace(code[i], ref);
          p.operands_.push_back(ref);
        }
        const size_t start = starts[size - n];
        size -= n;
        fusedSafe -= n;
        moved[k] = static_cast<uint32_t>(size);
        emit(fused, start);
        continue;
      }
      // A call of two operands whose right one is a constant, and the variable or field
      // before it.
      if (n == 2 && size >= 1 && code[size - 1].op == Op::PushConstant &&
          !entered(starts[size - 1], k)) {
        Instruction fused = in;
        fused.op = Op::CallOnConstant;
        fused.a = code[size - 1].a;
        fused.kernel = KernelOnConstant(in, p.constants_[fused.a]);
        fused.test = TestOnConstant(in, p.constants_[fused.a]);
        size_t start = starts[size - 1];
        --size;
        --fusedSafe;
        if (size > 0 && !entered(starts[size - 1], k) &&
            (code[size - 1].op == Op::PushVariable || code[size - 1].op == Op::PushField)) {
          fused.op = code[size - 1].op == Op::PushVariable ? Op::VariableOnConstant
                                                          : Op::FieldOnConstant;
          fused.b = fused.a;
          fused.a = code[size - 1].a;
          start = starts[size - 1];
          --size;
          --fusedSafe;
        }
        moved[k] = static_cast<uint32_t>(size);
        emit(fused, start);
        continue;
      }
    }
    if (IsBuiltinLogicalPair(in)) {
      Instruction pair = in;
      pair.op = Op::LogicalPair;
      emit(pair, k);
      continue;
    }
    emit(in, k);
  }
  code.resize(size);
  moved[count] = static_cast<uint32_t>(size);
  for (Instruction& in : code)
    if (IsJump(in.op)) in.a = moved[in.a];
  p.safeCount_ = fusedSafe;
  p.fused_ = fuse_;
  return std::move(program_);
}

}  // namespace quor
