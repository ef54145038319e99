/*
 * Shows the orders of one house as a two-row list of cells, with one order selected. init finds
 * the managers and sets up the list; update then reads quest, cooldown and slot data, rebuilds
 * m_orders_list and redraws the rest from it. Notifications lead back to update, except that a
 * change of clan experience redraws just the header, and timer steps only rewrite a time label.
 * The selection is a position counted from one, zero meaning none, while m_orders_list and the
 * cells' tags count from zero.
 */
#include "neighborhood/room/window/neighborhood_orders_page.h"

#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/ui/input_widgets.h"
#include "engine/ui/list.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_requirements.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/quests/quests_events.h"
#include "neighborhood/room/room_texts.h"
#include "support/containers.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view page_layout = "neighborhood_orders_page";
constexpr std::string_view column_layout = "neighborhood_orders_spinboard_cell";
constexpr std::string_view cell_layout = "neighborhood_orders_cell";
constexpr int ORDERS_VISIBLE_COUNT = 8;
// Half of ORDERS_VISIBLE_COUNT: on the first page it is the distance from a top cell's index to
// that of the cell below it, so the two constants must change together.
constexpr int CELL_ON_PAGE = 4;
constexpr rgba lock_order_border_color = rgba::from_shares(0.51, 0.77, 0.92);

std::string digits(double number)
{
    return framework().formats().format_digit_grouping(static_cast<amount>(number));
}

} // namespace

// Lets the window create the page through the room_tab interface without including this page's
// header.
std::unique_ptr<room_tab> make_orders_page(room_tab_host& host)
{
    return std::make_unique<neighborhood_orders_page>(host);
}

// The page widget is returned even when a lookup fails, so the window still has a view to show or
// hide. The managers that were not reached stay unset, and update and on_timer_step test for them.
widget neighborhood_orders_page::init(std::string_view tag)
{
    m_page = create_tab_page(m_host.dialog(), page_layout, tag);
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        conlog("[clans] [neighborhood_orders_dlg] can't get neighborhood_manager");
        return m_page;
    }
    m_quests = get_generated_quests_manager();
    if (!m_quests) {
        conlog("[clans] [neighborhood_orders_dlg] can't get generated_quests_manager");
        return m_page;
    }
    m_slots = get_order_slots_manager();
    if (!m_slots) {
        conlog("[clans] [neighborhood_orders_dlg] can't get order_slots_manager");
        return m_page;
    }
    const game_object* house = m_host.object();
    if (!house) {
        // Without a house there is nothing to list; a null manager makes update return at its
        // first check.
        m_manager = nullptr;
        return m_page;
    }
    const object_info& info = house->info();
    const auto& house_info = info.facet<neighborhood_order_house_info>();
    m_quest_type = house_info.generated_quest_type;
    std::string caption;
    // The house's quest type settles the order type for the whole page: generated_quest_order
    // means experience orders, and any other value is handled as a build site.
    if (m_quest_type == generated_quest_order) {
        m_order_type = order_type::exp_orders;
        caption = info.description_text.empty()
            ? tr(house_info.area ? m_manager->get_area_name_key(*house_info.area) : "", "Orders")
            : info.description_text;
        // A count of zero or less sets no limit, and build_order_list then marks all orders as
        // shown.
        if (const int count = info.facet<neighborhood_order_house_extra>().show_orders_count; count > 0)
            m_show_orders_count = count;
    } else {
        m_order_type = order_type::buildsite;
        caption = info.description;
    }
    m_host.set_tab_caption(tag, caption);

    m_spinboard = m_page.child("contract_spinboard");
    // The delegates read m_orders_list at the time of the call, so later updates can replace the
    // list without setting them again.
    list_widget(m_spinboard)
        .set_delegate({
            .get_cell_count = [this] { return get_cell_count(); },
            .create_cell =
                [this](const widget& list, int index, const rectangle& rect) {
                    const widget column = list.create_child(column_layout, rect);
                    column.set_rect(rect);
                    fill_column(index, column);
                    return column;
                },
        });

    const window dialog = m_host.dialog();
    if (m_order_type == order_type::buildsite)
        dialog.find_child("show_neighborhood_materials").show().set_action([this] {
            show_bubble_materials_in_barn_dlg();
        });
    else {
        dialog.find_child("show_neighborhood_exps").show().set_action([] {
            neighborhood_utils::show_ui_neighborhood_dlg(ui_neighborhood_tab_ids::levels);
        });
        dialog.find_child("delete_button_image")
            .set_image_name(ui_utils::get_device_texture_name("button_icon_cancel"));
    }
    // These blocks are hidden ahead of update(), because hiding them afterwards would undo
    // whatever it had shown of them.
    for (const std::string_view hidden :
        {"selected_slot_info", "cooldown_info", "active_contract_info", "blocked_info"})
        m_page.child(hidden).hide();
    update();
    return m_page;
}

