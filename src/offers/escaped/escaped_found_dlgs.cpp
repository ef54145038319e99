/*
 * Fills the windows shown after an item is bought and the one that explains the search, and sends
 * the friends' requests of a find. The find is not passed in: the code here fetches the running
 * action again when it needs it and takes the item from index_found. In both found windows the
 * take button sends the requests and then closes. Closing by any route reaches end_dialog, which
 * runs the opener's callback; the reward window first flies its picture into the storage.
 */
#include "offers/escaped/escaped_found_dlgs.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/offers/escaped_action.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/networks.h"
#include "engine/ui/goto_storage.h"
#include "offers/escaped/escaped_dlg.h"
#include "offers/escaped/escaped_texts.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::offers {
namespace {

using ui_utils::get_device_texture_name;

/// The item just found, counted from 1; null when none is.
const escaped_item* found_item(const escaped_action& action)
{
    const auto& items = action.cfg_action_config.get_escaped_item_list();
    // With 5 items, index_found 1 gives items[0] and 5 gives items[4], while 0 and 6 give null
    // instead of reading outside the list. The pointer refers into the action's own list, so
    // callers use it at once and don't keep it.
    return action.index_found >= 1 && action.index_found <= count_of(items) ? &items[action.index_found - 1] : nullptr;
}

int items_left(const escaped_action& action)
{
    // index_found also serves as the number of items found so far: 8 items with index_found 3
    // leave 5. The result is not clamped at 0.
    return count_of(action.cfg_action_config.get_escaped_item_list()) - action.index_found;
}

std::string found_item_name(const escaped_action& action)
{
    return escaped_item_name(escaped_text(action, "_names"), action.index_found);
}

void set_picture(const widget& image, std::string_view texture)
{
    image.set_texture_name(texture).set_ready_progress_as_indicator();
}

void run_update(const callback& update)
{
    if (update)
        update();
}

} // namespace

void send_escaped_requests(bool logs_skipped)
{
    // Looked up at the press, not remembered from the opening, so the requests belong to whatever
    // item index_found names at that moment. With no action or no find, nothing is sent.
    const escaped_action* action = get_escaped_action();
    const escaped_item* item = action ? found_item(*action) : nullptr;
    if (!item)
        return;
    const social_requests& requests = framework().networks().requests_processor;
    for (const std::string& name : item->get_shared_request()) {
        if (const auto request = requests.create_request(name))
            requests.send_request(*request);
        else if (logs_skipped)
            warnlog("[ escaped_found ] no request {}", name);
    }
}

dialog_init_arg escaped_found_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void escaped_found_dlg::on_init_dialog()
{
    // The requests go out before close, because closing runs the opener's callback and the
    // requests still need the action and its index_found.
    bind_action("on_take_button_action", [this] {
        send_escaped_requests(true);
        close();
    });
    host().set_theme_flags(0);
    if (!load_content("city_escaped_found_dlg"))
        return;
    host().center_dialog();
    // Without a running action the layout keeps its own texts, and the take button merely closes,
    // since send_escaped_requests returns early.
    const escaped_action* action = get_escaped_action();
    if (!action)
        return;
    label_replace_tag("mobile_found_post_title", "", "");
    label_replace_tag("mobile_found_post_congrat", "_with_name", found_item_name(*action));
    label_replace_tag("mobile_found_post_left", "", to_text(items_left(*action)));
    set_picture(find_child("found_bg").find_child("found_image"),
        get_device_texture_name(escaped_item_picture(*action, action->index_found)));
    find_child("take_button")
        .find_child("label")
        .set_caption(escaped_text(*action, "_mobile_window_text_found_send_friends"));
}

void escaped_found_dlg::label_replace_tag(std::string_view tag, std::string_view suffix, std::string_view value) const
{
    const widget label = find_child(tag);
    const escaped_action* action = get_escaped_action();
    if (!label || !action)
        return;
    const std::string key = fmt::format("_{}", tag);
    // The more specific text wins if the server has it. For the tag "mobile_found_post_congrat"
    // with "_with_name", the key ending in "_mobile_found_post_congrat_with_name" is tried first,
    // then the one without "_with_name"; the same value is put into whichever is found.
    std::string text = escaped_text(*action, key + std::string(suffix));
    if (text.empty())
        text = escaped_text(*action, key);
    label.set_caption(value.empty() ? text : format_checked(text, {value}));
}

