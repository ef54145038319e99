#pragma once

#include "support/types.h"

namespace city::neighborhood {

/// The clan competitions, as the clan layer reaches them. Plugged in by their manager.
class clans_competitions_service {
public:
    virtual ~clans_competitions_service() = default;

    /// One callback per season whose rewards the own clan has not taken, each taking them when run.
    virtual void append_leave_neighborhood_callbacks() = 0;
    virtual void call_leave_neighborhood_callbacks() = 0;
    virtual void update_clan_rating_exp(amount delta, std::string_view user_id) = 0;
};

/// Null, with an error log, while the clan competitions are not part of the game.
clans_competitions_service* get_clans_competitions_manager();

} // namespace city::neighborhood
