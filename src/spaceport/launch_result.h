#pragma once

#include "spaceport/chain_descriptor.h"
#include "ui_common/reward_flight.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace city {
class view_module;
}

/// What the windows that show a launch's result share.
namespace city::spaceport {

/// How a launch's result window ends, whichever of its button and its frame's close comes first: its rewards fly into
/// the storage, the flight closing the window, and the engine's rocket start runs; each at most once per window.
class launch_result_ending {
public:
    using flight_start = std::function<bool(reward_flight&)>;

    explicit launch_result_ending(const view_module& owner) : m_flight(owner), m_owner(owner) {}

    /// The engine's; each runs only when set.
    callback prepare_start_rocket;
    callback start_rocket;

    void prepare() const;
    /// The button or the frame's close has run the ending.
    bool finished() const { return m_finished; }
    /// The button: the flight, or the window ends at once when nothing flies; then the rocket.
    void on_button(const flight_start& fly);
    /// The frame's close: false while the flight that it or the button started runs.
    bool on_end_dialog(const flight_start& fly);

private:
    bool finish(const flight_start& fly, bool close_when_still);

    reward_flight m_flight;
    const view_module& m_owner;
    bool m_finished = false;
};

/// The wall post about a completed mission in the chain's wording: none when the chain has no configuration.
std::optional<name_map<std::string>> mission_wall_post(
    const chain_descriptor& chain, std::string_view mission, std::string_view log_prefix);
/// Sends it when sharing is available.
void send_mission_wall_post(const chain_descriptor& chain, std::string_view mission, std::string_view log_prefix);

} // namespace city::spaceport
