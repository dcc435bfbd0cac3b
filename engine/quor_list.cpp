// SPDX-License-Identifier: MIT
#include "engine/quor_list.h"

#include <algorithm>

#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {

// Keeps a set of TQuor components, each made for a calculated field, on one shared dataset with
// the same settings. AddCalcField copies the current dataset and flags into a new component before
// it asks for the field; the setters later pass a changed value on to the held components. The
// list deletes them in Clear, and Notification drops one that is freed elsewhere.
TQuorList::TQuorList(TComponent* owner) : TComponent(owner) {}

TQuorList::~TQuorList() { Clear(); }

TQuorField* TQuorList::AddCalcField(const std::string& fieldName, uint16_t size,
                                    const std::string& expression) {
  auto* quor = new TQuor(this);
  // The dataset must be set before CreateCalcField, which returns nullptr without one and resolves
  // the expression's field names against it.
  quor->SetDataSet(dataSet_);
  quor->SetEnableDataSet(enableDataSet_);
  quor->SetForceString(forceString_);
  TQuorField* field = nullptr;
  try {
    field = quor->CreateCalcField(fieldName, size, expression);
  } catch (...) {
    delete quor;
    throw;
  }
  items_.push_back(quor);
  return field;
}

void TQuorList::Clear() {
  std::vector<TQuor*> items;
  // Deleting a component can reach Notification, which erases from items_; the loop walks a
  // separate vector, so its iterators stay valid.
  items.swap(items_);
  for (TQuor* quor : items) delete quor;
}

TQuor* TQuorList::Items(int index) const {
  if (index < 0 || index >= Count()) throw EListError(Format(SListIndexError, index));
  return items_[index];
}

void TQuorList::SetEnableDataSet(bool value) {
  if (value == enableDataSet_) return;
  enableDataSet_ = value;
  for (TQuor* quor : items_) quor->SetEnableDataSet(value);
}

void TQuorList::SetForceString(bool value) {
  if (value == forceString_) return;
  forceString_ = value;
  for (TQuor* quor : items_) quor->SetForceString(value);
}

void TQuorList::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) RemoveFreeNotification(dataSet_);
  dataSet_ = dataSet;
  if (dataSet_) FreeNotification(dataSet_);
  for (TQuor* quor : items_) quor->SetDataSet(dataSet);
}

void TQuorList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  if (component == dataSet_) dataSet_ = nullptr;
  // A held component freed by someone else leaves the list.
  items_.erase(std::remove(items_.begin(), items_.end(), component), items_.end());
}

}  // namespace quor
