/*
 * Shows the chests and keys held and sends the commands that open a chest. The manager's counts,
 * prices and permissions are copied into m_chest_list, and the list draws its cells from that
 * copy, so each change means rebuilding the rows first and updating the list after. Both ways of
 * opening disable the tapped button, take a preview of the reward and send a command. Its success
 * or error handler then refreshes the window, and success also goes on to the reward window. A
 * change of gold rebuilds the rows as well.
 */
#include "events/new_year_2019/chests/ui_chests_and_keys_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/gold_changes.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms.h"
#include "engine/platform/preferences.h"
#include "engine/platform/sound.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/window.h"
#include "events/new_year_2019/new_year_2019_dialogs.h"
#include "ui_common/info_dlg_params.h"

namespace city::new_year {
namespace {

/// The key slots, filled by position in the key list.
constexpr std::array<std::string_view, 3> keys_item_ids = {"bronze", "silver", "gold"};

/// The premium cost of the chest's own premium rolls: every gold that they take.
amount premium_cost(std::string_view chest)
{
    // A chest without an object info costs 0. Gold that a roll takes has a negative quantity, so
    // subtracting it raises the cost: rolls with -30 and -20 gold give 50, while a roll that
    // grants gold is passed over.
    const object_info* info = find_info(chest);
    amount cost = 0;
    if (!info)
        return cost;
    for (const vorn_drop_roll_info& roll : info->get_drop_action_rolls(open_by_real_action))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == "gold" && item.min_quantity < 0)
                cost -= item.min_quantity;
    return cost;
}

} // namespace

void ui_chests_and_keys_dlg::on_init_dialog()
{
    // The manager comes first because build_rows and update_keys_count read it and leave the
    // window without chests and key counts when it is null.
    m_manager = get_chests_and_keys_manager();
    load_content(chests_and_keys_dlg_name);
    host().set_theme_flags(theme_flag_close | theme_flag_info);
    // The rows have to stand before the list gets its delegate, which takes the cell count from
    // m_chest_list.
    build_rows();
    list_widget(find_child("spinboard"))
        .set_delegate({
            .get_cell_count = [this] { return static_cast<int>(m_chest_list.size()); },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    const widget cell = list.create_child(rect);
                    fill_row(index, cell);
                    return cell;
                },
        });
    update_keys_count();
}

void ui_chests_and_keys_dlg::on_post_init_dialog()
{
    find_child("info_button").set_action([this] { on_info_button_action(); });
}

void ui_chests_and_keys_dlg::build_rows()
{
    // Clearing first lets the method run again on every refresh without doubling rows, and leaves
    // an empty list when there is no manager.
    m_chest_list.clear();
    if (!m_manager)
        return;
    for (const auto& [chest, count] : m_manager->get_chests_in_barn_with_count()) {
        const object_info* info = find_info(chest);
        // A chest without an object info gets no row, so a row's index is a position in
        // m_chest_list and not in the manager's list.
        if (!info)
            continue;
        // The grade, not the chest's class, selects the key's icon and the gold price, while the
        // two permissions are asked for by class.
        const std::string grade = chest_grade_of(*info);
        m_chest_list.push_back({
            .chest_class = chest,
            .description = info->description,
            .image_name = info->shop_image_path,
            .key_image_name = chests_and_keys_manager::get_icon_for_key(grade),
            .counter = count,
            .can_open_chest_for_key = m_manager->can_open_chest_by_key(chest),
            .can_open_chest_for_real = m_manager->can_open_chest_for_real(chest),
            .price = m_manager->get_gold_price_for_chest(grade),
            .chests_keys_type = grade,
        });
    }
}

void ui_chests_and_keys_dlg::update_keys_count() const
{
    if (!m_manager)
        return;
    // Keys are matched to slots by position alone: the first count goes to bronze, the second to
    // silver, the third to gold. The manager's order therefore has to agree with keys_item_ids. A
    // shorter list leaves the remaining slots as they are, and entries past the third are ignored.
    const count_list keys = m_manager->get_keys_in_barn_with_count();
    for (std::size_t position = 0; position < keys.size() && position < keys_item_ids.size(); ++position) {
        const std::string slot(keys_item_ids[position]);
        find_child("key_" + slot).set_caption(to_text(keys[position].second));
        find_child("image_" + slot).set_image_name(chests_and_keys_manager::get_icon_for_key(slot, true));
    }
}

