/*
 * Tells the build's flavour by searching the revision text for a word. The text is fetched anew
 * for each test. The tests are independent, so one revision can match several flavours; native is
 * the exception, being defined as matching none of three others.
 */
#include "core/city_misc_help_functions.h"

#include "core/search_pattern.h"
#include "engine/engine.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"

namespace city {
namespace {

bool revision_has(std::string_view word)
{
    return find_substr_in_app_revision(word).has_value();
}

} // namespace

std::string get_app_revision()
{
    // The application's own revision wins whenever it is set; the stored preference is read only
    // without it.
    const auto& revision = framework().application().app_revision;
    return revision ? *revision : framework().preferences().get_string("app", "revision");
}

std::optional<std::size_t> find_substr_in_app_revision(std::string_view value)
{
    return find_pattern(value, get_app_revision());
}

// clang-format off
bool is_ios_build() { return revision_has("iOS"); }
bool is_android_build() { return revision_has("android"); }
bool is_wphone_build() { return revision_has("wphone"); }
bool is_qt_build() { return revision_has("Qt"); }
bool is_mirdo_build() { return revision_has("mirdo"); }
bool is_samsung_build() { return revision_has("samsung"); }
bool is_amazon_build() { return revision_has("amazon"); }
// clang-format on

bool is_native_build()
{
    return !(is_mirdo_build() || is_samsung_build() || is_amazon_build());
}

} // namespace city
