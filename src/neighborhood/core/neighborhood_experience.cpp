// The clan's room, the clan's parameters on the commands that go out from it, the clan's experience and level-ups,
// and the room's share of the top panel.

#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/journal.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/windows.h"
#include "neighborhood/chest_bank/chest_bank_utils.h"
#include "neighborhood/commands/neighborhood_commands.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/panels/neighborhood_panel_dialogs.h"
#include "neighborhood/services/chat_service.h"
#include "neighborhood/services/clan_competitions_service.h"
#include "neighborhood/services/room_services.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view level_up_priority = "mc_neighborhood_levelup";
/// A total that the level table cannot tell from a missing one.
constexpr amount undecided_total = 1;

} // namespace

// The room.

std::string neighborhood_manager::get_neighborhood_room_caption() const
{
    return tr("*CityNeighborhoodCapitalCaption", "Capital");
}

bool neighborhood_manager::is_in_neighborhood_room() const
{
    return is_neighborhood_room(game().room_id);
}

bool neighborhood_manager::is_in_own_neighborhood_room() const
{
    return is_in_neighborhood_room() && is_own_neighborhood_id(m_current_field_neighborhood_id).value_or(false);
}

// The clan's parameters on outgoing commands.

void neighborhood_manager::try_add_command_processing(vorn_command& command)
{
    if (!is_in_neighborhood_room())
        return;
    // A command that names its clan keeps it.
    if (has_own_neighborhood() && !command.get_params().find("neighborhood_id"))
        command.add_param("neighborhood_id", *(*m_own_clan));
}

void neighborhood_manager::try_add_multi_command_processing(std::span<vorn_command> commands)
{
    for (vorn_command& command : commands)
        try_add_command_processing(command);
}

command_params neighborhood_manager::add_command_additional_param(const vorn_command& command) const
{
    command_params params;
    if (need_send_update_field_param(command))
        params.add("field_updated_at", field().get_room_updated_at());
    if (!is_in_neighborhood_room())
        return params;
    std::optional<std::string> field_id = m_current_field_neighborhood_id;
    if (!is_valid_neighborhood_id(field_id))
        field_id = m_xml_owner_neighborhood_id;
    if (is_valid_neighborhood_id(field_id))
        params.add("neighborhood_id", *field_id);
    return params;
}

bool neighborhood_manager::need_send_update_field_param(const vorn_command& command) const
{
    if (!is_in_neighborhood_room())
        return false;
    // The values are read, never the names: the wire name stands in the parameter "command".
    return std::ranges::any_of(command.get_params().all(),
        [](const command_params::param& each) { return contains(update_field_commands(), each.value); });
}

std::string neighborhood_manager::get_neighborhood_id_from_neighborhood_location(const vorn_command& /*command*/) const
{
    return is_in_neighborhood_room() ? m_current_field_neighborhood_id->value_or("") : "";
}

// Experience and level-ups.

void neighborhood_manager::on_exp_changed(std::optional<amount> new_exp, std::optional<std::string> contributor_id)
{
    if (!new_exp || !contributor_id || !has_own_neighborhood())
        return;
    neighborhood_info own = get_own_neighborhood();
    if (*new_exp <= own.exp)
        return;

    const amount delta = *new_exp - own.exp;
    if (neighborhood_user* member = find_in(own.users, *contributor_id))
        member->exp_this_week += delta;
    // The top level is the one that the clan stood at before this gain; every higher total is kept.
    const bool is_maximum = own.exp != undecided_total && get_next_level_exp(own.exp) == own.exp;
    own.exp = *new_exp;
    own.exp_stat += delta;
    m_cache.try_update_cached_neighborhood_info(std::move(own), true);

    if (*contributor_id == game().user_id && framework().find_component<clans_competitions_service>())
        get_clans_competitions_manager()->update_clan_rating_exp(delta, *contributor_id);
    // The level-up is marked as the gain lands, so that a refusal takes the mark back with the gain; what the gain
    // shows and sets off (windows, new room buildings, notifications) cannot be taken back: inside a command it
    // waits until the command holds.
    const std::optional<int> level_up = is_maximum ? std::nullopt : claim_level_up();
    game().journal().on_commit([this, is_maximum, level_up] {
        update_neighborhood_dlg(false);
        if (!is_maximum) {
            if (level_up)
                show_level_up(*level_up);
            if (room_building_service* buildings = room_buildings())
                buildings->on_update_building();
            update_progress_bar();
        }
        handle_event(events::on_neighborhood_exp_changed, 0);
    });
}

void neighborhood_manager::merge_into_own_neighborhood(
    std::string_view source, std::function<bool(neighborhood_info& own)> edit)
{
    framework().cmd_processor().land_outside(source, [this, edit = std::move(edit)] {
        if (!has_own_neighborhood())
            return;
        neighborhood_info own = get_own_neighborhood();
        if (edit(own))
            m_cache.try_update_cached_neighborhood_info(std::move(own), true);
    });
}

