#include "generated_city.h"

#include "engine/engine.h"
#include "engine/ui/windows.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace city::bench {
namespace {

/// A window as a scenario opens it: the steps before `opening` prepare, and `opening` opens it again each round.
struct window_case {
    std::string_view tag;
    std::string_view scenario;
    std::string_view opening;
};

/// The ten windows that cost most to open in the generated city, cells included, as `city_survey` and these
/// benchmarks found them among all that the scenarios open.
constexpr window_case heavy_windows[] = {
    {"beltway_map_dlg", "transport/ring_road_map.scenario", "tap info_button"},
    {"regional_route_dlg", "transport/route_editor.scenario", "tap-object 960"},
    {"uber_house_info_dlg", "transport/ring_road_map.scenario", "open uber_house_info_dlg"},
    {"uber_house_map_dlg", "map/rapid_collection_houses.scenario", "open uber_house_map_dlg"},
    {"uber_telecom_map_dlg", "map/gsm_towers.scenario", "open uber_telecom_map_dlg"},
    {"petroleum_pumping_up_dlg", "industry/side_windows.scenario", "tap petroleum_pump_up_btn"},
    {"city_map_dlg", "map/friends_city.scenario", "tap map_button"},
    {"new_year_2019_event_dlg", "events/new_year_2019/event_window.scenario", "open show_new_year_2019_dialogs"},
    {"contract_info_dlg", "ui_common/contract_info.scenario", "open show_contract_info"},
    {"research_competition_dlg", "competitions/research/window.scenario", "open research_competition_dlg"},
};

int count_widgets(const widget& root)
{
    int count = 1;
    for (const widget& each : root.children())
        count += count_widgets(each);
    return count;
}

double heap_in_use()
{
    return static_cast<double>(mallinfo2().uordblks);
}

window front_window()
{
    return framework().windows().get_active_modal_dialog();
}

/// The opening with the turns after it, in which the lists build their cells, until the game is quiet.
void open_window(benchmark::State& state, const window_case& subject)
{
    // The first rounds load layouts and let containers find their size.
    constexpr int warm_up_rounds = 100;

    const generated_city city;
    const std::string scenario = fmt::format("scenarios/{}", subject.scenario);
    const std::optional<std::string> opening = city.prepare_until(scenario, subject.opening);
    if (!opening)
        return state.SkipWithError("the scenario has no such step");
    int rounds = 0;
    int widgets = 0;
    double warm_heap = 0;
    for ([[maybe_unused]] auto each : state) {
        std::string failure;
        state.SetIterationTime(time_of([&] {
            try {
                city.play(*opening, scenario);
            } catch (const std::exception& error) {
                failure = error.what();
            }
        }));
        const window opened = front_window();
        if (failure.empty() && opened.tag() != subject.tag)
            failure = fmt::format("the window did not open, but {}", opened.tag());
        if (!failure.empty())
            return state.SkipWithError(failure.c_str());
        widgets = count_widgets(opened);
        opened.end_dialog();
        city.driver().settle();
        if (++rounds == warm_up_rounds)
            warm_heap = heap_in_use();
    }
    state.counters["widgets"] = widgets;
    state.counters["heap_growth_bytes"] = heap_in_use() - warm_heap;
}

[[maybe_unused]] const bool are_registered = [] {
    for (const window_case& subject : heavy_windows)
        benchmark::RegisterBenchmark(fmt::format("open_window/{}", subject.tag).c_str(), open_window, subject)
            ->Iterations(10'000)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
} // namespace city::bench
