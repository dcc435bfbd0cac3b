#pragma once

// TQuor: an expression typed by a user, compiled once into a postfix program and computed
// on its own or against the current record of a bound dataset.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/symbols.h"
#include "engine/executor.h"
#include "engine/quor_field.h"
#include "engine/variant_stack.h"
#include "rtl/component.h"
#include "rtl/exceptions.h"
#include "rtl/platform.h"
#include "rtl/variant.h"

namespace quor {

class TDataSet;
class TField;
class TQuor;
class TQuorField;

// One named variable of a TQuor.
struct TVarListItem {
  std::string Name;
  Variant Value;
};

// What an operand item refers to: the variable of an esVAR_ID item or the dataset field
// of an esTABLE_ID item; both empty for every other item.
struct TItemLink {
  TVarListItem* Variable = nullptr;
  TField* Field = nullptr;
};

// One item of a compiled program.
struct TPostFixItem {
  TQuorSymbol Symbol = esNone;
  Variant Value;     // the constant of esCONST; the compile-time value of a variable or field
  TItemLink Link;
  std::string Args;  // argument letters of a function called in call form, at most 10
  // Filled when the item is made, so that the run loop does no lookups.
  int8_t Operands = 0;  // values the item takes off the stack
  ExecFn Fn = nullptr;  // the computation; none for operands and for codes without one
  bool StoredField = false;  // esTABLE_ID of a field that reads the store (TField::ReadsStore)
  // Set by the run plan on an esTABLE_ID item that starts a call of a range test on the
  // field and two numeric constants (Between(Field, 5, 10)): the four items run as one.
  RealTest3 RangeTest = nullptr;
  double RangeLow = 0, RangeHigh = 0;
};

// Raised when a calculation would start another calculation of the same component.
inline constexpr const char* SQuorRecursiveCalculation =
    "Expression cannot be computed while it is being computed";

using TProgressEvent = std::function<void(TComponent* sender, int32_t position)>;

class TQuor : public TComponent {
 public:
  explicit TQuor(TComponent* owner = nullptr);
  ~TQuor() override;

  // --- published properties ----------------------------------------------------------------
  const std::string& Expression() const { return expression_; }
  virtual void SetExpression(const std::string& text);
  bool EnableDataSet() const { return enableDataSet_; }
  void SetEnableDataSet(bool value) { enableDataSet_ = value; }
  bool ForceString() const { return forceString_; }
  void SetForceString(bool value) { forceString_ = value; }
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);
  bool UseDecimalSeparator() const { return useDecimalSeparator_; }
  void SetUseDecimalSeparator(bool value) { useDecimalSeparator_ = value; }
  bool NullOnCalcError() const { return nullOnCalcError_; }
  void SetNullOnCalcError(bool value) { nullOnCalcError_ = value; }
  int16_t FilterCursor() const { return filterCursor_; }
  void SetFilterCursor(int16_t cursor) { filterCursor_ = cursor; }
  TProgressEvent OnProgress;

  // --- computing ---------------------------------------------------------------------------
  virtual void Calculate(Variant& result);
  virtual void Execute(Variant& result);
  virtual void Compile();
  bool AsBoolean();
  double AsFloat();
  TDateTime AsDateTime();
  int32_t AsInteger();
  std::string AsString();
  Variant AsVariant();

  // --- variables ---------------------------------------------------------------------------
  int AddVariable(const std::string& name, const Variant& value);
  void ClearVariables();
  int VariableCount() const { return static_cast<int>(variables_.size()); }
  const std::string& VariableName(int index) const;
  Variant GetVariable(int index) const;
  void SetVariable(int index, const Variant& value);
  int VariableIndex(const std::string& name) const;

  // Left Riemann sum of `expression` over the variable `name` from low to high.
  double Integral(const std::string& expression, const std::string& name, double low,
                  double high, int32_t steps);

  // --- dataset binding, counting and stepping ----------------------------------------------
  bool DataSetActive() const;
  int32_t CountRecords();
  void GotoFirst();
  void GotoLast();
  void GotoNext();
  void GotoPrior();

  // --- calculated field --------------------------------------------------------------------
  TQuorField* CreateCalcField(const std::string& fieldName, uint16_t size,
                              const std::string& expression);
  TQuorField* CalcField() const { return calcField_; }

