/*
 * Fills the contract cells and queue places of a workroom's production page and runs its booster
 * display, on top of the shared event_factory_production_page. The state that ties the methods
 * together starts in after_read, which sets m_booster_acceleration and restarts the countdown;
 * fill_working_place then reads both to show progress and the booster's glow. Presses go back
 * through the conveyor: put_contract adds a contract, a waiting place removes one, and a ready
 * place picks one. m_lifted is handed to the pick animation, stepped by on_timer and put back when
 * the page closes or is destroyed.
 */
#include "events/workshops/new_year_2019_tools_production_dlg.h"

#include "boosters/boosters_utils.h"
#include "core/string_extensions.h"
#include "core/ui_utils.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/boosters/booster_config.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/platform/sound.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/ui/animation.h"
#include "engine/ui/list_delegate.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "support/containers.h"
#include "ui_common/conveyor/contract_cell.h"
#include "ui_common/conveyor/remove_contract_dlg.h"

namespace city::new_year {
namespace {

constexpr int queue_places = 5;
constexpr double sun_turn_seconds = 15;

boosters::boosters_manager* boosters_manager()
{
    return boosters::boosters_utils::get_boosters_manager();
}

/// The toys that one pick gives, when the contract's pick drops its product.
std::optional<amount> pick_quantity(const conveyor::contract_product& offer)
{
    // The first item of the product's type settles the answer, by its minimum quantity; later
    // rolls and the item's upper bound are not looked at.
    for (const vorn_drop_roll_info& roll : offer.contract.get_drop_action_rolls("pick"))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == offer.product.type_name)
                return item.min_quantity;
    return std::nullopt;
}

// The sort key of offered_contracts. A contract without a product gets 0, which puts it ahead of
// those with positive ids.
object_type_id product_type_id(const std::string& contract_name)
{
    const auto offer = conveyor::with_product(find_info(contract_name));
    return offer ? offer->product.type_id : 0;
}

/// Closes every window and opens the object's upgrade page.
void open_upgrade_of(const game_object& object)
{
    // The windows close first; in the other order this call could close the upgrade page just
    // opened.
    framework().windows().close_all_modals();
    show_metro_style_dialog(object, metro_style_upgrade_page);
}

} // namespace

new_year_2019_tools_production_dlg::new_year_2019_tools_production_dlg()
    : event_factory_production_page({.layout = name,
          .contract_cell = "new_year_2019_tools_contract_cell",
          .active_contract_cell = "new_year_2019_active_contract_cell",
          .contracts_visible_count = 3,
          .marks_checked_object = false})
{
    conveyor().set_remove_dialog(conveyor::production_remove_contract_dlg, lumo_dialog_theme_type::wood);
    conveyor().timer().set_style({.hides_finished_label = true, .steps_progress = true});
}

void new_year_2019_tools_production_dlg::on_init_page()
{
    if (!get_object())
        return;
    parent_widget().set_middle_panel_type(lumo_dialog_middle_panel::small).set_show_side_frame(false);
    // The base page starts only past this check, so the page is not built when either manager is
    // missing.
    if (!new_year_2019_utils::get_new_year_2019_manager() || !boosters_manager())
        return errlog("[{}] on_init_page: the seasonal or the boosters manager is missing", name);
    event_factory_production_page::on_init_page();
}

void new_year_2019_tools_production_dlg::finish_init()
{
    parent_widget().find_child("tools_info_place").hide();
    update_content();
}

std::vector<std::string> new_year_2019_tools_production_dlg::offered_contracts(const object_info& factory) const
{
    std::vector<std::string> offered = event_parts::listed_contracts(factory);
    // A stable sort keeps contracts of the same product in their listed order: product ids 7, 3, 7
    // become 3, then the two 7s as they were listed.
    std::ranges::stable_sort(offered, {}, product_type_id);
    return offered;
}

