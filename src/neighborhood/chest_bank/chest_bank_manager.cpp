/*
 * Connects the chest rules in `m_data` to the running game: parsed state goes in, notifications
 * set off automatic taking of rewards, and outside callers get answers for the player's own clan.
 * `on_init_script` must run before parsing, because `parse` drops its input until the version
 * check has passed. The first parse after a reset also attempts the automatic take, and one flag
 * remembers that this attempt was made. Most clan queries look up the clan manager first and fall
 * back to 0, null or an empty list without it.
 */
#include "neighborhood/chest_bank/chest_bank_manager.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/platform/versions.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::chest_bank {

/// Hears every notification for the manager, which is not a module itself: the registry forwards its timer.
class chest_bank_manager::notification_listener final : public listener {
public:
    explicit notification_listener(chest_bank_manager& owner) : m_owner(owner) {}

    void notify_callback(const notification& event) override { m_owner.on_notification_received(event); }

private:
    chest_bank_manager& m_owner;
};

// `notification_listener` is complete only in this source, so a `unique_ptr` to it can be
// destroyed here but not where only its declaration is visible.
chest_bank_manager::chest_bank_manager() = default;
chest_bank_manager::~chest_bank_manager() = default;

void chest_bank_manager::on_init_script(engine& host)
{
    // A repeated call stops here, so the listener and the state handler are registered once per
    // manager.
    if (m_initialized)
        return;
    m_initialized = true;
    m_available_by_version = host.version_provider().is_class_supported("chest_bank");
    if (!m_available_by_version)
        conlog("[chest_bank_manager_private] this version is't supported ");
    m_first_time_autpo_complete_checked = false;
    m_listener = std::make_unique<notification_listener>(*this);
    host.modules().start(*m_listener, "chest_bank_manager_listener");
    // The handler captures `this`, so the manager must still exist whenever the game state calls
    // `hold`.
    host.game_state().add_handler(
        {.name = "chest_bank_member_lists", .hold = [this](state_node& held) { m_data.hold_user_lists(held); }});
}

void chest_bank_manager::parse(const state_node& state, bool response)
{
    if (!m_available_by_version)
        return;
    m_data.parse_data(state, response);
    // Checked after `parse_data`, so the attempt works on the chests that have just arrived; later
    // parses skip it until the flag is cleared.
    if (!m_first_time_autpo_complete_checked)
        run_auto_take();
}

void chest_bank_manager::parse_game_state(const state_node& state)
{
    parse(state, false);
}

void chest_bank_manager::parse_server_response(const state_node& state)
{
    parse(state, true);
}

void chest_bank_manager::reset_data()
{
    m_data.reset_data();
    // Clearing the flag lets the next parse try the automatic take again on the fresh data.
    m_first_time_autpo_complete_checked = false;
}

void chest_bank_manager::on_timer(millis tick)
{
    m_data.on_timer(tick);
}

std::optional<std::string> chest_bank_manager::get_chests_json() const
{
    return m_data.get_data_json();
}

void chest_bank_manager::run_auto_take()
{
    // Set before the attempt, so a parse reached from within it cannot start a second one.
    m_first_time_autpo_complete_checked = true;
    m_data.try_auto_take_rewards(this);
}

void chest_bank_manager::on_notification_received(const notification& event)
{
    // A state change tries the take whatever the flag says, and leaves the flag as it was.
    if (event.is(neighborhood::events::on_leave_neighborhood))
        on_leave_neighborhood();
    else if (event.is(on_chest_bank_state_changed))
        m_data.try_auto_take_rewards(this);
}

// With no own clan but still in a clan room, the take is put off to the next parse by clearing the
// flag. Otherwise the flag toggles: if it is false the take runs now and sets it; if it is true it
// is cleared, and the next parse runs the take. Without a clan manager only the toggle applies.
void chest_bank_manager::on_leave_neighborhood()
{
    const neighborhood::neighborhood_manager* neighborhoods = validate_neighborhood_manager();
    if (neighborhoods && !neighborhoods->has_own_neighborhood() &&
        neighborhood::neighborhood_manager::is_neighborhood_room(game().room_id))
        m_first_time_autpo_complete_checked = false;
    else if (!m_first_time_autpo_complete_checked)
        run_auto_take();
    else
        m_first_time_autpo_complete_checked = false;
    // Heard after the leave, the lists go beneath the commands in flight: a refusal that takes back what came before
    // puts none of them back.
    framework().cmd_processor().land_outside(
        "the clan left: its chests' member lists", [this] { m_data.reset_user_list_data(); });
}

neighborhood::neighborhood_manager* chest_bank_manager::validate_neighborhood_manager()
{
    // Only a found manager is kept; a null result is looked up again on the next call.
    if (!m_neighborhood_manager)
        m_neighborhood_manager = neighborhood_utils::get_neighborhood_manager();
    return m_neighborhood_manager;
}

