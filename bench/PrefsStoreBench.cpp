// Cost of the store's calls that the game makes during play: the balance is written at every
// change with no save, so one durable integer write must stay well under a frame (target: under
// 200 us median).
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"

namespace {

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
  public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        folder_ = pattern;
        std::string error;
        store_ = platform::PrefsStore::Open(folder_ / "prefs.sqlite3", log_, error);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    platform::PrefsStore* get() { return store_.get(); }

  private:
    std::filesystem::path folder_;
    platform::CapturedLog log_;
    std::unique_ptr<platform::PrefsStore> store_;
};

// Each call is a committed transaction in the write-ahead journal, as the balance writes are.
void BM_SetIntDurable(benchmark::State& state) {
    BenchStore bench;
    if (bench.get() == nullptr) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    int balance = 100000;
    for (auto _ : state) {
        bench.get()->SetInt("GameMoneyForSlot", ++balance);
    }
}
BENCHMARK(BM_SetIntDurable);

void BM_GetInt(benchmark::State& state) {
    BenchStore bench;
    if (bench.get() == nullptr) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    bench.get()->SetInt("GameLevelForSlot", 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.get()->GetInt("GameLevelForSlot", 1));
    }
}
BENCHMARK(BM_GetInt);

void BM_SetStringDurable(benchmark::State& state) {
    BenchStore bench;
    if (bench.get() == nullptr) {
        state.SkipWithError("cannot open a store in the temporary folder");
        return;
    }
    for (auto _ : state) {
        bench.get()->SetString("sysString1", "-8584036228854775808");
    }
}
BENCHMARK(BM_SetStringDurable);

}  // namespace

BENCHMARK_MAIN();
