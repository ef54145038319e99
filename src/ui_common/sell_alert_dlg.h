#pragma once

#include "engine/ui/dialog.h"

#include <functional>
#include <string>
#include <string_view>

namespace city {

struct object_info;

/// What sets one storage's sale window apart: its layout, and the description's text with the field that names the
/// item.
struct sell_alert_look {
    std::string_view layout;
    std::string_view description_key;
    std::string_view description_default;
    std::string_view description_field;
};

/// A sell button is inactive without its callback.
struct sell_alert_params {
    const object_info* obj_info = nullptr;
    std::function<void(const object_info& item)> sell_one_callback;
    std::function<void(const object_info& item)> sell_all_callback;
    /// When the player closes the window; a sale of all that ends it does not count.
    callback on_close_callback;
};

/// Shows what one unit of a stored item and all of them fetch, and stays open after a sale of one while any are left.
/// The opener does the selling.
class sell_alert_dlg final : public dialog, public sell_alert_params {
public:
    explicit sell_alert_dlg(sell_alert_look look) : m_look(look) {}

private:
    void on_init_dialog() override;
    bool on_end_dialog() override;
    void on_close_button_action() override { host().request_close(); }
    /// A refusal, an answer or a state may change the stored count: the window shows it as it stands.
    void notify_callback(const notification& event) override;

    void update_dialog() const;
    void sell_one() const;
    void sell_all() const;

    sell_alert_look m_look;
};

/// A stored count as the sale windows write it, "х" and the count.
std::string sale_counter_text(amount count);
/// A price as they write it.
std::string sale_price_text(amount coins);

} // namespace city
