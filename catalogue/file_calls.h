// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <cstddef>

// Private to Quor; exported from the engine library for the widgets library.
#include "quor/export.h"

namespace quor {

// The calls by which ReplaceFileContents writes the new file and puts it in place. They go
// through this table so that a test can watch their order, or make one of them fail, without
// a file system that fails on purpose; the table holds the system's own calls otherwise.
struct FileCalls {
  ssize_t (*write)(int fd, const void* bytes, size_t size);
  int (*fsync)(int fd);
  int (*close)(int fd);
  int (*rename)(const char* from, const char* to);
};

// The system's own calls.
QUOR_EXPORT const FileCalls& SystemFileCalls();

// The table in use; a test that changes it puts SystemFileCalls() back when done.
QUOR_EXPORT FileCalls& ReplacementFileCalls();

}  // namespace quor
