#pragma once

#include "engine/scene/bubble.h"
#include "support/throttle.h"

namespace city {

struct buff_state;

/// Over a buff building: a button to run it, or while it works its effect and when it can be run again.
class city_buff_bubble : public bubble {
public:
    void set_content() override;
    void on_timer(millis tick) override;

private:
    void show_output(const buff_state& buff);
    void show_standby(const buff_state& buff);
    void show_working(const buff_state& buff, int all_attempts);
    void update_available_in();

    second_countdown m_countdown;
};

} // namespace city
