#pragma once

#include "neighborhood/chest_bank/chest_bank_records.h"

namespace city::chest_bank {
class chest_bank_manager;
}

/// The way in to the chest bank for every feature, and the openers of its reward windows.
namespace city::chest_bank_utils {

/// Null while the chest bank is not part of the game.
chest_bank::chest_bank_manager* get_chest_bank_manager();

/// The open chest window, if any, redraws what it shows from the chest's and the clan's records, and so does the open
/// clan competitions window's chest strip; they send nothing.
void follow_records_in_window();

/// The window that follows an automatic take. `chest_level` is the chest picture: the reached level plus one.
void show_rewards_dlg(const chest_bank::reward_list& rewards, int chest_level);
/// The chest opening that follows a take by hand.
void show_chest_bank_animation(const chest_bank::reward_list& rewards, int chest_level);

} // namespace city::chest_bank_utils
