// SPDX-License-Identifier: MIT
#include "engine/dataset_bindings.h"

#include "db/dataset.h"

namespace quor {

// Gives one slot per field, however often it is asked for: the search compares the field found,
// not the name. Returns -1 without a dataset or a matching field.
int DataSetBindings::FieldSlot(const std::string& name) {
  TField* field = dataSet_ ? dataSet_->FindField(name) : nullptr;
  if (!field) return -1;
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].field == field) return static_cast<int>(i);
  // ReadsStore is asked once, here; FieldValue goes by that answer while the slot lasts.
  fields_.push_back({field, field->ReadsStore()});
  return static_cast<int>(fields_.size()) - 1;
}

// The result may refer to `scratch`, so it holds only until the caller reuses that.
const Variant& DataSetBindings::FieldValue(int slot, Variant& scratch) const {
  const Slot& s = fields_[slot];
  // A field that reads the store is read in place: no copy.
  if (s.stored) return s.field->StoredVariant();
  scratch = s.field->AsVariant();
  return scratch;
}

int DataSetBindings::RecordFieldCount() const {
  return dataSet_ && dataSet_->Active() ? dataSet_->FieldCount() : 0;
}

// Needs a dataset: RecordFieldCount gives 0 without one, which keeps a loop over the indexes out
// of here.
std::string DataSetBindings::RecordFieldText(int index) const {
  return dataSet_->Fields(index)->AsString();
}

bool DataSetBindings::Holds(const TComponent* component) const {
  for (const Slot& s : fields_)
    if (static_cast<const TComponent*>(s.field) == component) return true;
  return false;
}

}  // namespace quor
