#pragma once

#include "engine/startup/language.h"

#include <string>
#include <vector>

namespace city::headless {

/// The device's language is the member "os_language" of the start-up configuration. What it hears of the game's is a
/// line of the transcript: "language ko", "available localizations ru,de / ru,de".
class configured_language final : public language_detection {
public:
    std::string device_language() const override;
    void on_language(vorn_language language) override;
    void on_available_localizations(
        const std::vector<vorn_language>& shown, const std::vector<vorn_language>& selectable) override;
};

} // namespace city::headless
