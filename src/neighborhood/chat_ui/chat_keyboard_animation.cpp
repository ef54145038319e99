/*
 * Slides the active tab's input area and table with the on-screen keyboard by adding one shared
 * offset, m_c, to the positions recorded when the motion began. A show or hide fills the widget
 * lists and sets the curve's ends, animation_timer steps m_t up for a rise or down for a fall, and
 * the tick after the curve's end runs the completion that settles the table. A larger y is higher
 * on the screen here. m_current_height is the raised height that the running motion started from,
 * which lets one motion take over from another midway.
 */
#include "neighborhood/chat_ui/chat_keyboard_animation.h"

#include "engine/log.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/list.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

constexpr std::string_view log_prefix = "[clans] [city_chat] ";

double ease_out_quint(double start, double end, double share)
{
    return start + (end - start) * (std::pow(share - 1, 5) + 1);
}

// A fall runs m_t from duration down to 0, so this curve is read backwards: share 1 gives the end
// offset 0, and share 0 gives the full drop. From -300, share 0.5 already gives about -291, so the
// fall starts fast and settles slowly, as the rise does.
double ease_in_quint(double start, double end, double share)
{
    return start + (end - start) * std::pow(share, 5);
}

void set_y(const widget& target, double y)
{
    rectangle rect = target.rect();
    rect.y = y;
    target.set_rect(rect);
}

} // namespace

// False means that the tab has no input area to move, and callers then start no motion.
bool chat_keyboard_animation::find_parts(widget& container, widget& table) const
{
    const chat_tab* tab = m_owner.active_tab();
    if (!tab || !tab->content || !tab->item_table)
        return false;
    table = tab->item_table;
    container = tab->descriptor->input_container.empty() ? widget()
                                                         : tab->content.find_child(tab->descriptor->input_container);
    return static_cast<bool>(container);
}

// Only the notifications tab can be short: its content must be lower than the table's resting
// height.
bool chat_keyboard_animation::is_short_list(const widget& table) const
{
    const chat_tab* tab = m_owner.active_tab();
    return tab && tab->id() == chat_tab_ids::notification_messages
        && list_widget(table).scroll_height() < tab->item_table_rect.height;
}

void chat_keyboard_animation::clear_lists()
{
    m_animation_widgets.clear();
    m_resize_widgets.clear();
    m_delay_animation_widgets.clear();
    m_delay_resize_widgets.clear();
}

void chat_keyboard_animation::chat_keyboard_show()
{
    chat_tab* tab = m_owner.active_tab();
    if (!tab)
        return;
    const double height = keyboard().get_keyboard_height();
    tab->content.find_child("no_messages_label").hide();
    const double kh = height * m_owner.screen_scale();
    vrblog("neighborhood", "{}keyboard height {} screen scale {}", log_prefix, to_text(kh),
        to_text(m_owner.screen_scale()));

    widget container;
    widget table;
    if (!find_parts(container, table))
        return;

    // The keyboard came back at the same height during the fall. The tab is put at rest first,
    // which zeroes keyboard_height, so the test below no longer matches and a full rise starts.
    if (tab->keyboard_height == kh && m_play_back) {
        animation_reset();
        leave_tab_animation_reset();
        chat_keyboard_hide_without_animation();
    }
    if (tab->keyboard_height == kh)
        return;

    m_is_enter_key_armed = false;
    // At rest only the difference is travelled: a keyboard growing from 300 to 340 moves things by
    // 40. In mid-motion the offset reached so far is folded in first: stopped at 120 on the way to
    // 300, a new height of 340 leaves 220 to go.
    if (!m_is_process_animation) {
        m_start = 0;
        m_end = kh - tab->keyboard_height;
        m_t = 0;
    } else {
        m_current_height += m_c;
        m_start = 0;
        m_end = kh - m_current_height;
        m_t = 0;
    }
    m_play_back = false;
    clear_lists();
    m_animation_widgets.push_back({container, vector2(container.rect())});

    const rectangle saved = tab->item_table_rect;
    if (is_short_list(table)) {
        const double content = list_widget(table).scroll_height();
        rectangle rect = table.rect();
        // Shrinking the list to its content while lifting its bottom edge keeps its top edge in
        // place, so the rising input meets it from below.
        rect.y = saved.y + (rect.height - content);
        rect.height = content;
        table.set_rect(rect);
        list_widget(table).update_layout();
        m_delay_animation_widgets.push_back(
            {.target = table, .start_pos = vector2(rect), .height_delta = container.rect().height});
        m_delay_resize_widgets.push_back(table);
    } else {
        m_animation_widgets.push_back({table, vector2(table.rect())});
        m_resize_widgets.push_back(table);
    }
    // The table keeps its full height while it moves. complete_show cuts it down only once the
    // rise is over.
    table.set_height(saved.height);
    tab->keyboard_height = kh;
    m_show_height = kh;
    m_completion = completion::show;
    m_is_process_animation = true;
}

