#pragma once

#include <array>
#include <string_view>

namespace city::craft {

enum craft_tutorial_quest : int {
    craft_tutorial_step1 = 60000,   ///< Go to the terminal.
    craft_tutorial_step2 = 60001,   ///< Look at the order.
    craft_tutorial_step3 = 60002,   ///< Go to the factory.
    craft_tutorial_step4 = 60003,   ///< Start the recipe.
    craft_tutorial_step5 = 60004,   ///< Speed it up.
    craft_tutorial_step6 = 60005,   ///< Take the product.
    craft_tutorial_step6_2 = 61005, ///< Look at the shed.
    craft_tutorial_step7 = 60006,   ///< Deliver the order.
    craft_tutorial_step8 = 60007,   ///< The farewell.
};

/// Where the tutorial can be entered, in the order in which that is tried.
inline constexpr std::array tutorial_quests = {
    craft_tutorial_step1, craft_tutorial_step5, craft_tutorial_step6, craft_tutorial_step7};

/// What the speed-up step waits for.
constexpr std::string_view tutorial_force_event = "craft_contract_timber:craft_force_contract";

} // namespace city::craft
