/*
 * Fills three small windows around the cargo industry: the resources that a contract lacks, the
 * bubble over a waiting ship and a pictured explanation. The first two read the game's state when
 * they open and again when the country's state changes, so their numbers and their very presence
 * follow it. The bubble also counts down by itself and takes its price from ship_force_cost, the
 * same function that the force command charges by.
 */
#include "industry/cargo/cargo_side_windows.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/strings.h"
#include "industry/cargo/cargo_ship_cmds.h"
#include "industry/cargo/industrial_buy_resource_dlg.h"
#include "industry/cargo/industrial_complex_utils.h"
#include "ui_common/info_dlg_params.h"
#include "ui_common/price_labels.h"

#include <cmath>

namespace city::industry {
namespace {

// The window has the cells resource_1 and resource_2; a longer list is not shown in part but left
// unfilled.
constexpr int most_listed_resources = 2;

} // namespace

void not_enought_resources::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close);
    load_content(not_enought_resources_name);
    const int count = static_cast<int>(resources.size());
    // The window stays open as loaded, and m_filled stays false, so later changes of state leave
    // it alone.
    if (count == 0 || count > most_listed_resources)
        return;
    if (count == 1) {
        const widget first = child("resource_1");
        // Centres the only cell: in a view 400 wide, a cell of 120 goes to 140.
        first.set_position({(view().rect().width - first.rect().width) / 2, first.rect().y});
        child("resource_2").hide();
    }
    if (!find_info(contract_name))
        return errlog("[not_enought_resources:on_init_dialog] error: can't get object info for {}", contract_name);
    fill_cells();
    // Set after the first filling. From then on notify_callback refreshes the cells, and an
    // unknown resource is no longer logged at each refresh.
    m_filled = true;
}

void not_enought_resources::notify_callback(const notification& event)
{
    // A refusal, a command run again or a change from outside that moves the stock moves what is missing.
    if (event.is(events::country_state_changed) && m_filled)
        fill_cells();
}

void not_enought_resources::fill_cells() const
{
    const object_info* contract = find_info(contract_name);
    if (!contract)
        return;
    const int count = static_cast<int>(resources.size());
    for (int number = 1; number <= count; ++number) {
        // The widgets are numbered from 1, the list from 0.
        const std::string& name = resources[number - 1];
        const object_info* resource = find_info(name);
        if (!resource) {
            if (!m_filled)
                warnlog("[not_enought_resources:on_init_dialog] no object info for {}", name);
            // One unknown resource does not keep the other from being filled.
            continue;
        }
        // Only the size of the "put" value counts, not its sign: -8 with 3 in stock shows 5 as
        // missing.
        const amount needed = std::abs(misc_functions::get_object_states_value(*contract, "put", name));
        fill_resource_cell(
            child(fmt::format("resource_{}", number)), *resource, needed - game().get_resource(resource->type_name));
        // The name is copied into the action, and the building is looked up at the tap, so one
        // built or removed meanwhile is taken into account. Without a building the id passed on is
        // 0.
        child(fmt::format("action_button_{}", number)).set_action([name] {
            const game_object* building = get_factory_by_resource(name);
            go_to_building(building ? building->id() : 0);
        });
    }
}

void ship_waiting_bubble::set_content()
{
    load_content("ship_waiting_bubble");
    const game_object* ship = get_object();
    if (!ship)
        return;
    // The time left is read once here; on_timer then counts it down.
    m_countdown.start(game().time_left(ship->process_end));
    const widget timer_widget = child("timer_widget");
    m_timer = timer_widget.child("timer").set_time(m_countdown.seconds_left());
    timer_widget.show();
    set_force_label();
    child("force").show().set_action([this] { on_force_pressed(); });
}

void ship_waiting_bubble::notify_callback(const notification& event)
{
    // A refusal that takes the ship's departure or change back, or a change from outside, can end its wait: the bubble
    // goes with it rather than count down and offer a force for a ship that is loading again.
    const game_object* ship = get_object();
    if (event.is(events::country_state_changed) && ship && ship->object_state != object_state_abandoned &&
        ship->object_state != object_state_dirty)
        hide_bubble();
}

// Acts only when the countdown reports a step. At the end the bubble goes before a new price is
// worked out.
void ship_waiting_bubble::on_timer(millis tick)
{
    if (!get_object() || !m_countdown.step(tick))
        return;
    m_timer.set_time(m_countdown.seconds_left());
    if (m_countdown.left() <= 0)
        return hide_bubble();
    set_force_label();
}

// Called again at each step, since the price follows the time left.
void ship_waiting_bubble::set_force_label() const
{
    const game_object* ship = get_object();
    if (!ship)
        return;
    show_force_price(child("force").child("force_label"), ship_force_cost(*ship), "Force  {tb_icon}{value}");
}

// Asks for the price on the label and then sends the force. The callbacks keep the ship's id, not
// its pointer, and look it up again, because the ship can change or vanish while the question is
// open.
void ship_waiting_bubble::on_force_pressed() const
{
    const game_object* ship = get_object();
    if (!ship)
        return;
    // A force accepted after the wait has run out is still sent: the command decides.
    const object_id id = ship->id();
    // The price shown comes first, and the function after it gives the price anew, or 0 once the
    // ship is gone.
    ui_utils::show_buy_at_shown_price(ship_force_cost(*ship),
        [id] {
            const game_object* forced = find_object(id);
            return forced ? ship_force_cost(*forced) : 0;
        },
        [id, hide = guard([this] { hide_bubble(); })] {
            // The force needs only the id; the bubble itself is touched only through the guarded
            // hide, which is called even if the ship is gone.
            conlog("[ship_waiting_bubble::on_force_button_pressed]");
            if (const game_object* forced = find_object(id))
                industrial_complex_utils::force_ship(*forced);
            hide();
        },
        guard([this] { set_force_label(); }), ship->info().description);
}

void show_industrial_factory_info_dlg::info_button_action_callback(int)
{
    show_dialog(info_dlg_3_cells,
        info_dlg_params{tr("*CityIndustrialRecyclingInfoCaption", "Recycling"),
            {{"*CityIndustrialRecyclingInfoCell0", "Mining resources", "industrial_factory_info_1"},
                {"*CityIndustrialRecyclingInfoCell1", "Recycling resources", "industrial_factory_info_2"},
                {"*CityIndustrialRecyclingInfoCell2", "Implement products and make profit",
                    "industrial_factory_info_3"}},
            indicator_type_orange});
}

// These names are the ones the windows are opened by, and the first is shared with the header.
void register_cargo_side_windows(module_registry& modules)
{
    modules.add<not_enought_resources>(not_enought_resources_name);
    modules.add<ship_waiting_bubble>("ship_waiting_bubble");
    modules.add<show_industrial_factory_info_dlg>("show_industrial_factory_info_dlg");
}

} // namespace city::industry
