// SPDX-License-Identifier: MIT
#include "csv/csv_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <thread>

#include "csv/csv_consts.h"
#include "csv/csv_cursor.h"
#include "csv/csv_ranges.h"
#include "db/db_consts.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// A file smaller than this is counted on one thread: others would start after it is done.
constexpr int64_t kBytesPerThread = int64_t{1} << 20;
// How often a reader adds to the records read.
constexpr int64_t kRecordsBetweenReports = 4096;

}  // namespace

TCsvTable::TCsvTable(TComponent* owner) : TDataSet(owner) {}

// The store is closed here because the base destructor can no longer reach this class's
// CloseStore. CloseStore sets fd_ to -1, so the last line acts only when Close did not get that
// far.
TCsvTable::~TCsvTable() {
  try {
    Close();
  } catch (...) {
  }
  if (fd_ >= 0) ::close(fd_);
}

// Guards the setters: cursors made while the table is open use the current delimiter_, which must
// agree with the offsets, cell count and kinds found at opening.
void TCsvTable::CheckInactive() const {
  if (Active()) throw EDatabaseError(SDataSetOpen);
}

void TCsvTable::SetFileName(std::string name) {
  CheckInactive();
  fileName_ = std::move(name);
}

void TCsvTable::SetDelimiter(char delimiter) {
  CheckInactive();
  delimiter_ = delimiter;
}

void TCsvTable::SetHasHeader(bool hasHeader) {
  CheckInactive();
  hasHeader_ = hasHeader;
}

void TCsvTable::SetColumnKinds(std::vector<std::pair<std::string, CsvKind>> kinds) {
  CheckInactive();
  setKinds_ = std::move(kinds);
}

void TCsvTable::Malformed(int64_t line, const std::string& reason) const {
  throw EDatabaseError(
      Format(SMalformedCsv, fileName_.c_str(), static_cast<long long>(line), reason.c_str()));
}

void TCsvTable::Malformed(const CsvSyntaxError& error) const { Malformed(error.line, error.reason); }

// Callers index record.cells up to cellCount_ after this check, so it has to come before any cell
// is read.
void TCsvTable::CheckCells(const CsvRecord& record) const {
  const int cells = static_cast<int>(record.cells.size());
  if (cells != cellCount_) Malformed(record.line, Format(SCsvFieldCount, cells, cellCount_));
}

std::unique_ptr<CsvCursor> TCsvTable::CursorAtData() const {
  return std::make_unique<CsvCursor>(fd_, delimiter_, dataStart_, fileSize_, dataLine_);
}

// Removes the fields InferKinds made, not those defined beforehand. Left in place, they would keep
// FieldCount() above zero and the next opening would make none for its own columns. They are
// gathered first so that deleting cannot disturb the walk over the field list.
void TCsvTable::DropCreatedFields() {
  if (!createdFields_) return;
  createdFields_ = false;
  std::vector<TField*> drop;
  for (int i = 0; i < FieldCount(); ++i)
    if (!Fields(i)->Calculated() && Fields(i)->Owner() == this) drop.push_back(Fields(i));
  for (TField* f : drop) delete f;
}

