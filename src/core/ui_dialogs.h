#pragma once

#include "core/ui_message_box.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace city {
struct object_info;
}

/// The windows that any feature may open.
namespace city::ui_utils {

/// The gate of every premium purchase: spend only in `ok_callback`. Short of tarvbucks the player is told so and
/// neither callback runs; with the warning switched off `ok_callback` runs at once. Otherwise the answer may come when
/// the caller is gone, so the callbacks need `guard`.
void show_buy_for_tarvbucks_dialog(
    amount cost, callback ok_callback, callback no_callback = {}, std::string_view product = "");
/// `ok_callback`, run only while `price_now` (the price that the command takes) is at most `shown`, the price that
/// the player agreed to. Where it has risen since, `on_risen` runs instead: it shows the new price, for the next Yes.
callback at_most_shown_price(amount shown, std::function<amount()> price_now, callback ok_callback, callback on_risen);
/// The gate of a purchase whose price may rise while the player makes up his mind (a state, an answer, a tick): the
/// price shown is the most that his Yes takes, as `at_most_shown_price` says.
void show_buy_at_shown_price(amount shown, std::function<amount()> price_now, callback ok_callback, callback on_risen,
    std::string_view product = "", callback no_callback = {});
/// Any currency but "coins" is the premium one. When it answers false it has told the player.
bool check_enough_money(amount price, std::string_view currency);

/// Whether a widget with that tag is anywhere on the desktop.
bool is_on_desktop(std::string_view tag);

/// `show_dialog`, unless that dialog is open already.
template <class... Params>
window open_dialog(std::string_view name, Params... params)
{
    return is_on_desktop(name) ? window() : show_dialog(name, std::move(params)...);
}

void set_dont_close_dialog_by_back_button(std::string_view tag);

/// The text is the title too.
window show_message_box(const std::string& text);
window show_message_box_ext(ui_message_box_params params);
/// Comes back for as long as the connection is lost, unless `no_recheck`. A stage name turns the statistics on.
window show_need_internet_message_box(std::string tutorial_stage = "", bool no_recheck = false, callback on_retry = {});

/// The engine's popup about an object type, above the widget.
void show_popup(const widget& over, const object_info* info);

/// The hint that a second tap confirms a speed-up; `off_confirm` calms the button again.
void show_confirm(const widget& parent, std::string_view tag);
void off_confirm(const widget& button);

} // namespace city::ui_utils
