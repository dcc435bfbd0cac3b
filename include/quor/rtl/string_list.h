// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <quor/export.h>

namespace quor {

// An ordered list of (text, integer tag) pairs: what the list-filling operations of the
// catalogue and the engine produce and what list controls show.
class QUOR_EXPORT TStrings {
 public:
  struct Item {
    std::string Text;
    int Tag = 0;
    bool operator==(const Item& other) const { return Text == other.Text && Tag == other.Tag; }
    bool operator!=(const Item& other) const { return !(*this == other); }
  };

  int Add(std::string text, int tag = 0) {
    items_.push_back({std::move(text), tag});
    return static_cast<int>(items_.size()) - 1;
  }
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& Strings(int index) const;   // raises EListError out of range
  int Objects(int index) const;                   // the tag; EListError out of range
  int IndexOf(const std::string& text) const;     // exact match, -1 when absent
  int IndexOfTag(int tag) const;                  // -1 when absent
  const std::vector<Item>& Items() const { return items_; }

 private:
  std::vector<Item> items_;
};

}  // namespace quor
