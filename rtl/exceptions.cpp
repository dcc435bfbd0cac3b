#include "rtl/exceptions.h"

#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {

EQuorError::EQuorError(int position, const std::string& message)
    : Exception(Format(SQuorErrorAt, position, message.c_str())), position_(position) {}

}  // namespace quor
