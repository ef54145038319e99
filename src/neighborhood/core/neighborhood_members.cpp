// The members of the own clan and the clan windows that show them.

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/ui/windows.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {

void neighborhood_manager::remove_temprorary_friends()
{
    neighborhood_info own = get_own_neighborhood();
    if (own.id.empty())
        return;
    own.users.erase(game().user_id);
    friends_service& friends = framework().friends();
    for (const auto& [id, member] : own.users) {
        if (member.id.empty())
            continue;
        if (friends.get_game_friend(member.id) && friends.is_temporary_friend(member.id))
            friends.move_to_unknow_friends(member.id);
        friends.mark_need_update_friend(member.id);
    }
    m_cache.try_update_cached_neighborhood_info(own, true);
}

void neighborhood_manager::on_update_neighborhood_info() const
{
    refresh_headquarters_emblem();
    update_neighborhood_dlg(false);
    handle_event(events::update_neighborhood_info, 0);
}

void neighborhood_manager::update_neighborhood_dlg(bool is_my_role_changed) const
{
    const window_system& windows = framework().windows();
    for (const std::string_view tag : {ui_neighborhood_dlg, ui_neighborhood_second_tag})
        if (auto* shown = windows.find_module<neighborhood_window>(tag))
            shown->update_dlg();
    if (is_my_role_changed && !self_can_edit_neighborhood())
        if (auto* create = windows.find_module<neighborhood_create_window>(ui_neighborhood_create_dlg))
            create->close_dialog();
}

void neighborhood_manager::close_main_neighborhood_dlg() const
{
    neighborhood_utils::close_scriptable_dlg(ui_neighborhood_dlg);
}

void neighborhood_manager::close_show_neighborhood_dlg() const
{
    neighborhood_utils::close_scriptable_dlg(ui_neighborhood_second_tag);
}

void neighborhood_manager::close_neighborhood_user_tooltip() const
{
    if (auto* tooltip = framework().windows().find_module<neighborhood_user_tooltip>(ui_neighborhood_user_tooltip))
        tooltip->release_widget();
}

} // namespace city::neighborhood
