/*
 * Runs the window where blocks of expeditions turn coins into gold. Two lists are bound at the
 * start: the block buttons, and the items of the active block, whose number both share. Tapping a
 * block repaints the buttons in place and switches the panel below between its items and an offer
 * to open it. Buying an item checks the rules, locks the controls, plays a progress bar, checks
 * again and opens the reward window, whose callback picks the active block anew. Meanwhile the
 * timer drives the countdown and the cooldowns, and refreshes the lists when either runs out.
 */
#include "offers/coins_to_gold/coins_to_gold_dlg.h"

#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/offers/coins_to_gold.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/progress.h"
#include "engine/ui/windows.h"
#include "offers/coins_to_gold/c2c_common.h"
#include "offers/coins_to_gold/coins_to_gold_receive_reward.h"
#include "support/containers.h"

namespace city::offers {
namespace {

using enum coins_to_gold_block_state;

constexpr millis tick_period = 300;
// Both bars of a purchase run for this long, and the purchase goes on only when the main one
// finishes.
constexpr millis progress_time = 1500;

// Only the values are given, so each stays an upper limit: on a tablet a caption 500 wide is cut
// to 415, while one 400 wide is kept.
constexpr c2c_title_widths title_widths{
    .tablet = {.caption = {415}, .bevel = {430}},
    .phone = {.caption = {245}, .bevel = {260}},
};

/// The four views of an available block, by [active][opened].
constexpr std::array<std::array<std::string_view, 2>, 2> available_views = {{
    {"usual_active_block_not_open", "usual_active_block_open"},
    {"selected_active_block_not_open", "selected_active_block_open"},
}};

// The first entry is the prefix of the block's text keys, as in "<stem>:name" and
// "<stem>:action1". A block without entries gives an empty stem.
std::string_view stem_of(const coins_to_gold_block& block)
{
    return block.get_translte().empty() ? std::string_view() : std::string_view(block.get_translte().front());
}

int current_expedition(const coins_to_gold_block& block)
{
    // The set shrinks as expeditions are finished. With 5 in all, 5 left gives 1 and 3 left gives
    // 3; none left gives 6, one past the end, so a display has to clamp it.
    return block.quantity_set - static_cast<int>(block.get_set().size()) + 1;
}

bool has_opened_look(const coins_to_gold_block& block)
{
    // A block that is locked again still looks opened once its first expedition is behind it: with
    // 4 of 5 left the current one is 2.
    return block.state == coins_to_gold_block_unlock || current_expedition(block) > 1;
}

/// Placeholders of a counter template: a brace, digits and a brace.
std::vector<std::pair<std::size_t, std::size_t>> placeholders(std::string_view text)
{
    std::vector<std::pair<std::size_t, std::size_t>> found;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1)) {
        std::size_t end = open + 1;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
            ++end;
        // At least one digit and a closing brace are required, so "{}" and "{1" are skipped. The
        // end is one past the brace: "{0}" at position 4 is kept as (4, 7).
        if (end > open + 1 && end < text.size() && text[end] == '}')
            found.emplace_back(open, end + 1);
    }
    return found;
}

void set_texture(const widget& button, std::string_view name)
{
    const std::string texture = ui_utils::get_texture_name(name);
    button.set_image_name(texture).set_pressed_image(texture);
}

} // namespace

const coins_to_gold_block* coins_to_gold_dlg::block_at(int block) const
{
    // Block numbers in this dialog start at 1 and the action's indexes at 0, so block 1 is index
    // 0. Zero and -1, the mark for no active block, give null, which callers have to test.
    return block > 0 ? get_coins_to_gold().find_block(block - 1) : nullptr;
}

bool coins_to_gold_dlg::is_block_available(const coins_to_gold_block& block) const
{
    // While the action runs, a locked block counts too, since it can still be opened. After the
    // end only blocks already unlocked stay usable.
    if (m_action && m_action->get_calculate_duration() > 0)
        return block.state == coins_to_gold_block_lock || block.state == coins_to_gold_block_unlock;
    return block.state == coins_to_gold_block_unlock;
}

