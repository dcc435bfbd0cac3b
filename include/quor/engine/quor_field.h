// SPDX-License-Identifier: MIT
#pragma once

// TQuorField: a text field whose value a TQuor computes on the dataset's current record.

#include <cstdint>
#include <string>

#include <quor/export.h>
#include <quor/db/dataset.h>

namespace quor {

class TQuor;

class QUOR_EXPORT TQuorField : public TStringField {
 public:
  // `Quor` is the owner when the owner is a TQuor, none otherwise.
  explicit TQuorField(TComponent* owner);
  ~TQuorField() override;

  TQuor* Quor() const { return quor_; }
  void SetQuor(TQuor* quor);

  void Notification(TComponent* component, TOperation operation) override;

 protected:
  bool GetIsNull() const override;
  Variant GetAsVariant() const override;
  std::string GetAsString() const override;
  int32_t GetAsInteger() const override;
  double GetAsFloat() const override;
  bool GetAsBoolean() const override;
  TDateTime GetAsDateTime() const override;

 private:
  // The linked component when it can compute now; none when unlinked, or when the
  // component is already computing (a field that reads itself yields no value).
  TQuor* Ready() const;

  TQuor* quor_ = nullptr;
};

}  // namespace quor
