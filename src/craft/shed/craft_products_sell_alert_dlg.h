#pragma once

#include "engine/ui/dialog.h"

namespace city {
struct object_info;
}

namespace city::craft {

/// A sell button is inactive without its callback.
struct craft_products_sell_alert_params {
    const object_info* obj_info = nullptr;
    std::function<void(const object_info& product, const widget& quantity_label)> sell_one_callback;
    std::function<void(const object_info& product)> sell_all_callback;
    /// The opener's own, handed back to it.
    widget quantity_label;
    callback on_close_callback;
};

/// Shows what one unit of a product and all of them fetch. The opener does the selling.
class craft_products_sell_alert_dlg final : public dialog, public craft_products_sell_alert_params {
public:
    static constexpr std::string_view name = "craft_products_sell_alert_dlg";

private:
    void on_init_dialog() override;
    bool on_end_dialog() override;

    void update_dialog() const;
    void sell_one() const;
    void sell_all() const;
    void on_close_button_action() override { host().request_close(); }
};

/// A count of goods, as the shed writes it.
std::string counter_text(amount count);

} // namespace city::craft
