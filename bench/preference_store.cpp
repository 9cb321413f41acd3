// Preference store throughput on a real file: a batch of 32 entries of
// 100 KB (the local server saving its tables), and reading one back.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// One iteration of the batch benchmark moves 32 * 102,400 = 3,276,800 bytes, so the throughput
// figures depend on both constants.
constexpr int kEntries = 32;
constexpr size_t kEntrySize = 100 * 1024;

// A store on a file in a fresh temp directory, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    // mkdtemp overwrites the six X's in place with the name it picked, so the pattern has to be a
    // writable string and is read again only after the call.
    std::string pattern = (fs::temp_directory_path() / "prefbench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    store_ = PreferenceStore::Open((dir_ / "prefs.db").string());
    if (!store_) throw std::runtime_error("cannot open the store");
  }
  ~BenchStore() {
    // The store is let go before its directory is removed. The error_code overload then keeps a
    // failed removal from throwing out of the destructor.
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  PreferenceStore& store() { return *store_; }

 private:
  fs::path dir_;
  std::shared_ptr<PreferenceStore> store_;
};

// The fixed seed gives both benchmarks the same letters on each run, so timings can be compared.
std::vector<std::string> Entries() {
  std::mt19937 rng(42);
  std::vector<std::string> entries(kEntries, std::string(kEntrySize, '\0'));
  for (auto& e : entries)
    for (char& c : e) c = static_cast<char>('a' + rng() % 26);
  return entries;
}

void BM_BatchOf32Entries100KB(benchmark::State& state) {
  BenchStore bench;
  const auto entries = Entries();
  for (auto _ : state) {
    // Each iteration writes the same 32 keys, so only the first one adds entries to the fresh file
    // and later ones replace them.
    auto batch = bench.store().BeginBatch();
    for (int i = 0; i < kEntries; ++i) batch.SetString("Table" + std::to_string(i), entries[i]);
    if (!batch.Commit()) {
      state.SkipWithError("commit failed");
      // SkipWithError does not leave a range-for loop by itself, so the break is needed.
      break;
    }
  }
  state.SetBytesProcessed(state.iterations() * kEntries * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_BatchOf32Entries100KB)->Unit(benchmark::kMillisecond);

void BM_ReadOneEntry100KB(benchmark::State& state) {
  BenchStore bench;
  const auto entries = Entries();
  // The store is filled before the timed loop, so only the reads are measured. The key read below,
  // Table7, is one of Table0 to Table31 written here.
  auto batch = bench.store().BeginBatch();
  for (int i = 0; i < kEntries; ++i) batch.SetString("Table" + std::to_string(i), entries[i]);
  if (!batch.Commit()) {
    state.SkipWithError("commit failed");
    return;
  }
  for (auto _ : state) {
    std::string value = bench.store().GetString("Table7");
    // Keeps the compiler from dropping a value that nothing else uses.
    benchmark::DoNotOptimize(value.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kEntrySize));
}
BENCHMARK(BM_ReadOneEntry100KB)->Unit(benchmark::kMicrosecond);

}  // namespace
