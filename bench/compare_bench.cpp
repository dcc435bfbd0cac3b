// SPDX-License-Identifier: MIT
// Quor side by side with its peers, on the same data in one process: counting records
// against SQLite and against a plain loop over the record store, numerical integration
// and compilation against muParser. Every benchmark is named TASK/SIDE; the Quor side is
// "quor" (one thread) or "quor_threads" (a count on one thread per core), every other side
// is a peer doing the same task. bench/compare.sh runs them interleaved and prints the
// ratios of its comparisons.
//
// Every benchmark reports one counter, "answer" (records counted, the integral, the number
// of expressions), the same name everywhere because the CSV report wants one set of
// columns. A side whose answer differs from its peer's fails (status 1), and the compile
// benchmarks first compute every expression on both sides and compare the values. Own options (besides Google Benchmark's): --records=N (1,000,000), --steps=N
// (10,000,000), --expressions=N (1,000); smaller sizes serve profiling.

#include <benchmark/benchmark.h>
#include <muParser.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/expression_set.h"
#include "bench/planet_records.h"
#include "engine/quor.h"
#include "rtl/exceptions.h"
#include "rtl/format_settings.h"

namespace quor::bench {
namespace {

struct Options {
  int records = 1'000'000;
  int steps = 10'000'000;
  int expressions = 1'000;
};
Options gOptions;

constexpr const char* kRangeCondition = "Between(Planet,5,10) or Between(Planet,500,510)";
constexpr const char* kRangeSql =
    "SELECT count(*) FROM PLANETKY WHERE PLANET BETWEEN 5 AND 10 OR PLANET BETWEEN 500 AND 510";
constexpr const char* kTextCondition = "Pos('ren',Name)>0";
constexpr const char* kTextSql = "SELECT count(*) FROM PLANETKY WHERE instr(Name,'ren')>0";

constexpr const char* kIntegrand = "X*Sin(X)+2/X";
constexpr const char* kIntegrandMuParser = "X*sin(X)+2/X";
constexpr double kLow = 5, kHigh = 10;

using Store = std::vector<std::vector<Variant>>;

// --- the plain loops: what the conditions cost without an interpreter -------------------

int NativeRangeCount(const Store& store) {
  int count = 0;
  for (const std::vector<Variant>& record : store) {
    const Variant& v = record[kPlanetColumn];
    if (v.Type() != VarType::Integer) continue;  // null: no planet number
    const int32_t p = v.RawInt();
    count += (p >= 5 && p <= 10) || (p >= 500 && p <= 510);
  }
  return count;
}

int NativeTextCount(const Store& store) {
  int count = 0;
  for (const std::vector<Variant>& record : store) {
    const Variant& v = record[kNameColumn];
    count += v.IsText() && v.RawText().find("ren") != std::string_view::npos;
  }
  return count;
}

// --- shared data --------------------------------------------------------------------------

struct Planets {
  PlanetDataSet dataSet;
  sqlite3* db = nullptr;
  int rangeCount = 0;  // the plain loops' answers, which every side must give
  int textCount = 0;

