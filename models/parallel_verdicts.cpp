// SPDX-License-Identifier: MIT
#include "models/parallel_verdicts.h"

#include <algorithm>

#include "engine/parallel_count.h"
#include "models/model_values.h"
#include "rtl/format_settings.h"

namespace quor {
namespace {

// Rows a worker takes at a time: small enough for progress reports every few hundred rows
// and a prompt stop, large enough that handing out chunks costs nothing next to them.
constexpr int kChunkRows = 512;

}  // namespace

bool ParallelVerdicts::Applies(const RowExpression& expression) {
  return !expression.Empty() && RunsInAnyOrder(expression.CompiledProgram());
}

ParallelVerdicts::ParallelVerdicts(const RowExpression& expression,
                                   const RunCancellation& deadline)
    : expression_(expression) {
  stop_.flag = &stopFlag_;
  stop_.hasDeadline = deadline.hasDeadline;
  stop_.deadline = deadline.deadline;
}

ParallelVerdicts::~ParallelVerdicts() {
  Stop();
  Join();
}

void ParallelVerdicts::Start(const QAbstractItemModel& model, int valueRole, int rows) {
  const std::vector<int>& columns = expression_.Columns();
  slots_ = static_cast<int>(columns.size());
  rows_ = rows;
  // The one pass over the model: QVariants are copied as they are (their texts shared, not
  // converted); the workers turn them into values.
  cells_.resize(static_cast<size_t>(rows) * static_cast<size_t>(slots_));
  size_t at = 0;
  for (int row = 0; row < rows; ++row)
    for (int column : columns) cells_[at++] = model.index(row, column).data(valueRole);
  outcomes_.assign(static_cast<size_t>(rows), kRejected);
  chunkSize_ = kChunkRows;
  const int chunks = (rows + chunkSize_ - 1) / chunkSize_;
  const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1,
                                 std::max(1, chunks));
  try {
    for (int t = 0; t < threads; ++t) workers_.emplace_back([this] { Work(); });
  } catch (...) {
    // No more threads to be had: those started share the rows; none started, this
    // thread computes them all.
    if (workers_.empty()) Work();
  }
}

void ParallelVerdicts::Work() {
  // Every worker computes with the number and date settings of the thread that started it.
  ParallelCount job;
  job.program = &expression_.CompiledProgram();
  for (int slot = 0; slot < slots_; ++slot) job.columns.push_back(slot);
  for (const Variant& v : expression_.VariableValues()) job.variables.push_back(&v);
  job.format = &format_;
  job.nullOnCalcError = false;  // a failing row is told apart from a rejected one
  job.cancellation = &stop_;
  try {
    RecordRunner runner(job);
    std::vector<Variant> record(static_cast<size_t>(slots_));
    for (;;) {
      const int begin = nextChunk_.fetch_add(1) * chunkSize_;
      if (begin >= rows_) return;
      if (stop_.Due()) {
        stopped_ = true;
        progressed_.notify_all();
        return;
      }
      const int end = std::min(rows_, begin + chunkSize_);
      for (int row = begin; row < end; ++row) {
        const QVariant* cells = cells_.data() + static_cast<size_t>(row) * slots_;
        for (int slot = 0; slot < slots_; ++slot) record[slot] = VariantFromModel(cells[slot]);
        const RecordOutcome outcome = runner.Test(record);
        outcomes_[row] = outcome == RecordOutcome::Yes  ? kAccepted
                         : outcome == RecordOutcome::No ? kRejected
                                                        : kFailed;
      }
      {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ += end - begin;
      }
      progressed_.notify_all();
    }
  } catch (...) {
    stopped_ = true;
    progressed_.notify_all();
  }
}

int ParallelVerdicts::WaitForRows(int rows) {
  std::unique_lock<std::mutex> lock(mutex_);
  progressed_.wait(lock, [&] {
    return done_.load() >= std::min(rows, rows_) || stopped_.load();
  });
  return done_.load();
}

void ParallelVerdicts::Stop() { stopFlag_ = true; }

void ParallelVerdicts::Join() {
  for (std::thread& worker : workers_) worker.join();
  workers_.clear();
}

}  // namespace quor
