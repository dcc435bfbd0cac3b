// SPDX-License-Identifier: MIT
#include "ui/data_source.h"

#include <algorithm>

namespace quor {

// --- TSourceDataLink -------------------------------------------------------------------

TSourceDataLink::~TSourceDataLink() { SetDataSource(nullptr); }

void TSourceDataLink::SetDataSource(TDataSource* source) {
  if (source == source_) return;
  if (source_) {
    auto& links = source_->links_;
    links.erase(std::remove(links.begin(), links.end(), this), links.end());
  }
  source_ = source;
  if (source_) source_->links_.push_back(this);
  Follow();
}

void TSourceDataLink::Follow() {
  TDataSet* target = source_ ? source_->DataSet() : nullptr;
  if (target != DataSet()) SetDataSet(target);
  LinkChanged();
}

// --- TDataSource -----------------------------------------------------------------------

TDataSource::TDataSource(TComponent* owner) : TComponent(owner) {}

TDataSource::~TDataSource() {
  SetDataSet(nullptr);
  // The attached controls outlive their source: leave them linked to nothing.
  std::vector<TSourceDataLink*> links;
  links.swap(links_);
  for (TSourceDataLink* link : links) {
    link->source_ = nullptr;
    link->Follow();
  }
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) RemoveFreeNotification(dataSet_);
  if (dataSet) FreeNotification(dataSet);
  Retarget(dataSet);
}

void TDataSource::Retarget(TDataSet* dataSet) {
  dataSet_ = dataSet;
  // A link may drop itself from the list while it reacts; walk a copy.
  std::vector<TSourceDataLink*> links = links_;
  for (TSourceDataLink* link : links) link->Follow();
}

void TDataSource::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  // The dataset is going away. It has already detached its data links, so the links
  // only need to hear that they now show nothing.
  if (operation == TOperation::opRemove && component == dataSet_) Retarget(nullptr);
}

}  // namespace quor