// Takes the keyboard's height off the raised table, so its top edge returns to the resting place:
// y 60 and height 500 with a keyboard of 300 become y 360 and height 200, with the top still at
// 560.
void chat_keyboard_animation::complete_show()
{
    const chat_tab* tab = m_owner.active_tab();
    if (!tab)
        return;
    const rectangle saved = tab->item_table_rect;
    const double kh = m_show_height;
    for (const widget& table : m_delay_resize_widgets) {
        table.set_height(saved.height - kh);
        if (list_widget(table).scroll_height() < saved.height - kh)
            set_y(table, saved.y + kh);
    }
    for (const widget& table : m_resize_widgets)
        table.set_height(saved.height - kh);
    m_is_enter_key_armed = true;
    m_current_height = kh;
    tab->item_table.update_layout();
}

void chat_keyboard_animation::chat_keyboard_hide()
{
    if (m_play_back && m_is_process_animation) {
        vrblog("neighborhood", "{}animation hide keyboard in process - return", log_prefix);
        return;
    }
    chat_tab* tab = m_owner.active_tab();
    if (!tab || !tab->item_table)
        return;
    const widget table = tab->item_table;
    // The full height is restored before the fall starts, and also on a tab that has no input area
    // to move.
    table.set_height(tab->item_table_rect.height);
    widget container;
    widget ignored;
    if (!find_parts(container, ignored))
        return;

    m_play_back = true;
    if (!m_is_process_animation) {
        m_t = duration;
        clear_lists();
        m_start = -tab->keyboard_height;
        m_end = 0;
        m_animation_widgets.push_back({container, vector2(container.rect())});
        if (is_short_list(table)) {
            hide_not_fill_item_table(container, table);
            list_widget(table).set_scroll_pos_validate({0, 0}, false);
        } else {
            m_animation_widgets.push_back({table, vector2(table.rect())});
        }
        m_is_process_animation = true;
    } else {
        // A show is taken over: the hide starts from where the input stands, and Enter works again.
        m_current_height += m_c;
        // Only the distance already risen is undone: a show stopped at 120 of 300 falls by 120.
        // The delayed lists are kept, but the show's entry there has play unset, so step_delayed
        // skips it during the fall.
        m_start = -m_current_height;
        m_end = 0;
        m_t = duration;
        m_animation_widgets.clear();
        m_resize_widgets.clear();
        m_animation_widgets.push_back({container, vector2(container.rect())});
        if (is_short_list(table)) {
            hide_not_fill_item_table(container, table);
        } else {
            m_animation_widgets.push_back({table, vector2(table.rect())});
            m_resize_widgets.push_back(table);
        }
        m_is_enter_key_armed = true;
    }
    m_completion = completion::hide;
}

// A short list needs to move only if the input had pushed it up. With a resting height of 500 and
// content of 100, stop_height is 400: a keyboard of 300 never reached the list, while one of 450
// did. Either way the list is queued for complete_hide to restore.
void chat_keyboard_animation::hide_not_fill_item_table(const widget& container, const widget& table)
{
    const chat_tab* tab = m_owner.active_tab();
    const double content = list_widget(table).scroll_height();
    const double stop_height = tab->item_table_rect.height - content;
    if (m_current_height != 0 && m_current_height > stop_height) {
        table.set_height(content);
        m_delay_animation_widgets.push_back({.target = table,
            .start_pos = vector2(table.rect()),
            .height_delta = container ? container.rect().height : 0,
            .stop_height = stop_height,
            .play = true});
    }
    m_delay_resize_widgets.push_back(table);
}

