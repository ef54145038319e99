#pragma once

#include "engine/scene/bubble.h"

namespace city::offers {

/// Over a building place of a restartable event: its button opens the engine's restart window for the place's
/// `restart_event_id`.
class restart_event_place_bubble : public bubble {
public:
    void set_content() override;
};

} // namespace city::offers
