#pragma once

#include "engine/ui/scriptable_widget.h"
#include "support/json.h"

#include <cstdint>
#include <optional>
#include <string>

namespace city {
struct marketplace_config;
struct object_info;
class vorn_command;
} // namespace city

namespace city::marketplace {

struct own_slot_params {
    /// The slot's 0-based index as text: its key in the own table, and what the commands send.
    std::string m_slot_idx;
    /// Ask the window to lock its interface, clear its lock mark, rebuild every cell.
    callback m_lock_cb;
    callback m_unlock_cb;
    callback m_update_cb;
};

/// One own slot of the own offers window, in one of its forms: locked (with its level and a price to open it early),
/// empty (a tap lays an offer out), live (promote for coins), promoted (its countdown), sold (take the money) or
/// expired (clear it for coins). It refreshes itself after each answer and when a countdown runs out.
class city_marketplace_own_slot final : public scriptable_widget, public own_slot_params {
public:
    void set_content() override;
    void update_content() override;
    void on_timer(millis tick) override;
    /// An empty slot opens or locks with the player's level: drawn again when that moved, the window's lock left as
    /// it is.
    void follow_level();
    /// The cell shows the slot at its place in the window's order as the own table holds it: drawn anew where the
    /// slot or its entry is not the one drawn, else following the level.
    void show_slot(std::string slot_idx);
    /// Stops the take-the-money badge.
    void cancel_animation() const;

private:
    json_view offer() const;
    /// The slot's entry as the own table holds it now.
    std::optional<json_value> own_entry() const;
    void draw();
    void apply_form();
    void show_locked();
    void show_empty();
    void show_offer();
    void show_sold(const std::string& image);
    void show_expired(const std::string& image);
    void show_live(const std::string& image);

    /// With `may_refresh` false, a countdown that runs out is left for the next timer update.
    void update_countdowns(bool may_refresh);

    void buy_slot();
    void send_buy_slot(const std::string& unlock);
    void take_reward();
    void clear_slot();
    void promote();
    /// Schedules one of the cell's commands, counted unanswered until its answer.
    void send(vorn_command command, callback on_complete, callback on_error);
    /// The purchase of the slot's unlock, as the buy button sends it.
    static vorn_command buy_slot_command(const object_info& unlock);
    /// Whether the rules take the command, or would once the money is there.
    static bool is_offered(const vorn_command& command);
    /// Whether the command's rules take it now; where the coins are short, the shop says so.
    bool is_taken(const vorn_command& command) const;
    void show_take_gold_animation(amount price) const;

    const marketplace_config* m_config = nullptr;
    std::optional<json_value> m_offer; ///< The slot's entry: "view_order" and perhaps an "offer".
    std::int64_t m_time_to_expire = -1;
    std::int64_t m_up_time = -1;
    bool m_is_expiry_shown = false;
    bool m_is_up_time_shown = false;
    bool m_is_drawn_open = false;
    int m_unanswered = 0; ///< The cell's commands still waiting for their answer.
    millis m_next_tick = 0;
};

} // namespace city::marketplace
