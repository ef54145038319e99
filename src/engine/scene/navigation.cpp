/*
 * Backs the "go" buttons with two jumps that close the modal windows: one turns the camera to an
 * object, the other enters another player's room.
 */
#include "engine/scene/navigation.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/networks.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"

namespace city {

void go_to_object(const game_object& object, bool animated)
{
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(object, animated);
}

void visit_player(std::string_view uid)
{
    if (framework().networks().visit_to_friend_and_activate_object(uid, 0, game().room_id))
        framework().windows().close_all_modals();
}

} // namespace city
