// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include <quor/export.h>

namespace quor {

enum class TOperation { opInsert, opRemove };

// The component base: an owner that frees what it owns, a name, and removal
// notification. A component that links to another calls FreeNotification on it; when the
// linked one is destroyed, Notification(it, opRemove) tells the linker to drop the link.
class QUOR_EXPORT TComponent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  virtual ~TComponent();
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(index); }

  // Ask to be told (through Notification) when `component` is destroyed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // Called on every component in the free-notification list and on the owner when a
  // component goes away; overrides clear their links to it.
  virtual void Notification(TComponent* /*component*/, TOperation /*operation*/) {}

 private:
  void InsertComponent(TComponent* child);
  void RemoveComponent(TComponent* child);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> freeNotifies_;
  bool destroying_ = false;
};

// A link to a component that nulls itself when the component is destroyed; for holders
// that are not components themselves (Qt widgets linking to engine components).
template <class T>
class ComponentRef {
 public:
  ComponentRef() = default;
  explicit ComponentRef(T* target) { Set(target); }
  ~ComponentRef() { Set(nullptr); }
  ComponentRef(const ComponentRef&) = delete;
  ComponentRef& operator=(const ComponentRef&) = delete;

  void Set(T* target) {
    if (target == Get()) return;
    watcher_.Watch(target);
  }
  T* Get() const { return static_cast<T*>(watcher_.target); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  // Called after the target has gone away (already nulled).
  void SetOnRemoved(void (*callback)(void*), void* context) {
    watcher_.callback = callback;
    watcher_.context = context;
  }

 private:
  struct Watcher : TComponent {
    TComponent* target = nullptr;
    void (*callback)(void*) = nullptr;
    void* context = nullptr;
    void Watch(TComponent* t) {
      if (target) target->RemoveFreeNotification(this);
      target = t;
      if (target) target->FreeNotification(this);
    }
    void Notification(TComponent* c, TOperation op) override {
      if (op == TOperation::opRemove && c == target) {
        target = nullptr;
        if (callback) callback(context);
      }
    }
    ~Watcher() override { Watch(nullptr); }
  };
  Watcher watcher_;
};

}  // namespace quor
