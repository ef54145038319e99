#pragma once

#include "engine/plugged_interface.h"
#include "engine/quests/quest.h"

namespace city {

class local_state;

/// What the quests read of the competitions, which plug it in (`engine::plug_in`). A game without competitions has
/// none: no goal of the kind "competition" moves, and no rank rewards are marked.
class quest_competitions : public plugged_interface<quest_competitions, "quest_competitions"> {
public:
    virtual ~quest_competitions() = default;

    /// The rating of the competition's record, which includes what commands have earned since the server last
    /// counted; none without a record.
    virtual std::optional<amount> rating(vorn_quest_id competition_id) const = 0;
    /// The rank rewards that the quest pays are taken; undone when the command fails.
    virtual void mark_in_rewards_taken(vorn_quest_id quest_id, local_state& state) = 0;
};

} // namespace city
