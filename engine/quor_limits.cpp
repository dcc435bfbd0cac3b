// TQuor: the bounds of its runs.

#include "engine/quor.h"
#include "engine/run.h"

namespace quor {

size_t TQuor::MaxRunMemory() const { return frame_->maxRunMemory; }

void TQuor::SetMaxRunMemory(size_t bytes) { frame_->maxRunMemory = bytes; }

}  // namespace quor