bool coins_to_gold_dlg::is_block_unblock(const coins_to_gold_block& block)
{
    return block.state == coins_to_gold_block_unlock;
}

void coins_to_gold_dlg::on_init_dialog()
{
    // Set before anything is drawn, because filling the block cells reads the action's time left
    // through this pointer.
    m_action = &get_coins_to_gold();
    host().set_theme_flags(theme_flag_close);
    load_content("coins_to_gold_main_dialog");
    m_timer_label = find_child("dialog_timer_label");
    if (const std::string caption = get_client_string("coins_to_gold2_expeditions"); !caption.empty())
        host().set_caption(caption);
    set_client_text(view(), "dialog_description1_label", "coins_to_gold2_expeditions_info");
    send_c2c_event("window");

    // One record per block, matched by index. They must exist before the lists are filled, as
    // filling a cell stores its timer label in the record.
    m_blocks.clear();
    for (const coins_to_gold_block& block : m_action->get_manager_block_item_vector())
        m_blocks.push_back({.cooldown = block.get_calculate_cooldown()});
    bind_delegate("buttons_container_delegate",
        cells_from(
            "coins_to_gold_button_cell",
            [] { return static_cast<int>(get_coins_to_gold().get_manager_block_item_vector().size()); },
            [this](int index, const widget& cell) { fill_block_cell(index, cell); }));
    // The size is asked of the currently active block, so refreshing this list after a change of
    // block shows the other block's items; with no active block it is empty.
    bind_delegate("expedition_items_container_delegate",
        cells_from(
            "coins_to_gold_item_cell",
            [this] {
                const coins_to_gold_block* block = block_at(m_active_block);
                return block ? static_cast<int>(block->get_block_item_vector().size()) : 0;
            },
            [this](int index, const widget& cell) { fill_item_cell(index, cell); }));
    // The active block is chosen before the first drawing, which highlights its button and fills
    // the panel from it.
    update_active_block_number();
    update_dlg();
}

void coins_to_gold_dlg::on_post_init_dialog()
{
    adjust_c2c_title(view(), title_widths);
}

void coins_to_gold_dlg::update_active_block_number()
{
    // A choice that is still available is kept, so a refresh does not move the player to another
    // block. Otherwise the first available one is taken: with block 1 closed and block 2 unlocked,
    // the number becomes 2. If there is none it stays -1.
    if (const coins_to_gold_block* active = block_at(m_active_block); active && is_block_available(*active))
        return;
    const auto& blocks = get_coins_to_gold().get_manager_block_item_vector();
    m_active_block = -1;
    for (std::size_t index = 0; index < blocks.size(); ++index)
        if (is_block_available(blocks[index])) {
            m_active_block = static_cast<int>(index) + 1;
            return;
        }
}

std::string coins_to_gold_dlg::expedition_counter(const coins_to_gold_block& block) const
{
    // Clamped because a finished block counts one past its last expedition: 6 of 5 is shown as 5.
    const int current = std::min(current_expedition(block), block.quantity_set);
    const std::string format =
        get_client_string(get_coins_to_gold().cfg_action_config.translation_key_prefix + "x_from_y");
    const auto found = placeholders(format);
    if (found.size() < 2)
        return fmt::format("{}/{} expeditions", current, block.quantity_set);
    // The last two placeholders take the numbers, whatever their digits are, and the text before
    // and between them is kept: "Trip {0}/{1}" for the second of five becomes "Trip 2/5".
    const auto [first_start, first_end] = found[found.size() - 2];
    const auto [last_start, last_end] = found.back();
    return fmt::format("{}{}{}{}", format.substr(0, first_start), current,
        format.substr(first_end, last_start - first_end), block.quantity_set);
}

