// SPDX-License-Identifier: MIT
#include "engine/parallel_count.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <memory>
#include <thread>

#include "catalogue/function_registry.h"
#include "db/dataset.h"
#include "engine/bindings.h"
#include "engine/run.h"
#include "rtl/exceptions.h"

namespace quor {
namespace {

// Smallest share of records a thread takes at a time: less costs more in handing out
// chunks than it gains.
constexpr int kMinChunk = 4096;
// How far ahead of the record being computed its successor is asked of the memory.
constexpr int kPrefetchAhead = 16;

struct Chunk {
  int32_t count = 0;
  int stoppedAt = -1;
};

// The records [begin, end) on this thread. Counted here and stored once by the caller:
// the chunks' results share cache lines. `kAnswers`: each record's answer is stored too.
template <bool kAnswers>
Chunk RunChunk(const ParallelCount& job, RecordRunner& runner, int begin, int end) {
  Chunk chunk;
  for (int i = begin; i < end; ++i) {
    if ((i - begin) % kRecordsBetweenChecks == 0 && job.cancellation &&
        job.cancellation->Due()) {
      chunk.stoppedAt = i;
      break;
    }
    // As a scan on one thread does: the record a few places ahead is asked of the
    // memory while this one is computed.
    if (i + kPrefetchAhead < end)
      __builtin_prefetch(job.dataSet->HeldRecord(i + kPrefetchAhead).data());
    const RecordOutcome outcome = runner.Test(job.dataSet->HeldRecord(i));
    if (outcome == RecordOutcome::Stop) {
      chunk.stoppedAt = i;
      break;
    }
    chunk.count += outcome == RecordOutcome::Yes;
    if constexpr (kAnswers) job.answers[i] = outcome == RecordOutcome::Yes;
  }
  return chunk;
}

}  // namespace

bool RunsInAnyOrder(const Program& program) {
  for (const Program::SourceItem& item : program.Source()) {
    const Instruction& in = item.instruction;
    // A call whose answers depend on more than its arguments and the current record says
    // so in its row.
    if (in.op == Op::Call && in.row && in.row->sideEffects) return false;
  }
  return true;
}

RecordRunner::RecordRunner(const ParallelCount& job)
    : program_(*job.program),
      nullOnCalcError_(job.nullOnCalcError),
      bindings_(job.columns),
      frame_(std::make_unique<Frame>()),
      // The caller's settings for the whole of this thread's work, not entered and left
      // around every record's run (the frame names none).
      settings_(const_cast<FormatSettings*>(job.format)) {
  frame_->source = &bindings_;
  frame_->recordColumns = job.columns.data();
  // Texts of this thread's own: counting references to shared ones would make every
  // thread write to the same memory on every record.
  TakeOwnConstants(program_, *frame_);
  variables_.reserve(job.variables.size());
  for (const Variant* v : job.variables) variables_.push_back(UnsharedCopy(*v));
  for (const Variant& v : variables_) frame_->variables.push_back(&v);
  frame_->forceString = job.forceString;
  frame_->maxRunMemory = job.maxRunMemory;
  frame_->cancellation = job.cancellation;
}

ParallelCountResult CountInParallel(const ParallelCount& job, int records) {
  const int threads = std::max(1, job.threads);
  const int chunkSize = std::max(kMinChunk, records / (threads * 16) + 1);
  const int chunkCount = (records + chunkSize - 1) / chunkSize;
  std::vector<Chunk> chunks(static_cast<size_t>(chunkCount));
  std::atomic<int> nextChunk{0};
  std::atomic<int> firstStop{INT_MAX};  // the earliest record left to the caller so far
  std::atomic<bool> abandoned{false};   // a thread failed outside the records

  auto work = [&]() {
    try {
      RecordRunner runner(job);
      for (;;) {
        const int c = nextChunk.fetch_add(1);
        if (c >= chunkCount || abandoned.load()) return;
        const int begin = c * chunkSize;
        // Chunks are handed out in order: once one starts after a stop, all later ones do.
        if (begin > firstStop.load()) return;
        const int end = std::min(records, begin + chunkSize);
        const Chunk chunk = job.answers ? RunChunk<true>(job, runner, begin, end)
                                        : RunChunk<false>(job, runner, begin, end);
        chunks[static_cast<size_t>(c)] = chunk;
        if (chunk.stoppedAt >= 0) {
          int seen = firstStop.load();
          while (chunk.stoppedAt < seen &&
                 !firstStop.compare_exchange_weak(seen, chunk.stoppedAt)) {
          }
        }
      }
    } catch (...) {
      abandoned = true;
    }
  };

  std::vector<std::thread> helpers;
  try {
    for (int t = 1; t < threads && t < chunkCount; ++t) helpers.emplace_back(work);
  } catch (...) {
    abandoned = true;  // no more threads to be had: the caller counts on its own
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (abandoned) return {0, 0};

  ParallelCountResult result;
  for (const Chunk& chunk : chunks) {
    result.count += chunk.count;
    if (chunk.stoppedAt >= 0) {
      result.stoppedAt = chunk.stoppedAt;
      break;
    }
  }
  return result;
}

}  // namespace quor
