#pragma once

#include "engine/scene/bubble.h"
#include "spaceport/chain_descriptor.h"

#include <string>

namespace city {
class game_object;
}

namespace city::spaceport {

/// One mission that the ready face shows.
struct mission_choice {
    std::string icon;
    bool completed = false;
    double percent = 0;
};

/// Over a launch pad: its name while it waits for a rocket; once the delivered rocket has had its prepare time, the
/// launch with its coins, the launch button and the rocket's three missions.
class launch_pad_bubble final : public bubble {
public:
    explicit launch_pad_bubble(const chain_descriptor* chain) : m_chain(*chain) {}

    void set_content() override;
    void on_timer(millis tick) override;

private:
    void set_content_waiting(const game_object& pad) const;
    void set_content_ready(const game_object& pad);
    void on_launch_pressed() const;

    const chain_descriptor& m_chain;
    std::string m_launch_contract_name;
    bool m_ready_to_launch = false;
    rectangle m_bubble_ready_rect;
    rectangle m_bubble_ready_caption_rect;
};

/// Fills one mission cell: its picture, and the done mark or the chance.
void fill_mission_cell(const widget& cell, const mission_choice& choice);

} // namespace city::spaceport
