/*
 * Answers what the room's building sites and the clan headquarters show: status icons, bubbles,
 * emblem copies and order house music. The headquarters table takes the emblem from the clan of
 * the current field and turns it into picture names and colour shifts. Where a copy is drawn
 * depends on the clan level: a placement is first mapped to a slot, and the slot gives the
 * position. Without a manager the answers fall back to empty, zero or declined, except the
 * player's own bubble, which depends on the version flag alone.
 */
#include "neighborhood/room/room_objects.h"

#include "core/sound/remote_music_player.h"
#include "engine/model/object_info.h"
#include "engine/neighborhood/clans_config.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view ready_to_build_icon = "status_ready_to_build";
constexpr std::string_view small_suffix = "_small";
constexpr std::string_view headquarters_type = "neighborhood_headquarters_buildsite";

/// The emblem's colours by index: hue, saturation and lightness shift.
struct emblem_color {
    double h;
    double s;
    double l;
};
// The emblem's colour numbers index this table directly, so the order of the rows matters.
constexpr std::array<emblem_color, 6> emblem_colors = {{
    {93, 0.78, -0.21},
    {196, 0.83, 0},
    {0, 0, 0},
    {13, 1.0, 0.11},
    {200, 0.34, 0.20},
    {43, 1.0, 0.03},
}};

// Slots 1 to 4. Slots 3 and 4 share x = 100 and differ only in y, 418 against 487.
constexpr std::array<vector2, 4> emblem_slots = {{{282, 134}, {474, 230}, {100, 418}, {100, 487}}};
// Indexed by placement and not by slot, so placement 3 keeps scale 1 when it moves to slot 4.
constexpr std::array<double, 3> emblem_scales = {0.5, 0.5, 1};

/// A layer's picture: the prefix and the item's number from 1, or "negative_" for the items below.
std::string emblem_image(std::string_view prefix, int index)
{
    // Index 0 gives the prefix with "1". Index -1 makes the number 0 and gives "negative_1", and
    // -2 gives "negative_2".
    const int number = index + 1;
    return number >= 1 ? fmt::format("{}{}", prefix, number) : fmt::format("{}negative_{}", prefix, 1 - number);
}

} // namespace

std::string room_building_status_image(const object_info& info, bool build_unlocked)
{
    // A building that produces nothing has no next stage and so no icon.
    if (info.produce.empty())
        return "";
    // Only the last building site has to be unlocked to show the icon; earlier stages show it
    // regardless.
    if (!info.facet<neighborhood_buildsite_info>().last_neighborhood_buildsite)
        return std::string(ready_to_build_icon);
    return build_unlocked ? std::string(ready_to_build_icon) : "";
}

std::string neighborhood_buildsite::get_status_image_path_impl(int /*subobject*/)
{
    return room_building_status_image(info(), is_build_unlocked());
}

namespace neighborhood_buildsite_emblem {

// Only placement 3 ever changes. At level 7 it gives min(3 + 7 - 7, 4) = 3, at level 8 it gives 4,
// and the min keeps it at 4 from there on. An unknown level leaves it at 3.
int fix_emblem_index(int index, std::optional<int> clan_level)
{
    if (index != 3 || !clan_level || *clan_level < START_LEVEL_FOR_THIRD_EMBLEM)
        return index;
    return std::min(3 + *clan_level - START_LEVEL_FOR_THIRD_EMBLEM, 4);
}

double get_emblem_scale(int index, std::string_view type, std::optional<int> clan_level)
{
    if (index < 1 || index > 3)
        return 0;
    // An unknown level hides the third emblem just as a low one does. Other building types show it
    // at any level.
    if (type == headquarters_type && index == 3 && (!clan_level || *clan_level < START_LEVEL_FOR_THIRD_EMBLEM))
        return 0;
    return emblem_scales[index - 1];
}

// Expects a slot that has already gone through fix_emblem_index. Any other number gives the zero
// vector, which keeps the array access in range.
vector2 slot_position(int slot)
{
    return slot >= 1 && slot <= 4 ? emblem_slots[slot - 1] : vector2{};
}

} // namespace neighborhood_buildsite_emblem

// The headquarters' table.

namespace {

// Nothing when there is no manager or when the manager has no level to give; the emblem functions
// treat both alike.
std::optional<int> current_clan_level()
{
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    return manager ? manager->get_current_neighborhood_level() : std::nullopt;
}

bool clans_available()
{
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    return manager && !manager->get_neighborhoods_locked_by_version();
}

} // namespace

buildsite_table::answer<bool> scriptable_neiborhood_buildsite::is_single_click_action(vorn_action action)
{
    return action == action_show_not_enough_level_tooltip;
}

// An empty answer leaves the tap without an action from this table while clans are unavailable.
buildsite_table::answer<vorn_action> scriptable_neiborhood_buildsite::get_default_action(vorn_action_params*)
{
    if (!clans_available())
        return {};
    return action_show_neiborhood_dlg;
}

bubble_answer scriptable_neiborhood_buildsite::get_bubble_me_lua_script_name()
{
    // Reads the version flag directly and does not ask for a manager, unlike the friend's bubble,
    // which needs one that is not locked by version.
    if (!get_neighborhood_versions().is_neighborhood_avaialable_by_version)
        return bubble_declined();
    return std::string(ui_neighborhood_bubble);
}

