/*
 * Draws one level of the levels window into its cell. The look follows from two things: how the
 * level's ratio compares with the current acceleration (passed, current or ahead) and whether a
 * buy action was given. fill() picks the price label and hands the rest to the helpers, each of
 * which sets its own group of child widgets.
 */
#include "boosters/dialogs/booster_level_row.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/platform/formats.h"
#include "ui_common/price_labels.h"

namespace city::boosters {
namespace {

constexpr double out_of_reach_alpha = 0.5;

} // namespace

void booster_level_row::fill(const widget& cell) const
{
    if (buy)
        cell.child("buy_btn").show().set_action(buy);
    show_price(cell.child(buy ? "buy_lbl" : "price_lbl").show());
    show_picture(cell);
    show_top_background(cell);
    show_captions(cell);
}

void booster_level_row::show_price(const widget& label) const
{
    // Gold takes precedence: coins_price is shown only where gold_price is 0 or less.
    const bool is_premium = level.gold_price > 0;
    const amount price = is_premium ? level.gold_price : level.coins_price;
    const std::string text =
        replace_field(label.caption(), "price_value", framework().formats().format_digit_grouping(price));
    if (is_premium)
        show_tarvbucks_text(label, text);
    else
        show_coins_text(label, text);
}

void booster_level_row::show_picture(const widget& cell) const
{
    // A level ahead that can be bought is drawn in full; only one without a buy action is dimmed,
    // and its price then stands in price_lbl.
    const bool is_out_of_reach = is_ahead() && !buy;
    if (is_out_of_reach) {
        cell.child("cell_image_bg_inactive").show();
        cell.child("price_lbl").set_alpha(out_of_reach_alpha);
    }
    cell.child(is_out_of_reach ? "cell_image_inactive" : "cell_image_active").set_image_name(level.icon).show();
    cell.child("check_image").set_visible(!is_ahead());
}

void booster_level_row::show_top_background(const widget& cell) const
{
    // A lone row is both first and last, and counts as first.
    const std::string place = is_first ? "_first" : is_last ? "_last" : "_middle";
    // At acceleration 3, ratios 2, 3 and 4 give gray, green and blue.
    const char* color = is_current() ? "_green" : is_ahead() ? "_blue" : "_gray";
    cell.child("top_cell_bg" + place)
        .set_image_name(ui_utils::get_texture_name("ui_boosters_arrow" + place + color))
        .show();
    if (is_last && !is_first)
        cell.child("top_cell_bg_arrow").hide();
}

void booster_level_row::show_captions(const widget& cell) const
{
    cell.child("cell_bg_active").set_visible(is_current());
    cell.child("active_text").set_visible(is_current());
    const widget holder = cell.child(is_current() ? "caption_holder_active" : "caption_holder_inactive").show();
    holder.child("caption_1").set_caption(item_name);
    holder.child("caption_2").set_caption(level_description);
}

} // namespace city::boosters
