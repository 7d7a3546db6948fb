#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "AdStrategy.h"
#include "GameStatistic.h"
#include "JsonLinesAnalyticsSink.h"
#include "ReminderStore.h"

namespace {

std::filesystem::path Folder(const char* name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("services_bench_" + std::to_string(::getpid()) + "_" + name);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// One "tool_used" event from the operation to the line in the file.
void BM_AnalyticsEventWritten(benchmark::State& state) {
  const auto folder = Folder("analytics");
  Zara::Dev::JsonLinesAnalyticsSink sink(folder);
  Dev::Klondike::GameStatistic::sink = &sink;
  for (auto _ : state) Dev::Klondike::GameStatistic::LogUseHint();
  Dev::Klondike::GameStatistic::sink = nullptr;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_AnalyticsEventWritten);

// The last reminder of a refresh: the store rewritten whole with 65 reminders, synced to
// the disk and renamed over the old one.
void BM_ReminderScheduled(benchmark::State& state) {
  const auto folder = Folder("reminders");
  Zara::Dev::ReminderStore store(folder);
  Zara::Dev::ScheduledNotification reminder;
  reminder.title = "Solitaire";
  reminder.text = "The cards are waiting";
  reminder.data = R"({"from_notification":true,"notification_msg_id":1})";
  for (int i = 0; i < 64; ++i) store.Schedule(reminder);
  for (auto _ : state) {
    store.Schedule(reminder);
    state.PauseTiming();
    store.CancelAll();
    for (int i = 0; i < 64; ++i) store.Schedule(reminder);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReminderScheduled)->Iterations(5)->Unit(benchmark::kMillisecond);

// The ad rules' work of every frame and the app-open question of a return.
void BM_AdRulesFrame(benchmark::State& state) {
  Dev::Klondike::AdStrategy ads;
  for (auto _ : state) {
    ads.Update(1.0f / 60.0f);
    benchmark::DoNotOptimize(ads.CanShowOpenAd());
  }
}
BENCHMARK(BM_AdRulesFrame);

}  // namespace
