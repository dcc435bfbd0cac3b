#include "engine/run_limits.h"

#include "rtl/exceptions.h"

namespace quor {
namespace {

thread_local int runDepth = 0;

}  // namespace

RunDepthGuard::RunDepthGuard() {
  if (runDepth >= kMaxRunDepth) throw EQuorError(SQuorNestedTooDeeply);
  ++runDepth;
}

RunDepthGuard::~RunDepthGuard() { --runDepth; }

}  // namespace quor
