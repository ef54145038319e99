#pragma once

#include "engine/model/game_object.h"

#include <string>
#include <vector>

namespace city {

/// The facet of one stage of a military base or factory.
struct military_stage_info {
    explicit military_stage_info(json_view source);

    amount arms_capacity = 0;
    std::vector<std::string> arms_lines; ///< The tags of the production lines that it unlocks.
};

/// A military base as it is now. It keeps nothing itself: its equipment is that of its arms type in the storage.
class military_base {
public:
    struct stored_arms {
        std::string type_name;
        amount quantity = 0;

        bool operator==(const stored_arms&) const = default;
    };

    explicit military_base(const game_object& object) : m_stage(object.info()) {}

    const std::string& arms_type() const;
    std::vector<stored_arms> arms() const;
    amount arms_count() const;
    /// The stage's, and what the unique buildings add.
    amount arms_capacity() const;
    bool is_full() const { return arms_count() >= arms_capacity(); }

private:
    const object_info& m_stage;
};

/// The base that stores this equipment; null when it is not built, or the type is no equipment.
game_object* find_military_base(const object_info& equipment);

} // namespace city
