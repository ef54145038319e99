/*
 * Picks the explanation of an event's mechanics by a text tag and opens it as an info window. The
 * tag starts from the room's banner, or from a default, gets suffixes for the tab on view, and
 * must lead to an image list of an accepted length.
 */
#include "competitions/event_pages/lost_island_info_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "ui_common/mechanics_info.h"

namespace city::competitions {
namespace {

constexpr std::string_view default_room_tag = "new_year_2019";
// The accepted lengths of the image list; any other length opens no window.
constexpr std::size_t three_steps = 7;
constexpr std::size_t four_steps = 9;

} // namespace

// For the room tag "cave" in the Santa village, "store" gives "cave_clickers", "top" gives
// "cave_event", and no page leaves "cave". The tree suffix is added on top of these, so
// "christmas_tree_rewards" there gives "cave_event_christmas_tree_rewards", and
// "cave_christmas_tree_rewards" in another event.
std::string event_info_tag(
    std::string_view room_tag, const std::optional<std::string>& current_page, bool is_santa_village_event)
{
    std::string tag(room_tag);
    if (is_santa_village_event && current_page == "store")
        tag += "_clickers";
    else if (is_santa_village_event && current_page)
        tag += "_event";
    if (current_page == "christmas_tree_rewards")
        tag += "_christmas_tree_rewards";
    return tag;
}

window info_button_action_callback(
    std::optional<int> room_id, const std::optional<std::string>& current_page, bool is_santa_village_event)
{
    // A missing id and an id without room info both end in the default tag.
    const room_info* room = room_id ? get_room_info(*room_id) : nullptr;
    return create_window(room ? std::string_view(room->baner) : default_room_tag, current_page, is_santa_village_event);
}

window create_window(
    std::string_view room_tag, const std::optional<std::string>& current_page, bool is_santa_village_event)
{
    const std::string tag = event_info_tag(room_tag, current_page, is_santa_village_event);
    const std::size_t entries = framework().object_factory().get_mechanics_info_images(tag).size();
    // An empty list and one of a wrong length are logged apart, the second with its length; both
    // return an empty window.
    if (entries == 0) {
        errlog("lost_island_info_dlg[info_button_action_callback] [create_window] error: invalid "
               "mechanics_info_images");
        return {};
    }
    if (entries != three_steps && entries != four_steps) {
        errlog("lost_island_info_dlg[info_button_action_callback] [create_window] error: invalid "
               "mechanics_info_images (info_dlg is nil), #mechanics_info_images = {}",
            entries);
        return {};
    }
    return show_mechanics_info(tag,
        {.steps = info_steps::by_length,
            .default_title = "Mysterious Cave",
            .default_captions = {"Explore the Mysterious Cave", "Find treasures and tools",
                "Use tools to clear buildings", "Find lost drawings and restore the ancient pyramid"}});
}

} // namespace city::competitions
