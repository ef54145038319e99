#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/event_pages/mine_chest_dlg.h"
#include "engine/commands/command.h"
#include "engine/model/shop.h"
#include "engine/ui/balance_widget.h"
#include "engine/ui/barn_animation.h"
#include "engine/ui/list.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::competitions {

constexpr std::string_view lost_island_store_page_name = "lost_island_store_page";

/// The list order of shop offers on a list that lays each page out column by column, `rows` cells to a column and
/// `count` cells to a page: each page reads in the given order row by row.
std::vector<shop_entry> order_offers(std::vector<shop_entry> sorted, int count, int rows);

/// The store tab of an event window: the event's shop offers priced in its currency, the player's balance of it, and
/// the way to the cave where it is found. A chest offer opens its chest first.
class lost_island_store_page final : public event_page {
public:
    void on_page_timer(millis tick) override;
    /// A take-back, a command run again or an outside change: the balance and the buttons show the currency held,
    /// unless a purchase is under way.
    void page_notify(const notification& event) override;
    void clear() override;

private:
    widget init_page(const event_page_args& args) override;

    void read_shop();
    void find_cave();
    void set_up_list(const widget& page);
    void set_up_balance(const widget& page);
    amount balance() const;
    /// The balance as the store shows it: its own purchase under way counts only once it ends.
    amount shown_balance() const { return balance() + (m_is_buy_item ? m_buying_cost : 0); }

    widget create_cell(const widget& list, int index, const rectangle& rect);
    const shop_entry* entry_at(int position) const;
    const object_info* offer_info(int position) const;
    /// The purchase of the offer at `position`, as the store sends it.
    std::optional<vorn_command> buy_command(int position) const;
    /// Whether the purchase's rules take the offer at `position` now.
    bool rules_take(int position) const;
    /// Asks the rules of every offer once, for the cells as they are drawn next.
    void ask_offers();

    void on_offer_tap(int position, bool shown_payable);
    void on_buy_item(int position);
    void send_create_cmd(int position, bool with_animation);
    void on_buy_item_success(int position);
    bool start_fly_animation(int position);
    void on_buy_item_error(int position);
    void on_complete_end_buying();
    /// `reports_missing` logs what is missing (the list, a cell that it has not built, an offer's info), as the end
    /// of a purchase does.
    void update_store_page(bool reports_missing = true);
    void buy_chest(int position);

    void on_buy_item_unactive();
    void show_cave_dialog();
    /// The button of the currency's boxes.
    callback go_action() const;
    void count_down_lifted(double seconds);

    std::vector<shop_entry> m_items;
    /// Of each offer in the list's order: what its purchase's rules said when the store was last drawn. A purchase
    /// under way leaves it as it was, as the balance shown counts that purchase only once it ends.
    std::vector<bool> m_offered;
    const object_info* m_currency_info = nullptr;
    std::optional<int> m_target_room_id;
    std::optional<std::string> m_cave_quest_tag;
    std::string m_mine_name;
    std::string m_event_name;
    bool m_is_buy_item = false;
    amount m_buying_cost = 0; ///< Of the purchase under way.
    list_widget m_spinboard;
    balance_widget m_balance_widget;
    std::optional<city_barn_animation_impl> m_barn_animator;
    std::shared_ptr<lifted_widgets> m_top_gui_complete_anims_timers = std::make_shared<lifted_widgets>();
    millis m_num_tick = 0;
    std::optional<millis> m_last_tick;
};

} // namespace city::competitions
