// The manager's frame: the engine's entry points, the notifications, the reset and the writers.

#include "clans_competitions/clans_competitions_manager.h"

#include "clans_competitions/clans_competitions_utils.h"
#include "clans_competitions/commands/clans_competitions_command_fake_take_rewards.h"
#include "clans_competitions/commands/clans_competitions_command_set_client_user_flag.h"
#include "clans_competitions/commands/clans_competitions_command_take_extra_rewards_for_competition.h"
#include "clans_competitions/commands/clans_competitions_command_take_rewards.h"
#include "clans_competitions/commands/clans_competitions_command_take_rewards_for_season.h"
#include "clans_competitions/dialogs/clans_competitions_dlg.h"
#include "engine/commands/command_processor.h"
#include "engine/clans_competitions/clans_competition_config.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/state_node.h"
#include "engine/ui/windows.h"
#include "neighborhood/chest_bank/chest_bank_events.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/quests_events.h"

namespace city::clans_competitions {
namespace {

constexpr std::string_view flags_node = "client_user_neighborhood_flags";
// Has to stay equal to the parser's own `node_name`: the save writes under this name, and
// `parse_competitions_data` looks for that one in the country node when the state is read back.
constexpr std::string_view competitions_node = "competitions_of_neighborhoods";

} // namespace

void clans_competitions_manager::on_init_script(engine& host)
{
    host.plug_in<neighborhood::clans_competitions_service>(this);
    host.modules().start(*this, name);
    // The exchange hands back the old value of the flag, so the availability is read on the first
    // run alone. Until then it is false, and `parse_competitions_data` leaves `m_data` as it is.
    if (!std::exchange(m_initialized, true))
        m_is_competitions_available_by_version = is_clans_competitions_available_by_version();

    clans_competitions_command_take_rewards::init();
    clans_competitions_command_take_rewards_for_season::init();
    clans_competitions_command_take_extra_rewards_for_competition::init();
    clans_competitions_command_set_client_user_flag::init();
    clans_competitions_command_fake_take_rewards::init();

    // The lambdas capture `this`, so the manager has to outlive its registration with the game
    // state.
    host.game_state().add_handler({
        .name = std::string(competitions_node),
        .reset_data = [this] { reset_data(); },
        .parse_game_state = [this](const state_node& state) { parse_game_state(state); },
        .parse_server_response = [this](const state_node& response) { parse_server_response(response); },
        .save = [this](
                    state_node& country) { country.child(competitions_node).set_text(get_clans_competitions_json()); },
        .hold = [this](state_node& held) { m_data.hold_top(held); },
    });
    // The flags have a handler of their own because they live in a separate node. It carries no
    // reset: the maps built from the flags' configuration are cleared by `reset_data`, which the
    // handler above registers.
    host.game_state().add_handler({
        .name = std::string(flags_node),
        .parse_game_state = [this](const state_node& state) { parse_neighborhood_flags(state); },
        .parse_server_response = [this](const state_node& response) { parse_neighborhood_flags_response(response); },
        .save =
            [this](
                state_node& country) { country.child(flags_node).set_text(get_client_user_neighborhood_flags_json()); },
    });
}

// Looks the manager up on first need and keeps the pointer. A null result is not remembered, so
// the next call tries again; callers still have to check for null. `reset_data` leaves a found
// pointer in place.
neighborhood::neighborhood_manager* clans_competitions_manager::validate_neighborhood_manager() const
{
    if (!m_neighborhood_manager)
        m_neighborhood_manager = neighborhood_utils::get_neighborhood_manager();
    return m_neighborhood_manager;
}

// Both readers come through here, so the version check sits in one place. `response` tells
// `m_data` whether the node came in a server's answer (true) or in a game state (false).
void clans_competitions_manager::parse_competitions_data(const state_node& state, bool response)
{
    if (is_competitions_available_by_version())
        m_data.parse_competition_data(state, response);
}

void clans_competitions_manager::parse_game_state(const state_node& state)
{
    parse_competitions_data(state, false);
    update_clans_competitions_button();
}

// The order counts. The button's visibility depends on `is_active`, which asks `m_data`, so the
// data is parsed first; the reward commands come last, when their checks can see what this answer
// brought. A plain game state updates the button but sends no commands.
void clans_competitions_manager::parse_server_response(const state_node& state)
{
    parse_competitions_data(state, true);
    parse_messages(state);
    update_clans_competitions_button();
    check_and_send_get_rewards_commands();
}

// The two maps are made on first use, so clearing them makes the next reader build them again. The
// availability by version is not part of the player's data and survives.
void clans_competitions_manager::reset_data()
{
    m_data.reset_data();
    m_user_client_flags_map.clear();
    m_user_client_require_roles_map.clear();
}

std::string clans_competitions_manager::get_clans_competitions_json() const
{
    const competitions_data& data = m_data.get_competitions_data();
    // A document without members is saved as empty text, not as an empty object's dump. The parser
    // turns empty text back into an empty object, so the round trip changes nothing.
    return data.view().members().empty() ? "" : data.dump();
}

// Builds one object per clan id with the clan's flags inside: clan "12" with flag "a" at 1 becomes
// an entry "12" holding "a": 1. The empty text is for a list without clans; a listed clan that has
// no flags still gets its empty object.
std::string clans_competitions_manager::get_client_user_neighborhood_flags_json() const
{
    const client_flags_list& flags = m_data.get_client_user_neighborhood_flags_list();
    if (flags.empty())
        return "";
    json_value document = json_value::object();
    for (const auto& [clan, clan_flags] : flags) {
        json_value entry = json_value::object();
        for (const auto& [flag, value] : clan_flags)
            entry.set(flag, value);
        document.set(clan, std::move(entry));
    }
    return document.dump();
}

void clans_competitions_manager::notify_callback(const notification& event)
{
    // The branches exclude each other, so an event leads to one reaction at most, and a kind that
    // is not named here is ignored.
    if (event.is(neighborhood::events::on_neighborhood_changed))
        // The group top is the clan's: another clan's, or none, lands as the chat's or an answer's word does.
        framework().cmd_processor().land_outside("the group top of a clan changed", [this] { m_data.reset_top_data(); });
    // The player's level may move under a refusal or a command run again, with no state or answer to parse.
    else if (event.is(city::events::country_field_owner_changed) || event.is(city::events::country_level_changed) ||
        event.is(chest_bank::on_chest_bank_state_changed))
        update_clans_competitions_button();
    else if (event.is(neighborhood::events::clans_unique_emblems_updated))
        try_update_unique_emblem_notifications();
    else if (event.is(neighborhood::quests_events::new_quest_complete))
        check_and_send_get_extra_rewards_for_comp();
}

// Decides afresh on each call and keeps no previous state, so it can be called after any change
// that may affect the conditions, even when the outcome stays the same.
void clans_competitions_manager::update_clans_competitions_button()
{
    if (need_show_clans_competitions_button())
        show_competition_button();
    else
        hide_competition_button();
}

void clans_competitions_manager::show_chest_bank_changed()
{
    // The lookup gives null when the window is not open, and then there is nothing to refresh.
    if (auto* shown = framework().windows().find_module<clans_competitions_dlg>(ui_clans_competitions_dlg))
        shown->show_chest_bank_changed();
}

bool clans_competitions_manager::need_show_clans_competitions_button() const
{
    const auto* neighborhoods = validate_neighborhood_manager();
    // This check comes first because the last condition dereferences the pointer. A missing
    // manager is logged as an error, while inactive competitions are an ordinary state and go to
    // the verbose log.
    if (!neighborhoods) {
        errlog("[clans_competitions] [clans_competitions_manager] [need_show_clans_competitions_button] no "
               "neighborhood_manager");
        return false;
    }
    if (!is_active()) {
        vrblog("neighborhood",
            "[clans_competitions] [clans_competitions_manager] [need_show_clans_competitions_button] "
            "clans competitions are not active");
        return false;
    }
    const int room = game().room_id;
    // The range is half-open: the first city room counts as city, and the count itself is already
    // outside.
    const bool in_city = room >= vorn_city_tarvelund_room_id && room < vorn_city_room_id_count;
    // The parentheses keep the two room cases together, so that a clan and the level are required
    // in the city as well as in the neighborhood. The level bound is inclusive: with a required
    // level of 20, a player at 20 sees the button and one at 19 does not.
    return (in_city || room == neighborhood::neighborhood_manager::get_neighborhood_room_id()) &&
        neighborhoods->has_own_neighborhood() && game().level >= neighborhoods->get_required_level();
}

} // namespace city::clans_competitions
