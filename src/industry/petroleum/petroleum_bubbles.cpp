/*
 * Fills the map bubbles of the petroleum buildings: pumping station, drilling station, pipe,
 * reserve terminal and storage. Each set_content first loads its layout, which also starts a fresh
 * stack for the new view, and gives up if the object no longer exists. After that it shows, fills,
 * adds or removes sections according to the building's state. The pumping station and the reserve
 * terminal also start a countdown there, which their on_timer steps to refresh the time. A forced
 * pumping goes through a purchase at the price that the bubble last showed.
 */
#include "industry/petroleum/petroleum_bubbles.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/industry/petroleum.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/type_build.h"
#include "engine/module.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "industry/petroleum/petroleum_api.h"
#include "industry/petroleum/petroleum_pump_cmds.h"
#include "industry/petroleum/petroleum_pumping_station_page.h"
#include "ui_common/price_labels.h"

#include <cmath>

namespace city::industry {
namespace {

constexpr double seconds_per_hour = 3600;

std::string compact(amount number)
{
    return framework().formats().format_digit_compact(number);
}

} // namespace

game_object* petroleum_bubble::load(std::string_view layout)
{
    load_content(layout);
    // Replaces the stack of any earlier load, so that it works on the view just loaded; hence load
    // comes before everything that lists widgets. The object returned may be null, which callers
    // check.
    m_stack.emplace(view(), m_shift);
    return get_object();
}

bubble_stack& petroleum_bubble::stack()
{
    if (!m_stack)
        m_stack.emplace(view(), m_shift);
    return *m_stack;
}

void petroleum_bubble::show_caption(const game_object& object, bool stage_name)
{
    const object_info& info = object.info();
    stack().add(find_child("caption").set_caption(stage_name ? info.stage_name() : info.description));
}

void petroleum_bubble::fill_progress(
    const widget& bar, std::optional<amount> count, std::optional<amount> maximum) const
{
    // With either number unknown, the bar and its label stay as the layout has them, and the bar
    // is not shown.
    if (!count || !maximum)
        return;
    bar.set_range(0, static_cast<double>(*maximum)).set_pos(static_cast<double>(*count)).show();
    find_child("progress_label")
        .set_caption(replace_fields(tr("*CityPetroleumBaseProgressLabel", "{value1} / {value2}"),
            {{"value1", compact(*count)}, {"value2", compact(*maximum)}}));
}

void petroleum_bubble::fill_store_progress(std::optional<amount> count, std::optional<amount> maximum)
{
    const widget background = find_child("background");
    if (!background)
        return;
    stack().add(background.show());
    // A full store uses a bar widget of its own: 500 of 500 fills max_progress, 499 of 500 fills
    // progress. Unknown numbers count as not full, and fill_progress then leaves the bar alone.
    const bool is_full = count && maximum && *count >= *maximum;
    fill_progress(background.find_child(is_full ? "max_progress" : "progress"), count, maximum);
}

void petroleum_bubble::set_upgrade_button(const game_object& object)
{
    const widget button = find_child("upgrade_button");
    // Without a production of the buildsite kind the button is taken out of the stack and gets no
    // action.
    if (!object.scripting_object().is_buildsite_produce())
        return void(stack().remove(button));
    button.set_action([this] { use_action(action_show_metro_style, {.str_value = "apply"}); });
}

void petroleum_bubble::list_and_show(const widget& section)
{
    if (!section)
        return;
    stack().add(section);
    stack().vertical_size_correction(section.show(), true);
}

void petroleum_pumping_station_bubble::set_content()
{
    const game_object* station = load("petroleum_pumping_station_bubble");
    if (!station)
        return;
    // Stays empty when the text is no number, and the production button is then removed further
    // down.
    m_throughput = to_number(station->info().facet<pumping_info>().throughput);
    // Started before show_working, which writes the seconds left into the timer.
    m_countdown.start(game().time_left(station->process_end));
    show_caption(*station, true);

    const bool is_working = station->object_state == object_state_working;
    if (is_working)
        show_working(*station);
    else
        stack().insert(find_child("standby_widget"));
    set_production_and_upgrade(*station, is_working);
}

void petroleum_pumping_station_bubble::show_working(const game_object& station)
{
    const auto* pumping = station.facet<pumping_state>();
    if (const widget state = find_child("state_widget")) {
        // The section is inserted even without a pumping state; only its bar then remains
        // unfilled.
        if (pumping)
            fill_progress(state.find_child("progress"), pumping->pumped_by_now(station), pumping->oil_count);
        stack().insert(state);
    }
    if (const widget timer = find_child("timer_widget")) {
        timer.find_child("timer").set_time(m_countdown.seconds_left());
        stack().insert(timer);
    }
    if (const widget force = find_child("force")) {
        // Also stores the price in m_force_cost, which a press of the button then uses, so the
        // price is set before the action.
        show_force_cost(force_pump_cost(station));
        force.set_action([this] { on_force_pressed(); });
        stack().insert(force);
    }
}

void petroleum_pumping_station_bubble::set_production_and_upgrade(const game_object& station, bool is_working)
{
    const widget production = find_child("production");
    // Choosing oil makes sense only for a station that has a throughput and is not pumping
    // already; otherwise the button goes.
    if (!m_throughput || is_working)
        stack().remove(production);
    else
        production.set_action([this] {
            use_action(action_show_metro_style, {.str_value = std::string(petroleum_pumping_station_page::code)});
        });

    const widget upgrade = find_child("upgrade");
    upgrade.set_action([this] { use_action(action_choose_material, create_action_params()); });
    // With nothing left to upgrade to, the production button moves into the place of the upgrade
    // button. Its own removal has to be settled above, because its visibility is read here.
    if (station.info().produce.empty()) {
        stack().remove(upgrade);
        if (production.visible())
            production.set_rect(upgrade.rect());
    }
    // The label says "Build" only for a construction that is not an improvement. Either condition
    // failing makes it "Improve".
    const bool is_construction =
        !station.scripting_object().is_improve() && get_type_build(station.info()) == vorn_type_building::constraction;
    // The key's letter after "Building" is a Cyrillic capital Es.
    upgrade.find_child("upgrade_label")
        .set_caption(is_construction ? tr("*BuildingСonstruction", "Build") : tr("*BuildingUpgrade", "Improve"));
}

void petroleum_pumping_station_bubble::show_force_cost(amount cost)
{
    // Remembered as the price the player sees, so that a purchase can be held against it even if
    // the real cost has changed since.
    m_force_cost = cost;
    show_force_price(find_child("force").find_child("force_label"), m_force_cost, "Force  {tb_icon}{value}");
}

void petroleum_pumping_station_bubble::on_force_pressed()
{
    const game_object* station = get_object();
    if (!station)
        return;
    // The callbacks below may run after the station is gone, so they carry its id and look it up
    // or price it anew.
    const object_id id = station->id();
    // Gets both the shown price and a way to compute the current one. The callbacks that touch
    // this bubble are wrapped in guard, while the purchase itself captures only the id and the
    // wrapped hide.
    ui_utils::show_buy_at_shown_price(
        m_force_cost, [id] { return force_pump_cost_of(id); },
        [id, hide = guard([this] { hide_bubble(); })] {
            conlog("[petroleum_pumping_station_bubble::on_force_button_pressed]");
            game_object* forced = find_object(id);
            if (!forced)
                return;
            // The pump command travels as a delayed command inside the action's parameters, aimed
            // at the station's position. The bubble is hidden only after the action has been
            // handed over; if the station has vanished, neither happens.
            vorn_action_params params;
            params.point = forced->position;
            params.set_delayed_command(create_petroleum_force_pump_cmd(id));
            framework().scene_view().get_tool_context().use_action(
                *forced, action_delayed_command, params, {}, {}, true);
            hide();
        },
        guard([this, id] { show_force_cost(force_pump_cost_of(id)); }), station->info().description);
}

void petroleum_pumping_station_bubble::on_timer(millis tick)
{
    const game_object* station = get_object();
    // The time and the bar are redrawn only when the countdown reports a step, not on every timer
    // call.
    if (!station || !m_countdown.step(tick))
        return;
    find_child("timer_widget").find_child("timer").set_time(m_countdown.seconds_left());
    // The pumped amount is computed anew for the present moment, so the bar moves together with
    // the time.
    if (const auto* pumping = station->facet<pumping_state>())
        fill_progress(
            find_child("state_widget").find_child("progress"), pumping->pumped_by_now(*station), pumping->oil_count);
}

void petroleum_drilling_station_bubble::set_content()
{
    const game_object* drilling = load("petroleum_drilling_station_bubble");
    if (!drilling)
        return;
    show_caption(*drilling, false);
    // The label counts whole drilling cycles in an hour: a cycle of 90 seconds gives 40, one of 7
    // seconds gives 514, the fraction being dropped. The length is held in milliseconds and
    // converted before the division.
    if (const widget background = find_child("background")) {
        stack().add(background.show());
        // A station without a cycle length keeps the label as laid out.
        if (const millis cycle = drilling->info().stage_length; cycle > 0)
            background.find_child("label").set_caption(
                replace_fields(tr("*PassengersProductivityPropertyStringNew", "+{value} per hour"),
                    {{"value", compact(to_whole(std::floor(seconds_per_hour / to_seconds(cycle))))}}));
    }
    set_upgrade_button(*drilling);
}

void petroleum_pipe_buildsite_bubble::set_content()
{
    const game_object* part = load("petroleum_pipe_buildsite_bubble");
    if (!part)
        return;
    show_caption(*part, true);
    const std::string& throughput = part->info().facet<pumping_info>().throughput;
    // An empty throughput text means something other than an unreadable one: it shows the section
    // for a completed build and returns, so the upgrade button below is not touched.
    if (throughput.empty())
        return list_and_show(find_child("complete_build_section"));

    // A throughput that is no number, or none, shows neither section.
    if (const std::optional<double> rate = to_number(throughput); rate && *rate > 0) {
        // The rate is per second and the label per hour, rounded down: 0.0101 becomes 36.36 and
        // shows as 36.
        list_and_show(find_child("throughput_section"));
        find_child("throughput_label")
            .set_caption(replace_fields(tr("*CityOilProductivityPerHourLabel", "{custom_icon} {value} per hour"),
                {{"value", to_whole(std::floor(*rate * seconds_per_hour))}}));
    }
    const widget upgrade = find_child("upgrade_button");
    // Both conditions are needed: a part that has a further stage but cannot be improved at
    // present gets no button action.
    if (part->scripting_object().is_buildsite_produce() && is_can_be_improved(*part)) {
        stack().insert(upgrade);
        upgrade.set_action([this] { use_action(action_show_metro_style, {.str_value = "apply"}); });
    }
}

void petroleum_reserve_terminal_bubble::set_content()
{
    const game_object* terminal = load("petroleum_reserve_terminal_bubble");
    if (!terminal)
        return;
    show_caption(*terminal, false);
    const auto* store = terminal->facet<resource_store_state>();
    // Without a store state both numbers stay unknown; the background then appears without a
    // filled bar, and the timer part below is skipped.
    const std::optional<amount> count = store ? store->resource_count : std::nullopt;
    const std::optional<amount> capacity = store ? store->resource_capacity : std::nullopt;
    fill_store_progress(count, capacity);

    const game_object* drilling = get_petroleum_drilling_station();
    // The terminal is filled by the drilling station, so the time shown is that of the drilling's
    // process, not of the terminal. Without a drilling station, or with a capacity that is unknown
    // or 0, neither section appears.
    if (drilling && capacity && *capacity > 0) {
        m_countdown.start(game().time_left(drilling->process_end));
        // With a capacity of 200, a count of 150 shows the time to the next oil and a count of 200
        // the full state instead. An unknown count is taken as 0 and so shows the timer.
        if (*capacity > count.value_or(0)) {
            list_and_show(find_child("timer_widget"));
            // Kept so that on_timer can change the text without searching the view again.
            m_timer = find_child("timer_widget").find_child("timer");
            m_timer.set_caption(time_text(m_countdown.seconds_left()));
        } else {
            list_and_show(find_child("state_widget"));
        }
    }
    set_upgrade_button(*terminal);
}

void petroleum_reserve_terminal_bubble::on_timer(millis tick)
{
    // The countdown is stepped only while the terminal exists, and the text changes only when a
    // step is reported.
    if (!get_object() || !m_countdown.step(tick))
        return;
    m_timer.set_caption(time_text(m_countdown.seconds_left()));
}

std::string petroleum_reserve_terminal_bubble::time_text(double seconds) const
{
    // Once the drilling's time has passed, the time shows 0 until the next cycle begins.
    return replace_fields(tr("*CityPetroleumAfterTime", "in {value}"),
        {{"value", framework().formats().format_time_as_flash(std::max(seconds, 0.0))}});
}

void petroleum_storage_bubble::set_content()
{
    const game_object* storage = load("petroleum_storage_bubble");
    if (!storage)
        return;
    show_caption(*storage, true);
    // Uses the same store state and bars as the reserve terminal, but without a countdown.
    const auto* store = storage->facet<resource_store_state>();
    fill_store_progress(store ? store->resource_count : std::nullopt, store ? store->resource_capacity : std::nullopt);
    set_upgrade_button(*storage);
}

void register_petroleum_bubbles(module_registry& modules)
{
    // Each bubble is registered under the same name as the layout that its set_content loads.
    modules.add<petroleum_pumping_station_bubble>("petroleum_pumping_station_bubble");
    modules.add<petroleum_drilling_station_bubble>("petroleum_drilling_station_bubble");
    modules.add<petroleum_pipe_buildsite_bubble>("petroleum_pipe_buildsite_bubble");
    modules.add<petroleum_reserve_terminal_bubble>("petroleum_reserve_terminal_bubble");
    modules.add<petroleum_storage_bubble>("petroleum_storage_bubble");
}

} // namespace city::industry
