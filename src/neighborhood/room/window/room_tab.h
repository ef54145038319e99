#pragma once

#include "engine/module.h"
#include "engine/ui/window.h"

#include <memory>
#include <string_view>
#include <utility>

namespace city {
class game_object;
struct notification;
struct touch_event;
} // namespace city

namespace city::neighborhood {

/// What a tab of the room building window gets from its window.
class room_tab_host {
public:
    virtual ~room_tab_host() = default;

    /// The room building that the window is for; null once it has left the field.
    virtual game_object* object() const = 0;
    /// The window follows a building that has become another object.
    virtual void set_object(const game_object& object) = 0;
    virtual window dialog() const = 0;
    /// The window's module, whose end silences what was guarded by it.
    virtual const hosted_module& owner() const = 0;
    template <class Fn>
    auto guard(Fn fn) const
    {
        return owner().guard(std::move(fn));
    }
    template <class T, class Fn>
    auto guard_or(T fallback, Fn fn) const
    {
        return owner().guard_or(std::move(fallback), std::move(fn));
    }
    /// Refreshes both tabs.
    virtual void update_dialog() = 0;
    /// The caption of the tab of that page: its label "lbl_<page>_tab" where the layout has one, and its button.
    virtual void set_tab_caption(std::string_view page_name, std::string_view caption) = 0;

    // The window's one interface lock, which both tabs share.
    virtual void lock_content() = 0;
    virtual void unlock_content() = 0;
    virtual bool is_lock_interface() const = 0;
};

/// A tab of the room building window: the orders of an order house, or the upgrades of a building.
class room_tab {
public:
    virtual ~room_tab() = default;

    /// Builds the page under the window with the window's rectangle and returns it, filled or not.
    virtual widget init(std::string_view tag) = 0;
    /// Refreshes everything that the page shows; it may end the whole window.
    virtual void update() = 0;
    virtual void notify(const notification& event) = 0;
    /// At most every 500 ms.
    virtual void on_timer_step(millis /*tick*/) {}
    virtual void handle_touch(const touch_event& /*touch*/) {}
    /// The window has ended.
    virtual void end_dialog() {}
};

/// The orders tab of an order house.
std::unique_ptr<room_tab> make_orders_page(room_tab_host& host);

/// A child of the window with the window's rectangle, holding that layout and tagged with the page's name.
widget create_tab_page(const window& dialog, std::string_view layout, std::string_view tag);

} // namespace city::neighborhood
