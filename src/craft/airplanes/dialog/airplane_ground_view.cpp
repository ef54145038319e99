/*
 * Draws a plane on the ground with its cargo slots, either being loaded or bringing rewards. A
 * full drawing settles which way the plane faces, picks the slot holder of its stage, then turns
 * the order into one look per slot and applies it. Along the way it collects the reward names that
 * the reward flight reads later. Animations lay temporary looks over the drawing; the last one is
 * remembered, so that show_moving can redraw everything and put it back.
 */
#include "craft/airplanes/dialog/airplane_ground_view.h"

#include "core/ui_utils.h"
#include "craft/airplanes/airplane_fleet.h"
#include "craft/airplanes/craft_airplane_order.h"
#include "craft/airplanes/dialog/airplane_actions.h"
#include "craft/airplanes/dialog/craft_airplanes_dlg_config.h"
#include "craft/craft_utils.h"
#include "engine/model/object_factory.h"

namespace city::craft {
namespace {

using craft_airplanes_dlg_config::last_stage;

constexpr std::string_view empty_slot = "craft_airplane_empty_slot_bg";
constexpr std::string_view ready_slot = "craft_airplane_ready_slot_bg";
constexpr std::string_view full_slot = "craft_airplane_full_slot_bg";

std::string holder_tag(int stage)
{
    return "airplane_slots_" + to_text(stage);
}

void mirror_widget_horizontal(const widget& parent, const widget& part)
{
    // In a parent 300 wide, a part at x 20 with width 80 goes to 300 - 20 - 80 = 200. A second
    // call brings it back to 20.
    const rectangle rect = part.rect();
    part.set_position({parent.rect().width - rect.x - rect.width, rect.y});
}

void mirror_slot_content(const widget& slot)
{
    for (const char* tag : {"slot_button", "slot_texture", "slot_count", "super_slot_icon", "full_slot_icon"})
        mirror_widget_horizontal(slot, slot.find_child(tag));
}

struct slot_reward {
    std::string_view type_name;
    amount quantity = 0;
};

/// The one that a slot shows of what it brings; none when it brings nothing.
std::optional<slot_reward> get_slot_reward(const airplane_slot& slot_data)
{
    if (!slot_data.rewards || slot_data.rewards->empty())
        return std::nullopt;
    const auto& [type_name, quantity] = *slot_data.rewards->begin();
    return slot_reward{type_name, quantity};
}

// Leaves the icons to the callers: show_all_loaded puts one on, show_emptied hides both.
void close_slot(const widget& slot)
{
    slot.child("slot_count").hide();
    slot.child("slot_texture").hide();
    set_button_image(slot.child("slot_button"), full_slot);
}

} // namespace

void set_button_image(const widget& button, std::string_view image_name)
{
    const std::string texture = ui_utils::get_texture_name(image_name);
    // One texture for all three states, so the button keeps its picture while pressed.
    button.set_image_name(texture).set_pressed_image(texture).set_hit_image(texture);
}

airplane_ground_view::airplane_ground_view(const widget& cell, airplane_actions& actions)
    : m_cell(cell), m_view(cell.child("airplane_widget")), m_actions(actions)
{
}

void airplane_ground_view::show(const airplane_order& order, const object_info& plane_info, bool does_factories_created)
{
    m_view.show();
    // reward_look adds to this list as the slots are drawn; without the clearing, each redraw
    // would repeat the names.
    m_rewards.clear();
    m_look_ahead = look_ahead::none;
    const bool is_returned = order.is_sent();
    // An order that already has slots stays usable even when no factory has been built.
    const bool is_locked = !does_factories_created && order.slots.empty();
    // A plane faces the other way only when it is back with slots to collect from. Turning mirrors
    // the current positions, so it must happen only on a change: a second turn would undo the
    // first.
    if (const bool is_left_right = !is_returned || order.slots.empty(); is_left_right != m_is_left_right)
        turn_around();

    const airplane_info& stage = airplane_info_of(plane_info);
    const widget plane = m_view.child("airplane_image").set_h_mirror(!m_is_left_right);
    set_button_image(plane, "craft_airplane_icon_" + to_text(stage.airplane_stage));
    // Stage coefficient and flight time are bound as they are now; the bubble shows newer ones
    // only after another drawing.
    plane.set_action(std::bind_front(&airplane_actions::show_way_time_bubble, &m_actions, order.airplane_idx,
        stage.flight_time_coeff, order.flight_time));

    show_holder(stage.airplane_stage);
    for (int index = 0; index < m_holder.childs_count(); ++index) {
        if (const widget place = slot(index))
            draw_slot(place, look_of(order, index, is_locked), is_returned);
    }

    m_view.child("take_button").set_visible(is_returned && !is_locked).set_action(collect_action(order));
    m_cell.child("lock_holder").set_visible(is_locked);
    m_cell.child("build_factory_button")
        .set_visible(is_locked)
        .set_action(airplane_actions::on_build_any_factory_pressed);
}

void airplane_ground_view::show_moving(
    const airplane_order& order, const object_info& plane_info, bool does_factories_created)
{
    // Both values are read before show, which resets the look ahead and sets the button by the
    // order.
    const look_ahead drawn = m_look_ahead;
    const bool is_take_shown = m_view.child("take_button").visible();
    show(order, plane_info, does_factories_created);
    if (drawn == look_ahead::all_loaded)
        show_all_loaded();
    else if (drawn == look_ahead::emptied)
        show_emptied();
    // Comes last, since show and show_emptied both change the button. A landing plane thus keeps
    // it hidden through a redraw.
    set_take_button_visible(is_take_shown);
}

void airplane_ground_view::hide()
{
    m_view.hide();
    m_rewards.clear();
}

widget airplane_ground_view::slot(int slot_index) const
{
    // Tags count from 1: slot 0 is airplane_slot_1.
    return m_holder.find_child("airplane_slot_" + to_text(slot_index + 1));
}

/// What is hidden turns too, or it would be on the wrong side when its time comes.
void airplane_ground_view::turn_around()
{
    m_is_left_right = !m_is_left_right;
    mirror_widget_horizontal(m_cell, m_view.child("airplane_image"));
    // All the stages' holders turn, not just the visible one, so a plane that changes stage later
    // finds its slots on the right side.
    for (int stage = 1; stage <= last_stage; ++stage) {
        const widget holder = m_view.child(holder_tag(stage));
        mirror_widget_horizontal(m_cell, holder);
        for (const widget& slot : holder.children())
            mirror_slot_content(slot);
    }
}

void airplane_ground_view::show_holder(int stage)
{
    for (int each = 1; each <= last_stage; ++each)
        m_view.child(holder_tag(each)).hide();
    // Everything that works on slots goes through m_holder, so it has to be set before the first
    // slot is looked up.
    m_holder = m_view.find_child(holder_tag(stage)).show();
}

void airplane_ground_view::build_slot(const widget& slot) const
{
    const std::string tag = slot.tag();
    const rectangle rect = slot.rect();
    slot.load_content("craft_airplanes_slot");
    // Position and tag are put back after loading the content; slot() finds the place by that tag.
    slot.set_rect(rect).set_tag(tag);
    // Content loaded now has missed any earlier turn, so it is mirrored here to match.
    if (!m_is_left_right)
        mirror_slot_content(slot);
}

void airplane_ground_view::draw_slot(const widget& slot, const slot_look& look, bool is_returned) const
{
    // The content is loaded once, on the first drawing of the place, and reused afterwards.
    if (slot.childs_count() == 0)
        build_slot(slot);

    slot.child("slot_count").set_caption(look.count).set_visible(!look.count.empty());
    for (const char* tag : {"super_slot_icon", "full_slot_icon"})
        slot.child(tag).set_visible(tag == look.icon_tag);
    // A look with no image hides the texture. show_all_loaded relies on this to tell closed slots
    // from open ones.
    slot.child("slot_texture")
        .set_ready_progress_as_indicator()
        .set_image_name(look.image.value_or(""))
        .set_visible(look.image.has_value());

    const widget button = slot.child("slot_button");
    set_button_image(button, look.background);
    button.set_h_mirror(!m_is_left_right).set_action(look.action).set_hit_zone_only_image(!is_returned);
}

airplane_ground_view::slot_look airplane_ground_view::look_of(
    const airplane_order& order, int slot_index, bool is_locked)
{
    if (const airplane_slot* cargo = order.get_slot(slot_index))
        return order.is_sent() ? reward_look(order, *cargo) : loading_look(order, slot_index);
    const bool is_waiting_for_order = order.slots.empty() && !is_locked;
    // Places without cargo look open only while the whole order is still awaited. If a holder has
    // 5 places and the order fills 3, the last 2 are drawn closed, as are all the places of a
    // locked plane.
    return is_waiting_for_order ? slot_look{empty_slot, ""} : slot_look{full_slot};
}

airplane_ground_view::slot_look airplane_ground_view::reward_look(
    const airplane_order& order, const airplane_slot& cargo)
{
    // Any slot of a returned plane collects the whole order, as the take button does, even a slot
    // that brings nothing.
    slot_look look{.background = empty_slot, .image = "", .action = collect_action(order)};
    const std::optional<slot_reward> shown = get_slot_reward(cargo);
    if (!shown)
        return look;

    if (const object_info* reward = find_airplane_reward_info(shown->type_name)) {
        look.image = reward->shop_image_path;
        look.count = "x" + to_text(shown->quantity);
        // Only rewards known to the model are listed, so the flight gets no name without an object
        // behind it.
        m_rewards.push_back(reward->type_name);
    }
    return look;
}

airplane_ground_view::slot_look airplane_ground_view::loading_look(const airplane_order& order, int slot_index) const
{
    const airplane_slot& cargo = *order.get_slot(slot_index);
    // The three values are optional, and the code below reads them unchecked. A slot lacking one
    // of them is drawn open, with no action.
    if (!cargo.item_name || !cargo.current_quantity || !cargo.required_quantity)
        return {empty_slot, ""};
    // Tested before the quantities, so a super slot keeps its own icon however much it holds.
    if (cargo.is_super_slot())
        return {.background = full_slot, .icon_tag = "super_slot_icon"};
    if (get_remain_quantity_for_slot(cargo) <= 0)
        return {.background = full_slot, .icon_tag = "full_slot_icon"};

    // The cargo is copied into the action, so the bubble gets the slot as it was drawn. The
    // background tells whether the slot can be filled.
    slot_look look{.background = is_airplane_slot_can_be_filled(cargo) ? ready_slot : empty_slot,
        .image = "",
        .action =
            std::bind_front(&airplane_actions::show_product_bubble, &m_actions, order.airplane_idx, slot_index, cargo)};
    if (const object_info* product = find_info(*cargo.item_name)) {
        look.image = craft_utils::shop_image(*product, "_medium");
        // With 3 of 10 units loaded this reads "3/10". For an unknown product the count stays
        // hidden, but the slot can still be pressed.
        look.count = fmt::format("{}/{}", *cargo.current_quantity, *cargo.required_quantity);
    }
    return look;
}

callback airplane_ground_view::collect_action(const airplane_order& order) const
{
    return std::bind_front(&airplane_actions::on_get_order_rewards_pressed, &m_actions, order.airplane_idx);
}

void airplane_ground_view::show_all_loaded() const
{
    m_look_ahead = look_ahead::all_loaded;
    for (const widget& slot : m_holder.children()) {
        // Slots with a hidden texture are closed already and keep the icon they have.
        if (!slot.child("slot_texture").visible())
            continue;
        close_slot(slot);
        slot.child("full_slot_icon").set_visible(!slot.child("super_slot_icon").visible());
    }
}

void airplane_ground_view::show_emptied() const
{
    m_look_ahead = look_ahead::emptied;
    // Unlike show_all_loaded, this closes every slot and leaves no icon, as the cargo has been
    // taken.
    for (const widget& slot : m_holder.children()) {
        close_slot(slot);
        slot.child("super_slot_icon").hide();
        slot.child("full_slot_icon").hide();
    }
    set_take_button_visible(false);
}

void airplane_ground_view::set_take_button_visible(bool visible) const
{
    // Changes visibility alone; the action set by show stays on the button.
    m_view.child("take_button").set_visible(visible);
}

} // namespace city::craft
