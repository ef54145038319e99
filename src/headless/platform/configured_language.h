#pragma once

#include "engine/startup/language.h"

namespace city::headless {

/// The device's language is the member "os_language" of the start-up configuration.
class configured_language final : public language_detection {
public:
    std::string device_language() const override;
};

} // namespace city::headless
