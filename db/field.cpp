// SPDX-License-Identifier: MIT
#include <algorithm>
#include <typeinfo>

#include "db/dataset.h"
#include "db/db_consts.h"
#include "db/field_values.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {

// Lets a field read and write one value of its dataset's records without holding the data itself.
// The dataset hands out storeColumn_ on attaching; reads go through StoredValue to the dataset's
// ValueAt, while writes are converted to the field's type and passed to SetValue, which takes them
// only in edit or insert state. Calculated fields get no store column, so the setters here refuse
// them. CreateField picks the class for a type, and SetDataSet then joins the field to a dataset.
TField::TField(TComponent* owner, TFieldType type) : TComponent(owner), dataType_(type) {}

TField::~TField() {
  if (!dataSet_) return;
  // A data field leaves the record layout; the platform closes the dataset for that.
  if (!Calculated() && dataSet_->Active()) {
    try {
      dataSet_->Close();
    } catch (...) {
      // A destructor cannot report; the field goes away regardless.
    }
  }
  // Reached even when Close threw, as otherwise fields_ would keep a pointer to a freed field.
  dataSet_->DetachField(this);
}

int TField::DisplayWidth() const { return FieldDisplayWidth(dataType_, size_); }

void TField::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  // Data fields change the record layout, which an open dataset cannot do.
  if (!Calculated()) {
    if ((dataSet_ && dataSet_->Active()) || (dataSet && dataSet->Active()))
      throw EDatabaseError(SDataSetOpen);
  }
  // Both checks come before the detach, so a refused move leaves the field where it was. Unnamed
  // fields skip this one, so several can be attached.
  if (dataSet && !fieldName_.empty() && dataSet->FindField(fieldName_))
    throw EDatabaseError(Format(SDuplicateFieldName, fieldName_.c_str()));
  // Detaching must come first: it drops the column held in storeColumn_ and resets both links,
  // which after AttachField would undo the new attachment.
  if (dataSet_) dataSet_->DetachField(this);
  if (dataSet) dataSet->AttachField(this);
}

int TField::Index() const {
  if (!dataSet_) return -1;
  const auto& fields = dataSet_->fields_;
  auto it = std::find(fields.begin(), fields.end(), this);
  return it == fields.end() ? -1 : static_cast<int>(it - fields.begin());
}

// Changes only the order in fields_; storeColumn_ stays, so no record is rearranged. An index out
// of range is clamped. With A, B, C, D, moving A to 3 erases it, leaving B, C, D, and inserts it
// at 3, giving B, C, D, A.
void TField::SetIndex(int index) {
  if (!dataSet_) return;
  auto& fields = dataSet_->fields_;
  const int from = Index();
  const int to = std::clamp(index, 0, static_cast<int>(fields.size()) - 1);
  if (from < 0 || from == to) return;
  fields.erase(fields.begin() + from);
  fields.insert(fields.begin() + to, this);
  dataSet_->DataEvent();
}

// The reference may point into the edit buffer or the cached records, so copy the value before
// anything that edits, scrolls or reloads.
const Variant& TField::StoredValue() const {
  static const Variant kNull = Variant::Null();
  if (!dataSet_ || storeColumn_ < 0) return kNull;
  return dataSet_->ValueAt(dataSet_->ActiveRecordIndex(), storeColumn_);
}

bool TField::ReadsStore() const {
  if (Calculated()) return false;
  // This is the exact class of the object: one derived from TStringField matches no entry and
  // gives false, and a new field class must be listed to give true.
  const std::type_info& type = typeid(*this);
  static const std::type_info* const kStoreReaders[] = {
      &typeid(TField),         &typeid(TStringField),   &typeid(TSmallintField),
      &typeid(TIntegerField),  &typeid(TWordField),     &typeid(TAutoIncField),
      &typeid(TBooleanField),  &typeid(TFloatField),    &typeid(TCurrencyField),
      &typeid(TBCDField),      &typeid(TDateField),     &typeid(TTimeField),
      &typeid(TDateTimeField), &typeid(TBlobField),     &typeid(TMemoField),
  };
  for (const std::type_info* t : kStoreReaders)
    if (type == *t) return true;
  return false;
}

