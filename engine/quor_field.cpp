// SPDX-License-Identifier: MIT
// TQuorField and TQuor::CreateCalcField.

#include "engine/quor_field.h"

#include "engine/quor.h"
#include "engine/result_readers.h"
#include "engine/run.h"

namespace quor {

TQuorField::TQuorField(TComponent* owner) : TStringField(owner) {
  SetQuor(dynamic_cast<TQuor*>(owner));
}

TQuorField::~TQuorField() = default;

void TQuorField::SetQuor(TQuor* quor) {
  // The removal link between two components is one mutual entry, which the component may
  // also need for its own program's link to this field; so an old link is left in place
  // (a notice about a component no longer linked is simply ignored).
  quor_ = quor;
  if (quor_) FreeNotification(quor_);
}

void TQuorField::Notification(TComponent* component, TOperation operation) {
  if (operation == TOperation::opRemove && component == quor_) {
    quor_ = nullptr;
    hasKept_ = false;
  }
  TStringField::Notification(component, operation);
}

TQuor* TQuorField::Ready() const { return quor_ && !quor_->Busy() ? quor_ : nullptr; }

bool TQuorField::GetIsNull() const { return Ready() == nullptr; }

TQuorField::Stamp TQuorField::StampNow() const {
  Stamp stamp;
  stamp.dataSet = quor_->DataSet();
  stamp.settings = TQuor::SettingsVersion();
  if (stamp.dataSet) {
    stamp.values = stamp.dataSet->ValuesVersion();
    stamp.record = stamp.dataSet->ActiveRecordIndex();
  }
  return stamp;
}

const Variant* TQuorField::Value() const {
  TQuor* q = Ready();
  if (!q) return nullptr;
  if (hasKept_ && keptFor_ == StampNow()) {
    // Fails where computing it again here would nest too deeply: a value depends on
    // what was read before it on the record no more than on the record itself.
    RepeatRunDepth(keptLevels_);
    return &kept_;
  }
  hasKept_ = false;
  RunDepthProbe probe;
  kept_ = q->AsVariant();
  keptLevels_ = probe.Levels();
  // Taken after the computation: reading the record may have loaded values into the
  // dataset's window, which changes nothing the value depends on.
  keptFor_ = StampNow();
  hasKept_ = true;
  return &kept_;
}

Variant TQuorField::GetAsVariant() const {
  const Variant* v = Value();
  return v ? *v : Variant::Null();
}

std::string TQuorField::GetAsString() const {
  const Variant* v = Value();
  return v ? TextOfResult(*v) : std::string();
}

int32_t TQuorField::GetAsInteger() const {
  const Variant* v = Value();
  return v ? IntegerOfResult(*v) : 0;
}

double TQuorField::GetAsFloat() const {
  const Variant* v = Value();
  return v ? RealOfResult(*v) : 0.0;
}

bool TQuorField::GetAsBoolean() const {
  TQuor* q = Ready();
  // A component without an expression holds as a condition holds, without computing.
  if (q && IsBlankExpression(q->Expression())) return true;
  const Variant* v = Value();
  return v ? LogicalOfResult(*v) : false;
}

TDateTime TQuorField::GetAsDateTime() const {
  const Variant* v = Value();
  return v ? RealOfResult(*v) : 0.0;
}

TQuorField* TQuor::CreateCalcField(const std::string& fieldName, uint16_t size,
                                   const std::string& expression) {
  TDataSet* ds = dataSet_;
  if (!ds || IsBlankExpression(expression)) return nullptr;
  // A calculated field has no column in the records: it joins and leaves an open dataset
  // without re-reading it, on the record that is current.

  // One calculated field per component: a new one replaces the old.
  if (calcField_) {
    TQuorField* old = calcField_;
    calcField_ = nullptr;
    delete old;
  }

  if (ds->FindField(fieldName)) return nullptr;

  // The field lives with this component's owner; a component without an owner leaves it
  // to the dataset, so that it is freed at all.
  TComponent* owner = Owner() ? Owner() : static_cast<TComponent*>(ds);
  auto* field = new TQuorField(owner);
  field->SetFieldName(fieldName);
  field->SetSize(size);
  field->SetFieldKind(TFieldKind::fkCalculated);
  field->SetDataSet(ds);
  field->SetName(ds->Name() + fieldName);

  field->SetQuor(this);
  calcField_ = field;
  try {
    SetExpression(expression);
  } catch (...) {
    // A field whose expression does not compile would only ever show empty text: take it
    // away again, so that a failed call leaves the dataset as it was.
    if (calcField_ == field) {
      calcField_ = nullptr;
      delete field;
    }
    throw;
  }
  return field;
}

}  // namespace quor
