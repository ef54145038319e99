#pragma once

#include "engine/scene/bubble.h"

namespace city::marketplace {

/// Over a marketplace building: its name and a button that opens its window. The own offers building opens the
/// player's slots on the player's field and the visited player's offers elsewhere; the global one always opens the
/// global offers.
class marketplace_building_bubble final : public bubble {
public:
    enum class building { my_offers, global_offers };

    explicit marketplace_building_bubble(building kind) : m_kind(kind) {}

    void set_content() override;

private:
    building m_kind;
};

} // namespace city::marketplace
