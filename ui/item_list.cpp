// SPDX-License-Identifier: MIT
#include "ui/item_list.h"

namespace quor {

// Copies texts with their tags between a TStrings and an item list, and searches the list from the
// front. A search needs an exact match, returns the first one and gives -1 when there is none.
void TItemList::Assign(const TStrings& list) {
  Clear();
  for (const TStrings::Item& item : list.Items()) Add(item.Text, item.Tag);
}

TStrings TItemList::ToStrings() const {
  TStrings out;
  for (int i = 0, n = Count(); i < n; ++i) out.Add(Strings(i), Objects(i));
  return out;
}

int TItemList::IndexOf(const std::string& text) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Strings(i) == text) return i;
  return -1;
}

int TItemList::IndexOfTag(int tag) const {
  for (int i = 0, n = Count(); i < n; ++i)
    if (Objects(i) == tag) return i;
  return -1;
}

}  // namespace quor