void coins_to_gold_dlg::show_available_view(const widget& button, int block, const coins_to_gold_block& record) const
{
    const bool is_active = block == m_active_block;
    const bool is_opened = has_opened_look(record);
    // The flags serve as indexes, and the chosen name is also the prefix of the view's own labels.
    // This method only shows a view; when another one may be visible, the caller hides it first.
    const std::string_view name = available_views[is_active][is_opened];
    const widget shown = button.find_child(name);
    shown.show();
    if (is_opened)
        shown.find_child(fmt::format("{}_count_label", name)).set_caption(expedition_counter(record));
    shown.find_child(fmt::format("{}_name_label", name))
        .set_caption(client_text_or_key(fmt::format("{}:name", stem_of(record))));
}

void coins_to_gold_dlg::fill_block_cell(int index, const widget& cell)
{
    const int block = index + 1;
    const coins_to_gold_block* record = block_at(block);
    if (!record)
        return;
    const std::int64_t cooldown = record->get_calculate_cooldown();
    const widget button = cell.find_child("block_button");
    const bool is_available = is_block_available(*record);
    if (!is_available)
        set_texture(button, "c2c_btn_expedition_2");
    else if (block == m_active_block)
        set_texture(button, "c2c_btn_expedition_1");

    if (!is_available) {
        // The end of the action is tested first, so every unavailable block then reads as expired.
        // While it runs, a closed block reads as finished, and any other unavailable one as
        // cooling down.
        if (m_action->get_calculate_duration() <= 0) {
            button.find_child("expired_block").show();
            set_client_text(button, "expired_label", "coins_to_gold2_expired");
        } else if (record->state == coins_to_gold_block_close) {
            button.find_child("closed_block").show();
            set_client_text(button, "expedition_accomplished_label", "coins_to_gold2_all_finished");
        } else {
            button.find_child("cooldown_block").show();
            set_client_text(button, "cooldown_block_label", "coins_to_gold2_cooldown");
        }
    } else {
        show_available_view(button, block, *record);
    }

    if (block_view* kept = element_at(m_blocks, index)) {
        // The kept value changes here only when the cooldown starts or ends: 0 becomes 3600, but
        // 40 is not replaced by 38. In between, tick_cooldowns counts it down and must see it
        // reach zero itself.
        if ((cooldown > 0 && kept->cooldown <= 0) || (cooldown <= 0 && kept->cooldown > 0))
            kept->cooldown = cooldown;
        if (const widget timer = cell.find_child("cooldown_block_timer_label")) {
            timer.set_time(static_cast<double>(cooldown));
            // Kept so that the timer can update the label without refilling the list.
            kept->timer_label = timer;
        }
    }
    if (is_available)
        button.set_action([this, block] {
            play_menu_sound();
            check_to_block(block);
        });
}

void coins_to_gold_dlg::update_buttons_container()
{
    list_widget(child("buttons_container")).update_content();
}

void coins_to_gold_dlg::update_dlg()
{
    // The buttons are refreshed even when no block is active; only the panel below needs one.
    update_buttons_container();
    if (!block_at(m_active_block)) {
        vrblog("general", "[coins_to_gold] not exests manager_block for index = {}", m_active_block);
        return;
    }
    refresh_panel(true);
}

