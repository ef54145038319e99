/*
 * Fills a small dialog about one rank, given by its one-based position. The position is compared
 * with the player's current level, and that one answer decides both how the reward cells are made
 * and whether the text speaks of a future or a present reward.
 */
#include "military/ranks/military_rank_alert.h"

#include "engine/military/military_ranks.h"
#include "engine/platform/strings.h"
#include "support/containers.h"

namespace city::military {
namespace {

// A player with no rank yet has every rank ahead. At level 3, position 4 is ahead while position 3
// is already reached.
bool is_rank_in_future(std::optional<int> current_rank, int position)
{
    return !current_rank || position > *current_rank;
}

std::string rank_name_at(int position)
{
    // Position 1 is element 0. A position without an element gives an empty name.
    const std::vector<const vorn_quest*> ranks = get_rank_quests();
    const auto* rank = element_at(ranks, position - 1);
    return rank ? (*rank)->name : "";
}

} // namespace

dialog_init_arg military_rank_alert::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void military_rank_alert::on_init_dialog()
{
    // Without a position there is nothing to describe, so the dialog closes before it loads a
    // layout.
    if (!quest_rank_index)
        return close();
    const bool is_ahead = is_rank_in_future(military_utils::get_current_military_level(), *quest_rank_index);
    m_row.rewards = military_utils::get_rank_rewards(*quest_rank_index);

    bind_action("on_button_ok_action", [this] { close(); });
    bind_delegate("spinboard_delegate", m_row.cells(is_ahead, module_name()));
    host().set_theme_flags(theme_flag_none);
    load_content("military_rank_alert");
    host().center_dialog();

    child("rank_name").set_caption(rank_name_at(*quest_rank_index));
    child("you_will_get_label")
        .set_caption(is_ahead ? tr("*CityMilitaryRankAlertDescription", "You will get")
                              : tr("*CityMilitaryRankAlertAlreadyDescription", "You have"));
    m_row.center_in(view());
}

} // namespace city::military
