#pragma once

#include "competitions/contest/factories_competition_residence.h"
#include "competitions/event_pages/event_page.h"
#include "engine/ui/dialog.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace city {
class vorn_command;
struct rule_verdict;
} // namespace city

namespace city::competitions::contest {

/// One required item of an order as its cell last showed it.
struct order_item_record {
    const city::object_info* object_info = nullptr;
    amount barn_amount = 0;
    amount requred_amount = 0;
};

struct order_record {
    const object_info* object = nullptr;
    city::widget widget;
    std::vector<order_item_record> items;
    double points_amount = 0;
};

/// What a put buys: each item's shortfall, in the order of the items; none when nothing is short.
std::vector<buy_material> missing_items(const std::vector<order_item_record>& items);

/// The residence's orders: each order's items against the storage, its points and experience, and its completion
/// with a tap, the missing items bought for tarvbucks after a confirmation.
class factories_competition_residence_orders_page final : public event_page {
public:
    void on_page_timer(millis tick) override;

private:
    widget init_page(const event_page_args& args) override;

    void update_content();
    /// Fills the cells again when the storage no longer holds the counts that they show.
    void follow_storage();
    void initialize_order_cell(order_record& order);
    void show_order_info_dlg(std::size_t index);
    void show_cant_complete_order_dlg();
    void complete_order(std::size_t index);
    /// The put that completes the order, buying what its cell shows short.
    vorn_command order_put(const order_record& order) const;
    void lock_orders();
    void drop_tooltip(double points, vector2 position);
    void on_order_done(std::size_t index);
    void on_order_refused(std::size_t index);

    object_id m_residence = 0;
    std::vector<order_record> m_orders;
    std::vector<widget> m_complete_buttons;
    bool m_is_locked = false;
    double m_shown_coefficient = 0;
};

struct order_info_dlg_params {
    const object_info* order = nullptr;
    callback action;
    /// The put that the action sends now; none once the page has gone.
    std::function<std::optional<vorn_command>()> put;
};

/// Confirms an order whose items are short: lists what is missing and buys it for tarvbucks. What it shows follows the
/// storage.
class factories_competition_order_info_dlg final : public dialog, public order_info_dlg_params {
public:
    void notify_callback(const notification& event) override;

private:
    void on_init_dialog() override;
    void fill();
    /// What the put's rules answer of the action now.
    rule_verdict ask_put() const;
    void complete_action(amount total_cost);
};

} // namespace city::competitions::contest