// Takes one of two paths: a contract whose requirements are not met gets a grey picture and a way
// to the object it needs, while an available one gets the put action, the verdict on putting it
// and a counter.
void new_year_2019_tools_production_dlg::fill_contract_cell(const widget& cell, const conveyor::contract_product& offer)
{
    cell.set_tag(offer.contract.type_name).child("contract_tittle").set_caption(offer.contract.description);
    const game_object* workroom = get_object();
    if (!workroom || !misc_functions::check_requires(offer.contract)) {
        ui_utils::set_picture(
            cell.child("grayscaled").show().child("contract_texture_grayscaled"), offer.product.shop_image_path);
        const std::string required = misc_functions::check_requires_and_return_required(offer.contract);
        // When the required object is not on the field, the button is given no action here. The
        // action keeps the object's id and looks it up at the press, since the object may be gone
        // by then.
        if (const game_object* needed = misc_functions::find_object_on_field(required))
            cell.child("contract_button").set_action([id = needed->id()] {
                if (const game_object* object = find_object(id))
                    open_upgrade_of(*object);
            });
        return;
    }

    // The put action holds a reference to the contract's info, not a copy, so that info must
    // outlive the cell. The verdict is asked with the same running_boost() value that put_contract
    // sends, so both speak of the same put.
    const widget counter = conveyor::fill_available_contract(cell, offer,
        [this, &contract = offer.contract] { put_contract(contract); },
        conveyor().offers_put(offer.contract.type_name, running_boost()));
    // A pick that drops the product counts what it gives in place of what the storage holds.
    if (const auto quantity = pick_quantity(offer))
        counter.set_caption(fmt::format("x{}", *quantity));
    ui_utils::set_picture(cell.child("contract_texture"), offer.product.shop_image_path);
}

// Gives an empty string when the workroom or the manager is missing, when the workroom uses no
// booster type, or when that type's end time is not above 0.
std::string new_year_2019_tools_production_dlg::running_boost() const
{
    const game_object* workroom = get_object();
    if (const boosters::boosters_manager* manager = boosters_manager(); workroom && manager) {
        const std::string& type = use_booster_type(workroom->info());
        if (!type.empty() && manager->get_boosters_end_time(type) > 0)
            return type;
    }
    return "";
}

void new_year_2019_tools_production_dlg::put_contract(const object_info& contract)
{
    // Read again at the press rather than taken from the filled cell, as the booster may have
    // started or run out in between.
    const std::string boost = running_boost();
    // The callback fires one event for each quest tag, so a tag "toy" gives "toy:put". It refers
    // to the contract by reference, so the info must still exist when the conveyor calls it.
    conveyor().put_contract(
        contract.type_name,
        [&contract] {
            for (const std::string& tag : contract.quest_tags)
                framework().quests_processor().fire_event(tag + ":put", 1);
        },
        boost);
}

list_delegate new_year_2019_tools_production_dlg::queue_cells()
{
    // Six cells, with indexes 0 to 5: the spacer at 0 and the five places after it.
    return cells_from(
        std::string(style().active_contract_cell), [] { return queue_places + 1; },
        [this](int index, const widget& cell) { fill_queue_cell(index, cell); });
}

