// SPDX-License-Identifier: MIT
// Counting and stepping through the records of the bound dataset for which the
// expression is true.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <thread>
#include <typeinfo>

#include "db/dataset.h"
#include "engine/dataset_bindings.h"
#include "engine/parallel_count.h"
#include "engine/quor.h"
#include "engine/run.h"
#include "engine/scoped_counter.h"
#include "rtl/platform.h"

namespace quor {
namespace {

// Progress is reported once per this many records.
constexpr int kProgressEvery = 100;
// A search shows the filter cursor only from this move on, so short ones do not flicker.
constexpr int kCursorAfterMoves = 50;

// The thread that ran the program's static initialisers: the one the screen belongs to.
const std::thread::id kMainThread = std::this_thread::get_id();

// Everything a scan changes, put back when it ends, however it ends: the screen cursor
// and the suspension of the dataset's attached controls. The screen cursor is the
// process's: a scan on another thread leaves it alone.
class ScanScope {
 public:
  explicit ScanScope(TDataSet* dataSet)
      : dataSet_(dataSet), ownsScreen_(std::this_thread::get_id() == kMainThread) {
    if (ownsScreen_) cursor_ = Platform().ScreenCursor();
    dataSet_->DisableControls();
  }
  ~ScanScope() {
    if (ownsScreen_) Platform().SetScreenCursor(cursor_);
    dataSet_->EnableControls();
  }
  ScanScope(const ScanScope&) = delete;
  ScanScope& operator=(const ScanScope&) = delete;

  void ShowCursor(int cursor) const {
    if (ownsScreen_) Platform().SetScreenCursor(cursor);
  }

 private:
  TDataSet* dataSet_;
  bool ownsScreen_;
  int cursor_ = 0;
};

// Returns to a saved record when it goes out of scope.
class BookmarkScope {
 public:
  explicit BookmarkScope(TDataSet* dataSet) : dataSet_(dataSet), bookmark_(dataSet->GetBookmark()) {}
  ~BookmarkScope() {
    try {
      if (bookmark_ && dataSet_->BookmarkValid(bookmark_)) dataSet_->GotoBookmark(bookmark_);
    } catch (...) {
      // The record went away during the scan; stay where the scan ended.
    }
    dataSet_->FreeBookmark(bookmark_);
  }
  BookmarkScope(const BookmarkScope&) = delete;
  BookmarkScope& operator=(const BookmarkScope&) = delete;

