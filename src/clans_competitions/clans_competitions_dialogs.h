#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The clan competitions windows, opened by name, and their parameters.
namespace city::clans_competitions {

/// The window of the league table, the world top, the season top and the season rewards.
constexpr std::string_view ui_clans_competitions_dlg = "ui_clans_competitions_dlg";
constexpr std::string_view ui_clans_competitions_faq_dlg = "ui_clans_competitions_faq_dlg";
/// The congratulation on a place, a points mark or a season rating.
constexpr std::string_view ui_clans_competition_place_reward_dlg = "ui_clans_competition_place_reward_dlg";

/// An item of a reward window.
struct reward_entry {
    std::string item_name; ///< An object type name.
    amount quantity = 0;

    bool operator==(const reward_entry&) const = default;
};

/// What the congratulation is about: `place` and `exp` a combined reward, `place` alone a place, `rating` a season,
/// `exp` alone a points mark.
struct reward_window_params {
    std::optional<std::int64_t> place;
    std::optional<double> exp;
    std::optional<double> rating;
    std::string person; ///< The character picture.
    std::optional<std::string> image_prize;

    bool operator==(const reward_window_params&) const = default;
};

struct ui_clans_competition_place_reward_params {
    std::vector<reward_entry> m_rewards_list;
    reward_window_params m_params;
};

} // namespace city::clans_competitions
