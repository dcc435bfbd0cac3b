// SPDX-License-Identifier: MIT
// A function of the application's own: registered once, before expressions are compiled,
// and from then on called by expressions like any built-in function.
//
//   user_function [EXPRESSION]

#include <quor/quor.h>

#include <cstdio>
#include <string>

namespace {

// Percent(Part, Whole): Part as a percentage of Whole.
void Percent(quor::ExecContext& c) {
  double part, whole;
  // A value that is no number ends the computation with the usual conversion error.
  if (!c.failure.ReadReal(c.Arg(1), part) || !c.failure.ReadReal(c.Arg(2), whole)) return;
  if (whole == 0) {
    c.failure.Report("Percent of a whole of zero");
    return;
  }
  c.result = quor::Variant::FromReal(part * 100 / whole);
}

void RegisterPercent() {
  quor::FunctionDef def;
  def.name = "Percent";
  def.args = "RR";  // two reals
  def.result = 'R';
  def.group = quor::fnNumber;
  def.description = "Part as a percentage of the whole";
  def.paramNames = "Part|Whole";
  def.compute = Percent;
  quor::RegisterFunction(def);
}

void Show(const std::string& expression) {
  quor::TQuor quor;
  // A failure the function reports becomes an error here rather than an empty result.
  quor.SetNullOnCalcError(false);
  try {
    quor.SetExpression(expression);
    std::printf("%s = %s\n", expression.c_str(), quor.AsString().c_str());
  } catch (const quor::Exception& e) {
    std::printf("%s: error: %s\n", expression.c_str(), e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterPercent();
  if (argc > 1) {
    Show(argv[1]);
    return 0;
  }
  Show("Percent(45, 60)");
  Show("Percent(1, 8) + 0.5");
  Show("Percent(5, 0)");
  return 0;
}
