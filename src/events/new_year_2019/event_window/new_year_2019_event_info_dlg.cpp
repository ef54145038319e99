/*
 * Chooses which explanation to open from the room's banner and the tab in view, and checks the
 * configured image list before opening it.
 */
#include "events/new_year_2019/event_window/new_year_2019_event_info_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "ui_common/mechanics_info.h"

namespace city::new_year {
namespace {

constexpr std::string_view default_room_tag = "new_year_2019";
constexpr std::size_t three_steps = 7;
constexpr std::size_t four_steps = 9;

} // namespace

std::string event_info_tag(std::string_view room_tag, const std::optional<std::string>& current_page)
{
    // A banner of "new_year_2019" gives "new_year_2019_clickers" for the page "rewards" and
    // "new_year_2019_event" for "top". With no page the banner is returned bare.
    std::string tag(room_tag);
    if (current_page)
        tag += *current_page == "rewards" ? "_clickers" : "_event";
    return tag;
}

window info_button_action_callback(std::optional<int> room_id, const std::optional<std::string>& current_page)
{
    // A missing room id and an id without a room both end in the default tag.
    const room_info* room = room_id ? get_room_info(*room_id) : nullptr;
    const std::string tag = event_info_tag(room ? std::string_view(room->baner) : default_room_tag, current_page);
    const std::vector<std::string> names = framework().object_factory().get_mechanics_info_images(tag);
    if (names.empty()) {
        errlog("[new_year_2019_event_info_dlg] error: invalid mechanics_info_images");
        return {};
    }
    // The count is checked before anything opens, so a list of 8 is logged and yields an empty
    // window.
    if (names.size() != three_steps && names.size() != four_steps) {
        errlog("[new_year_2019_event_info_dlg] error: invalid mechanics_info_images (info_dlg is nil), "
               "#mechanics_info_images = {}",
            names.size());
        return {};
    }
    return show_mechanics_info(tag, {.steps = info_steps::by_length});
}

} // namespace city::new_year
