/*
 * Shows the consent window and opens the pages for the terms and the privacy policy in the
 * player's language. Opening fills the labels through tr, then picks one language prefix from the
 * game's and the device's language. That prefix steers both the fixed texts and the page
 * addresses, so it must be set before replace_texts runs. For the languages in custom_labels, new
 * labels in a font of that language take the place of the layout's. Accept runs its callback and
 * closes the window; the two page buttons leave it open.
 */
#include "startup/gdpr_dlg.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/browser.h"
#include "engine/platform/strings.h"
#include "engine/startup/language.h"
#include "engine/ui/layouts.h"
#include "startup/splash_screen_config.h"
#include "support/containers.h"

namespace city {
namespace {

constexpr std::string_view os_languages[] = {"ru", "de", "fr", "pt", "tr", "it", "es", "jp", "ko", "zh", "zhtw"};
// Prefixes for which the address gets a postfix; any other leads to the bare base address. The
// policy set also has pt, ko and tr, so pt gets a postfixed policy page but the plain terms page.
constexpr std::string_view eula_languages[] = {"en", "de", "fr", "it", "es", "jp", "cn", "zh", "zhtw"};
constexpr std::string_view policy_languages[] = {
    "en", "de", "fr", "it", "es", "jp", "cn", "zh", "zhtw", "pt", "ko", "tr"};

struct layout_text {
    std::string_view tag;
    std::string_view key;
    std::string_view text;
};

constexpr layout_text layout_texts[] = {
    {"caption_label", "*CityGDPRImportantInformation", "Important information"},
    {"description_text_label", "*CityGDPRMessageText",
        "To go on with the game, please accept the terms of use and the privacy policy."},
    {"button_conditions_label", "*CityGDPRTermsOfUse", "Terms of use"},
    {"button_politicslabel", "*PrivatePolicy", "Privacy policy"},
    {"button_accept_label", "*CityGDPRAcceptButtonText", "Accept"},
};

struct fixed_texts {
    std::string_view prefix;
    std::string_view caption;
    std::string_view message;
    std::string_view terms;
    std::string_view privacy;
    std::string_view accept;
};

// One row per language whose labels are rebuilt in their own font. A new row also needs a font
// name from font_for_prefix: with an empty one no label is made, and the layout's label stays
// visible with the row's text.
constexpr fixed_texts custom_labels[] = {
    {"ko", "중요 정보",
        "게임을 계속하려면 이용 약관과 개인정보 취급방침에 동의해 주십시오. \"수락\" 버튼을 클릭하면 이용 약관과 "
        "개인정보 취급방침에 동의하는 것으로 간주합니다.",
        "이용 약관", "개인정보취급방침", "수락하기"},
    {"jp", "重要な情報",
        "ゲームを続けるには、利用規約とプライバシーポリシーに同意してください。「同意する」ボタンをクリックすることで、"
        "利用規約とプライバシーポリシーに同意したものとみなされます。",
        "利用規約", "プライバシーポリシー", "承諾する"},
    {"zh", "重要信息", "请接受使用条款和隐私政策以继续游戏。轻按“接受”按钮，即表示你同意使用条款和隐私政策。",
        "使用条款", "隐私政策", "接受"},
    {"zhtw", "重要資訊", "請接受使用條款和隱私政策以繼續遊戲。點選「接受」按鈕，即表示你同意使用條款和隱私政策。",
        "使用條款", "隐私政策", "接受"},
};

// The result points into the constant table, so it stays valid. Null means that the language keeps
// the texts that tr gave.
const fixed_texts* custom_labels_of(std::string_view prefix)
{
    for (const fixed_texts& each : custom_labels)
        if (each.prefix == prefix)
            return &each;
    return nullptr;
}

bool is_in(std::span<const std::string_view> set, std::string_view prefix)
{
    return std::ranges::find(set, prefix) != set.end();
}

/// The device's languages that the window follows when the game runs in English.
bool is_os_lang_localization_valid(std::string_view prefix)
{
    return is_in(os_languages, prefix);
}

bool is_custom_lables_lang(std::string_view prefix)
{
    return custom_labels_of(prefix) != nullptr;
}

bool is_lang_valid_url_postfix(std::string_view prefix)
{
    return is_in(eula_languages, prefix);
}

bool is_lang_valid_policy_url_postfix(std::string_view prefix)
{
    return is_in(policy_languages, prefix);
}

std::string get_custom_font_name(std::string_view prefix)
{
    return is_custom_lables_lang(prefix) ? font_for_prefix(prefix) : "";
}

/// A label in the language's font at the place and size of the layout's label.
widget create_label(
    const widget& original, const widget& parent, std::string_view name, std::string_view font_face, json_value extra)
{
    // An empty result tells replace_texts to leave the original label visible.
    if (!original || !parent || font_face.empty())
        return {};
    const rectangle rect = original.rect();
    const double size = original.font().size;
    if (size <= 0)
        return {};
    json_value font = json_value::object();
    font.set("face", font_face);
    font.set("size", size);
    json_value numbers = json_value::array();
    for (const double each : {rect.x, rect.y, rect.width, rect.height})
        numbers.push(each);
    json_value& description = extra;
    description.set("type", "lumo_label");
    description.set("rect", numbers);
    description.set("text_halign", "center");
    description.set("text_valign", "center");
    description.set("text_shadow", true);
    description.set("text_adjust_font_size", true);
    description.set("font", font);
    return framework().json_ui_manager().create_from_description(description.view(), name, parent);
}

} // namespace

// Turns a language prefix into the ending used in the page addresses. es gives sp, zh gives cn,
// and zhtw gives tw if the caller says that such a page exists, else cn; de and other prefixes
// pass unchanged.
std::string get_modified_postfix(std::string_view prefix, bool exists_tw)
{
    if (prefix == "es")
        return "sp";
    if (prefix == "zh")
        return "cn";
    if (prefix == "zhtw")
        return exists_tw ? "tw" : "cn";
    return std::string(prefix);
}

std::string get_full_eula_url(std::string_view prefix)
{
    const std::string& base = startup_engine_settings().eula_base_url;
    if (base.empty())
        return "";
    // The false sends zhtw to the cn page, while the policy address passes true: zhtw gives the
    // base plus cn for the terms and the base plus tw for the policy.
    return is_lang_valid_url_postfix(prefix) ? base + get_modified_postfix(prefix, false) : base;
}

std::string get_full_policy_url(std::string_view prefix)
{
    const std::string& base = startup_engine_settings().policy_base_url;
    if (base.empty())
        return "";
    return is_lang_valid_policy_url_postfix(prefix) ? base + get_modified_postfix(prefix, true) : base;
}

void gdpr_dlg::on_init_dialog()
{
    dont_close_by_back_button = true;
    host().set_theme_flags(0);
    load_content(gdpr_dlg_name);
    host().center_dialog();
    init_actions();
    for (const auto& [tag, key, text] : layout_texts)
        if (const widget label = find_child(tag))
            label.set_caption(tr(key, text));

    const std::string game = lang_api::language_prefix(language().language());
    const std::string device = lang_api::language_prefix(language().language_os());
    // The device's language counts only when the game runs in en and the device's prefix is in
    // os_languages. Game en with device ko gives ko; game en with an unlisted device prefix stays
    // en; game de with device ko stays de.
    m_use_lang_prefix = game == "en" && is_os_lang_localization_valid(device) ? device : game;
    conlog("[gdpr_dlg] game language {}, device language {}, chosen {}", game, device, m_use_lang_prefix);
    // Comes last because it needs the prefix, and its captions must overwrite the ones set from tr
    // above.
    replace_texts();
}

void gdpr_dlg::init_actions()
{
    if (const widget button = find_child("button_conditions"))
        button.set_action([this] { button_condition_action(); });
    if (const widget button = find_child("button_politics"))
        button.set_action([this] { button_politics_action(); });
    if (const widget button = find_child("button_accept"))
        button.set_action([this] { button_accept_action(); });
}

void gdpr_dlg::replace_texts()
{
    const fixed_texts* texts = custom_labels_of(m_use_lang_prefix);
    if (!texts)
        return;
    const std::string font = get_custom_font_name(m_use_lang_prefix);
    const auto replace = [&](std::string_view tag, std::string_view text, const auto& create) {
        const widget label = find_child(tag);
        if (!label)
            return;
        // The original gets the text first, so it still shows the right words if no replacement
        // can be made; it is hidden only once the new label exists.
        label.set_caption(text);
        if (const widget made = create(label)) {
            made.set_caption(text);
            label.hide();
        }
    };
    replace("caption_label", texts->caption, [&](const widget& label) { return create_caption_widget(label, font); });
    replace("description_text_label", texts->message,
        [&](const widget& label) { return create_descrtion_widget(label, font); });
    // Button labels are made as children of their buttons, whereas the caption and the description
    // hang from view(). A missing button gives an empty parent, so the original label stays.
    replace("button_conditions_label", texts->terms,
        [&](const widget& label) { return create_button_lable(find_child("button_conditions"), label, font); });
    replace("button_politicslabel", texts->privacy,
        [&](const widget& label) { return create_button_lable(find_child("button_politics"), label, font); });
    replace("button_accept_label", texts->accept,
        [&](const widget& label) { return create_button_lable(find_child("button_accept"), label, font); });
}

widget gdpr_dlg::create_caption_widget(const widget& label, std::string_view font) const
{
    json_value extra = json_value::object();
    extra.set("text_multiline", true);
    return create_label(label, view(), "created_caption_label", font, std::move(extra));
}

widget gdpr_dlg::create_descrtion_widget(const widget& label, std::string_view font) const
{
    json_value extra = json_value::object();
    extra.set("text_multiline", true);
    extra.set("text_truncation", "disabled");
    extra.set("text_line_spacing", "80%");
    return create_label(label, view(), "created_description_label", font, std::move(extra));
}

widget gdpr_dlg::create_button_lable(const widget& button, const widget& label, std::string_view font) const
{
    return create_label(label, button, "button_label", font, json_value::object());
}

void gdpr_dlg::button_condition_action()
{
    // The callback runs first, whether or not there is an address to open. Without a base address
    // the press ends in a log line.
    call_if_set(conditions_cb);
    const std::string address = get_full_eula_url(m_use_lang_prefix);
    if (address.empty())
        return errlog("[gdpr_dlg] eula url is nil");
    open_url(address);
}

void gdpr_dlg::button_politics_action()
{
    call_if_set(politics_cb);
    const std::string address = get_full_policy_url(m_use_lang_prefix);
    if (address.empty())
        return errlog("[gdpr_dlg] policy url is nil");
    open_url(address);
}

void gdpr_dlg::button_accept_action()
{
    call_if_set(accept_cb);
    close();
}

} // namespace city
