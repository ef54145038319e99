/*
 * Explains a search quest with texts and pictures chosen by the goal action of the first pair it
 * was given. The find button hands control back to the opener through ok_callback and then closes
 * the window; the close button only closes it.
 */
#include "ui_common/quests/search/city_quest_search_info_dlg.h"

#include "core/ui_utils.h"
#include "engine/platform/strings.h"

namespace city {
namespace {

// The number ends the texture name in show_picture. An action without one has no picture.
std::optional<int> picture_number(const search_pair& pair)
{
    if (pair.user_action == collect_tax_action)
        return 1;
    if (pair.user_action == collect_population_action)
        return 2;
    return std::nullopt;
}

} // namespace

void city_quest_search_info_dlg::on_init_dialog()
{
    bind_action("on_find_button_action", [this] { on_find_button_action(); });
    bind_action("on_close_button_action", [this] { close(); });
    host().set_theme_flags(theme_flag_none);
    load_content(module_name());
    host().center_dialog();
    // goal_action() takes the front of this list, which is undefined for an empty one, so nothing
    // below may run without a pair.
    if (all_map_pair_goal_klass_action.empty())
        return close();

    fill_texts();
    fill_pictures();
}

void city_quest_search_info_dlg::fill_texts() const
{
    // Client string keys are the goal action plus a suffix: a goal action "collect" would look up
    // "collect_info_caption_dlg".
    const auto fill = [this](std::string_view tag, const char* key_suffix) {
        child(tag).set_caption(get_client_string(goal_action() + key_suffix)).set_text_adjust_font_size(true);
    };
    fill("dialog_caption", "_info_caption_dlg");
    fill("info_action", "_info_action_dlg");
    fill("attention", "_info_attention_dlg");
    fill("attention_description", "_info_attention_description_dlg");
    child("find_button").child("label").set_caption(get_client_string(goal_action() + "_info_button_name"));
}

void city_quest_search_info_dlg::fill_pictures() const
{
    const std::vector<search_pair>& pairs = all_map_pair_goal_klass_action;
    // A lone pair uses picture 1 in the centre, whichever of the two known actions it holds. Two
    // pairs go left and right, each with its own number, and a side whose action is unknown isn't
    // shown. Other counts show no pictures.
    if (pairs.size() == 1)
        return show_picture("center_house", picture_number(pairs[0]) ? std::optional(1) : std::nullopt);
    if (pairs.size() != 2)
        return;
    if (const auto left = picture_number(pairs[0]))
        show_picture("left_house", left);
    if (const auto right = picture_number(pairs[1]))
        show_picture("right_house", right);
}

/// Without a number the frame stays empty.
void city_quest_search_info_dlg::show_picture(const std::string& tag, std::optional<int> number) const
{
    // Goal action "collect" with number 2 asks for the device's variant of
    // "collect_search_action_2".
    const std::string texture =
        number ? ui_utils::get_device_texture_name(fmt::format("{}_search_action_{}", goal_action(), *number)) : "";
    child(tag).show().set_ready_progress_as_indicator().set_texture_name(texture);
    child(tag + "_border").show();
}

void city_quest_search_info_dlg::on_find_button_action() const
{
    // The callback runs while this window is still open; close() comes last.
    call_if_set(ok_callback);
    close();
}

} // namespace city
