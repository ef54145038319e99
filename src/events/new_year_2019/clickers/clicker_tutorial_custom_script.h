#pragma once

#include "engine/quests/tutorial.h"

#include <string_view>

namespace city::new_year {

/// Credits the tutorial step that waits for taps on the tutorial clicker with the taps taken before it was shown.
class clicker_tutorial_custom_script final : public tutorial_script {
public:
    static constexpr std::string_view name = "clicker_tutorial_custom_script";

    void custom_hide() override;
};

} // namespace city::new_year
