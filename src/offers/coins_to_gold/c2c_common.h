#pragma once

#include "engine/ui/widget.h"

#include <string>
#include <string_view>

namespace city::offers {

constexpr std::string_view coins_to_gold_dlg_name = "coins_to_gold";
constexpr std::string_view coins_to_gold_anons_name = "coins_to_gold_anons";
constexpr std::string_view coins_to_gold_reward_name = "coins_to_gold_receive_reward";
constexpr std::string_view coins_to_gold_final_name = "coins_to_gold_final";

/// The server's text of the key; empty leaves the widget's own caption. A missing widget is skipped.
void set_client_text(const widget& parent, std::string_view tag, std::string_view key);
/// The server's text of the key, or the key itself when it has none.
std::string client_text_or_key(std::string_view key);
/// The widget's own caption used as a format and filled with the number.
void fill_own_format(const widget& label, amount value);
/// The statistics event of the exchange's windows, for the player.
void send_c2c_event(std::string_view event_name);
void play_menu_sound();

/// Where the title caption "dialog_title_caption" and its plate "dialog_title_bevel" may reach, by device. A limit
/// narrows only a wider widget; a width sets it. A caption whose width changes shrinks its font to fit.
struct c2c_title_widths {
    struct width {
        double value = 0;
        bool is_limit = true;
    };
    struct device_row {
        width caption;
        width bevel;
    };
    device_row tablet;
    device_row phone;
};

void adjust_c2c_title(const widget& window, const c2c_title_widths& widths);

} // namespace city::offers
