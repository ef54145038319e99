/*
 * Maps languages to their prefixes and own names through one table, and keeps the current language
 * and the lists on offer. The service passes changes on to the `language_detection` component
 * where there is one; the controller addresses the build's languages by index and selects through
 * the service.
 */
#include "engine/startup/language.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {
namespace {

struct language_entry {
    vorn_language language;
    std::string_view prefix;
    std::string_view name; ///< As the language calls itself.
};

// Prefixes are compared whole, so "zhtw" is not taken for "zh". A language without a row here has
// no name to show and cannot be found by prefix.
constexpr language_entry languages[] = {
    {ru_lang, "ru", "Русский"},
    {en_lang, "en", "English"},
    {de_lang, "de", "Deutsch"},
    {es_lang, "es", "Español"},
    {fr_lang, "fr", "Français"},
    {it_lang, "it", "Italiano"},
    {pt_lang, "pt", "Português"},
    {tr_lang, "tr", "Türkçe"},
    {jp_lang, "jp", "日本語"},
    {ko_lang, "ko", "한국어"},
    {zh_lang, "zh", "简体中文"},
    {zhtw_lang, "zhtw", "繁體中文"},
};

const language_entry* entry_of(vorn_language language)
{
    for (const language_entry& each : languages)
        if (each.language == language)
            return &each;
    return nullptr;
}

} // namespace

std::string lang_api::language_prefix(vorn_language language)
{
    const language_entry* found = entry_of(language);
    // A language outside the table becomes "en", whereas `language_of_prefix` answers an unknown
    // prefix with nothing.
    return std::string(found ? found->prefix : "en");
}

std::optional<vorn_language> lang_api::language_of_prefix(std::string_view prefix)
{
    for (const language_entry& each : languages)
        if (each.prefix == prefix)
            return each.language;
    return std::nullopt;
}

void language_service::set_language(vorn_language language)
{
    // Stored first, so a device that asks for the language while being told already gets the new
    // one.
    m_language = language;
    if (auto* device = framework().find_component<language_detection>())
        device->on_language(language);
}

void language_service::set_available_localizations(
    std::vector<vorn_language> shown, std::vector<vorn_language> selectable)
{
    // The device has to see the lists before they are moved into the members, which would leave
    // them empty.
    if (auto* device = framework().find_component<language_detection>())
        device->on_available_localizations(shown, selectable);
    m_shown = std::move(shown);
    m_selectable = std::move(selectable);
}

int language_controller::get_count_lang() const
{
    return count_of(m_languages.build_languages);
}

std::optional<vorn_language> language_controller::get_lang_code(int index) const
{
    // Tested while still signed: cast first, -1 would become a huge index.
    if (index < 0 || index >= get_count_lang())
        return std::nullopt;
    return m_languages.build_languages[static_cast<std::size_t>(index)];
}

bool language_controller::is_selected_lang(int index) const
{
    // An index out of range gives an empty optional, which equals no language, so the answer is
    // false.
    return get_lang_code(index) == m_languages.language();
}

std::string language_controller::get_localized_name(int index) const
{
    const auto code = get_lang_code(index);
    const language_entry* found = code ? entry_of(*code) : nullptr;
    return std::string(found ? found->name : "");
}

void language_controller::select_language(int index)
{
    if (const auto code = get_lang_code(index))
        m_languages.set_language(*code);
}

language_service& language()
{
    return framework().component<language_service>();
}

} // namespace city
