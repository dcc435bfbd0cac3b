// SPDX-License-Identifier: MIT
#pragma once

// TQuorList: any number of TQuor components, each with its own calculated field, whose
// dataset settings are kept in step.

#include <cstdint>
#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/rtl/component.h>

namespace quor {

class TDataSet;
class TQuor;
class TQuorField;

class QUOR_EXPORT TQuorList : public TComponent {
 public:
  explicit TQuorList(TComponent* owner = nullptr);
  ~TQuorList() override;

  // Creates a TQuor owned by the list with the list's settings and lets it create the
  // field. The component is kept even when no field was made (the name was taken); when
  // the expression does not compile the error passes and nothing is kept.
  TQuorField* AddCalcField(const std::string& fieldName, uint16_t size,
                           const std::string& expression);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  TQuor* Items(int index) const;  // EListError outside the list

  bool EnableDataSet() const { return enableDataSet_; }
  void SetEnableDataSet(bool value);
  bool ForceString() const { return forceString_; }
  void SetForceString(bool value);
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);

  void Notification(TComponent* component, TOperation operation) override;

 private:
  std::vector<TQuor*> items_;  // owned through the component ownership as well
  bool enableDataSet_ = true;
  bool forceString_ = true;
  TDataSet* dataSet_ = nullptr;
};

}  // namespace quor