 private:
  TDataSet* dataSet_;
  TBookmark bookmark_;
};

// Below this many records a count is over before other threads would have started.
constexpr int kParallelRecords = 16384;

}  // namespace

bool TQuor::DataSetActive() const { return dataSet_ && dataSet_->Active(); }

int32_t TQuor::CountRecords() {
  if (!DataSetActive()) return 0;
  TDataSet* ds = dataSet_;
  if (IsBlankExpression(expression_)) return ds->RecordCount();
  if (!compiled_) Compile();

  ScanScope scan(ds);
  BookmarkScope back(ds);
  scan.ShowCursor(filterCursor_);
  // A streamed table counts its records with a query: only for a progress handler.
  const int64_t total = OnProgress ? ds->RecordCount() : 0;
  int32_t count = 0;
  int64_t n = 0;
  ds->First();
  std::vector<int> columns;
  ParallelCountResult shared;
  bool computed = false;
  if (CountsWithoutStepping(columns)) {
    if (ds->HoldsAllRecords()) {
      const int threads = ds->RecordCount() < kParallelRecords ? 1 : CountThreads();
      shared = CountOnThreads(threads, std::move(columns));
      computed = true;
    } else {
      computed = CountInStore(std::move(columns), CountThreads(), shared);
    }
  }
  if (computed) {
    count = shared.count;
    if (shared.stoppedAt < 0) return count;
    // The record that failed or where a stop was asked for: from there on record by
    // record, which raises what such a scan raises.
    ds->SetRecordIndex(shared.stoppedAt);
    n = shared.stoppedAt;
  }
  while (!ds->Eof()) {
    ++n;
    if (n % kProgressEvery == 0 && OnProgress && total > 0)
      OnProgress(this, static_cast<int32_t>(n * 100 / total));
    cancellation_.Check();
    if (AsBoolean()) ++count;
    ds->Next();
  }
  return count;
}

bool TQuor::CountsWithoutStepping(std::vector<int>& columns) const {
  return dataSet_->RecordIndex() == 0 && ComputesFromStore(columns);
}

bool TQuor::ComputesFromStore(std::vector<int>& columns) const {
  const TDataSet* ds = dataSet_;
  // A descendant may compute differently (Execute and Calculate are virtual); a run in
  // progress must fail as it does record by record.
  if (typeid(*this) != typeid(TQuor) || OnProgress || busy_ || !program_ || program_->Empty() ||
      !RunsInAnyOrder(*program_))
    return false;
  columns.clear();
  for (int slot = 0; slot < bindings_->SlotCount(); ++slot) {
    const TField* field = bindings_->Field(slot);
    if (!field->ReadsStore() || field->DataSet() != ds || field->StoreColumn() < 0) return false;
    columns.push_back(field->StoreColumn());
  }
  return true;
}

std::vector<int8_t> TQuor::RecordAnswers() {
  if (!DataSetActive() || IsBlankExpression(expression_)) return {};
  if (!compiled_) Compile();
  std::vector<int> columns;
  if (!dataSet_->HoldsStore() || !ComputesFromStore(columns)) return {};
  const int records = dataSet_->RecordCount();
  std::vector<int8_t> answers(static_cast<size_t>(records), -1);
  ScopedCounter busy(busy_);
  const FormatSettings settings = frame_->format ? *frame_->format : Settings();
  ParallelCount job = CountJob(std::move(columns), settings);
  job.threads = records < kParallelRecords ? 1 : CountThreads();
  job.answers = answers.data();
  // Threads may have gone past the first record left to the caller: what lies beyond it
  // is the caller's to compute.
  const ParallelCountResult result = CountInParallel(job, records);
  if (result.stoppedAt >= 0) std::fill(answers.begin() + result.stoppedAt, answers.end(), -1);
  return answers;
}

int TQuor::CountThreads() const {
  const int threads =
      threads_ > 0 ? threads_ : static_cast<int>(std::thread::hardware_concurrency());
  return std::max(1, threads);
}

ParallelCount TQuor::CountJob(std::vector<int> columns, const FormatSettings& settings) const {
  ParallelCount job;
  job.program = program_.get();
  job.dataSet = dataSet_;
  job.columns = std::move(columns);
  job.variables = frame_->variables;
  job.forceString = forceString_;
  job.format = &settings;
  job.maxRunMemory = frame_->maxRunMemory;
  job.nullOnCalcError = nullOnCalcError_;
  job.cancellation = &cancellation_;
  return job;
}

bool TQuor::CountInStore(std::vector<int> columns, int threads, ParallelCountResult& result) {
  ScopedCounter busy(busy_);
  // Every thread computes with the settings in force here.
  const FormatSettings settings = frame_->format ? *frame_->format : Settings();
  const ParallelCount job = CountJob(std::move(columns), settings);
  // Each thread's test, made on that thread: a runner of its own, which also looks for a
  // stop request now and then.
  auto makeTest = [&job]() -> TDataSet::RecordTest {
    auto runner = std::make_shared<RecordRunner>(job);
    return [runner, &job, tested = int64_t{0}](const std::vector<Variant>& record) mutable {
      if (tested++ % kRecordsBetweenChecks == 0 && job.cancellation->Due())
        return RecordOutcome::Stop;
      return runner->Test(record);
    };
  };
  TDataSet::StoreCount counted;
  if (!dataSet_->CountInStore(job.columns, threads, makeTest, counted)) return false;
  result.count = static_cast<int32_t>(counted.yes);
  result.stoppedAt = counted.stoppedAt;
  return true;
}

ParallelCountResult TQuor::CountOnThreads(int threads, std::vector<int> columns) {
  ScopedCounter busy(busy_);
  // Every thread computes with the settings in force here.
  const FormatSettings settings = frame_->format ? *frame_->format : Settings();
  ParallelCount job = CountJob(std::move(columns), settings);
  job.threads = threads;
  return CountInParallel(job, dataSet_->RecordCount());
}

void TQuor::GotoNext() { StepToMatch(true); }

void TQuor::GotoPrior() { StepToMatch(false); }

void TQuor::StepToMatch(bool forward) {
  if (!DataSetActive()) return;
  TDataSet* ds = dataSet_;
  ScanScope scan(ds);
  // The records the search may pass over: those after the current one, or before it. Only
  // counted for a progress handler: a streamed table counts its records with a query.
  int64_t ahead = 1;
  if (OnProgress) {
    const int64_t total = ds->RecordCount();
    const int64_t start = ds->RecordIndex();
    ahead = std::max<int64_t>(1, forward ? total - start - 1 : start);
  }
  int64_t moves = 0;
  for (;;) {
    if (++moves == kCursorAfterMoves) scan.ShowCursor(filterCursor_);
    if (moves % kProgressEvery == 0 && OnProgress)
      OnProgress(this, static_cast<int32_t>(std::min<int64_t>(100, moves * 100 / ahead)));
    if (forward) {
      ds->Next();
      if (ds->Eof()) break;
    } else {
      ds->Prior();
      if (ds->Bof()) break;
    }
    cancellation_.Check();
    if (AsBoolean()) break;
  }
}

void TQuor::GotoFirst() {
  if (!DataSetActive()) return;
  dataSet_->First();
  if (dataSet_->IsEmpty()) return;  // no record to test
  if (!AsBoolean()) GotoNext();
}

void TQuor::GotoLast() {
  if (!DataSetActive()) return;
  dataSet_->Last();
  if (dataSet_->IsEmpty()) return;
  if (!AsBoolean()) GotoPrior();
}

}  // namespace quor
