#pragma once

#include "engine/offers/sale_controller.h"
#include "engine/ui/dialog.h"
#include "engine/ui/input_widgets.h"
#include "support/types.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace city {
class engine;
}

namespace city::offers {

/// Where an expansion's zone lies: its first accessible room, and the zone that its field key names (from 0).
struct sale_zone_info {
    int room_id = 0;
    int zone_id = 0;
};
std::optional<sale_zone_info> get_zone_info(const object_info& info);

/// Whether the expansion can be bought now: its zone is open and it is the next width of its field.
bool check_shop_result(
    const sale_item& item, const std::function<bool(int room_id, std::string_view field_key)>& filter = {});

/// Expansions of the current room first, then by room, zone and width; items without a zone last. Stable.
void sort_sale_expands(sale_items& items);

/// The window of a timed sale of materials, expansions or objects over the engine's sale controller.
class city_sales_materials_dlg final : public dialog, public sales_materials_params {
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    bool on_end_dialog() override;
    void end_dialog() override;

    // The opening.
    /// A sale whose items go only in groups of a smallest size has a list of its own and a button for the group.
    void show_list(const sale_info_record& info);
    void show_needed_only_switch();
    /// A single set is also bought whole, at the general discount.
    void show_whole_set();
    void fit_empty_plate();

    widget create_cell(const widget& list, int index, const rectangle& rect);
    void init_cell(const widget& cell, int index);
    void update_sale_cell(const widget& cell, int index);
    void remove_after_build(const std::shared_ptr<sale_item>& item);
    void on_button_pressed(switch_state state, bool expands);
    void switch_state_off();
    void update_selected_count_label() const;
    void refresh_list() const;
    void show_locked_by_location_msgbox(const std::string& title, sale_zone_info zone) const;
    void show_locked_by_width_msgbox(std::optional<int> target) const;
    void scroll_to(int index) const;

    sale_items m_items;
    sale_items m_shown;
    /// The items of each material, and the barn quantity last given to all of them: a state change that refreshes
    /// every cell then updates each material once, not once a cell.
    struct material_items {
        sale_items items;
        std::optional<amount> held;
    };
    hashed_name_map<material_items> m_by_material;
    /// The filled materials that leave the list after the build that found them.
    std::set<const sale_item*> m_leaving;
    bool m_switch_on = false;
    bool m_is_building_cell = false;
    amount m_balance_shown = 0;
    std::optional<millis> m_last_tick;
    widget m_list;
};

void register_sales_materials_dlg(engine& host);

} // namespace city::offers
