#include "ui_common/conveyor/assembly_page.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/commands/command_processor.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/default_actions.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"

#include <cmath>

namespace city::conveyor {

void assembly_page::show_coins_label(
    const widget& label, std::string_view key, std::string_view default_text, amount coins)
{
    label.set_label_data({ui_utils::get_device_texture_name("coins_standard_icon")},
        replace_fields(tr(key, default_text), {{"value", framework().formats().format_digit_grouping(coins)}}));
}

void assembly_page::show_accelerate_label(const widget& label, std::string_view key, amount price)
{
    label.set_label_data({ui_utils::get_device_texture_name("price_bucks_icon")},
        replace_fields(tr(key, "Accelerate {coins_icon} {value}"), {{"value", price}}));
}

void assembly_page::hide_frame_balance() const
{
    if (const metro_style_window frame = parent_widget()) {
        frame.find_child("metro_style_balance_widget").hide();
        frame.find_child("you_have_label").hide();
    }
}

std::vector<const object_info*> assembly_page::consumed_items(const object_info& contract)
{
    std::vector<const object_info*> items;
    for (const std::string& type_name : contract.facet<chain_contract>().consume_items)
        if (const object_info* item = find_info(type_name))
            items.push_back(item);
    return items;
}

void assembly_page::create_cells(int count, std::string_view cell_layout)
{
    for (int number = 1; number <= count; ++number) {
        const widget place = find_child("cell_" + to_text(number));
        if (!place)
            continue;
        const rectangle rect{0, 0, place.rect().width, place.rect().height};
        const widget cell = place.create_child(rect);
        framework().json_ui_manager().build_from_resource(cell_layout, cell);
        cell.set_rect(rect);
        m_cells.push_back(cell);
    }
}

void assembly_page::lead_to_tagged_object(const widget& button, std::string quest_tag)
{
    button.set_action([tag = std::move(quest_tag)] {
        const game_object* found = framework().quests_processor().find_object_on_field_by_quest_tag(tag);
        if (!found)
            return;
        framework().windows().close_all_modals();
        framework().scene_view().focus_on_object(*found, true);
    });
}

void assembly_page::fill_put_button(const object_info& contract, callback put) const
{
    find_child("time_label").set_caption(framework().formats().format_time_as_flash(to_seconds(contract.stage_length)));
    find_child("experience_label")
        .set_caption(to_text(misc_functions::get_object_states_value(contract, "pick", "exp")));
    const std::string required = misc_functions::check_requires_and_return_required(contract);
    if (!required.empty()) {
        action_button().set_button_type(city_theme_button_type::gray_buy).set_action([required] {
            framework().dialogs().show_object_required_dialog(
                city_shop_result_need_required_building_upgrade, required);
        });
        return;
    }
    const game_object* object = get_object();
    const rule_verdict verdict = object ? ask_put_action(*object, load_params(contract)) : rule_verdict{false};
    action_button()
        .set_button_type(city_theme_button_type::none)
        .set_active(verdict || verdict.is_refused_as(refusal_kind::money_short))
        .set_action(std::move(put));
}

vorn_action_params assembly_page::load_params(const object_info& contract)
{
    vorn_action_params params;
    params.contract_type_name = contract.type_name;
    return params;
}

void assembly_page::load_contract(game_object& object, const object_info& contract, callback on_put)
{
    const vorn_action_params params = load_params(contract);
    const rule_verdict verdict = ask_put_action(object, params);
    if (verdict.is_refused_as(refusal_kind::money_short))
        return void(framework().dialogs().show_not_enough_coins_dialog());
    // The object has changed since the page was drawn: the page shows what it takes now.
    if (!verdict)
        return update_data();
    lock_action_button();
    const auto accepted = guard([this, on_put = std::move(on_put)] {
        call_if_set(on_put);
        unlock_action_button();
        update_data();
    });
    const auto refused = guard([this] {
        unlock_action_button();
        update_data();
    });
    framework().scene_view().use_action(object, action_load_single_contract, params, accepted, refused);
}

void assembly_page::force_contract(const game_object& object)
{
    vorn_command command = vorn_force_contract_command(object.id(), game().room_id);
    command.append_complete_callback(guard([this] {
        if (m_progress) {
            find_child("time_to_end").hide();
            m_progress.force_progress();
            return;
        }
        update_data();
        unlock_action_button();
    }));
    command.append_error_callback(guard([this] { unlock_action_button(); }));
    lock_action_button();
    schedule(std::move(command));
}

void assembly_page::pick_product(game_object& object, callback on_picked)
{
    framework().scene_view().use_action(object, action_pick, {},
        [on_picked = std::move(on_picked)] {
            call_if_set(on_picked);
            framework().scene_view().reset_selected_object();
            framework().windows().close_all_modals();
        },
        {});
}

assembly_page::counted_work assembly_page::work_of(const game_object& object, double speed)
{
    return {.contract = object.scripting_object().get_contract_id(),
        .ends_at = game().get_server_time_msec() + game().time_left(object.process_end),
        .speed = speed};
}

assembly_page::work_reading assembly_page::read_work(const game_object& object) const
{
    return {.left = game().time_left(object.process_end)};
}

void assembly_page::count_work(const game_object& object, millis left, double speed)
{
    const counted_work work = work_of(object, speed);
    // A refusal that brings back work which the page no longer showed leaves the game that never sent the refused
    // command, whose page read the work at the countdown's start, at the page's opening or the reading that first
    // found it, and has stepped it at its speed since: the work it counts where the refused command came after that
    // reading, as a booster from elsewhere that held since waits for the page's next refresh, else the work as the
    // records now give it.
    const command_processor& commands = framework().cmd_processor();
    if (commands.is_landing_refusal()) {
        if (m_counted && m_counted->contract == work.contract && commands.refusal_landing() > m_read_after)
            return restep_counted();
        return recount_work(object, {.left = left, .speed = speed});
    }
    if (m_counted == work)
        return m_countdown.set_speed(speed);
    m_counted = m_heard = work;
    start_countdown(left, speed);
}

void assembly_page::restep_counted()
{
    const auto [steps, stepped_at] = steps_at_speed(m_counted->speed);
    m_countdown.restep(m_counted_left - steps * ms_per_second, m_counted->speed, steps);
    m_stepped_at = stepped_at;
}

void assembly_page::forget_counted_work()
{
    m_counted.reset();
    start_countdown(0, 1);
}

void assembly_page::start_countdown(millis left, double speed)
{
    m_countdown.start(left, speed);
    m_counted_left = left;
    m_stepped_at = m_counted_from = game().get_server_time_msec();
    m_read_after = framework().cmd_processor().last_serial();
    m_timer_runs.clear();
    m_folded.reset();
    m_last_run.reset();
}

std::pair<long long, millis> assembly_page::steps_at_speed(double speed) const
{
    // The countdown's own steps replayed over the runs: the first run sets the rhythm, and a run takes one step once
    // past its step's end.
    folded_runs counted = m_folded.value_or(folded_runs{.stepped_at = m_counted_from});
    if (m_folded)
        counted.replay.set_speed(speed);
    else
        counted.replay.start(0, speed);
    counted.replay_over(m_timer_runs);
    return {counted.steps, counted.stepped_at};
}

void assembly_page::fold_timer_runs()
{
    if (framework().cmd_processor().is_open_through(m_read_after))
        return;
    if (!m_folded) {
        m_folded.emplace(folded_runs{.stepped_at = m_counted_from});
        m_folded->replay.start(0, m_counted ? m_counted->speed : 1);
    }
    m_folded->replay_over(std::exchange(m_timer_runs, {}));
}

void assembly_page::folded_runs::replay_over(const std::vector<timer_runs>& kept)
{
    for (const timer_runs& runs : kept)
        for (long long number = 0; number < runs.count; ++number) {
            const millis run = runs.first + number * runs.gap;
            if (replay.step(run)) {
                ++steps;
                stepped_at = run;
            }
        }
}

void assembly_page::recount_work(const game_object& object, const work_reading& work)
{
    const double step = static_cast<double>(ms_per_second) / work.speed;
    const auto since = static_cast<double>(game().get_server_time_msec() - m_counted_from);
    const auto [steps, stepped_at] = steps_at_speed(work.speed);
    const double stepped = static_cast<double>(steps) * step;
    m_countdown.restep(work.left + to_whole(std::round((since - stepped) * work.speed)), work.speed, steps);
    m_stepped_at = stepped_at;
    m_counted = m_heard = work_of(object, work.speed);
}

bool assembly_page::step_countdown(millis tick)
{
    // A countdown behind its time catches up a step a run: a run at the moment of the last one, which turns that take
    // no time bring as often as a change to the game settles, steps nothing.
    const millis now = game().get_server_time_msec();
    if (now == m_last_run)
        return false;
    m_last_run = now;
    if (m_timer_runs.empty() || !m_timer_runs.back().extend(now))
        m_timer_runs.push_back({.first = now});
    fold_timer_runs();
    if (!m_countdown.step(tick))
        return false;
    m_stepped_at = now;
    return true;
}

double assembly_page::seconds_left_drawn() const
{
    const millis since_step = game().get_server_time_msec() - m_stepped_at;
    return to_seconds(std::max<millis>(m_countdown.left() - since_step, 0));
}

amount assembly_page::drawn_force_price(const game_object& object) const
{
    return object.scripting_object().get_contract_force_cost_at(m_stepped_at);
}

void assembly_page::start_animation_progress(millis left, millis whole)
{
    find_child("time_to_end").show();
    if (!m_progress)
        return;
    find_child("progress_contener_widget").show();
    m_progress.set_current_progress_time(whole - left)
        .set_all_progress_time(whole)
        .set_finish_callback([this] { refresh_if_state_changed(); })
        .start_animation();
}

void assembly_page::notify_callback(const notification& event)
{
    if (!event.is(events::country_state_changed) || !view())
        return;
    const game_object* object = get_object();
    if (!object)
        return;
    if (object->object_state != m_object_state)
        return update_data();
    if (!m_counted || object->object_state != object_state_working)
        return;
    const counted_work work = work_of(*object, read_work(*object).speed);
    const std::optional<counted_work> heard = std::exchange(m_heard, work);
    // A step drawn while a change from elsewhere was on the work priced that change: a refusal that brings back the
    // work that the countdown counts brings back the price that the step drew in a game without the change.
    if (*m_counted == work)
        return draw_stepped_price();
    // Other work the page reads at its own refreshes only, as a booster that holds shows from the next one on. A
    // refusal that changes the work of a command sent before the countdown's reading leaves the game that never sent
    // it, whose page read the work as the records now give it: work of the same contract is counted as if it had run
    // so since the countdown started, in its rhythm. One sent after that reading took nothing back from what the page
    // counts.
    const command_processor& commands = framework().cmd_processor();
    if (!commands.is_landing_refusal() || commands.refusal_landing() > m_read_after || heard == work)
        return;
    if (m_counted->contract == work.contract)
        recount_work(*object, read_work(*object));
    update_data();
}

void assembly_page::refresh_if_state_changed()
{
    const game_object* object = get_object();
    if (object && object->object_state != m_object_state)
        update_data();
}

} // namespace city::conveyor
