#include "generated_city.h"

#include "engine/awards/awards.h"
#include "engine/engine.h"
#include "engine/model/game_state.h"
#include "engine/ui/dialog.h"
#include "support/containers.h"

#include <benchmark/benchmark.h>

namespace city::bench {
namespace {

// Large inputs, each beside the same work at a tenth of its size. Per item the full size may cost at most twice the
// tenth: work that grows with its input gives about 1, work that grows with its square 10.

constexpr int storage_items = 20'000;
constexpr int awards_shown = 4'000;
constexpr double most_growth = 2;

/// The seconds per item of each work at each size measured so far in this run, so that the row of the full size can
/// compare itself with the row of the tenth, which runs before it.
std::map<std::string, std::map<std::int64_t, double>, std::less<>>& per_item_seconds()
{
    static std::map<std::string, std::map<std::int64_t, double>, std::less<>> measured;
    return measured;
}

void report_per_item(benchmark::State& state, std::string_view work, double seconds)
{
    const std::int64_t items = state.range(0);
    const double per_item = seconds / static_cast<double>(state.iterations()) / static_cast<double>(items);
    auto& sizes = per_item_seconds()[std::string(work)];
    sizes[items] = per_item;
    state.counters["us_per_item"] = per_item * 1e6;
    if (const double* tenth = find_in(sizes, items / 10)) {
        const double growth = per_item / *tenth;
        state.counters["per_item_vs_tenth"] = growth;
        if (growth > most_growth)
            state.SetLabel(fmt::format("each item costs {:.1f} times what it does at a tenth", growth));
    }
}

json_value storage_of(std::int64_t items, int quantity)
{
    auto barn = json_value::object();
    for (std::int64_t item = 0; item < items; ++item)
        barn.set(fmt::format("stored_item_{}", item), quantity + static_cast<int>(item % 7));
    return barn;
}

/// The sample city's own state, which costs little of itself, with a storage of that many items.
std::string state_with_storage(std::int64_t items)
{
    json_value state = framework().game_state().initial_state().to_json();
    auto country = json_value(state["country"]);
    country.set("barn", storage_of(items, 1));
    return state.set("country", std::move(country)).dump();
}

/// From the text to a running city.
void load_storage(benchmark::State& state)
{
    const generated_city city;
    const std::string text = state_with_storage(state.range(0));
    double seconds = 0;
    for ([[maybe_unused]] auto each : state) {
        const double time = time_of([&] {
            city.load(text);
            city.next_frame();
        });
        seconds += time;
        state.SetIterationTime(time);
    }
    report_per_item(state, "load_storage", seconds);
}

/// From the text of a server's answer that changes every item of the storage, to the changed city.
void storage_answer(benchmark::State& state)
{
    const generated_city city;
    city.load(state_with_storage(state.range(0)));
    const std::string answer =
        json_value().set("country", json_value().set("barn", storage_of(state.range(0), 2))).dump();
    const state_node before = framework().game_state().save();
    double seconds = 0;
    for ([[maybe_unused]] auto each : state) {
        const double time = time_of([&] {
            const state_node response = state_node::parse("response", answer).value();
            framework().game_state().apply_response(response);
        });
        seconds += time;
        state.SetIterationTime(time);
        framework().game_state().load(before);
    }
    report_per_item(state, "storage_answer", seconds);
}

/// The request to close a window of that many awards, whose pictures then take off; its cells are built before.
void close_awards_window(benchmark::State& state)
{
    const generated_city city;
    awards_controller controller;
    for (std::int64_t index = 0; index < state.range(0); ++index)
        controller.awards_to_show_final.push_back({index % 2 == 0 ? "coins" : "fieldstone", index + 1});
    double seconds = 0;
    for ([[maybe_unused]] auto each : state) {
        const window shown = show_dialog(city_awards_dlg_name, awards_window_params{controller});
        city.driver().settle();
        const double time = time_of([&] { shown.request_close(); });
        seconds += time;
        state.SetIterationTime(time);
        city.driver().wait(2 * ms_per_second);
        if (shown)
            return state.SkipWithError("the window did not close after its flight");
    }
    report_per_item(state, "close_awards_window", seconds);
}

struct size_case {
    std::string_view name;
    void (*work)(benchmark::State&);
    std::string_view items;
    int full_size;
    int rounds;
};

constexpr size_case size_cases[] = {
    {"load_storage", load_storage, "items", storage_items, 20},
    {"storage_answer", storage_answer, "items", storage_items, 20},
    {"close_awards_window", close_awards_window, "rewards", awards_shown, 10},
};

[[maybe_unused]] const bool are_registered = [] {
    for (const size_case& subject : size_cases)
        benchmark::RegisterBenchmark(fmt::format("at_size/{}", subject.name).c_str(), subject.work)
            ->ArgName(std::string(subject.items))
            ->Arg(subject.full_size / 10)
            ->Arg(subject.full_size)
            ->Iterations(subject.rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace
} // namespace city::bench
