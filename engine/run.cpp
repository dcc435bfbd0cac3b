// SPDX-License-Identifier: MIT
#include "engine/run.h"

#include <algorithm>
#include <new>

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// The depth of the runs nested on this thread. Every run enters and leaves it, so it is
// reached in the initial-exec model: one instruction instead of a call of the thread-local
// lookup of a shared library.
[[gnu::tls_model("initial-exec")]] thread_local int runDepth = 0;
// The deepest runDepth reached since the innermost RunDepthProbe began.
[[gnu::tls_model("initial-exec")]] thread_local int deepestRun = 0;

[[noreturn, gnu::noinline]] void RaiseNestedTooDeeply() {
  throw EQuorError(SQuorNestedTooDeeply);
}

inline void EnterRun() {
  if (runDepth >= kMaxRunDepth) RaiseNestedTooDeeply();
  ++runDepth;
  if (runDepth > deepestRun) deepestRun = runDepth;
}
inline void LeaveRun() { --runDepth; }

// RunDepthGuard's work, inline.
class NestingGuard {
 public:
  NestingGuard() { EnterRun(); }
  ~NestingGuard() { LeaveRun(); }
  NestingGuard(const NestingGuard&) = delete;
  NestingGuard& operator=(const NestingGuard&) = delete;
};

// Calls `fn` on `argc` operands at `argv` into the result register; the run's stack holds
// the values before `heldEnd` meanwhile.
inline void Compute(ExecContext& c, ExecFn fn, Variant* argv, int argc, const Variant* heldEnd) {
  c.argv = argv;
  c.argc = argc;
  c.guard.heldEnd = heldEnd;
  Call(c, fn);
}

// The stop request of the innermost run on this thread that has one: a run nested in it
// (a calculated field read by the condition of a count) keeps to it as well.
[[gnu::tls_model("initial-exec")]] thread_local const RunCancellation* enclosingStop = nullptr;

// Makes the run's stop request the thread's, and its computations', for as long as the
// run lasts: the request of an enclosing run may end before the frame does.
class StopScope {
 public:
  StopScope(const RunCancellation* own, RunGuard& guard) : outer_(enclosingStop), guard_(guard) {
    guard.stop = enclosingStop = own && own->Set() ? own : outer_;
  }
  ~StopScope() {
    enclosingStop = outer_;
    guard_.stop = nullptr;
  }
  StopScope(const StopScope&) = delete;
  StopScope& operator=(const StopScope&) = delete;

 private:
  const RunCancellation* outer_;
  RunGuard& guard_;
};

// The number of a superinstruction's left operand and constant, when its kernel computes
// the call: a real beside a number, or an integer beside a real. False for the general call.
inline bool KernelOperands(const Instruction& in, const Variant& left, const Variant& constant,
                           double& x, double& y) {
  if (!in.kernel) return false;
  const VarType lt = left.Type(), ct = constant.Type();
  if (lt == VarType::Real) x = left.RawReal();
  else if (lt == VarType::Integer && ct == VarType::Real) x = left.RawInt();
  else return false;
  y = ct == VarType::Real ? constant.RawReal() : constant.RawInt();
  return true;
}

// A comparison's test takes integers and reals on both sides.
inline bool TestOperands(const Variant& left, const Variant& constant, double& x, double& y) {
  const VarType lt = left.Type(), ct = constant.Type();
  if (lt == VarType::Real) x = left.RawReal();
  else if (lt == VarType::Integer) x = left.RawInt();
  else return false;
  y = ct == VarType::Real ? constant.RawReal() : constant.RawInt();
  return true;
}

}  // namespace

RunDepthGuard::RunDepthGuard() { EnterRun(); }
RunDepthGuard::~RunDepthGuard() { LeaveRun(); }

RunDepthProbe::RunDepthProbe() : start_(runDepth), deepestBefore_(deepestRun) {
  deepestRun = runDepth;
}

RunDepthProbe::~RunDepthProbe() { deepestRun = std::max(deepestBefore_, deepestRun); }

int RunDepthProbe::Levels() const { return deepestRun - start_; }

void RepeatRunDepth(int levels) {
  if (runDepth + levels > kMaxRunDepth) RaiseNestedTooDeeply();
  deepestRun = std::max(deepestRun, runDepth + levels);
}

Variant UnsharedCopy(const Variant& value) {
  return value.IsText() ? Variant::FromText(value.RawText()) : value;
}

void TakeOwnConstants(const Program& program, Frame& frame) {
  frame.constantsOf = nullptr;
  frame.constants.clear();
  for (const Variant& constant : program.Constants())
    frame.constants.push_back(UnsharedCopy(constant));
  frame.constantsOf = &program;
}