  Planets() {
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) throw std::runtime_error("sqlite3_open failed");
    FillPlanets(gOptions.records, 1, dataSet, db);
    rangeCount = NativeRangeCount(dataSet.Store());
    textCount = NativeTextCount(dataSet.Store());
  }
};

// Built at first use and never freed: tearing down a million records at exit would only
// lengthen the run.
Planets& SharedPlanets() {
  static Planets* planets = new Planets;
  return *planets;
}

const std::vector<ExpressionPair>& Expressions() {
  static const std::vector<ExpressionPair> list = GenerateExpressions(gOptions.expressions, 7);
  return list;
}

// The left sum computed in plain C++: both sides must agree with it.
double NativeIntegral() {
  static const double value = [] {
    const double h = (kHigh - kLow) / gOptions.steps;
    double x = kLow, sum = 0;
    for (int i = 0; i < gOptions.steps; ++i, x += h) sum += x * std::sin(x) + 2 / x;
    return (kHigh - kLow) * sum / gOptions.steps;
  }();
  return value;
}

// A side whose answer differs from its peer's is no benchmark: it is marked as failed in
// the report, named on standard error, and the program ends with status 1.
bool gAnswerDiffered = false;

void FailAnswer(benchmark::State& state, const std::string& why) {
  gAnswerDiffered = true;
  std::fprintf(stderr, "wrong answer: %s\n", why.c_str());
  state.SkipWithError(why.c_str());
}

void CheckCount(benchmark::State& state, int count, int expected) {
  state.counters["answer"] = count;
  if (count != expected)
    FailAnswer(state, "counted " + std::to_string(count) + "; the plain loop " +
                          std::to_string(expected));
}

void CheckIntegral(benchmark::State& state, double value) {
  state.counters["answer"] = value;
  const double expected = NativeIntegral();
  if (!(std::fabs(value - expected) <= 1e-9 * std::fabs(expected)))
    FailAnswer(state, "integral " + std::to_string(value) + "; the plain loop " +
                          std::to_string(expected));
}

// The values of both sides' texts agree: equal to within rounding, or both the same
// infinity or both no number.
bool SameValue(double quor, double muparser) {
  if (std::isnan(quor) || std::isnan(muparser)) return std::isnan(quor) && std::isnan(muparser);
  if (std::isinf(quor) || std::isinf(muparser)) return quor == muparser;
  const double scale = std::max({1.0, std::fabs(quor), std::fabs(muparser)});
  return std::fabs(quor - muparser) <= 1e-9 * scale;
}

// Quor's sine and cosine of an argument from 2^63 on are 0, as the processor's instructions
// that its rules follow give no reduced argument there; muParser's are the C library's.
// For the comparison of values muParser takes Quor's rule.
constexpr double kTrigLimit = 9223372036854775808.0;  // 2 to the 63rd
double SinAsQuor(double x) { return std::fabs(x) >= kTrigLimit ? 0 : std::sin(x); }
double CosAsQuor(double x) { return std::fabs(x) >= kTrigLimit ? 0 : std::cos(x); }

// The first expression whose two texts compute different values with X = 1.5 and
// Y = 2.5, described; empty when all agree. Computed once: both compile benchmarks ask.
const std::string& ExpressionsDisagreement() {
  static const std::string disagreement = [] {
    TQuor quor;
    quor.AddVariable("X", Variant::FromReal(1.5));
    quor.AddVariable("Y", Variant::FromReal(2.5));
    mu::Parser parser;
    double x = 1.5, y = 2.5;
    parser.DefineVar("X", &x);
    parser.DefineVar("Y", &y);
    parser.DefineFun("sin", SinAsQuor);
    parser.DefineFun("cos", CosAsQuor);
    // Quor fails where muParser goes on with a NaN or an infinity (Ln of a negative
    // number, Exp beyond a real's range), which Min and Max may then drop: those texts have
    // no value to compare. Most texts have one.
    size_t compared = 0;
    for (const ExpressionPair& e : Expressions()) {
      double quorValue = 0;
      try {
        quor.SetExpression(e.quor);
        quorValue = quor.AsFloat();
      } catch (const Exception&) {
        continue;
      }
      double muValue = std::nan("");
      try {
        parser.SetExpr(e.muparser);
        muValue = parser.Eval();
      } catch (const mu::Parser::exception_type&) {
      }
      ++compared;
      if (!SameValue(quorValue, muValue)) {
        char values[96];
        std::snprintf(values, sizeof values, " is %.17g in Quor, %.17g in muParser", quorValue,
                      muValue);
        return e.quor + values;
      }
    }
    if (compared * 4 < Expressions().size() * 3)
      return "only " + std::to_string(compared) + " of " + std::to_string(Expressions().size()) +
             " expressions have a value in Quor";
    return std::string();
  }();
  return disagreement;
}

// --- counting -----------------------------------------------------------------------------

// `threads`: TQuor::SetThreads (0: one per core).
void CountWithQuor(benchmark::State& state, const char* condition, bool text, int threads) {
  Planets& planets = SharedPlanets();
  TQuor quor;
  quor.SetThreads(threads);
  quor.SetDataSet(&planets.dataSet);
  quor.SetExpression(condition);
  int32_t count = 0;
  for (auto _ : state) {
    count = quor.CountRecords();
    benchmark::DoNotOptimize(count);
  }
  CheckCount(state, count, text ? planets.textCount : planets.rangeCount);
}

void CountWithSqlite(benchmark::State& state, const char* sql, bool text) {
  Planets& planets = SharedPlanets();
  sqlite3_stmt* query = nullptr;
  if (sqlite3_prepare_v2(planets.db, sql, -1, &query, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(planets.db));
    return;
  }
  int count = 0;
  for (auto _ : state) {
    sqlite3_reset(query);
    if (sqlite3_step(query) == SQLITE_ROW) count = sqlite3_column_int(query, 0);
    benchmark::DoNotOptimize(count);
  }
  sqlite3_finalize(query);
  CheckCount(state, count, text ? planets.textCount : planets.rangeCount);
}

void CountNative(benchmark::State& state, bool text) {
  Planets& planets = SharedPlanets();
  int count = 0;
  for (auto _ : state) {
    count = text ? NativeTextCount(planets.dataSet.Store()) : NativeRangeCount(planets.dataSet.Store());
    benchmark::DoNotOptimize(count);
  }
  CheckCount(state, count, text ? planets.textCount : planets.rangeCount);
}

// --- integration --------------------------------------------------------------------------

void IntegralWithQuor(benchmark::State& state) {
  TQuor quor;
  double value = 0;
  for (auto _ : state) {
    value = quor.Integral(kIntegrand, "X", kLow, kHigh, gOptions.steps);
    benchmark::DoNotOptimize(value);
  }
  CheckIntegral(state, value);
}

// The same left sum: set the variable, evaluate, step.
void IntegralWithMuParser(benchmark::State& state) {
  mu::Parser parser;
  double x = 0;
  parser.DefineVar("X", &x);
  parser.SetExpr(kIntegrandMuParser);
  double value = 0;
  for (auto _ : state) {
    const int steps = gOptions.steps;
    const double h = (kHigh - kLow) / steps;
    double sum = 0;
    x = kLow;
    for (int i = 0; i < steps; ++i) {
      sum += parser.Eval();
      x += h;
    }
    value = (kHigh - kLow) * sum / steps;
    benchmark::DoNotOptimize(value);
  }
  CheckIntegral(state, value);
}

// --- compilation --------------------------------------------------------------------------

void CompileWithQuor(benchmark::State& state) {
  const std::vector<ExpressionPair>& list = Expressions();
  TQuor quor;
  quor.AddVariable("X", Variant::FromReal(1.5));
  quor.AddVariable("Y", Variant::FromReal(2.5));
  for (const ExpressionPair& e : list) {  // every text must compile before anything is timed
    try {
      quor.SetExpression(e.quor);
    } catch (const std::exception& error) {
      state.SkipWithError((e.quor + ": " + error.what()).c_str());
      return;
    }
  }
  if (!ExpressionsDisagreement().empty()) return FailAnswer(state, ExpressionsDisagreement());
  // Consecutive texts differ, so every SetExpression compiles.
  for (auto _ : state)
    for (const ExpressionPair& e : list) quor.SetExpression(e.quor);
  state.counters["answer"] = static_cast<double>(list.size());
}

// muParser parses at the first Eval after SetExpr, so both are timed.
void CompileWithMuParser(benchmark::State& state) {
  const std::vector<ExpressionPair>& list = Expressions();
  mu::Parser parser;
  double x = 1.5, y = 2.5;
  parser.DefineVar("X", &x);
  parser.DefineVar("Y", &y);
  for (const ExpressionPair& e : list) {
    try {
      parser.SetExpr(e.muparser);
      parser.Eval();
    } catch (const mu::Parser::exception_type& error) {
      state.SkipWithError((e.muparser + ": " + error.GetMsg()).c_str());
      return;
    }
  }
  if (!ExpressionsDisagreement().empty()) return FailAnswer(state, ExpressionsDisagreement());
  for (auto _ : state) {
    for (const ExpressionPair& e : list) {
      parser.SetExpr(e.muparser);
      benchmark::DoNotOptimize(parser.Eval());
    }
  }
  state.counters["answer"] = static_cast<double>(list.size());
}

// --- registration -------------------------------------------------------------------------

// Long runs (a whole integral) are timed one call per repetition; shorter ones as many
// calls as fit in a tenth of a second. Both sides of a comparison are timed the same way:
// a single call pays for caches that the calls after it find warm.
enum class Length { kLong, kShort };

// A scan on several threads is timed by the clock on the wall: the CPU time of the
// calling thread leaves out the others.
void Register(const char* name, void (*fn)(benchmark::State&), Length length) {
  benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, fn);
  b->Unit(benchmark::kMillisecond);
  if (std::strstr(name, "/quor_threads")) b->UseRealTime();
  if (length == Length::kLong)
    b->Iterations(1);
  else
    b->MinTime(0.1);
}

