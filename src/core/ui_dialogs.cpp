/*
 * Puts the engine's dialogs behind short calls that add the checks which features share. A
 * purchase passes its callbacks to the engine's spending dialog, and the price-checked form wraps
 * the agreeing callback so that the price is compared again at the moment of the answer. The
 * connection box and its retry handler call each other, which brings the box back while the
 * connection is lost. Handlers keep copies of their arguments, since they run after the function
 * that made them has returned.
 */
#include "core/ui_dialogs.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_info.h"
#include "engine/platform/statistics.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city::ui_utils {
namespace {

void report_connection(const std::string& tutorial_stage, std::string_view what)
{
    // An empty stage keeps the statistics silent, so callers report without checking it.
    if (!tutorial_stage.empty())
        framework().statistics().send_statistics_tutorial_connection_off(tutorial_stage, what);
}

void retry_connection(const std::string& tutorial_stage, bool no_recheck, const callback& on_retry)
{
    // Asked once, so that the box and the final report rest on the same answer even if the
    // connection changes in between.
    const bool is_lost = is_internet_connection_lost();
    report_connection(tutorial_stage, "pressed_retry");
    if (is_lost && !no_recheck)
        show_need_internet_message_box(tutorial_stage);
    // Runs whether or not the connection is back, so it is no sign of success by itself.
    call_if_set(on_retry);
    if (!is_lost)
        report_connection(tutorial_stage, "connection_appeared");
}

} // namespace

void show_buy_for_tarvbucks_dialog(amount cost, callback ok_callback, callback no_callback, std::string_view product)
{
    framework().dialogs().ask_to_spend_tarvbucks(
        {std::string(product), cost, std::move(ok_callback), std::move(no_callback)});
}

callback at_most_shown_price(amount shown, std::function<amount()> price_now, callback ok_callback, callback on_risen)
{
    // The price is asked for when the callback runs, not when it is made. With 10 shown, a price
    // of 8 or 10 goes on to ok_callback, while 12 is logged and goes to on_risen.
    return [=] {
        const amount now = price_now();
        if (now <= shown)
            return call_if_set(ok_callback);
        conlog("[at_most_shown_price] the price has risen. Shown: {}. now: {}", shown, now);
        call_if_set(on_risen);
    };
}

void show_buy_at_shown_price(amount shown, std::function<amount()> price_now, callback ok_callback, callback on_risen,
    std::string_view product, callback no_callback)
{
    // Only the agreeing answer is wrapped in the price check; a refusal goes straight to
    // no_callback.
    show_buy_for_tarvbucks_dialog(shown,
        at_most_shown_price(shown, std::move(price_now), std::move(ok_callback), std::move(on_risen)),
        std::move(no_callback), product);
}

bool check_enough_money(amount price, std::string_view currency)
{
    // Having exactly the price is enough: 50 against a price of 50 passes.
    const bool is_enough = (currency == "coins" ? game().coins : game().gold) >= price;
    if (!is_enough)
        framework().dialogs().show_not_enought_gold_dialog(price);
    return is_enough;
}

bool is_on_desktop(std::string_view tag)
{
    return static_cast<bool>(desktop().find_child(tag));
}

void set_dont_close_dialog_by_back_button(std::string_view tag)
{
    // The dialog must be open by now. The flag is set on the open window itself, so a call made
    // too early leaves nothing behind but a log line.
    auto* open = framework().windows().find_module<dialog>(tag);
    if (!open)
        return conlog("[ui_utils.set_dont_close_dialog_by_back_button] dialog {} was not found", tag);
    open->dont_close_by_back_button = true;
    conlog("[ui_utils.set_dont_close_dialog_by_back_button] for dialog {}", tag);
}

window show_message_box(const std::string& text)
{
    return show_message_box_ext({.dlg_title = text, .dlg_text = text, .btn1_text = tr("*WestOk", "Ok")});
}

window show_message_box_ext(ui_message_box_params params)
{
    const window box = create_dialog(ui_message_box::name, params);
    if (!box)
        conlog("error in message_box dialog");
    // Replaces the tag after creation, so later searches such as is_on_desktop must use the new
    // one.
    if (!params.tag.empty())
        box.set_tag(params.tag);
    return box.do_modal();
}

window show_need_internet_message_box(std::string tutorial_stage, bool no_recheck, callback on_retry)
{
    // One handler serves both the button and the closing of the box, so closing it counts as a
    // retry, with the same reports and the same new check.
    const auto retry = [=] { retry_connection(tutorial_stage, no_recheck, on_retry); };
    return framework().dialogs().show_message_box({
        .dlg_title = tr("*WestErrorMessageTitle", "Error"),
        .dlg_text = tr("*TutorialNeedInternet", "Need internet. Check connection and press \"Retry\""),
        .button_text = tr("*TutorialCheckInternetButton", "Retry"),
        .on_ok_callback = retry,
        .on_close_callback = retry,
        .on_top_desktop = true,
        .tag = "visible_in_tutorial",
    });
}

void show_popup(const widget& over, const object_info* info)
{
    // Without an object type there is nothing to tell, and no popup opens.
    if (info)
        framework().dialogs().show_popup(
            over, {.type_name = info->type_name, .posture = 0, .alert_level = 1, .alert_text = info->product_name});
}

void show_confirm(const widget& parent, std::string_view tag)
{
    if (is_tutorial_mode())
        return;
    // The tooltip is placed by screen coordinates, hence the screen rectangle of the tagged widget
    // and not its local one.
    const vector2 point = center_of(parent.find_child(tag).screen_rect());
    framework().dialogs().show_tooltip(tr("*SpeedUpConfirm", "SpeedUpConfirm"), point);
}

void off_confirm(const widget& button)
{
    // Stops the pulse only; a tooltip from show_confirm is not touched.
    button.set_is_pulse(false);
}

} // namespace city::ui_utils
