#pragma once

#include "engine/military/military_base.h"
#include "engine/scene/page.h"

namespace city::military {

/// Lists the equipment in a base, and sells it by the unit.
class military_base_warehouse_page final : public page {
    void on_init_page() override;

    std::vector<military_base::stored_arms> read_arms() const;
    void update_content();
    void create_list();
    void fill_cell(int index, const widget& cell);
    void sell_barn_item(const object_info& equipment, int index, const widget& sell_button);
    void go_to_factory(void (window::*close_window)() const) const;

    std::vector<military_base::stored_arms> m_arms;
};

} // namespace city::military