void RegisterAll() {
  Register("count/quor", [](benchmark::State& s) { CountWithQuor(s, kRangeCondition, false, 1); }, Length::kShort);
  Register("count/quor_threads", [](benchmark::State& s) { CountWithQuor(s, kRangeCondition, false, 0); }, Length::kShort);
  Register("count/sqlite", [](benchmark::State& s) { CountWithSqlite(s, kRangeSql, false); }, Length::kShort);
  Register("count/native", [](benchmark::State& s) { CountNative(s, false); }, Length::kShort);
  Register("text_count/quor", [](benchmark::State& s) { CountWithQuor(s, kTextCondition, true, 1); }, Length::kShort);
  Register("text_count/quor_threads", [](benchmark::State& s) { CountWithQuor(s, kTextCondition, true, 0); }, Length::kShort);
  Register("text_count/sqlite", [](benchmark::State& s) { CountWithSqlite(s, kTextSql, true); }, Length::kShort);
  Register("text_count/native", [](benchmark::State& s) { CountNative(s, true); }, Length::kShort);
  Register("integral/quor", IntegralWithQuor, Length::kLong);
  Register("integral/muparser", IntegralWithMuParser, Length::kLong);
  Register("compile/quor", CompileWithQuor, Length::kShort);
  Register("compile/muparser", CompileWithMuParser, Length::kShort);
}

