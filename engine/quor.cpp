// TQuor: properties, the run loop, result readers, variables and integration.

#include "engine/quor.h"

#include <typeinfo>

#include "db/dataset.h"
#include "engine/scoped_counter.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

[[noreturn]] void ListIndexError(int index) {
  throw EListError(Format(SListIndexError, index));
}

// Resumes a dataset's attached controls when a scope ends, however it ends.
class ControlsSuspension {
 public:
  explicit ControlsSuspension(TDataSet* dataSet) : dataSet_(dataSet) {
    if (dataSet_) dataSet_->DisableControls();
  }
  ~ControlsSuspension() {
    if (dataSet_) dataSet_->EnableControls();
  }

 private:
  TDataSet* dataSet_;
};

}  // namespace

TQuor::TQuor(TComponent* owner) : TComponent(owner), emptyText_(Variant::FromText("")) {
  RunCreationHooks();  // reseeds the random generator
}

TQuor::~TQuor() {
  // Drop the program before the variables it links to.
  ClearPostFix();
  variables_.clear();
}

void TQuor::SetDataSet(TDataSet* dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) RemoveFreeNotification(dataSet_);
  dataSet_ = dataSet;
  if (dataSet_) FreeNotification(dataSet_);
}

bool TQuor::LinksComponent(const TComponent* component) const {
  for (const TPostFixItem& item : postfix_)
    if (item.Link.Field && static_cast<const TComponent*>(item.Link.Field) == component)
      return true;
  return false;
}

void TQuor::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  bool dropProgram = LinksComponent(component);
  if (component == dataSet_) {
    dataSet_ = nullptr;
    // The program may still name fields of the dataset that goes away; compile afresh
    // at the next calculation instead of reading through stale links.
    for (const TPostFixItem& item : postfix_) dropProgram = dropProgram || item.Link.Field;
  }
  if (component == calcField_) calcField_ = nullptr;
  if (dropProgram) {
    ClearPostFix();
    compiled_ = false;
  }
}

void TQuor::SetExpression(const std::string& text) {
  if (text == expression_) return;
  expression_ = text;
  compiled_ = false;
  ControlsSuspension suspended(dataSet_);
  try {
    Compile();
  } catch (...) {
    expression_.clear();
    compiled_ = false;
    throw;
  }
}

void TQuor::Calculate(Variant& result) {
  auto tolerate = [this, &result](const std::string& message) {
    if (!nullOnCalcError_) throw EQuorError(message);
    result = Variant();
  };
  // A component of this very class runs its program with the variant errors of the
  // computations collected instead of raised; a descendant may override Execute and is
  // called through it.
  const char* failure = nullptr;
  try {
    if (!compiled_) Compile();
    if (typeid(*this) == typeid(TQuor))
      failure = Run(result, true);
    else
      Execute(result);
  } catch (const EVariantError& error) {
    tolerate(error.Message());
  } catch (const EConvertError& error) {
    tolerate(error.Message());
  }
  if (failure) tolerate(failure);
}

void TQuor::Execute(Variant& result) { Run(result, false); }

const char* TQuor::Run(Variant& result, bool collectFailures) {
  if (postfix_.empty()) {
    result = Variant();
    return nullptr;
  }
  if (busy_) throw EQuorError(SQuorRecursiveCalculation);
  ScopedCounter busy(busy_);
  FStack.Clear();
  ExecContext& c = context_;
  c.quor = this;
  c.failure.collect = collectFailures;
  c.failure.message = nullptr;
  for (const TPostFixItem& item : postfix_) {
    switch (item.Symbol) {
      case esCONST:
        FStack.Push(item.Value);
        break;
      case esVAR_ID:
        FStack.Push(item.Link.Variable->Value);
        break;
      case esTABLE_ID: {
        Variant value = item.Link.Field->AsVariant();
        if (value.IsNull())
          FStack.Push(emptyText_);
        else
          FStack.Push(std::move(value));
        break;
      }
      default: {
        // The last operand comes off first, so slot 1 receives the first argument.
        const int n = item.Operands;
        for (int i = n; i >= 1; --i) FStack.Pop(c.slot[i]);
        c.argc = n;
        c.result = Variant::Null();
        if (item.Fn) {
          item.Fn(c);
          if (c.failure.message) return c.failure.message;
        }
        FStack.Push(std::move(c.result));
        break;
      }
    }
  }
  FStack.Pop(result);
  if (FStack.Top() != 0) throw EQuorError(Format(SQuorPostFixError, FStack.Top()));
  return nullptr;
}

bool TQuor::AsBoolean() {
  if (expression_.empty()) return true;
  Variant v;
  Calculate(v);
  return v.IsNull() ? false : v.AsLogical();
}

double TQuor::AsFloat() {
  Variant v;
  Calculate(v);
  return v.IsNull() ? 0.0 : v.AsReal();
}

TDateTime TQuor::AsDateTime() { return AsFloat(); }

int32_t TQuor::AsInteger() {
  Variant v;
  Calculate(v);
  return v.IsNull() ? 0 : v.AsInteger();
}

std::string TQuor::AsString() {
  Variant v;
  Calculate(v);
  return v.IsNull() ? std::string() : v.AsText();
}

Variant TQuor::AsVariant() {
  Variant v;
  Calculate(v);
  return v;
}

int TQuor::AddVariable(const std::string& name, const Variant& value) {
  if (VariableIndex(name) >= 0) throw EQuorError(Format(SQuorDuplicateVariable, name.c_str()));
  auto item = std::make_unique<TVarListItem>();
  item->Name = name;
  item->Value = value;
  variables_.push_back(std::move(item));
  compiled_ = false;
  return VariableCount() - 1;
}

void TQuor::ClearVariables() {
  // The program links to the variables; it goes with them and is rebuilt when needed.
  ClearPostFix();
  variables_.clear();
  compiled_ = false;
}

const std::string& TQuor::VariableName(int index) const {
  if (index < 0 || index >= VariableCount()) ListIndexError(index);
  return variables_[index]->Name;
}

Variant TQuor::GetVariable(int index) const {
  if (index < 0 || index >= VariableCount()) ListIndexError(index);
  return variables_[index]->Value;
}

void TQuor::SetVariable(int index, const Variant& value) {
  if (index < 0 || index >= VariableCount()) ListIndexError(index);
  variables_[index]->Value = value;
}

int TQuor::VariableIndex(const std::string& name) const {
  for (int i = 0; i < VariableCount(); ++i)
    if (SameTextAscii(variables_[i]->Name, name)) return i;
  return -1;
}

double TQuor::Integral(const std::string& expression, const std::string& name, double low,
                       double high, int32_t steps) {
  if (!(low < high)) return 0.0;
  if (steps < 1) steps = 1000;
  int index = VariableIndex(name);
  if (index < 0) index = AddVariable(name, Variant::FromInteger(0));
  SetExpression(expression);
  const double h = (high - low) / steps;
  double x = low;
  double sum = 0.0;
  for (int32_t i = 0; i < steps; ++i) {
    SetVariable(index, Variant::FromReal(x));
    sum += AsFloat();
    x += h;
  }
  return (high - low) * sum / steps;
}

}  // namespace quor