std::string neighborhood_orders_page::own_id() const
{
    return game().user_id;
}

void neighborhood_orders_page::update()
{
    if (!m_manager || !m_slots || !m_quests)
        return;
    // A player who no longer has a clan has no orders to see, so the window ends instead of being
    // refreshed.
    if (!m_manager->has_own_neighborhood())
        return m_host.dialog().end_dialog();
    // The active quest and the cooldown are read before build_order_list, which uses the first to
    // pick the selection and the second to set the cooldown lock.
    m_active_quest = m_quests->get_active_quest_by_type(m_quest_type);
    m_cooldown = m_quests->get_quest_cooldown_by_type(m_quest_type);
    // If the slots manager gives no answer, the order counts as not pending and the button is not
    // locked for that reason.
    m_lock_get_order_btn =
        m_slots->is_order_in_pending_by_type(m_order_type == order_type::buildsite ? "port" : "").value_or(false);

    // The old selection is kept to tell whether build_order_list moved it; the list is scrolled
    // only then, so an ordinary refresh does not pull the player to another column.
    const int before = m_select_order_idx;
    build_order_list();
    if (m_select_order_idx > 0)
        list_widget(m_spinboard).update_content();
    if (m_select_order_idx != before)
        scroll_orders_spinboard();
    update_get_order_button();
    if (m_cooldown > 0)
        show_cooldown_banner();
    update_header();
    update_selected_order_description();
}

// Works on a local list from start to end: collect the slots, drop expired ones, pad, sort, then
// derive each order's progress, owner and lock. The lock and visibility rules depend on the final
// positions and indices, so sorting has to come before that last step.
void neighborhood_orders_page::build_order_list()
{
    const game_object* house = m_host.object();
    // Stays empty when the house is gone or the slots manager returns nothing; the list then
    // consists of fillers alone.
    std::vector<order_slot> slots;
    if (house)
        if (auto found = m_slots->get_orders_by_item(std::to_string(house->id())))
            slots = std::move(*found);
    std::vector<order_view> orders;
    for (order_slot& slot : slots) {
        // A taken port order whose time is over leaves the list.
        if (m_order_type == order_type::buildsite && !m_slots->order_is_pure(&slot) &&
            m_slots->get_order_time_left(&slot) == 0)
            continue;
        orders.push_back({std::move(slot)});
    }
    // Fillers bring a short list up to orders_min_count. Their ready state keeps them from being
    // chosen as the selection, and set_content_widget gives them no touch action.
    while (static_cast<int>(orders.size()) < orders_min_count) {
        order_view filler;
        filler.data_index = filler_index;
        filler.ready = slot_ready_state::ready;
        orders.push_back(std::move(filler));
    }
    // Port orders without a user come first, by data_index, and the others follow, soonest to
    // expire first. Free orders 5 and 2 with taken ones expiring at 900 and 300 end up as 2, 5,
    // 300, 900. The stable sort keeps equal entries, such as several fillers, in their previous
    // order.
    if (m_order_type == order_type::buildsite)
        std::ranges::stable_sort(orders, [](const order_view& a, const order_view& b) {
            if (a.user_id.has_value() != b.user_id.has_value())
                return !a.user_id.has_value();
            return a.user_id ? a.expire_time < b.expire_time : a.data_index < b.data_index;
        });
    else
        std::ranges::stable_sort(orders, {}, &order_view::data_index);

    // Positions count from one, like the selection and the shown count: with a count of 6,
    // positions 1 to 6 are shown and position 7 is not.
    for (int position = 1; position <= static_cast<int>(orders.size()); ++position) {
        order_view& order = orders[position - 1];
        order.goals_desciption = m_slots->get_goal_description(&order);
        std::tie(order.goals_progress, order.goals_progress_max) = m_slots->get_order_progress(&order);
        order.taken_order_user_id = m_slots->get_order_owner(&order);
        order.locked_reason = lock_type_reason::not_locked;
        if (m_order_type == order_type::exp_orders) {
            order.need_show = !m_show_orders_count || position <= *m_show_orders_count;
            if (!check_building_requirements(order))
                order.locked_reason = lock_type_reason::need_building;
        } else {
            order.need_show = true;
            if (order_lacks_barn_space(order, *m_manager))
                order.locked_reason = lock_type_reason::need_space_in_barn;
        }
    }
    // The finished list replaces the old one in a single step, and choose_selected_order runs
    // after it because it reads m_orders_list. Pointers got earlier from selected_order are no
    // longer valid from here on.
    m_orders_list = std::move(orders);
    m_lock_by_cooldown = m_cooldown > 0;
    choose_selected_order();
}

