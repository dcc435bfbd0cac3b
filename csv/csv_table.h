// SPDX-License-Identifier: MIT
#pragma once

// A dataset over a CSV or TSV file, for reading only. The first record names the fields
// (without a header they are F1, F2, ...); each column's kind is inferred from its
// values in the first records (see csv_kinds.h) unless it is set. UTF-8 text, a leading
// byte order mark ignored. The file streams: the table holds a window of records and
// reads forward through the file; a move back starts again from its first record. A
// count reads the file on several threads at once, each a range of it that begins at a
// record. A record that does not parse, or has another number of fields than the header,
// fails the read with its line number.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "csv/csv_kinds.h"
#include "db/dataset.h"

namespace quor {

class CsvCursor;
struct CsvRecord;
struct CsvSyntaxError;

class TCsvTable : public TDataSet {
 public:
  explicit TCsvTable(TComponent* owner = nullptr);
  ~TCsvTable() override;

  // The file, as a UTF-8 path.
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name);
  // ',' for CSV, '\t' for TSV.
  char Delimiter() const { return delimiter_; }
  void SetDelimiter(char delimiter);
  // Whether the first record names the fields.
  bool HasHeader() const { return hasHeader_; }
  void SetHasHeader(bool hasHeader);
  // The kinds of the columns named, in place of the inferred ones. Opening raises
  // EDatabaseError for a name that no column has.
  void SetColumnKinds(std::vector<std::pair<std::string, CsvKind>> kinds);
  // The kind a field's values are read as.
  CsvKind ColumnKind(int storeColumn) const { return kinds_.at(storeColumn); }

  // The records read so far by scans and counts, for progress reports; may be read from
  // any thread.
  int64_t RecordsRead() const { return recordsRead_.load(std::memory_order_relaxed); }

  bool CanModify() const override { return false; }
  bool CountInStore(const std::vector<int>& columns, int threads, const RecordTestMaker& makeTest,
                    StoreCount& result) override;

  // Records a window holds.
  static constexpr int kWindowRecords = 512;
  // Records the kinds are inferred from.
  static constexpr int kInferenceRecords = 10000;

 protected:
  void OpenStore() override;
  void CloseStore() override;
  bool LoadWindow(int position, bool backward) override;
  int CountStoreRecords() override;
  int LocateStoreRecord(int64_t id) override;

 private:
  void CheckInactive() const;
  void DropCreatedFields();
  void InferKinds(const std::vector<std::string>& names);
  // A cursor at the first record after the header.
  std::unique_ptr<CsvCursor> CursorAtData() const;
  // The number of cells a record must have; raises for another.
  void CheckCells(const CsvRecord& record) const;
  [[noreturn]] void Malformed(const CsvSyntaxError& error) const;
  [[noreturn]] void Malformed(int64_t line, const std::string& reason) const;
  // Reads from the start of the data to its end on one thread, raising the first error
  // there is; the exact line of an error a part found on another thread.
  void ReadThrough() const;

  std::string fileName_;
  char delimiter_ = ',';
  bool hasHeader_ = true;
  std::vector<std::pair<std::string, CsvKind>> setKinds_;

  int fd_ = -1;
  int64_t fileSize_ = 0;
  int64_t dataStart_ = 0;   // offset of the first record after the header
  int64_t dataLine_ = 1;    // the line it starts on
  int cellCount_ = 0;
  std::vector<CsvKind> kinds_;
  bool createdFields_ = false;
  int count_ = -1;  // the number of records, -1 until known

  // The forward reader of the windows, at store position cursorPosition_.
  std::unique_ptr<CsvCursor> cursor_;
  int cursorPosition_ = 0;
  std::atomic<int64_t> recordsRead_{0};
};

}  // namespace quor
