#pragma once

#include "support/types.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace city {

class engine;

constexpr std::string_view ui_generated_quest_complete_dlg = "ui_generated_quest_complete_dlg";

/// What the engine hands the window of a completed clan quest.
struct generated_quest_complete_params {
    std::optional<std::int64_t> m_quest; ///< The quest's id.
};

/// The engine's quest-complete animation: once the server has confirmed a clan quest's completion, it shows the
/// quest's window and then says "generate_quest_complete_animation_ends" with the quest's id.
void register_quest_complete_presenter(engine& host);

} // namespace city
