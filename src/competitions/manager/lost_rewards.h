#pragma once

/// Rewards that the player has earned and left untaken are taken for them, and shown in one window per competition.
namespace city::competitions {

class competition_scripting_manager;

/// Those of the competitions that are over and belong in the current room.
void take_lost_rewards(const competition_scripting_manager& manager);
/// Those of the clan competitions, whatever the room and the time. Nothing is taken on a friend's field.
void take_all_clan_rewards();

} // namespace city::competitions
