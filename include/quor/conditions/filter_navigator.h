// SPDX-License-Identifier: MIT
#pragma once

// TQuorDBNavigator: the record navigator whose first, prior, next and last buttons step
// only among the records that satisfy the condition of a linked TQuor. The records are not
// filtered; the navigator jumps over those that do not match. Every other button acts as
// on the plain navigator.

#include <quor/export.h>
#include <quor/engine/quor.h>
#include <quor/rtl/component.h>
#include <quor/ui/db_navigator.h>

namespace quor {

class QUOR_EXPORT TQuorDBNavigator : public TDBNavigator {
  Q_OBJECT

 public:
  explicit TQuorDBNavigator(QWidget* parent = nullptr);
  ~TQuorDBNavigator() override;

  // The component whose condition decides which records the moving buttons visit; the
  // link drops itself when the component is destroyed.
  TQuor* QuorComp() const { return quorComp_.Get(); }
  void SetQuorComp(TQuor* quor) { quorComp_.Set(quor); }
  // Whether the moving buttons use the condition.
  bool Filtered() const { return filtered_; }
  void SetFiltered(bool filtered) { filtered_ = filtered; }

  void ButtonClick(TNavigateBtn button) override;

 private:
  ComponentRef<TQuor> quorComp_;
  bool filtered_ = true;
};

}  // namespace quor
