/*
 * Answers the game's question about the device language from the start-up settings, and turns what
 * the game reports about languages into trace lines without keeping any of it.
 */
#include "headless/platform/configured_language.h"

#include "engine/log.h"
#include "headless/platform/headless_device.h"
#include "support/text.h"

namespace city::headless {
namespace {

// Keeps the order of the list; an empty one gives an empty text, so that side of the slash is
// blank.
std::string prefixes(const std::vector<vorn_language>& list)
{
    std::vector<std::string> names;
    for (const vorn_language each : list)
        names.push_back(lang_api::language_prefix(each));
    return join(names, ",");
}

} // namespace

std::string configured_language::device_language() const
{
    return device_startup_settings().os_language;
}

void configured_language::on_language(vorn_language language)
{
    trace("language {}", lang_api::language_prefix(language));
}

void configured_language::on_available_localizations(
    const std::vector<vorn_language>& shown, const std::vector<vorn_language>& selectable)
{
    trace("available localizations {} / {}", prefixes(shown), prefixes(selectable));
}

} // namespace city::headless
