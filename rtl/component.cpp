// SPDX-License-Identifier: MIT
#include "rtl/component.h"

#include <algorithm>

namespace quor {

// Keeps a tree of owned components plus a mutual list of free notifications. An owner deletes its
// children in its destructor, and a component destroyed earlier takes itself out of its owner's
// list. Components linked through FreeNotification learn of each other's end by a Notification
// call with opRemove, so they can drop their pointers.
TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  destroying_ = true;
  // Tell every linker first, while this object is still whole enough to be compared.
  std::vector<TComponent*> notifies;
  // Swapping the list out keeps this loop valid, because RemoveFreeNotification erases from the
  // freeNotifies_ of both sides while it runs.
  notifies.swap(freeNotifies_);
  for (TComponent* c : notifies) {
    c->RemoveFreeNotification(this);
    c->Notification(this, TOperation::opRemove);
  }
  // Free owned components, last created first.
  while (!components_.empty()) {
    TComponent* child = components_.back();
    components_.pop_back();
    // With owner_ cleared, the child's own destructor skips the owner branch and does not touch
    // this list.
    child->owner_ = nullptr;
    delete child;
  }
  if (TComponent* owner = owner_) {
    owner->RemoveComponent(this);  // clears owner_
    if (!owner->destroying_) owner->Notification(this, TOperation::opRemove);
  }
}

void TComponent::InsertComponent(TComponent* child) {
  components_.push_back(child);
  child->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* child) {
  auto it = std::find(components_.begin(), components_.end(), child);
  if (it != components_.end()) components_.erase(it);
  child->owner_ = nullptr;
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(freeNotifies_.begin(), freeNotifies_.end(), component) == freeNotifies_.end())
    freeNotifies_.push_back(component);
  if (std::find(component->freeNotifies_.begin(), component->freeNotifies_.end(), this) ==
      component->freeNotifies_.end())
    component->freeNotifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  if (!component) return;
  auto drop = [](std::vector<TComponent*>& v, TComponent* c) {
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
  };
  drop(freeNotifies_, component);
  drop(component->freeNotifies_, this);
}

}  // namespace quor