void escaped_found_dlg::end_dialog()
{
    run_update(update_callback);
}

dialog_init_arg escaped_found_reward_dlg::get_dialog_init_arg()
{
    return {.right_button = lumo_dialog_button_type_close};
}

void escaped_found_reward_dlg::on_init_dialog()
{
    bind_action("on_take_button_action", [this] {
        send_escaped_requests(false);
        close();
    });
    host().set_theme_flags(0);
    if (!load_content("city_escaped_found_reward_dlg"))
        return;
    host().center_dialog();
    const escaped_action* action = get_escaped_action();
    const escaped_item* item = action ? found_item(*action) : nullptr;
    if (!item)
        return;
    const int k = action->index_found;
    // An action that is no longer available is taken as completed by this find; the flag only
    // chooses between the closing texts and the ordinary ones.
    const bool is_last = !action->is_available();
    const object_info* reward = escaped_reward_info(*item);

    find_child("dialog_label")
        .set_caption(escaped_text(*action, is_last ? "_mobile_window_title_complete" : "_mobile_window_title"));
    const widget found_bg = find_child("found_bg").set_image_name(get_device_texture_name("found_ifream"));
    set_picture(found_bg.find_child("found_image"), get_device_texture_name(escaped_item_picture(*action, k)));
    // The count is formatted only while something is left, so the last find shows no "0 left"
    // here, whereas the window without a reward does put the 0 into its text.
    const int left = items_left(*action);
    found_bg.find_child("found_label")
        .set_caption(left > 0 ? format_checked(escaped_text(*action, "_mobile_found_post_left"), {left}) : "");
    find_child("take_button")
        .find_child("label")
        .set_caption(escaped_text(*action, "_mobile_window_text_found_with_reward_send_friends"));
    // Without the reward's object info the layout keeps its own texts and cell.
    if (!reward)
        return warnlog("[ escaped_found_reward ] no object info for reward {}", item->reward);

    const std::string name_key = is_last ? "_mobile_window_text_found_complete_with_reward_with_name"
                                         : "_mobile_window_text_found_with_reward_with_name";
    // The two texts take different arguments: the one with the name takes the item's name and then
    // the reward's description, the plain one only the description. A text must keep to the
    // arguments of its own key.
    const std::string with_name = escaped_text(*action, name_key);
    find_child("descr_label")
        .set_caption(with_name.empty()
                ? format_checked(escaped_text(*action, "_mobile_window_text_found_with_reward"), {reward->description})
                : format_checked(with_name, {found_item_name(*action), reward->description}));

    const widget place = find_child("reward");
    if (!place)
        return;
    // The layout's "reward" widget only lends its rectangle; the cell is built as a separate child
    // of the view. The early returns above leave m_reward_cell unset, and show_barn_animation then
    // has no picture to fly.
    m_reward_cell = view().create_child(place.rect());
    ui_utils::build_in_place(m_reward_cell, "city_escaped_reward_cell");
    const bool is_tablet = framework().device().is_tablet;
    const widget bg_image = m_reward_cell.find_child("bg_image");
    if (bg_image) {
        bg_image.set_image_name(get_device_texture_name("found+revard_ifream"));
        // This shift adds to the one made for phones below: there "reward" ends up moved by -2 +
        // 35 = 33, on a tablet by -4 alone.
        bg_image.find_child("reward").move_by({0, is_tablet ? -4.0 : -2.0});
        bg_image.find_child("name").set_caption(reward->description);
        if (const amount population = reward_population_bonus(*reward); population != 0)
            bg_image.find_child("top_population_box")
                .find_child("population_label")
                .set_caption("+" + framework().formats().format_digit_compact(population, false, true))
                .set_text_adjust_font_size(true);
        else
            bg_image.find_child("top_population_box").hide();
        // The bonuses of a found reward appear only in the top boxes, so the lower boxes are
        // hidden whatever the figures are, as are the label and the check mark.
        bg_image.find_child("population_box").hide();
        if (const amount coins = reward_coins_bonus(*reward); coins != 0)
            bg_image.find_child("top_coins_box")
                .find_child("coins_label")
                .set_caption("+" + to_text(coins))
                .set_text_adjust_font_size(true);
        else
            bg_image.find_child("top_coins_box").hide();
        bg_image.find_child("coins_box").hide();
        bg_image.find_child("get_label").hide();
        bg_image.find_child("check").hide();
        set_picture(bg_image.find_child("reward_image"), reward->shop_image_path);
    }
    m_reward_cell.find_child("arrow").hide();
    if (!is_tablet && bg_image) {
        constexpr double phone_growth = 35;
        // Phones get a taller background. "reward" moves by the full growth to keep its distance
        // from the far edge, while the name and the picture move by less, to spread over the added
        // height. The growth is relative to the current height, so this must run once per cell.
        bg_image.set_height(bg_image.rect().height + phone_growth);
        bg_image.find_child("reward").move_by({0, phone_growth});
        bg_image.find_child("name").move_by({0, 32});
        bg_image.find_child("reward_image").move_by({0, 5});
    }
}

