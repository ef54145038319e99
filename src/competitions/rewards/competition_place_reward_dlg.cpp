/*
 * Shows the prize that a finished competition brought the player: a cup, a congratulating person,
 * a text and the rewards of the quest. The result is derived from the quest, and the cup's picture
 * from the result. A result that wins no cup closes the dialog before its content is loaded, so
 * the show methods run only with a quest and a cup at hand.
 */
#include "competitions/rewards/competition_place_reward_dlg.h"

#include "competitions/competition_scripting_manager.h"
#include "competitions/competition_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/list.h"
#include "support/containers.h"
#include "ui_common/reward_strip.h"

namespace city::competitions {
namespace {

constexpr int most_cells = 4;
constexpr double cell_gap = 8;

struct competition_result {
    std::string competition_type;
    amount rating = 0;
    int winner_pos = 0;
};

/// The three cups of a competition type.
struct cup_set {
    std::string_view competition_type;
    std::string_view icon_prefix;
    // The last place that still wins each cup, best cup first. The places must ascend, because
    // cup_texture runs a binary search over them.
    std::array<int, 3> last_places;
    bool is_configurable; ///< The contest configuration may name other pictures, whatever the type.
};

constexpr std::array<cup_set, 4> cup_sets = {{
    {military_competition_type, "military_competition_cup_icon_big_", {1, 2, 3}, true},
    {railway_competition_type, "railway_competition_cup_icon_big_", {1, 2, 3}, true},
    {factories_competition_type, "competition_place_icon_big_", {1, 2, 3}, true},
    {"competition_new_year2017", "competition_new_year2017_cup_icon_big_", {10, 100, 1000}, false},
}};

// Prefers the competition slot tied to the quest and falls back to the registry, using the count
// of the quest's last "competition" goal as the competition's id. If both fail, the result has
// place 0 and 0 points, which wins no cup.
competition_result find_result(const vorn_quest& quest)
{
    if (const competition_slot slot = competition_scripting().get_competition_data_by_quest(quest))
        return {slot->competition_type, slot->owner.rating, slot->owner.global};

    vorn_quest_id competition_id = 0;
    for (const vorn_quest_goal& goal : quest.goals)
        if (goal.object_klass == "competition")
            competition_id = goal.count;
    if (const competition_info* competition = competition_manager().get_competition(competition_id))
        return {competition->get_event_name(), competition->rating, competition->global};
    return {};
}

/// None for a result that wins no cup.
std::optional<std::string> cup_texture(const competition_result& result)
{
    const cup_set* cups =
        find_first(cup_sets, [&](const cup_set& each) { return each.competition_type == result.competition_type; });
    if (!cups || result.rating <= 0 || result.winner_pos <= 0 || result.winner_pos > cups->last_places.back())
        return std::nullopt;
    // Finds the first limit that is not below the place and numbers it from 1. With limits 10, 100
    // and 1000, place 10 gives cup 1, place 11 gives cup 2 and place 1000 gives cup 3; places past
    // the last limit were turned away above.
    const auto number = std::ranges::lower_bound(cups->last_places, result.winner_pos) - cups->last_places.begin() + 1;
    return configured_icon(cups->is_configurable ? get_factories_competition_config() : nullptr,
        fmt::format("{}{}", cups->icon_prefix, number));
}

} // namespace

void competition_place_reward_dlg::on_init_dialog()
{
    const competition_result result = m_quest ? find_result(*m_quest) : competition_result();
    const auto cup = cup_texture(result);
    // Also covers a missing quest, whose empty result has no cup, so m_quest can be dereferenced
    // from here on.
    if (!cup) {
        conlog(
            "[competition_place_reward_dlg] no reward for place {} with {} points", result.winner_pos, result.rating);
        close();
        return;
    }
    load_content("competition_place_reward_dlg");
    host().set_theme_flags(theme_flag_close);

    const std::string description = get_client_string(m_quest->internal_name + "_post");
    // Field 0 of the text takes the points and field 1 the place.
    child("description_1").set_caption(replace_fields(description, {{"0", result.rating}, {"1", result.winner_pos}}));
    show_person(result.competition_type);
    show_cup(result.competition_type, *cup);
    show_rewards();
    show_share_caption();
}

void competition_place_reward_dlg::show_person(const std::string& competition_type) const
{
    const std::string person = congratulating_person(*m_quest);
    // The candidate names run from the one for this competition type to the general one.
    first_child({"bot_image_" + competition_type, person, "bot_image"})
        .show()
        .set_texture_name(ui_utils::get_texture_name(person));
}

void competition_place_reward_dlg::show_cup(const std::string& competition_type, const std::string& texture) const
{
    const widget cup = first_child({"image_prize_" + competition_type, "image_prize"}).show();
    // A widget without an image name gets its picture through set_picture; one that has a name
    // gets that name replaced.
    if (cup.image_name().empty())
        ui_utils::set_picture(cup, texture);
    else
        cup.set_image_name(texture);
}

void competition_place_reward_dlg::show_rewards()
{
    // Must come first, since the count below is taken from m_rewards.
    add_rewards(*m_quest, competition_utils::get_reward_image);
    bind_delegate("spinboard_delegate", reward_cells("competition_place_reward_cell", most_cells));

    // The strip is sized for at most four cells, even when there are more rewards.
    const int count = std::min(count_of(m_rewards), most_cells);
    const double cell_width = framework().device().is_tablet ? 119 : 91;
    // The width counts a gap around each cell, including both ends: three cells on a tablet take 3
    // * (119 + 8) + 8 = 389.
    center_strip(list_widget(child("spinboard")), child("container_for_spinboard"), count, cell_width,
        count * (cell_width + cell_gap) + cell_gap);
}

} // namespace city::competitions
