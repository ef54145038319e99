#include "engine/model/rooms_api.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"

namespace city::rooms_api {

void goto_room(int room_id, int zone, callback on_start, callback on_complete, callback on_error, bool)
{
    if (!framework().platform().is_internet_available) {
        framework().post([on_error = std::move(on_error)] { call_if_set(on_error); });
        return;
    }
    trace("travel room={} zone={}", room_id, zone);
    call_if_set(on_start);
    framework().post([room_id, on_complete = std::move(on_complete)] {
        framework().game().room_id = room_id;
        call_if_set(on_complete);
    });
}

void show_need_connect_message(bool on_top)
{
    framework().dialogs().show_message_box({.dlg_title = tr("*CityWarning", "Warning!"),
        .dlg_text = tr("*CityNeedConnectionToTravel", "Travel needs a connection to the server."),
        .on_top_desktop = on_top});
}

} // namespace city::rooms_api
