#include "generated_city.h"

#include "craft/factories/craft_objects_commands.h"
#include "engine/craft/craft_object_base.h"
#include "engine/model/field.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <unistd.h>

namespace city::bench {
namespace {

/// Of the whole process, so it tells only while nothing else has run.
double resident_megabytes()
{
    malloc_trim(0);
    double all_pages = 0;
    double resident_pages = 0;
    std::ifstream("/proc/self/statm") >> all_pages >> resident_pages;
    return resident_pages * getpagesize() / 1e6;
}

void memory(benchmark::State& state)
{
    for ([[maybe_unused]] auto each : state) {
        const generated_city city;
        state.counters["resident_MB"] = resident_megabytes();
    }
}
BENCHMARK(memory)->Iterations(1)->Unit(benchmark::kMillisecond);

/// What the logic costs a frame in which nothing happens.
void idle_turn(benchmark::State& state)
{
    const generated_city city("include scenarios/competitions/military_competition.steps\n"
                              "include scenarios/craft/airplanes/fleet.steps");
    for ([[maybe_unused]] auto each : state)
        city.next_frame();
}
BENCHMARK(idle_turn)->Unit(benchmark::kMicrosecond);

/// From `schedule` to the changed state. Time passes between the rounds, so each one ages the running timers too.
void craft_put_contract(benchmark::State& state)
{
    constexpr object_id factory_id = 2001;

    const generated_city city("", static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto each : state) {
        game_object& factory = *find_object(factory_id);
        state.SetIterationTime(
            time_of([&] { craft::craft_objects_commands::craft_put_contract(factory, 0, "craft_contract_timber"); }));

        craft_slot& slot = slots_of(factory).get_craft_slots().front();
        if (slot.state() != queue_contract_state::work)
            return state.SkipWithError("the contract was refused");
        slot.set_empty();
        city.next_frame();
    }
}
BENCHMARK(craft_put_contract)
    ->ArgName("further_idle_objects")
    ->Arg(0)
    ->Arg(50'000)
    ->Iterations(5'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

/// From the text to a running city, beside the bare JSON parse of the same text.
void load_state(benchmark::State& state)
{
    const generated_city city;
    const std::string text = generate_state();
    double parsing = 0;
    double loading = 0;
    for ([[maybe_unused]] auto each : state) {
        parsing += time_of([&] { benchmark::DoNotOptimize(json_value::parse(text)); });
        const double time = time_of([&] {
            city.load(text);
            city.next_frame();
        });
        loading += time;
        state.SetIterationTime(time);
    }
    state.counters["times_bare_parse"] = loading / parsing;
}
BENCHMARK(load_state)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace city::bench