// Finds the data's start, the column names and the kinds, then hands over to the base class as a
// streaming store. SetActive calls this outside its own try block, so each failure after the open
// call has to release the descriptor and the created fields here.
void TCsvTable::OpenStore() {
  fd_ = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw EDatabaseError(Format(SCannotOpenCsv, fileName_.c_str(), std::strerror(errno)));
  try {
    struct stat st{};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
      throw EDatabaseError(Format(SCannotOpenCsv, fileName_.c_str(), "not a file"));
    fileSize_ = st.st_size;
    char bom[3] = {};
    // A file of fewer than three bytes gives a short read and so has no byte order mark.
    const bool hasBom = ::pread(fd_, bom, 3, 0) == 3 && std::memcmp(bom, "\xEF\xBB\xBF", 3) == 0;
    dataStart_ = hasBom ? 3 : 0;
    dataLine_ = 1;

    std::vector<std::string> names;
    {
      CsvCursor cursor(fd_, delimiter_, dataStart_, fileSize_);
      CsvRecord first;
      if (!cursor.Next(first)) {
        if (hasHeader_) Malformed(1, SCsvNoHeader);
      } else {
        cellCount_ = static_cast<int>(first.cells.size());
        for (int i = 0; i < cellCount_; ++i) {
          const std::string name = hasHeader_ ? std::string(first.Text(i)) : std::string();
          // A column without a name takes its position: the header a,,c gives a, F2 and c.
          names.push_back(name.empty() ? "F" + std::to_string(i + 1) : name);
        }
        if (hasHeader_) {
          dataStart_ = cursor.Offset();
          dataLine_ = first.line + 1;
        }
      }
    }
    // Must follow the header step, since CursorAtData starts from dataStart_ and dataLine_.
    InferKinds(names);
    count_ = -1;
    cursor_.reset();
    cursorPosition_ = 0;
    recordsRead_ = 0;
    SetStreaming(true);
  } catch (const CsvSyntaxError& e) {
    CloseStore();
    Malformed(e);
  } catch (const std::runtime_error& e) {
    const std::string why = e.what();
    CloseStore();
    throw EDatabaseError(Format(SCannotReadCsv, fileName_.c_str(), why.c_str()));
  } catch (...) {
    CloseStore();
    throw;
  }
}

// Joins the kinds of the first kInferenceRecords records column by column, then lets the kinds set
// by name override them. A record of the wrong width among these fails the opening; a later one
// fails only the read that reaches it.
void TCsvTable::InferKinds(const std::vector<std::string>& names) {
  // A column without a value in the records looked at is text.
  std::vector<std::optional<CsvKind>> seen(names.size());
  std::unique_ptr<CsvCursor> cursor = CursorAtData();
  CsvRecord record;
  for (int n = 0; n < kInferenceRecords && cursor->Next(record); ++n) {
    CheckCells(record);
    for (size_t c = 0; c < names.size(); ++c) {
      if (record.cells[c].null || record.cells[c].size == 0) continue;
      const CsvKind kind = KindOfValue(record.Text(c));
      // Values 1, 2.5 and 2024-01-01 take a column from Integer to Real to Text.
      seen[c] = seen[c] ? JoinedKind(*seen[c], kind) : kind;
    }
  }
  kinds_.assign(names.size(), CsvKind::Text);
  for (size_t c = 0; c < names.size(); ++c)
    if (seen[c]) kinds_[c] = *seen[c];
  for (const auto& [name, kind] : setKinds_) {
    // Names match exactly, case included, and the first of several equal names is taken.
    auto at = std::find(names.begin(), names.end(), name);
    if (at == names.end()) throw EDatabaseError(Format(SCsvTypeField, name.c_str()));
    kinds_[at - names.begin()] = kind;
  }
  if (FieldCount() == 0) {
    // File order matters: AttachField numbers store columns as fields arrive, and LoadWindow fills
    // values by cell position.
    for (size_t c = 0; c < names.size(); ++c) AddField(names[c], CsvKindOf(kinds_[c]).fieldType);
    createdFields_ = true;
  }
}

// Also runs on a half-opened store. The cursor goes before the descriptor it reads from.
void TCsvTable::CloseStore() {
  cursor_.reset();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  count_ = -1;
  DropCreatedFields();
}

