#pragma once

#include "headless/checks/dice.h"

namespace city::headless {

struct damaged_input {
    std::string description; ///< What was done, and where.
    std::string text;
};

/// Makes damaged copies of JSON texts. It remembers what it has seen, and spends nothing on the same value twice.
class vandal {
public:
    /// `rounds` is the number of copies for each kind of damage; 0 is enough to do each to every member.
    vandal(dice chance, int rounds) : m_dice(chance), m_rounds(rounds) {}

    /// With `must_parse`, the copies are still JSON, and only the texts in them may be broken.
    std::vector<damaged_input> damage(const std::string& text, bool must_parse);

private:
    dice m_dice;
    int m_rounds;
    std::set<std::string> m_seen;
};

} // namespace city::headless
