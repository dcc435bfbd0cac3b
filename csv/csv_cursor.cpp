// SPDX-License-Identifier: MIT
#include "csv/csv_cursor.h"

#include <csv.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "csv/csv_consts.h"

namespace quor {
namespace {

constexpr size_t kBufferSize = size_t{1} << 18;

void OnCell(void* data, size_t size, void* cursor) {
  static_cast<CsvCursor*>(cursor)->AddCell(data, size);
}

void OnRecordEnd(int /*terminator*/, void* cursor) { static_cast<CsvCursor*>(cursor)->EndRecord(); }

// What strict parsing found wrong: `fault` for a parse error, libcsv's text otherwise.
std::string ParseFault(csv_parser* parser, const char* fault) {
  const int error = csv_error(parser);
  return error == CSV_EPARSE ? fault : csv_strerror(error);
}

// A space is data: " a " is the text with its blanks, as RFC 4180 has it.
int NoSpace(unsigned char) { return 0; }

}  // namespace

CsvCursor::CsvCursor(int fd, char delimiter, int64_t begin, int64_t end, int64_t firstLine)
    : fd_(fd), next_(begin), end_(end), parser_(std::make_unique<csv_parser>()),
      buffer_(kBufferSize), line_(firstLine), fedTo_(begin), recordEnd_(begin) {
  if (csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0)
    throw std::bad_alloc();
  csv_set_delim(parser_.get(), static_cast<unsigned char>(delimiter));
  csv_set_space_func(parser_.get(), NoSpace);
}

CsvCursor::~CsvCursor() { csv_free(parser_.get()); }

void CsvCursor::AddCell(const void* data, size_t size) {
  const auto offset = static_cast<uint32_t>(building_.bytes.size());
  if (data) building_.bytes.append(static_cast<const char*>(data), size);
  building_.cells.push_back({offset, static_cast<uint32_t>(size), data == nullptr});
}

void CsvCursor::EndRecord() {
  building_.line = line_;
  complete_ = true;
}

bool CsvCursor::FillBuffer() {
  if (next_ >= end_) return false;
  const size_t want = static_cast<size_t>(std::min<int64_t>(kBufferSize, end_ - next_));
  ssize_t got;
  do {
    got = ::pread(fd_, buffer_.data(), want, next_);
  } while (got < 0 && errno == EINTR);
  if (got < 0) throw std::runtime_error(std::strerror(errno));
  if (got == 0) {
    end_ = next_;  // the file got shorter
    return false;
  }
  next_ += got;
  bufferPos_ = 0;
  bufferSize_ = static_cast<size_t>(got);
  return true;
}

bool CsvCursor::FeedLine() {
  if (bufferPos_ == bufferSize_ && !FillBuffer()) return false;
  const char* start = buffer_.data() + bufferPos_;
  const char* stop = buffer_.data() + bufferSize_;
  const char* p = start;
  while (p < stop && *p != '\n' && *p != '\r') ++p;
  const bool endsLine = p < stop;
  if (endsLine) ++p;
  const size_t size = static_cast<size_t>(p - start);
  const size_t parsed = csv_parse(parser_.get(), start, size, OnCell, OnRecordEnd, this);
  if (parsed != size) throw CsvSyntaxError{line_, ParseFault(parser_.get(), SCsvQuoteOutOfPlace)};
  bufferPos_ += size;
  fedTo_ += static_cast<int64_t>(size);
  if (size > 0) lastFedEndedLine_ = endsLine;
  if (endsLine) {
    // CR LF is one line end; a CR alone, or an LF alone, is one too.
    const char last = p[-1];
    if (!(last == '\n' && previousWasCr_ && size == 1)) ++line_;
    previousWasCr_ = last == '\r';
  } else if (size > 0) {
    previousWasCr_ = false;
  }
  return true;
}

bool CsvCursor::Next(CsvRecord& record) {
  building_.Clear();
  complete_ = false;
  while (!complete_) {
    if (!FeedLine()) {
      if (finished_) return false;
      finished_ = true;
      // The last record may end without a line end; an open quote there is an error.
      if (csv_fini(parser_.get(), OnCell, OnRecordEnd, this) != 0)
        throw CsvSyntaxError{lastFedEndedLine_ ? line_ - 1 : line_,
                             ParseFault(parser_.get(), SCsvQuoteNotClosed)};
      if (!complete_) return false;
    }
  }
  recordEnd_ = fedTo_;
  std::swap(record, building_);
  return true;
}

}  // namespace quor
