#pragma once

#include "core/bubble_stack.h"
#include "engine/scene/bubble.h"
#include "support/throttle.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::industry {

/// What the bubbles over the petroleum buildings share: the sections that they show grow the bubble, and their
/// upgrade buttons open the building window's upgrade page.
class petroleum_bubble : public bubble {
protected:
    explicit petroleum_bubble(double shift) : m_shift(shift) {}

    /// Builds the layout named like the module; null without an object.
    game_object* load(std::string_view layout);
    bubble_stack& stack();
    /// The stage's progress text, or its description when it has none.
    void show_caption(const game_object& object, bool stage_name);
    /// A bar of `count` out of `maximum` with its label; left alone when either is absent.
    void fill_progress(const widget& bar, std::optional<amount> count, std::optional<amount> maximum) const;
    /// "progress", or "max_progress" once the store is full, inside "background".
    void fill_store_progress(std::optional<amount> count, std::optional<amount> maximum);
    /// Hidden, and the bubble shrinks, for a building at its last stage.
    void set_upgrade_button(const game_object& object);
    /// Lists the section first, so that it moves with what is listed already, and then grows the bubble.
    void list_and_show(const widget& section);

    /// Of the building's running stage, from the opening on.
    second_countdown m_countdown;

private:
    double m_shift;
    std::optional<bubble_stack> m_stack;
};

class petroleum_pumping_station_bubble final : public petroleum_bubble {
public:
    petroleum_pumping_station_bubble() : petroleum_bubble(3) {}

    void set_content() override;
    void on_timer(millis tick) override;

private:
    void show_working(const game_object& station);
    void set_production_and_upgrade(const game_object& station, bool is_working);
    void on_force_pressed();
    void show_force_cost(amount cost);

    std::optional<double> m_throughput;
    amount m_force_cost = 0;
};

class petroleum_drilling_station_bubble final : public petroleum_bubble {
public:
    petroleum_drilling_station_bubble() : petroleum_bubble(5) {}

    void set_content() override;
};

class petroleum_pipe_buildsite_bubble final : public petroleum_bubble {
public:
    petroleum_pipe_buildsite_bubble() : petroleum_bubble(5) {}

    void set_content() override;
};

class petroleum_reserve_terminal_bubble final : public petroleum_bubble {
public:
    petroleum_reserve_terminal_bubble() : petroleum_bubble(5) {}

    void set_content() override;
    void on_timer(millis tick) override;

private:
    std::string time_text(double seconds) const;

    widget m_timer;
};

class petroleum_storage_bubble final : public petroleum_bubble {
public:
    petroleum_storage_bubble() : petroleum_bubble(5) {}

    void set_content() override;
};

void register_petroleum_bubbles(module_registry& modules);

} // namespace city::industry
