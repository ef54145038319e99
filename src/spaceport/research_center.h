#pragma once

#include "engine/scene/bubble.h"
#include "spaceport/chain_descriptor.h"

#include <string>
#include <string_view>

namespace city::spaceport {

/// Over a chain's research centre: its name, and the button that opens the chain's missions dialog.
class research_center_bubble final : public bubble {
public:
    explicit research_center_bubble(const chain_descriptor* chain) : m_chain(*chain) {}

    void set_content() override;

private:
    const chain_descriptor& m_chain;
};

/// The chain's four steps in the shared information window.
void info_button_action_callback(const chain_descriptor& chain);

/// The research centre's sample loop: "research_center" when this call started it, else "".
std::string research_play_center();
/// Given what `research_play_center` gave: "" when it stopped the loop, else the text unchanged.
std::string research_stop_center(std::string_view playing_abbreviation);
/// The launch sample of a research-base pad's type, or its sample for a launch that accomplished a mission. True when
/// it started.
bool research_play_sample_mission(std::string_view type_name, bool mission_success);

} // namespace city::spaceport
