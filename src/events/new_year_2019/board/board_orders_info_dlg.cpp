/*
 * Opens a four-step explanation from the information button and ends its window when the country
 * room changes.
 */
#include "events/new_year_2019/board/board_orders_info_dlg.h"

#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/rooms.h"
#include "ui_common/mechanics_info.h"

namespace city::new_year {

void board_orders_info_dlg::info_button_action_callback(int room_id)
{
    const room_info* room = get_room_info(room_id);
    // The room's baner selects the images. An id without room info falls back to new_snowville, so
    // there is a tag in either case.
    const std::string tag = room ? room->baner : "new_snowville";
    const window info = show_mechanics_info(tag,
        {.steps = info_steps::four,
            .default_title = "Mysterious Cave",
            .default_captions = {"Explore the Mysterious Cave", "Find treasures and tools",
                "Use tools to clear buildings", "Find lost drawings and restore the ancient pyramid"},
            .theme = lumo_dialog_theme_type::wood});
    if (!info)
        errlog("[board_orders_info_dlg] error: the mechanics info images of {} are fewer than nine", tag);
}

void board_orders_info_dlg::notify_callback(const notification& event)
{
    // Other notifications are ignored; only this one ends the parent widget's dialog.
    if (event.is(events::country_room_changed))
        parent_widget().end_dialog();
}

} // namespace city::new_year
