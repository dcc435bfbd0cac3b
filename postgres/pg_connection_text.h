// SPDX-License-Identifier: MIT
#pragma once

// A PostgreSQL connection text as messages show it: without its passwords. libpq reads the
// text (a URI or keyword/value pairs) and says which of its options are secret (password,
// sslpassword); those are left out, whatever form and encoding they were written in.

#include <string>

namespace quor {

// The connection as a message names it: the text as given when it holds no secret;
// else libpq's keyword/value pairs of it without the secret options; "…" for a text libpq
// cannot read, whose secrets cannot be told from the rest.
std::string ConnectionForMessages(const std::string& connection);

// A message of libpq about opening `connection` with its secrets left out: of a text libpq
// cannot read, the quoted part where libpq repeats that text or a piece of it.
std::string MessageWithoutSecrets(std::string message, const std::string& connection);

}  // namespace quor
