/*
 * Moves the player between rooms by setting the game's room on a later turn, and shows the message
 * that travel needs a connection. `enter_room` is the same journey as `goto_room` without a start
 * callback.
 */
#include "engine/model/travel.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"

namespace city::rooms_api {

void goto_room(int room_id, int zone, callback on_start, callback on_complete, callback on_error, bool center_zone)
{
    trace("enter_room {} zone={} center={}", room_id, zone, center_zone);
    // Read once and carried into the posted step: a connection that changes in between cannot turn
    // a started journey into an error, or a refused one into an arrival.
    const bool can_leave = framework().platform().is_internet_available;
    if (can_leave && on_start)
        on_start();
    framework().post([room_id, can_leave, on_complete = std::move(on_complete), on_error = std::move(on_error)] {
        if (!can_leave) {
            if (on_error)
                on_error();
            return;
        }
        // The room is set before the change is announced, and completion comes last, so it runs
        // with the new room in place.
        game().room_id = room_id;
        framework().game_state().mark_changed(true);
        framework().game_state().announce_changes();
        if (on_complete)
            on_complete();
    });
}

void enter_room(int room_id, int zone, callback on_success, callback on_failure)
{
    goto_room(room_id, zone, nullptr, std::move(on_success), std::move(on_failure));
}

void show_need_connect_message(bool on_top_desktop)
{
    framework().dialogs().show_message_box({
        .dlg_title = tr("*CityServerRespondErrorTitle", "Error"),
        .dlg_text = tr("*CityNeedConnectMessage", "Travel needs a connection to the internet."),
        .on_top_desktop = on_top_desktop,
        .tag = "need_connect_msg",
    });
}

} // namespace city::rooms_api
