// SPDX-License-Identifier: MIT
#pragma once

// Counting the records of a condition the ways a user may: on a table read whole into
// memory, streamed, and with the part the database computes pushed down.

#include <string>
#include <vector>

namespace quor::testing {

// PushedCertain: the records the SQL decides for certain are counted by the database, the
// others by Quor.
enum class Way { InMemory, Streamed, Pushed, PushedStreamed, PushedCertain };

struct Counted {
  int count = -1;
  std::string where;  // the SQL condition sent; empty when nothing was
};

struct Case {
  const char* condition;
  bool pushed;  // whether some part of it is sent to the database
};

// The sample table of the build (PLANETKY.DB beside the tests).
std::string SampleFile();
// The count conditions of the command-line tests on the sample table, and more.
extern const std::vector<Case> kSampleCases;

// On table `name` of an SQLite file. Streaming: a budget of one byte makes every table of
// more than a handful of records stream.
Counted Count(const std::string& file, const std::string& name, const std::string& condition,
              Way way, bool forceString = true);
// On a PostgreSQL table (read whole), pushed down or not; `certain`: pushed down, with the
// records the SQL decides for certain counted by the server.
Counted CountPg(const std::string& uri, const std::string& name, const std::string& condition,
                bool pushDown, bool forceString = true, bool certain = false);

}  // namespace quor::testing
