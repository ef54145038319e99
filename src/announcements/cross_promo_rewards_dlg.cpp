/*
 * Shows the outcome of an offer in one of two forms, chosen by whether the offer is the game's
 * own: its rewards in one or two cells, or the icon of the other application with a button that
 * can lead back to it. The offer comes from cross_promo_controller; without one, only the loaded
 * layout appears. fill_cell notes the type and screen place of each reward it shows, and on
 * closing, an own offer is finished with the manager and the noted rewards fly from those places.
 */
#include "announcements/cross_promo_rewards_dlg.h"

#include "announcements/cross_promo_dialog.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/browser.h"
#include "engine/platform/device.h"
#include "support/text.h"

namespace city::announcements {
namespace {

constexpr std::string_view log_prefix = "[city_cross_promo_rewards_dlg]";

/// How much larger a building's picture is drawn than an item's: x, y, width, height.
constexpr rectangle tablet_building_growth{-15, -15, 30, 25};
constexpr rectangle phone_building_growth{-12, -15, 24, 20};

// On a tablet, a picture at 50, 50 of 100 by 100 becomes one at 35, 35 of 130 by 125. It grows by
// 15 on either side across, but by 15 at its y edge and 10 at the opposite one.
void increase_rect(const widget& image, const rectangle& growth)
{
    rectangle rect = image.rect();
    rect.x += growth.x;
    rect.y += growth.y;
    rect.width += growth.width;
    rect.height += growth.height;
    image.set_rect(rect);
}

} // namespace

// Null when either the controller or its offer is absent. A non-null result therefore proves that
// the controller exists, and callers rely on this when they use it without another test.
const cross_promo_offer* cross_promo_rewards_dlg::offer() const
{
    return cross_promo_controller ? cross_promo_controller->offer : nullptr;
}

void cross_promo_rewards_dlg::on_init_dialog()
{
    load_content(module_name());
    const cross_promo_manager* manager = get_cross_promo_manager();
    // A missing manager is only logged and the window goes on, since its main texts come from the
    // offer.
    if (!manager || !manager->initialized)
        errlog("{} cross promo manager hasn't been initialized", log_prefix);
    const cross_promo_offer* shown = offer();
    if (!shown) {
        errlog("{} offer not found", log_prefix);
        return;
    }
    if (cross_promo_controller->is_own_offer)
        create_reward_dialog_elements(*shown);
    else
        create_complete_dialog_elements(*shown);
}

void cross_promo_rewards_dlg::on_post_init_dialog()
{
    if (cross_promo_controller)
        cross_promo_controller->on_post_init_dialog();
}

void cross_promo_rewards_dlg::create_reward_dialog_elements(const cross_promo_offer& shown)
{
    child("title_label").set_caption(shown.title_reward);
    child("text_label").set_caption(offer_text(shown.description_reward));
    // The button only closes. Finishing the offer is left to end_dialog, so it does not depend on
    // this button being pressed.
    const widget accept = child("accept_button").set_action([this] { close(); });
    if (const cross_promo_manager* manager = get_cross_promo_manager(); manager && !manager->button_ok_caption.empty())
        accept.child("label").set_caption(manager->button_ok_caption);

    const auto& rewards = shown.get_rewards();
    if (rewards.empty())
        errlog("{} awards not found", log_prefix);
    else if (rewards.size() == 1)
        fill_cell("cell_center_item_bg", rewards[0]);
    else {
        // With three or more rewards, the first two get cells, and only these two take part in the
        // flight.
        fill_cell("cell_left_item_bg", rewards[0]);
        fill_cell("cell_right_item_bg", rewards[1]);
    }
    child("bottom_label").hide();
}

void cross_promo_rewards_dlg::fill_cell(std::string_view tag, const cross_promo_reward& reward)
{
    const widget cell = find_child(tag);
    if (!cell) {
        errlog("{} cell not found {}", log_prefix, tag);
        return;
    }
    cell.show();
    const bool is_building = cross_promo_controller->is_building(reward.type);
    cell.child("cell_label").set_caption(to_text(reward.amount)).set_visible(!is_building);
    const widget image = cell.child("cell_image")
                             .set_texture_name(cross_promo_controller->get_texture_name(reward.type))
                             .set_ready_progress_as_indicator();
    if (is_building)
        increase_rect(image, framework().device().is_tablet ? tablet_building_growth : phone_building_growth);
    // Noted after the enlargement, so a building flies from its picture as drawn. A reward whose
    // cell was not found returns earlier and does not fly.
    m_rewards.emplace_back(reward.type, image.screen_rect());
}

void cross_promo_rewards_dlg::create_complete_dialog_elements(const cross_promo_offer& shown)
{
    child("title_label").set_caption(shown.title_complete);
    child("text_label").set_caption(offer_text(shown.description_complete));
    child("cell_center_image_widget").show().set_remote_texture(shown.icon_name);
    child("reward_title_label").set_caption(shown.rewards_general_description).show();
    const widget accept = child("accept_button").set_action([this] { on_accept_button_action(); });
    if (const cross_promo_manager* manager = get_cross_promo_manager();
        manager && !manager->button_go_link_caption.empty())
        accept.child("label").set_caption(manager->button_go_link_caption);
}

void cross_promo_rewards_dlg::on_accept_button_action()
{
    // The controller is told first and the offer read afterwards, so a state that the controller
    // changes in this call already counts in the test below.
    if (cross_promo_controller)
        cross_promo_controller->on_accept_button_pressed();
    const cross_promo_offer* shown = offer();
    if (shown && !cross_promo_controller->is_own_offer && shown->offer_state == vorn_offer_state_done &&
        !shown->back_link.empty())
        open_url(shown->back_link);
    close();
}

void cross_promo_rewards_dlg::end_dialog()
{
    const cross_promo_offer* shown = offer();
    if (shown && cross_promo_controller->is_own_offer)
        if (cross_promo_manager* manager = get_cross_promo_manager())
            manager->finish_offer(shown->offer_id);
    // For an offer that is not the game's own, m_rewards is empty here, because only the reward
    // form calls fill_cell.
    m_flight.fly(m_rewards);
}

} // namespace city::announcements
