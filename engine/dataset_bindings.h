// SPDX-License-Identifier: MIT
#pragma once

// A dataset as the source of a program's fields: a slot is a field found by name.

#include <vector>

#include "engine/bindings.h"

namespace quor {

class TComponent;
class TDataSet;
class TField;

class DataSetBindings final : public Bindings {
 public:
  explicit DataSetBindings(TDataSet* dataSet) : dataSet_(dataSet) {}

  TDataSet* DataSet() const { return dataSet_; }
  // Another dataset for the fields found from now on and for the record searches; the
  // slots found so far keep their fields.
  void SetDataSet(TDataSet* dataSet) { dataSet_ = dataSet; }
  // No slots, and `dataSet` for the fields found from now on.
  void Reset(TDataSet* dataSet) {
    dataSet_ = dataSet;
    fields_.clear();
  }
  int FieldSlot(const std::string& name) override;
  const Variant& FieldValue(int slot, Variant& scratch) const override;
  int RecordFieldCount() const override;
  std::string RecordFieldText(int index) const override;

  TField* Field(int slot) const { return fields_[slot].field; }
  int SlotCount() const { return static_cast<int>(fields_.size()); }
  // Whether a slot holds `component`: a field going away takes its programs with it.
  bool Holds(const TComponent* component) const;

 private:
  struct Slot {
    TField* field;
    bool stored;  // read in place from the store (TField::ReadsStore)
  };
  TDataSet* dataSet_;
  std::vector<Slot> fields_;
};

}  // namespace quor