bool TCsvTable::LoadWindow(int position, bool backward) {
  if (position < 0 || (count_ >= 0 && position >= count_)) return false;
  // A backward window ends at the position asked for, so that further steps back stay inside it:
  // for 1000 it starts at 489.
  const int start = backward ? std::max(0, position - kWindowRecords + 1) : position;
  try {
    // The cursor only moves forward, so an earlier start means parsing again from the first
    // record.
    if (!cursor_ || start < cursorPosition_) {
      cursor_ = CursorAtData();
      cursorPosition_ = 0;
    }
    CsvRecord record;
    for (; cursorPosition_ < start; ++cursorPosition_) {
      if (!cursor_->Next(record)) {
        count_ = cursorPosition_;
        return false;
      }
      CheckCells(record);
    }
    std::vector<std::vector<Variant>>& spare = SpareRecords();
    std::vector<std::vector<Variant>> records;
    std::vector<int64_t> ids;
    while (static_cast<int>(records.size()) < kWindowRecords && cursor_->Next(record)) {
      CheckCells(record);
      std::vector<Variant> values;
      if (!spare.empty()) {
        // Rows of an earlier window are reused to save allocations; every cell is overwritten
        // below.
        values = std::move(spare.back());
        spare.pop_back();
      }
      values.resize(static_cast<size_t>(cellCount_));
      for (int c = 0; c < cellCount_; ++c)
        values[c] = CsvCellValue(record.Text(c), record.cells[c].null, kinds_[c]);
      records.push_back(std::move(values));
      // An id is the position plus one; LocateStoreRecord relies on this to turn ids back without
      // reading.
      ids.push_back(cursorPosition_ + 1);
      ++cursorPosition_;
    }
    recordsRead_.fetch_add(static_cast<int64_t>(records.size()), std::memory_order_relaxed);
    // A short window means the file ended. With exactly 1024 records the second window is full,
    // and the count is learned only when a load at 1024 finds nothing.
    if (static_cast<int>(records.size()) < kWindowRecords) count_ = cursorPosition_;
    if (records.empty() || (backward && start + static_cast<int>(records.size()) <= position))
      return false;
    SetWindow(start, std::move(records), std::move(ids));
    return true;
  } catch (const CsvSyntaxError& e) {
    // A cursor that failed may stand inside a record; without it the next load starts afresh.
    cursor_.reset();
    Malformed(e);
  } catch (const std::runtime_error& e) {
    cursor_.reset();
    throw EDatabaseError(Format(SCannotReadCsv, fileName_.c_str(), e.what()));
  }
}

int TCsvTable::LocateStoreRecord(int64_t id) {
  if (id < 1 || (count_ >= 0 && id > count_)) return -1;
  return static_cast<int>(id - 1);
}

// Counts by a scan that answers Yes to each record and converts no cell, since no column is asked
// for. CountInStore leaves the total in count_, so later calls read nothing.
int TCsvTable::CountStoreRecords() {
  if (count_ < 0) {
    StoreCount counted;
    const RecordTestMaker everyRecord = [] {
      return [](const std::vector<Variant>&) { return RecordAnswer::Yes; };
    };
    const int threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    CountInStore({}, threads, everyRecord, counted);
  }
  return count_;
}

// Range cursors number lines from their own start, so only a pass from dataLine_ gives the line in
// the file. It uses its own cursor and leaves the window reader alone.
void TCsvTable::ReadThrough() const {
  try {
    std::unique_ptr<CsvCursor> cursor = CursorAtData();
    CsvRecord record;
    while (cursor->Next(record)) CheckCells(record);
  } catch (const CsvSyntaxError& e) {
    Malformed(e);
  } catch (const std::runtime_error& e) {
    throw EDatabaseError(Format(SCannotReadCsv, fileName_.c_str(), e.what()));
  }
}