void ui_chests_and_keys_dlg::fill_row(int index, const widget& cell)
{
    cell.load_content("ui_chests_and_keys_dlg_cell");
    // The cell has its layout by now, so an index outside the rows leaves it with the layout's own
    // content.
    if (index < 0 || static_cast<std::size_t>(index) >= m_chest_list.size())
        return;
    // The row is copied because the button actions below keep it, and build_rows may clear
    // m_chest_list before they run.
    const chest_row row = m_chest_list[static_cast<std::size_t>(index)];
    cell.find_child("description_label").set_caption(row.description);
    ui_utils::set_picture(cell.find_child("chest_image"), row.image_name);
    cell.find_child("counter").set_caption(
        replace_fields(tr("*CityNewYearChestCounter", "\u0445{value}"), {{"value", row.counter}}));
    if (row.counter > 0) {
        const widget for_key = cell.find_child("open_for_key");
        const widget for_real = cell.find_child("open_for_real");
        // An inactive key button still answers a tap: it opens the notice that offers the gold
        // opening instead. That notice needs both buttons, one to enable again and one to pass on
        // to open_for_real.
        for_key.set_action([this, row, for_key] { open_for_key(row, for_key); })
            .set_unactive_action([this, row, for_key, for_real] { show_no_key_notice(row, for_key, for_real); })
            .set_active(row.can_open_chest_for_key);
        cell.find_child("open_for_key_image").set_image_name(row.key_image_name);
        for_real.set_action([this, row, for_real] { open_for_real(row, for_real); })
            .set_unactive_action(
                [] { framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold); })
            .set_active(row.can_open_chest_for_real);
        cell.find_child("open_for_real_label")
            .set_caption(replace_fields(tr("*CityNewYearChestGoldPrice", "{tb_icon} {value}"), {{"value", row.price}}));
    } else {
        // A grade with no chests stays in the list, with its buttons hidden, present_container
        // shown and the chest's picture and counter at half opacity.
        cell.find_child("buttons").hide();
        cell.find_child("open_chest_label").hide();
        cell.find_child("present_container").show();
        for (const std::string_view tag : {"chest_image", "counter_substrate", "counter"})
            cell.find_child(tag).set_alpha(0.5);
    }
}

void ui_chests_and_keys_dlg::refresh()
{
    // The list reads m_chest_list while it updates, so the rows are rebuilt before it.
    build_rows();
    list_widget(find_child("spinboard")).update_content();
    update_keys_count();
}

callback ui_chests_and_keys_dlg::success_handler(const std::string& chest, std::string_view drop_action)
{
    // The caller must have checked m_manager, which is used here at once. The preview is taken
    // now, before the command is sent, and kept by value, so the pointer given to
    // show_chest_rewards_dlg stays valid for that call.
    const chest_reward_info preview = m_manager->get_rewards_info(chest, drop_action);
    return guard([this, chest, preview] {
        refresh();
        framework().sound().play_sample("open_chest");
        if (m_manager)
            m_manager->show_chest_rewards_dlg(chest, &preview);
    });
}

callback ui_chests_and_keys_dlg::error_handler()
{
    // A refused opening shows no message here; the refresh draws the rows again from what the
    // manager now reports.
    return guard([this] { refresh(); });
}

void ui_chests_and_keys_dlg::open_for_key(const chest_row& row, const widget& button)
{
    if (!is_alive() || !m_manager)
        return;
    // Disabling the button keeps a second tap from sending another opening. Nothing enables it
    // again here, as both handlers refresh the list.
    button.set_disabled(true);
    // The handler is built before the send because building it takes the preview.
    callback on_complete = success_handler(row.chest_class, open_by_key_action);
    m_manager->send_chests_and_keys_open(row.chest_class, std::move(on_complete), error_handler());
}

