// Cost of the store's calls that the game makes during play: the balance is written at every
// change with no save, so one durable integer write must stay well under a frame (target: under
// 200 us median).
//
// Results (medians of --benchmark_repetitions=5, RelWithDebInfo, GCC 12, SQLite 3.40, ext4 on
// a virtual disk, 15 x AMD EPYC 2.4 GHz, 2026-12-23):
//   BM_SetIntDurable      30 us wall, 20 us CPU (includes the automatic checkpoints every
//                         1000 journal pages, which sync the files)
//   BM_GetInt              4.5 us
//   BM_SetStringDurable    7.9 us (the same value each time: the journal barely grows)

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
