#pragma once

#include "engine/scene/page.h"
#include "events/new_year_2019/new_year_2019_models.h"

namespace city {
struct object_info;
}

namespace city::new_year {

/// The toys that the seasonal warehouse holds, six to a screen in columns of two, each with its sale. The list is the
/// one of the moment the page opens.
class christmas_warehouse_page final : public page {
public:
    static constexpr std::string_view name = "christmas_warehouse_page";

    /// Columns for that many stored types: three to a screen, each with a top and a bottom item.
    static int column_count(int stored_types);
    /// The item at the top of a column; the one below stands three further on.
    static int top_item_index(int column);

private:
    void on_init_page() override;

    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    void fill_sub_cell(const widget& place, int item_index) const;

    std::vector<store_item> exists_store_items;
};

/// What the sale window sells, and how; a sell button is inactive without its callback.
struct ui_toys_sell_alert_params {
    std::function<void(const object_info& toy)> sell_one_callback;
    std::function<void(const object_info& toy)> sell_all_callback;
    const object_info* obj_info = nullptr;
    callback on_close_callback;
};

/// Sells one toy of a type, and stays open while any are left, or all of them.
class ui_toys_sell_alert_dlg final : public dialog, public ui_toys_sell_alert_params {
public:
    static constexpr std::string_view name = "ui_toys_sell_alert_dlg";

private:
    void on_init_dialog() override;
    void on_close_button_action() override;

    void update_dialog() const;
};

} // namespace city::new_year