void ui_chests_and_keys_dlg::open_for_real(const chest_row& row, const widget& button)
{
    if (!is_alive() || !m_manager)
        return;
    button.set_disabled(true);
    // The permission is asked for anew, since the row's flag dates from the last build and the
    // no-key notice comes here without passing through the gold button's own state.
    if (!m_manager->can_open_chest_for_real(row.chest_class)) {
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_gold);
        button.set_disabled(false);
        return;
    }
    // With the gold warning on, nothing is sent until the player confirms. The preview is then
    // taken at the confirmation and not at the tap, and declining enables the button again.
    if (framework().settings_controller().gold_warning_enabled) {
        // The confirmation names the gold that the chest's own rolls take, whereas the row's
        // button shows the price the manager gives for the grade.
        const amount cost = premium_cost(row.chest_class);
        framework().dialogs().show_buy_for_tarvbucks_dialog({
            .product =
                replace_fields(tr("*CityNewChestOpening", "Open \"{chest_name}\""), {{"chest_name", row.description}}),
            .price = cost,
            .ok_callback = guard([this, chest = row.chest_class] {
                callback on_complete = success_handler(chest, open_by_real_action);
                m_manager->send_chests_and_keys_open_real(chest, std::move(on_complete), error_handler());
            }),
            .no_callback = [button] { button.set_disabled(false); },
            // The currency's name stays a field, which the confirmation draws.
            .description = replace_fields(
                tr("*CityLostIslandBuyChest", "Open \"{chest_name}\" \u0437\u0430 {price_value} {bucks}?"),
                {{"chest_name", row.description}, {"price_value", cost}}),
        });
        return;
    }
    // Without the warning the command goes out at once, so the button is also made inactive and is
    // left to the refresh that follows the answer.
    button.set_active(false);
    callback on_complete = success_handler(row.chest_class, open_by_real_action);
    m_manager->send_chests_and_keys_open_real(row.chest_class, std::move(on_complete), error_handler());
}

void ui_chests_and_keys_dlg::show_no_key_notice(const chest_row& row, const widget& for_key, const widget& for_real)
{
    if (!is_alive())
        return;
    // Accepting goes through open_for_real, so the gold check and the gold warning still apply.
    // Closing only enables the key button again.
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_title = "",
        .dlg_text = tr("*CityNewYearChestNotFoundKeyForChest", "Not found keys for the chest."),
        .button_text =
            replace_fields(tr("*CityNewYearChestGoldPrice2", "Open for {tb_icon} {value}"), {{"value", row.price}}),
        // The premium opening of the row, with the same checks as its own button.
        .on_ok_callback = guard([this, row, for_real] { open_for_real(row, for_real); }),
        .on_close_callback = [for_key] { for_key.set_disabled(false); },
        .show_close_button = true,
        .theme_type = lumo_dialog_theme_type::wood,
    });
}

void ui_chests_and_keys_dlg::notify_callback(const notification& event)
{
    // Other notifications are ignored. The stored permission to open for gold may no longer hold
    // after a change of gold, so the rows are built again.
    if (!event.is(city_game_changed_gold) || !is_alive())
        return;
    if (find_child("spinboard")) {
        build_rows();
        list_widget(find_child("spinboard")).update_content();
    }
    update_keys_count();
}

void ui_chests_and_keys_dlg::on_info_button_action() const
{
    const room_info* room = get_room_info(game().room_id);
    // The tag comes from the room's baner with "_chests" added. Without a room, or with an empty
    // baner, it is "new_year_2019_chests".
    const std::string tag = (room && !room->baner.empty() ? room->baner : "new_year_2019") + "_chests";
    const std::vector<std::string> images = framework().object_factory().get_mechanics_info_images(tag);
    // Nine entries are needed: 0 to 3 are the pictures of the four plates, 4 is the key of the
    // title and 5 to 8 are the keys of the plates' texts. With fewer, the window is not opened and
    // an error is logged.
    if (images.size() < 9)
        return errlog("chests_and_keys_dlg [info_button_action_callback] error: invalid mechanics_info_images");
    show_dialog(info_dlg_4_cells,
        info_dlg_params{
            .m_title = tr(images[4], "Chests"),
            .m_vector_plates =
                {
                    {images[5], "Help the elves and fulfill Santa's orders", images[0]},
                    {images[6], "Get chests and keys", images[1]},
                    {images[7], "Open the chests with the keys", images[2]},
                    {images[8], "Get magical watches and other valuable rewards", images[3]},
                },
            .m_indicator_type = indicator_type_orange,
        })
        .set_theme_type(lumo_dialog_theme_type::wood);
}

} // namespace city::new_year
