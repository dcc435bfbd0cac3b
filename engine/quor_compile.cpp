// SPDX-License-Identifier: MIT
// TQuor as the compiler's front: compiling its expression, and the parse steps and name
// resolution a descendant may take over.

#include <typeinfo>

#include "db/dataset.h"
#include "engine/compiler.h"
#include "engine/dataset_bindings.h"
#include "engine/quor.h"
#include "engine/scoped_counter.h"
#include "rtl/resources.h"
#include "rtl/strutil.h"

namespace quor {

static_assert(TQuor::kMaxNesting == Compiler::kMaxNesting);

namespace {

// Points a member at a value for a scope and clears it again.
template <class T>
class PointerScope {
 public:
  PointerScope(T*& pointer, T* value) : pointer_(pointer) { pointer_ = value; }
  ~PointerScope() { pointer_ = nullptr; }
  PointerScope(const PointerScope&) = delete;
  PointerScope& operator=(const PointerScope&) = delete;

 private:
  T*& pointer_;
};

}  // namespace

void TQuor::Compile() {
  if (busy_) throw EQuorError(SQuorRecursiveCalculation);
  ScopedCounter busy(busy_);
  // The old program's storage serves the new one when no one else holds it.
  std::shared_ptr<Program> storage;
  if (program_ && program_.use_count() == 1) storage = std::move(program_);
  DropProgram();
  bindings_->Reset(dataSet_);
  if (!storage) storage = std::make_shared<Program>();
  if (IsBlankExpression(expression_)) {
    *storage = Program();
    program_ = std::move(storage);
    compiled_ = true;
    return;
  }
  LexerSettings settings;
  settings.useDecimalSeparator = useDecimalSeparator_;
  settings.allowFileFunctions = allowFileFunctions_;
  settings.fuse = fuse_;
  // Every step passes through the overridable members, which a descendant may take over;
  // the component's own hand each one back to the compiler.
  Compiler compiler(expression_, settings, *this, this);
  compiler.Builder().Recycle(std::move(*storage));
  PointerScope<Compiler> compiling(compiler_, &compiler);
  NextToken();
  ParseOr();
  compiled_ = true;
  if (compiler.Current().kind != TokenKind::End) {
    expression_.clear();
    SettingsChanged();
    compiler.Fail(SQuorWithoutEnd);
  }
  *storage = compiler.Builder().Build();
  program_ = std::move(storage);
}

void TQuor::SetAllowFileFunctions(bool value) {
  if (value == allowFileFunctions_) return;
  allowFileFunctions_ = value;
  SettingsChanged();
  if (value) return;
  // The program may call the functions now refused: it is compiled afresh, and fails, at
  // the next calculation. A run under way keeps the program it runs.
  compiled_ = false;
  if (!busy_) DropProgram();
}

void TQuor::SetFuse(bool value) {
  if (value == fuse_) return;
  fuse_ = value;
  SettingsChanged();
  compiled_ = false;
  if (!busy_) DropProgram();
}

void TQuor::NotCompiling() { throw EQuorError("Expression is not being compiled"); }

void TQuor::ParseOr() { Compiling().ParseBinary(Compiler::kOr); }
void TQuor::ParseAnd() { Compiling().ParseBinary(Compiler::kAnd); }
void TQuor::ParseEquality() { Compiling().ParseBinary(Compiler::kEquality); }
void TQuor::ParseRelation() { Compiling().ParseBinary(Compiler::kRelation); }
void TQuor::ParseSum() { Compiling().ParseBinary(Compiler::kSum); }
void TQuor::ParseTerm() { Compiling().ParseBinary(Compiler::kTerm); }
void TQuor::ParseUnary() { Compiling().ParseUnaryStep(); }
void TQuor::ParseCall() { Compiling().ParseCallStep(); }
void TQuor::ParsePrimary() { Compiling().ParsePrimaryStep(); }
void TQuor::NextToken() { Compiling().Advance(); }

const Token& TQuor::CurrentToken() const { return Compiling().Current(); }

void TQuor::EmitOperand() { Compiling().EmitOperand(); }

bool TQuor::ResolveName(const std::string& name, Token& token) {
  PointerScope<Token> resolving(resolving_, &token);
  ClassifyIdentifier(name);
  return true;
}

bool TQuor::ResolveField(const std::string& name, Token& token) {
  PointerScope<Token> resolving(resolving_, &token);
  return FindDataSetField(name);
}

void TQuor::ClassifyIdentifier(const std::string& name) {
  Token& token = Resolving();
  if (ResolveBuiltinName(name, token)) return;
  const int index = VariableIndex(name);
  if (index >= 0) {
    token.kind = TokenKind::Variable;
    token.code = esVAR_ID;
    token.slot = index;
    token.name = variables_[index]->Name;
    token.value = variables_[index]->Value;
    return;
  }
  if (FindDataSetField(name)) return;
  throw EQuorError(token.Last(), token.start, token.length, token.text,
                   Format(SQuorUnknownIdentifier, name.c_str()));
}

bool TQuor::FindDataSetField(const std::string& name) {
  if (!dataSet_ || !enableDataSet_) return false;
  const int slot = bindings_->FieldSlot(name);
  if (slot < 0) return false;
  TField* field = bindings_->Field(slot);
  // A removed field must not stay linked: its removal reaches Notification.
  FreeNotification(field);
  Token& token = Resolving();
  token.kind = TokenKind::Field;
  token.code = esTABLE_ID;
  token.slot = slot;
  token.name = field->FieldName();
  token.value = Variant();
  return true;
}

}  // namespace quor
