// SPDX-License-Identifier: MIT
#include "csv/csv_ranges.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace quor {
namespace {

// What one piece of the file holds: its quotes, and the first place after a line end
// with an even and with an odd number of the piece's quotes before it.
struct PieceScan {
  int64_t quotes = 0;
  int64_t afterEven = -1;
  int64_t afterOdd = -1;
  std::string error;
};

void ScanPiece(int fd, int64_t begin, int64_t end, PieceScan& scan) {
  std::vector<char> buffer(size_t{1} << 18);
  for (int64_t at = begin; at < end;) {
    const size_t want = static_cast<size_t>(std::min<int64_t>(buffer.size(), end - at));
    const ssize_t got = ::pread(fd, buffer.data(), want, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      scan.error = std::strerror(errno);
      return;
    }
    if (got == 0) return;
    for (ssize_t i = 0; i < got; ++i) {
      const char c = buffer[i];
      if (c == '"') {
        ++scan.quotes;
      } else if (c == '\n' || c == '\r') {
        int64_t& after = scan.quotes % 2 ? scan.afterOdd : scan.afterEven;
        if (after < 0) after = at + i + 1;
        if (scan.afterEven >= 0 && scan.afterOdd >= 0) {
          // Both places are known; only the count of quotes is left to take.
          for (ssize_t j = i + 1; j < got; ++j) scan.quotes += buffer[j] == '"';
          break;
        }
      }
    }
    at += got;
  }
}

}  // namespace

std::vector<std::pair<int64_t, int64_t>> RecordRanges(int fd, int64_t begin, int64_t end,
                                                      int parts) {
  if (parts < 2 || end - begin < parts) return {{begin, end}};
  std::vector<PieceScan> scans(static_cast<size_t>(parts));
  std::vector<int64_t> cuts;
  for (int i = 0; i <= parts; ++i) cuts.push_back(begin + (end - begin) * i / parts);
  {
    std::vector<std::thread> threads;
    for (int i = 0; i < parts; ++i)
      threads.emplace_back(ScanPiece, fd, cuts[i], cuts[i + 1], std::ref(scans[i]));
    for (std::thread& t : threads) t.join();
  }
  for (const PieceScan& s : scans)
    if (!s.error.empty()) throw std::runtime_error(s.error);
  std::vector<std::pair<int64_t, int64_t>> ranges;
  int64_t start = begin;
  int64_t quotesBefore = 0;
  for (int i = 0; i < parts; ++i) {
    // The first piece begins at a record already.
    if (i > 0) {
      const int64_t at = quotesBefore % 2 ? scans[i].afterOdd : scans[i].afterEven;
      if (at > start) {
        ranges.emplace_back(start, at);
        start = at;
      }
    }
    quotesBefore += scans[i].quotes;
  }
  ranges.emplace_back(start, end);
  return ranges;
}

}  // namespace quor
