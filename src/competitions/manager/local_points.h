#pragma once

#include "competitions/competition_data.h"

#include <cstdint>
#include <vector>

/// Points move the player in a top at once, ahead of the server's count, as the rules of the command that earns them
/// run: a refusal takes them back with the rest of the command. The record must hold a top.
namespace city::competitions {

/// The points of competitions that commands' rules earn.
class local_points {
public:
    /// Marks the passed rows, and congratulates the player on a better place once the command holds. What one
    /// command's rules earn in a competition counts as one sum from the standing that they found: a limit reached
    /// meanwhile still lets the whole sum count, and one window shows the place gained.
    void add(const competition_slot& slot, const vorn_quest& competition_quest, amount points);

private:
    struct counted {
        std::int64_t transaction = 0; ///< The outermost one of the rules that count.
        competition_slot slot;
        competition_data before;
        amount points = 0;
    };
    std::vector<counted> m_counted;
};

void add_local_military_points(competition_data& record, amount military_points);

} // namespace city::competitions
