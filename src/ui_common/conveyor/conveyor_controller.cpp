#include "ui_common/conveyor/conveyor_controller.h"

#include "core/ui_dialogs.h"
#include "engine/commands/command_processor.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"
#include "ui_common/conveyor/conveyor_contract_cmds.h"
#include "ui_common/conveyor/remove_contract_dlg.h"

#include <algorithm>
#include <iterator>

namespace city::conveyor {
namespace {

void show_wait_force_action_msg()
{
    framework().dialogs().show_message_box({
        .dlg_text = tr("*CityMilitaryProductionWaitForceComplete", "Wait force complete"),
    });
}

} // namespace

std::optional<contract_picture> picture_of_contract(const widget& cell)
{
    const widget texture = cell.find_child("contract_texture");
    if (!texture)
        return std::nullopt;
    return contract_picture{texture.screen_rect(), texture.texture_name()};
}

conveyor_controller::conveyor_controller(const hosted_module& owner, callback update_content, callback close_owner)
    : m_owner(owner), m_refresh(owner.guard(std::move(update_content))),
      m_close_owner(owner.guard(std::move(close_owner)))
{
}

void conveyor_controller::read(const game_object* object)
{
    m_line = object ? conveyor_line(*object) : conveyor_line();
    // A redraw that follows a change of the state shows the prices as of the owner's own reading while the line stands
    // as then read, as a game without that change shows them; a line that the change has moved on is priced as of now,
    // and a take-back that brings the line back to what it was before such a change prices it as of then again. A
    // command of the owner's own that is refused gives back the reading it was sent from, with its moment, where the
    // refusal brings the line back to it.
    // The owner's own reading while changes are unanswered keeps the lines that they brought the queue from: had one
    // of them never been sent, this reading would have found the line as it stood before it, so a take-back that
    // brings the line back there prices it as of this reading too.
    // What a refused change brought is gone: a line that the changes after it, run again, come to without it is
    // priced as of the newest of them that had brought a line of its own, as a game that never sent it read it then.
    const command_processor& commands = framework().cmd_processor();
    const auto brought_by = commands.newest_kept_change();
    std::optional<millis> rerun_at;
    if (m_is_following) {
        std::optional<command_processor::change_place> first_refused;
        std::erase_if(m_readings, [&](const timed_reading& kept) {
            const bool is_refused = kept.brought_by && commands.is_refused_change(*kept.brought_by);
            if (is_refused && (!first_refused || *kept.brought_by < *first_refused))
                first_refused = kept.brought_by;
            return is_refused;
        });
        if (first_refused && !m_readings.empty() && m_readings.back().brought_by &&
            *m_readings.back().brought_by > *first_refused)
            rerun_at = m_readings.back().at;
    }
    own_reading now = reading_of(object);
    // A redraw that finds the work ending as before keeps the countdown's steps, as a game without the change that it
    // follows counts on.
    const bool counts_on = m_is_following && m_counted && m_counted->id == now.id &&
        m_counted->work_ends_at == now.work_ends_at;
    m_counted = counted_work{now.id, now.work_ends_at};
    if (m_taken_back && now == m_taken_back->line) {
        m_readings.assign(1, *m_taken_back);
    } else if (!m_is_following) {
        const millis at = game().get_server_time_msec();
        // The end of a forced fill is the force's own doing: a game that never sent it reads nothing then.
        if (!std::exchange(m_is_forced_fill_shown, false))
            m_own_reading_at = at;
        if (!framework().cmd_processor().is_keeping_changes())
            m_readings.clear();
        std::erase_if(m_readings, [&](const timed_reading& kept) { return kept.line == now; });
        for (timed_reading& kept : m_readings)
            kept.at = at;
        m_readings.push_back({std::move(now), at, brought_by});
    } else if (const auto seen = std::ranges::find(m_readings, now, &timed_reading::line); seen != m_readings.end()) {
        m_readings.erase(std::next(seen), m_readings.end());
    } else {
        m_readings.push_back({std::move(now), rerun_at.value_or(game().get_server_time_msec()), brought_by});
    }
    if (counts_on)
        m_timer.count_on();
    else
        m_timer.restart(m_line.process_end());
    m_offered_puts.clear();
    m_offered_picks.clear();
}

conveyor_controller::own_reading conveyor_controller::reading_of(const game_object* object)
{
    if (!object)
        return {};
    return {.id = object->id(),
        .queue = get_contract_queue(*object),
        .work_ends_at = game().get_server_time_msec() + game().time_left(object->process_end)};
}

bool conveyor_controller::begin_refresh()
{
    if (m_timer.is_force_progress_animation())
        return false;
    set_lock_interface(false);
    return true;
}

void conveyor_controller::follow_state(const callback& redraw)
{
    const bool was_locked = m_lock_interface;
    m_is_following = true;
    redraw();
    m_is_following = false;
    m_lock_interface = was_locked;
}

bool conveyor_controller::check_interface_is_locked() const
{
    if (m_lock_interface && m_timer.is_force_progress_animation())
        show_wait_force_action_msg();
    return m_lock_interface;
}

bool conveyor_controller::offers_put(std::string_view type_name, std::string_view boost)
{
    const game_object* object = m_line.current_object();
    if (!object)
        return false;
    auto key = std::pair(std::string(type_name), std::string(boost));
    // Each cell asks as it is drawn; the rules answer once for each contract until the line is read again.
    if (const auto known = m_offered_puts.find(key); known != m_offered_puts.end())
        return known->second;
    const rule_verdict verdict = ask_put(type_name, object->id(), game().room_id, boost);
    // Short of coins the press leads to the shop; with the queue full it only tells the tutorial.
    return m_offered_puts[std::move(key)] = verdict || verdict.is_refused_as(refusal_kind::money_short) ||
        verdict.is_refused_as(refusal_kind::limit_reached);
}

void conveyor_controller::put_contract(std::string_view type_name, callback on_put, std::string_view boost)
{
    tutorial().fire_event("buy_button:touch");
    const game_object* object = m_line.current_object();
    if (check_interface_is_locked() || !object || m_line.is_full() || !find_info(type_name))
        return;
    const rule_verdict verdict = ask_put(type_name, object->id(), game().room_id, boost);
    if (verdict.is_refused_as(refusal_kind::money_short))
        return void(framework().dialogs().show_not_enough_coins_dialog());
    // The line has changed since it was drawn: the refresh shows what it takes now.
    if (!verdict)
        return m_refresh();
    // Refused, the put leaves the page as if it had never been sent: the refresh gives it back.
    send(vorn_put_command(type_name, object->id(), game().room_id, boost),
        on_put ? m_owner.guard([on_put = std::move(on_put), refresh = m_refresh] {
            on_put();
            refresh();
        })
               : m_refresh,
        m_refresh);
}

void conveyor_controller::force_contract(int index, std::string_view product)
{
    const auto forced = m_line.contract_at(index);
    if (check_interface_is_locked() || !m_line.current_object() || !forced)
        return;
    const auto price_now = m_owner.guard_or(amount{0}, [this] { return m_line.force_cost(); });
    ui_utils::show_buy_at_shown_price(drawn_force_cost(), price_now,
        m_owner.guard([this, index] { on_force_button_pressed(index); }), m_refresh, product);
}

void conveyor_controller::on_force_button_pressed(int index)
{
    const game_object* object = m_line.current_object();
    if (!object || m_timer.is_force_progress_animation())
        return;
    // The contract may have ended while the player made up their mind; the next one has a price of its own.
    if (find_last_contract(get_contract_queue(*object), queue_contract_state::work) != index)
        return;
    m_timer.force_progress();
    m_is_forced_fill_shown = true;
    // Refused, the force leaves the page as if it had never been sent: its bar stops running to the end, where it would
    // redraw the page as of then, and the refresh gives the page back.
    send(vorn_force_contract_command(object->id(), game().room_id), m_refresh, m_owner.guard([this] {
        m_timer.stop_forced_progress();
        m_is_forced_fill_shown = false;
        m_refresh();
    }));
}

void conveyor_controller::remove_contract(int index)
{
    const game_object* object = m_line.current_object();
    const auto removed = m_line.contract_at(index);
    if (check_interface_is_locked() || !object || !removed)
        return;
    show_dialog(m_remove_dialog.empty() ? military_remove_contract_dlg : m_remove_dialog,
        remove_contract_params{.m_current_object_id = object->id(),
            .m_idx = index,
            .m_contract_type_name = removed->contract.type_name,
            .m_cost = static_cast<double>(removed->contract.cost_buy_game) / 2,
            .m_object_info = &removed->product,
            .m_ok_callback = m_refresh,
            .m_error_callback = given_back(m_refresh),
            .m_end_callback = m_close_owner,
            .m_theme = m_remove_theme});
}

bool conveyor_controller::offers_pick(int index, std::string_view military_up_ids)
{
    const game_object* object = m_line.current_object();
    const auto picked = m_line.contract_at(index);
    if (!object || !picked)
        return false;
    auto key = std::pair(index, std::string(military_up_ids));
    if (const auto known = m_offered_picks.find(key); known != m_offered_picks.end())
        return known->second;
    const rule_verdict verdict =
        ask_military_pick(object->id(), game().room_id, index, picked->contract.type_name, military_up_ids);
    return m_offered_picks[std::move(key)] = verdict || verdict.is_refused_as(refusal_kind::limit_reached);
}

void conveyor_controller::pick_contract(
    int index, std::string_view military_up_ids, callback on_picked, callback on_refused)
{
    const game_object* object = m_line.current_object();
    const auto picked = m_line.contract_at(index);
    if (!object || !picked)
        return;
    // The line has changed since it was drawn: the refresh shows what it takes now.
    if (!ask_military_pick(object->id(), game().room_id, index, picked->contract.type_name, military_up_ids))
        return m_refresh();
    m_is_picking = true;
    send(create_military_pick_conveyor_contract_cmd(object->id(), index, picked->contract.type_name, military_up_ids),
        m_owner.guard([this, on_picked = std::move(on_picked)] {
            m_is_picking = false;
            call_if_set(on_picked);
        }),
        m_owner.guard([this, on_refused = std::move(on_refused)] {
            // Refused, the pick leaves the page as if it had never been sent, free to pick again.
            m_is_picking = false;
            set_lock_interface(false);
            if (on_refused)
                on_refused();
            else
                m_refresh();
        }));
}

callback conveyor_controller::given_back(callback on_refused)
{
    return m_owner.guard([this, sent_from = m_readings.empty() ? timed_reading{} : m_readings.back(),
                             on_refused = std::move(on_refused)] {
        // A reading of the owner's own since the command went out read the line that the refusal brings back.
        m_taken_back = sent_from;
        m_taken_back->at = std::max(m_taken_back->at, m_own_reading_at);
        call_if_set(on_refused);
        m_taken_back.reset();
    });
}

void conveyor_controller::send(vorn_command command, callback on_complete, callback on_error)
{
    auto log_error = [window = m_owner.module_name(), name = command.get_command_name(),
                         give_back = given_back(std::move(on_error))] {
        conlog("[{}] {} error_callback", window, name);
        give_back();
    };
    set_lock_interface(true);
    schedule(std::move(command), std::move(on_complete), std::move(log_error));
}

} // namespace city::conveyor
