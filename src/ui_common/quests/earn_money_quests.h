#pragma once

#include "engine/quests/quest.h"

#include <vector>

namespace city {

/// In the order of the window's rows.
enum class earn_quest_state { reward_ready = 1, in_progress = 2, done = 3 };

earn_quest_state get_quest_state(const vorn_quest& quest);

/// A chain of quests, shown by its current stage.
struct earn_money_row {
    const vorn_quest* quest;
    int chain_length;
};

/// The quests that the field updates place in the earn-money window, one row for each chain.
std::vector<earn_money_row> earn_money_rows();

/// The tarvbucks that the quest gives.
amount get_earn_quest_count(const vorn_quest& quest);
/// The same; a quest of an event stands for all the event's quests but its base.
amount get_earn_count(const vorn_quest& quest);

} // namespace city
