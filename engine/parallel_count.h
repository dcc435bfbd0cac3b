// SPDX-License-Identifier: MIT
#pragma once

// Counting the records of a dataset held in memory for which a program is true, on
// several threads: the records are cut into chunks, and each thread runs the one shared
// program over the chunks it takes, in a frame of its own. The answer is the one a scan
// on one thread gives, as long as RunsInAnyOrder holds for the program.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <quor/export.h>

#include "db/dataset.h"
#include "engine/bindings.h"
#include "engine/program.h"
#include "engine/run.h"
#include "engine/run_limits.h"
#include "rtl/format_settings.h"
#include "rtl/variant.h"

namespace quor {

// Whether the runs of `program` give the same answers on any thread, in any order, and
// change nothing: no Random, Date, Time or Now, no search of the whole record
// (StringAnywhere), no application function that has side effects.
QUOR_EXPORT bool RunsInAnyOrder(const Program& program);

// The fields of one record given as its stored values, by slot: `columns` holds the store
// column of each slot. A column beyond the record's end reads as null.
class RecordBindings final : public Bindings {
 public:
  explicit RecordBindings(const std::vector<int>& columns) : columns_(columns) {}
  void MoveTo(const std::vector<Variant>& record) { record_ = &record; }
  int FieldSlot(const std::string&) override { return -1; }
  const Variant& FieldValue(int slot, Variant&) const override {
    static const Variant kNull = Variant::Null();
    const size_t column = static_cast<size_t>(columns_[slot]);
    return column < record_->size() ? (*record_)[column] : kNull;
  }

 private:
  const std::vector<int>& columns_;
  const std::vector<Variant>* record_ = nullptr;
};

// The answer for one record: counted, not counted, or left to the caller.
using RecordOutcome = TDataSet::RecordAnswer;

// Records a count computes between two looks at the stop request (per thread).
constexpr int kRecordsBetweenChecks = 1024;

// One record, as TQuor::AsBoolean computes it: a failure of a computation gives null
// (false) while failures are tolerated; a value that is no logical one, and every other
// error, is left to the caller, who computes the record again through the component to
// raise what it raises. Inline: it is the body of the loops over records.
inline RecordOutcome TestRecord(const Program& program, bool nullOnCalcError, Frame& frame,
                                Variant& value) {
  try {
    if (Run(program, frame, value, true))
      return nullOnCalcError && frame.context.failure.Tolerable() ? RecordOutcome::No
                                                                  : RecordOutcome::Stop;
  } catch (...) {
    return RecordOutcome::Stop;
  }
  if (value.IsNull() || value.IsEmpty()) return RecordOutcome::No;
  bool logical = false;
  if (!value.TryAsLogical(logical)) return RecordOutcome::Stop;
  return logical ? RecordOutcome::Yes : RecordOutcome::No;
}

struct ParallelCount {
  const Program* program = nullptr;
  const TDataSet* dataSet = nullptr;  // must hold all its records (HoldsAllRecords)
  std::vector<int> columns;           // the store column of each field slot
  std::vector<const Variant*> variables;
  bool forceString = true;
  const FormatSettings* format = nullptr;  // the settings every thread computes with
  size_t maxRunMemory = kDefaultMaxRunMemory;
  // A computation's failure on a record counts it as false, as TQuor::Calculate does;
  // otherwise the failure stops the count there.
  bool nullOnCalcError = true;
  const RunCancellation* cancellation = nullptr;
  int threads = 2;
  // When set, the answer for each record is stored there as well, by store position: 1
  // counted, 0 not. The records from `stoppedAt` on are left as they were.
  int8_t* answers = nullptr;
};

struct ParallelCountResult {
  int32_t count = 0;  // the records counted before `stoppedAt`, or all of them
  // -1 when every record was counted. Otherwise the first record, in store order, that
  // the threads left to the caller: one whose run raised an error, or where a stop was
  // asked for. The caller goes on from it on its own thread, which raises the error as a
  // scan on one thread does.
  int stoppedAt = -1;
};

// Tests records with the job's program on one thread: a frame of its own, with its own
// copies of the program's texts and of the variables, under the job's settings for as
// long as it lives. Made, used and destroyed on that one thread.
class QUOR_EXPORT RecordRunner {
 public:
  explicit RecordRunner(const ParallelCount& job);
  RecordRunner(const RecordRunner&) = delete;
  RecordRunner& operator=(const RecordRunner&) = delete;
  // `record`: the stored values by store column, as TDataSet::HeldRecord gives them.
  RecordOutcome Test(const std::vector<Variant>& record) {
    bindings_.MoveTo(record);
    frame_->record = &record;
    return TestRecord(program_, nullOnCalcError_, *frame_, value_);
  }

 private:
  const Program& program_;
  const bool nullOnCalcError_;
  RecordBindings bindings_;
  std::unique_ptr<Frame> frame_;
  std::vector<Variant> variables_;
  ThreadFormatSettings settings_;
  Variant value_;
};

// Counts the records [0, records) of the job's dataset (which HoldsStore).
ParallelCountResult CountInParallel(const ParallelCount& job, int records);

}  // namespace quor
