/*
 * Fills and runs the airballoon's popup, and the window that opens when the send button is
 * inactive. set_content reads the state, the first contract, the load and the capacity, then hands
 * them to helpers that dress the gauge, the countdown and the buttons. From then on on_timer works
 * out the time left as the trip time noted at the fill less the ticks counted since. Send, take
 * and force share one interface lock, so a second tap starts nothing while an earlier action holds
 * it.
 */
#include "events/workshops/new_year_airballoon_bubble.h"

#include "core/bubble_stack.h"
#include "core/city_utils.h"
#include "core/ui_utils.h"
#include "engine/commands/command.h"
#include "engine/commands/command_processor.h"
#include "engine/conveyor/conveyor_commands.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/scene/metro_style_dialog.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/workshops/new_year_airballoon.h"
#include "support/text.h"

namespace city::new_year {
namespace {

constexpr double section_spacing = 5;
constexpr std::string_view error_prefix = "[new_year_2020] [airballoon] ";
// The order here is the order in which the sections are stacked; a tag that the layout lacks is
// skipped.
constexpr std::array top_widget_tags = {"caption", "airballoon_widget", "time_widget", "separator", "snowflake_widget",
    "button_send", "button_force", "button_take"};

std::string device_icon(std::string_view name)
{
    return hdpi_texture_name(ui_utils::get_device_texture_name(name));
}

/// The airship's trip with `count` toys, as the send button puts it.
vorn_command load_command(const game_object& airballoon, const object_info& contract, amount count)
{
    // Both the dry run that enables the send button and the real send build their command here, so
    // the rules judge exactly what is later sent. A count of 40 travels as the text "40".
    vorn_command command = vorn_put_command(contract.type_name, airballoon.id(), game().room_id);
    command.add_param("resources_to_send", std::to_string(count));
    return command;
}

/// The quest tag of the object that the lock-put window shows; "" when the configuration names none.
std::string lock_fast_move_object()
{
    // A missing manager and a missing setting both end as an empty string, so the caller has one
    // case to pass on.
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    const auto tag = manager ? manager->get_airbaloon_lock_fast_move_object() : std::nullopt;
    return tag ? std::string(*tag) : "";
}

} // namespace

// The layout has to be loaded first, since every later step looks up its widgets. Without an
// object the popup stays as laid out.
void new_year_airballoon_bubble::set_content()
{
    load_content(name);
    const game_object* object = get_object();
    if (!object)
        return;
    const object_info& info = object->info();
    const vorn_object_state state = object->object_state;
    // Only a running trip has time to count; in the other states the countdown starts from 0.
    m_process_end = state == object_state_working ? to_seconds(object->time_left()) : 0;
    bubble_stack stack(view(), section_spacing);
    for (const char* tag : top_widget_tags)
        if (const widget found = view().find_child(tag))
            stack.add(found);

    child("caption").set_caption(info.description);
    const object_info* contract = airballoon_figures::first_contract(info);
    // The contract supplies the icon names and the force button needs one too, so without it both
    // steps are skipped while the rest is still filled.
    if (contract)
        init_resources_icons(*contract);
    else
        errlog("[init_resources_icons] object.object_info:get_contracts() <= 0");

    const amount capacity = airballoon_figures::capacity();
    const amount loaded = airballoon_figures::loaded(info);
    update_airballoon_widget(*object, loaded, capacity);

    // In standby the toys are still in the contract's resource. Once the trip has begun, and until
    // the rewards are taken, the figure is the quantity that was sent; any other state shows 0.
    const amount count = state == object_state_standby ? loaded
        : state == object_state_working || state == object_state_abandoned
        ? city_room_resource_factory_base::quantity_sent(*object)
        : 0;
    child("snowflake_widget").child("label_snowflake_count").set_caption(std::to_string(count));

    // The timer widget must be looked up before update_timer, which writes the time into it.
    m_timer = child("time_widget").child("timer");
    update_timer(*object);
    fill_send(*object, loaded);

    const widget improve = child("button_improve").set_action([this] {
        if (const game_object* shown = get_object())
            show_metro_style_dialog(*shown, "materials_only");
    });
    improve.show();
    // The improve button keeps its place only while the object is also a building site in
    // production.
    if (!object->scripting_object().is_buildsite_produce())
        stack.remove(improve);

    child("button_take").set_visible(state == object_state_abandoned).set_action([this] {
        if (m_lock_interface)
            return;
        // The lock is not released in this handler; set_lock_interface is the way for other code
        // to clear it.
        m_lock_interface = true;
        use_action(action_pick, create_action_params());
    });
    // fill_force uses the object without a null check, relying on the one made at the top of this
    // method.
    if (contract)
        fill_force();
}

void new_year_airballoon_bubble::init_resources_icons(const object_info& contract) const
{
    const auto& options = contract.facet<room_resource_contract_info>().popup_options;
    const auto icon = [&options](std::string_view key) {
        // A key that the contract's options lack falls back to an empty name instead of
        // dereferencing the end iterator.
        const auto found = options.find(key);
        return device_icon(found == options.end() ? "" : found->second);
    };
    child("icon_airballoon").set_texture_name(icon("accumulate_icon"));
    child("icon_snowflake").set_texture_name(icon("production_icon"));
}

void new_year_airballoon_bubble::update_airballoon_widget(
    const game_object& object, amount loaded, amount capacity) const
{
    const widget gauge = child("airballoon_widget");
    // A negative load or a capacity of 0, which is also what a missing manager gives, leaves the
    // gauge as laid out: there is no range to draw.
    if (loaded < 0 || capacity <= 0) {
        errlog("[update_airballoon_widget] count < 0 or capacity <= 0");
        return;
    }
    // The bar and the label share the capped figure: with 120 loaded and a capacity of 100, both
    // show 100.
    const amount shown = std::min(loaded, capacity);
    const widget background = gauge.child("progress_bg");
    background.child("progress_bar").set_range(0, static_cast<double>(capacity)).set_pos(static_cast<double>(shown));
    const widget label = background.child("progress_label");
    const format_service& numbers = framework().formats();
    // The placeholders are replaced in the label's own caption, so this works once per loaded
    // layout; a second call would find no {value1} or {value2} to fill.
    label.set_caption(replace_all(replace_all(label.caption(), "{value1}", numbers.format_digit_compact(shown)),
        "{value2}", numbers.format_digit_compact(capacity)));
    // Each state has its own look: the bar in standby, no airballoon icon during the trip, and the
    // ready label once the rewards wait.
    background.set_visible(object.object_state == object_state_standby);
    gauge.child("icon_airballoon").set_visible(object.object_state != object_state_working);
    gauge.child("label_status_ready").set_visible(object.object_state == object_state_abandoned);
}

void new_year_airballoon_bubble::update_timer(const game_object& object) const
{
    const bool working = object.object_state == object_state_working;
    child("time_widget").set_visible(working);
    // With 90 seconds noted at the fill and 30 ticks since, the timer shows 60. Past the end it is
    // held at 0 rather than going negative.
    if (working)
        m_timer.set_time(std::max(m_process_end - static_cast<double>(m_ticks_from_start), 0.0));
}

void new_year_airballoon_bubble::fill_send(const game_object& object, amount loaded)
{
    const bool standby = object.object_state == object_state_standby;
    const widget send = child("button_send").set_visible(standby);
    // The send carries the whole load: in standby the put's rules say whether they take that load now.
    const object_info* contract = airballoon_figures::first_contract(object.info());
    // Outside standby the button is hidden, so the dry run is skipped there. In standby it needs
    // both a contract and a put that would be accepted.
    send.set_active(
        !standby || (contract && framework().cmd_processor().dry_run(load_command(object, *contract, loaded))));
    // The object's id is captured by value, so opening the window does not depend on this popup.
    send.set_unactive_action([id = object.id()] {
        show_dialog(new_year2020_airballoon_lock_put_info::name,
            airballoon_lock_put_params{.object = id, .fast_move_object = lock_fast_move_object()});
    });
    // The load is captured when the popup is filled, so the tap sends the count that the dry run
    // judged, even if the resource has changed since.
    send.set_action([this, loaded] {
        if (m_lock_interface)
            return;
        m_lock_interface = true;
        const game_object* shown = get_object();
        const object_info* contract = shown ? airballoon_figures::first_contract(shown->info()) : nullptr;
        if (!contract) {
            // No command will follow, so no callback would release the lock; it has to be undone
            // here.
            m_lock_interface = false;
            errlog("{}Contracts count < 0 ", error_prefix);
            return;
        }
        send_load(*contract, loaded);
    });
}

void new_year_airballoon_bubble::send_load(const object_info& contract, amount count)
{
    const game_object* object = get_object();
    if (!object)
        return;
    vorn_command command = load_command(*object, contract, count);
    // The same release is attached to success and to failure, since a refused command would
    // otherwise leave the popup's buttons locked.
    const callback release = guard([this] { m_lock_interface = false; });
    command.append_complete_callback(release).append_error_callback(release);
    schedule(std::move(command));
}

void new_year_airballoon_bubble::fill_force()
{
    const game_object* object = get_object();
    const widget force = child("button_force").set_visible(object->object_state == object_state_working);
    // Showing the price also records it; the tap below compares the current price with this record
    // through holds.
    m_force_price.show(force.child("label_speed_up"), *object);
    force.set_action([this] {
        // The tap takes at most the price shown: where a state has raised it since, the player sees the new one first,
        // with the countdown taken up again from the trip's time left.
        const game_object* forced = get_object();
        if (!forced)
            return;
        if (!m_force_price.holds(*forced)) {
            // These two change together: the time left is counted from now, so ticks kept from
            // before would be subtracted a second time.
            m_process_end = to_seconds(forced->time_left());
            m_ticks_from_start = 0;
            return;
        }
        // The force's rules say whether the tarvbucks pay for it now; short of them, the shop's window opens.
        if (!ask_force(*forced) || m_lock_interface)
            return;
        m_lock_interface = true;
        use_action(action_force_contract, create_action_params());
    });
}

void new_year_airballoon_bubble::on_timer(millis tick)
{
    // The frame tick is reduced to one step per due interval; the steps are then subtracted from
    // seconds, so each must stand for one second.
    if (!m_seconds.is_due(tick))
        return;
    ++m_ticks_from_start;

    const game_object* object = get_object();
    // The timer widget is empty until set_content has found it, and ticks before that have nothing
    // to update.
    if (m_timer) {
        const double time_to_end = m_process_end - static_cast<double>(m_ticks_from_start);
        if (time_to_end >= 0) {
            m_timer.set_time(time_to_end);
            // On each whole minute the label shows again what the force takes now.
            const object_info* running = object ? find_info(object->scripting_object().get_contract_id()) : nullptr;
            const double whole = std::floor(time_to_end);
            // The label is renewed when the time left is a multiple of 60, 0 included: 125 seconds
            // less 5 ticks gives 120 and renews it, 119 does not. Each renewal also moves the
            // price that a tap is checked against.
            if (whole == time_to_end && std::fmod(whole, 60) == 0 && object &&
                object->object_state == object_state_working && running)
                m_force_price.show(child("button_force").child("label_speed_up"), *object);
        } else {
            m_timer.hide();
        }
    }
    // The state is read afresh on every counted tick, so the time section disappears once the
    // object is no longer working, whatever the local countdown says.
    if (object)
        update_timer(*object);
}

void new_year2020_airballoon_lock_put_info::on_init_dialog()
{
    host().set_theme_flags(theme_flag_close).set_bevel_type(lumo_bevel_type_none);
    load_content(name);
    constexpr std::string_view prefix = "[new_year2020_airballoon_lock_put_info] ";
    // Both parameters are required. If either is unset, the error is logged and the OK button gets
    // no action.
    if (!object) {
        errlog("{}object is nil", prefix);
        return;
    }
    if (!fast_move_object) {
        errlog("{}fast move object name is nil", prefix);
        return;
    }
    child("ok_button").set_action([this] { on_ok(); });
}

void new_year2020_airballoon_lock_put_info::on_ok() const
{
    // The tag can be dereferenced because on_init_dialog attaches this handler only after checking
    // it. When the search finds an object, the modal windows are closed before the view moves to
    // it; when it finds none, this window just closes.
    if (const auto found = city_utils::fast_move_logic("", *fast_move_object)) {
        framework().windows().close_all_modals();
        framework().scene_view().focus_on_object(found->game_object, true);
    }
    close();
}

void register_new_year_airballoon_bubble(engine& host)
{
    // Each class is registered under the same name constant that its load_content uses, and
    // show_dialog finds the lock window by that name too.
    host.modules().add<new_year_airballoon_bubble>(new_year_airballoon_bubble::name);
    host.modules().add<new_year2020_airballoon_lock_put_info>(new_year2020_airballoon_lock_put_info::name);
}

} // namespace city::new_year
