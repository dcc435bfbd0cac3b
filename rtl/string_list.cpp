// SPDX-License-Identifier: MIT
#include "rtl/string_list.h"

#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {

// Looks up list items by position or by value. Positions outside 0 to Count() - 1 throw EListError
// before items_ is touched, while a failed search returns -1. Searches run from the front, so
// duplicates give the lowest index.
const std::string& TStrings::Strings(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format(SListIndexError, index));
  return items_[index].Text;
}

int TStrings::Objects(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format(SListIndexError, index));
  return items_[index].Tag;
}

int TStrings::IndexOf(const std::string& text) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].Text == text) return i;
  return -1;
}

int TStrings::IndexOfTag(int tag) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[i].Tag == tag) return i;
  return -1;
}

}  // namespace quor