namespace {

// The value of the field in `slot`: straight from the frame's record where it has one
// (a column beyond the record's end reads as null), else from the source.
const Variant kNullField = Variant::Null();
inline const Variant& FieldOf(Frame& frame, const Bindings* source, int slot) {
  if (const std::vector<Variant>* record = frame.record) {
    const size_t column = static_cast<size_t>(frame.recordColumns[slot]);
    return column < record->size() ? (*record)[column] : kNullField;
  }
  return source->FieldValue(slot, frame.scratch);
}

// The value of an operand read in place; a null field reads as the empty text.
inline const Variant& OperandOf(Frame& frame, const Bindings* source, const Variant* constants,
                                const Variant* const* variables, OperandRef ref) {
  switch (ref.kind) {
    case OperandRef::kConstant: return constants[ref.index];
    case OperandRef::kVariable: return *variables[ref.index];
    case OperandRef::kField: break;
  }
  const Variant& value = FieldOf(frame, source, static_cast<int>(ref.index));
  return value.IsNull() ? frame.emptyText : value;
}

}  // namespace

const char* Run(const Program& program, Frame& frame, Variant& result, bool collectFailures) {
  if (program.Empty()) {
    result = Variant();
    return nullptr;
  }
  NestingGuard nesting;
  ExecContext& c = frame.context;
  const StopScope stop(frame.cancellation, c.guard);
  ThreadFormatSettings settings(frame.format);
  c.forceString = frame.forceString;
  c.source = frame.source;
  c.failure.collect = collectFailures;
  c.failure.Clear();
  c.guard.budget = frame.maxRunMemory;
  c.guard.heldBegin = frame.stack;
  const Bindings* const source = frame.source;
  const Variant* const* const variables = frame.variables.data();
  const Variant* const constants =
      frame.constantsOf == &program ? frame.constants.data() : program.Constants().data();

  // The program's plan has checked every depth up to the first faulty instruction, so the
  // instructions before it work on the slots directly. A call reads its operands where
  // they lie and its result replaces the first of them.
  Variant* const stack = frame.stack;
  Variant* top = stack;  // the next free slot
  const Instruction* in = program.Code();
  const Instruction* const safeEnd = in + program.SafeCount();
  for (; in != safeEnd; ++in) {
    switch (in->op) {
      case Op::PushConstant:
        *top++ = constants[in->a];
        break;
      case Op::PushVariable:
        *top++ = *variables[in->a];
        break;
      case Op::PushField: {
        const Variant& value = FieldOf(frame, source, static_cast<int>(in->a));
        *top++ = value.IsNull() ? frame.emptyText : value;
        break;
      }
      case Op::RangeTest: {
        const RangeTestStep& test = program.RangeTest(in->a);
        const Variant& value = FieldOf(frame, source, static_cast<int>(test.fieldSlot));
        const VarType type = value.Type();
        if (type == VarType::Integer || type == VarType::Real) {
          const double x = type == VarType::Integer ? value.RawInt() : value.RawReal();
          *top++ = Variant::FromLogical(test.kernel(x, test.low, test.high));
          break;
        }
        Frame::NullRange* known = nullptr;
        if (value.IsNull()) {
          if (frame.rangesOf != &program) {
            frame.nullRanges.assign(program.RangeTestCount(), Frame::NullRange());
            frame.rangesOf = &program;
          }
          known = &frame.nullRanges[in->a];
          if (known->state != Frame::NullRange::kUnknown && known->forceString == c.forceString) {
            if (known->state == Frame::NullRange::kFails) {
              c.failure.Report(known->message);
              return c.failure.message;
            }
            *top++ = Variant::FromLogical(known->state == Frame::NullRange::kTrue);
            break;
          }
        }
        frame.rangeArgs[0] = value.IsNull() ? frame.emptyText : value;
        frame.rangeArgs[1] = constants[test.lowConstant];
        frame.rangeArgs[2] = constants[test.highConstant];
        Compute(c, test.fn, frame.rangeArgs, 3, top);
        if (known) {
          // Only outcomes that can be given again exactly are kept: a logical value, or a
          // variant error with a static text.
          known->forceString = c.forceString;
          known->state = Frame::NullRange::kUnknown;
          if (c.failure.message) {
            if (c.failure.Reported()) {
              known->state = Frame::NullRange::kFails;
              known->message = c.failure.message;
            }
          } else if (c.result.Type() == VarType::Logical) {
            known->state = c.result.RawLogical() ? Frame::NullRange::kTrue : Frame::NullRange::kFalse;
          }
        }
        if (c.failure.message) return c.failure.message;
        *top++ = std::move(c.result);
        break;
      }
      case Op::LogicalPair:
        if (top[-2].Type() == VarType::Logical && top[-1].Type() == VarType::Logical) {
          const bool x = top[-2].RawLogical(), y = top[-1].RawLogical();
          top[-2] = Variant::FromLogical(in->code == esAND ? x && y : x || y);
          --top;
          break;
        }
        [[fallthrough]];  // any other pair: the call itself
      case Op::Call:
        top -= in->operands;
        if (in->fn) {
          Compute(c, in->fn, top, in->operands, top + in->operands);
          if (c.failure.message) return c.failure.message;
          *top++ = std::move(c.result);
          CheckRunMemory(top[-1], stack, top, frame.maxRunMemory);
        } else {
          *top++ = Variant::Null();
        }
        break;
      case Op::PushNull:
        *top++ = Variant::Null();
        break;
      case Op::Jump:
        in = program.Code() + in->a - 1;
        break;
      case Op::JumpIfLogical:
        if (top[-1].Type() == VarType::Logical && top[-1].RawLogical() == (in->operands != 0))
          in = program.Code() + in->a - 1;
        break;
      case Op::Pop:
        *--top = Variant();
        break;
      case Op::CallOnOperands: {
        // With the record at hand, its values are lent to the computation: a copy would
        // count a reference on each text, an atomic write to every record. Through the
        // source, a field value may live in the frame's scratch, which the next field
        // read overwrites, so the operands are copied onto the stack as pushes would.
        const OperandRef* ref = program.Operands(in->a);
        const int n = in->operands;
        Variant* args = top;
        if (frame.record) {
          args = frame.lent.slot;
          for (int i = 0; i < n; ++i)
            new (&args[i]) Variant(Variant::Lend{}, OperandOf(frame, source, constants, variables, ref[i]));
        } else {
          for (int i = 0; i < n; ++i) top[i] = OperandOf(frame, source, constants, variables, ref[i]);
        }
        Compute(c, in->fn, args, n, top);
        if (c.failure.message) return c.failure.message;
        *top++ = std::move(c.result);
        CheckRunMemory(top[-1], stack, top, frame.maxRunMemory);
        break;
      }
      case Op::CallOnConstant:
      case Op::VariableOnConstant:
      case Op::FieldOnConstant: {
        const Variant& constant =
            constants[in->op == Op::CallOnConstant ? in->a : in->b];
        const Variant* left = &top[-1];
        if (in->op == Op::VariableOnConstant) {
          left = variables[in->a];
        } else if (in->op == Op::FieldOnConstant) {
          const Variant& value = FieldOf(frame, source, static_cast<int>(in->a));
          left = value.IsNull() ? &frame.emptyText : &value;
        }
        double x, y;
        if (in->test && TestOperands(*left, constant, x, y)) {
          const bool holds = in->test(x, y);
          if (in->op == Op::CallOnConstant) top[-1] = Variant::FromLogical(holds);
          else *top++ = Variant::FromLogical(holds);
          break;
        }
        if (KernelOperands(*in, *left, constant, x, y)) {
          // A kernel's arithmetic failure is the computation's, as the call's would be:
          // recorded while failures are collected, raised unchanged otherwise.
          double r;
          try {
            r = in->kernel(x, y);
          } catch (const Exception& error) {
            c.failure.Recover(error, false);
            return c.failure.message;
          }
          if (in->op == Op::CallOnConstant) top[-1] = Variant::FromReal(r);
          else *top++ = Variant::FromReal(r);
          break;
        }
        if (in->op != Op::CallOnConstant) *top++ = *left;
        *top++ = constant;
        top -= 2;
        Compute(c, in->fn, top, 2, top + 2);
        if (c.failure.message) return c.failure.message;
        *top++ = std::move(c.result);
        CheckRunMemory(top[-1], stack, top, frame.maxRunMemory);
        break;
      }
    }
  }
  switch (program.Fault()) {
    case StackFault::None:
      break;
    case StackFault::Underflow:
      throw EVariantStackError(SQuorStackUnderflow);
    case StackFault::OverflowBefore:
      throw EVariantStackError(SQuorStackOverflow);
    case StackFault::OverflowAfter:
      // A computation without operands on a full stack runs before its push fails.
      if (in->op == Op::Call && in->fn) {
        Compute(c, in->fn, top, 0, top);
        if (c.failure.message) return c.failure.message;
      }
      throw EVariantStackError(SQuorStackOverflow);
  }
  const int depth = static_cast<int>(top - stack);
  if (depth == 0) throw EVariantStackError(SQuorStackUnderflow);
  result = std::move(top[-1]);
  if (depth > 1) throw EQuorError(Format(SQuorPostFixError, depth - 1));
  return nullptr;
}

}  // namespace quor
