// SPDX-License-Identifier: MIT
// Counting and stepping through the records of the bound dataset for which the
// expression is true.

#include <cstdint>
#include <thread>

#include "db/dataset.h"
#include "engine/quor.h"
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

}  // namespace

bool TQuor::DataSetActive() const { return dataSet_ && dataSet_->Active(); }

int32_t TQuor::CountRecords() {
  if (!DataSetActive()) return 0;
  TDataSet* ds = dataSet_;
  if (expression_.empty()) return ds->RecordCount();
  if (!compiled_) Compile();

  ScanScope scan(ds);
  BookmarkScope back(ds);
  scan.ShowCursor(filterCursor_);
  const int64_t total = ds->RecordCount();
  int32_t count = 0;
  int64_t n = 0;
  ds->First();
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

void TQuor::GotoNext() { StepToMatch(true); }

void TQuor::GotoPrior() { StepToMatch(false); }

void TQuor::StepToMatch(bool forward) {
  if (!DataSetActive()) return;
  TDataSet* ds = dataSet_;
  ScanScope scan(ds);
  int moves = 0;
  for (;;) {
    if (++moves == kCursorAfterMoves) scan.ShowCursor(filterCursor_);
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
