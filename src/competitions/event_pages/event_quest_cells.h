#pragma once

#include "competitions/event_pages/event_quest_fields.h"
#include "engine/ui/widget.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace city {
struct notification;
}

/// The cells in which the quests pages of events show a quest chain.
namespace city::competitions {

/// The shop departments whose rewards make no halves in the quests pages of events: materials and the winter items.
inline constexpr std::array<std::string_view, 4> event_page_excluded_departments = {
    "materials", "mining_industry_materials", "craft_materials", "new_year_item"};

/// A length for tablets and one for phones.
struct device_length {
    double tablet = 0;
    double phone = 0;

    double get() const;
};

/// The plate that the two halves of a quest that pays an object share: each half's cell button shows it, the left one
/// from its start, the right one moved back by its shift so that the two join.
struct half_cell_geometry {
    device_length width{152, 94};
    device_length right_x{1, -14};
    device_length right_shift{-152, -94};
    /// Where the right half's separator stands; where the layout has it when none.
    std::optional<device_length> right_separator_x;
};

/// What follows a chain in its list when the event has a final reward.
enum class final_reward_cells {
    /// The reward's cell and one more, which the reward's plate reaches into.
    reward_and_overflow,
    /// The reward's cell and an empty one, which is left out where it would stand alone on the last page, or while
    /// the list is not known.
    reward_and_lone_spacer,
};

/// The cells of a chain of `items` in a list that shows `visible_count` at a time (0: no list yet).
int quest_chain_cell_count(int items, bool has_final_reward, final_reward_cells rule, int visible_count);

/// Fills a quest's cell: its number, image and frames by its state, the halves' plate, the goals window for a quest
/// that can be done now, and the separator unless the cell is the list's last.
void fill_quest_chain_cell(
    const widget& cell, const quest_chain_item& item, bool is_last_cell, const half_cell_geometry& halves = {});

/// News of the quests after which a quests page reads its chain again.
bool is_quest_chain_news(const notification& event);

/// Of the chain's quests, those done: a quest in two halves counts twice.
int completed_chain_items(std::span<const quest_chain_item> items);

} // namespace city::competitions
