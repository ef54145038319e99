/*
 * Shows the search for escaped items: what has been found, the rewards along the way, the price of
 * the next item and the time left. The window keeps little state of its own; update_dlg redraws it
 * from the game's action when it opens, on notifications and after a purchase. Buying goes from
 * the button through a price check and an optional confirmation to a command, whose completion
 * opens a found window that is given update_glg as its refresh. As update_dlg runs many times, the
 * cells it builds are made once and then reused.
 */
#include "offers/escaped/escaped_dlg.h"

#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/offers/escaped_action.h"
#include "engine/offers/extern_action.h"
#include "engine/offers/money_controller.h"
#include "engine/platform/formats.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/scene/collection_search.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "offers/escaped/escaped_found_dlgs.h"
#include "offers/escaped/escaped_texts.h"
#include "support/containers.h"
#include "support/text.h"
#include "ui_common/title_fit.h"

namespace city::offers {
namespace {

/// What buying the part that is next takes, as the purchase counts it; 0 when none is left.
amount next_find_price()
{
    const escaped_action* action = get_escaped_action();
    if (!action)
        return 0;
    // index_found is both the number of items found and the index of the next one: with 2 found,
    // the price is that of items[2], the third.
    const std::vector<escaped_item>& items = action->cfg_action_config.get_escaped_item_list();
    return action->index_found < count_of(items) ? items[action->index_found].buy : 0;
}

using ui_utils::get_device_texture_name;

constexpr int theme_flags_instructions = 2;
constexpr int theme_flags_two_rewards = 34;
constexpr double left_arrow_shift = 25;
constexpr std::string_view reward_cell_layout = "city_escaped_reward_cell";

constexpr title_fit escaped_title_fit{
    .tablet = {.title_x = 74, .title_width = 410, .title_bevel_x = 69, .title_bevel_width = 420},
    .phone = {.title_x = 53, .title_width = 260, .title_bevel_x = 50, .title_bevel_width = 267},
};

/// The positions, from 1, of the items whose reward the game knows.
std::vector<int> rewarded_positions(const escaped_action& action)
{
    std::vector<int> positions;
    const auto& items = action.cfg_action_config.get_escaped_item_list();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (escaped_reward_info(items[i]))
            positions.push_back(static_cast<int>(i) + 1);
    return positions;
}

const object_info* reward_at(const escaped_action& action, int position)
{
    const auto& items = action.cfg_action_config.get_escaped_item_list();
    // A position outside the list gives null, which set_up_reward takes as nothing to draw.
    return position >= 1 && position <= count_of(items) ? escaped_reward_info(items[position - 1]) : nullptr;
}

/// A child of the window in the box's rectangle, built from the layout and given that rectangle.
widget build_over(const widget& parent, const widget& box, std::string_view layout)
{
    const widget made = parent.create_child(box.rect());
    ui_utils::build_in_place(made, layout);
    return made;
}

} // namespace

double escaped_time_left(const escaped_action& action)
{
    // An action that does not run in the player's current room counts as having no time left.
    const auto running = extern_action().get_active_action_by_name(action.name, game().room_id);
    return running ? static_cast<double>(running->get_duration()) / ms_per_second : 0;
}

void set_up_reward(const widget& bg_image, int position, int index_found, const object_info* reward)
{
    if (!reward || !bg_image)
        return;
    // The reward of position 5 is still grey with 4 items found and turns green with the fifth.
    const bool received = position <= index_found;
    bg_image.set_image_name(get_device_texture_name(received ? "green_item" : "grey_item"));
    bg_image.find_child("reward").set_caption(
        received ? tr("*CityEscapedActionGetTitle", "GET") : tr("*CityEscapedActionRewardTitle", "REWARD"));
    // The cell holds a coloured and a grey picture. Both visibilities are set on each call, so a
    // reused cell changes over when its reward is received.
    const widget picture = bg_image.find_child("reward_image").set_visible(received);
    const widget grayscaled = bg_image.find_child("grayscaled").set_visible(!received);
    if (received)
        picture.set_texture_name(reward->shop_image_path).set_ready_progress_as_indicator();
    else
        grayscaled.find_child("grayscaled_reward_image")
            .set_texture_name(reward->shop_image_path)
            .set_ready_progress_as_indicator();
    bg_image.find_child("get_label").hide();
    bg_image.find_child("check").hide();
    bg_image.find_child("name").set_caption(reward->description);
    // A reward without this bonus hides the whole box, so that no "+0" is shown; the coins below
    // follow the same rule.
    if (const amount population = reward_population_bonus(*reward); population != 0)
        bg_image.find_child("population_label")
            .set_caption("+" + framework().formats().format_digit_compact(population, false, true))
            .set_text_adjust_font_size(true);
    else
        bg_image.find_child("population_box").hide();
    if (const amount coins = reward_coins_bonus(*reward); coins != 0)
        bg_image.find_child("coins_label").set_caption("+" + to_text(coins)).set_text_adjust_font_size(true);
    else
        bg_image.find_child("coins_box").hide();
    bg_image.find_child("top_population_box").hide();
    bg_image.find_child("top_coins_box").hide();
}

void escaped_dlg::on_init_dialog()
{
    bind_action("on_buy_found_button_action", [this] { on_buy_found_button_action(); });
    bind_action("on_start_button_action", [this] { on_start_button_action(); });
    bind_action("on_buy_bucks_button_action", [] { framework().dialogs().show_add_bucks_dialog(); });
    bind_delegate("spinboard_delegate",
        cells_from(
            "city_escaped_spinboard_cell",
            []() -> int {
                // The action is fetched anew each time the list asks, as it can end while the
                // window is open; the list is then empty.
                const escaped_action* action = get_escaped_action();
                return action ? count_of(action->cfg_action_config.get_escaped_item_list()) : 0;
            },
            [this](int index, const widget& cell) { create_cell(index, cell); }));
    if (!load_content("city_escaped_dlg"))
        return;
    host().center_dialog();
    // An inactive button still answers a press, but only a lack of gold leads to the shop. After
    // any other refusal by the purchase's rules the press does nothing. update_dlg keeps the flag
    // current.
    find_child("buy_found_button").set_unactive_action([this] {
        if (m_is_short_of_gold)
            framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
    });
    update_dlg();
}

void escaped_dlg::on_post_init_dialog()
{
    find_child("info_button").set_action([this] { on_info_button_action(); });
    adjust_title_dialg();
}

void escaped_dlg::on_timer(millis)
{
    update_timer();
}

void escaped_dlg::notify_callback(const notification& event)
{
    // The search and the gold that it shows are the game's records: a buy that another window or a state made, or a
    // refusal that took one back, changes them as much as a rise in the gold does.
    if (event.is(events::money_increase_gold) || event.is(events::money_increase_glue) ||
        event.is(events::country_state_changed))
        update_dlg();
}

void escaped_dlg::end_dialog()
{
    // The confirmation is a window of its own and would otherwise stay open with a question about
    // a search that is no longer shown.
    if (m_confirmation)
        m_confirmation.end_dialog();
    m_confirmation = {};
}

void escaped_dlg::update_dlg()
{
    const escaped_action* action = get_escaped_action();
    if (!host() || !action)
        return warnlog("[ escaped_dlg:update_dlg ] the window or the action is gone");
    // Remembered for update_timer, which closes the window once another action has taken this
    // one's place.
    m_action_name = action->name;
    const auto& items = action->cfg_action_config.get_escaped_item_list();
    const std::vector<int> positions = rewarded_positions(*action);
    const int rewarded = count_of(positions);
    m_time_left = escaped_time_left(*action);

    host().set_caption(escaped_text(*action, ""));
    find_child("descr_label").set_caption(escaped_text(*action, "_mobile_window_text_description"));

    const widget left_box = find_child("left_box");
    // The action's own text is used when it has one; the English line is the fallback for an empty
    // text.
    const std::string found_text = escaped_text(*action, "_mobile_window_text_found_items");
    left_box.find_child("found_label")
        .set_caption(found_text.empty() ? "Found items: " + to_text(*action->index_found)
                                        : format_checked(found_text, {*action->index_found}));
    // Once everything is found there is no next item to index, so price and button are left as
    // they are.
    if (action->index_found < count_of(items)) {
        const amount price = items[action->index_found].buy;
        // The price the player sees, which on_buy_found_button_action compares with the one in
        // force at the press.
        m_shown_price = price;
        left_box.find_child("buy_found_label")
            .set_caption(escaped_text(*action, "_mobile_window_text_find_now"))
            .set_text_adjust_font_size(true);
        // The purchase's rules say whether the next item is for sale now; short of gold the inactive button sends the
        // player to the shop.
        const rule_verdict verdict =
            framework().cmd_processor().dry_run(vorn_buy_robot_command(game().room_id, *action->index_found));
        m_is_short_of_gold = verdict.is_refused_as(refusal_kind::money_short);
        const widget buy = left_box.find_child("buy_found_button").set_active(verdict.passes);
        buy.find_child("label").set_caption(
            format_checked(escaped_text(*action, "_mobile_window_text_find_now_for"), {price}));
    }

    fill_center_box(*action, rewarded, positions);
    fill_right_box(*action, rewarded, positions);

    find_child("date_time").set_time(m_time_left);
    list_widget(find_child("spinboard")).update_content();
    find_child("start_button")
        .find_child("label")
        .set_caption(escaped_text(*action, "_mobile_window_text_begin_search"));
    balance_widget(find_child("city_balance_widget")).set_composition(balance_composition::gold).layout_controls();
}

void escaped_dlg::fill_center_box(const escaped_action& action, int rewarded, const std::vector<int>& positions)
{
    const widget box = find_child("center_box");
    // One reward leaves the centre free for the instructions and goes to the right box. Two
    // rewards fill the centre and the right. With any other number the centre stays as the layout
    // made it.
    if (rewarded == 1) {
        host().set_theme_flags(theme_flags_instructions);
        // update_dlg comes here on each refresh, so the cell is built once and only its texts and
        // pictures are set again.
        if (!m_info_cell && box)
            m_info_cell = build_over(view(), box, "city_escaped_info_cell");
        m_info_cell.find_child("info")
            .set_caption(escaped_text(action, "_mobile_window_text_instructions"))
            .set_text_adjust_font_size(true);
        const auto show_house = [this](std::string_view tag, std::string_view picture) {
            m_info_cell.find_child(tag).set_image_name(get_device_texture_name(picture));
            m_info_cell.find_child(std::string(tag) + "_border").show();
        };
        // A single way of searching has its picture in the middle, two stand left and right; the
        // borders are shown only for the places in use.
        if (get_num_escaped_in_custom_actions() == 1) {
            show_house("center_house", escaped_action_picture(action, 1));
        } else if (get_num_escaped_in_custom_actions() == 2) {
            show_house("left_house", escaped_action_picture(action, 1));
            show_house("right_house", escaped_action_picture(action, 2));
        }
    } else if (rewarded == 2) {
        host().set_theme_flags(theme_flags_two_rewards);
        const widget cell = box ? reward_cell("left", box, true) : widget{};
        set_up_reward(cell.find_child("bg_image"), positions[0], action.index_found, reward_at(action, positions[0]));
    }
}

void escaped_dlg::fill_right_box(const escaped_action& action, int rewarded, const std::vector<int>& positions) const
{
    const widget box = find_child("right_box");
    const widget cell = box ? reward_cell("right", box, false) : widget{};
    if (rewarded == 0)
        return;
    // With two rewards the first is already in the centre, so the second goes here. With any other
    // number the first one does: {4, 9} gives 9, {4} gives 4.
    const int position = rewarded == 2 ? positions[1] : positions[0];
    set_up_reward(cell.find_child("bg_image"), position, action.index_found, reward_at(action, position));
}

widget escaped_dlg::reward_cell(std::string_view side, const widget& box, bool moves_arrow) const
{
    const std::string tag = fmt::format("{}_{}", reward_cell_layout, side);
    // Finds the cell of an earlier refresh by its tag, for example
    // "city_escaped_reward_cell_left". This works as long as the built cell's own tag is the
    // layout's name, since the side is appended to that tag below.
    if (const widget found = find_child(tag))
        return found;
    const widget cell = build_over(view(), box, reward_cell_layout);
    cell.set_tag(cell.tag() + "_" + std::string(side));
    // Done only when the cell is new; on a reused cell each refresh would push the arrow another
    // 25 to the left.
    if (moves_arrow)
        cell.find_child("arrow").move_by({-left_arrow_shift, 0});
    return cell;
}

void escaped_dlg::create_cell(int index, const widget& cell) const
{
    const escaped_action* action = get_escaped_action();
    if (!action)
        return;
    // The list counts from 0 while pictures and index_found count from 1: with 3 items found, the
    // cells of index 0 to 2 show as found.
    const int k = index + 1;
    const std::string picture = get_device_texture_name(escaped_item_picture(*action, k));
    const widget background = cell.find_child("cell_bg");
    const bool found = k <= action->index_found;
    background.set_image_name(
        get_device_texture_name(found ? "search_from_1_revard_ifream_not_found" : "search_from_1_revard_ifream_found"));
    const widget grayscaled = background.find_child("grayscaled").set_visible(!found);
    const widget item = background.find_child("escaped_item").set_visible(found);
    (found ? item : grayscaled.find_child("grayscaled_escaped_item"))
        .set_texture_name(picture)
        .set_ready_progress_as_indicator();
    cell.set_tag(cell.tag() + "_" + to_text(index));
}

void escaped_dlg::update_timer()
{
    const escaped_action* action = get_escaped_action();
    // Another action under the same window counts as time run out, so the window closes instead of
    // going on with a search it was not opened for.
    m_time_left = action && action->name == m_action_name ? escaped_time_left(*action) : 0;
    if (m_time_left <= 0)
        host().delay_destroy_dialog();
    find_child("date_time").set_time(std::max(0.0, m_time_left));
}

void escaped_dlg::adjust_title_dialg() const
{
    fit_dialog_title(view(), escaped_title_fit);
}

void escaped_dlg::update_glg()
{
    const escaped_action* action = get_escaped_action();
    if (!host() || !action)
        return warnlog("[ escaped_dlg:update_glg ] the window or the action is gone");
    // The texts are renewed before the title is fitted, because update_dlg sets the caption again.
    update_dlg();
    adjust_title_dialg();
    list_widget(find_child("spinboard")).update_content();
    // Closes only after the redraw, once the last item has been found.
    if (action->index_found >= count_of(action->cfg_action_config.get_escaped_item_list()))
        close();
}

void escaped_dlg::on_buy_found_button_action()
{
    const escaped_action* action = get_escaped_action();
    if (!action || !action->is_available())
        return vrblog("general", "[ escaped_dlg ] every item is found: nothing to buy");
    // A buy takes the part that is next then, which a state may have moved on to a dearer one: the player agreed to
    // the price shown, and sees the new one first.
    if (next_find_price() > m_shown_price)
        return update_glg();
    // With the gold warning turned off the purchase goes ahead without a question. The price check
    // above has been made either way.
    if (!framework().settings_controller().gold_warning_enabled)
        return on_buy_found_button_action_pressed();
    // Read again for the confirmation, which gets both this price and the function that gives the
    // current one, because the price can still change while the question is open. A rise then
    // leads to the second callback, which refreshes the window instead of buying.
    const amount price = next_find_price();
    m_confirmation = framework().dialogs().show_buy_for_tarvbucks_dialog({
        .product = escaped_text(*action, "_mobile_window_text_find_now"),
        .price = price,
        .ok_callback = ui_utils::at_most_shown_price(
            price, next_find_price, guard([this] { on_buy_found_button_action_pressed(); }), guard([this] {
                m_confirmation = {};
                update_glg();
            })),
        .no_callback = guard([this] { m_confirmation = {}; }),
    });
}

void escaped_dlg::on_buy_found_button_action_pressed()
{
    m_confirmation = {};
    const escaped_action* action = get_escaped_action();
    // Asked again because the search may have moved on or ended while the confirmation was open.
    // The list is indexed right below without a range test, so a finished search has to be turned
    // away here.
    if (!action || !action->is_available())
        return vrblog("general", "[ escaped_dlg ] every item is found: nothing to buy");
    const auto& item = action->cfg_action_config.get_escaped_item_list()[action->index_found];
    vrblog("general", "[ escaped_dlg ] buy escaped item {} ({} %)", item.name, item.chance);
    // The found window opens even when this one has ended meanwhile; its refresh then finds no window.
    callback refresh = [life = life().watch(), self = this] {
        // self is a plain pointer and may be used only after this test, since the found window can
        // call back when this one is gone.
        if (life.expired())
            return warnlog("[ escaped_dlg:update_glg ] the window is gone");
        self->update_glg();
    };
    vorn_command command = vorn_buy_robot_command(game().room_id, action->index_found);
    command.append_complete_callback([refresh] {
        // Fetched anew, because the purchase has changed the search: the item just found is now
        // the one before index_found. With index_found at 3 it is items[2], and the test against 1
        // keeps the index from going below zero.
        const escaped_action* found = get_escaped_action();
        if (!found || found->index_found < 1)
            return;
        const auto& items = found->cfg_action_config.get_escaped_item_list();
        const bool has_reward = found->index_found <= count_of(items) && !items[found->index_found - 1].reward.empty();
        show_dialog(has_reward ? escaped_found_reward_name : escaped_found_name, escaped_found_params{refresh});
    });
    command.append_error_callback([] { warnlog("[ escaped_dlg ] the purchase of an escaped item failed"); });
    framework().cmd_processor().schedule(std::move(command), 0);
}

void escaped_dlg::on_start_button_action()
{
    // The ways of searching are tried in their listed order. The first that leads to a fitting
    // object ends the loop; one that finds none lets the next have its turn. The window closes in
    // either case, so that the city can be seen.
    for (const std::string& entry : get_type_escaped_in_custom_actions()) {
        if (entry == "clean:leisure_base" && goto_object_status_tax())
            break;
        if (entry == "pick:house_base" && goto_object_status_population())
            break;
    }
    close();
}

void escaped_dlg::on_info_button_action() const
{
    const escaped_action* action = get_escaped_action();
    if (!action)
        return;
    // The first picture is passed for both the left and the centre place, matching
    // fill_center_box: a single way of searching stands in the centre, the first of two on the
    // left.
    show_dialog(escaped_info_name,
        escaped_info_params{
            .num_action_escaped = get_num_escaped_in_custom_actions(),
            .left_action_image = escaped_action_picture(*action, 1),
            .right_action_image = escaped_action_picture(*action, 2),
            .center_action_image = escaped_action_picture(*action, 1),
        });
}

} // namespace city::offers
