#pragma once

#include "engine/plugged_interface.h"

#include <string>

namespace city::boosters {

/// What the boosters tutorial asks of the seasonal location, whose manager plugs it in (`engine::plug_in`).
class seasonal_location : public plugged_interface<seasonal_location, "seasonal_location"> {
public:
    virtual ~seasonal_location() = default;

    virtual std::string get_first_factory_quest_tag() const = 0;
};

} // namespace city::boosters
