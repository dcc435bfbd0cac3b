// SPDX-License-Identifier: MIT
// The approximate and pattern matching functions, called through the dispatch table as
// the run loop calls them, on arbitrary texts. Only the library's own errors may come out,
// and the results must obey the rules every caller relies on.
//
// Input: error count (4 bytes), then the first text up to a line feed, then the second.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/executor.h"
#include "engine/quor.h"
#include "fuzz/fuzz_input.h"
#include "rtl/exceptions.h"
#include "rtl/variant.h"

namespace {

using namespace quor;

// Runs one computation; returns false when it raised one of the library's errors.
bool Call(TQuor& quor, TQuorSymbol code, const Variant& a, const Variant& b, Variant& result,
          const Variant* c = nullptr) {
  ExecContext ctx;
  ctx.forceString = quor.ForceString();
  ctx.slot[++ctx.argc] = a;
  ctx.slot[++ctx.argc] = b;
  if (c) ctx.slot[++ctx.argc] = *c;
  ctx.result = Variant::Null();
  ExecFn fn = DispatchFor(code);
  if (!fn) std::abort();
  try {
    fn(ctx);
  } catch (const Exception&) {
    return false;
  }
  result = ctx.result;
  return true;
}

bool IsLogical(const Variant& v) { return v.Type() == VarType::Logical; }

[[noreturn]] void Broken() { std::abort(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TQuor* quor = new TQuor;
  quor::fuzz::FuzzInput in(data, size);
  const int32_t errors = in.Int32();
  const Variant first = Variant::FromText(in.Line());
  const Variant second = Variant::FromText(in.Rest());
  const Variant errorCount = Variant::FromInteger(errors);
  const Variant textCount = Variant::FromText(std::to_string(errors % 100));

  Variant r;
  for (const Variant* count : {&errorCount, &textCount}) {
    if (Call(*quor, esPosWithError, first, second, r, count) && !IsLogical(r)) Broken();
  }
  // A text is found in itself without any error.
  if (Call(*quor, esPosWithError, first, first, r, &errorCount) && errors >= 0 &&
      !first.RawText().empty() && !r.RawLogical())
    Broken();
  if (Call(*quor, esMatchStrings, first, second, r) && !IsLogical(r)) Broken();
  // A pattern without wildcards matches exactly itself.
  if (first.RawText().find_first_of("*?") == std::string::npos &&
      Call(*quor, esMatchStrings, first, first, r) && !r.RawLogical())
    Broken();
  if (Call(*quor, esSoundLike, first, second, r)) {
    Variant back;
    // Sounding alike is symmetric.
    if (!IsLogical(r) || (Call(*quor, esSoundLike, second, first, back) &&
                          back.RawLogical() != r.RawLogical()))
      Broken();
  }
  // Arguments of other kinds go through the same conversions.
  Call(*quor, esMatchStrings, Variant::FromInteger(errors), second, r);
  Call(*quor, esSoundLike, Variant::Null(), first, r);
  Call(*quor, esPosWithError, Variant::FromReal(1.5), first, r, &second);
  return 0;
}