  // --- inspection (tests, tools) -----------------------------------------------------------
  bool Compiled() const { return compiled_; }
  const std::vector<TPostFixItem>& PostFix() const { return postfix_; }
  // True while this component compiles or runs; a calculation that would start another one
  // of the same component (a calculated field reading itself) is refused.
  bool Busy() const { return busy_ != 0; }

  void Notification(TComponent* component, TOperation operation) override;

  // Deepest nesting of parentheses and calls the parser accepts; deeper text fails with
  // an EQuorError instead of exhausting the machine stack.
  static constexpr int kMaxNesting = 1000;

 protected:
  // --- parser levels, loosest first ----------------------------------------------------------
  virtual void ParseOr();
  virtual void ParseAnd();
  virtual void ParseEquality();
  virtual void ParseRelation();
  virtual void ParseSum();
  virtual void ParseTerm();
  virtual void ParseUnary();
  virtual void ParseCall();
  virtual void ParsePrimary();

  // --- tokenizer ---------------------------------------------------------------------------
  virtual void NextToken();
  virtual void ClassifyIdentifier(const std::string& name);
  bool FindDataSetField(const std::string& name);
  std::string ReadNumber();
  std::string ReadDelimited(char closing);
  std::string ReadIdentifier();

  // --- emitting ----------------------------------------------------------------------------
  void Emit(TQuorSymbol symbol, const std::string& letters);
  void EmitOperand();  // the current token as an operand item
  void Expect(TQuorSymbol symbol, const std::string& message = std::string());
  void ClearPostFix();

  // Tokenizer state.
  int position_ = 0;  // 1-based index of the last character consumed
  int length_ = 0;
  TQuorSymbol token_ = esNone;
  std::string tokenArgs_;
  Variant tokenValue_;
  TItemLink tokenLink_;

 private:
  void ReadNumberToken();
  void ReadTextToken(char quote);
  void ReadDateToken();
  void ReadIdentifierToken();
  [[noreturn]] void Fail(int position, const std::string& message) const;
  // The run loop behind Execute. While collecting, a variant error of a computation ends
  // the run and its message is returned instead of raised; nullptr when the run ended well.
  const char* Run(Variant& result, bool collectFailures);
  void PlanRun();
  // Moves record by record, forward or back, to the next one satisfying the expression
  // or to the end of the dataset.
  void StepToMatch(bool forward);

  // The program on reals of the integration loop: constants, the integration variable and
  // computations with real kernels (see RegisterRealKernel). Built only where it computes
  // exactly what the run loop computes.
  struct RealStep {
    enum Kind : uint8_t { kConstant, kVariable, kUnary, kBinary };
    Kind kind;
    double value;  // kConstant
    RealKernel1 unary;
    RealKernel2 binary;
  };
  bool BuildRealProgram(const TVarListItem* variable, std::vector<RealStep>& program);
  static double RunRealProgram(const std::vector<RealStep>& program, double x);
  Variant FieldValueForToken(TField* field) const;
  bool LinksComponent(const TComponent* component) const;

  std::string expression_;
  TDataSet* dataSet_ = nullptr;
  std::vector<std::unique_ptr<TVarListItem>> variables_;
  std::vector<TPostFixItem> postfix_;
  TVariantStack FStack;
  bool enableDataSet_ = true;
  bool forceString_ = true;
  bool compiled_ = false;
  bool useDecimalSeparator_ = false;
  TQuorField* calcField_ = nullptr;
  bool nullOnCalcError_ = true;
  int16_t filterCursor_ = crHourGlass;

  int nesting_ = 0;      // current depth of ParseOr
  int busy_ = 0;         // compiling or running
  ExecContext context_;  // argument slots and result register, reused by every run
  // What the program does to the depth of the value stack, worked out before its first
  // run: the items before `safeItems` run without a check; the item at `safeItems`, when
  // there is a fault, is the first to underflow or overflow the stack (before its
  // computation, or after it when it pushes onto a full stack).
  struct RunPlan {
    enum Fault : uint8_t { kNone, kUnderflow, kOverflowBefore, kOverflowAfter };
    bool valid = false;
    Fault fault = kNone;
    size_t safeItems = 0;
  };
  RunPlan plan_;
  Variant rangeArgs_[3];  // the operands of a fused range test that takes the general way
  Variant emptyText_;    // what a null field value becomes
};

}  // namespace quor
