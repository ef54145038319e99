/*
 * Holds the lookups that the chest windows and quest arrows share, and starts placing a building
 * that was won. The lookups go from a type name or id through the object info to the chest's
 * `chest_type`, which selects a row of the kinds table or becomes part of an image name.
 */
#include "chests/city_trunk_utils.h"

#include "engine/chests/trunks.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/strings.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city::chests {
namespace {

using city_trunk_utils::chance;

// The table is built on the first call and stays for the rest of the program, so the pointers that
// `trunk_type` gives out remain valid. `std::less<>` lets it be searched by a `string_view`
// without building a string.
const std::map<std::string, city_trunk_utils::trunk_kind, std::less<>>& kinds()
{
    static const std::map<std::string, city_trunk_utils::trunk_kind, std::less<>> table = {
        {"bronze", {std::nullopt, {chance::hight, chance::middle}}},
        {"silver",
            {std::pair{"*CityTrunkSilverCaption", "Silver trunk"},
                {chance::middle, chance::hight, chance::middle, chance::low}}},
        {"gold",
            {std::pair{"*CityTrunkGoldCaption", "Gold trunk"},
                {chance::low, chance::low, chance::hight, chance::middle}}},
    };
    return table;
}

// These entries are looked at before the object info, so they win over a `rareness` given there.
constexpr std::array<std::pair<std::string_view, std::int64_t>, 2> trunk_rareness_config = {{
    {"victoria_terass_chest_action", 3},
    {"rippon_lea_house_chest_action", 1},
}};

/// The kind of a chest type; empty for anything else.
std::string chest_kind(std::optional<object_type_id> type_id)
{
    const object_info* info = type_id ? find_info(*type_id) : nullptr;
    // The item type is checked before the chest facet is read, so other objects give an empty
    // kind.
    if (!info || info->item_type != chest_item_type)
        return {};
    return info->facet<chest_item>().chest_type;
}

} // namespace

const city_trunk_utils::trunk_kind* city_trunk_utils::trunk_type(std::string_view chest_type)
{
    const auto found = kinds().find(chest_type);
    return found == kinds().end() ? nullptr : &found->second;
}

const object_info* city_trunk_utils::reward_info_of(std::string_view type_name)
{
    return framework().object_factory().get_surrogate_object_info_by_type_name(type_name);
}

void city_trunk_utils::build_object(std::string_view type_name)
{
    const object_info* info = find_info(type_name);
    if (!info)
        return;
    if (info->is_accessible_room(game().room_id)) {
        scene_view_service& scene = framework().scene_view();
        // The windows close only when the scene has accepted the object; otherwise they stay as
        // they are.
        if (scene.on_object_purchased_type(type_name, scene.get_field_view_center(), vorn_tool_type::move_from_barn))
            framework().windows().close_all_modals();
        return;
    }
    // Picks the lowest valid city room: of rooms 5, 2 and -1 it takes 2, provided the room count
    // is above 2. That id then serves as an index into the list of rooms, hence the second range
    // check. If no room qualifies, the name stays empty and the placeholder is replaced with
    // nothing.
    std::optional<int> required;
    for (const int room : info->accessible_rooms)
        if (room >= 0 && room < vorn_city_room_id_count && (!required || room < *required))
            required = room;
    std::string location_name;
    const std::vector<room_description> rooms = framework().rooms_api().get_rooms_info();
    if (required && static_cast<std::size_t>(*required) < rooms.size())
        location_name = rooms[static_cast<std::size_t>(*required)].name;
    framework().dialogs().show_msgbox_ex_dlg(tr("*CityWarning", "Warning"),
        replace_all(tr("*CityTrunRequiredLocation", "Available in {location_name}"), "{location_name}", location_name),
        "", {}, "");
}

std::int64_t city_trunk_rareness::get_rareness(std::string_view type_name)
{
    for (const auto& [name, rareness] : trunk_rareness_config)
        if (name == type_name)
            return rareness;
    const object_info* info = find_info(type_name);
    return info ? info->facet<chest_item>().rareness.value_or(0) : 0;
}

std::string scriptable_quests_arrow_factory::get_arrow_image_name_text(std::optional<object_type_id> type_id)
{
    const std::string kind = chest_kind(type_id);
    // A silver chest gives "silver_chest_text" here and "arrow_silver" below. The kind is not
    // looked up in the table, so a new `chest_type` needs images under both names.
    return kind.empty() ? "" : kind + "_chest_text";
}

std::string scriptable_quests_arrow_factory::get_arrow_image_name_back(std::optional<object_type_id> type_id)
{
    const std::string kind = chest_kind(type_id);
    return kind.empty() ? "" : "arrow_" + kind;
}

} // namespace city::chests