void neighborhood_manager::show_clans_changed()
{
    // The clans found are drawn from the records as the cache now holds them, in the order the search gave.
    for (shared_neighborhood& found : m_found_neighborhoods.data)
        if (shared_neighborhood current = found ? get_neighborhood_info(found->id, true) : nullptr)
            found = std::move(current);
    // The clan windows redraw them where the player has scrolled their lists.
    for_each_neighborhood_dlg([](neighborhood_window& shown) { shown.show_clans_changed(); });
    update_progress_bar();
    // The chest window's members tab lists the own clan's members.
    chest_bank_utils::follow_records_in_window();
    // The headquarters bubble shows the clan's name, emblem and level.
    follow_headquarters_bubble();
    // A clan's own window shows its record as it stands and lists its members from the profiles at hand.
    if (auto* shown = framework().windows().find_module<neighborhood_show_window>(ui_neighborhood_show_dlg))
        shown->show_clan_changed();
    // So does the form that changes the player's own clan, where he has not changed a field.
    if (auto* form = framework().windows().find_module<neighborhood_create_window>(ui_neighborhood_create_dlg))
        form->follow_clan();
}

void neighborhood_manager::check_level_up()
{
    // Asked from outside a command (an opener, the start-up's checker): the mark lands through the door, and plays
    // again after a refusal beneath it; the window opens once, for the landing that claimed the level.
    const auto claimed = std::make_shared<std::optional<int>>();
    framework().cmd_processor().land_outside(
        "clans: a level-up checked", [this, claimed] { *claimed = claim_level_up(); });
    if (*claimed)
        show_level_up(**claimed);
}

std::optional<int> neighborhood_manager::claim_level_up()
{
    const shared_neighborhood own = has_own_neighborhood() ? get_neighborhood_info((*m_own_clan), true) : nullptr;
    if (!own)
        return std::nullopt;
    amount shown_total = own->exp;
    if (const double* viewed = m_lvl_ups_viewed.find(own->id))
        shown_total = to_whole(*viewed);
    const int level = get_level_by_exp(own->exp);
    const int shown_level = get_level_by_exp(shown_total);
    const bool is_queued = m_last_local_lvl_up_info->nd_id == own->id && m_last_local_lvl_up_info->nd_lvl == level;
    if (level <= shown_level || is_queued)
        return std::nullopt;
    m_last_local_lvl_up_info.set({own->id, level});
    return level;
}

void neighborhood_manager::show_level_up(int level)
{
    if (const window level_up = create_dialog(ui_neighborhood_level_up_dlg)) {
        framework().message_queue().add_messsage_back({
            .tag = std::string(ui_neighborhood_level_up_dlg),
            .dialog = level_up,
            .rooms = {},
            .priority = get_straight_message_priority(level_up_priority),
            .show_immediately = true,
        });
        handle_event(events::on_neighborhood_lvl_changed, level);
    } else {
        errlog("[neighborhood_manager:check_level_up] can't create neighborhood level up dialog");
    }
    refresh_headquarters_emblem();
}

void neighborhood_manager::send_level_up(std::optional<amount> exp, callback on_complete, callback on_error) const
{
    if (!has_own_neighborhood() || !exp) {
        call_if_set(on_error);
        return;
    }
    neighborhood_commands::neighborhood_level_up_command(
        get_own_neighborhood().id, exp, std::move(on_complete), std::move(on_error));
}

bool neighborhood_manager::is_active_material_request() const
{
    chat_service* chat_manager = chat();
    if (!chat_manager)
        return false;
    return std::ranges::any_of(chat_manager->get_common_messages().messages, [](const chat_message& message) {
        return message.type == message_types::help_request && message.user_id == game().user_id;
    });
}

// The top panel.

bool neighborhood_manager::create_custom_progress_bar(const widget& parent)
{
    room_top_panel_service* panel = room_top_panel();
    return panel && panel->create_custom_progress_bar(parent, *this);
}

bool neighborhood_manager::update_custom_progress_bar(const widget& parent)
{
    room_top_panel_service* panel = room_top_panel();
    return panel && panel->update_custom_progress_bar(parent, *this);
}

bool neighborhood_manager::init_custom_avalble_resource(const widget& parent)
{
    room_top_panel_service* panel = room_top_panel();
    return panel && panel->init_custom_avalble_resource(parent, *this);
}

bool neighborhood_manager::destroy_not_friend_custom_resources(const widget& parent)
{
    room_top_panel_service* panel = room_top_panel();
    return panel && panel->destroy_not_friend_custom_resources(parent, *this);
}

void neighborhood_manager::update_custom_resources()
{
    if (room_top_panel_service* panel = room_top_panel())
        panel->update_custom_resources(*this);
}

void neighborhood_manager::update_progress_bar()
{
    if (room_top_panel_service* panel = room_top_panel())
        panel->update_progress_bar(*this);
}

// The engine's timer.

void neighborhood_manager::on_timer(millis tick)
{
    if (chat_service* chat_manager = chat())
        chat_manager->on_timer(tick);
}

} // namespace city::neighborhood
