// SPDX-License-Identifier: MIT
#include "postgres/pg_connection_text.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace quor {
namespace {

constexpr const char* kLeftOut = "\xE2\x80\xA6";  // …

struct OptionsDeleter {
  void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
};
using Options = std::unique_ptr<PQconninfoOption, OptionsDeleter>;

// The options the text sets; null when libpq cannot read it.
Options ParsedOptions(const std::string& connection) {
  char* error = nullptr;
  Options options(PQconninfoParse(connection.c_str(), &error));
  PQfreemem(error);
  return options;
}

// libpq marks the options whose values it never shows with '*'.
bool IsSecret(const PQconninfoOption& option) {
  return option.dispchar && std::strchr(option.dispchar, '*') != nullptr;
}

// A value as libpq reads it in keyword/value pairs: quoted when empty or holding a blank,
// a quote or a backslash.
std::string PairValue(const char* value) {
  const bool plain = *value && std::strpbrk(value, " \t\n\r\f\v'\\") == nullptr;
  if (plain) return value;
  std::string quoted = "'";
  for (const char* c = value; *c; ++c) {
    if (*c == '\'' || *c == '\\') quoted += '\\';
    quoted += *c;
  }
  return quoted + "'";
}

bool HoldsSecret(const PQconninfoOption* options) {
  for (const PQconninfoOption* o = options; o->keyword; ++o)
    if (IsSecret(*o) && o->val) return true;
  return false;
}

void ReplaceAll(std::string& text, const std::string& part, const std::string& by) {
  if (part.empty()) return;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + by.size()))
    text.replace(at, part.size(), by);
}

// A line of libpq's message with the quoted pieces of the text left out: a quote holding
// more than one character that is not already left out takes everything from the first
// quote to the last with it, as does an odd number of quotes (a quote inside the text).
// Single characters in quotes are libpq's own ("]", "="), and they tell what is wrong.
std::string WithoutQuotedPieces(std::string line) {
  std::vector<size_t> quotes;
  for (size_t at = line.find('"'); at != std::string::npos; at = line.find('"', at + 1))
    quotes.push_back(at);
  bool piece = quotes.size() % 2 != 0;
  for (size_t i = 0; !piece && i < quotes.size(); i += 2) {
    const std::string quoted = line.substr(quotes[i] + 1, quotes[i + 1] - quotes[i] - 1);
    piece = quoted.size() > 1 && quoted != kLeftOut;
  }
  if (piece && quotes.size() > 1)
    line.replace(quotes.front() + 1, quotes.back() - quotes.front() - 1, kLeftOut);
  else if (piece)
    line.replace(quotes.front() + 1, std::string::npos, kLeftOut);
  return line;
}

}  // namespace

std::string ConnectionForMessages(const std::string& connection) {
  const Options options = ParsedOptions(connection);
  if (!options) return kLeftOut;
  if (!HoldsSecret(options.get())) return connection;
  std::string shown;
  for (const PQconninfoOption* o = options.get(); o->keyword; ++o) {
    if (!o->val || IsSecret(*o)) continue;
    if (!shown.empty()) shown += ' ';
    shown += std::string(o->keyword) + "=" + PairValue(o->val);
  }
  return shown;
}

std::string MessageWithoutSecrets(std::string message, const std::string& connection) {
  // Of a text it reads, libpq repeats only the values it rejects, and a password is
  // never one of them.
  if (ParsedOptions(connection)) return message;
  // libpq repeats a text it cannot read whole, or the piece it stopped at, in quotes.
  ReplaceAll(message, connection, kLeftOut);
  std::string shown;
  for (size_t start = 0; start < message.size();) {
    const size_t end = std::min(message.find('\n', start), message.size());
    shown += WithoutQuotedPieces(message.substr(start, end - start));
    if (end < message.size()) shown += '\n';
    start = end + 1;
  }
  return shown;
}

}  // namespace quor
