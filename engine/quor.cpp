// SPDX-License-Identifier: MIT
// TQuor: properties, running the program, result readers, variables and integration.

#include "engine/quor.h"

#include <typeinfo>

#include "db/dataset.h"
#include "engine/dataset_bindings.h"
#include "engine/program.h"
#include "engine/real_program.h"
#include "engine/result_readers.h"
#include "engine/run.h"
#include "engine/scoped_counter.h"
#include "rtl/random.h"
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

// Sets a flag for a scope and puts back what it held.
class FlagScope {
 public:
  FlagScope(bool& flag, bool value) : flag_(flag), saved_(flag) { flag_ = value; }
  ~FlagScope() { flag_ = saved_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
};

}  // namespace

TQuor::TQuor(TComponent* owner)
    : TComponent(owner),
      bindings_(std::make_unique<DataSetBindings>(nullptr)),
      frame_(std::make_unique<Frame>()) {
  frame_->cancellation = &cancellation_;
  RandomizeFromClock();  // every new component reseeds the random generator
}

namespace {

// Integral looks for a stop request once per this many steps.
constexpr int32_t kStepsBetweenChecks = 1024;

}  // namespace

TQuor::~TQuor() {
  // A calculated field that read this component's field computes afresh.
  SettingsChanged();
  // Drop the program before the variables it reads.
  DropProgram();
  variables_.clear();
}

namespace {
// Shared by every component (see SettingsVersion); any thread may change its settings.
std::atomic<uint64_t> settingsVersion{0};
}  // namespace

uint64_t TQuor::SettingsVersion() { return settingsVersion.load(std::memory_order_relaxed); }

void TQuor::SettingsChanged() { settingsVersion.fetch_add(1, std::memory_order_relaxed); }

void TQuor::SetDataSet(TDataSet* dataSet) {
  SettingsChanged();
  if (dataSet == dataSet_) return;
  if (dataSet_) RemoveFreeNotification(dataSet_);
  dataSet_ = dataSet;
  if (dataSet_) FreeNotification(dataSet_);
  bindings_->SetDataSet(dataSet_);
}

// The program on doubles of one formula, for the variable it reads.
// The values of the next steps are computed ahead in runs (`batch`); a step whose
// variable holds the value expected for it (`index` in the run) takes its value from there.
struct IntegralPlan {
  std::vector<RealStep> steps;
  const Program* program = nullptr;
  const Variant* variable = nullptr;
  RealBatch batch;
  int index = -1;

  double ValueFor(double x) const {
    double value;
    return batch.Find(index, x, value) ? value : RunRealProgram(steps, x);
  }
};

void TQuor::DropProgram() {
  program_.reset();
  integralPlan_ = nullptr;  // the storage of the program may be reused for another one
}

void TQuor::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != TOperation::opRemove) return;
  SettingsChanged();
  bool dropProgram = bindings_->Holds(component);
  if (component == dataSet_) {
    dataSet_ = nullptr;
    bindings_->SetDataSet(nullptr);
    // The program may still name fields of the dataset that goes away; compile afresh
    // at the next calculation instead of reading through stale links.
    dropProgram = dropProgram || bindings_->SlotCount() > 0;
  }
  if (component == calcField_) calcField_ = nullptr;
  if (dropProgram) {
    DropProgram();
    bindings_->Reset(dataSet_);
    compiled_ = false;
  }
}

void TQuor::SetExpression(const std::string& text) {
  if (text == expression_) return;
  SettingsChanged();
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
  // The run of Execute collects the variant errors of the computations instead of raising
  // them; a descendant's Execute is called all the same.
  const char* failure = nullptr;
  try {
    if (!compiled_) Compile();
    FlagScope collect(collecting_, true);
    failure_ = nullptr;
    Execute(result);
    failure = failure_;
  } catch (const EVariantError& error) {
    tolerate(error.Message());
  } catch (const EConvertError& error) {
    tolerate(error.Message());
  }
  if (failure) tolerate(failure);
}

