// SPDX-License-Identifier: MIT
// A password in a PostgreSQL connection text never shows: not in the messages of a table
// that cannot open, not in those of libpq, not in what the quor program prints.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "postgres/pg_table.h"
#include "rtl/exceptions.h"
#include "tests/pushdown/pg_server.h"
#include "tests/pushdown/quor_program.h"

namespace quor {
namespace {

constexpr const char* kSecret = "s3cr3tPw";

class PgSecrets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    uri_ = testing::PgServerUri(setupError_);
    // The socket folder is the host of the URI.
    const size_t host = uri_.find("host=");
    if (host != std::string::npos)
      dir_ = uri_.substr(host + 5, uri_.find('&', host) - host - 5);
  }
  void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no PostgreSQL server: " << setupError_; }

  // The message of opening `table` through `connection`; empty when it opened.
  static std::string OpenFailure(const std::string& connection, const std::string& table) {
    TPgTable pg;
    pg.SetConnection(connection);
    pg.SetTableName(table);
    try {
      pg.Open();
    } catch (const Exception& e) {
      return e.what();
    }
    return std::string();
  }

  static std::string uri_;
  static std::string dir_;
  static std::string setupError_;
};

std::string PgSecrets::uri_;
std::string PgSecrets::dir_;
std::string PgSecrets::setupError_;

struct SecretCase {
  std::string connection;
  std::string table;
  std::string shown;  // a part of the message that tells the user what failed
};

// Every form libpq reads a password in, with a table that is not there, a server that is
// not there and texts libpq cannot read at all.
TEST_F(PgSecrets, NoMessageShowsThePassword) {
  const std::string secret = kSecret;
  const std::string nowhere = "/nonexistent-quor-socket-dir";
  const std::vector<SecretCase> cases = {
      {uri_ + "&password=" + secret, "public.nosuch", "nosuch"},
      {"postgresql://postgres:" + secret + "@/postgres?host=" + dir_, "public.nosuch", "nosuch"},
      {"postgres://postgres:" + secret + "@/postgres?host=" + dir_, "public.nosuch", dir_},
      // Percent-encoded: 's%33cr3tPw' is the same password.
      {uri_ + "&password=s%33cr3tPw", "public.nosuch", "nosuch"},
      {"host=" + dir_ + " user=postgres dbname=postgres password=" + secret, "nosuch",
       "nosuch"},
      {"host=" + dir_ + " user=postgres password='" + secret + " x' dbname=postgres", "nosuch",
       "dbname=postgres"},
      {"host=" + dir_ + " user=postgres sslpassword=" + secret, "nosuch", "nosuch"},
      {"postgresql://postgres:" + secret + "@/postgres?host=" + nowhere, "public.t", nowhere},
      {"host=" + nowhere + " password=" + secret, "t", nowhere},
      // Texts libpq cannot read: the error names what is wrong, not the text.
      {"postgresql://postgres:" + secret + "@[::1/postgres", "t", "IPv6"},
      {"postgresql://postgres:" + secret + "%zz@/postgres", "t", "percent-encoded"},
      {"postgresql://postgres@/postgres?password=" + secret + "%zz", "t", "percent-encoded"},
      {"host=" + dir_ + " password='" + secret, "t", "unterminated"},
      {"host=" + dir_ + " password " + secret, "t", "missing"},
  };
  for (const SecretCase& c : cases) {
    SCOPED_TRACE(c.connection);
    const std::string message = OpenFailure(c.connection, c.table);
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.find(secret), std::string::npos) << message;
    EXPECT_EQ(message.find("s%33cr3t"), std::string::npos) << message;
    EXPECT_NE(message.find(c.shown), std::string::npos) << message;
  }
}

// What quor count prints, its errors and its --explain lines among them.
TEST_F(PgSecrets, QuorPrintsNoPassword) {
  const std::string connection = uri_ + "&password=" + kSecret;
  for (const std::string& arguments :
       {"count --table " + testing::ShellQuoted(connection + ":public.nosuch") + " 'x > 0'",
        "count --table " + testing::ShellQuoted(connection + ":pg_catalog.pg_class") +
            " --explain 'relpages > 0'",
        "select --table " + testing::ShellQuoted(connection + ":pg_catalog.pg_class") +
            " --columns nosuchfield 'relpages > 0'",
        "count --table " +
            testing::ShellQuoted("postgresql://postgres:" + std::string(kSecret) +
                                 "@[::1/postgres:t") +
            " 'x > 0'"}) {
    SCOPED_TRACE(arguments);
    const std::string out = testing::RunQuor(arguments, true);
    EXPECT_FALSE(out.empty());
    EXPECT_EQ(out.find(kSecret), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace quor
