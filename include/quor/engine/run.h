// SPDX-License-Identifier: MIT
#pragma once

// The run loop: a program computed in a frame. The frame holds everything a run changes
// (the value stack, the argument slots) and everything it reads besides the program (the
// variables, the source of the fields, the settings). A run touches no other state, so
// frames of their own may run one program on several threads at once.

#include <vector>

#include <quor/export.h>
#include <quor/engine/bindings.h>
#include <quor/engine/executor.h>
#include <quor/engine/program.h>
#include <quor/engine/run_limits.h>
#include <quor/rtl/format_settings.h>
#include <quor/rtl/variant.h>

namespace quor {

struct QUOR_EXPORT Frame {
  // What the program reads.
  const Bindings* source = nullptr;       // the fields; needed by programs with field slots
  // Where the fields are a record's stored values: that record, and the store column of
  // each field slot. The run then reads them there without asking `source`, which must
  // give the same values.
  const std::vector<Variant>* record = nullptr;
  const int* recordColumns = nullptr;
  std::vector<const Variant*> variables;  // by variable slot
  bool forceString = true;                // operators turn mixed operands into text
  // The number and date settings of the run's computations; none: the thread's settings.
  FormatSettings* format = nullptr;
  size_t maxRunMemory = kDefaultMaxRunMemory;  // the texts on the stack at once, in bytes
  // The stop request of the run, looked at inside its long computations. Unset (or none),
  // the run keeps to the request of the run it is nested in (a calculated field read by
  // a counted condition).
  const RunCancellation* cancellation = nullptr;

  // Working state of one run at a time.
  Variant stack[Program::kStackCapacity];
  ExecContext context;
  Variant rangeArgs[3];  // the operands of a range test that takes the general way
  Variant scratch;       // a field value that has no Variant of its own
  // The operands of a call that reads them in place (Op::CallOnOperands), when the record
  // is at hand: handles on the record's values and the constants, which count no
  // reference (Variant::Lend). They are never destroyed, only made again over the old ones.
  union LentOperands {
    LentOperands() {}
    ~LentOperands() {}
    Variant slot[kMaxOperandsInPlace];
  } lent;
  const Variant emptyText = Variant::FromText("");  // what a null field value becomes
  // The constants of `constantsOf` as texts of this frame's own (TakeOwnConstants), read
  // instead of that program's. Pushing a constant text counts a reference to it: frames on
  // threads of their own that share a program's texts would all write to the same memory.
  const Program* constantsOf = nullptr;
  std::vector<Variant> constants;
  // What each range test of `rangesOf` gives on a null field (which reads as the empty
  // text), found at its first such record: tables often hold many of them, and the general
  // computation of the test on a text costs a conversion each time.
  struct NullRange {
    enum State : uint8_t { kUnknown, kFalse, kTrue, kFails } state = kUnknown;
    bool forceString = false;       // the setting it was found under
    const char* message = nullptr;  // kFails: the static text of the variant error
  };
  const Program* rangesOf = nullptr;
  std::vector<NullRange> nullRanges;
};

// Gives `frame` copies of the constants of `program` that share no text with it.
QUOR_EXPORT void TakeOwnConstants(const Program& program, Frame& frame);
// The same value, a text with its own copy of the characters.
QUOR_EXPORT Variant UnsharedCopy(const Variant& value);

// Computes `program` in `frame` into `result`. A failure of a computation raises its
// error. While `collectFailures`, the first one ends the run instead: Run returns its
// message (nullptr when the run ended well) and leaves the failure in
// `frame.context.failure` (Tolerable, Throw) until the frame's next run. Faults of the
// stack, values left over and the limits of a run (memory, cancellation) always raise.
QUOR_EXPORT const char* Run(const Program& program, Frame& frame, Variant& result, bool collectFailures);

// For a reader that keeps what a run computed (a calculated field keeps its value per
// record) and must fail where running it again would fail: how deeply the runs inside a
// scope nested below the runs already under way on this thread...
class QUOR_EXPORT RunDepthProbe {
 public:
  RunDepthProbe();
  ~RunDepthProbe();
  RunDepthProbe(const RunDepthProbe&) = delete;
  RunDepthProbe& operator=(const RunDepthProbe&) = delete;
  int Levels() const;

 private:
  int start_;
  int deepestBefore_;
};

// ...and the same levels counted again at the present depth, as if those runs ran now:
// raises EQuorError "Computation nested too deeply" where they would pass kMaxRunDepth.
QUOR_EXPORT void RepeatRunDepth(int levels);

}  // namespace quor
