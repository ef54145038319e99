#pragma once

#include "engine/ui/widget.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
struct object_info;
}

namespace city::craft {

class airplane_actions;
struct airplane_order;
struct airplane_slot;

/// What a cell shows while its plane stands at the airport: the plane with its cargo slots, facing right while it is
/// loaded and left when it is back.
class airplane_ground_view {
public:
    airplane_ground_view(const widget& cell, airplane_actions& actions);

    void show(const airplane_order& order, const object_info& plane_info, bool does_factories_created);
    /// While the plane moves: the holder of its stage, drawn as the animation has left the one before it.
    void show_moving(const airplane_order& order, const object_info& plane_info, bool does_factories_created);
    void hide();

    /// Everything that moves with the plane.
    const widget& view() const { return m_view; }
    /// Of the holder that is shown, from 0; dead when there is none.
    widget slot(int slot_index) const;
    bool is_left_right() const { return m_is_left_right; }
    /// The type names that the slots of a returned plane show.
    const std::vector<std::string>& rewards() const { return m_rewards; }

    // For the animations, which run ahead of the order.
    void show_all_loaded() const;
    void show_emptied() const;
    void set_take_button_visible(bool visible) const;

private:
    /// How the animation that runs has drawn the slots ahead of the order.
    enum class look_ahead { none, all_loaded, emptied };

    struct slot_look {
        std::string_view background;
        std::optional<std::string> image; ///< None hides it.
        std::string count;                ///< Empty hides it.
        std::string_view icon_tag;
        callback action;
    };

    void turn_around();
    void show_holder(int stage);
    void build_slot(const widget& slot) const;
    void draw_slot(const widget& slot, const slot_look& look, bool is_returned) const;
    slot_look look_of(const airplane_order& order, int slot_index, bool is_locked);
    slot_look reward_look(const airplane_order& order, const airplane_slot& cargo);
    slot_look loading_look(const airplane_order& order, int slot_index) const;
    callback collect_action(const airplane_order& order) const;

    widget m_cell;
    widget m_view;
    widget m_holder;
    airplane_actions& m_actions;
    /// The layouts are made for this direction.
    bool m_is_left_right = true;
    std::vector<std::string> m_rewards;
    mutable look_ahead m_look_ahead = look_ahead::none;
};

/// The same texture whether the button is pressed or not.
void set_button_image(const widget& button, std::string_view image_name);

} // namespace city::craft
