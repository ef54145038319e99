/*
 * Shows what a military base stores and sells it one unit at a time. Storage is read into m_arms,
 * the list cells are filled from that copy, and a press asks for confirmation before a sell
 * command is sent. While a command waits for its answer, m_selling holds back the sell button of
 * that kind. The answer, or a change of the country state, brings the list and the buttons back in
 * line with storage, and m_has_list tells whether there is a list to redraw.
 */
#include "military/bases/military_base_warehouse_page.h"

#include "core/sell_barn.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/military/military_board.h"
#include "engine/military/military_config.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/navigation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "military/military_utils.h"
#include "support/containers.h"
#include "ui_common/price_labels.h"

namespace city::military {
namespace {

void show_headquarters()
{
    if (const game_object* headquarters = military_objects::get_pentagon())
        go_to_object(*headquarters);
    else
        errlog("[military_base_warehouse_dlg::show_on_field] ERROR! object is nil!");
}

} // namespace

void military_base_warehouse_page::on_init_page()
{
    m_arms = read_arms();
    load_content("military_base_warehouse_page");
    if (m_arms.empty()) {
        child("empty_page").show();
        child("factory_button").show().set_action([this] { go_to_factory(&window::end_dialog); });
    } else {
        create_list();
    }

    parent_widget().child("metro_style_balance_widget").hide();
    parent_widget().child("you_have_label").hide();
    child("headquarters_button").set_action(show_headquarters);
    child("goto_factory_button").set_action([this] { go_to_factory(&window::delay_destroy_dialog); });
}

// Both the page and lists_for_sale read the storage through here, so the answer given outside
// cannot drift from what the page shows.
std::vector<military_base::stored_arms> military_base_warehouse_page::listed_arms(const game_object& base)
{
    return military_base(base).arms();
}

bool military_base_warehouse_page::lists_for_sale(const object_info& equipment)
{
    const game_object* base = find_military_base(equipment);
    return base && std::ranges::any_of(listed_arms(*base), [&equipment](const military_base::stored_arms& stored) {
        return stored.type_name == equipment.type_name;
    });
}

std::vector<military_base::stored_arms> military_base_warehouse_page::read_arms() const
{
    const game_object* base = get_object();
    return base ? listed_arms(*base) : std::vector<military_base::stored_arms>();
}

void military_base_warehouse_page::create_list()
{
    // From here on notify_callback updates this list in place. Nothing clears the flag, so it
    // builds no second one.
    m_has_list = true;
    const list_widget list(child("spinboard"));
    // Count and cells are both taken from m_arms when the list asks for them, so m_arms has to be
    // current before the list is updated.
    list.set_delegate(cells_from(
        "military_base_warehouse_cell", [this] { return count_of(m_arms); },
        [this](int index, const widget& cell) { fill_cell(index, cell); }));
    pager_widget(child("spinboard_pager")).bind(list);
}

void military_base_warehouse_page::update_content()
{
    m_arms = read_arms();
    const list_widget list(child("spinboard"));
    // Read before the refresh and set again after it, so that a sale does not move the player off
    // the page being viewed.
    const int shown_page = list.active_page();
    list.update_content().set_active_page(shown_page);
    parent_widget().update_tab_captions();
}

void military_base_warehouse_page::notify_callback(const notification& event)
{
    if (!event.is(events::country_state_changed))
        return;
    // A page that opened on a base that a sale had emptied lists what its refusal brings back.
    if (!m_has_list) {
        m_arms = read_arms();
        if (m_arms.empty())
            return;
        child("empty_page").hide();
        child("factory_button").hide();
        return create_list();
    }
    // The cells are filled again only if the stock differs. With equal stock the rules may still
    // answer differently, so the buttons alone are asked again.
    if (read_arms() != m_arms)
        return update_content();
    redraw_sell_buttons();
}

bool military_base_warehouse_page::offers_sale_now(const object_info& equipment) const
{
    // A kind stays in m_selling only while its count is above zero, so finding the key is enough
    // to know that a sale is unanswered.
    return !m_selling.contains(equipment.type_name) && offers_sale(equipment);
}

void military_base_warehouse_page::redraw_sell_buttons() const
{
    const list_widget list(child("spinboard"));
    for (int index = 0; index < list.cell_count(); ++index)
        if (const auto* stored = element_at(m_arms, index))
            if (const object_info* equipment = find_info(stored->type_name))
                list.cell(index).find_child("sell_button").set_active(offers_sale_now(*equipment));
}

void military_base_warehouse_page::fill_cell(int index, const widget& cell)
{
    cell.set_tag(fmt::format("cell_{}", index));
    const auto* stored = element_at(m_arms, index);
    if (!stored)
        return errlog("[military_base_warehouse_page] [create_cell] arms[loc_idx] nil for loc_idx: {}", index);
    const object_info* equipment = find_info(stored->type_name);
    if (!equipment)
        return errlog("[military_base_warehouse_page] not found object info {}", stored->type_name);

    cell.child("caption_label").set_caption(equipment->description);
    cell.child("quantity_label").set_caption(to_text(stored->quantity));
    ui_utils::set_picture(cell.child("cell_texture"), equipment->image_path);

    // A cell without a sell button only shows what is stored.
    const widget sell_button = cell.find_child("sell_button");
    if (!sell_button)
        return;
    // The index serves the log message alone; sell_barn_item looks the stock up by kind.
    const callback sell = guard([=, this] { sell_barn_item(*equipment, index, sell_button); });
    const auto confirm = [=] { framework().dialogs().show_confirm_sell_barn_item_dlg(equipment->type_name, sell); };
    cell.child("cell_button").set_action(confirm);
    sell_button.set_active(offers_sale_now(*equipment));
    show_sale_price(sell_button.set_action(confirm).child("cost_sell_label"), equipment->cost_sell_game);
}

void military_base_warehouse_page::sell_barn_item(const object_info& equipment, int index, const widget& sell_button)
{
    // The list may have changed while the player was asked, so it is the kind that counts and not its position.
    const auto arms = read_arms();
    if (!find_first(arms, [&](const auto& each) { return each.type_name == equipment.type_name; }))
        return errlog("[military_base_warehouse_page] [sell_barn_item] arms[loc_idx] nil for loc_idx: {}", index);

    // The kind's button waits for the answers to the sales that it sent, whatever the list redraws meanwhile; the
    // hold follows those answers alone, never the commands in flight, so a refusal of another command leaves it be.
    ++m_selling[equipment.type_name];
    sell_button.set_active(false);
    // The kind is copied into the callback because the answer may come after this method has
    // returned.
    const callback release_button = guard([this, kind = equipment.type_name] { release_sale(kind); });
    // The hold is lowered first, so the cells that update_content fills already see the new count.
    const auto on_sold = [release_button, update = guard([this] { update_content(); })] {
        release_button();
        update();
        if (const vorn_military_board* board = military_board())
            board->on_update_board();
    };
    // One unit goes with each command. Either answer lowers the hold, but only a confirmed sale
    // reloads the list and tells the board.
    send_sell_barn_command(equipment.type_id, game().room_id, 1, on_sold, release_button);
}

// Two unanswered sales of one kind make a count of 2. The first answer lowers it to 1 and the
// button stays inactive; the second reaches 0 and removes the entry, after which the rules alone
// decide.
void military_base_warehouse_page::release_sale(const std::string& kind)
{
    if (const auto held = m_selling.find(kind); held != m_selling.end() && --held->second == 0)
        m_selling.erase(held);
    if (m_has_list)
        redraw_sell_buttons();
}

// Closes the window in the way that the caller names, then moves to the factory of the branch
// whose arms this base holds. If the base, its branch or the factory on the field is not found,
// the window still closes and the view stays where it is.
void military_base_warehouse_page::go_to_factory(void (window::*close_window)() const) const
{
    const game_object* base = get_object();
    (parent_widget().*close_window)();

    const military_branch* branch = base ? find_military_branch(military_base(*base).arms_type()) : nullptr;
    if (const game_object* factory =
            branch ? quests_processor().find_object_on_field_by_quest_tag(branch->factory) : nullptr)
        go_to_object(*factory);
}

} // namespace city::military