// Splits the data into ranges, tests each on its own thread and merges the results in file order.
// The window and cursor_ are not touched. Returns false, having read nothing, when the table is
// closed, editing or filtered, because the threads see stored values only and do not run the
// filter.
bool TCsvTable::CountInStore(const std::vector<int>& columns, int threads,
                             const RecordTestMaker& makeTest, StoreCount& result) {
  if (!Active() || State() != TDataSetState::dsBrowse || Filtered()) return false;
  // One part per full MiB, within 1 and threads: 5.5 MiB with 8 threads gives 5 parts, 300 KB
  // gives 1.
  const int parts = static_cast<int>(
      std::clamp<int64_t>((fileSize_ - dataStart_) / kBytesPerThread, 1, std::max(1, threads)));
  std::vector<std::pair<int64_t, int64_t>> ranges;
  try {
    ranges = RecordRanges(fd_, dataStart_, fileSize_, parts);
  } catch (const std::runtime_error& e) {
    throw EDatabaseError(Format(SCannotReadCsv, fileName_.c_str(), e.what()));
  }

  // What each range gave: its records up to the one answered Stop, or the fault met.
  struct Part {
    int64_t records = 0;
    int64_t yes = 0;
    int64_t stoppedAt = -1;
    std::exception_ptr error;
    bool malformed = false;
  };
  std::vector<Part> partsDone(ranges.size());
  auto readRange = [&](size_t index) {
    Part& part = partsDone[index];
    try {
      // Each range makes its own test, so tests share no state through this code, but makeTest
      // itself must bear being called from several threads at once.
      const RecordTest test = makeTest();
      CsvCursor cursor(fd_, delimiter_, ranges[index].first, ranges[index].second);
      CsvRecord record;
      // One row serves all records of the range; columns not asked for stay null.
      std::vector<Variant> values(static_cast<size_t>(StoreColumnCount()), Variant::Null());
      while (cursor.Next(record)) {
        // CheckCells would raise with a line counted from the range's start, so the fault is only
        // marked here.
        if (static_cast<int>(record.cells.size()) != cellCount_) {
          part.malformed = true;
          return;
        }
        for (int c : columns) values[c] = CsvCellValue(record.Text(c), record.cells[c].null, kinds_[c]);
        const RecordAnswer answer = test(values);
        if (answer == RecordAnswer::Stop) {
          // The record answered Stop is in neither records nor yes, which makes this its index
          // within the range.
          part.stoppedAt = part.records;
          return;
        }
        if (answer == RecordAnswer::Yes) ++part.yes;
        if (++part.records % kRecordsBetweenReports == 0)
          recordsRead_.fetch_add(kRecordsBetweenReports, std::memory_order_relaxed);
      }
      // Adds what the batches left over: 10000 records give two adds of 4096 and then 1808.
      recordsRead_.fetch_add(part.records % kRecordsBetweenReports, std::memory_order_relaxed);
    } catch (const CsvSyntaxError&) {
      part.malformed = true;
    } catch (...) {
      // An exception leaving a thread's function would end the program, so it is kept and rethrown
      // after the join.
      part.error = std::current_exception();
    }
  };
  if (ranges.size() == 1) {
    readRange(0);
  } else {
    std::vector<std::thread> workers;
    // Each worker writes only its own element of partsDone, which is not resized, so no lock is
    // needed.
    for (size_t i = 0; i < ranges.size(); ++i) workers.emplace_back(readRange, i);
    for (std::thread& t : workers) t.join();
  }

  // The answer of one scan in file order: the first range that stopped or failed ends it.
  StoreCount counted;
  int64_t before = 0;
  for (const Part& part : partsDone) {
    counted.yes += part.yes;
    if (part.error) std::rethrow_exception(part.error);
    if (part.malformed) {
      // Where the fault is, and on which line, is what one reading from the start finds.
      ReadThrough();
      Malformed(0, "the file changed while it was read");
    }
    if (part.stoppedAt >= 0) {
      // If the first range held 100 records and the second stopped at its index 7, the scan
      // stopped at 107. Faults in later ranges are ignored, as a single scan would not have
      // reached them.
      counted.stoppedAt = static_cast<int>(before + part.stoppedAt);
      result = counted;
      return true;
    }
    before += part.records;
  }
  // Reached only when all ranges ran to their end, so the sum is the full count, capped because
  // positions are int.
  count_ = static_cast<int>(std::min<int64_t>(before, INT32_MAX));
  result = counted;
  return true;
}

}  // namespace quor
