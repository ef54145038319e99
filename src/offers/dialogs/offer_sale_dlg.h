#pragma once

#include "engine/ui/dialog.h"
#include "support/throttle.h"
#include "ui_common/reward_flight.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct individual_offer_product;
struct object_info;
struct starter_pack_product;
} // namespace city

namespace city::offers {

class individual_offer_data;
class individual_offer_scripting_manager;
class starter_pack_data;
class starter_pack_scripting_manager;

/// Which sale the window shows; the two differ in their contents, in what the end of the time does and in what
/// they tell their manager.
enum class offer_sale { starter_pack, individual_offer };

/// Where the buy button's price stands.
enum class price_label_state { none, configured, local };

/// The sales window of a paid offer: its items, the countdown, and a buy button that runs the store purchase; the
/// bought items then fly into the storage and the window closes. It reads its manager's record live, so a reset of
/// the offer ends the countdown at once.
class offer_sale_dlg final : public dialog {
public:
    explicit offer_sale_dlg(offer_sale sale) : m_sale(sale) {}

    static constexpr millis timer_period = 300;
    static constexpr millis update_period = 200;
    static constexpr millis request_period = 5000;
    static constexpr double star_angle = 13;

    /// To the nearest cent, halves up, in its shortest form: 4.99, 2.5, 5.
    static std::string round_float(double price);
    /// "+" for the currencies and counters, "x" for everything else.
    static std::string count_sign(std::string_view type_name);

private:
    void on_init_dialog() override;
    void on_timer(millis tick) override;
    void end_dialog() override;

    bool read_offer();
    void fill_starter_pack();
    void fill_individual_offer();
    void fill_cell_item(const std::string& type_name, amount count, int cell);
    void fill_cell_info(const std::string& type_name, int panel);
    void fill_common();

    std::int64_t seconds_left() const;
    void update_timer();
    void fill_local_price();
    void request_product_info() const;
    const std::string& product_id() const;
    double configured_price() const;

    void on_buy_button_action();
    void on_purchase_success();
    void on_purchase_failure();
    bool show_barn_update_animation();
    void show_object_info(const object_info& info) const;

    offer_sale m_sale;
    starter_pack_scripting_manager* m_starter_manager = nullptr;
    individual_offer_scripting_manager* m_individual_manager = nullptr;
    const starter_pack_product* m_starter_pack = nullptr;
    individual_offer_product* m_individual_offer = nullptr;
    const starter_pack_data* m_starter_data = nullptr;
    const individual_offer_data* m_individual_data = nullptr;

    std::optional<millis> m_timer_tick;
    millis m_update_tick = 0;
    millis m_request_tick = 0;
    price_label_state m_price_state = price_label_state::none;
    bool m_is_timer_expired = false;
    bool m_is_opened = false;

    std::vector<std::string> m_type_names;
    std::vector<widget> m_fly_from;
    reward_flight m_flight{*this, {.close_window = true, .disable_dialog = true, .disable_button = true}};
};

} // namespace city::offers
