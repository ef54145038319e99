#pragma once

#include "boosters/bubbles/boosted_factory_bubble.h"

#include <span>
#include <vector>

namespace city {
struct part_slot_entry;
}

namespace city::boosters {

/// Shows the assembly that is being built, is ready or could be built now, and while idle the parts in store for it.
class booster_type_assembly_factory_bubble final : public boosted_factory_bubble {
    void show_product_in_work(const object_info& contract) override;
    void show_ready_product(const object_info& contract) override;
    void show_standby(const game_object& factory) override;

    void fill_assembly_widget(const object_info& contract);
    void fill_parts_widget(std::span<const part_slot_entry> needed, const std::vector<const object_info*>& found);
    void clear_part_widget(int cell_offset) const;
    void fill_part_cell(int cell_number, const object_info& part) const;
    /// Numbered from 1.
    widget part_cell(int cell_number) const;
};

} // namespace city::boosters