bubble_answer scriptable_neiborhood_buildsite::get_bubble_friend_lua_script_name()
{
    if (!clans_available())
        return bubble_declined();
    return std::string(ui_neighborhood_bubble);
}

int scriptable_neiborhood_buildsite::fix_emblem_index(int index)
{
    return neighborhood_buildsite_emblem::fix_emblem_index(index, current_clan_level());
}

double scriptable_neiborhood_buildsite::get_emblem_x(int index)
{
    // The check comes before the mapping: slot 4 is reached only through placement 3, and passing
    // 4 in as a placement gives 0.
    if (index < 1 || index > 3)
        return 0;
    return neighborhood_buildsite_emblem::slot_position(fix_emblem_index(index)).x;
}

double scriptable_neiborhood_buildsite::get_emblem_y(int index)
{
    if (index < 1 || index > 3)
        return 0;
    return neighborhood_buildsite_emblem::slot_position(fix_emblem_index(index)).y;
}

double scriptable_neiborhood_buildsite::get_emblem_scale(int index)
{
    // Takes the raw placement, since the scale table has no entry for slot 4.
    return neighborhood_buildsite_emblem::get_emblem_scale(index, type, current_clan_level());
}

std::optional<emblem_info> scriptable_neiborhood_buildsite::get_emblem() const
{
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        return std::nullopt;
    // The clan is the one that the current field belongs to, which need not be the player's own.
    // Its record may be absent, and then there is no emblem to draw.
    const shared_neighborhood record = manager->get_neighborhood_info(manager->get_current_field_neighborhood_id());
    if (!record)
        return std::nullopt;
    return record->emblem;
}

std::string scriptable_neiborhood_buildsite::get_emblem_icon()
{
    const auto emblem = get_emblem();
    // With symbol_index 4 the name is "clan_avatar_icon_black_5_small". The border and background
    // names are built the same way.
    return emblem ? emblem_image("clan_avatar_icon_black_", emblem->symbol_index) + std::string(small_suffix) : "";
}

std::string scriptable_neiborhood_buildsite::get_border_icon()
{
    const auto emblem = get_emblem();
    return emblem ? emblem_image("clan_avatar_frame_black_", emblem->border_index) + std::string(small_suffix) : "";
}

std::string scriptable_neiborhood_buildsite::get_bg_icon()
{
    const auto emblem = get_emblem();
    return emblem ? emblem_image("clan_avatar_bg_black_", emblem->bg_index) + std::string(small_suffix) : "";
}

std::optional<int> scriptable_neiborhood_buildsite::color_index(std::string_view key) const
{
    // The number is passed on unchecked, so each caller tests it against the table before
    // indexing.
    const auto emblem = get_emblem();
    if (!emblem)
        return std::nullopt;
    if (key == "bg_color")
        return emblem->bg_color;
    if (key == "border_color")
        return emblem->border_color;
    if (key == "symbol_color")
        return emblem->symbol_color;
    return std::nullopt;
}

// A colour outside the table is drawn as no tint, as -1 is.
std::optional<double> scriptable_neiborhood_buildsite::get_emblem_hue(std::string_view key)
{
    const auto index = color_index(key);
    if (!index)
        return std::nullopt;
    // Here -1 means an emblem without tint, while nothing means no emblem or an unknown key.
    // Saturation and lightness give nothing in both cases.
    if (*index < 0 || *index >= static_cast<int>(emblem_colors.size()))
        return -1;
    return emblem_colors[*index].h;
}

std::optional<double> scriptable_neiborhood_buildsite::get_emblem_saturation(std::string_view key)
{
    const auto index = color_index(key);
    if (!index || *index < 0 || *index >= static_cast<int>(emblem_colors.size()))
        return std::nullopt;
    return emblem_colors[*index].s;
}

std::optional<double> scriptable_neiborhood_buildsite::get_emblem_lightness(std::string_view key)
{
    const auto index = color_index(key);
    if (!index || *index < 0 || *index >= static_cast<int>(emblem_colors.size()))
        return std::nullopt;
    return emblem_colors[*index].l;
}

std::optional<bool> scriptable_neiborhood_buildsite::update_neighborhood_buildsite_view()
{
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        return std::nullopt;
    manager->update_neighborhood_buildsite_view();
    return true;
}

// The order houses' music.

namespace {

// Pairs a generated quest type with its music; play_loop_impl looks the order house's type up
// here.
constexpr std::array<remote_music_player::association, 2> order_house_music = {{
    {"generated_quest_buildsite", "51_center_of_maritime_transport"},
    {"generated_quest_order", "52_administrative_building"},
}};

} // namespace

std::string neighborhood_sounds::play_loop_impl(const object_info& info)
{
    return remote_music_player::play_sample_loop_association_impl(
        info.facet<neighborhood_order_house_info>().generated_quest_type, order_house_music, abbreviation);
}

// Uses the same abbreviation as play_loop_impl; the two must stay in step.
std::string neighborhood_sounds::stop_loop_impl(std::string_view playing)
{
    return remote_music_player::stop_sample_loop_association_impl(playing, abbreviation);
}

} // namespace city::neighborhood
