/*
 * Carries out the show button of the clicker goals. Both actions end in `show_clicker`, which
 * tries the clickers first and a tagged place on the field second; the achievement action may
 * change rooms before that. The manager and the event's quest must be found before either action
 * is looked at.
 */
#include "events/new_year_2019/clickers/show_new_year_2019_clickers.h"

#include "core/city_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/rooms_api.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/clickers/ny_2019_clickers.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"

namespace city::new_year {
namespace {

new_year_2019_manager* manager_or_log()
{
    new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager)
        errlog("[show_new_year_2019_clickers] [show_action] error: new_year_2019_manager is nil");
    return manager;
}

/// A regular clicker when one is shown; else the place where the clickers' quest begins.
void show_clicker()
{
    const new_year_2019_manager* manager = manager_or_log();
    if (!manager)
        return;
    const auto* clickers = dynamic_cast<ny_2019_clickers_manager*>(manager->get_clickers_manager());
    // The focus call comes last because it acts as well as answers. When it returns false, or
    // there are no clickers, control falls through to the place found by tag.
    if (clickers && clickers->clickers_count() > 0 && clickers->focus_on_active_clicker())
        return;
    if (const auto found = city_utils::fast_move_logic(
            manager->get_show_clickers_place_tag(), manager->get_show_clickers_buildsite_tag()))
        framework().scene_view().focus_on_object(found->game_object, false);
}

void travel_to(int room_id)
{
    framework().windows().close_all_modals();
    // `show_clicker` runs from the callback, not here, as its targets are in the destination room.
    // It fetches the manager again, so nothing local has to outlive this call.
    framework().rooms_api().goto_room(
        room_id, 0, {}, [] { show_clicker(); }, [] { framework().rooms_api().show_need_connect_message(false); });
}

} // namespace

void show_new_year_2019_clickers::show_action()
{
    const new_year_2019_manager* manager = manager_or_log();
    if (!manager)
        return;
    const vorn_quest* event_quest = quests_processor().get_quest_by(manager->get_new_year_event_id());
    if (!event_quest)
        return errlog("[show_new_year_2019_clickers] [show_action] error: wrong event_quest");
    if (custom_action_param == "show_clicker")
        return show_clicker();
    if (custom_action_param != "show_clicker_achievement")
        return;
    // The end time matters only to a player elsewhere: after the event the button does nothing
    // from another room, yet still shows a clicker inside the location.
    if (game().room_id != manager->get_new_year_room_id()) {
        if (event_quest->end_date_time > game().get_server_time_sec())
            travel_to(manager->get_new_year_room_id());
        return;
    }
    framework().windows().close_all_modals();
    show_clicker();
}

} // namespace city::new_year
