#pragma once

#include "craft/airplanes/craft_airplane_order.h"
#include "craft/airplanes/dialog/airplane_ground_view.h"
#include "craft/airplanes/dialog/airplane_scoreboard.h"

#include <string_view>
#include <utility>

namespace city::craft {

/// One plane in the dialog's list: its level and name, over either the plane itself or its scoreboard.
class airplane_cell {
public:
    airplane_cell(const widget& view, airplane_order order, bool is_selected, airplane_actions& actions);

    /// False, with a log line, when the order is of no known stage of the plane.
    bool draw(bool does_factories_created);
    /// The level and the name alone, as the order and the field have them; false as `draw`.
    bool draw_stage();
    /// While the plane moves: its level, its name and the slots that its stage has, the ground left where it is.
    bool draw_moving_stage(bool does_factories_created);
    /// The plane on the field is of another stage than the cell shows: a stage taken back, or one that came.
    bool is_behind_field() const;
    /// The level the cell shows.
    int level() const { return m_drawn.first; }

    const widget view;
    /// What the cell shows, which may be behind the model.
    airplane_order order;
    airplane_ground_view ground;
    airplane_scoreboard scoreboard;

private:
    /// The level and the stage whose name it shows.
    using stage_look = std::pair<int, const object_info*>;

    const object_info* find_order_stage() const;
    /// The plane's level on the field, and the stage of the order, or the plane's where it has been upgraded since.
    stage_look look_of(const object_info& order_stage) const;
    void draw_level(int level) const;
    void draw_name(std::string_view name) const;

    bool m_is_selected;
    stage_look m_drawn{};
    airplane_actions& m_actions;
};

} // namespace city::craft
