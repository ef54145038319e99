#pragma once

#include "engine/ui/view_module.h"
#include "engine/ui/window.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

class dialog;
struct device_info;

/// The desktop, the windows on it, and the player's finger.
class window_system {
public:
    explicit window_system(const device_info& device);
    ~window_system();

    /// The device's screen in layout units (`device_info::pixels_per_unit`), from its lower left corner: x grows to
    /// the right and y upward. It follows the device's facts as soon as they change.
    widget desktop() const;
    /// While on, the desktop is cleared before each frame (a video plays behind it).
    void set_clear(bool on);
    bool is_clear() const { return m_is_clear; }

    /// A window that is on the screen, by its current tag.
    window find_window(std::string_view tag) const;
    /// The module of any hosted kind whose widget has that tag, if it is of that type.
    template <class Module>
    Module* find_module(std::string_view tag) const
    {
        return desktop().find_child(tag).scripting_object<Module>();
    }
    /// A tag that code gives a window in place of its module's name, such as a second window of the same module.
    void declare_tag(std::string_view tag) { m_tags_had.emplace(tag); }
    /// Whether a window with that tag has been on the screen, now or before, or code declares the tag.
    bool has_had_tag(std::string_view tag) const;
    /// The modal window in front.
    window get_active_modal_dialog() const;
    void bring_to_front(const window& shown);
    /// The tags of the modal windows on the screen, back first.
    std::vector<std::string> get_all_modal_dialog_tags() const;
    /// Ends every modal window without asking, front first.
    void close_all_modals();
    /// The same, and then, on a later turn when the windows have gone, runs the function.
    void close_all_modals_cb(callback when_closed);

    /// The widget that a finger at this point would reach: the button in front, else the window or hosted module under
    /// it. None where a modal window covers the point, or where what lies there takes no input.
    widget hit_test(vector2 point) const;
    /// While it answers false, no touch reaches anything: the whole interface is locked.
    void set_input_gate(std::function<bool()> takes_input) { m_input_gate = std::move(takes_input); }
    /// Whether the input gate holds the whole interface locked now.
    bool is_input_locked() const { return m_input_gate && !m_input_gate(); }
    void touch(const touch_event& event);
    /// Whether a touch at this point is the windows' own, and the field beneath hears nothing of it: while the
    /// interface is locked, while a modal window is open, or where a widget takes it (`hit_test`). A tap whose press
    /// the windows took stays theirs at its release point, though what it pressed has closed or gone at the release.
    bool takes_touch_at(vector2 point) const;
    /// While a widget holds the input capture, its module alone hears every touch, wherever it falls.
    void set_capture(const widget& holder) { m_capture = holder; }
    /// Only the holder lets go.
    void release_capture(const widget& holder)
    {
        if (m_capture == holder)
            m_capture = {};
    }
    widget captured() const { return m_capture; }
    /// The device's back button: a close request to the modal window in front.
    void press_back();

    // For the engine's hosts.

    window create_window(std::unique_ptr<dialog> module);
    /// Moves a created window to the desktop, unless its opener has given it another parent.
    void put_on_screen(const widget& created);
    /// The widget owns the module from here on; `module_registry::start` sets it running.
    void attach(const widget& host, std::unique_ptr<view_module> module);
    void attach(const widget& owner, std::unique_ptr<widget_control> control);
    void destroy(widget_node& node);

    void update(millis tick);
    /// Frees what was destroyed during the turn.
    void end_turn();
    /// Drops every widget and module without calling a hook.
    void shut_down();

private:
    void end_modules(widget_node& node);
    void fit_desktop_to_device() const;

    const device_info& m_device;
    std::shared_ptr<widget_node> m_desktop;
    std::shared_ptr<widget_node> m_backstage; ///< The parent of windows that are not shown yet.
    std::vector<std::shared_ptr<widget_node>> m_graveyard;
    std::vector<widget> m_with_control;
    std::vector<window> m_shown;
    std::set<std::string, std::less<>> m_tags_had; ///< Declared, or of windows that have been shown.

    bool m_is_clear = false;
    widget m_touched;
    std::vector<widget> m_touched_hosts; ///< Innermost first.
    std::vector<widget> m_touched_controls;
    int m_fingers_down = 0;
    bool m_is_dragging = false;
    bool m_is_press_taken = false; ///< The windows took the press of the touch under way.
    std::optional<vector2> m_taken_release; ///< Where the last touch whose press they took ended, until the next press.
    std::function<bool()> m_input_gate;
    widget m_capture;
};

/// Short for `framework().windows().desktop()`.
widget desktop();

} // namespace city
