#pragma once

#include "competitions/manager/competition_actions.h"
#include "engine/ui/widget.h"

#include <cstdint>
#include <string>

/// How the HUD's competition button shows multipliers and boosters.
namespace city::competitions::competition_button_look {

/// The icon's texture for this screen; no icon stays none.
std::string icon_texture(const std::string& icon_name);

/// Gives the timer the look of the running action, or the plain one. Its tag says which it has.
void dress_timer(const widget& timer, const competition_action* action);

/// Shown while the booster of the competition's event runs.
void update_booster_bg(const widget& booster_bg, std::int64_t competition_id);

} // namespace city::competitions::competition_button_look
