// SPDX-License-Identifier: MIT
#pragma once

// The count of a condition on an open dataset, one way of several: on `threads` threads,
// or stepping through the records (an OnProgress handler makes CountRecords step), tolerant
// of conversion failures or not. The answer, or the message of the error that ended it,
// so that every way can be compared with every other.

#include <string>

#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"

namespace quor::testing {

inline std::string CountOneWay(TDataSet& table, const std::string& condition, int threads,
                               bool stepping, bool tolerant) {
  TQuor quor;
  quor.SetDataSet(&table);
  quor.SetThreads(threads);
  quor.SetNullOnCalcError(tolerant);
  if (stepping) quor.OnProgress = [](TComponent*, int32_t) {};
  try {
    quor.SetExpression(condition);
    return std::to_string(quor.CountRecords());
  } catch (const Exception& e) {
    return e.Message();
  }
}

}  // namespace quor::testing
