// SPDX-License-Identifier: MIT
// Chains that once grew faster than their length: calculated fields that each read the one
// before twice (computed once per field and record, or once per path through them), and a
// long chain of + on texts (the left text grown in place, or copied at every step).
//
//   build/bin/quor_chain_bench [--fields=30] [--pieces=16000] [--piece=100]

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "db/dataset.h"
#include "engine/quor.h"
#include "engine/quor_list.h"
#include "rtl/format_settings.h"

namespace {

int fields = 30;
int pieces = 16000;
int pieceLength = 100;

// Reads the last of `fields` chained fields on one record after another.
void ChainedCalculatedFields(benchmark::State& state) {
  using namespace quor;
  TDataSet table;
  table.AddField("Planet", TFieldType::ftInteger);
  for (int i = 1; i <= 1000; ++i) table.AppendRecord({Variant::FromInteger(i)});
  table.Open();
  TQuorList list;
  list.SetDataSet(&table);
  TQuorField* last = list.AddCalcField("C0", 20, "Planet");
  for (int k = 1; k <= fields; ++k) {
    const std::string prior = "C" + std::to_string(k - 1);
    last = list.AddCalcField("C" + std::to_string(k), 20, prior + " + " + prior);
  }
  table.First();
  for (auto _ : state) {
    benchmark::DoNotOptimize(last->AsFloat());
    table.Next();
    if (table.Eof()) table.First();
  }
  state.counters["fields"] = fields;
}

// Computes 'xx...x' + 'xx...x' + ... with `pieces` texts of `pieceLength` characters.
void PlusChainOfTexts(benchmark::State& state) {
  using namespace quor;
  const std::string piece = "'" + std::string(pieceLength, 'x') + "'";
  std::string expression = piece;
  for (int i = 1; i < pieces; ++i) expression += "+" + piece;
  TQuor quor;
  quor.SetExpression(expression);
  for (auto _ : state) benchmark::DoNotOptimize(quor.AsVariant());
  state.counters["pieces"] = pieces;
}

bool TakeOption(const char* arg, const char* name, int& value) {
  const size_t n = std::strlen(name);
  if (std::strncmp(arg, name, n) != 0) return false;
  value = std::atoi(arg + n);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  quor::ScopedFormatSettings guard(quor::FormatSettings::UsEnglish());
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (TakeOption(argv[i], "--fields=", fields) || TakeOption(argv[i], "--pieces=", pieces) ||
        TakeOption(argv[i], "--piece=", pieceLength))
      continue;
    argv[kept++] = argv[i];
  }
  argc = kept;
  benchmark::RegisterBenchmark("chained_calculated_fields", ChainedCalculatedFields)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("plus_chain_of_texts", PlusChainOfTexts)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