void coins_to_gold_dlg::refresh_panel(bool with_sound)
{
    const coins_to_gold_block* block = block_at(m_active_block);
    if (!block)
        return;
    const bool is_unlocked = is_block_unblock(*block);
    find_child("expedition_items_container").set_visible(is_unlocked);
    find_child("expedition_closed_widget").set_visible(!is_unlocked);
    // An unlocked block needs only its item list. The rest of the method fills the offer to open a
    // locked one.
    if (is_unlocked) {
        list_widget(child("expedition_items_container")).update_content();
        return;
    }
    find_child("open_block_button").set_action([this, with_sound] {
        if (with_sound)
            play_menu_sound();
        // The number is read at the tap, so the button opens whichever block is active then.
        open_block(m_active_block);
    });
    find_child("open_block_label")
        .set_caption(format_checked(tr("*CityCoinsToGoldOpenBlockFor", "Open for %s %s"),
            {get_coins_to_gold().get_price(block->product_id), ""}));
    find_child("expedition_old_income_label").set_caption(to_text(block->old_amount));
    // The sum covers all the block's items, bought or not: items of 10, 15 and 20 gold show 45.
    amount income = 0;
    for (const coins_to_gold_item& item : block->get_block_item_vector())
        income += item.gold;
    find_child("expedition_new_income_label").set_caption(to_text(income));
    set_client_text(view(), "expedition_closed_description", "coins_to_gold2_profit");
}

void coins_to_gold_dlg::check_to_block(int block)
{
    m_active_block = block;
    // The existing cells are repainted instead of refilling the list. The cell at index 0 belongs
    // to block 1.
    const std::vector<widget> cells = list_widget(child("buttons_container")).get_cells();
    for (std::size_t index = 0; index < cells.size(); ++index) {
        const coins_to_gold_block* record = block_at(static_cast<int>(index) + 1);
        if (!record)
            continue;
        const widget button = cells[index].find_child("block_button");
        const bool is_available = is_block_available(*record);
        // All three textures are set explicitly, because the button selected before has to lose
        // its highlight as well.
        set_texture(button,
            !is_available                                       ? "c2c_btn_expedition_2"
                : static_cast<int>(index) + 1 == m_active_block ? "c2c_btn_expedition_1"
                                                                : "c2c_btn_expedition_0");
        if (!is_available)
            continue;
        // Which of the four views was visible depends on the earlier selection, so all are hidden
        // before the right one is shown.
        for (const auto& row : available_views)
            for (const std::string_view name : row)
                button.find_child(name).hide();
        show_available_view(button, static_cast<int>(index) + 1, *record);
    }
    refresh_panel(false);
}

void coins_to_gold_dlg::fill_item_cell(int index, const widget& cell)
{
    const coins_to_gold_block* block = block_at(m_active_block);
    const coins_to_gold_item* item = block ? element_at(block->get_block_item_vector(), index) : nullptr;
    if (!item)
        return;
    // Items are numbered from 1 in the text keys and in the purchase calls: index 0 reads
    // "<stem>:action1".
    const int item_number = index + 1;
    cell.find_child("cell_caption")
        .set_caption(client_text_or_key(fmt::format("{}:action{}", stem_of(*block), item_number)));
    cell.find_child("cell_active_block").set_visible(item->available);
    cell.find_child("cell_completed_block").set_visible(!item->available);
    if (item->available) {
        set_client_text(cell, "active_block_income_label", "coins_to_gold2_profit2");
        // Only the label of the visible half is filled. The completed label thus keeps its format
        // until the end of the purchase animation fills it.
        fill_own_format(cell.find_child("active_block_income_value"), item->gold);
        cell.find_child("active_block_button_price_label").set_caption(to_text(item->coins));
        // The block number is copied when the cell is filled, so the purchase stays with the block
        // this cell was drawn for.
        cell.find_child("active_block_button").set_action([this, cell, block = m_active_block, item_number] {
            play_menu_sound();
            open_coins_to_cash_buy_functional(cell, block, item_number);
        });
    } else {
        set_client_text(cell, "completed_block_income_label", "coins_to_gold2_profit3");
        fill_own_format(cell.find_child("completed_block_income_value"), item->gold);
        set_client_text(cell, "completed_block_label", "coins_to_gold2_done");
    }
}

void coins_to_gold_dlg::on_timer(millis tick)
{
    // After work at tick 1000 the next is due at 1300, and ticks up to and including 1300 are
    // dropped.
    if (tick <= m_next_tick)
        return;
    m_next_tick = tick + tick_period;
    tick_countdown();
    // The countdown may have just closed the dialog, so the cooldowns are updated only if it is
    // still alive.
    if (is_alive())
        tick_cooldowns();
}

