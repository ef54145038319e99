#pragma once

#include "engine/scene/bubble.h"

namespace city::military {

/// Over the headquarters: the rank of the field's owner and, at home, the ways to the orders and to the upgrade.
class city_orders_bubble final : public bubble {
public:
    void set_content() override;
    void show_network_error_message() const;

private:
    void update_progress() const;
};

} // namespace city::military