// The checks run from locked to empty to occupied, and each later step relies on the earlier ones.
// With a queue length of 3 and two contracts, cells 1 and 2 show contracts, 3 is empty, and 4 and
// 5 are locked.
void new_year_2019_tools_production_dlg::fill_queue_cell(int index, const widget& cell)
{
    const game_object* workroom = get_object();
    if (index == 0 || !workroom)
        return; // The spacer before the places.
    if (index > workroom->info().facet<conveyor_info>().queue_length) {
        cell.child("locked_bg").show();
        cell.child("unlock_button").show().set_action([id = workroom->id()] {
            if (const game_object* object = find_object(id))
                open_upgrade_of(*object);
        });
        return;
    }
    const contract_list& queue = conveyor().line().contract_queue();
    if (index > count_of(queue)) {
        cell.child("empty_bg").show();
        return;
    }
    // Cells count places from 1 because of the spacer, while the queue counts from 0: cell 1 shows
    // position 0.
    const int position = index - 1;
    const auto shown = conveyor().line().contract_at(position);
    if (!shown)
        return;
    const widget button = cell.child("active_contract_button").show();
    ui_utils::set_picture(cell.child("contract_texture"), shown->product.shop_image_path);
    // Line breaks in the product's description become spaces, so that the name carries no forced
    // break.
    cell.child("contract_name").set_caption(replace_all(shown->product.description, "\n", " "));
    // The dereference depends on the count check above, which keeps the position below the queue's
    // size.
    switch (element_at(queue, position)->state) {
    case queue_contract_state::new_: {
        // The position is fixed when the cell is filled, so the cells must be filled again
        // whenever the queue changes; otherwise a press would name another contract. The whole
        // place and its remove button share this action.
        const auto remove = [this, position] { conveyor().remove_contract(position); };
        button.set_image_name(ui_utils::get_texture_name("new_year_2019_factory_active_contract_wait"))
            .set_action(remove);
        cell.child("remove_button").show().set_action(remove);
        cell.child("status_label_name").show();
        return;
    }
    case queue_contract_state::work:
        button.set_image_name(ui_utils::get_texture_name("new_year_2019_factory_active_contract_progress"));
        return fill_working_place(cell, shown->contract);
    case queue_contract_state::ready: return fill_ready_place(position, cell);
    }
}

// Draws two independent things: the countdown with its progress, and the glow with the turning sun
// while a booster accelerates the work. Either can appear without the other.
void new_year_2019_tools_production_dlg::fill_working_place(const widget& cell, const object_info& contract)
{
    // Without time left there is nothing to count, and a progress that ends at once would refresh the page forever.
    if (conveyor().timer().has_time_left()) {
        conveyor().timer().show_time_in(cell.child("time_to_end"));
        const widget button = cell.child("active_contract_button");
        button.find_child("progress_contener_widget").show();
        // The progress takes the contract's full stage length and the conveyor's refresh, which
        // lets its end bring the page up to date.
        conveyor().timer().create_contract_progress_widget(button, contract.stage_length, conveyor().refresh());
    }
    if (m_booster_acceleration <= 0)
        return;
    cell.child("cell_light").show();
    const widget sun = cell.child("cell_sun").show();
    // The anchor moves to the middle of the picture so that the sun turns about its centre and not
    // about a corner.
    sun.set_anchor(size_of(sun.rect()) / 2);
    // One full turn takes 15 seconds, which is 24 degrees a second.
    sun.add_animator(animation::repeat({animation::rotate(360, 0, sun_turn_seconds)}));
    // Kept so that on_destroy can cancel the repeated turning.
    m_suns.push_back(sun);
}

void new_year_2019_tools_production_dlg::fill_ready_place(int index, const widget& cell)
{
    // Both buttons share this action, but only the "to_base_button" one also plays the sound and
    // tells the tutorial about the touch. The cell handle is captured by value because the
    // handlers run after this method has returned.
    const auto pick = [this, index, cell] { pick_tool(index, cell); };
    cell.child("active_contract_image")
        .set_texture_name(ui_utils::get_texture_name("new_year_2019_factory_active_contract_ready"));
    cell.child("active_contract_button").set_action(pick);
    // The pick goes out with no bonus ids; the line's rules answer once for each place until the queue is read again.
    cell.child("to_base_button").show().set_active(conveyor().offers_pick(index, "")).set_action([pick] {
        framework().sound().play_sample("contract_take");
        tutorial().fire_event("to_base_button:touch");
        pick();
    });
    tutorial().fire_event("active_contracts:updated");
}

