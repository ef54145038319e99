#pragma once

#include "chests/city_trunk_utils.h"
#include "chests/trunk_manager.h"
#include "engine/ui/dialog.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::chests {

constexpr std::string_view trunk_bubble_dlg_name = "city_trunk_bubble_dlg";
/// The bubble's tag on the desktop, by which the chests window finds it.
constexpr std::string_view trunk_bubble_tag = "city_trunk_bubble";

/// What the chests window hands a bubble: a chest found in a slot, or a chest type on sale.
struct trunk_bubble_params {
    city_trunk_utils::type_bubble type_bubble = city_trunk_utils::type_bubble::found_trunk;
    /// A found chest: a copy of the slot entry, and its position from 1.
    std::optional<chest_entry> trunk;
    std::optional<std::int64_t> trunk_idx;
    /// A chest on sale: its `chest_type` and its object type name.
    std::string trunk_name;
    std::string trunk_type_name;
    callback main_dlg_update_cb;
};

/// One row of the bubble's lower list; the gift entry has no quantities.
struct trunk_bubble_reward {
    std::string item_name;
    std::optional<amount> min_quantity;
    std::optional<amount> max_quantity;
};

/// What a chest can give, as house pictures with their chances and the other rewards with their ranges, and the
/// chest's one action: open it, finish it for tarvbucks, or buy it.
class city_trunk_bubble_dlg final : public dialog, public trunk_bubble_params {
public:
    /// The point relative to the bubble's origin; its edges count as inside.
    bool is_touch_inside(vector2 point) const;
    /// Shows the price of finishing the chest now, while it is being opened.
    void update_cost_force();

    const std::vector<trunk_bubble_reward>& rewards() const { return m_reward_drop_roll; }
    /// Reads the found chest again from its slot and shows its action; a slot that holds it no longer closes the
    /// bubble. Only after a take-back, a run again or a change from outside: else the bubble shows the chest it was
    /// opened on.
    void follow_chest();

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void handle_touch(const touch_event& touch) override;
    void notify_callback(const notification& event) override;

    bool build();
    /// The found chest's one action, as the chest now stands: open it, finish it for tarvbucks, or none.
    void show_action();
    void collect_rewards();
    void fill_top_cell(int index, const widget& cell) const;
    void fill_low_cell(int index, const widget& cell) const;
    void prepare_buy_force_trunk(amount price, std::string product, callback then);
    void buy_trunk();
    void open_trunk();
    /// At most the price shown; a price that has risen since is shown instead.
    void force_trunk(amount shown_price);
    void shrink();

    trunk_manager* m_trunk_manager = nullptr;
    const object_info* m_trunk_item_info = nullptr;
    const city_trunk_utils::trunk_kind* m_trunk_type_item = nullptr;
    std::vector<trunk_bubble_reward> m_reward_drop_roll;
    double m_decrease_height = -35;
};

void register_trunk_bubble(module_registry& modules);

} // namespace city::chests
