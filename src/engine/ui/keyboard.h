#pragma once

#include "engine/plugged_interface.h"
#include "engine/ui/widget.h"

namespace city {

/// The device's on-screen keyboard, which the host plugs in (`engine::plug_in<keyboard_link>`). The engine decides
/// which field has it; the device shows it and types into that field.
class keyboard_link : public plugged_interface<keyboard_link, "keyboard_link"> {
public:
    virtual ~keyboard_link() = default;
    virtual void show(const widget& field) = 0;
    virtual void hide(const widget& field) = 0;

    /// One plugged in while the keyboard is up shows it for that field.
    static void catch_up(keyboard_link& late);
};

/// The on-screen keyboard. It comes up for the edit field that asks for it and covers the lower part of the screen;
/// the field hears of it through its `keyboard_show` and `keyboard_hide` callbacks.
class keyboard_service {
public:
    /// In screen pixels; 0 while it is down.
    double get_keyboard_height() const { return m_field ? m_height : 0; }
    /// The height that it takes when it comes up, in the desktop's units, as the device tells it; a third of the
    /// desktop until it does.
    void set_height(double height);
    bool is_shown() const { return static_cast<bool>(m_field); }
    const widget& field() const { return m_field; }

    /// Comes up for the field; another field that had it hears that it went.
    void show_for(const widget& field);
    void hide_keyboard();

private:
    widget m_field;
    double m_height = 0;
};

/// Made on first use.
keyboard_service& keyboard();

} // namespace city
