#pragma once

#include "support/types.h"

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace city {

/// Which mechanics this build supports: all of them, until one is switched off.
class version_service {
public:
    bool is_class_supported(std::string_view name) const
    {
        m_asked.emplace(name);
        const auto found = m_supported.find(name);
        return found == m_supported.end() || found->second;
    }

    void set_class_supported(std::string_view name, bool supported) { m_supported[std::string(name)] = supported; }

    /// The build's optional features: none, until one is switched on.
    bool custom_feature_enabled(std::string_view name) const
    {
        m_asked.emplace(name);
        const auto found = m_custom_features.find(name);
        return found != m_custom_features.end() && found->second;
    }

    void set_custom_feature_enabled(std::string_view name, bool enabled)
    {
        m_custom_features[std::string(name)] = enabled;
    }

    /// Whether the game has asked for a class or a feature of that name: a switch that nothing reads changes nothing.
    bool is_asked(std::string_view name) const { return m_asked.contains(name); }

private:
    name_map<bool> m_supported;
    name_map<bool> m_custom_features;
    mutable std::set<std::string, std::less<>> m_asked;
};

} // namespace city
