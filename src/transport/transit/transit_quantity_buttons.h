#pragma once

#include "support/types.h"

namespace city {

/// What the plus and minus controls of the transit board act on.
class transit_quantity_owner {
public:
    virtual ~transit_quantity_owner() = default;

    /// The load and unload steps; each clamps the count itself. Cells count from 1.
    virtual void plus_resources_item(int cell, amount count) = 0;
    virtual void minus_resources_item(int cell, amount count) = 0;
    virtual amount loaded_resources_quantity() const = 0;
    virtual amount capacity() const = 0;
    /// What a cell has left to load.
    virtual amount quantity_left(int cell) const = 0;
    virtual void show_full_notice() = 0;
    enum class plus_look { available, pressed };
    virtual void set_plus_look(int cell, plus_look look) = 0;
    /// The player drags the board.
    virtual bool is_manual_scroll() const = 0;
    virtual bool is_tutorial() const = 0;

    bool is_full() const { return loaded_resources_quantity() >= capacity(); }
};

/// A press-and-hold control shared by every cell: a tap moves one unit, and a hold repeats the move on the timer
/// after a start delay, faster the longer it is held.
class transit_quantity_button {
public:
    enum class direction { load, unload };

    transit_quantity_button(transit_quantity_owner& owner, direction way, millis device_delta)
        : delta(device_delta), m_owner(owner), m_way(way), m_device_delta(device_delta)
    {
    }

    void press(int cell);
    /// On a release, and without one when the board ends a scroll.
    void reset(bool is_release_btn);
    /// A repeat at a timer tick.
    void update_val(millis tick);
    /// The single step of a release.
    void update_val_release();

    bool is_pressed = false;
    int cell_idx = 0; ///< 0 for none.
    millis last_tick = 0;
    millis delta;
    int counter = 0;
    amount min = 0;
    amount max = 0;
    bool was_updated = false;
    bool call_action = false; ///< The load button's: a step was taken, so a full vehicle shows no notice.

private:
    void step(amount count);
    void reset_load(bool is_release_btn);
    void reset_unload(bool is_release_btn);

    transit_quantity_owner& m_owner;
    direction m_way;
    millis m_device_delta;
};

/// Both controls and the timer that drives them.
class transit_quantity_buttons {
public:
    /// 300 ms between repeats on "wstore", else 100 ms.
    transit_quantity_buttons(transit_quantity_owner& owner, millis device_delta)
        : sum_button(owner, transit_quantity_button::direction::load, device_delta),
          minus_button(owner, transit_quantity_button::direction::unload, device_delta), m_owner(owner)
    {
    }

    void on_timer(millis tick);
    /// The board's scroll has ended: both presses end without a release step.
    void on_scroll_complete();

    transit_quantity_button sum_button;
    transit_quantity_button minus_button;

    static constexpr millis start_delay = 100;
    millis start_touch_delta = start_delay;
    millis start_tick = 0;
    bool init_start_tick = false;
    bool is_scroll = false;

private:
    transit_quantity_owner& m_owner;
};

} // namespace city
