/*
 * Holds the state of text fields and decides which of them has the on-screen keyboard. The state
 * lives in a control attached to the widget, and the handle's methods reach it through
 * change_control and ask_control. Text ends up as the caption, and the control reports it when it
 * differs from the last one seen. Keyboard requests go to keyboard_service, which holds one field
 * at a time, tells the device link if there is one, and then runs the field's hook.
 */
#include "engine/ui/edit.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/emoji.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/layouts.h"
#include "engine/ui/windows.h"
#include "support/text.h"

namespace city {
namespace {

struct edit_control final : drawn_control<edit_look> {
    edit_look drawn() const override
    {
        return {.keyboard = is_keyboard_shown,
            .hide_keyboard_on_destroy = hide_keyboard_on_destroy,
            .focus = is_focused,
            .placeholder = placeholder,
            .max_length = max_length};
    }

    void configure(json_view description) override
    {
        placeholder = description["placeholder"].text();
        max_length = description["max_length"].small();
    }

    void on_changed() override
    {
        const std::string text = owner().caption();
        // The exchange stores the new text even when no callback is set, and before the callback
        // runs. With "ab" stored and "abc" as the caption it returns "ab", so the callback hears
        // "abc"; a second call with the same caption stops here.
        if (text == std::exchange(last_text, text) || !on_text_changed)
            return;
        // A copy: the callback may replace itself.
        const auto notify = on_text_changed;
        notify(text);
    }

