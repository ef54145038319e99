#pragma once

#include "engine/quests/tutorial.h"

namespace city::military {

/// While any tutorial runs, the board takes it for one of its two.
bool is_first_tutor_active();
bool is_second_tutor_active();
bool is_tutors_completed();

/// Leads from the end of the first military tutorial on to the next.
class military_tutorial_custom_script final : public tutorial_script {
public:
    void custom_hide() override;
};

} // namespace city::military
