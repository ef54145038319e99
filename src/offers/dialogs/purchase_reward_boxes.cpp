/*
 * Shows the gifts that come with a purchase in two boxes, one for while a promotion runs and one
 * for after the payment. Both hand their gifts to show_gifts, which picks a layout by the number
 * of gifts and fills the list through fill_cell. In the success box fill_cell also tags the
 * picture of each gift it knows with the gift's index, and show_barn_update_animation later finds
 * the pictures by those tags to fly them off. The gifts waiting in the promotions object are
 * cleared when that box ends.
 */
#include "offers/dialogs/purchase_reward_boxes.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/info_plate.h"
#include "engine/ui/list.h"
#include "engine/ui/list_delegate.h"
#include "support/containers.h"
#include "support/text.h"
#include "ui_common/reward_flight.h"

namespace city::offers {
namespace {

/// Gifts of these departments are shown as their shop picture with a count.
constexpr std::array<std::string_view, 6> plain_picture_departments = {
    "bouquets", "act_of_expanding", "expand", "materials", "craft_materials", "new_year_item"};

} // namespace

std::string_view reward_layout_size(int gifts)
{
    // The empty name makes show_gifts give up before it loads anything. From three gifts up the
    // layout stays the same, so 5 gifts also take "three".
    if (gifts <= 0)
        return "";
    return gifts == 1 ? "one" : gifts == 2 ? "two" : "three";
}

bool purchase_reward_box::show_gifts(std::string_view layout_kind, std::vector<reward_item> gifts, bool is_success)
{
    // Stored first, because the count and cell callbacks below read m_gifts whenever the list
    // asks, long after the parameter is gone.
    m_gifts = std::move(gifts);
    m_is_success = is_success;
    const std::string_view size = reward_layout_size(count_of(m_gifts));
    if (size.empty())
        return false;
    bind_delegate("spinboard_delegate",
        cells_from(
            is_success ? "in_app_purchaser_cell_success_reward" : "in_app_purchaser_cell_reward",
            [this] { return count_of(m_gifts); }, [this](int index, const widget& cell) { fill_cell(index, cell); }));
    if (!load_content(fmt::format("in_app_purchaser_{}_reward_{}_msgbox", size, layout_kind)))
        return false;
    child("congradulation_title").set_caption(tr("*InAppPurchaserGiftTitle", "Gift"));
    const list_widget spinboard(child("spinboard"));
    // Three gifts stand still; a fourth turns the scrolling on.
    spinboard.set_enable_horizontal_scroll(count_of(m_gifts) > max_visible_cell);
    spinboard.update_content();
    return true;
}

void purchase_reward_box::fill_cell(int index, const widget& cell) const
{
    const reward_item& gift = m_gifts.at(index);
    cell.set_tag(fmt::format("cell_{}", index));
    const object_info* info = framework().object_factory().get_object_info_by_type_name(gift.name);
    // An unknown type leaves its cell as the layout made it and without an award tag, so in the
    // success box no picture flies from it.
    if (!info)
        return errlog("[ in_app_purchaser_reward_msgbox:create_cell ] no object info for {}", gift.name);
    cell.child("reward_name").set_caption(info->description);
    widget picture;
    if (contains(plain_picture_departments, info->shop_department)) {
        cell.child("info_plate").hide();
        if (!m_is_success)
            cell.child("cell_bg").show();
        picture = cell.child("reward_image");
        picture.set_texture_name(info->shop_image_path).set_ready_progress_as_indicator();
        cell.child("reward_quantity").set_caption("x" + to_text(gift.quantity));
    } else {
        cell.child("cell_bg").hide();
        const info_plate_widget plate(cell.child("info_plate").show());
        plate.set_object_name(gift.name);
        if (m_is_success)
            plate.set_plate_type(info_plate_type::prize);
        plate.layout_controls().add_show_property(vorn_show_item_quantity, gift.quantity, true).layout_controls();
        plate.child("default_background_image")
            .set_image_name(ui_utils::get_device_texture_name("advances_small_item"));
        picture = m_is_success ? plate.child("object_image") : widget{};
    }
    // show_barn_update_animation rebuilds the same tags from the indexes to pair pictures with
    // gifts. In the info box nothing flies, and picture may be an empty widget there.
    if (m_is_success)
        picture.set_tag(award_widget_tag(index));
}

void in_app_purchaser_reward_info_msgbox::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    bind_action("on_ok_btn_action", [this] { close(); });
    bind_action("on_close_button_action", [this] { close(); });
    const purchase_promotions* promotions = find_purchase_promotions();
    const purchase_promotion* chosen = nullptr;
    // The ruby promotion goes first: the drum bonus is looked at only when there is no ruby
    // promotion or it is not active. With neither, the box loads no content.
    if (const purchase_promotion* ruby = promotions ? promotions->get_ruby_action() : nullptr;
        ruby && ruby->promotion_active())
        chosen = ruby;
    else if (const purchase_promotion* drum = promotions ? promotions->get_drum_bonus_action() : nullptr;
             drum && drum->is_bonus_available())
        chosen = drum;
    if (!chosen)
        return vrblog("general", "[ in_app_purchaser_reward_info_msgbox ] no purchase promotion runs");
    show_gifts("info", chosen->get_in_app_purchaser_reward(selected_reward_key), false);
}