bool TField::GetIsNull() const {
  // A stored value is tested in place, without a copy. Without a column the answer comes from
  // GetAsVariant, where an empty variant counts as null too.
  if (storeColumn_ >= 0) return StoredValue().IsNull();
  const Variant v = GetAsVariant();
  return v.IsNull() || v.IsEmpty();
}

Variant TField::GetAsVariant() const { return StoredValue(); }

std::string TField::GetAsString() const { return FieldDisplayText(dataType_, GetAsVariant()); }

// The typed readers give 0, false or the zero date for a record without a value, as the
// platform's fields do.
int32_t TField::GetAsInteger() const {
  const Variant v = GetAsVariant();
  return v.IsNull() || v.IsEmpty() ? 0 : v.AsInteger();
}

double TField::GetAsFloat() const {
  const Variant v = GetAsVariant();
  return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsReal();
}

bool TField::GetAsBoolean() const {
  const Variant v = GetAsVariant();
  return v.IsNull() || v.IsEmpty() ? false : v.AsLogical();
}

TDateTime TField::GetAsDateTime() const {
  const Variant v = GetAsVariant();
  return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsDate();
}

void TField::SetAsVariant(const Variant& value) {
  if (Calculated() || storeColumn_ < 0 || !dataSet_)
    throw EDatabaseError(Format(SFieldReadOnly, fieldName_.c_str()));
  // Conversion runs before SetValue, so a value it rejects with an exception leaves the edit
  // buffer and modified_ untouched.
  dataSet_->SetValue(this, ToFieldValue(dataType_, value, fieldName_));
}

void TField::SetAsString(const std::string& text) {
  if (Calculated() || storeColumn_ < 0 || !dataSet_)
    throw EDatabaseError(Format(SFieldReadOnly, fieldName_.c_str()));
  dataSet_->SetValue(this, ParseFieldText(dataType_, text, fieldName_));
}

void TField::Clear() { SetAsVariant(Variant::Null()); }

// Gives the new field its owner but no dataset; AddField sets name and size before attaching it,
// so the duplicate check sees the name.
TField* CreateField(TComponent* owner, TFieldType type) {
  using Make = TField* (*)(TComponent*);
  struct Maker {
    TFieldType type;
    Make make;
  };
  static const Maker kMakers[] = {
      {TFieldType::ftString, [](TComponent* o) -> TField* { return new TStringField(o); }},
      {TFieldType::ftSmallint, [](TComponent* o) -> TField* { return new TSmallintField(o); }},
      {TFieldType::ftInteger, [](TComponent* o) -> TField* { return new TIntegerField(o); }},
      {TFieldType::ftWord, [](TComponent* o) -> TField* { return new TWordField(o); }},
      {TFieldType::ftAutoInc, [](TComponent* o) -> TField* { return new TAutoIncField(o); }},
      {TFieldType::ftBoolean, [](TComponent* o) -> TField* { return new TBooleanField(o); }},
      {TFieldType::ftFloat, [](TComponent* o) -> TField* { return new TFloatField(o); }},
      {TFieldType::ftCurrency, [](TComponent* o) -> TField* { return new TCurrencyField(o); }},
      {TFieldType::ftBCD, [](TComponent* o) -> TField* { return new TBCDField(o); }},
      {TFieldType::ftDate, [](TComponent* o) -> TField* { return new TDateField(o); }},
      {TFieldType::ftTime, [](TComponent* o) -> TField* { return new TTimeField(o); }},
      {TFieldType::ftDateTime, [](TComponent* o) -> TField* { return new TDateTimeField(o); }},
      {TFieldType::ftBlob, [](TComponent* o) -> TField* { return new TBlobField(o); }},
      {TFieldType::ftMemo, [](TComponent* o) -> TField* { return new TMemoField(o); }},
  };
  for (const Maker& m : kMakers)
    if (m.type == type) return m.make(owner);
  // A type without an entry still gets a field, a plain TField that keeps the type for conversion
  // and display.
  return new TField(owner, type);
}

}  // namespace quor
