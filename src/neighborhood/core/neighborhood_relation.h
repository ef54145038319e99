#pragma once

#include "neighborhood/records/neighborhood_records.h"

namespace city::neighborhood {

/// The player's relation to a clan, as far as it decides whether he may join it or ask to: what the clan panel draws
/// its join, request and invitation buttons from, and what the join commands check before they go out.
struct neighborhood_relation {
    bool own = false;     ///< The clan is the player's.
    bool in_clan = false; ///< The player has a clan.
    bool free = false;    ///< The clan has room for one more member.
    bool level_ok = false;
    bool has_invite = false;  ///< An invitation from the clan waits for the player.
    bool can_request = false; ///< No join request to the clan is out.
    int access_type = public_;
    int level = 0; ///< The lowest level that the clan takes.

    /// The join button is shown: another public clan at the player's level.
    bool join_shown() const { return !own && level_ok && access_type == public_; }
    /// The join button is active: shown, and the player in no clan and the clan with room.
    bool join_offered() const { return join_shown() && !in_clan && free; }
    /// The request button is shown: another clan by request at the player's level that has not invited him.
    bool join_request_shown() const { return !own && level_ok && access_type == by_request && !has_invite; }
    /// The request button is active: shown, no request out, and the player in no clan and the clan with room.
    bool join_request_offered() const { return join_request_shown() && !in_clan && can_request && free; }
    /// The accept-invitation button is shown: another clan with room that has invited the player, at any level.
    bool invite_shown() const { return !own && free && has_invite; }

    bool operator==(const neighborhood_relation&) const = default;
};

} // namespace city::neighborhood
