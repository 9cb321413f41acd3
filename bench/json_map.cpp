// Cost of the JSON layer on a table of records keyed by id (the shape of a
// saved table), next to Boost.JSON's own parse and serialize of the same text.
// Each benchmark runs at 1,000, 10,000 and 100,000 rows and fits O(N).
#include <benchmark/benchmark.h>

#include <boost/json.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "Engine/Json.h"

namespace {

struct Row {
  std::int64_t Id = 0;
  std::int32_t Lvl = 1;
  std::int64_t Exp = 0;
  std::string Name;
  double Rate = 0;
  bool Active = false;
  std::uint32_t Flags = 0;
  std::vector<std::int64_t> Ids;
  ENGINE_JSON_RECORD(Row)
};
ENGINE_JSON_DEFINE(Row, Id, Lvl, Exp, Name, Rate, Active, Flags, Ids)

using Table = engine::OrderedMap<std::string, Row>;

Table MakeTable(std::int64_t rows) {
  Table t;
  t.reserve(static_cast<std::size_t>(rows));
  for (std::int64_t i = 0; i < rows; ++i) {
    Row r;
    // The ids start above 2^53, so a double cannot hold them all exactly; they only survive the
    // round trip if read as 64-bit integers.
    r.Id = 638448087091234567 + i;
    r.Lvl = static_cast<std::int32_t>(i % 120);
    r.Exp = i * 37;
    r.Name = "hero_" + std::to_string(i);
    // Sevenths rarely end in decimal: row 1 gives 0.142857..., row 7 exactly 1. Most rates
    // therefore need many digits to write and read.
    r.Rate = static_cast<double>(i % 1000) / 7.0;
    r.Active = i % 3 == 0;
    // The product is taken in 64 bits and the cast keeps the low 32: row 2 gives 5308871522,
    // stored as 1013904226.
    r.Flags = static_cast<std::uint32_t>(i * 2654435761u);
    r.Ids = {i, i + 1, i + 2};
    t.insert_or_assign("row" + std::to_string(i), std::move(r));
  }
  return t;
}

// Call this after the timing loop, when the iteration count is final. The bytes are those of one
// iteration's text.
void Finish(benchmark::State& state, std::size_t bytes) {
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_EngineToJson(benchmark::State& state) {
  const Table table = MakeTable(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = engine::ToJson(table);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  Finish(state, bytes);
}

void BM_EngineFromJson(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeTable(state.range(0)));
  for (auto _ : state) {
    // The table is destroyed at the end of each pass, so the time includes freeing its rows.
    Table table = engine::FromJson<Table>(text);
    benchmark::DoNotOptimize(table.size());
  }
  Finish(state, text.size());
}

// Our parse alone (exact doubles), into a tree with the default allocator.
void BM_EngineParseTree(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeTable(state.range(0)));
  for (auto _ : state) {
    boost::json::value tree = engine::ParseJsonTree(text);
    benchmark::DoNotOptimize(&tree);
  }
  Finish(state, text.size());
}

// Parsing with default options does not promise the nearest double, so part of the gap to
// BM_EngineParseTree can come from number precision.
void BM_BoostParse(benchmark::State& state) {
  const std::string text = engine::ToJson(MakeTable(state.range(0)));
  for (auto _ : state) {
    boost::json::value tree = boost::json::parse(text);
    benchmark::DoNotOptimize(&tree);
  }
  Finish(state, text.size());
}

void BM_BoostSerialize(benchmark::State& state) {
  // The tree is built once, outside the timing, from the engine's text, so both writers serialize
  // the same records.
  const boost::json::value tree = boost::json::parse(engine::ToJson(MakeTable(state.range(0))));
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = boost::json::serialize(tree);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  Finish(state, bytes);
}

// Without the multiplier of 10 the library would step by 8 and run 1,000, 4,096, 32,768 and
// 100,000 rows.
#define JSON_MAP_BENCH(fn) \
  BENCHMARK(fn)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

JSON_MAP_BENCH(BM_EngineToJson);
JSON_MAP_BENCH(BM_EngineFromJson);
JSON_MAP_BENCH(BM_EngineParseTree);
JSON_MAP_BENCH(BM_BoostParse);
JSON_MAP_BENCH(BM_BoostSerialize);

}  // namespace
