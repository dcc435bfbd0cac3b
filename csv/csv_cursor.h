// SPDX-License-Identifier: MIT
#pragma once

// Reads the records of a byte range of a CSV file in order, through libcsv: RFC 4180
// quoting, records ended by CR, LF or CR LF, blank lines skipped, spaces kept as they are.
// The range is fed to the parser one line at a time, so each record knows the line it
// ends on and an error the line it is on. Memory stays that of one record and a buffer.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct csv_parser;

namespace quor {

// One record: its cells, each a piece of `bytes`.
struct CsvRecord {
  std::string bytes;
  struct Cell {
    uint32_t offset;
    uint32_t size;
    bool null;  // empty and unquoted
  };
  std::vector<Cell> cells;
  int64_t line = 0;  // the line the record ends on, from 1

  std::string_view Text(size_t i) const { return {bytes.data() + cells[i].offset, cells[i].size}; }
  void Clear() {
    bytes.clear();
    cells.clear();
  }
};

// A record that does not parse: the line it was found on and what is wrong.
struct CsvSyntaxError {
  int64_t line;
  std::string reason;
};

class CsvCursor {
 public:
  // Reads [begin, end) of the open file `fd`, whose byte `begin` is on line `firstLine`.
  CsvCursor(int fd, char delimiter, int64_t begin, int64_t end, int64_t firstLine = 1);
  ~CsvCursor();
  CsvCursor(const CsvCursor&) = delete;
  CsvCursor& operator=(const CsvCursor&) = delete;

  // The next record; false at the end of the range. Throws CsvSyntaxError for a record
  // that does not parse, and std::runtime_error for a read that fails.
  bool Next(CsvRecord& record);
  // The offset just past the last record returned.
  int64_t Offset() const { return recordEnd_; }

  // libcsv's callbacks.
  void AddCell(const void* data, size_t size);
  void EndRecord();

 private:
  bool FillBuffer();
  // Feeds the next line of the range (or the rest of the buffer); false at its end.
  bool FeedLine();

  int fd_;
  int64_t next_;  // file offset of buffer_'s end
  int64_t end_;
  std::unique_ptr<csv_parser> parser_;
  std::vector<char> buffer_;
  size_t bufferPos_ = 0;
  size_t bufferSize_ = 0;
  int64_t line_;
  bool previousWasCr_ = false;
  bool lastFedEndedLine_ = false;
  bool finished_ = false;
  int64_t fedTo_;  // file offset of the first byte not yet fed
  int64_t recordEnd_;
  CsvRecord building_;
  bool complete_ = false;
};

}  // namespace quor
