// SPDX-License-Identifier: MIT
#pragma once

// Planet-like records for the benchmarks: a deterministic generator with the columns of
// the sample table, written both into a memory dataset and into an in-memory SQLite
// table, so that both sides of a comparison scan the same rows.

#include <sqlite3.h>

#include <cstdint>
#include <vector>

#include "db/dataset.h"

namespace quor::bench {

// A memory dataset with the sample table's fields. The record store is exposed so that a
// plain loop can read it directly (the floor of what a per-record test can cost).
class PlanetDataSet : public TDataSet {
 public:
  PlanetDataSet();
  const std::vector<std::vector<Variant>>& Store() { return Records(); }
};

// `count` records from `seed`, appended to the (closed) dataset and inserted into the
// table PLANETKY of `db`, which gets the sample table's declared column types. The
// dataset is opened afterwards.
void FillPlanets(int count, uint64_t seed, PlanetDataSet& dataSet, sqlite3* db);

// Store columns of the fields the benchmark conditions read.
inline constexpr int kPlanetColumn = 0;
inline constexpr int kNameColumn = 20;

}  // namespace quor::bench
