#pragma once

#include "engine/plugged_interface.h"

#include <string_view>

namespace city {

/// What the research competitions answer to the chains' screens below them. Plugged in with `engine::plug_in`;
/// without it no research competition runs.
class research_competition_service : public plugged_interface<research_competition_service, "research_competition_service"> {
public:
    virtual ~research_competition_service() = default;

    /// The competition configured for the mechanic ("spaceport", "research_base") has time left.
    virtual bool is_mechanics_competition_active(std::string_view mechanic) const = 0;
};

research_competition_service* find_research_competition_service();

} // namespace city
