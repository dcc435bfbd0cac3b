// SPDX-License-Identifier: MIT
#pragma once

// Cuts a CSV file into ranges that each begin at a record, for reading them on several
// threads. A line end begins a record when an even number of quotes stands before it
// since the first record: in a file that parses, quotes open and close quoted cells and
// come doubled inside them, so that count tells inside from outside. The quotes of each
// piece are counted on a thread of its own. Where a file does not parse, the range that
// holds its first fault still begins at a record, so reading it finds that fault.

#include <cstdint>
#include <utility>
#include <vector>

namespace quor {

// [begin, end) of the file `fd`, where `begin` is at a record, in at most `parts` ranges
// in file order; fewer when a piece holds no line end that begins a record.
std::vector<std::pair<int64_t, int64_t>> RecordRanges(int fd, int64_t begin, int64_t end,
                                                      int parts);

}  // namespace quor
