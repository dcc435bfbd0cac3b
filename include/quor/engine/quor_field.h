// SPDX-License-Identifier: MIT
#pragma once

// TQuorField: a text field whose value a TQuor computes on the dataset's current record.
// The value is computed once per record, as if it were stored with it: every read on the
// same record (a grid painting it, another calculated field reading this one) gives the
// value computed at the first, until the record or what it is computed from changes: the
// dataset moves to another record, the record is written or edited, records are loaded
// again (TDataSet::ValuesVersion), or an expression, variable or setting of any component
// changes (TQuor::SettingsVersion). Fields that each read the one before therefore cost
// one computation each per record, not one per path through them.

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
  // The value of the active record, computed when none is kept for it; none when
  // unlinked or computing.
  const Variant* Value() const;

  // What the kept value was computed on.
  struct Stamp {
    const TDataSet* dataSet = nullptr;
    uint64_t values = 0;    // the dataset's ValuesVersion
    uint64_t settings = 0;  // TQuor::SettingsVersion
    int record = -1;        // the dataset's ActiveRecordIndex
    bool operator==(const Stamp& other) const {
      return dataSet == other.dataSet && values == other.values &&
             settings == other.settings && record == other.record;
    }
  };
  Stamp StampNow() const;

  TQuor* quor_ = nullptr;
  mutable Variant kept_;
  mutable Stamp keptFor_;
  mutable int keptLevels_ = 0;  // how deeply the runs that computed it nested
  mutable bool hasKept_ = false;
};

}  // namespace quor
