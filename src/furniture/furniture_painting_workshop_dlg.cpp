/*
 * Drives the painting workshop's window as a small state machine that update_data rebuilds from
 * the object. read_state picks the state, the target contract and its items; fill_cells then draws
 * one cell per furniture workshop, and fill_prepare_widget gives the single button its label and
 * action for that state. Between rebuilds on_timer leads to tick_step, which redraws the time and
 * the force price and checks whether the object has changed state. The fill methods read m_state,
 * m_items and m_target, so read_state must run before them.
 */
#include "furniture/furniture_painting_workshop_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/relative_requirements.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialogs.h"
#include "furniture/furniture_factory_info_dlg.h"

namespace city::furniture {
namespace {

constexpr int theme_flags = theme_flag_close | theme_flag_info;
constexpr double tablet_bevel_width = 580;
constexpr double phone_bevel_width = 365;
constexpr int workshop_count = 2;

} // namespace

dialog_init_arg furniture_painting_workshop_dlg::get_dialog_init_arg()
{
    return {.title_args_bevel_width = framework().device().is_tablet ? tablet_bevel_width : phone_bevel_width};
}

void furniture_painting_workshop_dlg::on_init_page()
{
    on_init_dialog();
    on_post_init_dialog();
}

void furniture_painting_workshop_dlg::on_init_dialog()
{
    if (!get_object())
        return;
    hide_frame_balance();
    if (const metro_style_window frame = parent_widget())
        frame.set_theme_flags(theme_flags);
    load_content("furniture_painting_workshop_dlg");
    parent_widget().center_dialog();
    // The cells must exist before update_data, which fills them.
    create_cells(workshop_count, "furniture_painting_workshop_cell");
    forget_counted_work();
    update_data();
}

void furniture_painting_workshop_dlg::on_post_init_dialog()
{
    child("info_button").set_action([] { info_button_action_callback(); });
}

void furniture_painting_workshop_dlg::on_destroy()
{
    stop_progress();
}

void furniture_painting_workshop_dlg::update_data()
{
    const game_object* object = get_object();
    if (!view() || !object)
        return;
    // Reset first, because read_state leaves these members alone for an object state other than
    // standby, working or abandoned; the window then shows a workshop short of items.
    m_target = nullptr;
    m_items.clear();
    m_timer_label = {};
    m_state = not_all_items_build;

    read_state(*object);
    fill_cells();
    fill_prepare_widget(*object);
    // Draws the time at once instead of waiting for the next timer step.
    tick_step();

    m_progress = progress_widget(find_child("progress_widget"));
    // The bar needs the contract's stage_length as its full length, so a sale whose contract is
    // unknown shows no bar.
    if (m_state == items_is_being_sold && m_target)
        start_animation_progress(game().time_left(object->process_end), m_target->stage_length);
    else
        child("progress_contener_widget").hide();
}

// While the workshop stands by, the storage decides the state, the items and the target. Once a
// contract runs or is sold, they follow from the object's state and contract id instead, so what
// the storage holds by then does not matter.
void furniture_painting_workshop_dlg::read_state(const game_object& object)
{
    m_object_state = object.object_state;
    if (object.object_state == object_state_standby) {
        furniture_prepare_state prepared = get_furniture_prepare_state(object);
        m_state = prepared.state;
        m_items = std::move(prepared.items);
        m_target = prepared.target;
        return;
    }
    if (object.object_state != object_state_working && object.object_state != object_state_abandoned)
        return;
    m_state = object.object_state == object_state_working ? items_is_being_sold : furniture_sold;
    m_target = find_info(object.scripting_object().get_contract_id());
    // The state stays set while the target stays null; fill_prepare_widget relies on that null to
    // hide the set.
    if (!m_target) {
        errlog("[furniture_painting_workshop_dialog::update_data] Cant find contract with id {}",
            object.scripting_object().get_contract_id());
        return;
    }
    m_items = consumed_items(*m_target);
}

void furniture_painting_workshop_dlg::fill_cells() const
{
    // Workshops are numbered from 1: m_cells[0] shows workshop 1 and m_cells[1] workshop 2.
    for (std::size_t index = 0; index < m_cells.size(); ++index)
        fill_cell(m_cells[index], static_cast<int>(index) + 1);
}

// Each branch hides one half of the cell and shows the other, since the same cell is filled again
// at every refresh and may have shown the opposite before.
void furniture_painting_workshop_dlg::fill_cell(const widget& cell, int workshop) const
{
    const object_info* item = find_workshop_item(m_items, workshop);
    if (!item) {
        cell.child("furniture_item_filled").hide();
        const widget empty = cell.child("furniture_item_empty").show();
        // The number completes both the string key and the fallback text: workshop 2 gives
        // "*CityFurnitureWorkshop_2" and "Need item from workshop #2".
        const std::string number = to_text(workshop);
        empty.child("furniture_name_label")
            .set_caption(tr("*CityFurnitureWorkshop_" + number, "Need item from workshop #" + number));
        lead_to_tagged_object(empty.child("build_button"), std::string(workshop_quest_tag(workshop)));
        return;
    }
    cell.child("furniture_item_empty").hide();
    const widget filled = cell.child("furniture_item_filled").show();
    filled.child("furniture_name_label").set_caption(item->description);
    ui_utils::set_picture(filled.child("furniture_item_image"), item->shop_image_path);
    filled.child("furniture_item_button").set_disabled(true);
}

// Tests for missing items before it tests the target, because a workshop short of items may well
// have a target: the contract that it is nearest to completing.
void furniture_painting_workshop_dlg::fill_prepare_widget(const game_object& object)
{
    if (m_state == not_all_items_build) {
        child("furniture_prepare_widget").hide();
        return fill_warning();
    }
    // Only a workshop short of items warns; a sale taken back must not leave the warning of the emptied workshop.
    child("warning_label").set_caption({});
    if (!m_target) {
        // A working or sold workshop whose contract is not known has no set to show.
        child("furniture_prepare_widget").hide();
        return;
    }
    // The cells have labels of the same tags.
    const widget set_panel = child("furniture_prepare_widget").show();
    set_panel.child("furniture_name_label")
        .set_caption(replace_fields(tr("*CityFurnitureComplect", "Furniture complect:\n {furniture_name}"),
            {{"furniture_name", m_target->description}}));
    ui_utils::set_picture(set_panel.child("furniture_image"), m_target->shop_image_path);
    const amount coins = misc_functions::get_object_states_value(*m_target, "pick", "coins");
    show_coins_label(
        set_panel.child("reward_coins_label"), "*CityFurnitureRewardCoinsValue", "{coins_icon} {value}", coins);
    // All three are hidden first and the state's own fill method shows one again; otherwise the
    // panel of the previous state would stay visible beside the new one.
    for (const std::string_view tag :
        {"widget_ready_for_prepare", "widget_furniture_is_preparing", "widget_furniture_is_prepared"})
        child(tag).hide();
    action_button().set_active(true);

    if (m_state == items_ready_for_sell)
        fill_ready(*m_target);
    else if (m_state == items_is_being_sold)
        fill_selling(object);
    else if (m_state == furniture_sold)
        fill_sold();
}

// Looks at the workshops that the items come from, not at their number. With an item from each,
// the caption becomes empty, which also clears an earlier warning.
void furniture_painting_workshop_dlg::fill_warning() const
{
    const bool has_first = find_workshop_item(m_items, 1) != nullptr;
    const bool has_second = find_workshop_item(m_items, 2) != nullptr;
    std::string warning;
    if (!has_first && !has_second)
        warning = tr("*CityFurnitureNeedItemsFromBothWorkshop", "Need items from furniture workshops");
    else if (!has_first)
        warning = tr("*CityFurnitureNeedItemsFromWorkshop_1", "Need item from first furniture workshop");
    else if (!has_second)
        warning = tr("*CityFurnitureNeedItemsFromWorkshop_2", "Need item from second furniture workshop");
    child("warning_label").set_caption(warning);
}

void furniture_painting_workshop_dlg::fill_ready(const object_info& contract)
{
    child("widget_ready_for_prepare").show();
    show_coins_label(child("prepare_button_label"), "*CityFurniturePrepare", "Prepare", contract.cost_buy_game);
    // The action takes no contract with it: put_contract reads m_target when the button is
    // pressed.
    fill_put_button(contract, [this] { put_contract(); });
}

void furniture_painting_workshop_dlg::fill_selling(const game_object& object)
{
    child("widget_furniture_is_preparing").show();
    count_work(object, game().time_left(object.process_end));
    // Both labels are kept so that tick_step can redraw them each time without rebuilding the
    // window. A set m_timer_label is also what tells tick_step that a countdown is on show.
    m_timer_label = child("time_to_end");
    m_force_label = child("prepare_button_label");
    refresh_force_label();
    action_button().set_button_type(city_theme_button_type::none).set_action([this] { on_force_button_pressed(); });
}

void furniture_painting_workshop_dlg::fill_sold()
{
    child("widget_furniture_is_prepared").show();
    child("prepare_button_label").set_caption(tr("*CityFurnitureSellNow", "Sell"));
    action_button().set_button_type(city_theme_button_type::none).set_action([this] { pick_contract(); });
}

void furniture_painting_workshop_dlg::on_timer(millis tick)
{
    if (!view()) {
        warnlog("[furniture_painting_workshop_dialog:on_timer] Warning! Invalid dialog");
        return;
    }
    // The labels are redrawn only when step_countdown says so, not at each tick.
    if (step_countdown(tick))
        tick_step();
}

// Outside a sale m_timer_label is empty, as update_data clears it, and only the state check runs.
// That check stands outside the condition so that it still runs when no time is left, which is
// when a sale ends.
void furniture_painting_workshop_dlg::tick_step()
{
    if (m_timer_label && countdown().left() > 0) {
        m_timer_label.set_time(seconds_left_drawn());
        refresh_force_label();
    }
    refresh_if_state_changed();
}

void furniture_painting_workshop_dlg::refresh_force_label() const
{
    // m_force_label is the button's ordinary label, the one that fill_sold captions "Sell".
    // Testing for a working object keeps a late call from writing a price over it.
    const game_object* object = get_object();
    if (!m_force_label || !object || object->object_state != object_state_working)
        return;
    show_accelerate_label(m_force_label, "*CityFurnitureAccelerateBuilding", drawn_force_price(*object));
}

// Loads the set that the last refresh chose, so what is put is the contract that the window shows.
void furniture_painting_workshop_dlg::put_contract()
{
    game_object* object = get_object();
    if (!m_target) {
        conlog("[furniture_painting_workshop_dialog::put_contract] ERROR! contract_info is nil");
        return;
    }
    if (!object)
        return;
    load_contract(*object, *m_target, {});
}

// Hands over the price that the player saw together with a function that asks for the present one,
// since the price can change while the purchase is being settled. The callbacks look the object up
// again instead of keeping the pointer from the press, and the price counts as 0 if the object is
// gone.
void furniture_painting_workshop_dlg::on_force_button_pressed()
{
    const game_object* object = get_object();
    if (!object || object->object_state != object_state_working) {
        conlog("[furniture_painting_workshop_dialog::on_force_button_pressed] Wrong object state!");
        return;
    }
    const auto force = guard([this] {
        if (const game_object* forced = get_object())
            force_contract(*forced);
    });
    const auto price_now = guard_or(amount{0}, [this] {
        const game_object* forced = get_object();
        return forced ? force_price(*forced) : 0;
    });
    ui_utils::show_buy_at_shown_price(
        drawn_force_price(*object), price_now, force, guard([this] { refresh_force_label(); }));
}

void furniture_painting_workshop_dlg::pick_contract()
{
    game_object* object = get_object();
    if (!object)
        return;
    const object_type_id contract_id = object->scripting_object().get_contract_id();
    // An unknown contract is logged and left unpicked, so the workshop stays in its sold state.
    if (!find_info(contract_id)) {
        conlog("[furniture_painting_workshop_dialog:pick_contract] Cant find contract with id {}", contract_id);
        return;
    }
    pick_product(*object, {});
}

} // namespace city::furniture