clan_id chest_bank_manager::own_neighborhood_id()
{
    const neighborhood::neighborhood_manager* neighborhoods = validate_neighborhood_manager();
    // An empty id can mean that there is no clan manager yet, so callers that must tell the two
    // apart check the manager themselves.
    return neighborhoods ? neighborhoods->get_own_neighborhood_id() : std::nullopt;
}

bool chest_bank_manager::need_show_chest_bank() const
{
    if (!is_active())
        return false;
    // A finished chest stays visible only while its rewards can still be taken.
    return !m_data.is_finished() || m_data.can_take_rewards();
}

bool chest_bank_manager::is_active() const
{
    return m_available_by_version && m_data.is_current_chest_active();
}

int chest_bank_manager::get_chest_next_level()
{
    const clan_id clan = own_neighborhood_id();
    // 0 stands for having no clan id, and `m_data` is not asked in that case.
    return clan ? m_data.get_chest_next_level(clan) : 0;
}

int chest_bank_manager::get_chest_prev_level()
{
    const clan_id clan = own_neighborhood_id();
    return clan ? m_data.get_chest_prev_level(clan) : 0;
}

double chest_bank_manager::get_chest_points_to_next_level()
{
    const clan_id clan = own_neighborhood_id();
    return clan ? m_data.get_chest_points_to_next_level(clan) : 0;
}

double chest_bank_manager::get_chest_points_to_prev_level()
{
    const clan_id clan = own_neighborhood_id();
    // 0 has two sources here: no clan, or no previous threshold to report, which `m_data` returns
    // as an empty optional.
    return clan ? m_data.get_chest_points_to_prev_level(clan).value_or(0) : 0;
}

double chest_bank_manager::get_total_points()
{
    // Only the manager is required, so an empty clan id is passed on to `m_data`, unlike in the
    // level queries above.
    return validate_neighborhood_manager() ? m_data.get_active_chest_total_points(own_neighborhood_id()) : 0;
}

double chest_bank_manager::get_total_points(std::string_view number)
{
    return validate_neighborhood_manager() ? m_data.get_chest_total_points(number, own_neighborhood_id()) : 0;
}

double chest_bank_manager::get_user_points()
{
    return validate_neighborhood_manager() ? m_data.get_user_points(own_neighborhood_id()) : 0;
}

void chest_bank_manager::take_rewards(
    std::string_view number, double total_points, callback complete_callback, callback error_callback)
{
    // A refusal calls `error_callback` before this method returns, and no command is issued.
    if (!m_data.can_take_rewards(number)) {
        errlog("[chest_bank] [chest_bank_manager] [take_rewards] can't take rewards");
        call_if_set(error_callback);
        return;
    }
    // Rewards and image are worked out before the command and captured by value, since a taken
    // chest loses its record and could not be asked afterwards. The image number is one above the
    // level: level 2 gives image 3.
    const reward_list rewards = m_data.get_rewards_for_chest_to_take(number, true);
    const int chest_image = m_data.get_chest_level(number) + 1;
    chest_bank_commands::take_rewards(
        number, total_points,
        [this, rewards, chest_image, complete_callback = std::move(complete_callback)] {
            call_if_set(complete_callback);
            chest_bank_utils::show_chest_bank_animation(rewards, chest_image);
            if (validate_neighborhood_manager())
                on_chest_data_changed();
        },
        std::move(error_callback));
}

user_list_data chest_bank_manager::get_user_list(user_list_callbacks callbacks)
{
    if (!validate_neighborhood_manager()) {
        // Without a clan manager the caller gets both the error callback, run before the return,
        // and an empty list.
        call_if_set(callbacks.error_callback);
        return {};
    }
    return m_data.get_user_list_data(own_neighborhood_id(), std::move(callbacks));
}

const user_list_data* chest_bank_manager::find_user_list()
{
    return validate_neighborhood_manager() ? m_data.find_user_list_data(own_neighborhood_id()) : nullptr;
}

amount chest_bank_manager::get_quest_chest_bank_exp(const std::vector<neighborhood::order_reward>* quest_rewards)
{
    if (!validate_neighborhood_manager())
        return 0;
    return m_data.get_quest_chest_bank_exp(quest_rewards, own_neighborhood_id());
}

void chest_bank_manager::increment_chest_points(double delta)
{
    if (validate_neighborhood_manager())
        m_data.increment_chest_points(delta, own_neighborhood_id());
}

// The state argument is ignored; this overload only fits callers that pass one.
void chest_bank_manager::increment_chest_points(double delta, local_state&)
{
    increment_chest_points(delta);
}

void chest_bank_manager::update_total_points_by_number(
    std::string_view neighborhood_id, std::string_view number, double points)
{
    // The total is stored by chest number alone; the clan id serves only to expire that clan's
    // member list, whose held points may no longer match the new total.
    m_data.set_total_points_by_number(number, points);
    m_data.set_user_list_cache_expired(neighborhood_id, number);
}

} // namespace city::chest_bank
