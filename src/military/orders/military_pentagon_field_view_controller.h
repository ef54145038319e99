#pragma once

#include "engine/military/military_board.h"

#include <string_view>

namespace city::military {

/// Keeps the monitor on the headquarters in step with the board, and flags the building while an order is ready.
class military_pentagon_field_view_controller final : public military_field_view_controller {
public:
    void parse_orders_done() override;

private:
    std::string_view cell_status(int index) const;
};

} // namespace city::military