// Besides giving the verdict, it stores the building ids in the order. A missing result fails the
// check, whereas an empty list passes, and a missing house is treated as an empty list.
bool neighborhood_orders_page::check_building_requirements(order_view& order) const
{
    const game_object* house = m_host.object();
    std::optional<std::vector<object_id>> ids =
        house ? order_required_buildings(*house, order.data_index) : std::vector<object_id>();
    order.game_object_list_ids = ids ? std::move(*ids) : std::vector<object_id>();
    return ids.has_value();
}

// With no selection yet and a quest running, the player's own order is chosen. Otherwise the
// current position is kept unless its order is in the ready state, in which case the first order
// not in that state is taken. If position 3 is ready and the states run ready, wait, ready, the
// selection moves to 2. When nothing qualifies, it stays unchanged.
void neighborhood_orders_page::choose_selected_order()
{
    const std::string me = own_id();
    if (m_select_order_idx == 0 && m_active_quest) {
        for (int position = 1; position <= static_cast<int>(m_orders_list.size()); ++position)
            if (m_orders_list[position - 1].taken_order_user_id == me) {
                m_select_order_idx = position;
                return;
            }
    }
    if (m_orders_list.empty())
        return;
    const order_view* current = selected_order();
    if (current && current->ready != slot_ready_state::ready)
        return;
    for (int position = 1; position <= static_cast<int>(m_orders_list.size()); ++position)
        if (m_orders_list[position - 1].ready != slot_ready_state::ready) {
            m_select_order_idx = position;
            return;
        }
}

// Turns the position into an index, so position 1 is element 0. Position 0 gives null, and callers
// must test for it.
const order_view* neighborhood_orders_page::selected_order() const
{
    return m_select_order_idx >= 1 ? element_at(m_orders_list, m_select_order_idx - 1) : nullptr;
}

// The cooldown locks only orders that nobody has taken, while a building or barn reason locks an
// order even when it has an owner.
bool neighborhood_orders_page::is_locked(const order_view& order) const
{
    return (m_lock_by_cooldown && !order.taken_order_user_id) || order.locked_reason != lock_type_reason::not_locked;
}

