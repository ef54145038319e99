#pragma once

#include "engine/scene/page.h"
#include "events/new_year_2019/new_year_2019_models.h"
#include "ui_common/sell_alert_dlg.h"

#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::new_year {

/// The toys that the seasonal warehouse holds, six to a screen in columns of two, each with its sale. The list is the
/// one of the moment the page opens, and its counts follow the storage: a sale, its refusal or a change from outside
/// redraws them on the screen that the page shows.
class christmas_warehouse_page final : public page {
public:
    static constexpr std::string_view name = "christmas_warehouse_page";

    /// Columns for that many stored types: three to a screen, each with a top and a bottom item.
    static int column_count(int stored_types);
    /// The item at the top of a column; the one below stands three further on.
    static int top_item_index(int column);

private:
    void on_init_page() override;
    void notify_callback(const notification& event) override;
    void list_stored();

    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    void fill_sub_cell(const widget& place, int item_index) const;

    std::vector<store_item> exists_store_items;
};

/// The warehouse's sale window: the shared sale window with its own layout and text.
constexpr std::string_view ui_toys_sell_alert_dlg_name = "ui_toys_sell_alert_dlg";
constexpr sell_alert_look ui_toys_sell_alert_look{
    ui_toys_sell_alert_dlg_name, "*NewYearSellText", "Sell toy \"{toy_name}\"", "toy_name"};

} // namespace city::new_year
