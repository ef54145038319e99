#pragma once

#include <string>
#include <string_view>

namespace city {

/// The engine's global `create_state`: what the create command about to be sent buys, for the engine's purchase
/// statistics.
class create_state_record {
public:
    const std::string& source() const { return m_source; }
    /// With a line of the transcript.
    void set_source(std::string_view source);

private:
    std::string m_source;
};

create_state_record& create_state();

} // namespace city