void chat_keyboard_animation::complete_hide()
{
    chat_tab* tab = m_owner.active_tab();
    if (!tab)
        return;
    const rectangle saved = tab->item_table_rect;
    for (const widget& table : m_delay_resize_widgets) {
        set_y(table, saved.y);
        table.set_height(saved.height);
    }
    m_owner.check_no_msg_label_visibility(tab->id());
    tab->keyboard_height = 0;
    m_current_height = 0;
    tab->item_table.update_layout();
}

void chat_keyboard_animation::chat_keyboard_hide_without_animation()
{
    chat_tab* tab = m_owner.active_tab();
    widget container;
    widget table;
    if (!tab || !find_parts(container, table))
        return;
    // A rise dropped before its first step has moved nothing, but the next keyboard must raise the input again.
    tab->keyboard_height = 0;
    if (container.rect().y == tab->edit_widget_rect.y)
        return;
    m_owner.check_no_msg_label_visibility(tab->id());
    set_y(container, tab->edit_widget_rect.y);
    set_y(table, tab->item_table_rect.y);
    table.set_height(tab->item_table_rect.height);
    tab->item_table.update_layout();
}

void chat_keyboard_animation::animation_timer(millis tick)
{
    if (!m_is_process_animation)
        return;
    // The last step clamps m_t to the curve's end and draws that position, so completion comes one
    // tick later. It must run before animation_reset, which clears the m_resize_widgets that
    // complete_show reads.
    if ((!m_play_back && m_t >= duration) || (m_play_back && m_t <= 0)) {
        const completion done = std::exchange(m_completion, completion::none);
        if (done == completion::show)
            complete_show();
        else if (done == completion::hide)
            complete_hide();
        animation_reset();
        return;
    }
    // The first tick of a motion has no predecessor and counts as zero time, so the motion begins
    // without a jump.
    m_dt = m_last_tick == 0 ? 0 : static_cast<double>(tick - m_last_tick) / ms_per_second;
    m_last_tick = tick;
    if (!m_play_back) {
        m_t = std::min(m_t + m_dt, duration);
        m_c = ease_out_quint(m_start, m_end, m_t / duration);
    } else {
        m_t = std::max(m_t - m_dt, 0.0);
        m_c = ease_in_quint(m_start, m_end, m_t / duration);
    }
    for (const moving_widget& moving : m_animation_widgets)
        set_y(moving.target, moving.start_pos.y + m_c);
    for (delayed_widget& delayed : m_delay_animation_widgets)
        step_delayed(delayed);
}

// On a rise the list waits until the input's top reaches it, then follows: at y 460 with an input
// 60 high it holds until the offset is 400, and at 450 stands at 510. On a fall it goes down with
// the input and stops for good at stop_height plus the input's height, here 460 again.
void chat_keyboard_animation::step_delayed(delayed_widget& delayed) const
{
    if (m_play_back) {
        if (!delayed.play)
            return;
        const double next = delayed.start_pos.y + m_c;
        const double lowest = delayed.stop_height + delayed.height_delta;
        if (next < lowest) {
            set_y(delayed.target, lowest);
            delayed.play = false;
        } else {
            set_y(delayed.target, next);
        }
        return;
    }
    const double y = delayed.target.rect().y;
    if (!delayed.start_move_delta && y - delayed.height_delta > m_c)
        return;
    if (!delayed.start_move_delta)
        delayed.start_move_delta = y - delayed.height_delta;
    set_y(delayed.target, delayed.start_pos.y + m_c - *delayed.start_move_delta);
}

// Stops the motion without running its completion or moving any widget. m_current_height survives,
// so a caller abandoning the motion also calls leave_tab_animation_reset.
void chat_keyboard_animation::animation_reset()
{
    m_is_process_animation = false;
    m_play_back = false;
    m_t = 0;
    m_dt = 0;
    m_last_tick = 0;
    m_c = 0;
    m_start = 0;
    m_end = 0;
    m_animation_widgets.clear();
    m_resize_widgets.clear();
    m_completion = completion::none;
    // Enter waits only for a rise that is under way: one dropped with the tab or the role must not leave it dead.
    m_is_enter_key_armed = true;
}

} // namespace city::neighborhood