void TQuor::Execute(Variant& result) {
  const bool collect = collecting_;
  FlagScope direct(collecting_, false);  // a nested Execute raises
  const char* failure = RunProgram(result, collect);
  // Only what NullOnCalcError may tolerate waits for Calculate; every other failure leaves
  // Execute as an error, where a descendant's Execute may catch it.
  if (failure && !frame_->context.failure.Tolerable()) frame_->context.failure.Throw();
  if (collect) failure_ = failure;
}

const char* TQuor::RunProgram(Variant& result, bool collectFailures) {
  // The integral's step, first: the program on doubles reads nothing that could start
  // another calculation.
  const IntegralPlan* plan = integralPlan_;
  if (plan && plan->program == program_.get() && !busy_ &&
      plan->variable->Type() == VarType::Real) {
    result = Variant::FromReal(plan->ValueFor(plan->variable->RawReal()));
    return nullptr;
  }
  return RunOnFrame(result, collectFailures);
}

const char* TQuor::RunOnFrame(Variant& result, bool collectFailures) {
  if (!program_ || program_->Empty()) {
    result = Variant();
    return nullptr;
  }
  if (busy_) throw EQuorError(SQuorRecursiveCalculation);
  ScopedCounter busy(busy_);
  Frame& frame = *frame_;
  frame.source = bindings_.get();
  frame.forceString = forceString_;
  return Run(*program_, frame, result, collectFailures);
}

bool TQuor::AsBoolean() {
  if (IsBlankExpression(expression_)) return true;
  Variant v;
  Calculate(v);
  return LogicalOfResult(v);
}

double TQuor::AsFloat() {
  Variant v;
  Calculate(v);
  return RealOfResult(v);
}

TDateTime TQuor::AsDateTime() { return AsFloat(); }

int32_t TQuor::AsInteger() {
  Variant v;
  Calculate(v);
  return IntegerOfResult(v);
}

std::string TQuor::AsString() {
  Variant v;
  Calculate(v);
  return TextOfResult(v);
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
  SettingsChanged();
  variables_.push_back(std::move(item));
  frame_->variables.push_back(&variables_.back()->Value);
  compiled_ = false;
  return VariableCount() - 1;
}

void TQuor::ClearVariables() {
  SettingsChanged();
  // The program reads the variables; it goes with them and is rebuilt when needed.
  DropProgram();
  variables_.clear();
  frame_->variables.clear();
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
  SettingsChanged();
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
  // Every step goes through AsFloat, and so through Calculate and Execute, which a
  // descendant may override. A formula on reals is computed there by a program on doubles,
  // which gives what the run loop gives without the values' kinds.
  IntegralPlan plan;
  if (compiled_ && program_ && BuildRealProgram(*program_, index, plan.steps)) {
    plan.program = program_.get();
    plan.variable = &variables_[index]->Value;
  }
  struct PlanScope {
    const IntegralPlan*& current;
    ~PlanScope() { current = nullptr; }
  } planned{integralPlan_};
  if (plan.program) integralPlan_ = &plan;
  // Without a descendant, AsFloat would only hand the plan's value through Calculate and
  // Execute: the step takes it directly. Nothing else can run between the steps then. A
  // call from inside a calculation goes the long way, which refuses it.
  const bool direct = integralPlan_ && !busy_ && typeid(*this) == typeid(TQuor);
  const double h = (high - low) / steps;
  double x = low;
  double sum = 0.0;
  for (int32_t i = 0; i < steps; ++i) {
    if (i % kStepsBetweenChecks == 0) cancellation_.Check();
    if (index >= VariableCount()) ListIndexError(index);
    variables_[index]->Value = Variant::FromReal(x);
    if (integralPlan_) {
      plan.index = i % RealBatch::kSize;
      // A run that fails is left empty: its steps are computed one at a time.
      if (plan.index == 0) plan.batch.Fill(plan.steps, x, h, steps - i);
    }
    sum += direct ? plan.ValueFor(x) : AsFloat();
    x += h;
  }
  return (high - low) * sum / steps;
}

}  // namespace quor