void neighborhood_orders_page::update_header()
{
    const window dialog = m_host.dialog();
    if (m_order_type == order_type::buildsite) {
        const amount maximum = m_manager->get_neighborhood_max_materials();
        const amount in_barn = m_manager->get_quantity_neighborhood_materials_in_barn();
        const widget holder = dialog.find_child("progress_max_materials_image");
        holder.child("progress_bar_max_materials")
            .set_range(0, static_cast<double>(maximum))
            .set_pos(static_cast<double>(in_barn));
        dialog.find_child("progress_label_max_materials").set_caption(fmt::format("{}/{}", in_barn, maximum));
        return;
    }
    dialog.find_child("show_neighborhood_exps").show();
    const amount exp = m_manager->get_own_neighborhood().exp;
    const amount low = m_manager->get_current_exp_in_lvl(exp);
    const amount high = m_manager->get_next_level_exp(exp);
    const widget bar = dialog.find_child("progress_max_exps_image").child("progress_bar_max_exps");
    // With 1500 experience in a level running from 1000 to 2000, the bar gets a range of 1000 and
    // position 500, while the label shows the totals 1500 and 2000. Equal bounds would give an
    // empty range, so the bar is then drawn full.
    if (high == low)
        bar.set_range(0, 1).set_pos(1);
    else
        bar.set_range(0, static_cast<double>(high - low)).set_pos(static_cast<double>(exp - low));
    dialog.find_child("progress_label_max_exps").set_caption(fmt::format("{} / {}", digits(exp), digits(high)));
    dialog.find_child("clan_level_caption_label").set_caption(to_text(m_manager->get_level_by_exp(exp)));
}

void neighborhood_orders_page::notify(const notification& event)
{
    using namespace quests_events;
    // The clan's experience changes only the header's progress and level.
    if (event.is(events::on_neighborhood_exp_changed)) {
        update_header();
        return;
    }
    const bool refreshes = event.is(new_quest_complete) ||
        event.is(event_name{provider, "generate_quests_new_quest_ready"}) || event.is(new_quest_cancel) ||
        event.is(new_quest_clean) || event.is(new_quest_accepted) || event.is(quest_updated) ||
        event.is(goal_counter_changed) || event.is(complete_animation_ends) ||
        event.is(city::events::country_game_state_changed) || event.is(events::neighborhood_room_update) ||
        event.is(order_slots_updated);
    // An update rebuilds the whole list and its cells, so events outside this set are ignored.
    if (!refreshes)
        return;
    vrblog("neighborhood", "[neighborhood_orders_dlg] notify {} {} {}", event.provider_id, event.event_id,
        event.value.as_text().value_or(""));
    update();
}

// Writes one label per step: the cooldown goes first, then the time of the player's own active
// quest, then the time left for the selected order. Without a selection nothing is written.
void neighborhood_orders_page::on_timer_step(millis /*tick*/)
{
    const order_view* order = selected_order();
    if (!order || !m_quests || !m_slots)
        return;
    if (m_cooldown > 0) {
        // Only the counter is read again here; m_lock_by_cooldown, and with it the look of the
        // cells, changes in the next build_order_list.
        m_cooldown = m_quests->get_quest_cooldown_by_type(m_quest_type);
        m_page.child("cooldown_time_label").set_time(static_cast<double>(m_cooldown));
    } else if (m_active_quest && order->taken_order_user_id == own_id())
        m_page.child("quest_time_label")
            .set_time(static_cast<double>(m_quests->get_time_to_tick(m_active_quest.get())));
    else
        m_page.child("quest_time_label").set_time(static_cast<double>(m_slots->get_order_time_left(order)));
}

// Clearing the manager makes a later update return at once, and the empty list leaves
// on_timer_step without a selected order.
void neighborhood_orders_page::end_dialog()
{
    m_orders_list.clear();
    m_spinboard = {};
    m_select_order_idx = 0;
    m_active_quest.reset();
    m_manager = nullptr;
}

// The list's cells.

int neighborhood_orders_page::get_cell_count() const
{
    // Each column holds two orders and an odd one gets a column of its own, so 8 orders take 4
    // columns and 9 take 5.
    return (static_cast<int>(m_orders_list.size()) + 1) / 2;
}

void neighborhood_orders_page::fill_column(int idx, const widget& column)
{
    // Columns 0 to 3 form the first page and are numbered row by row: column 1 holds cells 1 and
    // 5. Later columns are numbered from top to bottom: column 4 holds 8 and 9, column 5 holds 10
    // and 11. The first form needs at least eight entries in the list; with six there would be
    // three columns and cell 3 would not come up.
    const bool first_page = idx * 2 / ORDERS_VISIBLE_COUNT < 1;
    const int top = first_page ? idx : 2 * idx;
    const int low = first_page ? idx + CELL_ON_PAGE : 2 * idx + 1;
    set_content_widget(column.child("top_contract"), top);
    set_content_widget(column.child("low_contract"), low);
    column.set_tag(fmt::format("block_cell_{}", idx));
}

