// SPDX-License-Identifier: MIT
#pragma once

// TQuor: an expression typed by a user, compiled once into a program and computed on its
// own or against the current record of a bound dataset.
//
// TQuor is the component over the engine's parts: the lexer and the compiler make a
// Program (engine/program.h), which is run in a frame of the component's own
// (engine/run.h) with the component's variables and dataset as its sources.
//
// Threads: a TQuor, its dataset and its frame belong to one thread at a time. A compiled
// Program does not change and may be shared: run it in frames of their own, each with a
// source of its own, on as many threads as needed (see Run). The number and date settings
// reach a run through its frame. Only a component on the program's main thread changes
// the screen cursor while it scans a dataset; progress events come on the thread that
// scans.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <quor/export.h>
#include <quor/engine/lexer.h>
#include <quor/engine/parse_steps.h>
#include <quor/engine/quor_field.h>
#include <quor/engine/run_limits.h>
#include <quor/engine/token.h>
#include <quor/rtl/component.h>
#include <quor/rtl/exceptions.h>
#include <quor/rtl/platform.h>
#include <quor/rtl/variant.h>

namespace quor {

class Compiler;
struct IntegralPlan;
class DataSetBindings;
class Program;
class TDataSet;
class TField;
class TQuorField;
struct FormatSettings;
struct Frame;
struct ParallelCount;
struct ParallelCountResult;

// One named variable of a TQuor.
struct QUOR_EXPORT TVarListItem {
  std::string Name;
  Variant Value;
};

// Raised when a calculation would start another calculation of the same component.
inline constexpr const char* SQuorRecursiveCalculation =
    "Expression cannot be computed while it is being computed";

using TProgressEvent = std::function<void(TComponent* sender, int32_t position)>;

class QUOR_EXPORT TQuor : public TComponent, private ParseSteps, private NameResolver {
 public:
  explicit TQuor(TComponent* owner = nullptr);
  ~TQuor() override;

  // --- published properties ----------------------------------------------------------------
  const std::string& Expression() const { return expression_; }
  virtual void SetExpression(const std::string& text);
  bool EnableDataSet() const { return enableDataSet_; }
  void SetEnableDataSet(bool value) {
    enableDataSet_ = value;
    SettingsChanged();
  }
  bool ForceString() const { return forceString_; }
  void SetForceString(bool value) {
    forceString_ = value;
    SettingsChanged();
  }
  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);
  bool UseDecimalSeparator() const { return useDecimalSeparator_; }
  void SetUseDecimalSeparator(bool value) {
    useDecimalSeparator_ = value;
    SettingsChanged();
  }
  bool NullOnCalcError() const { return nullOnCalcError_; }
  void SetNullOnCalcError(bool value) {
    nullOnCalcError_ = value;
    SettingsChanged();
  }
  // False: the functions with files, disks and the system (FileExists, DiskFree,
  // SysErrorMessage, ...) fail to compile with "Function not allowed: NAME", for an
  // application that computes expressions typed by strangers. They stay in the catalogue.
  // Turning them off drops a program compiled while they were allowed.
  bool AllowFileFunctions() const { return allowFileFunctions_; }
  void SetAllowFileFunctions(bool value);
  // False: the expression compiles to plain pushes and calls, without any fusion, constant
  // folding or program on reals (LexerSettings::fuse); it computes the same, more slowly.
  // Changing it compiles the expression afresh at the next calculation.
  bool Fuse() const { return fuse_; }
  void SetFuse(bool value);
  int16_t FilterCursor() const { return filterCursor_; }
  void SetFilterCursor(int16_t cursor) { filterCursor_ = cursor; }
  // Threads CountRecords and RecordAnswers may compute on: 0 (at first) for one per
  // processor core (std::thread::hardware_concurrency), 1 for the calling thread only. A
  // count uses several only where the answer cannot differ from one thread's: a dataset
  // holding all its records in memory, with no record filter, or a store that counts
  // inside its own scan on several threads (TDataSet::CountInStore); a program with no
  // Random, Date, Time, Now or StringAnywhere and no application function marked as
  // having side effects; no OnProgress handler; a TQuor of this class itself. An error
  // stops the count at the first failing record in table order, as on one thread.
  int Threads() const { return threads_; }
  void SetThreads(int threads) { threads_ = threads < 0 ? 0 : threads; }
  // Told, every hundred records, how far CountRecords has gone through the table, or
  // which share of the records a GotoNext/GotoPrior search may pass over it has passed
  // (0 to 100): a handler may let the screen follow and take a click that cancels.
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
  // What AsBoolean answers on each record of the bound dataset, by store position (1
  // true, 0 false), computed without moving the dataset, on threads as CountRecords
  // computes (see Threads), whatever the dataset's record filter. A record on which the
  // computation raises an error, and every record after it, is -1: the caller computes
  // those through AsBoolean. Empty where the answers cannot be had that way: a dataset
  // that streams or is being edited, or a program CountRecords would step through the
  // records for.
  std::vector<int8_t> RecordAnswers();
  void GotoFirst();
  void GotoLast();
  void GotoNext();
  void GotoPrior();

  // --- calculated field --------------------------------------------------------------------
  TQuorField* CreateCalcField(const std::string& fieldName, uint16_t size,
                              const std::string& expression);
  TQuorField* CalcField() const { return calcField_; }
  // A number that changes whenever the expression, a variable or a setting of any
  // component changes. A calculated field keeps its value for a record with it: what a
  // field computes may depend on another component, when it reads another one's field.
  static uint64_t SettingsVersion();

