#pragma once

#include "engine/scene/bubble.h"

namespace city::military {

/// Over a prototype: its name, and a button that leads to where its equipment is produced.
class military_prototype_bubble final : public bubble {
public:
    void set_content() override;

private:
    void produce_button_action() const;
};

} // namespace city::military
