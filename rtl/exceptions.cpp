// SPDX-License-Identifier: MIT
#include "rtl/exceptions.h"

#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {

// Both constructors build the text from SQuorErrorAt, the position and the message, and also keep
// the position as a field so that handlers need not parse it out.
EQuorError::EQuorError(int position, const std::string& message)
    : Exception(Format(SQuorErrorAt, position, message.c_str())), position_(position) {}

EQuorError::EQuorError(int position, int start, int length, std::string token,
                       const std::string& message)
    : Exception(Format(SQuorErrorAt, position, message.c_str())),
      position_(position),
      start_(start),
      length_(length),
      token_(std::move(token)) {}

}  // namespace quor