void coins_to_gold_dlg::tick_countdown()
{
    if (!m_timer_label)
        return;
    if (const std::int64_t time_left = m_action->get_calculate_duration(); time_left > 0) {
        m_timer_label.set_time(static_cast<double>(time_left));
        return;
    }
    m_timer_label.set_caption(" --:--:-- ");
    // The block states are brought up to date before unlocked blocks are counted. With none left
    // the dialog closes; otherwise it stays, so that opened blocks can be finished.
    m_action->update_block_item_vector();
    const auto& blocks = m_action->get_manager_block_item_vector();
    const auto unlocked = std::ranges::count_if(blocks, &coins_to_gold_dlg::is_block_unblock);
    if (unlocked == 0) {
        host().delay_destroy_dialog();
        return;
    }
    // The buttons are refilled once after the end. A purchase animation postpones this: the flag
    // stays false and a later tick does it.
    if (!m_is_expiry_handled && !m_is_animating) {
        update_buttons_container();
        m_is_expiry_handled = true;
    }
}

void coins_to_gold_dlg::tick_cooldowns()
{
    const auto& blocks = m_action->get_manager_block_item_vector();
    // Both sizes bound the loop, since the records were made at the start and the action's list is
    // read anew.
    for (std::size_t index = 0; index < m_blocks.size() && index < blocks.size(); ++index) {
        block_view& kept = m_blocks[index];
        // A running cooldown marks the block for one refresh. When a reading brings it to 0, the
        // refresh below runs in the same tick and clears the mark, so later ticks at 0 do nothing.
        if (kept.cooldown > 0) {
            kept.cooldown = blocks[index].get_calculate_cooldown();
            kept.needs_refresh = true;
        }
        if (kept.cooldown > 0 && kept.timer_label)
            kept.timer_label.set_time(static_cast<double>(kept.cooldown));
        if (kept.cooldown == 0 && kept.needs_refresh) {
            m_action->update_block_item_vector();
            // During a purchase only the buttons are refilled; update_dlg would also refill the
            // item list, and the running animation works in one of its cells.
            if (m_is_animating)
                update_buttons_container();
            else
                update_dlg();
            kept.needs_refresh = false;
        }
    }
}

// Purchases.

void coins_to_gold_dlg::open_block(int block)
{
    // Further taps are ignored until one of the two callbacks reports the result of the first.
    if (m_is_unlock_pending)
        return;
    m_is_unlock_pending = true;
    // The purchase may finish after the dialog is gone, so both callbacks test this watcher before
    // they touch any member.
    const lifetime::watcher alive = life().watch();
    coins_to_gold_action& action = get_coins_to_gold();
    action.append_purchase_complete_callback([this, alive] {
        if (alive.expired())
            return warnlog("Warning! Invalid coins_to_gold_dlg dialog");
        m_is_unlock_pending = false;
        if (!m_is_test)
            update_dlg();
    });
    action.append_purchase_error_callback([this, alive] {
        if (alive.expired())
            return warnlog("Warning! Invalid coins_to_gold_dlg dialog");
        m_is_unlock_pending = false;
        close();
    });
    // Started only after both callbacks are attached, so that even an immediate result reaches
    // them. The action counts blocks from 0.
    action.start_purchase(block - 1);
}

void coins_to_gold_dlg::set_buy_buttons_locked(const widget& tapped) const
{
    // For the length of the animation the player cannot switch blocks, close the dialog or buy a
    // second item. The finish callback gives back the block buttons and the close button.
    child("buttons_container").set_disabled(true);
    host().find_child("dialog.close_button").set_active(false);
    tapped.find_child("active_block_button").hide();
    tapped.find_child("active_block_process_widget").show();
    for (const widget& cell : list_widget(child("expedition_items_container")).get_cells()) {
        cell.find_child("active_block_button").set_active(false);
        cell.find_child("active_block_button_coins_image").hide();
        cell.find_child("active_block_button_coins_image_grey").show();
    }
}

