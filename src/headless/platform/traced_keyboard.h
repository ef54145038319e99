#pragma once

#include "engine/ui/keyboard.h"

namespace city::headless {

/// Each change is a line "keyboard shown TAG" or "keyboard hidden TAG" of the transcript.
class traced_keyboard final : public keyboard_link {
public:
    void show(const widget& field) override;
    void hide(const widget& field) override;
};

} // namespace city::headless