// Chooses the countdown's speed in three steps: 1 by default, the factory's own boost ratio when
// time is left and the ratio is positive, and above both the acceleration of the workroom's
// booster type. With 120 left, a ratio of 2 and a type acceleration of 3, the timer restarts with
// 120 and 3; without the type's booster it restarts with 120 and 2.
void new_year_2019_tools_production_dlg::after_read(const game_object& factory)
{
    const boosters::boosters_manager* manager = boosters_manager();
    if (!manager)
        return;
    // A remaining time below zero counts as 0, so the countdown never starts from a negative
    // value.
    const double left = std::max(manager->get_object_remaning_time(factory), 0.0);
    double acceleration = 1;
    if (const double ratio = get_boost(factory).booster_ratio; left > 0 && ratio > 0)
        acceleration = ratio;

    const std::string& type = use_booster_type(factory.info());
    // Stored for fill_working_place; 0 stands for no booster, both there and in the visibility of
    // the plate below.
    m_booster_acceleration = type.empty() ? 0 : manager->get_boosters_acceleration(type);
    const bool boosted = m_booster_acceleration > 0;
    find_child("contract_inactive_bg").set_visible(!boosted);
    const widget plate = find_child("booster_active_plate").set_visible(boosted);
    if (boosted) {
        acceleration = m_booster_acceleration;
        plate.find_child("booster_icon")
            .set_image_name(manager->get_booster_icon_by_acceleration_for_type(type, m_booster_acceleration));
        plate.find_child("acceleration_label").set_caption(fmt::format("x{}", to_text(m_booster_acceleration)));
    }
    conveyor().timer().restart(left, acceleration);
    // Forgetting the last step makes the next tick a new starting point, so time from before the
    // refresh is not counted.
    m_last_step.reset();
}

bool new_year_2019_tools_production_dlg::may_pick(int index)
{
    new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    const game_object* workroom = get_object();
    // Positions count from 0 and the warehouse check is given a count from 1, so position 0 asks
    // about 1. Without a manager there is nothing to ask, and the pick goes ahead.
    if (!manager || manager->check_enough_warehouse_capacity(workroom, index + 1))
        return true;
    // The callback closes the page later, after this method has returned, so it is wrapped in
    // guard. The refusal itself is returned at once.
    manager->show_full_christmas_warehouse_capacity(guard([this] { parent_widget().delay_destroy_dialog(); }));
    return false;
}

void new_year_2019_tools_production_dlg::pick_tool_animation(
    const conveyor::contract_product& picked, const std::optional<conveyor::contract_picture>& source)
{
    // The contract's picture flies to the storage button, lifted over the windows, while the page refreshes.
    if (source)
        ui_utils::play_custom_pick_animation_to_desktop_icon(
            vector2(source->screen_rect), picked.contract.shop_image_path, "storage_button", &m_lifted);
    // The refresh happens with or without a source picture; only the flight depends on one.
    update_content();
}

// Steps the lifted button by the time since the last tick that the countdown accepted. After a
// first tick at 1000, a refused tick at 1400 leaves the mark alone, and an accepted one at 2000
// steps by 1 second, so refused ticks lose no time.
void new_year_2019_tools_production_dlg::on_timer(millis tick)
{
    const millis last = m_last_step.value_or(tick);
    if (!m_last_step)
        m_last_step = tick;
    if (!conveyor().timer().on_timer(tick))
        return;
    m_lifted.step(static_cast<double>(tick - last) / ms_per_second);
    m_last_step = tick;
}

bool new_year_2019_tools_production_dlg::on_end_dialog()
{
    // When the base page refuses to close, the button stays lifted, since the page goes on.
    if (!event_factory_production_page::on_end_dialog())
        return false;
    m_lifted.put_all_back();
    return true;
}

void new_year_2019_tools_production_dlg::on_destroy()
{
    // A window closed without asking, as on the way to another building's window, still puts the button back.
    m_lifted.put_all_back();
    for (const widget& sun : m_suns)
        sun.cancel_animation();
}

} // namespace city::new_year