const coins_to_gold_item* coins_to_gold_dlg::affordable_item(int block, int item) const
{
    const auto listed = [this, block, item]() -> const coins_to_gold_item* {
        const coins_to_gold_block* record = block_at(block);
        return record ? element_at(record->get_block_item_vector(), item - 1) : nullptr;
    };
    const coins_to_gold_item* asked = listed();
    if (!asked)
        return nullptr;
    // The buy's rules decide: short of coins the shop says so; a block no longer open or an item bought meanwhile,
    // as a state from the server may say, goes no further.
    const rule_verdict verdict = framework().cmd_processor().dry_run(
        vorn_coins_to_gold_buy_command(game().room_id, block_at(block)->block, asked->name));
    // Only a shortage of coins is explained to the player; any other refusal ends in a null
    // without a message.
    if (verdict.is_refused_as(refusal_kind::money_short))
        framework().dialogs().show_show_not_enough_bucks_dialog(shop_result_need_more_coins);
    // The dry run puts back the records that its rules wrote, so the item is looked up again after it.
    return verdict ? listed() : nullptr;
}

void coins_to_gold_dlg::open_coins_to_cash_buy_functional(const widget& cell, int block, int item)
{
    const coins_to_gold_item* bought = affordable_item(block, item);
    if (!bought)
        return;
    set_buy_buttons_locked(cell);
    const progress_widget shadow(cell.find_child("progress_widget_shadow"));
    const progress_widget progress(cell.find_child("progress_widget"));
    if (!shadow || !progress)
        return;
    // Copied now, because the item's record may be replaced while the bar runs.
    const amount gold = bought->gold;
    // Only this bar carries the callback, so the purchase goes on once although two bars run. The
    // controls are given back and the animation flag is cleared before the reward window opens.
    progress.set_all_progress_time(progress_time).set_finish_callback([this, cell, block, item, gold] {
        child("buttons_container").set_disabled(false);
        host().find_child("dialog.close_button").set_active(true);
        cell.find_child("active_block_process_widget").hide();
        cell.find_child("cell_completed_block").show();
        set_client_text(cell, "completed_block_label", "coins_to_gold2_done");
        set_client_text(cell, "completed_block_income_label", "coins_to_gold2_profit3");
        fill_own_format(cell.find_child("completed_block_income_value"), gold);
        m_is_animating = false;
        coins_to_cash_buy(block, item);
    });
    shadow.set_all_progress_time(progress_time).start_animation();
    progress.start_animation();
    m_is_animating = true;
}

void coins_to_gold_dlg::coins_to_cash_buy(int block, int item)
{
    // The first check was made before the animation; coins or block state may have changed since,
    // so the rules are asked again.
    const coins_to_gold_item* bought = affordable_item(block, item);
    if (!bought)
        return;
    show_dialog(coins_to_gold_reward_name,
        coins_to_gold_reward_params{
            .reward_value = bought->gold,
            .translate_key = std::string(stem_of(*block_at(block))),
            .item_id = item,
            .block_id = block,
            .update_callback =
                [this, alive = life().watch()] {
                    // The reward window can outlive this dialog, so the callback tests that it is
                    // still alive first.
                    if (alive.expired())
                        return warnlog("Warning! Invalid coins_to_gold_dlg dialog");
                    update_callback();
                },
        });
}

void coins_to_gold_dlg::update_callback()
{
    // The purchase may have left the active block unavailable. The first available one then takes
    // its place, and the dialog closes when there is none.
    update_active_block_number();
    if (m_active_block == -1)
        close();
    else
        update_dlg();
}

} // namespace city::offers