void neighborhood_orders_page::set_content_widget(const widget& slot, int cell_idx)
{
    // The last column's lower index can lie past the end of the list, as with 9 orders, and that
    // slot is left empty.
    const order_view* found = element_at(m_orders_list, cell_idx);
    if (!found)
        return;
    const order_view& order = *found;
    const rectangle area = slot.rect();
    const widget cell = slot.create_child(cell_layout, rectangle{0, 0, area.width, area.height});
    cell.set_rect({0, 0, area.width, area.height});
    // Only waiting orders react to a touch. The handler passes a position, hence the added one.
    if (order.ready == slot_ready_state::wait)
        cell.child("substrate_button_cell_touch").set_action([this, cell_idx] { cell_selected(cell_idx + 1); });
    // The tag has to be set before update_cell_state, which finds the cell by it.
    cell.set_tag(fmt::format("contract_cell_{}", cell_idx));
    update_cell_state(cell_idx + 1);
    cell.child("image_state_cell").hide();

    const bool cooldown_free = m_lock_by_cooldown && !order.taken_order_user_id;
    // An order locked by a missing building or by the cooldown puts its icons in the grey
    // container. One that lacks barn space keeps the normal container and is dimmed further down.
    const widget images = cell.child(order.locked_reason == lock_type_reason::need_building || cooldown_free
            ? "grayscale_container_order_img"
            : "container_order_img");
    widget images_place = images.show().remove_childs();
    m_slots->fill_order_icons(images_place, &order);

    bool grey = false;
    // The order of these branches is the order of precedence. An untaken order under cooldown
    // shows the hourglass even in the ready state, and a taken order shows its owner even when a
    // lock reason is set.
    if (cooldown_free) {
        cell.child("image_state_cell").show().set_image_name(ui_utils::get_device_texture_name("icon_hourglass"));
        grey = true;
    } else if (order.ready == slot_ready_state::ready) {
        cell.child("image_state_cell_ready").show();
        for (const std::string_view hidden :
            {"container_order_img", "container_reward_info", "grayscale_container_parent", "reward_bottom_bg"})
            cell.child(hidden).hide();
        const substrate_widget substrate(cell.child("substrate_button_cell"));
        substrate.set_color_type(lumo_substrate_color_type::gray);
        substrate.set_chevron_style(lumo_chevron_style::none);
    } else if (order.taken_order_user_id) {
        const widget owner = cell.child("container_owner_info").show();
        show_holder_avatar(owner.child("owner_contract_avatar"), *order.taken_order_user_id);
        // The maximum is the divisor below, so an order with a maximum of zero gets neither bar
        // nor percentage. A shown progress of 7 out of 30 is written as 23%.
        if (order.goals_progress_max > 0) {
            const double progress = order.shown_progress();
            owner.child("owner_progress_order_progress").set_range(0, order.goals_progress_max).set_pos(progress);
            // Counters from the server may run far past the goal; the percent is written, never narrowed.
            const double percent = std::clamp(std::floor(progress / order.goals_progress_max * 100), 0.0, 1e9);
            owner.child("owner_progress_order_label").set_caption(fmt::format("{:.0f}%", percent));
        }
    } else if (order.locked_reason == lock_type_reason::need_building) {
        cell.child("image_state_cell").show().set_image_name(ui_utils::get_device_texture_name("item_icon_lock"));
        grey = true;
    } else if (order.locked_reason == lock_type_reason::need_space_in_barn) {
        grayscale_widget(cell.child("grayscale_container")).set_lightness(0.5);
        grey = true;
    }
    // A ready order has had its reward blocks hidden above, so it is skipped here unless the
    // cooldown branch was taken instead.
    if (order.ready != slot_ready_state::ready || cooldown_free)
        fill_cell_reward(cell, order, grey);
    // Orders beyond the shown count are hidden with their slot but stay in the list, so positions
    // and cell tags keep matching.
    if (!order.need_show)
        slot.hide();
}

