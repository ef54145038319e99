#pragma once

#include "engine/platform/preferences.h"

#include <string>
#include <string_view>

namespace city::headless {

/// The device's store: it keeps what the game wrote for as long as it lives, and hands it to an engine that it is
/// plugged into.
class device_preferences final : public preferences_link {
public:
    void hand_over(preference_store& store) const;

    void write(std::string_view group, std::string_view key, std::string_view value) override;
    void erase(std::string_view group, std::string_view key) override;

private:
    name_map<name_map<std::string>> m_groups;
};

} // namespace city::headless
