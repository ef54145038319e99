#pragma once

#include "craft/airplanes/craft_airplane_order.h"
#include "craft/airplanes/dialog/airplane_ground_view.h"
#include "craft/airplanes/dialog/airplane_scoreboard.h"

namespace city::craft {

/// One plane in the dialog's list: its level and name, over either the plane itself or its scoreboard.
class airplane_cell {
public:
    airplane_cell(const widget& view, airplane_order order, bool is_selected, airplane_actions& actions);

    /// False, with a log line, when the order is of no known stage of the plane.
    bool draw(bool does_factories_created);

    const widget view;
    /// What the cell shows, which may be behind the model.
    airplane_order order;
    airplane_ground_view ground;
    airplane_scoreboard scoreboard;

private:
    const object_info* find_order_stage() const;
    void draw_level(int level) const;
    void draw_name(std::string_view name) const;

    bool m_is_selected;
    airplane_actions& m_actions;
};

} // namespace city::craft
