/*
 * Runs three windows around the coin exchange: the reward for one bought item, the closing window
 * and the announcement that starts the action. The reward window sends nothing while it is open;
 * its end looks the item up again by its 1-based numbers and schedules the buy command. Completion
 * of that command counts what is left across the blocks, may open the closing window, and then
 * calls the main window back. The announcement polls the action's remaining time and schedules the
 * start command. The windows share the one action object and fetch it anew at each use.
 */
#include "offers/coins_to_gold/coins_to_gold_receive_reward.h"

#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/offers/coins_to_gold.h"
#include "engine/platform/strings.h"
#include "engine/ui/windows.h"
#include "offers/coins_to_gold/c2c_common.h"
#include "support/containers.h"

namespace city::offers {
namespace {

constexpr millis anons_tick_period = 1000;

constexpr c2c_title_widths anons_title_widths{
    .tablet = {.caption = {415}, .bevel = {430}},
    .phone = {.caption = {259, false}, .bevel = {267, false}},
};
constexpr c2c_title_widths final_title_widths{
    .tablet = {.caption = {595, false}, .bevel = {600, false}},
    .phone = {.caption = {385, false}, .bevel = {385, false}},
};

void show_final_dlg()
{
    show_dialog(coins_to_gold_final_name);
}

/// After the buy: the final dialog when nothing is left to buy, then the main window's refresh.
void start_buy_command_compete(const callback& update_callback)
{
    // Counts again from the action after the command has completed, so the sums run over the lists
    // as they stand then.
    coins_to_gold_action& action = get_coins_to_gold();
    std::size_t items_left = 0;
    std::size_t sets_left = 0;
    for (const coins_to_gold_block& block : action.get_manager_block_item_vector()) {
        items_left += block.get_item().size();
        sets_left += block.get_set().size();
    }
    // With no items left, the sets decide: no sets means the exchange is done, while two remaining
    // sets count as done once the duration is below zero. Any item left, even after the time is
    // up, keeps the final dialog away.
    if ((items_left == 0 && sets_left == 0) || (items_left == 0 && action.get_calculate_duration() < 0))
        show_final_dlg();
    call_if_set(update_callback);
}

/// The window has ended by now: the command holds what it needs.
void start_buy_command(int block_id, int item_id, callback update_callback)
{
    // Both numbers are 1-based and the lists 0-based: block 2, item 3 reads index 1, then index 2.
    // If either is not there, the log is the sole result and the main window is not called back.
    const coins_to_gold_block* block = get_coins_to_gold().find_block(static_cast<int>(block_id - 1));
    const coins_to_gold_item* item = block ? element_at(block->get_block_item_vector(), item_id - 1) : nullptr;
    if (!item) {
        errlog("[ coins_to_cash_buy ] there is no item {} in block {}", item_id, block_id);
        return;
    }
    // The completion captures its own copy of the callback, because the reward window no longer
    // exists when the command answers. A failed command is logged and refreshes nothing.
    schedule(
        vorn_coins_to_gold_buy_command(game().room_id, block->block, item->name),
        [update_callback] { start_buy_command_compete(update_callback); },
        [] { errlog("vorn_coins_to_gold_buy_command complete with error"); });
}

} // namespace

void coins_to_gold_receive_reward::on_init_dialog()
{
    load_content("coins_to_gold_reward_dialog");
    const coins_to_gold_block* block = get_coins_to_gold().find_block(static_cast<int>(block_id - 1));
    set_client_text(view(), "reward_title_label", "coins_to_gold2_complete_title");
    // Joins stem and item number: stem "b" with item 2 gives the key "b:action2_complete".
    set_client_text(view(), "reward_description_label", fmt::format("{}:action{}_complete", translate_key, item_id));
    if (block) {
        // Picked once and used for both the name and the picture, since a second random pick could
        // make them disagree.
        const std::string trophy = block->get_rand_trophy();
        set_client_text(view(), "reward_name_label", trophy);
        if (const widget frame = find_child("reward_frame_image"))
            frame.set_texture_name(trophy).set_ready_progress_as_indicator();
    }
    fill_own_format(find_child("reward_dialog_take_label"), reward_value);
    find_child("reward_dialog_take_button").set_action([this] { close(); });
}

void coins_to_gold_receive_reward::end_dialog()
{
    start_buy_command(block_id, item_id, update_callback);
}

void coins_to_gold_final::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("coins_to_gold_final_dialog");
    send_c2c_event("show_final");
    // An empty text leaves the host's caption as it was.
    if (const std::string caption = get_client_string("coins_to_gold2_complete_title"); !caption.empty())
        host().set_caption(caption);
    find_child("final_image").set_texture_name(ui_utils::get_texture_name("actions/coins2cash/art_promo_final"));
    set_client_text(view(), "final_description_label", "coins_to_gold2_expeditions_complete");
    find_child("final_close_button").set_action([this] { close(); });
}

void coins_to_gold_final::on_post_init_dialog()
{
    adjust_c2c_title(view(), final_title_widths);
}

void coins_to_gold_anons::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content("coins_to_gold_anons_dialog");
    send_c2c_event("show_promo");
    if (const std::string caption = get_client_string("coins_to_gold2_expeditions"); !caption.empty())
        host().set_caption(caption);
    find_child("anons_image").set_texture_name(ui_utils::get_texture_name("actions/coins2cash/art_promo"));
    set_client_text(view(), "anons_description_label", "coins_to_gold2_expeditions_promo");
    m_time_left = get_coins_to_gold().get_calculate_duration();
    // Filled here so that the label has a value before the first timer tick.
    find_child("anons_timer_label").set_time(static_cast<double>(m_time_left));
    find_child("anons_income_value").set_caption(to_text(get_coins_to_gold().total_gold));
    find_child("anons_go_button").set_action([this] {
        start_coins_to_gold_action(true);
        close();
    });
}

void coins_to_gold_anons::on_post_init_dialog()
{
    adjust_c2c_title(view(), anons_title_widths);
}

void coins_to_gold_anons::on_timer(millis tick)
{
    // At most one refresh per period: after a run at tick 5000 the next needs a tick above 6000.
    // The initial 0 lets the first positive tick through.
    if (tick <= m_next_tick)
        return;
    m_next_tick = tick + anons_tick_period;
    m_time_left = get_coins_to_gold().get_calculate_duration();
    if (m_time_left <= 0) {
        host().delay_destroy_dialog();
        return;
    }
    find_child("anons_timer_label").set_time(static_cast<double>(m_time_left));
}

bool coins_to_gold_anons::on_end_dialog()
{
    start_coins_to_gold_action(false);
    return true;
}

void coins_to_gold_anons::start_coins_to_gold_action(bool show_main_dialog) const
{
    const coins_to_gold_action& action = get_coins_to_gold();
    // The flag is captured by value, so the completion does not depend on this window, which may
    // have closed by then. If the start fails, the main window is not opened.
    schedule(
        vorn_coins_to_gold_start_command(game().room_id, action.get_start_set()),
        [show_main_dialog] {
            if (show_main_dialog)
                show_dialog(coins_to_gold_dlg_name);
        },
        [] { errlog("vorn_coins_to_gold_start_command complete with error"); });
}

} // namespace city::offers
