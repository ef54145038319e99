// The chests manager's action lifecycle: the record, the predicates, the triggers and the timer, the start, the
// expiry and the finish, and the quest panel's button. The slots are in trunk_slots.cpp.

#include "chests/trunk_manager.h"

#include "chests/trunk_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/scriptable_widget.h"
#include "engine/ui/widget.h"

namespace city::chests {
namespace {

void log_line(std::string_view text)
{
    vrblog("general", "[trunk] [trunk_action_manager] {}", text);
}

void fire(event_name name, notification_value value = 0, vorn_call_type call = call_async)
{
    framework().notify_center().fire_event(name, call, std::move(value));
}

// Server time as a double, to compare directly with the start, expiry and finish triggers, which
// are in milliseconds.
double now_msec()
{
    return static_cast<double>(game().get_server_time_msec());
}

bool is_due(double trigger)
{
    // -1 marks a trigger that is not set. Without the first test it would count as long past and
    // be due on every pass.
    return trigger != -1 && trigger <= now_msec();
}

} // namespace

trunk_manager* get_trunk_manager()
{
    // Null both when there is no chests component and when its scripting object is of another
    // class.
    trunks* component = get_trunks();
    return component ? dynamic_cast<trunk_manager*>(component->trunk_scripting) : nullptr;
}

// The engine's entries.

void trunk_manager::parse_game_state(const state_node& state)
{
    if (get_trunks_locked_by_version())
        return;
    // A state that yields no parsed data leaves the record as it was, but the triggers and the
    // checks below still run on it.
    if (const std::optional<json_value> parsed = trunk_parser::parse_data(state))
        update_action_data(parsed->view());
    on_update_data();
    if (is_action_finished()) {
        give_out_opened_chests();
    } else if (is_action_active() && m_detached_arrow) {
        // The action was started while the player was outside the available rooms, so the start is
        // announced again now that a state arrives in one of them. Clearing the flag keeps it to
        // one time.
        on_sucess_start_trunk();
        m_detached_arrow = false;
    }
}

void trunk_manager::parse_server_response(const state_node& state)
{
    // A response is read only while there is no record or the one held came without keys.
    // Otherwise the record held here stands.
    if (!is_held() || !m_has_keys)
        parse_game_state(state);
}

void trunk_manager::update_action_data(json_view parsed)
{
    m_has_keys = !parsed.members().empty();
    chests_record read = read_chests_record(parsed, m_clock, get_finish_time_shift());
    kept_map<std::int64_t, chest_entry>::map_type slots;
    // Positions come from the order in the list: the first chest read gets 1, the second 2.
    for (std::int64_t position = 1; chest_entry & chest : read.chests)
        slots.emplace(position++, std::move(chest));
    // The chests have been moved into the slots above, so only the base part, the editions and
    // times, goes into the action.
    m_action.set(static_cast<chests_action&&>(std::move(read)));
    m_slots.assign(std::move(slots));
}

void trunk_manager::on_timer(millis tick)
{
    // Lets the work through about once a second: after a pass at tick 5000 the mark is 6000, so
    // 6000 is still skipped and 6001 runs.
    if (tick <= m_timer_mark)
        return;
    m_timer_mark = tick + 1000;
    // The triggers only say that something may be due; update_action_state decides from the record
    // what it is.
    if (is_due(m_start_trigger) || is_due(m_expire_trigger) || is_due(m_finish_trigger))
        update_action_state(tick);
    // This trigger is in server seconds, unlike the three above. It is worked out again after the
    // event, or the same chest would be announced on each later pass.
    if (m_opened_trigger != -1 && m_opened_trigger <= server_now_sec()) {
        fire(trunk_opened, 0, call_sync);
        update_opened_trigger();
    }
}

void trunk_manager::reset_data()
{
    m_action.set(std::nullopt);
    m_slots.clear();
    m_has_keys = false;
    m_start_trigger = m_expire_trigger = m_finish_trigger = -1;
    m_session_give_trunk_counter = 0;
}

std::string trunk_manager::get_trunks_json() const
{
    // An entry that came without keys is an ended action, and is written back as it came: {}.
    if (!is_held() || !m_has_keys)
        return json_value::object().dump();
    // The action and the slots are kept apart, so they are joined again for writing. Positions are
    // not passed on, as reading counts them anew from the list's order.
    chests_record stored{**m_action, {}};
    for (const auto& [position, chest] : m_slots)
        stored.chests.push_back(chest);
    return write_chests_record(stored, m_clock).dump();
}

// The configuration.

std::optional<int> trunk_manager::get_level() const
{
    const trunk_config* config = get_trunk_config();
    return config ? config->level : std::nullopt;
}

std::int64_t trunk_manager::get_config_version() const
{
    const trunk_config* config = get_trunk_config();
    return config ? config->version : -1;
}

int trunk_manager::get_max_drop_chests() const
{
    const trunk_config* config = get_trunk_config();
    return config ? config->max_drop_chests : 0;
}

std::string trunk_manager::get_chest_quest_tag() const
{
    const trunk_config* config = get_trunk_config();
    return config ? config->chest_quest_tag : "";
}

std::string trunk_manager::get_chest_npc_name() const
{
    const trunk_config* config = get_trunk_config();
    return config ? config->npc_name : "";
}

double trunk_manager::get_finish_time_shift() const
{
    // The configured buffer is in milliseconds and the record's times are in seconds: 90000
    // becomes 90.
    const trunk_config* config = get_trunk_config();
    return config ? static_cast<double>(config->time_buffer) / ms_per_second : 0;
}

std::string trunk_manager::get_action_title() const
{
    const trunk_config* config = get_trunk_config();
    return config ? tr(config->title, "chest title") : "";
}

std::string trunk_manager::get_action_description() const
{
    const trunk_config* config = get_trunk_config();
    return config ? tr(config->description, "chest description") : "";
}

std::int64_t trunk_manager::get_version() const
{
    return record() && record()->v ? *record()->v : -1;
}

bool trunk_manager::get_trunks_locked_by_version() const
{
    return !m_is_avaialable_by_version;
}

// The action's state.

bool trunk_manager::is_avaialable() const
{
    // Without a configured level the chests are unavailable at every player level.
    const std::optional<int> level = get_level();
    return level && game().level >= *level;
}

bool trunk_manager::is_available_room() const
{
    return game().room_id >= 0 && game().room_id < vorn_city_room_id_count;
}

bool trunk_manager::is_action_started() const
{
    return record() && record()->is_started();
}

bool trunk_manager::is_action_ends(bool with_extra_time, double now) const
{
    const chests_action* action = record();
    if (!action)
        return true;
    // Before the expiry the action has not ended, with or without extra time.
    if (get_value_time_remaining_msec(action->expire_time, now) > 0)
        return false;
    if (get_value_time_remaining_msec(with_extra_time ? action->finish_time : action->expire_time, now) <= 0)
        return true;
    // Reached only between the expiry and the finish, with extra time asked for. With expiry 1000
    // and finish 1300, at 1100 an opened chest or one in progress keeps the action going, while
    // closed ones do not; from 1300 on it has ended whatever the slots hold.
    return !find_chest(is_opened_at, now) && !find_chest(is_in_progress_at, now);
}

bool trunk_manager::is_action_runing() const
{
    return is_available_room() && is_action_started() && !is_action_ends(false);
}

bool trunk_manager::is_action_active(double now) const
{
    return is_available_room() && is_action_started() && !is_action_ends(true, now);
}

bool trunk_manager::is_action_finished() const
{
    // Does not ask about the room, unlike the two predicates above, so a finished action is
    // recognised anywhere.
    return is_action_started() && is_action_ends(true);
}

bool trunk_manager::check_action_is_expired(double now) const
{
    const chests_action* action = record();
    return !action || action->expire_time < 0 || action->expire_time - now < 0;
}

bool trunk_manager::check_action_is_ready_to_start(double now) const
{
    const chests_action* action = record();
    // The start window includes its beginning and excludes its end: for 100 to 200, a start is
    // ready at 100 and no longer at 200.
    return action && !action->is_started() && get_value_time_remaining_msec(action->start_begin_time, now) <= 0 &&
        get_value_time_remaining_msec(action->start_end_time, now) > 0;
}

bool trunk_manager::check_action_is_ready_to_expire() const
{
    // is_action_started is false without a record, so record() can be dereferenced after it.
    return is_action_started() && get_value_time_remaining_msec(record()->expire_time) <= 0;
}

bool trunk_manager::check_action_is_ready_to_finish() const
{
    return is_action_started() && get_value_time_remaining_msec(record()->finish_time) <= 0;
}

double trunk_manager::get_time_remaning_sec() const
{
    const double left = get_value_time_remaining_msec(record() ? record()->expire_time : no_time);
    return left < 0 ? -0.001 : left / ms_per_second;
}

// Triggers and the timer.

void trunk_manager::on_update_data()
{
    const double now = server_now_sec();
    // All three are cleared first, so a moment that has already passed stays at -1 and does not
    // fire again.
    m_start_trigger = m_expire_trigger = m_finish_trigger = -1;
    const chests_action* action = record();
    if (action && !action->is_started()) {
        // A window still ahead sets the trigger to its beginning, 100 s becoming 100000 ms. One
        // already open is made due at once, so the next timer pass takes it up.
        if (action->start_begin_time > now)
            m_start_trigger = action->start_begin_time * ms_per_second;
        else if (action->start_end_time > now)
            m_start_trigger = now_msec();
    }
    if (is_action_started() && action->expire_time > now)
        m_expire_trigger = action->expire_time * ms_per_second;
    if (is_action_started() && action->finish_time > now)
        m_finish_trigger = action->finish_time * ms_per_second;
    update_opened_trigger();
}

void trunk_manager::follow_chests()
{
    // The triggers are brought up to date before the callback, so what shows the chests runs
    // against current ones.
    on_update_data();
    call_if_set(what_shows_chests);
}

void trunk_manager::update_opened_trigger()
{
    const chest_entry* in_progress = find_chest(check_trunk_is_in_progress);
    // The end of the chest now in progress, or -1 when none is, which on_timer reads as nothing to
    // wait for.
    m_opened_trigger = in_progress ? *in_progress->process_end : -1;
}

void trunk_manager::update_action_state(millis tick)
{
    // The triggers are left as they are, so a due one is looked at again on later passes and takes
    // effect once the level is reached.
    if (!is_avaialable())
        return;
    if (check_action_is_ready_to_start()) {
        start_action(record()->sv.value_or(-1), tick);
        return;
    }
    // Asked before the expiry, because once the finish has come after it both checks hold, and the
    // expiry branch would hide the finish.
    if (check_action_is_ready_to_finish()) {
        on_finish();
    } else if (check_action_is_ready_to_expire()) {
        fire(trunk_action_expired);
        // The expiry now lies in the past, so this sets its trigger back to -1 and the event is
        // not repeated each second.
        on_update_data();
    }
}

void trunk_manager::start_action(std::int64_t version, millis /*tick*/)
{
    // The start trigger stays due until the answer comes, so the pending flag is what stops the
    // timer from sending the command again on each pass.
    if (is_action_started() || !check_action_version(version) || m_start_action_pending)
        return;
    // Remembers a start made outside the available rooms, for parse_game_state to announce later.
    m_detached_arrow = !is_available_room();
    m_start_action_pending = true;
    log_line(fmt::format("[start_action] version = {}", version));
    trunk_commands::send_create_command(
        version,
        [this] {
            m_start_action_pending = false;
            on_sucess_start_trunk();
            on_update_data();
        },
        [this] {
            // The triggers are not touched here, so the timer tries again while the start window
            // is open.
            m_start_action_pending = false;
            log_line("[start_action] the start has failed");
        });
}

void trunk_manager::set_action_is_started()
{
    if (!is_held())
        return;
    std::optional<chests_action>& action = m_action.write();
    // Makes the edition on offer the current one, which get_version then returns. The old slots go
    // before the starting chests are appended, so none carry over.
    action->v = action->sv;
    m_slots.clear();
    if (const trunk_config* config = get_trunk_config())
        for (const auto& [name, quantity] : config->get_chests_on_start())
            append_chest(name, quantity);
}

void trunk_manager::on_sucess_start_trunk() const
{
    fire(trunk_action_started);
    if (const trunk_config* config = get_trunk_config()) {
        // One event goes out per configured name, whatever its quantity: three chests of one kind
        // are announced once. Names without object info or with type id 0 are passed over.
        for (const auto& [name, quantity] : config->get_chests_on_start())
            if (const object_info* info = find_info(name); info && info->type_id != 0)
                fire(trunk_dropped, info->type_id);
    }
}

void trunk_manager::give_out_opened_chests() const
{
    // With no opened chest there is nothing to collect, so no command is sent.
    if (!get_opened_chests_list().empty())
        trunk_commands::send_give_opened_chests();
}

void trunk_manager::on_finish()
{
    give_out_opened_chests();
    fire(trunk_action_finished);
    // Clears the finish trigger, since that moment has passed; otherwise the timer would finish
    // the action again on its next pass.
    on_update_data();
}

// The quest panel's button.

std::string trunk_manager::get_quest_list_button_icon() const
{
    const device_info& device = framework().device();
    // The suffixes add up in this order: a tablet with a dense screen gets "chest_main_ipad@2x",
    // any other device with a plain screen "chest_main".
    return std::string("chest_main") + (device.is_tablet ? "_ipad" : "") + (device.hdpi ? "@2x" : "");
}

void trunk_manager::update_chest_button(const widget& button_widget) const
{
    // While a drop animation is in progress the button keeps its present look.
    if (!button_widget || m_drop_animation_in_progress)
        return;
    button_widget.set_texture_name(get_quest_list_button_icon());
    widget content = button_widget.find_child(trunk_button_widget);
    // The content widget is created inside the button on the first call that finds none, and only
    // if its module is registered. Later calls find it by name and just refresh it below.
    if (!content && framework().modules().has(scriptable_widget::kind, trunk_button_widget)) {
        if (scriptable_widget* created = create_scriptable_widget(trunk_button_widget, button_widget))
            content = created->view();
    }
    if (auto* module = content.scripting_object<scriptable_widget>())
        module->set_content();
}

} // namespace city::chests
