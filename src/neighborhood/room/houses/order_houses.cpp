/*
 * Gives the two clan order houses their behaviour on the field and fills the bubble that leads
 * into their window. Both houses open the same window script, but the port's house also lets
 * finished contracts be picked on the field. For such a pick, local_proc_pick checks the request,
 * changes the local state and fires the quest events, while the success callback shows tooltips
 * and the product's flight. The bubble's buttons use the show action with a page name, which
 * chooses the tab. It shrinks when the house has nothing to upgrade.
 */
#include "neighborhood/room/houses/order_houses.h"

#include "core/city_utils.h"
#include "engine/commands/local_state.h"
#include "engine/conveyor/contract_queue.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/model/type_build.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/windows.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "neighborhood/records/neighborhood_dialogs.h"
#include "ui_common/conveyor/conveyor_line.h"

namespace city::neighborhood {
namespace {

constexpr int order_cells = 8;
// Each cell has one drawing per status, named by cell number and status, such as "cell_1_empty" or
// "cell_8_locked". The words are part of those names and have to match the house's drawings.
constexpr std::array cell_statuses = {"empty", "normal", "busy", "locked"};
constexpr double bubble_gap = 3;

// Logs the reason and returns false, so that local_proc_pick can refuse in a single return
// statement.
bool pick_fails(std::string_view reason)
{
    vrblog("neighborhood", "[neighborhood_port_orders_house:local_proc_pick] {}", reason);
    return false;
}

} // namespace

// The administration's house.

std::string neighborhood_administration_orders_house::get_metro_style_script()
{
    return std::string(city_clans_metro_style_dlg);
}

std::string neighborhood_administration_orders_house::get_status_image_path_impl(int /*subobject*/)
{
    return hdpi_texture_name("clans_icon_status_shield");
}

vorn_action neighborhood_administration_orders_house::get_default_action(vorn_action_params* /*params*/)
{
    return action_show_metro_style;
}

bool neighborhood_administration_orders_house::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = std::string(neighborhood_administration_orders_house_bubble);
    return true;
}

void neighborhood_administration_orders_house::set_default_drawing_table()
{
    // Houses with another generated quest type keep their drawing table as it is.
    if (info().facet<neighborhood_order_house_info>().generated_quest_type != "generated_quest_order")
        return;
    game_object& house = native();
    // Cells are numbered from 1 in the drawing names. Eight cells with four statuses make 32
    // drawings, all switched off here, so that a status left from before cannot show beside the
    // one switched on later.
    for (int cell = 1; cell <= order_cells; ++cell)
        for (const std::string_view status : cell_statuses)
            house.set_drawing_enabled(fmt::format("cell_{}_{}", cell, status), false);
}

// The port's house.

std::string neighborhood_port_orders_house::get_metro_style_script()
{
    return std::string(city_clans_metro_style_dlg);
}

std::string neighborhood_port_orders_house::get_status_image_path_impl(int /*subobject*/)
{
    return hdpi_texture_name("clans_icon_status_materials");
}

vorn_action neighborhood_port_orders_house::get_default_action(vorn_action_params* /*params*/)
{
    // In the abandoned state a click picks; in any other state it opens the window.
    return native().object_state == object_state_abandoned ? action_pick : action_show_metro_style;
}

bool neighborhood_port_orders_house::fill_bubble_content_me(bubble_descriptor& bubble)
{
    bubble.lua_script_name = std::string(neighborhood_port_orders_house_bubble);
    return true;
}

callback neighborhood_port_orders_house::get_action_succes_callback2(
    vorn_action action, const vorn_command& /*command*/, game_object& object)
{
    // The contract's id is read now and stored in the callback, because local_proc_pick takes a
    // picked contract out of the queue and a later look could find another one in front. An empty
    // queue or another action gets an empty callback.
    const contract_list queue = get_contract_queue(object);
    if (action != action_pick || queue.empty())
        return {};
    const object_type_id contract = queue.front().id;
    return guard([this, contract] { action_pick_succes_callback(contract); });
}

void neighborhood_port_orders_house::action_pick_succes_callback(object_type_id contract_id)
{
    const auto picked = conveyor::with_product(find_info(contract_id));
    // Without a known contract and product there is nothing to name or to draw, so the effects are
    // left out.
    if (!picked)
        return;
    native().set_tooltips(pick_tooltips(picked->contract, picked->product));
    m_flight.fly(native(), {picked->product.shop_image_path});
}