  // --- bounds of a run --------------------------------------------------------------------
  // The bytes the texts of one run may hold at once (kDefaultMaxRunMemory at first); a
  // run that needs more fails with an EQuorError.
  size_t MaxRunMemory() const;
  void SetMaxRunMemory(size_t bytes);

  // CountRecords, the Goto searches and Integral stop with an EQuorError between two
  // records (or slices of steps) once the deadline has passed or the flag, which another
  // thread may set, is true. Neither is set at first; the flag must outlive its use here.
  void SetDeadline(std::chrono::steady_clock::time_point deadline);
  void ClearDeadline();
  void SetCancelFlag(const std::atomic<bool>* flag);
  // Raises that error now when the scan must stop: for scans of a caller's own.
  void CheckCancelled() const { cancellation_.Check(); }

  // --- inspection (tests, tools) -----------------------------------------------------------
  bool Compiled() const { return compiled_; }
  // The compiled program; none before the first compilation and after a failed one. It
  // stays valid, and unchanged, for as long as the caller holds it.
  std::shared_ptr<const Program> CompiledProgram() const { return program_; }
  // True while this component compiles or runs; a calculation that would start another one
  // of the same component (a calculated field reading itself) is refused.
  bool Busy() const { return busy_ != 0; }

  void Notification(TComponent* component, TOperation operation) override;

  // Deepest nesting of parentheses and calls the parser accepts; deeper text fails with
  // an EQuorError instead of exhausting the machine stack.
  static constexpr int kMaxNesting = 1000;

 protected:
  // --- parser levels, loosest first: each hands the work to the compiler ---------------------
  void ParseOr() override;
  void ParseAnd() override;
  void ParseEquality() override;
  void ParseRelation() override;
  void ParseSum() override;
  void ParseTerm() override;
  void ParseUnary() override;
  void ParseCall() override;
  void ParsePrimary() override;

  // --- tokens ------------------------------------------------------------------------------
  void NextToken() override;
  // Gives an identifier its meaning by filling Resolving(): a function or operator word,
  // True, False or Null, a variable, a field of the dataset; raises EQuorError for any
  // other name.
  virtual void ClassifyIdentifier(const std::string& name);
  Token& Resolving() { return *resolving_; }
  bool FindDataSetField(const std::string& name);  // fills Resolving() with a field
  // While compiling: the token the compiler stands at, and the emission of it as an
  // operand.
  const Token& CurrentToken() const;
  void EmitOperand();

 private:
  bool ResolveName(const std::string& name, Token& token) override;
  bool ResolveField(const std::string& name, Token& token) override;
  Compiler& Compiling() const {
    if (!compiler_) NotCompiling();
    return *compiler_;
  }
  [[noreturn]] static void NotCompiling();
  static void SettingsChanged();
  void DropProgram();
  // The run behind Execute; see Run in engine/run.h. RunOnFrame is its general case.
  const char* RunProgram(Variant& result, bool collectFailures);
  [[gnu::noinline]] const char* RunOnFrame(Variant& result, bool collectFailures);
  // Moves record by record, forward or back, to the next one satisfying the expression
  // or to the end of the dataset.
  void StepToMatch(bool forward);
  // Whether a count from the first record may compute the records without stepping the
  // dataset through them and without AsBoolean, with the same answer: the component's own
  // computation, no progress events, nothing running, a program that RunsInAnyOrder and
  // reads only stored fields of the bound dataset. Fills the store column of each field slot.
  bool CountsWithoutStepping(std::vector<int>& columns) const;
  // The same for any record: whether the program may be computed on a record from its
  // stored values alone, with the answer AsBoolean gives there.
  bool ComputesFromStore(std::vector<int>& columns) const;
  // The threads a count may use (see Threads).
  int CountThreads() const;
  // What every thread of a count computes with: the program, the variables, the settings
  // `settings`, reading the store columns `columns`.
  ParallelCount CountJob(std::vector<int> columns, const FormatSettings& settings) const;
  // Counts from the first record inside the dataset's store, on up to `threads` threads,
  // where the store can (TDataSet::CountInStore); answers as CountOnThreads does. False
  // when it cannot.
  bool CountInStore(std::vector<int> columns, int threads, ParallelCountResult& result);
  // Counts from the first record of a dataset holding all its records on `threads`
  // threads, the calling one among them; answers the records counted and where the
  // calling thread must go on (see CountInParallel).
  ParallelCountResult CountOnThreads(int threads, std::vector<int> columns);

  std::string expression_;
  TDataSet* dataSet_ = nullptr;
  std::vector<std::unique_ptr<TVarListItem>> variables_;
  std::shared_ptr<Program> program_;  // handed out only as const
  std::unique_ptr<DataSetBindings> bindings_;  // the fields program_ reads
  std::unique_ptr<Frame> frame_;
  bool enableDataSet_ = true;
  bool forceString_ = true;
  bool compiled_ = false;
  bool useDecimalSeparator_ = false;
  TQuorField* calcField_ = nullptr;
  bool nullOnCalcError_ = true;
  bool allowFileFunctions_ = true;
  bool fuse_ = true;
  int16_t filterCursor_ = crHourGlass;
  int threads_ = 0;

  int busy_ = 0;                   // compiling or running
  Compiler* compiler_ = nullptr;   // while compiling
  Token* resolving_ = nullptr;     // while an identifier is resolved
  // While Calculate runs Execute: the run collects the failures of the computations into
  // failure_ instead of raising them (a branch per record instead of an exception).
  bool collecting_ = false;
  const char* failure_ = nullptr;
  // While Integral runs a formula on reals: the program on doubles that the component's
  // own Execute computes in place of the run loop.
  const IntegralPlan* integralPlan_ = nullptr;

  RunCancellation cancellation_;  // checked between the records of a scan
};

}  // namespace quor
