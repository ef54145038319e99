/*
 * Keeps the player's road prizes record and answers from it, together with the configuration,
 * whether the action runs, when a free roll is due and where the token stands. Game state arrives
 * as JSON in an attribute of the country node and replaces the record; on_update_data then derives
 * the moments that on_timer watches to send the start command or announce the expiry. Rolls leave
 * through send_roll_dice, and their local processing comes back to on_dices_rolled. The record
 * counts cells from 0, while the lookups by board and cell count from 1.
 */
#include "chests/road_prizes_manager.h"

#include "chests/road_prizes_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "engine/platform/device.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/widget.h"
#include "support/containers.h"

namespace city::chests {
namespace {

void log_line(std::string_view text)
{
    vrblog("general", "[road_prizes] [road_prizes_action_manager] {}", text);
}

double now_msec()
{
    return static_cast<double>(game().get_server_time_msec());
}

// A negative moment means that nothing is planned and never falls due.
bool is_due(double moment)
{
    return moment >= 0 && moment <= now_msec();
}

json_value integers_json(std::span<const std::int64_t> values)
{
    json_value out = json_value::array();
    for (const std::int64_t value : values)
        out.push(value);
    return out;
}

} // namespace

road_prizes_manager* get_road_prizes_manager()
{
    road_prizes* component = get_road_prizes();
    // Null both without a component and when its scripting object is of another type.
    return component ? dynamic_cast<road_prizes_manager*>(component->road_prizes_scripting) : nullptr;
}

namespace road_prizes_parser {

// Gives three outcomes: nothing when the node or attribute is missing, so the caller keeps its
// record; the parsed object; or an empty object for text that does not parse, which makes the
// caller replace its record with one of defaults.
std::optional<json_value> parse_data(const state_node& state)
{
    std::optional<json_value> record;
    if (const state_node* country = state.get_country_node()) {
        if (const std::string text = country->get_attribute(road_prizes_attribute, ""); !text.empty())
            record = json_value::parse(text).value_or(json_value::object());
    }
    vrblog("general", "[road_prizes] [road_prizes_parser] [road_prizes_data] road_prizes changed = {}",
        record ? "TRUE" : "FALSE");
    return record;
}

} // namespace road_prizes_parser

// The engine's entries.

void road_prizes_manager::parse_game_state(const state_node& state)
{
    // While the version lock holds, new state is ignored and the record and schedule stay as they
    // are.
    if (get_locked_by_version())
        return;
    if (const std::optional<json_value> parsed = road_prizes_parser::parse_data(state))
        update_action_data(parsed->view());
    // Runs even without new data, since the schedule also depends on the present time.
    on_update_data();
    // The window opens by itself after the first parse alone. If the action already runs, a due
    // free roll shows it at once; otherwise the wish is remembered for when the start command
    // succeeds.
    if (check_time_interval_for_start() && !m_parsed) {
        if (is_action_started() && is_avaialable()) {
            if (is_action_active() && record()->time_to_free_dice != no_time && check_can_roll_free_dice())
                show_ui_dialog();
        } else {
            m_need_show_dlg = true;
        }
    } else {
        // Each later parse ends here, because m_parsed is set by then, and so drops a wish that is
        // still open.
        m_need_show_dlg = false;
    }
    m_parsed = true;
}

void road_prizes_manager::parse_server_response(const state_node& state)
{
    // A response fills in a missing record but does not replace a held one, which may carry
    // changes made by commands.
    if (!record())
        parse_game_state(state);
}

void road_prizes_manager::update_action_data(json_view parsed)
{
    // Starts from an empty record, so a value missing from the data falls back to its default and
    // not to what was held before.
    road_prizes_record record;
    static_cast<timed_action_record&>(record) = m_clock.read(parsed);
    record.fn = parsed["fn"].as_integer();
    record.pos = parsed["pos"].as_integer();
    // The data carries a wait, and the record keeps a moment. get_road_prizes_json turns it back
    // into a wait.
    record.time_to_free_dice = m_clock.absolute(parsed["cd"]);
    // Anything but exactly two numbers leaves the default dice. Passed positions are read more
    // leniently: entries that are not integers are skipped one by one.
    if (const std::vector<json_view> dice = parsed["ls"].elements(); dice.size() == 2)
        record.last_dice = {dice[0].small(), dice[1].small()};
    for (const json_view position : parsed["pp"].elements())
        if (const std::optional<std::int64_t> passed = position.as_integer())
            record.passed_positions.push_back(*passed);
    m_record.set(std::move(record));
}

void road_prizes_manager::on_timer(millis tick)
{
    if (tick <= m_num_tick)
        return;
    // Spaces the checks by more than a second: after one at tick 5000 the next runs at 6001 or
    // later.
    m_num_tick = tick + 1000;
    if (is_due(m_action_start_time) || is_due(m_action_expire_time))
        update_action_state(tick);
}

void road_prizes_manager::reset_data()
{
    m_record.set(std::nullopt);
    // The planned moments go with the record, or the timer would keep acting on an action that is
    // no longer held.
    m_action_start_time = m_action_expire_time = -1;
}

std::string road_prizes_manager::get_road_prizes_json() const
{
    json_value out = json_value::object();
    // Without a record the result is an empty object. Below, fn and pos are left out when unset
    // instead of being written as 0, so that reading the text again keeps them unset.
    if (!record())
        return out.dump();
    m_clock.write(*record(), out);
    if (record()->fn)
        out.set("fn", *record()->fn);
    if (record()->pos)
        out.set("pos", *record()->pos);
    out.set("cd", m_clock.relative(record()->time_to_free_dice));
    out.set("ls", integers_json(std::array<std::int64_t, 2>{record()->last_dice[0], record()->last_dice[1]}));
    out.set("pp", integers_json(record()->passed_positions));
    return out.dump();
}

// The configuration.

int road_prizes_manager::get_level() const
{
    const road_prizes_config* config = get_road_prizes_config();
    // Without a configuration the level is 0 and holds nobody back, but get_accessible_rooms is
    // empty then, so the action still does not count as active.
    return config ? config->level : 0;
}

std::int64_t road_prizes_manager::get_config_version() const
{
    const road_prizes_config* config = get_road_prizes_config();
    return config ? config->version : -1;
}

std::optional<vorn_drop_roll_info> road_prizes_manager::get_roll_dice() const
{
    const road_prizes_config* config = get_road_prizes_config();
    return config ? config->roll_dice : std::nullopt;
}

std::string road_prizes_manager::get_title() const
{
    const road_prizes_config* config = get_road_prizes_config();
    return config ? config->title : "";
}

double road_prizes_manager::get_cooldown_from_config() const
{
    const road_prizes_config* config = get_road_prizes_config();
    // Converted before the division, so a cooldown that is no whole number of seconds keeps its
    // fraction.
    return config ? static_cast<double>(config->cooldown) / ms_per_second : 0;
}

int road_prizes_manager::get_field_idx() const
{
    const road_prizes_config* config = get_road_prizes_config();
    // The configuration counts boards from 0 and the callers from 1: index 0 is board 1, which is
    // also the answer without a configuration.
    return config ? config->field_idx + 1 : 1;
}

int road_prizes_manager::get_field_size(int field_num) const
{
    const road_prizes_config* config = get_road_prizes_config();
    // An unknown board has size 1, so a remainder taken by it does not divide by zero. A
    // configured board may still be empty and give 0, which is why callers check for it.
    // std::cmp_greater compares the signed number with the unsigned size without converting a
    // negative one.
    if (!config || field_num < 1 || std::cmp_greater(field_num, config->get_road_prizes_fields().size()))
        return 1;
    return static_cast<int>(config->get_road_prizes_fields()[field_num - 1].size());
}

// Nothing comes back for an unknown board, for a cell outside it, or for a cell configured without
// a reward. On a board of 20 cells, positions 1 to 20 are looked up and 0 and 21 are not.
std::optional<vorn_reward_item> road_prizes_manager::get_reward_from_config(int field_num, std::int64_t pos) const
{
    const road_prizes_config* config = get_road_prizes_config();
    if (!config || field_num < 1 || std::cmp_greater(field_num, config->get_road_prizes_fields().size()))
        return std::nullopt;
    const std::vector<std::optional<vorn_reward_item>>& cells = config->get_road_prizes_fields()[field_num - 1];
    if (pos < 1 || std::cmp_greater(pos, cells.size()))
        return std::nullopt;
    return cells[pos - 1];
}

amount road_prizes_manager::get_dice_cost() const
{
    const road_prizes_config* config = get_road_prizes_config();
    return config ? config->paid_roll_cost : 0;
}

std::vector<int> road_prizes_manager::get_accessible_rooms() const
{
    const road_prizes_config* config = get_road_prizes_config();
    return config ? config->get_accessible_rooms() : std::vector<int>{};
}

// The action's state.

bool road_prizes_manager::is_available_room() const
{
    return contains(get_accessible_rooms(), game().room_id);
}

bool road_prizes_manager::is_avaialable() const
{
    return game().level >= get_level();
}

// True without a record too, which keeps start_action from sending anything before data has come.
// A caller that needs a real start must check the record as well, as
// check_action_is_ready_to_expire does.
bool road_prizes_manager::is_action_started() const
{
    return !record() || record()->is_started();
}

bool road_prizes_manager::is_action_finished() const
{
    return finished_at(server_now_sec());
}

// The variants that take the state judge by the command's processing time and the plain ones by
// the server's clock now. A command's handler should use the former, so that its answer does not
// depend on when the handler happens to run.
bool road_prizes_manager::is_action_finished(const local_state& state) const
{
    return finished_at(processing_time_sec(state));
}

bool road_prizes_manager::finished_at(double now) const
{
    return get_value_time_remaining_msec(record() ? record()->expire_time : no_time, now) <= 0;
}

bool road_prizes_manager::is_action_active() const
{
    return is_available_room() && is_action_started() && !is_action_finished();
}

bool road_prizes_manager::check_field_number(std::int64_t fn) const
{
    // A record that has no number matches none.
    return record() && record()->fn == fn;
}

bool road_prizes_manager::check_time_interval_for_start() const
{
    return start_window_open_at(server_now_sec());
}

bool road_prizes_manager::check_time_interval_for_start(const local_state& state) const
{
    return start_window_open_at(processing_time_sec(state));
}

// The beginning belongs to the window and the end does not: with 100 to 200, a start is possible
// at 100 and at 199 but not at 200.
bool road_prizes_manager::start_window_open_at(double now) const
{
    return record() && get_value_time_remaining_msec(record()->start_begin_time, now) <= 0 &&
        get_value_time_remaining_msec(record()->start_end_time, now) > 0;
}

bool road_prizes_manager::check_action_is_ready_to_start() const
{
    return record() && !record()->is_started() && check_time_interval_for_start();
}

bool road_prizes_manager::check_action_is_ready_to_expire() const
{
    return record() && record()->is_started() && get_value_time_remaining_msec(record()->expire_time) <= 0;
}

bool road_prizes_manager::check_can_roll_free_dice() const
{
    return free_dice_due_at(m_clock.corrected_time());
}

bool road_prizes_manager::check_can_roll_free_dice(const local_state& state) const
{
    return free_dice_due_at(m_clock.corrected_time_at(state.get_processing_time_ms()));
}

bool road_prizes_manager::free_dice_due_at(double moment) const
{
    // A negative time stands for no moment, so it must be ruled out first, or it would look long
    // past.
    return record() && record()->time_to_free_dice >= 0 && record()->time_to_free_dice <= moment;
}

double road_prizes_manager::time_to_free_dice() const
{
    const double corrected = m_clock.corrected_time();
    const double moment = record() ? record()->time_to_free_dice : no_time;
    // A small negative number marks a wait that is over or unknown. A roll due at 100 gives 5 at
    // 95, 0 at 100 and -0.001 at 101.
    if (moment < 0 || moment < corrected)
        return -0.001;
    return moment - corrected;
}

double road_prizes_manager::get_time_remaning_sec() const
{
    const double left = get_value_time_remaining_msec(record() ? record()->expire_time : no_time);
    return left < 0 ? -0.001 : left / ms_per_second;
}

std::int64_t road_prizes_manager::get_current_pos() const
{
    // The stored index 0 is cell 1, where a token without a stored position stands too. The
    // bounded sum keeps the largest possible number from overflowing.
    return record() && record()->pos ? bounded_sum(*record()->pos, 1) : 1;
}

bool road_prizes_manager::is_collected_cell(std::int64_t pos) const
{
    // Takes a cell counted from 1, as get_current_pos gives it; get_passed_positions hands out the
    // stored numbers, counted from 0.
    return record() && contains(record()->passed_positions, pos - 1);
}

dice_pair road_prizes_manager::get_last_dice() const
{
    return record() ? record()->last_dice : default_dice;
}

void road_prizes_manager::set_last_dice(dice_pair dice)
{
    if (!record() || record()->last_dice == dice)
        return;
    // This write belongs to no command, so it goes through the processor. The record is fetched
    // again inside, and one that has gone by then is left alone.
    framework().cmd_processor().land_outside("the road prizes' dice shown", [this, dice] {
        if (std::optional<road_prizes_record>& held = m_record.write())
            held->last_dice = dice;
    });
}

std::vector<std::int64_t> road_prizes_manager::get_passed_positions() const
{
    return record() ? record()->passed_positions : std::vector<std::int64_t>{};
}

std::int64_t road_prizes_manager::get_version() const
{
    return record() && record()->v ? *record()->v : -1;
}

std::string road_prizes_manager::get_quest_list_button_icon() const
{
    const device_info& device = framework().device();
    return std::string("road_prizes") + (device.is_tablet ? "_ipad" : "") + (device.hdpi ? "@2x" : "");
}

void road_prizes_manager::update_road_prizes_button(const widget& button_widget) const
{
    if (button_widget)
        button_widget.set_texture_name(get_quest_list_button_icon());
}

// The schedule and the timer.

void road_prizes_manager::on_update_data()
{
    const double now = server_now_sec();
    // Both moments are cleared first, so at most one is planned afterwards: a start for an action
    // not yet started, or an expiry for a running one.
    m_action_start_time = m_action_expire_time = -1;
    if (!record())
        return;
    if (!record()->is_started()) {
        // With a start window from 1000 to 2000 seconds, 500 plans the start for 1000, 1500 plans
        // it for now so that the next timer check acts, and 2500 plans nothing.
        if (record()->start_begin_time > now)
            m_action_start_time = record()->start_begin_time * ms_per_second;
        else if (record()->start_end_time > now)
            m_action_start_time = now_msec();
    } else if (record()->expire_time > now) {
        // Planned just while it lies ahead. An expiry already past is not planned, so it is not
        // announced again.
        m_action_expire_time = record()->expire_time * ms_per_second;
    }
}

void road_prizes_manager::update_action_state(millis tick)
{
    // The planned moment stays due here, so the timer keeps asking, and the action can start once
    // the player reaches the level.
    if (game().level < get_level())
        return;
    if (check_action_is_ready_to_start()) {
        start_action(record()->sv, tick);
        return;
    }
    if (check_action_is_ready_to_expire()) {
        framework().notify_center().fire_event(road_prizes_action_expired, call_async, 0);
        // Clears the moment that has just passed; otherwise the event would be fired again at each
        // timer check.
        on_update_data();
    }
}

void road_prizes_manager::start_action(std::optional<std::int64_t> version, millis tick)
{
    // A record without a start edition differs from the configured one, which is always a number.
    if (is_action_started() || !version || !check_action_version(*version) || m_start_action_pending)
        return;
    log_line(fmt::format("[start_action] tick = {}", tick));
    // The moment stays due until the answer comes, so without this flag each timer check would
    // send another start command.
    m_start_action_pending = true;
    // After a failure the flag is free again, and the next timer check may retry while the start
    // window is open.
    const auto on_error = [this] { m_start_action_pending = false; };
    schedule(
        road_prizes_commands::create_road_prizes_start_cmd(*version),
        [this] {
            m_start_action_pending = false;
            // Processing the start changed the record but not the schedule; this replaces the
            // planned start with the expiry.
            on_update_data();
            // Opens the window just when the first parse asked for it and a free roll is due. The
            // wish is cleared once it is met, so the window does not come up twice.
            if (record() && record()->time_to_free_dice != no_time && check_can_roll_free_dice() && m_need_show_dlg) {
                show_ui_dialog();
                m_need_show_dlg = false;
            }
        },
        on_error);
}

void road_prizes_manager::set_action_is_started()
{
    if (!record())
        return;
    // Progress from an earlier run is wiped: the token returns to the first cell and no cell
    // counts as passed. The time of the free roll stays as the record had it.
    road_prizes_record& started = *m_record.write();
    started.v = started.sv;
    started.pos = 0;
    started.last_dice = default_dice;
    started.passed_positions.clear();
}

void road_prizes_manager::send_roll_dice(bool is_free, callback complete_callback, callback error_callback)
{
    // Turns the board back to the command's count from 0. The handler compares it with the number
    // in the record and refuses the roll if they differ.
    schedule(road_prizes_commands::create_road_prizes_roll_dice_cmd(get_field_idx() - 1, is_free),
        std::move(complete_callback), std::move(error_callback));
}

bool road_prizes_manager::on_dices_rolled(
    std::int64_t dice_result, int field_num, bool is_free, const item_amounts& faces, local_state& state)
{
    const int cells = get_field_size(field_num);
    // Nothing is changed when false is returned. The roll's handler has ruled out both cases
    // before it calls.
    if (cells <= 0 || !record())
        return false;
    road_prizes_record& rolled = *m_record.write();
    // A damaged position is taken on the ring too, so that no sum overflows.
    const std::int64_t from = (rolled.pos.value_or(0) % cells + cells) % cells;
    // With 10 cells, a stored 8 and a roll of 5, (8 + 5 + 10) % 10 is 3. The roll is reduced
    // first, so the sum stays below three times the number of cells.
    const std::int64_t position = (from + dice_result % cells + cells) % cells;
    rolled.pos = position;
    // A cell passed on an earlier round is not listed twice.
    if (!contains(rolled.passed_positions, position))
        rolled.passed_positions.push_back(position);
    // The dice that moved the token: the window's preview was drawn before the roll, which may have run later.
    if (faces.size() == 2) {
        // Limits the quantity so that the cast to int cannot change its value.
        const auto face = [](amount quantity) { return static_cast<int>(std::clamp<amount>(quantity, -1000, 1000)); };
        rolled.last_dice = {face(faces.begin()->second), face(std::next(faces.begin())->second)};
    }
    // From the time the roll is processed as of, which one that runs again after a refusal keeps.
    if (is_free)
        rolled.time_to_free_dice =
            m_clock.corrected_time_at(state.get_processing_time_ms()) + get_cooldown_from_config();
    return true;
}

// The window.

void road_prizes_manager::show_ui_dialog() const
{
    const window dialog = create_dialog(road_prizes_dlg_name);
    if (!dialog) {
        errlog("[ road_prizes_manager:parse_game_state ] can't create road_prizes_dlg");
        return;
    }
    // The window is created first and then queued without being shown at once, so messages already
    // waiting can go before it.
    framework().message_queue().add_messsage_back({
        .tag = std::string(road_prizes_dlg_name),
        .dialog = dialog,
        .rooms = {},
        .priority = get_straight_message_priority("mc_road_prize"),
        .show_immediately = false,
    });
}

} // namespace city::chests
