/*
 * Shows a rotating series of hints over a shadow strip on the loading screen. create_hint builds
 * the strip and the first label, whose animation ends in hide_curr; that fades the label out,
 * clears the strip and calls show_next, which adds the next label and leads back to hide_curr. The
 * texts come from get_random_hint, which draws from two parallel lists in the module and removes
 * what it has drawn, so the lists must stay equal in length and order.
 */
#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/local_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/networks.h"
#include "engine/startup/language.h"
#include "engine/ui/animation.h"
#include "engine/ui/layouts.h"
#include "startup/splash_screen.h"
#include "support/text.h"

namespace city {
namespace {

/// The hints that the splash screen turns through, a member of the city's configuration.
struct loader_hints_source {
    static constexpr std::string_view section = "loader_hints_config";
    explicit loader_hints_source(json_view source) : document(source) {}
    json_view document;
};

constexpr double hint_label_width_share = 0.75;

/// The hints document, read once.
json_view loader_hints_config()
{
    // Looked up whenever get_random_hint refills its lists; an absent record gives an empty view.
    const auto* config = framework().object_factory().config<loader_hints_source>();
    return config ? config->document : json_view();
}

std::string formatted(std::string_view text, vorn_gender gender)
{
    return format_string_by_values(text, {{"sex", static_cast<int>(gender)}});
}

} // namespace

// A text counts as neutral when both genders format to the same string, so one with no gender
// variants passes.
bool unisex_hint(std::string_view text)
{
    return formatted(text, vorn_male) == formatted(text, vorn_female);
}

std::pair<double, std::string> splash_screen_module::get_random_hint()
{
    const std::string prefix = lang_api::language_prefix(static_cast<vorn_language>(get_build_independent_language()));
    // The lists hold texts of one language, so a change of language discards what is left and
    // forces a refill.
    if (prefix != hints.language_prefix) {
        hints.language_prefix = prefix;
        hints.time_hints.clear();
        hints.text_hints.clear();
    }
    // Drawn hints are erased, so the lists run empty after a full round and are filled again here.
    if (hints.time_hints.empty() && hints.text_hints.empty()) {
        for (const json_view entry : loader_hints_config()["loader_hints"].elements()) {
            const json_view text = entry["text"][prefix];
            if (!entry.is_object() || !entry["delay"].is_number() || !entry["text"].is_object() || !text.is_text())
                continue;
            const double delay = entry["delay"].number();
            // Neutral hints go to the front and gendered ones to the back, which the search for an
            // unknown gender relies on. Neutral A, gendered B and neutral C end up as C, A, B.
            if (unisex_hint(text.text())) {
                hints.time_hints.insert(hints.time_hints.begin(), delay);
                hints.text_hints.insert(hints.text_hints.begin(), text.text());
            } else {
                hints.time_hints.push_back(delay);
                hints.text_hints.push_back(text.text());
            }
        }
    }
    if (hints.time_hints.empty() || hints.time_hints.size() != hints.text_hints.size())
        return {0, ""};

    const user_profile* profile = framework().networks().get_user_profile();
    vorn_gender gender = profile ? profile->gender : vorn_unknown;
    std::size_t bound = hints.text_hints.size();
    // With no known gender, the draw is limited to the leading neutral hints: for C, A, B the
    // bound is 2. Once no neutral hint is left, the whole list is open and the male form is used.
    if (gender == vorn_unknown) {
        gender = vorn_male;
        std::size_t neutral = 0;
        while (neutral < bound && unisex_hint(hints.text_hints[neutral]))
            ++neutral;
        if (neutral > 0)
            bound = neutral;
    }
    auto index = static_cast<std::size_t>(
        framework().cmd_processor().get_objects_checks().random_integer(1, static_cast<std::int64_t>(bound)) - 1);
    // A refill can bring back the hint shown last, so a repeat moves on to the next entry,
    // wrapping at the end. With a single hint, (0 + 1) % 1 is 0 and it is shown again.
    if (hints.time_hints[index] == hints.last_random_hint_time &&
        hints.text_hints[index] == hints.last_random_hint_text)
        index = (index + 1) % hints.text_hints.size();

    const double time = hints.time_hints[index];
    std::string text = hints.text_hints[index];
    hints.time_hints.erase(hints.time_hints.begin() + static_cast<std::ptrdiff_t>(index));
    hints.text_hints.erase(hints.text_hints.begin() + static_cast<std::ptrdiff_t>(index));
    // The raw text is remembered, not the formatted one, because the comparison above is made
    // against raw list entries.
    hints.last_random_hint_time = time;
    hints.last_random_hint_text = text;
    return {time, formatted(text, gender)};
}

widget splash_screen_module::create_hint_shadow(const widget& parent)
{
    json_value members = json_value::object();
    members.set("type", "lumo_image");
    members.set("image_name", config.images_names.shadow);
    members.set("stretch", true);
    members.set("tag", "hint_shadow");
    return create_from(
        members, get_json_rect({0, 0, width(), height() * get_hint_shadow_vertical_size()}), "hint_shadow", parent);
}

// The label fills the space between its own offset and the progress bar's. On a screen 800 wide
// and 1000 high, with offsets of 0.05 and 0.2, it starts at 50 and is 600 wide and 150 high.
widget splash_screen_module::create_hint_label(const widget& parent, std::string_view text)
{
    const double offset = get_hint_label_vertical_offset_from_bottom();
    json_value font = json_value::object();
    font.set("face", get_progress_bar_font_name());
    font.set("size", get_progress_bar_font_size());
    json_value members = json_value::object();
    members.set("type", "lumo_label");
    members.set("text_adjust_font_size", true);
    members.set("text_line_spacing", "90%");
    members.set("halign", "center");
    members.set("caption", text);
    members.set("text_halign", "center");
    members.set("text_valign", "center");
    members.set("outline_type", "single");
    json_value outline = json_value::array();
    for (const int byte : {0, 0, 0, 100})
        outline.push(byte);
    members.set("outline_color", outline);
    members.set("tag", "hint_label");
    members.set("font", font);
    const std::string rect = get_json_rect({0, height() * offset, hint_label_width_share * width(),
        height() * (get_progress_bar_vertical_offset_from_bottom() - offset)});
    return create_from(members, rect, "hint_label", parent);
}

// The holder must exist first, as it is the strip's parent. The first hint appears without a fade
// and starts the cycle.
void splash_screen_module::create_hint()
{
    if (!global_widgets.holder) {
        errlog("[ splash screen ] create hint error: holder widget wasn't created");
        return;
    }
    conlog("[ splash screen ] create hint");
    global_widgets.hint_shadow = create_hint_shadow(global_widgets.holder);
    const auto [time, text] = get_random_hint();
    global_widgets.hint_label = create_hint_label(global_widgets.hint_shadow, text);
    global_widgets.tr_hint_label = global_widgets.hint_label;
    global_widgets.tr_hint_label.add_animator(
        animation::sequence({animation::pause(time), animation::event([this] { hide_curr(); })}));
}

void splash_screen_module::hide_curr()
{
    global_widgets.tr_hint_label = global_widgets.hint_label;
    global_widgets.tr_hint_label.add_animator(animation::sequence({
        animation::alpha(1, 0, config.hints_fade_time),
        animation::event([this] {
            // The strip is cleared before show_next adds to it; in the reverse order the new label
            // would be removed too.
            global_widgets.hint_shadow.remove_childs();
            show_next();
        }),
    }));
}

// Fade in, delay and the fade out of hide_curr add up: a delay of 5 with fades of 0.5 keeps a hint
// for 6.
void splash_screen_module::show_next()
{
    const auto [time, text] = get_random_hint();
    global_widgets.hint_label = create_hint_label(global_widgets.hint_shadow, text);
    global_widgets.tr_hint_label = global_widgets.hint_label;
    global_widgets.tr_hint_label.add_animator(animation::sequence({
        animation::alpha(0, 1, config.hints_fade_time),
        animation::pause(time),
        animation::event([this] { hide_curr(); }),
    }));
}

// Repeats the size formulas of create_hint_shadow and create_hint_label for the current screen, so
// the two places must change together. Both horizontal positions and the strip's vertical one stay
// as they are.
void splash_screen_module::update_hint_rects()
{
    auto& widgets = global_widgets;
    if (!config.use_hints || !widgets.hint_shadow || !widgets.hint_label)
        return;
    rectangle band = widgets.hint_shadow.rect();
    band.width = width();
    band.height = height() * get_hint_shadow_vertical_size();
    widgets.hint_shadow.set_rect(band);
    conlog("[ splash screen ] hint shadow: {{ {} }}", rect_text(band));
    const double offset = get_hint_label_vertical_offset_from_bottom();
    rectangle label = widgets.hint_label.rect();
    label.y = height() * offset;
    label.width = hint_label_width_share * width();
    label.height = height() * (get_progress_bar_vertical_offset_from_bottom() - offset);
    widgets.hint_label.set_rect(label);
    conlog("[ splash screen ] hint label: {{ {} }}", rect_text(label));
}

} // namespace city
