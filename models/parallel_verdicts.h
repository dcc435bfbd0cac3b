// SPDX-License-Identifier: MIT
#pragma once

// A condition computed on every top-level row of a Qt item model, the work shared out:
// the calling thread (the model's own, as Qt item models are not thread-safe) reads the
// cells the condition needs once into plain values, and worker threads compute the one
// shared program over those values, each in a frame of its own. The caller waits for
// them in steps (WaitForRows), so that it can report progress and let a handler stop the
// work between two steps.

#include <QAbstractItemModel>
#include <QVariant>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/run_limits.h"
#include "rtl/format_settings.h"
#include "models/row_expression.h"

namespace quor {

class ParallelVerdicts {
 public:
  // What became of one row.
  enum Outcome : int8_t { kRejected = 0, kAccepted = 1, kFailed = 2 };

  // Whether `expression` may be computed this way: its answers do not depend on the order
  // of the rows or on the whole record (no Random, Now, StringAnywhere...).
  static bool Applies(const RowExpression& expression);

  // `deadline`: the stop request the computations keep to besides Stop(); copied.
  ParallelVerdicts(const RowExpression& expression, const RunCancellation& deadline);
  // Stops the workers and waits for them.
  ~ParallelVerdicts();
  ParallelVerdicts(const ParallelVerdicts&) = delete;
  ParallelVerdicts& operator=(const ParallelVerdicts&) = delete;

  // Reads the cells of the rows [0, rows) the expression needs from `model` under
  // `valueRole` (on the calling thread), then starts the workers.
  void Start(const QAbstractItemModel& model, int valueRole, int rows);
  // Waits until at least `rows` rows are computed or the work ended; answers how many are.
  int WaitForRows(int rows);
  // Asks the workers to stop after the rows they are computing.
  void Stop();
  // Waits for the workers to end.
  void Join();

  int Rows() const { return rows_; }
  // Whether every row was computed (after Join): false when stopped or past the deadline.
  bool Complete() const { return done_.load() == rows_ && !stopped_.load(); }
  // After Join: the outcome of each row, by row.
  const std::vector<int8_t>& Outcomes() const { return outcomes_; }

 private:
  void Work();

  const RowExpression& expression_;
  const FormatSettings format_ = Settings();  // the starting thread's settings
  std::atomic<bool> stopFlag_{false};
  RunCancellation stop_;  // the caller's deadline and stopFlag_
  int slots_ = 0;
  int rows_ = 0;
  std::vector<QVariant> cells_;  // row by row, the field slots of each row
  std::vector<int8_t> outcomes_;
  int chunkSize_ = 1024;
  std::atomic<int> nextChunk_{0};
  std::atomic<int> done_{0};
  std::atomic<bool> stopped_{false};  // a worker stopped before its rows' end
  std::mutex mutex_;
  std::condition_variable progressed_;
  std::vector<std::thread> workers_;
};

}  // namespace quor