// The grey look uses a second container in place of the first, and both must hold widgets with the
// same two tags.
void neighborhood_orders_page::fill_cell_reward(const widget& cell, const order_view& order, bool grey) const
{
    widget holder = cell.child("container_reward_info");
    if (grey) {
        holder.hide();
        holder = cell.child("grayscale_container_parent").show();
    }
    show_reward(holder, order, "reward_image", "reward_quanitity");
}

void neighborhood_orders_page::show_reward(
    const widget& block, const order_view& order, std::string_view image_tag, std::string_view quantity_tag) const
{
    if (!order.rewards || order.rewards->empty() || order.rewards->front().empty())
        return;
    // Only the first entry of the first reward is shown. Its key is the type id as text; one that
    // cannot be read as a number is looked up as 0, and if no info is found the block is left as
    // it was.
    const auto& [type_id, quantity] = *order.rewards->front().begin();
    const object_info* reward = find_info(to_integer(type_id).value_or(0));
    if (!reward)
        return;
    const widget image = block.child(image_tag);
    if (m_order_type == order_type::exp_orders)
        image.set_texture_name(reward->shop_image_path);
    else
        image.set_texture_name(
            ui_utils::get_device_texture_name(reward->facet<clan_material_images>().orders_quests_image_name));
    block.child(quantity_tag).set_caption(fmt::format("+{}", quantity));
}

player_info neighborhood_orders_page::show_holder_avatar(const widget& avatar, const std::string& user_id) const
{
    const std::string placeholder = ui_utils::get_device_texture_name("default_avatar");
    // The placeholder is set first, so a player without an avatar address keeps it.
    avatar.set_seady_progress_as_image(placeholder).set_texture_name(placeholder);
    player_info profile = m_manager->get_player_info(user_id);
    if (profile.avatar_url)
        avatar.set_remote_texture(*profile.avatar_url);
    return profile;
}

// Takes a position, while the tag holds an index: position 3 is "contract_cell_2". Position 0, or
// a cell the list has not created, is silently skipped.
void neighborhood_orders_page::update_cell_state(int order_idx) const
{
    const order_view* order = order_idx >= 1 ? element_at(m_orders_list, order_idx - 1) : nullptr;
    const widget cell = m_spinboard.find_child(fmt::format("contract_cell_{}", order_idx - 1));
    if (!order || !cell)
        return;
    const widget substrate = cell.child("substrate_button_cell");
    const bool locked = is_locked(*order);
    // Being selected outranks being locked, and locked outranks taken. A selected locked order is
    // still marked by its border.
    if (order_idx == m_select_order_idx) {
        substrate.set_color_type(lumo_substrate_color_type::blue);
        if (locked)
            substrate.set_border_color(lock_order_border_color);
    } else if (locked)
        substrate.set_color_type(lumo_substrate_color_type::blue_lock_item).set_border_color(lock_order_border_color);
    else if (order->taken_order_user_id)
        substrate.set_color_type(lumo_substrate_color_type::mint);
    else
        substrate.set_color_type(lumo_substrate_color_type::gray);
}

void neighborhood_orders_page::cell_selected(int idx)
{
    if (idx != m_select_order_idx) {
        const int previous = m_select_order_idx;
        // The new position must be stored before the previous cell is redrawn, since
        // update_cell_state compares with it and would otherwise paint the old cell as selected
        // again. On a first selection the previous position is 0, which that call ignores.
        m_select_order_idx = idx;
        update_cell_state(previous);
    }
    update_cell_state(idx);
    update_selected_order_description();
}

void neighborhood_orders_page::scroll_orders_spinboard() const
{
    const list_widget list(m_spinboard);
    if (!list || m_select_order_idx < 1)
        return;
    const int column = m_select_order_idx / 2;
    vector2 scroll = list.scroll_pos();
    if (column > 0) {
        const double cell_width = list.cell_width();
        // Places the computed column in the middle of the view: for column 4, cells 100 wide and a
        // list 400 wide, x is 400 - 150 = 250.
        scroll.x = column * cell_width - ui_utils::round((list.rect().width - cell_width) / 2);
    } else
        scroll.x = 0;
    list.set_active_page(column);
    list.set_scroll_pos(scroll);
}

} // namespace city::neighborhood
