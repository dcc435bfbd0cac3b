// SPDX-License-Identifier: MIT
#pragma once

// The PostgreSQL server of the tests: the one whose socket folder QUOR_PG_SOCKET_DIR
// names (CI starts it with scripts/pg.sh), or else one started here through the same
// script on first use and stopped when the tests end. A server that cannot be reached
// fails the tests that need it.

#include <string>

namespace quor::testing {

// The libpq URI of the server's `postgres` database; empty when no server could be had
// (`why` then tells why).
std::string PgServerUri(std::string& why);

// The socket folder of the `index`th extra server these tests start of their own (0 or 1),
// for the shards of a partitioned table; empty with `why` when it could not be started.
std::string ShardServerDir(int index, std::string& why);

// The libpq URI of the `postgres` database of the server whose socket is in `dir`.
std::string PgUriOf(const std::string& dir);

// Runs SQL on the server; false with `why` on failure.
bool RunPgSql(const std::string& uri, const std::string& sql, std::string& why);

// Copies table `table` of the SQLite file `file`, as Quor reads it, into the PostgreSQL
// table `target` (dropped first): integers as int4 or int2, reals as float8, texts as
// varchar or text, dates and times as date, time and timestamp.
bool CopySqliteTableToPg(const std::string& file, const std::string& table,
                         const std::string& uri, const std::string& target, std::string& why);

}  // namespace quor::testing
