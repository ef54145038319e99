#pragma once

#include "engine/plugged_interface.h"
#include "support/types.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace city {

/// The interface languages that the engine knows.
enum vorn_language {
    ru_lang,
    en_lang,
    de_lang,
    es_lang,
    fr_lang,
    it_lang,
    pt_lang,
    tr_lang,
    jp_lang,
    ko_lang,
    zh_lang,
    zhtw_lang,
    /// Not known yet: the engine has not settled on a language.
    undefined_language
};

namespace lang_api {

/// The prefix of localised content: "ru", "en", ..., "zhtw".
std::string language_prefix(vorn_language language);
std::optional<vorn_language> language_of_prefix(std::string_view prefix);

} // namespace lang_api

/// The device's side of the languages, which the host plugs in (`engine::plug_in<language_detection>`): what it says
/// its language is, and what it hears of the game's. Without it, or when it names none that the engine knows, the
/// device's language is English.
class language_detection : public plugged_interface<language_detection, "language_detection"> {
public:
    virtual ~language_detection() = default;
    /// The prefix of the device's language, such as "de".
    virtual std::string device_language() const = 0;
    /// The game has settled on its language.
    virtual void on_language(vorn_language language) = 0;
    /// The languages that the game shows and those that can be chosen.
    virtual void on_available_localizations(
        const std::vector<vorn_language>& shown, const std::vector<vorn_language>& selectable) = 0;
};

/// The game's language, the device's, and the languages offered for a choice.
class language_service {
public:
    vorn_language language() const { return m_language; }
    void set_language(vorn_language language);
    vorn_language language_os() const { return m_language_os; }
    void set_language_os(vorn_language language) { m_language_os = language; }

    /// The texts the engine has for choosing a language; none in a build that lacks them.
    std::optional<std::vector<std::string>> get_available_text() const { return m_available_text; }
    void set_available_text(std::optional<std::vector<std::string>> texts) { m_available_text = std::move(texts); }
    /// The languages shown and those that can be chosen.
    void set_available_localizations(std::vector<vorn_language> shown, std::vector<vorn_language> selectable);
    const std::vector<vorn_language>& available_localizations() const { return m_selectable; }

    /// The languages that this build offers, in its own order.
    std::vector<vorn_language> build_languages{en_lang};

private:
    vorn_language m_language = en_lang;
    vorn_language m_language_os = en_lang;
    std::optional<std::vector<std::string>> m_available_text = std::vector<std::string>{};
    std::vector<vorn_language> m_shown;
    std::vector<vorn_language> m_selectable;
};

/// The engine's object that the language choice window works with; indices run over the build's languages.
class language_controller {
public:
    explicit language_controller(language_service& languages) : m_languages(languages) {}

    int get_count_lang() const;
    std::optional<vorn_language> get_lang_code(int index) const;
    bool is_selected_lang(int index) const;
    std::string get_localized_name(int index) const;
    void select_language(int index);

private:
    language_service& m_languages;
};

language_service& language();

} // namespace city
