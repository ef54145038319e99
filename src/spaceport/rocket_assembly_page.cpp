/*
 * Draws and drives the assembly factory's window page for whichever chain m_chain describes.
 * update_data is the centre: it resets the page's members, find_all_parts derives the state, the
 * contract and the parts from the factory, and fill_cells, fill_rocket_widget and update_timer
 * then draw from those members in that order. on_timer steps the countdown between refreshes and
 * reloads the page once the factory's state has moved on. The button handlers look the factory up
 * again through get_object and hand the work to load_contract, force_contract, pick_product or the
 * barn sale command.
 */
#include "spaceport/rocket_assembly_page.h"

#include "boosters/boosters_utils.h"
#include "core/sell_barn.h"
#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/boosters/boosted_factory.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/scene/scene_view.h"
#include "engine/scene/scriptable_game_object.h"
#include "engine/ui/dialogs.h"
#include "spaceport/spaceport_utils.h"

namespace city::spaceport {
namespace {

constexpr int cell_count = 4;
// get_missions addresses the widgets as mission_1 to mission_3, so a larger value needs matching
// widgets in the rocket block.
constexpr int mission_count = 3;
constexpr std::string_view page_layout = "spaceport_rocket_assembly_page";
constexpr std::string_view cell_layout = "spaceport_rocket_assembly_cell";

} // namespace

// Joins the chain's event prefix and the step with a colon: a prefix "x" and "put_rocket_contract"
// give "x:put_rocket_contract".
std::string rocket_assembly_page::event(std::string_view what) const
{
    return std::string(m_chain.assembly_event) + ":" + std::string(what);
}

void rocket_assembly_page::on_init_page()
{
    if (!get_object())
        return;
    // A missing manager is logged but does not stop the page: read_work then falls back on the
    // factory's plain process end.
    m_boosters_manager = boosters::boosters_utils::get_boosters_manager();
    if (!m_boosters_manager)
        errlog("[ {}::on_init_page ] no boosters manager", m_chain.assembly_page);
    hide_frame_balance();
    // The layout and its cells have to exist before update_data, which looks up children by name
    // and fills m_cells.
    load_content(page_layout);
    create_cells(cell_count, cell_layout);
    forget_counted_work();
    update_data();
    tutorial().fire_event(std::string(m_chain.assembly_page) + ":show", 1);
}

bool rocket_assembly_page::on_end_dialog()
{
    stop_progress();
    return true;
}

void rocket_assembly_page::on_end_page()
{
    stop_progress();
}

// Rebuilds the whole page from the factory's present state. It runs at opening, after a sale and
// when update_timer sees a change of state, so nothing drawn earlier may be relied on to survive.
void rocket_assembly_page::update_data()
{
    const game_object* object = get_object();
    if (!view() || !object)
        return;
    // Everything find_all_parts and fill_rocket_widget may leave unset is reset first. An emptied
    // m_timer_label, for one, makes update_timer stop before it draws a time for a rocket that is
    // not being built.
    m_target_contract = nullptr;
    m_parts_in_barn.clear();
    m_need_parts.clear();
    m_state = not_all_part_build;
    m_timer_label = {};
    m_timer_acceleration = 1;
    step_without_work();

    if (!find_all_parts(*object))
        return errlog("[{}] not found train animation route", m_chain.assembly_page);
    // The cells need m_state from find_all_parts to decide about selling, and the timer needs the
    // label and the counted work that fill_rocket_widget sets.
    fill_cells();
    fill_rocket_widget(*object);
    // This cannot recurse back into update_data: find_all_parts has just stored the factory's
    // state in m_object_state, and update_timer reloads only when the two differ.
    update_timer();

    m_progress = progress_widget(find_child("progress_widget"));
    // The full length shrinks with the booster, so a stage length of 600 at speed 2 is drawn as
    // 300. An unknown contract has no length, hence the bar is hidden then too.
    if (m_state == rocket_is_being_built && m_target_contract)
        start_animation_progress(game().time_left(object->process_end),
            to_whole(static_cast<double>(m_target_contract->stage_length) / m_timer_acceleration));
    else
        find_child("progress_contener_widget").hide();
}

// Collects the slots, the parts and the contract for the current state. False means the factory
// has no route, and the caller then draws nothing.
bool rocket_assembly_page::find_all_parts(const game_object& object)
{
    // The comparison needs the state of the previous refresh, so it has to come before
    // m_object_state is overwritten. The flag makes update_timer report the finished rocket to the
    // tutorial.
    if (tutorial().is_active() && object.object_state != m_object_state &&
        object.object_state == object_state_abandoned)
        m_is_need_tick_tutorial = true;
    m_object_state = object.object_state;

    const auto& route = object.info().facet<chain_factory_info>().train_animation_route;
    if (route.empty())
        return false;
    // The first station of the route is the assembly factory itself; its tag selects the slots and
    // completes the warning text's key.
    m_assembly_factory_tag = route.front();
    // Only addresses are kept, so the entries have to outlive this loop and stay in place until
    // the next refresh.
    for (const part_slot_entry& entry : get_need_parts_for_assembly_factory(m_chain, m_assembly_factory_tag))
        m_need_parts.push_back(&entry);

    // While the factory waits, the barn decides what is shown. Once the build has started, the
    // cells list what the running contract consumes instead of what is stored. In other object
    // states the page keeps not_all_part_build and no contract, as update_data set them.
    if (object.object_state == object_state_standby) {
        assembly_state found = get_space_rocket_assembly_state(object);
        m_state = found.state;
        m_parts_in_barn = std::move(found.parts);
        m_target_contract = found.contract;
    } else if (object.object_state == object_state_working || object.object_state == object_state_abandoned) {
        m_state = object.object_state == object_state_working ? rocket_is_being_built : rocket_built;
        m_target_contract = find_info(object.scripting_object().get_contract_id());
        if (m_target_contract)
            m_parts_in_barn = consumed_items(*m_target_contract);
    }
    return true;
}

// Pairs slots and cells by position and stops at the shorter list: five slots on four cells leave
// the fifth undrawn, and three slots leave the last cell as it was.
void rocket_assembly_page::fill_cells()
{
    const std::size_t filled = std::min(m_need_parts.size(), m_cells.size());
    for (std::size_t index = 0; index < filled; ++index) {
        const part_slot_entry& entry = *m_need_parts[index];
        fill_part_cell(m_cells[index], entry, part_in_slot(entry, m_parts_in_barn));
    }
}

// Matches on the part's first quest tag alone, so the order of its tags matters and a part without
// tags fills no slot. Where the list holds a part twice, the first is taken.
const object_info* rocket_assembly_page::part_in_slot(
    const part_slot_entry& entry, std::span<const object_info* const> parts)
{
    const auto found = std::ranges::find_if(parts, [&entry](const object_info* part) {
        return !part->quest_tags.empty() && part->quest_tags.front() == entry.get_part_tag();
    });
    return found == parts.end() ? nullptr : *found;
}

// Repeats the page's own rule without a page being open: a factory in standby, its barn parts, and
// the slot each of them fills. Factories are recognised by having the chain's assembly page among
// their scripts.
bool rocket_assembly_page::lists_for_sale(const chain_descriptor& chain, const object_info& part)
{
    for (const game_object* factory : game().get_field().get_objects_of_types([&chain](const object_info& info) {
             return std::ranges::any_of(
                 info.scripts.pages, [&chain](const auto& page) { return page.second == chain.assembly_page; });
         })) {
        // While the rocket is built, or waits to be picked, the cells sell nothing.
        const auto& route = factory->info().facet<chain_factory_info>().train_animation_route;
        if (factory->object_state != object_state_standby || route.empty())
            continue;
        const assembly_state found = get_space_rocket_assembly_state(*factory);
        for (const part_slot_entry& entry : get_need_parts_for_assembly_factory(chain, route.front()))
            if (part_in_slot(entry, found.parts) == &part)
                return true;
    }
    return false;
}

// Each branch sets both halves of the cell, because the same cell widget is filled again at every
// refresh and may have shown the other half before.
void rocket_assembly_page::fill_part_cell(const widget& cell, const part_slot_entry& entry, const object_info* part)
{
    if (!part) {
        cell.find_child("rocket_part_filled").hide();
        const widget empty = cell.find_child("rocket_part_empty").show();
        empty.find_child("rocket_name_label").set_caption(get_client_string(entry.get_slot_text()));
        lead_to_tagged_object(empty.find_child("build_button"), entry.get_factory_tag());
        return;
    }
    cell.find_child("rocket_part_empty").hide();
    const widget filled = cell.find_child("rocket_part_filled").show();
    filled.find_child("rocket_name_label").set_caption(part->description);
    filled.find_child("rocket_part_image").set_texture_name(part->shop_image_path);
    const widget sell = filled.find_child("sell_button");
    const widget part_button = filled.find_child("rocket_part_button");
    // The parts of a rocket under construction or finished are already used up, so they are shown
    // but cannot be sold.
    if (m_state == rocket_is_being_built || m_state == rocket_built) {
        sell.hide();
        part_button.set_disabled(true);
        return;
    }
    // The button and the part's picture start the same sale. The whole cell is captured because
    // sell_part_item finds both controls again through it.
    const auto sale = [this, cell, part] { sell_part_button_pressed(cell, part); };
    sell.show().set_action(sale);
    part_button.set_disabled(false).set_action(sale);
    show_coins_label(filled.find_child("sell_button_label"), "*CitySpacePortRocketAssemblySellPart",
        "Sell {coins_icon} {value}", part->cost_sell_game);
}

// Used for the two states without a buildable rocket. The factory's tag is appended to the key, so
// each assembly factory can have its own wording; without a tag no key can be formed and the label
// is cleared.
void rocket_assembly_page::show_warning_label() const
{
    const widget label = find_child("warning_label");
    if (m_assembly_factory_tag.empty())
        return void(label.set_caption(""));
    if (m_state == parts_for_more_than_one)
        label.set_caption(tr(std::string(m_chain.parts_for_more_than_one_key) + m_assembly_factory_tag,
            "Parts for more than one rocket"));
    else
        label.set_caption(
            tr(std::string(m_chain.need_more_parts_key) + m_assembly_factory_tag, "Need all rocket's parts"));
}

void rocket_assembly_page::fill_rocket_widget(const game_object& object)
{
    const widget block = find_child("rocket_assembly_widget");
    // Neither state has one definite rocket: either several contracts have parts stored, or none
    // is complete. The contract that find_all_parts found is then ignored.
    if (m_state == parts_for_more_than_one || m_state == not_all_part_build) {
        block.hide();
        return show_warning_label();
    }
    // A page read again after a refusal may have warned of missing parts before: the rocket needs no warning.
    find_child("warning_label").set_caption("");
    if (!m_target_contract) {
        // A building or finished factory whose contract the game does not know has no rocket to show.
        block.hide();
        return errlog("[{}::fill_rocket_widget] Cant find contract with id {}", m_chain.assembly_page,
            object.scripting_object().get_contract_id());
    }
    const chain_config* config = m_chain.config();
    const std::string& rocket_name = m_target_contract->facet<chain_contract>().produce_item;
    const rocket_config* rocket = config ? config->get_rocket(rocket_name) : nullptr;
    if (!block)
        return;
    block.show();
    block.find_child("rocket_name_label").set_caption(m_target_contract->description);
    block.find_child("rocket_image")
        .set_texture_name(ui_utils::get_device_texture_name("spacecraft_icon_" + rocket_name));
    // The coins belong to the contract that launches the rocket, not to the one that assembles it.
    // A missing config, rocket or reward shows as 0.
    const amount coins =
        rocket ? get_contract_coins_reward(m_chain, find_info(rocket->launch_contract)).value_or(0) : 0;
    show_coins_label(
        block.find_child("reward_coins_label"), "*CitySpacePortRewardCoinsValue", "{coins_icon} {value}", coins);
    get_missions(block, *m_target_contract);

    // All three state panels are hidden before one is shown, as the previous refresh may have left
    // another visible.
    for (const std::string_view tag :
        {"widget_ready_for_assembly", "widget_rocket_is_assembling", "widget_rocket_is_assembled"})
        block.find_child(tag).hide();
    const widget button = action_button();
    button.set_active(true);
    if (m_state == rocket_ready_for_build)
        return fill_ready_for_build();
    if (m_state == rocket_is_being_built)
        return fill_being_built(object, button);

    // Only rocket_built is left here, since the other four states have returned above.
    const widget assembled = block.find_child("widget_rocket_is_assembled").show();
    if (!m_chain.assembled_caption_key.empty())
        assembled.set_caption(tr(m_chain.assembled_caption_key, "Built"));
    find_child("assembly_button_label").set_caption(tr("*CitySpacePortRocketPrepareForLaunch", "Prepare for launch"));
    button.set_button_type(city_theme_button_type::none).set_action([this] { pick_contract(); });
}

// The label shows the price in coins, and the button loads the contract that find_all_parts
// settled on.
void rocket_assembly_page::fill_ready_for_build()
{
    const object_info& contract = *m_target_contract;
    find_child("widget_ready_for_assembly").show();
    show_coins_label(find_child("assembly_button_label"), "*CitySpacePortRocketBuild", "Build {coins_icon} {value}",
        contract.cost_buy_game);
    fill_put_button(contract, [this] { put_contract(); });
}

// Sets up what later steps read: the speed for the length of update_data's progress bar, the
// counted work for the countdown, and the two labels that update_timer writes the time and the
// force price to.
void rocket_assembly_page::fill_being_built(const game_object& object, const widget& button)
{
    find_child("widget_rocket_is_assembling").show();
    const work_reading work = read_work(object);
    m_timer_acceleration = work.speed;
    count_work(object, work.left, work.speed);
    m_timer_label = find_child("time_to_end");
    m_force_label = find_child("assembly_button_label");
    button.set_button_type(city_theme_button_type::none).set_action([this] { force_button_pressed(); });
}

// Gives the remaining work in milliseconds and the rate at which it passes. With 90.5 seconds left
// and a booster ratio of 2 the result is 90500 at speed 2.
conveyor::assembly_page::work_reading rocket_assembly_page::read_work(const game_object& object) const
{
    const double left = m_boosters_manager ? m_boosters_manager->get_object_remaning_time(object)
                                           : to_seconds(game().time_left(object.process_end));
    // Nothing left gives an empty reading, and the booster is not asked for.
    if (left <= 0)
        return {};
    const double ratio = get_boost(object).booster_ratio;
    // A ratio of zero or less counts as normal speed, because update_data divides the stage length
    // by this number.
    return {.left = to_whole(std::round(left * ms_per_second)), .speed = ratio > 0 ? ratio : 1};
}

// Draws the rocket's missions, a tick on completed ones and a success chance on the others.
void rocket_assembly_page::get_missions(const widget& rocket_block, const object_info& contract) const
{
    const chain_config* config = m_chain.config();
    const rocket_config* rocket = config ? config->get_rocket(contract.facet<chain_contract>().produce_item) : nullptr;
    if (!rocket)
        return errlog("[{}:get_missions] Cant find contract config", m_chain.assembly_page);
    int number = 0;
    for (const std::string& name : rocket->get_missions()) {
        const object_info* info = find_info(name);
        const mission_config* mission = config->get_mission(name);
        // An unknown mission is skipped before the number grows, so it leaves no gap: if the
        // second of three is unknown, the first and third use mission_1 and mission_2.
        if (!info || !mission)
            continue;
        if (++number > mission_count)
            break;
        const widget cell = rocket_block.find_child("mission_" + to_text(number));
        const bool completed = game().get_unlocker(name);
        cell.find_child("mission_image").set_texture_name(info->shop_image_path);
        cell.find_child("icon_compliete").set_visible(completed);
        cell.find_child("chance_accomplish_label")
            .set_visible(!completed)
            .set_caption(replace_fields(
                tr("*CitySpaceportMissionPercentValue", "{value}%"), {{"value", mission->get_percent()}}));
    }
}

void rocket_assembly_page::on_timer(millis tick)
{
    if (!view()) {
        warnlog("[{}:on_timer] Warning! Invalid page", m_chain.assembly_page);
        return;
    }
    if (step_countdown(tick))
        update_timer();
}

// Brings the drawn time and price up to date, or reloads the page when the factory has changed
// state. Called by on_timer when the countdown has moved, and at the end of each complete refresh.
void rocket_assembly_page::update_timer()
{
    // The flag is cleared only when the tutorial accepts the event, so a refused one is sent again
    // at the next update.
    if (m_is_need_tick_tutorial && tutorial().fire_event(event("tick_rocket_contract"), 1))
        m_is_need_tick_tutorial = false;
    const game_object* object = get_object();
    if (!object)
        return;
    // During the tutorial a finished rocket reloads the page at once, even if the countdown still
    // has time left.
    if (tutorial().is_active() && object->object_state != m_object_state &&
        object->object_state == object_state_abandoned)
        return update_data();
    if (!m_timer_label)
        return;
    if (countdown().left() > 0) {
        m_timer_label.set_time(seconds_left_drawn());
        update_force_cost();
    } else if (object->object_state != m_object_state && !m_progress) {
        update_data();
    }
}

std::optional<amount> rocket_assembly_page::force_price(
    const game_object& object, std::string_view log_name, bool as_drawn) const
{
    if (!find_info(object.scripting_object().get_contract_id())) {
        errlog("[{}] contract_info is nill", log_name);
        return std::nullopt;
    }
    // What the force command takes: the work left at normal speed. The boosters manager's seconds left are that work
    // only while the booster runs; once it has ended and until its expiry is processed, they would show less.
    return as_drawn ? drawn_force_price(object) : object.scripting_object().get_contract_force_cost();
}

void rocket_assembly_page::update_force_cost() const
{
    const game_object* object = get_object();
    // A price makes sense only for a running build; in any other state the label may already carry
    // the text of another action.
    if (!m_force_label || !object || object->object_state != object_state_working)
        return;
    if (const std::optional<amount> price = force_price(*object, "update_force_cost", true))
        show_accelerate_label(m_force_label, "*CitySpacePortRocketAccelerateBuilding", *price);
}

void rocket_assembly_page::put_contract()
{
    if (!m_target_contract)
        return errlog("[{}::put_contract] ERROR! contract_info is nil", m_chain.assembly_page);
    game_object* object = get_object();
    if (!object)
        return;
    // The callback carries a copy of the event's name and not the page, so it does not depend on
    // the page still being open.
    load_contract(
        *object, *m_target_contract, [event = event("put_rocket_contract")] { tutorial().fire_event(event, 1); });
}

// Asks for confirmation at the price the player sees, and passes a second function that works out
// the current one, since the remaining work goes on shrinking while the dialog is open.
void rocket_assembly_page::force_button_pressed()
{
    const game_object* object = get_object();
    if (!object)
        return errlog("[{}::on_force_button_pressed] ERROR! object is nil", m_chain.assembly_page);
    const std::optional<amount> price = force_price(*object, "force_button_pressed", true);
    if (!price)
        return;
    const auto price_now = guard_or(amount{0}, [this] {
        const game_object* forced = get_object();
        return forced ? force_price(*forced, "force_button_pressed").value_or(0) : 0;
    });
    ui_utils::show_buy_at_shown_price(*price, price_now, guard([this] { on_force_button_pressed(); }),
        guard([this] { update_force_cost(); }), tr("*CityBuyForceContractForTarvbucks", "force contract"));
}

// Runs after the confirmation, so the factory is fetched anew instead of being carried over from
// the press.
void rocket_assembly_page::on_force_button_pressed()
{
    const game_object* object = get_object();
    if (!object)
        return errlog("[{}::on_force_button_pressed] ERROR! object is nil", m_chain.assembly_page);
    force_contract(*object);
}

void rocket_assembly_page::pick_contract()
{
    game_object* object = get_object();
    if (!object)
        return;
    const object_type_id contract_id = object->scripting_object().get_contract_id();
    const object_info* contract = find_info(contract_id);
    if (!contract)
        return errlog("[{}:pick_contract] Cant find contract with id {}", m_chain.assembly_page, contract_id);
    // A contract that stores no production slot cannot be picked from here; the chain's locked
    // dialog explains this and the factory stays as it is.
    if (!contract->facet<chain_contract>().stores_production_slot())
        return void(show_dialog(m_chain.assembly_locked_dlg, object_dialog_params{object->id()}));
    pick_product(*object, [event = event("pick_rocket_contract")] {
        tutorial().fire_event(event, 1);
        framework().scene_view().get_tool_context().hide_bubble();
    });
}

void rocket_assembly_page::sell_part_button_pressed(const widget& cell, const object_info* part)
{
    if (!part)
        return errlog("[{}:sell_part_item] empty object info ", m_chain.assembly_page);
    framework().dialogs().show_confirm_sell_barn_item_dlg(part->type_name, guard([this, cell, part] {
        sell_part_item(cell, part);
        // The hook follows directly on sell_part_item and does not wait for the sale command's
        // callbacks.
        if (sell_rocket_hook)
            sell_rocket_hook();
    }));
}

// Sells one piece. Both controls are blocked while the command is under way, so a second tap
// cannot send it twice, and each of the two callbacks has to release them.
void rocket_assembly_page::sell_part_item(const widget& cell, const object_info* part)
{
    if (!part)
        return errlog("[{}:sell_part_item] empty object info ", m_chain.assembly_page);
    const widget sell = cell.find_child("sell_button");
    const widget part_button = cell.find_child("rocket_part_button");
    sell.set_active(false);
    part_button.set_disabled(true);
    const bool locks = m_chain.sale_locks_assembly_button;
    // On chains that ask for it, the build button is locked as well, because the part being sold
    // may be one that the build would consume.
    if (locks)
        lock_assembly_button();
    send_sell_barn_command(part->type_id, game().room_id, 1, guard([this, sell, part_button, locks] {
        // The page is redrawn from the reduced barn first; the factory's status image depends on
        // the same stored parts and is refreshed next, and only then are the controls released.
        update_data();
        if (const game_object* object = get_object())
            object->update_stanby_status_image();
        sell.set_active(true);
        part_button.set_disabled(false);
        if (locks)
            unlock_assembly_button();
    }),
        guard([this, sell, part_button, locks] {
            sell.set_active(true);
            part_button.set_disabled(false);
            if (locks)
                unlock_assembly_button();
        }));
}

} // namespace city::spaceport
