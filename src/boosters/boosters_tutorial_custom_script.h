#pragma once

#include "engine/quests/tutorial.h"

namespace city::boosters {

constexpr vorn_quest_id boosters_tutorial_quest_id = 59200;

/// Leads the player from the boosters dialog to the first workroom of the seasonal location.
class boosters_tutorial_custom_script final : public tutorial_script {
public:
    void custom_next() override;
    void custom_hide() override { custom_next(); }
};

} // namespace city::boosters
