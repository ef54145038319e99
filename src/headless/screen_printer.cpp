/*
 * Turns widgets into text in two ways: the properties of a single widget as pairs of name and
 * text, read from its node and its control, and a whole screen as an indented outline. The outline
 * takes the widgets that for_each_shown visits and boils each down to a line of words; one with
 * nothing to say gets no line and adds no indent. Colors, enumerations and groups of numbers in
 * the properties pass through small helpers, so that they are written alike. No state is kept
 * between calls.
 */
#include "headless/screen_printer.h"

#include "engine/ui/internal/widget_node.h"
#include "engine/ui/window.h"
#include "headless/finger.h"
#include "engine/ui/text_measure.h"
#include "engine/ui/widget_look.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::headless {
namespace {

// In the order of their enumerations.
constexpr std::array color_types = {"none", "blue", "blue_lock_item", "green", "gray", "mint", "orange",
    "orange_dagger", "tiny_wo_shadow_orange", "dirty_blue", "gold", "silver", "bronze", "pink_seven_league",
    "blue_without_reward", "bright_blue", "yellow"};
constexpr std::array source_types = {"part", "fully", "left_half", "top_half", "bottom_half"};
constexpr std::array button_types = {"none", "orange", "buy", "blue", "green"};

// Looks the value up by its position in the table, so a table must follow its enumeration entry
// for entry: a button type of 2 gives "buy". A value that the table has no entry for comes out as
// its number, 7 as "7", so it still shows up in the output.
template <class Names, class Enum>
std::string name_of(const Names& names, Enum value)
{
    const auto* name = element_at(names, static_cast<int>(value));
    return name ? *name : to_text(static_cast<int>(value));
}

// Joins with commas and no spaces, so a group of numbers stays a single word.
std::string numbers(std::initializer_list<double> values)
{
    std::vector<std::string> texts;
    for (const double value : values)
        texts.push_back(to_text(value));
    return join(texts, ",");
}

std::string as_bytes(rgba color)
{
    const auto byte = [](double share) { return std::round(share * 255); };
    return numbers({byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
}

// Collects the words that apply, in a fixed order, and joins them with spaces. The result is empty
// for a widget without a tag, a state or content worth telling, which print_screen takes as the
// sign to leave it out.
std::string summary_of(const shown_widget& shown)
{
    const widget_properties& look = shown.look;
    const std::string& caption = shown.caption;
    std::vector<std::string> words;
    const auto add_if = [&](bool wanted, std::string word) {
        if (wanted)
            words.push_back(std::move(word));
    };
    add_if(!look.tag.empty(), look.tag);
    // A window says the name of its module, as the transcript's "opened" line does, where its tag is another.
    if (const window frame(shown.handle); frame && frame.node()->module) {
        const std::string& name = frame.node()->module->module_name();
        words.push_back(name == look.tag ? "[window]" : "[window " + name + "]");
    }
    // Only the end of the word is built here; the next line puts "[" or "[inactive " before it,
    // which gives "[button]" or "[inactive hold button]".
    const std::string button = finger::is_hold_button(shown.handle) ? "hold button]" : "button]";
    add_if(shown.is_button, look.active ? "[" + button : "[inactive " + button);
    add_if(look.disabled, "[disabled]");
    add_if(look.is_pressed, "[pressed]");
    // Dumped as a JSON string: the quotes set the caption apart from the other words, and a line
    // break in it is escaped, so it can't split the line of the outline.
    add_if(!caption.empty(), json_value(caption).dump());
    add_if(!look.image_name.empty(), "<image " + look.image_name + ">");
    add_if(!look.texture_name.empty(), "<texture " + look.texture_name + ">");
    // A maximum of 0 stands for a widget without a range. With a position of 3 and a maximum of 10
    // the word is "3/10"; the minimum is not told.
    add_if(look.range_maximum != 0, to_text(look.pos) + "/" + to_text(look.range_maximum));
    return join(words, " ");
}

} // namespace

// The list keeps the order in which the properties are added here. A dead widget has no node and
// gives an empty list instead of an error.
property_list properties_of(const widget& target)
{
    const widget_node* node = target.node();
    if (!node)
        return {};
    property_list properties;
    // The control's own properties go first, ahead of the common ones. Nothing is replaced later,
    // so a name that a control shares with the list below would stand in it twice.
    if (node->control)
        node->control->describe(properties);
    const auto add = [&](std::string_view name, const text_value& value) {
        properties.emplace_back(name, value.text());
    };

    // The rectangle as the node stores it, while the one below is worked out by the widget for its
    // place on the screen. Both are listed as a group, and the node's also number by number.
    const rectangle rect = node->rect;
    const rectangle on_screen = target.screen_rect();
    add("tag", node->tag);
    add("type", node->type);
    add("module", node->module ? node->module->module_name() : "");
    add("children", target.childs_count());
    add("rect", numbers({rect.x, rect.y, rect.width, rect.height}));
    add("screen_rect", numbers({on_screen.x, on_screen.y, on_screen.width, on_screen.height}));
    add("x", rect.x);
    add("y", rect.y);
    add("width", rect.width);
    add("height", rect.height);
    add("visible", node->visible);
    add("disabled", node->disabled);
    add("alpha", node->alpha);
    add("color", as_bytes(node->color));
    add("color_type", name_of(color_types, node->color_type));
    add("anchor", numbers({node->transform.anchor.x, node->transform.anchor.y}));
    add("translate", numbers({node->transform.translate.x, node->transform.translate.y}));
    add("scale", node->transform.scale);
    add("scale_height", node->transform.scale_height);
    add("rotation", node->transform.rotation);

    add("active", node->active);
    add("button_type", name_of(button_types, node->button_type));
    add("is_pressed", node->is_pressed);
    add("is_pulse", node->is_pulse);
    add("pressed_image", node->pressed_image);
    add("unactive_image", node->unactive_image);
    add("hit_image", node->hit_image);

    add("caption", target.caption());
    add("label_images", join(node->label_images, ","));
    add("use_textures", node->use_textures);
    add("font_size", node->font.size);
    // The size that the text measuring arrives at for this widget, which may differ from the
    // font's own size listed before it.
    add("shown_font_size", fitted_font_size(target));
    add("font_face", node->font.file);
    add("border_color", as_bytes(node->border_color));
    add("shadow_color", as_bytes(node->shadow.color));
    add("inner_shadow", node->shadow.inner);
    add("single_line", node->single_line);
    add("time", target.time());

    add("image_name", node->image_name);
    add("texture_name", node->texture_name);
    add("remote_texture", node->remote_texture);
    add("loading_image", node->loading_image);
    add("shows_loading_indicator", node->shows_loading_indicator);
    add("source_type", name_of(source_types, node->source_type));
    add("h_mirror", node->h_mirror);
    add("v_mirror", node->v_mirror);
    add("hit_zone_only_image", node->hit_zone_only_image);
    add("stretch", node->stretch);
    add("ninepatch_tile_flag", node->ninepatch.tile_flag);
    const auto& patch = node->ninepatch;
    add("ninepatch_offsets", numbers({patch.offsets[0], patch.offsets[1], patch.offsets[2], patch.offsets[3]}));
    add("ninepatch_draw_center", patch.draw_center);
    add("rotated", node->rotated);
    const vector2 natural = target.image_size();
    add("image_size", numbers({natural.x, natural.y}));
    const rectangle clip = node->custom_clip_rect;
    add("custom_clip_rect", numbers({clip.x, clip.y, clip.width, clip.height}));
    add("custom_clip", node->custom_clip);
    const text_layout& style = node->text_style;
    add("outline_color", as_bytes(node->border_color));
    add("outline_soft", style.outline_soft);
    add("text_shadow", style.shadow);
    add("text_halign", style.halign);
    add("text_valign", style.valign);
    add("text_multiline", style.multiline);
    add("text_truncation", style.truncation);
    add("text_line_spacing", style.line_spacing);

    add("range", numbers({node->range_minimum, node->range_maximum}));
    add("pos", node->pos);
    return properties;
}

// Indents by the printed widgets around a widget, not by its depth in the tree. If a widget at
// depth 0 is printed, its child at depth 1 has no summary and the grandchild at depth 2 has one,
// the grandchild is indented by two spaces, not four.
std::string print_screen(const widget& root)
{
    std::string text;
    // The depths of the printed widgets around the one visited: each indents what lies below it.
    std::vector<int> printed;
    for_each_shown(root, [&](const shown_widget& shown) {
        // Drops the siblings and the deeper widgets of branches already left, so that only widgets
        // around this one remain. It runs for widgets without a summary too, which is harmless, as
        // they end those branches just the same.
        while (!printed.empty() && printed.back() >= shown.depth)
            printed.pop_back();
        if (const std::string summary = summary_of(shown); !summary.empty()) {
            text += std::string(2 * printed.size(), ' ') + summary + "\n";
            printed.push_back(shown.depth);
        }
    });
    return text;
}

} // namespace city::headless
