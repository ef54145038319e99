/*
 * Keeps a list of draggable pictures and a list of drop targets, and joins them through one
 * selected slot number. A press selects a picture and hands it to the dialog, update moves it and
 * announces the target under the finger, and a release hands it back and tries to start the
 * contract. The callbacks may rebuild the slots, so items are looked up again by number after a
 * call. The selection is empty or names a listed item; remove_items keeps that true.
 */
#include "craft/production/drag_tools.h"

#include "core/math_utils.h"
#include "engine/quests/tutorial.h"
#include "support/containers.h"

namespace city::craft {
namespace {

// Value is deduced from both arguments, so a double's target is written 0.0; a plain 0 would not
// compile.
template <class Value>
void ease(Value& value, Value target, double dt)
{
    constexpr double rate = 15;
    value = math_utils::ease_out(value, target, rate, dt);
}

/// The picture stays where it is on the screen.
void hand_over(const widget& picture, const widget& new_parent)
{
    // Read before the parent changes. A picture at (300, 200) under a parent at (100, 50) gets the
    // position (200, 150).
    const vector2 on_screen(picture.screen_rect());
    picture.set_parent(new_parent).set_position(on_screen - vector2(new_parent.screen_rect()));
}

} // namespace

void drag_tools::initialize(const widget& dialog, const std::vector<contract_slot>& slots,
    const craft_dialog_cfg& config, const widget& object_apply_widget, callbacks reactions)
{
    m_dialog = dialog;
    for (const contract_slot& slot : slots)
        add_open_contract_slot(slot);
    m_dialog_config = config;
    m_apply_widgets.push_back({object_apply_widget, std::nullopt});
    m_callbacks = std::move(reactions);
}

void drag_tools::add_open_contract_slot(contract_slot slot)
{
    // Keeps numbers unique; if the old slot was being dragged, that drag ends here.
    remove_open_contract_slot(slot.idx);
    slot.widget.set_anchor(size_of(slot.widget.rect()) / 2);
    m_items.push_back({std::move(slot)});
}

void drag_tools::remove_open_contract_slot(int idx)
{
    remove_items([idx](const item& each) { return each.idx == idx; });
}

void drag_tools::clear_open_contract_slots()
{
    remove_items([](const item&) { return true; });
}

void drag_tools::remove_items(const std::function<bool(const item&)>& is_gone)
{
    // A dragged picture belongs to the dialog, so erasing its item alone would leave it there. It
    // returns to its parent, or is destroyed when the parent has gone.
    if (const item* dragged = find_item(m_selected_tool); dragged && is_gone(*dragged)) {
        if (dragged->widget_parent)
            hand_over(dragged->widget, dragged->widget_parent);
        else
            dragged->widget.destroy();
        clear_current_tool_activity();
        m_callbacks.preview_contract_callback(nullptr, {});
    }
    for (const item& each : m_items) {
        // The picture can outlive its item, and update would no longer bring its offset back to
        // zero.
        if (is_gone(each))
            each.widget.set_translate({});
    }
    std::erase_if(m_items, is_gone);
}

const contract_slot* drag_tools::find_open_contract_slot(int idx) const
{
    return find_first(m_items, [idx](const item& each) { return each.idx == idx; });
}

drag_tools::item* drag_tools::find_item(std::optional<int> idx)
{
    // An empty number equals no slot's, so the result is null when nothing is selected.
    return find_first(m_items, [idx](const item& each) { return each.idx == idx; });
}

void drag_tools::add_apply_widget(const widget& target, drop_target idx)
{
    if (!target)
        return;
    remove_apply_widget(target);
    m_apply_widgets.push_back({target, idx});
}

void drag_tools::remove_apply_widget(const widget& target)
{
    std::erase_if(m_apply_widgets,
        [tag = target.tag()](const apply_entry& each) { return !each.widget || each.widget.tag() == tag; });
}

const contract_slot* drag_tools::get_tool_under_point(vector2 point) const
{
    return find_first(m_items, [point](const item& each) { return point.is_inside(each.widget.screen_rect()); });
}

drag_tools::drop_target drag_tools::get_idx_apply_widget(vector2 point) const
{
    // Where targets overlap, the one listed first wins.
    const apply_entry* entry = find_first(
        m_apply_widgets, [point](const apply_entry& each) { return point.is_inside(each.widget.screen_rect()); });
    return entry ? entry->idx : no_target;
}

void drag_tools::on_dialog_touch_pressed(vector2 point)
{
    const contract_slot* slot = get_tool_under_point(point);
    on_dialog_touch_pressed_with_defined_tool(point, slot ? std::optional(slot->idx) : std::nullopt);
}

void drag_tools::on_dialog_touch_pressed_with_defined_tool(vector2 point, std::optional<int> slot_idx)
{
    item* pressed = find_item(slot_idx);
    // A picture that may not be dragged leaves the selection as it was, while a press beside the
    // pictures clears it.
    if (pressed && !pressed->available_drag)
        return;
    m_selected_tool = pressed ? slot_idx : std::nullopt;
    if (!pressed)
        return;

    hand_over(pressed->widget, m_dialog);
    pressed->widget.raise();
    // Keeps the picture from jumping: centre (200, 300) and finger (190, 310) give (10, -10),
    // which follow_finger then eases away.
    m_cursor_offset = center_of(pressed->widget.screen_rect()) - point;
    pressed->drag_state_coef = 1;
    pressed->release_drag_state_coef_by_untouch = false;
}

void drag_tools::on_tool_released(vector2 point)
{
    remove_items([](const item& each) { return !each.widget_parent; });
    // Cleared before the callbacks run, so that slots rebuilt by them are not treated as still
    // being dragged.
    const std::optional<int> idx = std::exchange(m_selected_tool, std::nullopt);
    const item* dropped = find_item(idx);
    if (!dropped)
        return;

    hand_over(dropped->widget, dropped->widget_parent);
    bool is_started = dropped->release_drag_state_coef_by_untouch;
    if (is_can_apply(point))
        is_started |= start_contract(*dropped, get_idx_apply_widget(point));
    else
        m_callbacks.preview_contract_callback(nullptr, {});

    // Looked up again, since the callback may have replaced the items. A started contract puts the
    // picture back at once; otherwise update lets it glide home.
    if (item* used = find_item(idx); used && is_started)
        used->drag_state_coef = 0;
}

void drag_tools::clear_current_tool_activity()
{
    m_selected_tool.reset();
    m_cursor_offset = {};
}

void drag_tools::update(double dt, vector2 point)
{
    // Must come first: announce_target dereferences the selected item without a check.
    remove_items([](const item& each) { return !each.widget_parent; });
    if (m_selected_tool)
        announce_target(get_idx_apply_widget(point));

    for (item& each : m_items) {
        if (each.idx == m_selected_tool)
            follow_finger(each, dt, point);
        else
            ease(each.drag_state_coef, 0.0, dt);
        ease(each.current_scale, 1.0, dt);
        // Halfway home, at 0.5, an offset of (80, 40) draws the picture at (40, 20) from its
        // place.
        each.widget.set_scale(each.current_scale).set_translate(each.drag_pos * each.drag_state_coef);
    }
}

void drag_tools::announce_target(drop_target target)
{
    // Called on each update, but goes on only when the target changes, so resting on a cell does
    // not start contracts repeatedly.
    if (std::exchange(m_show_preview_idx, target) == target)
        return;
    if (target == no_target)
        return m_callbacks.preview_contract_callback(nullptr, {});

    // A copy, as both callbacks below may change the list that the item is in.
    const contract_slot dragged = *find_item(m_selected_tool);
    m_callbacks.preview_contract_callback(&dragged, target);

    // Sweeping over a factory's free cells fills them one after the other.
    if (!target || is_tutorial_mode() || !start_contract(dragged, target))
        return;
    if (item* used = find_item(dragged.idx))
        used->release_drag_state_coef_by_untouch = true;
}

void drag_tools::follow_finger(item& dragged, double dt, vector2 point)
{
    ease(m_cursor_offset, {}, dt);
    dragged.drag_state_coef = 1;
    // An offset from the resting place: finger (500, 300), pointing offset (0, 40), centre (200,
    // 100) and cursor offset (10, -10) give (310, 230).
    dragged.drag_pos =
        point + m_dialog_config.pointing_offset - center_of(dragged.widget.screen_rect()) + m_cursor_offset;
}

bool drag_tools::start_contract(contract_slot slot, drop_target target) const
{
    // The function is copied too, so it stays alive while it runs even if the callbacks are
    // replaced meanwhile.
    const auto start = m_callbacks.start_contract_callback;
    return start(slot, target);
}

} // namespace city::craft
