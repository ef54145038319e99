#pragma once

#include "engine/quests/tutorial.h"

namespace city::craft {

/// Sets the stage for the steps of the craft tutorial: opens the window that each one works in.
class craft_tutorial_custom_script final : public tutorial_script {
public:
    void custom_start() override;
    void custom_show() override;
    void custom_next() override { has_quest_id(); }
    void custom_hide() override;

private:
    bool has_quest_id() const;
};

} // namespace city::craft
