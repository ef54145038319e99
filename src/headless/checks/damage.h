#pragma once

#include "headless/checks/checks.h"
#include "headless/checks/dice.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city::headless {

struct damaged_input {
    std::string description; ///< What was done, and where.
    std::string text;
    /// For a damage by size, the same at a tenth of the size, which tells a cost that grows with the square of the
    /// size from one that grows with the size.
    std::optional<std::string> at_a_tenth;
};

/// Makes damaged copies of JSON texts. It remembers what it has seen, and spends nothing on the same value twice.
class vandal {
public:
    vandal(dice chance, check_options options) : m_dice(chance), m_options(std::move(options)) {}

    /// With `must_parse`, the copies are still JSON, and only the texts in them may be broken. The source is where the
    /// text comes from, such as "state" or "response".
    std::vector<damaged_input> damage(const std::string& text, std::string_view source, bool must_parse);

private:
    dice m_dice;
    check_options m_options;
    std::set<std::string> m_seen;
    std::set<std::string> m_sizes_done; ///< "KIND in SOURCE", for the damages by size that have had their place.
};

} // namespace city::headless
