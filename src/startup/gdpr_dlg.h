#pragma once

#include "engine/startup/startup_platform.h"
#include "engine/ui/dialog.h"

#include <string>
#include <string_view>

namespace city {

/// The window in which the player accepts the terms of use and the privacy policy; only Accept closes it.
class gdpr_dlg final : public dialog, public gdpr_dlg_params {
public:
    /// The language prefix chosen at opening.
    const std::string& use_lang_prefix() const { return m_use_lang_prefix; }

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override {}
    bool on_end_dialog() override { return false; }

    void init_actions();
    void replace_texts();
    /// Replacement labels in the language's font; none when the parent, font, rectangle or size is missing.
    widget create_caption_widget(const widget& label, std::string_view font) const;
    widget create_descrtion_widget(const widget& label, std::string_view font) const;
    widget create_button_lable(const widget& button, const widget& label, std::string_view font) const;
    void button_condition_action();
    void button_politics_action();
    void button_accept_action();

    std::string m_use_lang_prefix;
};

/// The page addresses for a language prefix; empty when the base address is not set.
std::string get_full_eula_url(std::string_view prefix);
std::string get_full_policy_url(std::string_view prefix);
std::string get_modified_postfix(std::string_view prefix, bool exists_tw);

} // namespace city
