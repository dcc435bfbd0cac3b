#include "engine/executor.h"

#include <vector>

#include "rtl/exceptions.h"

namespace quor {
namespace {
// Filled by the function modules' static registrars before main() runs.
ExecFn& Slot(TQuorSymbol code) {
  static ExecFn table[kSymbolCount] = {};
  return table[code];
}
}  // namespace

bool VariantFailure::Report(const char* text) {
  if (!collect) throw EVariantError(text);
  if (!message) message = text;
  return false;
}

ExecFn DispatchFor(TQuorSymbol code) { return Slot(code); }

void RegisterFunction(TQuorSymbol code, ExecFn fn) { Slot(code) = fn; }

namespace {
template <class Kernel>
struct KernelEntry {
  ExecFn fn;
  Kernel kernel;
};
// Built on first use: the registrations run from static initialisers of other modules.
template <class Kernel>
std::vector<KernelEntry<Kernel>>& Kernels() {
  static std::vector<KernelEntry<Kernel>> table;
  return table;
}
template <class Kernel>
Kernel KernelFor(ExecFn fn) {
  if (!fn) return nullptr;
  for (const KernelEntry<Kernel>& e : Kernels<Kernel>())
    if (e.fn == fn) return e.kernel;
  return nullptr;
}
}  // namespace

void RegisterRealKernel(ExecFn fn, RealKernel1 kernel) { Kernels<RealKernel1>().push_back({fn, kernel}); }
void RegisterRealKernel(ExecFn fn, RealKernel2 kernel) { Kernels<RealKernel2>().push_back({fn, kernel}); }
RealKernel1 RealKernel1For(ExecFn fn) { return KernelFor<RealKernel1>(fn); }
RealKernel2 RealKernel2For(ExecFn fn) { return KernelFor<RealKernel2>(fn); }
void RegisterRealKernel(ExecFn fn, RealTest3 kernel) { Kernels<RealTest3>().push_back({fn, kernel}); }
RealTest3 RealTest3For(ExecFn fn) { return KernelFor<RealTest3>(fn); }

namespace {
constexpr int kMaxCreationHooks = 8;
CreationHook creationHooks[kMaxCreationHooks] = {};
int creationHookCount = 0;
}  // namespace

void RegisterCreationHook(CreationHook hook) {
  if (hook && creationHookCount < kMaxCreationHooks) creationHooks[creationHookCount++] = hook;
}

void RunCreationHooks() {
  for (int i = 0; i < creationHookCount; ++i) creationHooks[i]();
}

int OperandCount(TQuorSymbol code, int argsLength) {
  switch (code) {
    case esAND: case esOR:
      // The call forms and(...) and or(...) combine all their arguments.
      return argsLength > 2 ? argsLength : 2;
    case esPLUS: case esMINUS: case esMULTIPLY: case esDIVISION:
    case esAbove: case esLess: case esAboveEqual: case esLessEqual: case esEqual:
    case esNotEqual: case esMOD: case esDIV:
      return 2;
    case esUN_MINUS: case esNOT:
      return 1;
    default:
      return argsLength;
  }
}

}  // namespace quor
