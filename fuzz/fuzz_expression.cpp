// SPDX-License-Identifier: MIT
// Any bytes as an expression: compiled and computed on every record of a small table, with
// variables of every kind, once under US English settings with conversion errors made
// empty results, and once under Slovak settings (decimal comma, day-first dates) with them
// raised. Only the library's own errors may come out; anything else (another
// exception, a crash, a sanitizer report) is a fault.

#include <cstdint>
#include <string>

#include "db/dataset.h"
#include "engine/quor.h"
#include "rtl/datetime.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"
#include "rtl/variant.h"

namespace {

using namespace quor;

// Builds a record of ordinary values, one of nulls and one of extremes. The caller receives the
// open table and owns it.
TDataSet* MakeTable() {
  auto* ds = new TDataSet;
  ds->SetName("Planets");
  ds->AddField("Name", TFieldType::ftString, 20);
  ds->AddField("Planet", TFieldType::ftInteger);
  ds->AddField("Mass", TFieldType::ftFloat);
  ds->AddField("DateB", TFieldType::ftDate);
  ds->AddField("Alive", TFieldType::ftBoolean);
  ds->AddField("Price", TFieldType::ftCurrency);
  ds->AddField("Small", TFieldType::ftSmallint);
  ds->AddField("Stamp", TFieldType::ftDateTime);
  ds->AppendRecord({Variant::FromText("Ceres"), Variant::FromInteger(1), Variant::FromReal(9.39e20),
                    Variant::FromDate(EncodeDate(1801, 1, 1)), Variant::FromLogical(true),
                    Variant::FromCurrency(123456), Variant::FromSmallInt(-7),
                    Variant::FromDate(36526.75)});
  ds->AppendRecord({Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null(),
                    Variant::Null(), Variant::Null(), Variant::Null(), Variant::Null()});
  // The first literal is split because a hex escape takes every hex digit after it: unsplit, \x8A
  // would swallow the "eb" too. The integer is written as a subtraction since 2147483648 does not
  // fit an int. The dates are the first and last days of the supported range.
  ds->AppendRecord({Variant::FromText("\x8A" "ebest\xED" "k|\"'"), Variant::FromInteger(-2147483647 - 1),
                    Variant::FromReal(-0.0), Variant::FromDate(-693593),
                    Variant::FromLogical(false), Variant::FromCurrency(-922337203685477580),
                    Variant::FromSmallInt(32767), Variant::FromDate(2958465.999)});
  ds->Open();
  return ds;
}

void AddVariables(TQuor& quor) {
  quor.AddVariable("X", Variant::FromInteger(7));
  quor.AddVariable("R", Variant::FromReal(2.5));
  quor.AddVariable("S", Variant::FromText("abc"));
  // A leap day, so that adding a year lands on a date that does not exist.
  quor.AddVariable("D", Variant::FromDate(EncodeDate(2024, 2, 29)));
  quor.AddVariable("L", Variant::FromLogical(true));
  quor.AddVariable("C", Variant::FromCurrency(-15000));
  quor.AddVariable("E", Variant::Empty());
  quor.AddVariable("N", Variant::Null());
  // Near the largest double, about 1.8e308: Big * 2 already overflows.
  quor.AddVariable("Big", Variant::FromReal(1e308));
}

// One flag picks the locale and the three options together, so two calls cover both setups. Each
// call compiles the text afresh in its own TQuor; only the table is shared.
void Run(TDataSet& table, const std::string& text, bool nullOnCalcError) {
  static const FormatSettings kUsEnglish = FormatSettings::UsEnglish();
  static const FormatSettings kSlovak = FormatSettings::FromLocale("sk_SK");
  ScopedFormatSettings settings(nullOnCalcError ? kUsEnglish : kSlovak);
  TQuor quor;
  quor.SetDataSet(&table);
  quor.SetNullOnCalcError(nullOnCalcError);
  quor.SetUseDecimalSeparator(!nullOnCalcError);
  quor.SetForceString(nullOnCalcError);
  AddVariables(quor);
  try {
    quor.SetExpression(text);
  } catch (const Exception&) {
    // A text that does not compile has nothing to compute, so the run ends here.
    return;
  }
  for (table.First(); !table.Eof(); table.Next()) {
    // Caught per record, so an error on one record still lets the following ones be computed.
    try {
      const Variant v = quor.AsVariant();
      (void)v.AsText();
    } catch (const Exception&) {
    }
  }
  if (nullOnCalcError) {
    try {
      quor.CountRecords();
    } catch (const Exception&) {
    }
    // X was an integer when the expression was compiled. Now it holds text whose number exceeds
    // the range of a double, and the same expression is computed again without another
    // SetExpression.
    quor.SetVariable(quor.VariableIndex("X"), Variant::FromText("1e400"));
    try {
      (void)quor.AsString();
    } catch (const Exception&) {
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quor::Settings() = quor::FormatSettings::UsEnglish();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Built on the first input and kept for the whole process; Run rewinds it with First before each
  // scan.
  static quor::TDataSet* table = MakeTable();
  const std::string text(reinterpret_cast<const char*>(data), size);
  Run(*table, text, true);
  Run(*table, text, false);
  return 0;
}