dialog_init_arg in_app_purchaser_reward_success_msgbox::get_dialog_init_arg()
{
    return {.has_animation = false};
}

void in_app_purchaser_reward_success_msgbox::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    bind_action("on_ok_btn_action", [this] { on_ok_btn_action(); });
    bind_action("on_close_button_action", [this] { on_ok_btn_action(); });
    const purchase_promotions* promotions = find_purchase_promotions();
    if (!promotions || !show_gifts("success", promotions->get_payment_reward_item_vector(), true))
        return close();
    // The number is the bought amount plus the bonus: 100 with a bonus of 20 reads as 120.
    child("description_title")
        .set_caption(format_checked(tr("*CityYouGetTarvbucksSuccessfullyWithReward",
                                        "You have successfully obtained %d tarvbucks and next gifts:"),
            {money_barter_item.amount + money_barter_item.bonus_display_amount, reward_item_string}));
}

void in_app_purchaser_reward_success_msgbox::on_ok_btn_action()
{
    if (!show_barn_update_animation())
        close();
}

bool in_app_purchaser_reward_success_msgbox::show_barn_update_animation()
{
    // A second press of OK, or on_end_dialog asking during the flight, gets true here without
    // starting another flight.
    if (m_barn_animator.animation_started())
        return true;
    // Each name stands at its cell's place, so that it flies from its own picture; a cell without one has none.
    std::vector<std::string> tags;
    for (int index = 0; index < count_of(gifts()); ++index)
        tags.push_back(award_widget_tag(index));
    const std::vector<widget> pictures = view().find_children(tags);
    std::vector<std::string> type_names;
    bool has_picture = false;
    // With gifts A, B and C and no picture for B, the names become A, "" and C, so that C keeps
    // index 2.
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const bool found = static_cast<bool>(pictures[index]);
        type_names.push_back(found ? gifts()[index].name : "");
        has_picture = has_picture || found;
    }
    // With no picture to fly from there is nothing to wait for: false lets on_ok_btn_action close
    // the box and on_end_dialog agree to it.
    if (!has_picture)
        return false;
    m_barn_animator.show_barn_update_animation_spinboard(
        type_names, {.close_window = true, .disable_dialog = true, .disable_button = true}, host());
    return true;
}

void in_app_purchaser_reward_success_msgbox::end_dialog()
{
    // The box shows its own copy of the gifts, so emptying the shared list does not touch it. Left
    // in place, these gifts would still be there for the next success box to read.
    if (purchase_promotions* promotions = find_purchase_promotions())
        promotions->clear_payment_reward_item_vector();
}

} // namespace city::offers
