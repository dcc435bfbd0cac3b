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
  auto tolerate = [this, &result](std::string_view message) {
    if (!nullOnCalcError_) throw EQuorError(std::string(message));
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

namespace {
bool IsOperandItem(TQuorSymbol symbol) {
  return symbol == esCONST || symbol == esVAR_ID || symbol == esTABLE_ID;
}
}  // namespace

void TQuor::PlanRun() {
  // Every item has a fixed effect on the depth of the stack, so the first item that
  // would overflow or underflow it is known before the run.
  plan_ = RunPlan();
  constexpr int kCapacity = TVariantStack::kCapacity;
  int depth = 0;
  size_t i = 0;
  for (; i < postfix_.size(); ++i) {
    const TPostFixItem& item = postfix_[i];
    if (IsOperandItem(item.Symbol)) {
      if (depth >= kCapacity) {
        plan_.fault = RunPlan::kOverflowBefore;
        break;
      }
    } else {
      if (depth < item.Operands) {
        plan_.fault = RunPlan::kUnderflow;
        break;
      }
      depth -= item.Operands;
      if (depth >= kCapacity) {
        plan_.fault = RunPlan::kOverflowAfter;
        break;
      }
    }
    ++depth;
  }
  plan_.safeItems = i;
  plan_.valid = true;

  // A range test of a field against two numeric constants, wholly before any fault, runs
  // as one step: on a field value that is an integer or a real it is the test's kernel on
  // the three reals; on any other it is the computation itself on the same operands.
  for (size_t k = 0; k < postfix_.size(); ++k) {
    TPostFixItem& item = postfix_[k];
    item.RangeTest = nullptr;
    if (k + 3 >= plan_.safeItems || item.Symbol != esTABLE_ID || !item.StoredField) continue;
    const TPostFixItem& low = postfix_[k + 1];
    const TPostFixItem& high = postfix_[k + 2];
    const TPostFixItem& call = postfix_[k + 3];
    auto numeric = [](const TPostFixItem& it) {
      return it.Symbol == esCONST &&
             (it.Value.Type() == VarType::Integer || it.Value.Type() == VarType::Real);
    };
    if (!numeric(low) || !numeric(high) || call.Operands != 3 || IsOperandItem(call.Symbol))
      continue;
    item.RangeTest = RealTest3For(call.Fn);
    item.RangeLow = low.Value.AsReal();
    item.RangeHigh = high.Value.AsReal();
  }
}

const char* TQuor::Run(Variant& result, bool collectFailures) {
  if (postfix_.empty()) {
    result = Variant();
    return nullptr;
  }
  if (busy_) throw EQuorError(SQuorRecursiveCalculation);
  ScopedCounter busy(busy_);
  if (!plan_.valid) PlanRun();
  FStack.Clear();
  ExecContext& c = context_;
  c.quor = this;
  c.failure.collect = collectFailures;
  c.failure.message = nullptr;
  // The plan has checked every depth up to the first faulty item, so the items before it
  // work on the slots directly. An operator or function reads its operands where they
  // lie and its result replaces the first of them.
  Variant* const stack = FStack.Slots();
  Variant* top = stack;  // the next free slot
  const TPostFixItem* item = postfix_.data();
  const TPostFixItem* const safeEnd = item + plan_.safeItems;
  for (; item != safeEnd; ++item) {
    switch (item->Symbol) {
      case esCONST:
        *top++ = item->Value;
        break;
      case esVAR_ID:
        *top++ = item->Link.Variable->Value;
        break;
      case esTABLE_ID: {
        if (item->RangeTest) {
          const Variant& stored = item->Link.Field->StoredVariant();
          const VarType type = stored.Type();
          if (type == VarType::Integer || type == VarType::Real) {
            const double x = type == VarType::Integer ? stored.RawInt() : stored.RawReal();
            *top++ = Variant::FromLogical(item->RangeTest(x, item->RangeLow, item->RangeHigh));
          } else {
            rangeArgs_[0] = stored.IsNull() ? emptyText_ : stored;
            rangeArgs_[1] = item[1].Value;
            rangeArgs_[2] = item[2].Value;
            c.argv = rangeArgs_;
            c.argc = 3;
            c.result = Variant::Null();
            item[3].Fn(c);
            if (c.failure.message) return c.failure.message;
            *top++ = std::move(c.result);
          }
          item += 3;
          break;
        }
        // A field that reads the store is read in place: only the copy onto the stack.
        if (item->StoredField) {
          const Variant& stored = item->Link.Field->StoredVariant();
          *top++ = stored.IsNull() ? emptyText_ : stored;
          break;
        }
        Variant value = item->Link.Field->AsVariant();
        if (value.IsNull())
          *top++ = emptyText_;
        else
          *top++ = std::move(value);
        break;
      }
      default: {
        top -= item->Operands;
        if (item->Fn) {
          c.argv = top;
          c.argc = item->Operands;
          c.result = Variant::Null();
          item->Fn(c);
          if (c.failure.message) return c.failure.message;
          *top++ = std::move(c.result);
        } else {
          *top++ = Variant::Null();
        }
        break;
      }
    }
  }
  switch (plan_.fault) {
    case RunPlan::kNone:
      break;
    case RunPlan::kUnderflow:
      throw EVariantStackError(SQuorStackUnderflow);
    case RunPlan::kOverflowBefore:
      throw EVariantStackError(SQuorStackOverflow);
    case RunPlan::kOverflowAfter:
      // A computation without operands on a full stack runs before its push fails.
      if (item->Fn) {
        c.argv = top;
        c.argc = 0;
        c.result = Variant::Null();
        item->Fn(c);
        if (c.failure.message) return c.failure.message;
      }
      throw EVariantStackError(SQuorStackOverflow);
  }
  const int depth = static_cast<int>(top - stack);
  if (depth == 0) throw EVariantStackError(SQuorStackUnderflow);
  result = std::move(top[-1]);
  if (depth > 1) throw EQuorError(Format(SQuorPostFixError, depth - 1));
  return nullptr;
}

bool TQuor::AsBoolean() {
  if (expression_.empty()) return true;
  Variant v;
  Calculate(v);
  // The empty value (a tolerated error) converts to false.
  return v.IsNull() || v.IsEmpty() ? false : v.AsLogical();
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

bool TQuor::BuildRealProgram(const TVarListItem* variable, std::vector<RealStep>& program) {
  // Only a compiled program that the run loop would run to its end without faults of the
  // stack; every value on its stack is statically an integer constant or a real.
  if (!compiled_ || busy_ || postfix_.empty()) return false;
  if (!plan_.valid) PlanRun();
  if (plan_.fault != RunPlan::kNone) return false;
  std::vector<bool> real;  // per stack value: real (true) or an integer constant
  program.clear();
  for (const TPostFixItem& item : postfix_) {
    RealStep step{};
    if (item.Symbol == esCONST) {
      const VarType type = item.Value.Type();
      if (type != VarType::Real && type != VarType::Integer) return false;
      step.kind = RealStep::kConstant;
      step.value = item.Value.AsReal();
      real.push_back(type == VarType::Real);
    } else if (item.Symbol == esVAR_ID) {
      // The integration variable holds a real at every step.
      if (item.Link.Variable != variable) return false;
      step.kind = RealStep::kVariable;
      real.push_back(true);
    } else if (item.Operands == 1 && (step.unary = RealKernel1For(item.Fn))) {
      if (!real.back()) return false;
      step.kind = RealStep::kUnary;
    } else if (item.Operands == 2 && (step.binary = RealKernel2For(item.Fn))) {
      const bool right = real.back();
      real.pop_back();
      if (!right && !real.back()) return false;  // two integers: the integer rule
      real.back() = true;
      step.kind = RealStep::kBinary;
    } else {
      return false;
    }
    program.push_back(step);
  }
  return real.size() == 1 && real.back();
}

double TQuor::RunRealProgram(const std::vector<RealStep>& program, double x) {
  double stack[TVariantStack::kCapacity];
  double* top = stack;
  for (const RealStep& step : program) {
    switch (step.kind) {
      case RealStep::kConstant: *top++ = step.value; break;
      case RealStep::kVariable: *top++ = x; break;
      case RealStep::kUnary: top[-1] = step.unary(top[-1]); break;
      case RealStep::kBinary:
        --top;
        top[-1] = step.binary(top[-1], top[0]);
        break;
    }
  }
  return stack[0];
}

double TQuor::Integral(const std::string& expression, const std::string& name, double low,
                       double high, int32_t steps) {
  if (!(low < high)) return 0.0;
  if (steps < 1) steps = 1000;
  int index = VariableIndex(name);
  if (index < 0) index = AddVariable(name, Variant::FromInteger(0));
  SetExpression(expression);
  // A formula on reals runs as a program on doubles, which gives what AsFloat gives
  // without the values' kinds; any other goes through AsFloat.
  std::vector<RealStep> program;
  const bool onReals = BuildRealProgram(variables_[index].get(), program);
  const double h = (high - low) / steps;
  double x = low;
  double sum = 0.0;
  if (onReals) {
    // Nothing the program computes can read the variable, so it is set once, to the
    // value it would hold at the end, or at the step that fails.
    try {
      for (int32_t i = 0; i < steps; ++i) {
        sum += RunRealProgram(program, x);
        if (i + 1 < steps) x += h;
      }
    } catch (...) {
      SetVariable(index, Variant::FromReal(x));
      throw;
    }
    SetVariable(index, Variant::FromReal(x));
    return (high - low) * sum / steps;
  }
  for (int32_t i = 0; i < steps; ++i) {
    SetVariable(index, Variant::FromReal(x));
    sum += AsFloat();
    x += h;
  }
  return (high - low) * sum / steps;
}

}  // namespace quor
