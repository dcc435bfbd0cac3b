// SPDX-License-Identifier: MIT
#pragma once

// The items of a list control: pairs of a text and an integer tag (the platform kept an
// object pointer per item; every list of this library stores an integer there). The list
// controls keep the tag in Qt::UserRole. Reading or writing items creates the control's
// window first, as on the platform.

#include <string>

#include <quor/export.h>
#include <quor/rtl/string_list.h>

namespace quor {

class QUOR_EXPORT TItemList {
 public:
  virtual ~TItemList() = default;

  virtual int Count() const = 0;
  // Raise EListError "List index out of bounds (%d)" outside 0..Count-1.
  virtual std::string Strings(int index) const = 0;
  virtual int Objects(int index) const = 0;
  virtual int Add(const std::string& text, int tag = 0) = 0;
  virtual void Clear() = 0;
  // Suspend and resume repainting and change notifications, nestable.
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;

  // Clears the list and appends every pair of `list` (no update bracket of its own).
  void Assign(const TStrings& list);
  TStrings ToStrings() const;
  int IndexOf(const std::string& text) const;  // exact, -1 when absent
  int IndexOfTag(int tag) const;               // -1 when absent
};

// Keeps a list's updates suspended for its lifetime.
class QUOR_EXPORT TItemListUpdate {
 public:
  explicit TItemListUpdate(TItemList& list) : list_(list) { list_.BeginUpdate(); }
  ~TItemListUpdate() { list_.EndUpdate(); }
  TItemListUpdate(const TItemListUpdate&) = delete;
  TItemListUpdate& operator=(const TItemListUpdate&) = delete;

 private:
  TItemList& list_;
};

}  // namespace quor
