#include "generated_city.h"

#include "engine/engine.h"
#include "engine/model/field.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "headless/finger.h"
#include "headless/widget_path.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace city::bench {
namespace {

struct window_case {
    std::string_view name;
    std::string_view preparation;
    callback open;
};

callback by_tap(std::string_view path)
{
    return [path] { headless::finger::tap(headless::finger::aim_at(headless::require_widget(path))); };
}

callback by_action(std::string_view type_name, vorn_action action, std::string page = "")
{
    return [=] { framework().scene_view().use_action(*field().find_object_by_type_name(type_name), action, {page}); };
}

/// The windows with the most widgets and cells.
std::vector<window_case> heavy_windows()
{
    return {
        {"craft_airplanes", "include scenarios/craft/airplanes/fleet.steps",
            by_action("airplane_swift_6", action_show_custom_dialog)},
        {"craft_orders", "", by_action("airport_terminal_1", action_show_custom_dialog)},
        {"craft_shop", "", by_action("craft_shop_1", action_show_craft_object_dlg)},
        {"craft_shed", "give craft_timber 7\ngive craft_iron 1\ngive craft_copper 2\ngive craft_nails 1",
            by_action("craft_shed_1", action_show_metro_style, "craft_warehouse")},
        {"military_production", "", by_action("ground_factory_1", action_show_military_production)},
        {"military_orders", "", by_action("military_pentagon_1", action_military_orders)},
        {"military_ranks", "include scenarios/military/open_orders.steps", by_tap("rank_button")},
        {"military_top", "include scenarios/competitions/military_competition.steps",
            by_tap("competition_button_military_competition")},
        {"classic_rewards", "include scenarios/competitions/harbour_cup.steps\ntap competition_button_harbour_cup",
            by_tap("gifts_button")},
    };
}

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

/// The opening and the turn after it, in which the lists build their cells.
void open_window(benchmark::State& state, const window_case& subject)
{
    // The first rounds load layouts and let containers find their size.
    constexpr int warm_up_rounds = 100;

    const generated_city city(subject.preparation);
    const window behind = framework().windows().get_active_modal_dialog();
    int rounds = 0;
    int widgets = 0;
    double warm_heap = 0;
    for ([[maybe_unused]] auto each : state) {
        state.SetIterationTime(time_of([&] {
            subject.open();
            city.next_frame();
        }));

        const window opened = framework().windows().get_active_modal_dialog();
        if (opened == behind)
            return state.SkipWithError("the window did not open");
        widgets = count_widgets(opened);
        opened.end_dialog();
        city.next_frame();
        if (++rounds == warm_up_rounds)
            warm_heap = heap_in_use();
    }
    const double growth = heap_in_use() - warm_heap;
    state.counters["widgets"] = widgets;
    state.counters["heap_growth_bytes"] = growth;
}

[[maybe_unused]] const bool are_registered = [] {
    for (const window_case& subject : heavy_windows())
        benchmark::RegisterBenchmark(fmt::format("open_window/{}", subject.name).c_str(), open_window, subject)
            ->Iterations(10'000)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
} // namespace city::bench
