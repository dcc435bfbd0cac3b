// SPDX-License-Identifier: MIT
#include "catalogue/function_registry.h"

#include <algorithm>
#include <cstdint>

#include "catalogue/function_table.h"
#include "rtl/exceptions.h"
#include "rtl/strutil.h"

namespace quor {
namespace {

// Stores function definitions and finds them by row number, by name and by code. Register checks a
// definition, appends it as the next row and then enters it in the name table and in two code
// tables, one giving a row number and one the row used for calls. Definitions live behind
// unique_ptr, so references and pointers to them survive the growth of the vectors. Functions()
// builds the shared registry with its built-in rows on first use.
constexpr const char* SFunctionNameTaken = "Function \"%s\" is already registered";
constexpr const char* SFunctionNameEmpty = "A function needs a name";
constexpr const char* SFunctionTooManyArgs =
    "Function \"%s\" has more than 10 arguments";
constexpr size_t kMaxArgs = 10;

}  // namespace

const FunctionDef& FunctionRegistry::Register(FunctionDef def) {
  if (def.name.empty()) throw EQuorError(SFunctionNameEmpty);
  if (def.args.size() > kMaxArgs)
    throw EQuorError(Format(SFunctionTooManyArgs, def.name.c_str()));
  // The checks come before the first change, so a refused definition leaves the registry as it
  // was. Find folds ASCII case, hence "Abs" is refused when "ABS" exists.
  if (Find(def.name)) throw EQuorError(Format(SFunctionNameTaken, def.name.c_str()));
  rows_.push_back(std::make_unique<FunctionDef>(std::move(def)));
  const int row = Count();
  IndexName(row);
  const FunctionDef& added = *rows_.back();
  if (added.code != esNone && added.code < kSymbolCount) {
    // When two rows share a code, the first keeps the row number while the last one registered
    // takes over the calls.
    if (!rowsByCode_[added.code]) rowsByCode_[added.code] = row;
    callRows_[added.code] = &added;
  }
  return added;
}

// The definition gets no row number and no name entry, so Row, Find and Count do not see it; it is
// reached through its code.
const FunctionDef& FunctionRegistry::RegisterUnnamed(FunctionDef def) {
  unnamed_.push_back(std::make_unique<FunctionDef>(std::move(def)));
  const FunctionDef& added = *unnamed_.back();
  if (added.code < kSymbolCount) callRows_[added.code] = &added;
  return added;
}

const FunctionDef* FunctionRegistry::Row(int row) const {
  return row >= 1 && row <= Count() ? rows_[row - 1].get() : nullptr;
}

// Names are found in an open-addressed table of row numbers (0: free), hashed on their
// ASCII-folded bytes, kept at most half full: a lookup folds and hashes the name once and
// compares a row or two, with no copy of the name.
size_t FunctionRegistry::FoldedHash(std::string_view name) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    h = (h ^ (u >= 'A' && u <= 'Z' ? u + 32 : u)) * 1099511628211ull;
  }
  // The table index uses the low bits of the hash, so the high bits are mixed into them.
  return static_cast<size_t>(h ^ (h >> 29));
}

void FunctionRegistry::IndexName(int row) {
  // With 256 slots, row 128 still fits and row 129 doubles the table to 512. The size must stay a
  // power of two for the mask to work, and the older rows put back here are too few to trigger
  // another growth.
  if (static_cast<size_t>(row) * 2 > nameSlots_.size()) {
    std::vector<int> old = std::move(nameSlots_);
    nameSlots_.assign(std::max<size_t>(256, old.size() * 2), 0);
    for (int r : old)
      if (r) IndexName(r);
  }
  const size_t mask = nameSlots_.size() - 1;
  size_t i = FoldedHash(rows_[row - 1]->name) & mask;
  while (nameSlots_[i]) i = (i + 1) & mask;
  nameSlots_[i] = row;
}

const FunctionDef* FunctionRegistry::Find(const std::string& name) const {
  if (nameSlots_.empty()) return nullptr;
  const size_t mask = nameSlots_.size() - 1;
  // The probe ends at a free slot, which exists because at least half of them are free.
  for (size_t i = FoldedHash(name) & mask; nameSlots_[i]; i = (i + 1) & mask) {
    const FunctionDef& def = *rows_[nameSlots_[i] - 1];
    if (SameTextAscii(def.name, name)) return &def;
  }
  return nullptr;
}

int FunctionRegistry::RowOfCode(TQuorSymbol code) const {
  return code < kSymbolCount ? rowsByCode_[code] : 0;
}

const FunctionDef* FunctionRegistry::CallRowOf(TQuorSymbol code) const {
  return code < kSymbolCount ? callRows_[code] : nullptr;
}

ExecFn FunctionRegistry::ComputationOf(TQuorSymbol code) const {
  const FunctionDef* row = CallRowOf(code);
  return row ? row->compute : nullptr;
}

FunctionRegistry& Functions() {
  static FunctionRegistry registry = [] {
    // Returning the registry keeps the row pointers valid, since the rows stay where they are on
    // the heap.
    FunctionRegistry r;
    RegisterBuiltinFunctions(r);
    return r;
  }();
  return registry;
}

const FunctionDef& RegisterFunction(FunctionDef def) { return Functions().Register(std::move(def)); }

}  // namespace quor
