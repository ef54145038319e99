#pragma once

#include "engine/module.h"
#include "engine/offers/offer_hosts.h"
#include "offers/restore_poll.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace city {
struct starter_pack_product;
}

namespace city::offers {

constexpr std::string_view starter_pack_dlg_name = "starter_pack_dlg";
constexpr std::string_view starter_action_icon = "actions/starter_pack/starter_pack_button_gui";

/// The running starter pack action as the server's node gave it. Handed out by reference: the open dialog counts
/// down from these same fields.
class starter_pack_data {
public:
    void reset();
    void set_level(std::int64_t value);
    void set_duration(std::int64_t value);
    /// Stamps `xml_time` with the server time now.
    void set_end_time(std::int64_t seconds_left);

    std::int64_t level = 0;
    std::int64_t duration = 0;
    std::int64_t end_time = 0; ///< Seconds left when the node was read; 0 when not running.
    std::int64_t xml_time = 0; ///< Server seconds at which `end_time` was stored.
    bool is_reset = true;
};

struct starter_pack_manager_data {
    bool is_shown_dialog = false;
    bool is_cmd_sent = false;
    bool is_restore_payments_complete = false;
    bool is_show_starter_pack_dialog_on_start = false;
    bool is_start_action = false;
};

/// Starts the paid starter pack on the server once the player qualifies and the store has restored earlier purchases,
/// and queues its dialog once the action runs.
class starter_pack_scripting_manager final : public listener, public starter_pack_scripting_object {
public:
    void parse_starter_pack(std::string_view node_text) override;
    void on_timer(millis tick) override;
    void reset() override;
    std::int64_t get_end_time() const override;
    void show_starter_pack_dialog() override;
    std::string get_action_icon() const override { return std::string(starter_action_icon); }

    bool is_available_for_start() const;
    /// A node has brought the running action's time: the start has been made.
    bool is_running() const { return m_data.end_time > 0; }
    /// The latest available pack whose signal item is in the storage; looked up afresh every time.
    const starter_pack_product* get_starter_pack() const;
    starter_pack_data& get_starter_pack_data() { return m_data; }
    starter_pack_manager_data get_manager_data() const;

    void start_action();
    void create_and_add_starter_pack_dialog_on_start();
    void minor_reset(bool show_log);

private:
    starter_pack_data m_data;
    /// The flags but the restore's, which the poll keeps.
    starter_pack_manager_data m_flags;
    restore_poll m_restore;
    std::string m_node_text;
};

/// The manager that the game hosts; null when it has none.
starter_pack_scripting_manager* get_starter_pack_manager();

} // namespace city::offers
