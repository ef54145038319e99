#pragma once

#include "boosters/bubbles/boosted_factory_bubble.h"

#include <string_view>

namespace city::boosters {

/// Shows the part that the factory is making, or has ready.
class booster_type_parts_factory_bubble final : public boosted_factory_bubble {
    void show_product_in_work(const object_info& contract) override;
    void show_ready_product(const object_info& contract) override;
    void show_standby(const game_object& factory) override;

    widget insert_product(std::string_view section_tag, const object_info& contract);
};

} // namespace city::boosters