// Takes this program's own options out of argv; false on a malformed value.
bool ParseOwnOptions(int& argc, char** argv) {
  struct Option {
    const char* prefix;
    int* value;
  };
  const Option options[] = {{"--records=", &gOptions.records},
                            {"--steps=", &gOptions.steps},
                            {"--expressions=", &gOptions.expressions}};
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    bool own = false;
    for (const Option& o : options) {
      const size_t n = std::strlen(o.prefix);
      if (std::strncmp(argv[i], o.prefix, n) != 0) continue;
      char* end = nullptr;
      const long v = std::strtol(argv[i] + n, &end, 10);
      if (*end != '\0' || v < 1 || v > 100'000'000) return false;
      *o.value = static_cast<int>(v);
      own = true;
    }
    if (!own) argv[kept++] = argv[i];
  }
  argc = kept;
  return true;
}

}  // namespace
}  // namespace quor::bench

int main(int argc, char** argv) {
  using namespace quor::bench;
  benchmark::Initialize(&argc, argv);
  if (!ParseOwnOptions(argc, argv)) {
    std::fprintf(stderr, "--records, --steps and --expressions take a number from 1 to 100000000\n");
    return 1;
  }
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  // Numbers in the expressions are read with "." whatever the user's locale says.
  quor::ScopedFormatSettings english(quor::FormatSettings::UsEnglish());
  RegisterAll();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return gAnswerDiffered ? 1 : 0;
}