bool neighborhood_port_orders_house::local_proc_pick(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    // All the checks come before the first change, so a refused pick leaves the state as it was.
    // Keep new checks above the drop rolls.
    game_object* house = state.get_game_object_by_id(params.find_integer("item_id").value_or(0));
    if (!house)
        return pick_fails("no object");
    contract_list queue = get_contract_queue(*house);
    const std::optional<std::int64_t> index = params.find_integer("index");
    // For a queue of three contracts the indices 0 to 2 pass, while a missing index, -1 and 3 are
    // refused. The size is cast to a signed type so that both sides of the comparison are signed.
    if (!index || *index < 0 || *index >= static_cast<std::int64_t>(queue.size()))
        return pick_fails("wrong index");
    const queued_contract picked = queue[*index];
    if (picked.state != queue_contract_state::ready)
        return pick_fails("the contract is not ready");
    const object_info_provider& infos = services.get_object_info_provider();
    const object_info* contract = infos.get_object_info_by_type_id(picked.id);
    // The contract names its product by type name, not by id. A missing contract gives a null
    // product, so one test covers both lookups.
    const object_info* product = contract ? infos.get_object_info_by_type_name(contract->produce_model) : nullptr;
    if (!product)
        return pick_fails("no contract or product info");

    if (const drop_rolls& rolls = contract->get_drop_action_rolls("pick"); !rolls.empty())
        apply_rolls(rolls, state, services);
    // The queue is edited locally and takes effect on the house through set_contract_queue.
    // Erasing moves later contracts down by one, so an index taken before the pick no longer fits
    // them.
    queue.erase(queue.begin() + *index);
    set_contract_queue(*house, std::move(queue));
    // The contract's tags come first, then the product's, and duplicates are kept: contract tags
    // {a} and product tags {a, b} fire "a:pick" twice and "b:pick" once, each to both the tutorial
    // and the quests.
    std::vector<std::string> tags = contract->quest_tags;
    tags.insert(tags.end(), product->quest_tags.begin(), product->quest_tags.end());
    for (const std::string& tag : tags) {
        framework().tutorial().fire_event(tag + ":pick", 1);
        framework().quests_processor().fire_event(tag + ":pick", 1);
    }
    // The event for the house's own superclass goes to the quests alone, not to the tutorial.
    if (const object_info* own = infos.get_object_info_by_type_id(house->info().type_id))
        framework().quests_processor().fire_event(own->superclass_name + ":pick", 1);
    state.update_modify_flag(vorn_country_update_flag_field);
    state.update_modify_flag(vorn_city_update_flag_country);
    // Comes after the drop rolls and the queue change, so the level is worked out from the state
    // they leave.
    services.get_objects_checks().update_level(state);
    return true;
}

// The houses' bubbles.

void order_house_bubble::set_content()
{
    load_content(m_look.layout);
    const game_object* house = get_object();
    if (!house)
        return;
    const object_info& info = house->info();
    // Widgets are registered before the upgrade button is dealt with, since a correction moves
    // only those already in the list.
    push_widget(child("caption").set_caption(info.description));
    const widget orders = child("orders");
    if (m_look.needs_slots) {
        const order_slots_manager* slots = framework().find_component<order_slots_manager>();
        if (!slots)
            return;
        // The slots are looked up by the house's id as text. A house they do not know loses its
        // orders button, which then is not registered either.
        if (!slots->get_orders_by_item(std::to_string(house->id())))
            orders.hide();
        else
            push_widget(orders);
    } else
        push_widget(orders);
    orders.set_action([this] { open_tab("build"); });

    const widget upgrade = child("upgrade");
    // A type that produces nothing has no next stage, so the button goes and the bubble closes the
    // gap.
    if (info.produce.empty()) {
        upgrade.hide();
        vertical_size_correction(upgrade, false);
    }
    upgrade.set_action([this] { open_tab("apply"); });
    const bool constraction = get_type_build(info) == vorn_type_building::constraction;
    // "Build" appears only for a construction type that is not being improved; the other three
    // combinations read "Improve".
    upgrade.child("upgrade_label")
        .set_caption(!house->scripting_object().is_improve() && constraction ? tr("*BuildingСonstruction", "Build")
                                                                             : tr("*BuildingUpgrade", "Improve"));
}

void order_house_bubble::open_tab(std::string_view page) const
{
    vorn_action_params params = create_action_params();
    // The page travels in str_value: "build" for the orders tab and "apply" for the upgrades tab.
    params.str_value = std::string(page);
    use_action(action_show_metro_style, params);
}

void order_house_bubble::vertical_size_correction(const widget& target, bool insert)
{
    // Counts the height taken away, so removal is positive. A button 30 high with the gap of 3
    // gives 33: the bubble becomes 33 lower and the registered widgets move by -33. Inserting
    // gives -33, and both steps reverse.
    const double correction = (target.rect().height + bubble_gap) * (insert ? -1 : 1);
    view().set_height(view().rect().height - correction);
    for (const widget& top : m_top_widgets)
        top.move_by({0, -correction});
}

} // namespace city::neighborhood
