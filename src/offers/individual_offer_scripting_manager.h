#pragma once

#include "engine/module.h"
#include "engine/offers/offer_hosts.h"
#include "engine/ui/window.h"
#include "offers/restore_poll.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace city {
struct individual_offer_product;
struct object_info;
class object_info_provider;
} // namespace city

namespace city::offers {

constexpr std::string_view individual_offer_dlg_name = "individual_offer_dlg";
/// Each start attempt moves the countdown's reference this much later, so that the next comes no sooner.
constexpr millis try_period = 10000;

/// The offer as the server's node gave it. Handed out by reference: the open dialog counts down from these fields
/// and reads its texts from `translations`.
class individual_offer_data {
public:
    /// Leaves `ps_time`, `xml_time`, `translations` and `is_showed`.
    void reset();
    /// Stamps `xml_time` only when it has none.
    void set_start_delay(std::int64_t seconds);
    void set_end_time(std::int64_t seconds_left);
    std::string summary() const;

    std::int64_t ps_time = 0;
    std::int64_t duration = 0;
    std::int64_t end_time = 0;
    std::int64_t xml_time = 0;
    double bonus = 0;
    object_type_id item_id = 0;
    std::int64_t offer_point = 0;
    double round_to = 1;
    name_map<std::string> translations;
    bool is_init = false;
    bool is_showed = false;
};

/// A certificate given with the offer: the first of its extended rewards whose type is known.
struct offer_certificates {
    const object_info* info = nullptr;
    amount count = 0;
};

/// Counts the individual offer's start delay down and starts it on the server, gives way to the starter pack, prices
/// its premium currency and queues its dialog at the front.
class individual_offer_scripting_manager final : public listener, public individual_offer_scripting_object {
public:
    void parse_individual_offer(std::string_view node_text) override;
    void on_timer(millis tick) override;
    void reset() override;
    std::int64_t get_end_time() const override;
    bool is_active() const override;
    bool is_showing_dialog() const override { return m_showing_dialog; }
    void show_individual_offer_dialog() override;

    /// The first available offer with the record's offer point; looked up afresh every time.
    individual_offer_product* get_individual_offer() const;
    individual_offer_data& get_individual_offer_data() { return m_data; }
    std::optional<offer_certificates> get_certificates(
        const individual_offer_product* offer, const object_info_provider* info_provider) const;
    amount get_bucks_count() const;
    void set_showing_dialog(bool showing, window dialog = {});
    void set_is_purchasing(bool purchasing) { m_is_purchasing = purchasing; }
    bool is_purchasing() const { return m_is_purchasing; }
    bool is_available_for_start();
    /// The offer's countdown runs: its start has been made.
    bool is_running() const { return m_data.end_time > 0; }

    void start_action();
    void on_start_action_success();
    void on_start_action_error();
    void create_and_add_individual_offer_dialog_on_start();
    void check_and_reset();

private:
    individual_offer_data m_data;
    bool m_showing_dialog = false;
    window m_dialog;
    bool m_starting_offer = false;
    bool m_is_purchasing = false;
    millis m_first_tick = 0;
    restore_poll m_restore;
    bool m_is_show_individual_offer_dialog_on_start = false;
    std::string m_node_text;
};

individual_offer_scripting_manager* get_individual_offer_manager();

} // namespace city::offers