    bool is_keyboard_shown = false;
    bool hide_keyboard_on_destroy = true;
    bool is_focused = false;
    int max_length = 0;
    std::string last_text;
    edit_widget::text_changed on_text_changed;
    std::string placeholder;
    callback on_enter_pressed;
    callback on_keyboard_show;
    callback on_keyboard_hide;
};

void run_edit_hook(const widget& field, callback edit_control::*hook)
{
    auto* edit = field.control<edit_control>();
    if (!edit)
        return;
    // A copy: the hook may replace itself.
    const callback copy = edit->*hook;
    run_hook(field.tag(), [&] { call_if_set(copy); });
}

} // namespace

void edit_look::describe(property_list& properties) const
{
    properties.emplace_back("keyboard", to_text(keyboard));
    properties.emplace_back("hide_keyboard_on_destroy", to_text(hide_keyboard_on_destroy));
    properties.emplace_back("focus", to_text(focus));
    properties.emplace_back("placeholder", placeholder);
    properties.emplace_back("max_length", to_text(max_length));
}

edit_widget::edit_widget(const widget& candidate) : widget(expect_control<edit_control>(candidate, "edit widget")) {}

edit_widget::self edit_widget::show_keyboard(bool shown) const
{
    change_control<edit_control>(*this, [shown](edit_control& edit) {
        edit.is_keyboard_shown = shown;
        // Hiding takes the focus away, but showing does not give it: a field without focus stays
        // so until set_focus.
        edit.is_focused = edit.is_focused && shown;
    });
    // Hiding one field leaves the keyboard up when another field holds it.
    if (shown)
        keyboard().show_for(*this);
    else if (keyboard().field() == *this)
        keyboard().hide_keyboard();
    return *this;
}

edit_widget::self edit_widget::set_hide_keyboard_on_destroy(bool hide) const
{
    return change_control<edit_control>(*this, [hide](edit_control& edit) { edit.hide_keyboard_on_destroy = hide; });
}

edit_widget::self edit_widget::set_text_changed_callback(text_changed on_change) const
{
    return change_control<edit_control>(*this, [&](edit_control& edit) {
        // Starting from the present caption keeps text that was there before from being reported
        // as a change.
        edit.last_text = caption();
        edit.on_text_changed = std::move(on_change);
    });
}

edit_widget::self edit_widget::set_focus() const
{
    // The flags are set first because show_for runs the show hook, which can then already see the
    // focus.
    change_control<edit_control>(*this, [](edit_control& edit) {
        edit.is_focused = true;
        edit.is_keyboard_shown = true;
    });
    keyboard().show_for(*this);
    return *this;
}

bool edit_widget::has_focus() const
{
    return ask_control<edit_control>(*this, [](const edit_control& edit) { return edit.is_focused; });
}

edit_widget::self edit_widget::remove_focus() const
{
    return change_control<edit_control>(*this, [](edit_control& edit) {
        edit.is_focused = false;
        edit.is_keyboard_shown = false;
    });
}

edit_widget::self edit_widget::set_text(std::string_view text) const
{
    set_caption(text);
    return *this;
}

int edit_widget::max_length() const
{
    return ask_control<edit_control>(*this, [](const edit_control& edit) { return edit.max_length; });
}

edit_widget::self edit_widget::set_max_length(int length) const
{
    return change_control<edit_control>(*this, [length](edit_control& edit) { edit.max_length = length; });
}

// Replaces the whole caption, growing the kept text by one UTF-8 code point at a time until the
// limit is passed. With a limit of 2, "abc" is tried as "a", "ab" and "abc", and "ab" stays.
edit_widget::self edit_widget::type_text(std::string_view text) const
{
    const int limit = max_length();
    std::string kept;
    for (std::size_t end = 0; end < text.size();) {
        std::size_t next = end + 1;
        // Continuation bytes have the form 10xxxxxx. For "é", bytes C3 A9, next moves from 1 to 2,
        // so the character is never split.
        while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
            ++next;
        // The whole prefix is counted, not just the new piece, since several code points can make
        // up one emoji. A limit of 0 or less never stops the loop.
        if (limit > 0 && emoji::len(text.substr(0, next)) > limit)
            break;
        end = next;
        kept.assign(text.substr(0, end));
    }
    set_caption(kept);
    return *this;
}

namespace {

void hide_keyboards_below(const widget& parent)
{
    for (const widget& item : parent.children()) {
        if (auto* edit = item.control<edit_control>()) {
            edit->is_keyboard_shown = false;
            edit->is_focused = false;
        }
        hide_keyboards_below(item);
    }
}

} // namespace

// Clears the flags of the edit fields under the desktop, then has the service drop its field. Only
// that one field gets its hide hook run; the others lose their flags silently.
void hide_keyboard()
{
    hide_keyboards_below(desktop());
    keyboard().hide_keyboard();
}

std::string edit_widget::placeholder() const
{
    return ask_control<edit_control>(*this, [](const edit_control& edit) { return edit.placeholder; });
}

edit_widget::self edit_widget::set_placeholder(std::string_view text) const
{
    return change_control<edit_control>(*this, [text](edit_control& edit) { edit.placeholder = text; });
}

edit_widget::self edit_widget::set_enter_pressed(callback action) const
{
    return change_control<edit_control>(*this, [&](edit_control& edit) { edit.on_enter_pressed = std::move(action); });
}

void edit_widget::press_enter() const
{
    if (!disabled())
        run_edit_hook(*this, &edit_control::on_enter_pressed);
}

edit_widget::self edit_widget::set_keyboard_show(callback action) const
{
    return change_control<edit_control>(*this, [&](edit_control& edit) { edit.on_keyboard_show = std::move(action); });
}

edit_widget::self edit_widget::set_keyboard_hide(callback action) const
{
    return change_control<edit_control>(*this, [&](edit_control& edit) { edit.on_keyboard_hide = std::move(action); });
}

void keyboard_service::set_height(double height)
{
    // A negative height becomes 0, which show_for treats as not yet known.
    m_height = std::max(height, 0.0);
    if (m_field)
        run_edit_hook(m_field, &edit_control::on_keyboard_show);
}

void keyboard_service::show_for(const widget& field)
{
    if (!field.control<edit_control>())
        return;
    // Without a known height a third of the desktop's is assumed, 200 for one of 600, and kept
    // until set_height changes it.
    if (m_height <= 0)
        m_height = desktop().rect().height / 3;
    // Inside the class this is the member function: the previous field loses its flags and runs
    // its hide hook before the new one takes over.
    if (m_field && m_field != field)
        hide_keyboard();
    m_field = field;
    if (auto* device = framework().find_component<keyboard_link>())
        device->show(field);
    run_edit_hook(field, &edit_control::on_keyboard_show);
}

void keyboard_service::hide_keyboard()
{
    // Emptied first, so a link or hook that calls back in here finds no field, and the hide hook
    // does not run twice.
    const widget field = std::exchange(m_field, {});
    if (!field)
        return;
    change_control<edit_control>(field, [](edit_control& edit) {
        edit.is_keyboard_shown = false;
        edit.is_focused = false;
    });
    if (auto* device = framework().find_component<keyboard_link>())
        device->hide(field);
    run_edit_hook(field, &edit_control::on_keyboard_hide);
}

void keyboard_link::catch_up(keyboard_link& late)
{
    // Looked up with find_component because keyboard() would create the service just to ask it.
    if (const auto* shown = framework().find_component<keyboard_service>(); shown && shown->is_shown())
        late.show(shown->field());
}

keyboard_service& keyboard()
{
    engine& host = framework();
    if (auto* existing = host.find_component<keyboard_service>())
        return *existing;
    return host.add_component<keyboard_service>();
}

void register_edit_widget(layout_manager& layouts)
{
    layouts.add_widget_type<edit_control>("lumo_edit");
}

} // namespace city
