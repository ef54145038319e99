/*
 * Shows one cargo ship with its containers, rewards, countdown and send button, and turns taps
 * into the ship's commands. Almost everything passes through update_data, which reads the order,
 * derives the window's state from it and redraws the parts that depend on that state. A load
 * passes through two sets of container indices: m_loads_awaited until the server answers, then
 * m_closing while the doors shut. The state from before the animation is kept aside meanwhile and
 * put back when the last container has closed. The ship is held by id and looked up for each use,
 * as it can disappear while the window is open.
 */
#include "industry/cargo/city_industrial_ship_dlg.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/bounds.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/progress.h"
#include "engine/ui/windows.h"
#include "industry/cargo/industrial_complex_utils.h"
#include "support/containers.h"
#include "ui_common/info_dlg_params.h"

namespace city::industry {
namespace {

using namespace industrial_complex_utils;

constexpr std::string_view log_prefix = "[city_industrial_ship_dlg] ";
constexpr std::string_view license = "industrial_complex_license";
constexpr auto normal_look = city_theme_button_type::none;
constexpr auto grey_look = city_theme_button_type::gray_buy;
constexpr int ship_theme_flags = 34;
/// One step of a container's closing animation, in seconds.
constexpr double step = 0.04;
constexpr double coins_rise = 60;
constexpr millis waiting_progress_time = 1500;

// The cells of one device all have the same size, and set_layout_ship adds up these widths to
// place them.
constexpr rectangle phone_cell{0, 0, 75, 124};
constexpr rectangle tablet_cell{0, 0, 149, 168};

// Frame 1 is the open container; frames 2 to 5 are the steps of its closing.
std::string door_frame(int frame)
{
    return ui_utils::get_device_texture_name(fmt::format("industrial_container_doors_{}", frame));
}

// A reward that is not listed counts as 0.
amount reward_of(const item_amounts& rewards, std::string_view name)
{
    const auto found = rewards.find(name);
    return found == rewards.end() ? 0 : found->second;
}

} // namespace

// Looked up at each call and null once the ship is gone, so callers check it each time and do not
// keep it across a callback.
game_object* city_industrial_ship_dlg::ship() const
{
    return find_object(native_object);
}

// Null both for a missing ship and for an object that is no cargo ship, so one test covers the
// two.
const cargo_ship_state* city_industrial_ship_dlg::order() const
{
    const game_object* object = ship();
    return object ? object->facet<cargo_ship_state>() : nullptr;
}

// Opens on the ship and sets its order going: without an order it asks for one, and with an order
// that waits it activates it. A new order is not activated here but in notify_callback, once it
// has arrived.
void city_industrial_ship_dlg::on_init_dialog()
{
    const game_object* object = ship();
    const cargo_ship_state* ship_order = order();
    if (!ship_order) {
        errlog("{}[on_init_dialog] error: object is empty", log_prefix);
        return close();
    }
    // This window does not open over a window for sending materials that is already on the
    // desktop.
    if (ui_utils::is_on_desktop("city_send_material_dlg")) {
        errlog("{}[on_init_dialog] error: already opened", log_prefix);
        return close();
    }
    if (!ship_order->has_order)
        generate_shipping_resources(*object);
    else if (may_activate_ship(*object))
        activate_ship(*object);

    host().set_theme_flags(ship_theme_flags);
    load_content("city_industrial_ship_dlg");
    host().center_dialog();
    update_data();
}

void city_industrial_ship_dlg::on_post_init_dialog()
{
    find_child("info_button").set_action([this] { on_info_button_action(); });
}

// Handles two events: a change of the country's state, which only redraws, and the arrival of an
// order, which carries the ship's id as its value. Arrivals for other ships are passed over.
void city_industrial_ship_dlg::notify_callback(const notification& event)
{
    // The window follows the ship's order and the stock: a load or an activation refused or run again, or a change
    // from outside, redraws it. A closing container redraws at its end.
    if (event.is(events::country_state_changed)) {
        if (order())
            update_data();
        return;
    }
    if (!event.is(shipping_resources_event_complete) || event.value.as_integer() != native_object)
        return;
    const game_object* found = ship();
    if (!found)
        return;
    // The ship may have become another type while the window was open. The window was drawn for
    // the old one, so it closes and the view moves to the new ship. The name is empty until
    // update_data has run once, and then there is nothing to compare.
    if (found->info().type_name != m_type_name && !m_type_name.empty()) {
        framework().windows().close_all_modals();
        framework().scene_view().focus_on_object(*found, true);
        return;
    }
    // Activated before the redraw, so that the countdown and the cells below already show the ship
    // at work.
    if (order() && may_activate_ship(*found))
        activate_ship(*found);
    update_data();
}

void city_industrial_ship_dlg::on_timer(millis tick)
{
    if (m_countdown.is_due(tick))
        update_timer();
}

// Redraws the window from the order. The cells come first, since they give the counts that the
// state is derived from; rewards, layout and button come after it, since they read that state.
void city_industrial_ship_dlg::update_data()
{
    const game_object* object = ship();
    const cargo_ship_state* ship_order = order();
    if (!ship_order)
        return;
    m_type_name = object->info().type_name;

    const widget ocean = child("ocean_image");
    const rectangle cell_rect = framework().device().is_tablet ? tablet_cell : phone_cell;
    int loaded = 0;
    int closing = 0;
    // An order holds at most three containers: slots beyond them cannot be loaded and get no cell.
    const auto& all_slots = ship_order->get_slots();
    const auto slots = std::span(all_slots).first(std::min<std::size_t>(all_slots.size(), most_slots));
    for (std::size_t index = 0; index < slots.size(); ++index) {
        // Cells are made once and used again by later redraws. Their tags count from 1: index 0 is
        // contener_1.
        if (index >= m_conteners.size())
            m_conteners.push_back(ocean.create_child("city_industrial_ship_contener_cell", cell_rect)
                                      .set_rect(cell_rect)
                                      .set_tag(fmt::format("contener_{}", index + 1)));
        // A container that this window loads shows as it was until the server answers, and then closes its doors
        // to the end, whatever redraws the rest meanwhile.
        if (m_loads_awaited.contains(index))
            continue;
        if (m_closing.contains(index))
            closing += slots[index].ok > 0 ? 1 : 0;
        else
            fill_contener_data(m_conteners[index], slots[index]);
        loaded += slots[index].ok > 0 ? 1 : 0;
    }

    // The first match wins. No containers means that the order is still loading; full counts only
    // once no load is awaited; two loaded of three gives state_one_contener_fill.
    const auto derive = [&](int loaded_count, bool all_answered) {
        return slots.empty()                                ? state_loading_data
            : ship_order->is_fully_loaded() && all_answered ? state_all_conteners_fill
            : loaded_count > 0                              ? state_one_contener_fill
                                                            : state_all_conteners_empty;
    };
    // Containers whose load is awaited were skipped above and are not in loaded. With two loaded
    // and the third awaited the count is 2, so the button cannot offer to send before the answer.
    const ship_state derived = derive(loaded, m_loads_awaited.empty());
    // While a container closes the window keeps its animation's state; the refresh at its end brings the derived one.
    // The send button meanwhile reads as it did before the closing containers were answered, which a refusal that
    // lands meanwhile moves as it moves the rest.
    if (m_ship_state == state_animation_conteners) {
        m_previous_ship_state = derived;
        // Leaves out the containers that are closing now. For the first container of a ship this
        // is 1 - 1 = 0, so the button keeps its caption "Cancel" until the doors are shut; for the
        // second it is 2 - 1 = 1. Passing false keeps it from reading as full.
        m_state_before_closing = derive(loaded - closing, false);
    } else
        m_ship_state = derived;

    const item_amounts& rewards = ship_order->get_order_rewards();
    update_rewards(reward_of(rewards, license), reward_of(rewards, "exp"));
    set_layout_ship();
    update_send_button();
    update_timer();
}

// Draws a loaded container shut, or an open one with its resource, its count and the action that
// fits the stock.
void city_industrial_ship_dlg::fill_contener_data(const widget& cell, const shipping_slot& slot)
{
    if (slot.ok > 0)
        return change_contener_state(cell, false);
    change_contener_state(cell, true);
    const object_info* resource = find_info(slot.resource_id);
    if (!resource)
        return errlog(
            "[city_industrial_ship_dlg::fill_contener_data] ERROR! No object_info for object with type_id = {}",
            slot.resource_id);

    // Capped at the need, so a stock of 25 for a container of 10 reads 10/10 and not 25/10.
    const amount have = std::min(game().get_resource(resource->type_name), slot.quantity);
    cell.find_child("material_description").set_caption(resource->description);
    ui_utils::set_picture(cell.find_child("material_image"), resource->shop_image_path);
    const std::string coins = replace_fields(tr("*CityIndustrialShipCoinsAward", "+ {value}"),
        {{"value", framework().formats().format_digit_grouping(bounded_product(slot.quantity, pick_cost(*resource)))}});
    cell.find_child("coins_award_label").set_caption(coins);
    cell.find_child("animated_coins_award_label").set_caption(coins);
    cell.find_child("fill_count_label")
        .set_caption(
            replace_fields(tr("*CityIndustrialShipResourceRequirementCount", "{have_resource}/{need_resource}"),
                {{"have_resource", have}, {"need_resource", slot.quantity}}));

    // Chooses what a tap does. With 4 of 10 in stock it opens the buy window if the station is
    // built, and otherwise the window that leads to the missing building, under a grey button.
    // With 10 or more it loads at once, at price 0.
    callback fill;
    city_theme_button_type look = normal_look;
    if (have < slot.quantity && is_built_station(*resource)) {
        fill = [this, slot] {
            // The purchase comes back through the same on_fill_contener_action, but with an empty
            // cell, so no buttons are switched off there.
            show_dialog(buy_resource_dlg_name,
                industrial_buy_resource_params{slot, guard([this](const shipping_slot& bought, amount price) {
                                                   on_fill_contener_action(bought, price, {});
                                               })});
        };
    } else if (have < slot.quantity) {
        fill = [resource] { show_dialog(not_built_station_dlg_name, is_not_built_station_params{resource}); };
        look = grey_look;
    } else {
        fill = [this, slot, cell] { on_fill_contener_action(slot, 0, cell); };
    }
    // The stock may change while the ship is open: a tap acts on the count that the cell shows, and otherwise shows
    // the containers as they are now.
    const callback as_shown = [this, fill, type_name = resource->type_name, have, need = slot.quantity] {
        // Compares the capped counts, so only a change that the player can see stops the tap. With
        // a need of 10, a stock going from 12 to 11 still loads, while one going from 12 to 7
        // redraws the cell first.
        if (m_ship_state != state_animation_conteners && std::min(game().get_resource(type_name), need) != have)
            return update_data();
        fill();
    };
    cell.find_child("fill_button").set_action(as_shown).set_button_type(look);
    cell.find_child("cell_fill_button").set_action(as_shown);
}

// Switches a cell between open and shut. It also undoes what the closing animation leaves behind:
// container_info faded to 0 and the doors at their last frame. A container that opens again would
// otherwise show no text and half-shut doors.
void city_industrial_ship_dlg::change_contener_state(const widget& cell, bool is_open) const
{
    cell.find_child("open_container_image").set_visible(is_open);
    cell.find_child("container_info").set_visible(is_open).set_alpha(1);
    cell.find_child("doors").set_visible(is_open).set_texture_name(door_frame(1));
    cell.find_child("fill_container").set_visible(!is_open);
    cell.find_child("green_arrow").set_visible(!is_open);
}

// Both ways of loading meet here: straight from the stock with price 0 and the tapped cell, or
// after a purchase with its price and no cell. Nothing is sent while a container is closing.
void city_industrial_ship_dlg::on_fill_contener_action(const shipping_slot& slot, amount price, const widget& cell)
{
    if (m_ship_state == state_animation_conteners)
        return;
    const object_info* resource = find_info(slot.resource_id);
    if (!resource)
        return errlog(
            "[city_industrial_ship_dlg::on_fill_contener_action] ERROR! No object_info for object with type_id = {}",
            slot.resource_id);
    // The tutorial can hold back a resource; this is asked before anything is marked or sent.
    if (!tutorial().check_transport_tutorial_resource(
            resource->type_name, "mining_trains", transport_object_type::transit_object))
        return;
    const game_object* object = ship();
    if (!object)
        return;
    // One tap sends one load.
    if (cell) {
        cell.find_child("fill_button").set_action({});
        cell.find_child("cell_fill_button").set_action({});
    }
    const std::size_t index = static_cast<std::size_t>(slot.index);
    // Marked before the command goes out. A redraw that the command itself sets off then already
    // leaves this cell alone, where it would otherwise show the container shut without its
    // animation.
    m_loads_awaited.insert(index);
    resources_load(*object, slot, price, guard([this, index] {
        m_loads_awaited.erase(index);
        // Only the first of several closing containers saves the state. A second one would save
        // the animation's own state, and the window would never leave it.
        if (m_ship_state != state_animation_conteners)
            m_previous_ship_state = m_ship_state;
        // The animation comes before the update_data below, so that the container is already in
        // m_closing and the redraw does not shut it at once.
        show_close_contener_animation(index, [this, index] {
            // With two containers closing, the end of the first leaves the animation's state in
            // place; the end of the last puts back the saved one, and the redraw then brings it up
            // to date.
            m_closing.erase(index);
            if (m_closing.empty())
                m_ship_state = m_previous_ship_state;
            update_data();
        });
        update_data();
    }),
        guard([this, index] {
            // Refused: with the mark gone, the redraw fills the cell again and gives it back the
            // buttons that the tap had cleared.
            m_loads_awaited.erase(index);
            update_data();
        }));
}

// Shuts the doors of one container and then calls end_step. If the cell or one of the widgets is
// missing, end_step is called at once and no state is changed, so the caller's clean-up runs in
// either case.
void city_industrial_ship_dlg::show_close_contener_animation(std::size_t index, callback end_step)
{
    const widget cell = index < m_conteners.size() ? m_conteners[index] : widget();
    for (const char* tag : {"doors", "open_container_image", "container_info", "fill_container", "green_arrow",
             "animated_award_coins", "award"})
        if (!cell.find_child(tag))
            return end_step();

    // Cleared here as well, because update_data leaves a closing cell as it is and a purchase does
    // not clear them.
    cell.find_child("fill_button").set_action({});
    cell.find_child("cell_fill_button").set_action({});
    m_ship_state = state_animation_conteners;
    m_closing.insert(index);

    using namespace animation;
    const auto doors = [this, cell](int frame) {
        return event(guard([cell, frame] { cell.find_child("doors").set_texture_name(door_frame(frame)); }));
    };
    // The doors change one step apart: frame 2 after 0.04 s, frame 5 after 0.16 s, the shut
    // container after 0.2 s. The arrow fades in from 0.24 s, and end_step follows at 0.4 s, as 10
    // steps have passed.
    cell.add_animator(sequence({pause(step),
        event(guard([cell] { cell.find_child("container_info").add_animator(alpha(1, 0, 2 * step)); })), doors(2),
        pause(step), doors(3), pause(step), doors(4), pause(step), doors(5), pause(step), event(guard([cell] {
            cell.find_child("open_container_image").hide();
            cell.find_child("doors").hide();
            cell.find_child("fill_container").show();
        })),
        pause(step),
        event(guard([cell] { cell.find_child("green_arrow").show().add_animator(alpha(0, 1, 4 * step)); })),
        pause(4 * step), event(guard(std::move(end_step)))}));

    const widget coins = cell.find_child("animated_award_coins");
    // Place and opacity are set anew because an earlier run leaves the coins raised and faded, and
    // the cells are used again.
    coins.show().set_rect(cell.find_child("award").rect()).set_anchor({0.5, 0.5}).set_alpha(1);
    // Runs beside the doors and lasts longer: 7 + 8 + 20 steps, or 1.4 s. The end of the closing
    // does not wait for it.
    coins.add_animator(sequence({scale(1.0, 1.5, 7 * step), scale(1.5, 1.0, 8 * step),
        group({translate({0, 0}, {0, coins_rise}, 18 * step), alpha(1, 0, 20 * step)})}));
}

// Gives the button its caption, look and action for the window's state. During a closing the state
// from before it is used, so the button does not flicker between two looks.
void city_industrial_ship_dlg::update_send_button()
{
    const widget button = find_child("send_button");
    if (!button)
        return;
    // While a container closes the button does nothing.
    const bool is_closing = m_ship_state == state_animation_conteners;
    const widget label = button.child("button_label");
    const std::string send = tr("*CityIndustrialShipButtonSend", "Send");
    switch (is_closing ? m_state_before_closing : m_ship_state) {
    case state_all_conteners_empty:
        label.set_caption(tr("*CityIndustrialShipButtonCancel", "Cancel"));
        // The change is offered where the ship would leave for the next; a closing container keeps the look.
        if (is_closing || (ship() && may_skip_ship(*ship())))
            button.set_button_type(normal_look).set_action([this] { show_new_ship_dlg(); });
        else
            button.set_button_type(grey_look).set_action({});
        break;
    case state_one_contener_fill:
        // A ship that is partly loaded can be neither changed nor sent; the button looks grey but
        // still answers with the reason.
        label.set_caption(send);
        button.set_button_type(grey_look).set_action([] {
            framework().dialogs().show_message_box({.dlg_title = tr("*NotFillAllContenerTitle", "Shipping"),
                .dlg_text = tr("*NotFillAllContenerTitleText", "To shipping, you need fill all container"),
                .button_text = tr("*CityOKButton", "OK"),
                .show_close_button = true});
        });
        break;
    case state_all_conteners_fill:
        label.set_caption(send);
        // A full ship is sent where it would sail.
        if (is_closing || (ship() && may_start_ship(*ship())))
            button.set_button_type(normal_look).set_action([this] { run_start_ship_cmd(); });
        else
            button.set_button_type(grey_look).set_action({});
        break;
    // Reached while the order is still loading.
    default:
        label.set_caption(send);
        button.set_button_type(grey_look).set_action({});
        break;
    }
    // Comes after the switch, as it takes away the action that a case has just set and keeps its
    // caption and look.
    if (is_closing)
        button.set_action({});
}

// Sends the ship. Without a license to show in flight the windows close at once; otherwise the
// flight starts from the place that update_rewards has noted.
void city_industrial_ship_dlg::run_start_ship_cmd()
{
    const game_object* object = ship();
    if (!object)
        return;
    start_ship(*object);
    if (m_flying.empty())
        return framework().windows().close_all_modals();
    m_flight.fly_alongside(m_flying);
}

// Asks before the order is given up and names the wait, taken from get_dirty_length just as the
// skip command takes it.
void city_industrial_ship_dlg::show_new_ship_dlg()
{
    const game_object* object = ship();
    if (!object)
        return;
    const std::string wait = framework().formats().format_time_as_flash(to_seconds(get_dirty_length(object->info())));
    framework().dialogs().show_message_box({.dlg_title = tr("*CityIndustrialShipNewShipTitle", "New ship"),
        .dlg_text = replace_fields(
            tr("*CityIndustrialShipNewShipText", "Are you want change ship? \n\n Next ship: {time}"), {{"time", wait}}),
        .button_text = tr("*CityIndustrialShipNewShipButtonChange", "Change"),
        .on_ok_callback = guard([this] {
            // Looked up again, since the ship may have gone while the question was open. The
            // window closes in either case.
            if (const game_object* changed = ship())
                skip_ship(*changed);
            close();
        }),
        .show_close_button = true});
}

// Shows either the rewards or the two circles that stand for loading.
void city_industrial_ship_dlg::update_rewards(amount license_amount, amount experience)
{
    // The animation's state says nothing about loading, so during a closing the state kept aside
    // is asked.
    const bool is_loading = m_ship_state == state_loading_data ||
        (m_ship_state == state_animation_conteners && m_previous_ship_state == state_loading_data);
    find_child("experience_content").set_visible(!is_loading);
    find_child("license_content").set_visible(!is_loading);
    find_child("experience_circular_progress").set_visible(is_loading);
    find_child("license_circular_progress").set_visible(is_loading);
    if (is_loading)
        return;

    find_child("exp_count_label")
        .set_caption(replace_fields(tr("*CityIndustrialShipExpAward", "+{value}"), {{"value", experience}}));
    const object_info* license_info = find_info(license);
    const std::string image = license_info ? license_info->shop_image_path : "";
    const widget picture = find_child("licenst_texture_widget");
    ui_utils::set_picture(picture, image);
    find_child("license_count_label")
        .set_caption(replace_fields(tr("*CityIndustrialShipResourceCount", "x{value}"), {{"value", license_amount}}));
    find_child("licenst_info_button").set_action([image] {
        framework().dialogs().show_object_info_with_text_msgbox(tr("*CityProgressBannerInfoDialogCaption", "Info"),
            tr("*CityIndustrialLicenseInfo",
                "Use the license for construction of processing plants and production of "
                "products at the plant of high technologies."),
            "building_bg_image", image);
    });
    // The picture's place on the screen is noted for the flight that starts when the ship is sent.
    // The list is replaced, not added to, so repeated redraws leave one entry.
    if (license_amount > 0 && picture) {
        m_flying = {{std::string(license), picture.screen_rect()}};
    }
}

// Lines up the ship from its parts, or shows the waiting row while there is no order to draw. The
// widths are added up from the widgets, so the ship grows with its number of containers.
void city_industrial_ship_dlg::set_layout_ship()
{
    const widget tail = find_child("ship_tail_image");
    const widget head = find_child("ship_head_image");
    const widget waiting = find_child("wait_ship_widget");
    if (!tail || !head || !waiting)
        return;
    if (m_ship_state == state_loading_data) {
        find_child("date_time").hide();
        tail.hide();
        head.hide();
        // The cells are kept and only hidden; the layout below shows them again when an order is
        // there.
        for (const widget& cell : m_conteners)
            cell.hide();
        return show_waiting_row();
    }
    tail.show();
    head.show();
    waiting.hide();
    // Stern, the cells from the last to the first, and the bow: the first container sits next to the bow.
    double x = 0;
    // With a tail 60 wide and three phone cells of 75, the third container goes to 60, the second
    // to 135, the first to 210 and the head to 285.
    tail.set_position({x, tail.rect().y});
    x += tail.rect().width;
    for (auto cell = m_conteners.rbegin(); cell != m_conteners.rend(); ++cell) {
        cell->show().set_position({x, cell->rect().y});
        cell->find_child("ship_part").set_position({0, cell->find_child("ship_part").rect().y});
        x += cell->rect().width;
    }
    head.set_position({x, head.rect().y});
}

// Centres the text and the progress sign as one row. The caption's width is measured because it
// changes with the language: in a row of 300, a label of 100 and a sign of 40 start at 80 and 180.
void city_industrial_ship_dlg::show_waiting_row()
{
    const widget waiting = find_child("wait_ship_widget").show();
    const widget label = waiting.find_child("wait_ship_label");
    const widget progress = waiting.find_child("wait_ship_progress");
    const double label_width = label.width_of_caption();
    const double start = (waiting.rect().width - label_width - progress.rect().width) / 2;
    label.set_rect({start, label.rect().y, label_width, label.rect().height});
    progress.set_position({start + label_width, progress.rect().y});
    // The shadow and the sign get the same length and start together, so they run in step.
    progress_widget(find_child("progress_widget_shadow"))
        .set_all_progress_time(waiting_progress_time)
        .start_animation();
    progress_widget(find_child("progress_widget"))
        .set_all_progress_time(waiting_progress_time)
        .set_finish_callback([] {})
        .start_animation();
}

// Shows the time left, and also closes the windows once the ship is no longer one to load.
void city_industrial_ship_dlg::update_timer()
{
    const game_object* object = ship();
    if (!object)
        return;
    // A ship whose activation was taken back has no loading period to count down.
    if (object->process_end > 0)
        find_child("date_time").show().set_time(to_seconds(game().time_left(object->process_end)));
    else
        find_child("date_time").hide();
    // Only a departure that this window has seen counts, from working to abandoned. A window
    // opened on a ship that is already away stays open, whereas a dirty ship closes it in any
    // case.
    const bool has_sailed = m_last_seen_state == object_state_working && object->object_state == object_state_abandoned;
    // Stored after the comparison above, which needs the state from the last call.
    m_last_seen_state = object->object_state;
    if (has_sailed || object->object_state == object_state_dirty)
        framework().windows().close_all_modals();
}

void city_industrial_ship_dlg::on_info_button_action() const
{
    show_dialog(info_dlg_3_cells,
        info_dlg_params{tr("*CityIndustrialShipInfoCaption", "Sipping"),
            {{"*CityIndustrialShipInfoCell0", "Mining and recycle resources", "industrial_ship_info_1"},
                {"*CityIndustrialShipInfoCell1", "Fill the holds of ships", "industrial_ship_info_2"},
                {"*CityIndustrialShipInfoCell2", "Send ships and receives a license", "industrial_ship_info_3"}},
            indicator_type_orange});
}

} // namespace city::industry
