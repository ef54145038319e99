/*
 * Small helpers shared by the windows of the coins-to-gold exchange: server texts with a fallback,
 * captions used as number formats, statistics, the menu sound and title widths by device.
 */
#include "offers/coins_to_gold/c2c_common.h"

#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/sound.h"
#include "engine/platform/statistics.h"
#include "engine/platform/strings.h"
#include "support/text.h"

namespace city::offers {

void set_client_text(const widget& parent, std::string_view tag, std::string_view key)
{
    const widget label = parent.find_child(tag);
    if (const std::string text = get_client_string(key); label && !text.empty())
        label.set_caption(text);
}

std::string client_text_or_key(std::string_view key)
{
    const std::string text = get_client_string(key);
    return text.empty() ? std::string(key) : text;
}

void fill_own_format(const widget& label, amount value)
{
    // The result replaces the caption that served as the format, so the placeholder is gone
    // afterwards; the label needs its template back before it can be filled with another number.
    if (label)
        label.set_caption(format_checked(label.caption(), {value}));
}

void send_c2c_event(std::string_view event_name)
{
    framework().statistics().send_custom_event(
        framework().networks().get_user_id(), event_name, {{"user_level", game().level}, {"subtype1", "c2c"}});
}

void play_menu_sound()
{
    framework().sound().play_sample("menu");
}

void adjust_c2c_title(const widget& window, const c2c_title_widths& widths)
{
    const device_info& device = framework().device();
    if (!device.is_tablet && !device.is_phone)
        return;
    // A device flagged as both tablet and phone takes the tablet row.
    const c2c_title_widths::device_row& row = device.is_tablet ? widths.tablet : widths.phone;
    const auto apply = [](const widget& target, c2c_title_widths::width width, bool is_caption) {
        // With a limit of 245, a widget 300 wide is narrowed to 245 and one 200 wide is left
        // alone, font included. Without the limit flag the width is set either way.
        if (!target || (width.is_limit && target.rect().width <= width.value))
            return;
        target.set_width(width.value);
        if (is_caption)
            target.set_text_adjust_font_size(true);
    };
    apply(window.find_child("dialog_title_caption"), row.caption, true);
    apply(window.find_child("dialog_title_bevel"), row.bevel, false);
}

} // namespace city::offers