void escaped_found_reward_dlg::show_barn_animation() const
{
    // The flight starts from where the picture stands on the screen, so this has to run while the
    // cell still exists. It is skipped if the cell was not built or the reward can't be looked up
    // any more.
    const widget picture = m_reward_cell.find_child("bg_image").find_child("reward_image");
    const escaped_action* action = get_escaped_action();
    const escaped_item* item = action ? found_item(*action) : nullptr;
    const object_info* reward = item ? escaped_reward_info(*item) : nullptr;
    if (picture && reward)
        show_goto_storage_dialog(reward->type_id, picture.screen_rect());
}

void escaped_found_reward_dlg::end_dialog()
{
    // The flight comes first because it finds the reward through the running action, which the
    // callback may change by refreshing the search's window.
    show_barn_animation();
    run_update(update_callback);
}

void escaped_info_dlg::on_init_dialog()
{
    bind_action("on_close_button_action", [this] { close(); });
    bind_action("on_find_button_action", [this] { close(); });
    host().set_theme_flags(0);
    if (!load_content("city_escaped_info_dlg"))
        return;
    host().center_dialog();
    // On a tablet the instructions stand in a cell of their own over "info_box", which takes the texts and pictures.
    widget cell;
    if (framework().device().is_tablet)
        if (const widget box = find_child("info_box")) {
            cell = view().create_child(box.rect());
            ui_utils::build_in_place(cell, "city_escaped_info_cell");
            const widget name = cell.find_child("name");
            // A copy of the rectangle is edited, so the change takes effect only through set_rect.
            rectangle rect = name.rect();
            rect.y += 20;
            rect.width += 20;
            name.set_rect(rect);
        }
    // Lets the code below ignore the device: a tag is looked for in the tablet's cell first and
    // then in the whole window. On a phone the cell stays unset, so the window's own widget is
    // used.
    const auto part = [this, &cell](std::string_view tag) {
        const widget in_cell = cell.find_child(tag);
        return in_cell ? in_cell : find_child(tag);
    };
    const escaped_action* action = get_escaped_action();
    if (!action)
        return;
    find_child("dialog_label").set_caption(escaped_text(*action, "")).set_text_adjust_font_size(true);
    part("info").set_caption(escaped_text(*action, "_mobile_window_text_instructions")).set_text_adjust_font_size(true);
    // The opener must set the pictures that match the number: one action uses the centre picture,
    // two use the left and right ones with their borders. Any other number leaves the layout as
    // loaded.
    if (num_action_escaped == 1) {
        part("center_house").set_image_name(get_device_texture_name(center_action_image));
    } else if (num_action_escaped == 2) {
        part("left_house").set_image_name(get_device_texture_name(left_action_image));
        part("right_house").set_image_name(get_device_texture_name(right_action_image));
        part("left_house_border").show();
        part("right_house_border").show();
    }
    find_child("find_button").find_child("label").set_caption(escaped_text(*action, "_mobile_window_text_find"));
}

void register_escaped_dialogs(engine& host)
{
    // The search's main window is registered here too, along with the three windows of this code.
    host.modules().add<escaped_dlg>(escaped_dlg_name);
    host.modules().add<escaped_found_dlg>(escaped_found_name);
    host.modules().add<escaped_found_reward_dlg>(escaped_found_reward_name);
    host.modules().add<escaped_info_dlg>(escaped_info_name);
}

} // namespace city::offers
