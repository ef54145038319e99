#pragma once

#include "engine/scene/buildsite.h"

namespace city::craft {

/// Friends cannot help to build anything at the airport.
class craft_airport_building : public vorn_buildsite_base {
public:
    bool get_friends_help_avaliable() override { return false; }
};

} // namespace city::craft
