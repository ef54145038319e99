/*
 * Looks up a text by section and key in the configuration's ini data, giving the caller's fallback
 * when the engine holds no such data.
 */
#include "engine/platform/ini.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"

namespace city {

std::string ini_settings::get_string(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const auto* file = framework().object_factory().config<ini_file>();
    if (!file)
        return std::string(fallback);
    return file->values[section][key].text(fallback);
}

ini_settings ini()
{
    return {};
}

} // namespace city
