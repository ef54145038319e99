/*
 * Fills the bubble of a telecom tower and sends its collection. set_content reads the held coins
 * once into m_coins_left; the progress bar, the check whether collecting is possible and the pick
 * command then work from that same amount. The upper panel shows coins per resident and the lower
 * one the stored amount against the limit, both with a separate bonus line and an info button that
 * opens the matching explanation.
 */
#include "map/services/city_uber_telecom_bubble.h"

#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/map/uber_buildings.h"
#include "engine/model/game_object.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/default_actions.h"
#include "engine/ui/dialog.h"
#include "map/services/city_uber_telecom_info_bubble_dlg.h"
#include "map/services/city_uber_telecom_util.h"
#include "map/services/popup_shortening.h"

namespace city {
namespace {

using namespace city_uber_telecom_util;

std::string compact(amount value)
{
    return framework().formats().format_digit_compact(value, false, true);
}

std::string label_text(std::string_view key, std::string_view default_text)
{
    // Translates twice: first the word, then the template around it. With the default texts "From
    // bonus" becomes "From bonus:", and a language can change the punctuation in one place.
    return replace_fields(tr("*CityUberTelecomTootltipLabelTemplate", "{value}:"), {{"value", tr(key, default_text)}});
}

} // namespace

void city_uber_telecom_bubble::set_content()
{
    load_content(name);
    const game_object* tower = get_object();
    if (!tower)
        return;
    const object_info& stage = tower->info();
    // Must be set before fill_lower_panel, which reads it both for the progress and through
    // pick_params.
    m_coins_left = coins_left(*tower);

    const widget caption = child("caption");
    caption.set_caption(fmt::format("{} {}", stage.description, stage_text(stage)));
    m_placed.push_back(caption);
    fill_upper_panel(stage);
    fill_lower_panel(stage);
    // Stays last, since hiding the button shortens the popup around the caption and panels
    // collected in m_placed so far.
    fill_upgrade_button(*tower);

    const vorn_action_params map_params = create_action_params();
    child("info_button").set_action([this, map_params] { use_action(action_show_uber_telecom_map_dlg, map_params); });
}

void city_uber_telecom_bubble::fill_upper_panel(const object_info& stage)
{
    const widget panel = child("background_top");
    panel.find_child("coins_for_resident")
        .set_caption(label_text("*CityUberTelecomTootltipCoinsForResident", "For one resident"));
    panel.find_child("coins_for_resident_value").set_caption(to_text(tower_ratio(stage)));
    // Both panels have children called "coins_from_bonus", "coins_from_bonus_value" and
    // "info_btn", so they are searched for inside their own panel and not from the bubble's root.
    panel.find_child("coins_from_bonus")
        .set_caption(label_text("*CityUberTelecomTootltipCoinsFromBonus", "From bonus"));
    panel.find_child("coins_from_bonus_value")
        .set_caption(replace_fields(tr("*CityUberTelecomTootltipCoinsFromBonusResidentValue", "+{value}"),
            {{"value", get_gsm_additional_ratio()}}));
    panel.find_child("info_btn").set_action([this] { open_info(static_cast<int>(type_bubble_info_dlg::resident)); });
    m_placed.push_back(panel);
}

void city_uber_telecom_bubble::fill_lower_panel(const object_info& stage)
{
    const widget panel = child("background_bottom");
    const amount limit = tower_limit(stage);
    // The collection is offered where the tower would give what it holds.
    if (const game_object* tower = get_object(); tower && ask_pick_action(*tower, pick_params())) {
        // The layout holds two variants of the progress block, and one of them is shown. Both need
        // the same "progress_bg" subtree, because fill_progress fills either.
        const widget with_button = panel.find_child("progress_with_btn").show();
        fill_progress(with_button, limit);
        with_button.find_child("collect_button").set_action([this] { collect(); });
        with_button.find_child("goto_button").set_action([] {});
    } else {
        fill_progress(panel.find_child("progress_without_btn").show(), limit);
    }
    panel.find_child("coins_from_bonus")
        .set_caption(label_text("*CityUberTelecomTootltipCoinsFromBonus", "From bonus"));
    // The upper panel's widget of this name shows the bonus ratio; this one shows the bonus limit,
    // in compact form.
    panel.find_child("coins_from_bonus_value")
        .set_caption(replace_fields(tr("*CityUberTelecomTootltipCoinsFromBonusLimitValue", "+{value}"),
            {{"value", compact(get_gsm_additional_limit())}}));
    panel.find_child("info_btn").set_action([this] { open_info(static_cast<int>(type_bubble_info_dlg::limit)); });
    m_placed.push_back(panel);
}

void city_uber_telecom_bubble::fill_progress(const widget& panel, amount limit) const
{
    const widget background = panel.find_child("progress_bg");
    // With 300 coins held and a limit of 1200 the bar stands at a quarter, and the label gives
    // both numbers in compact form.
    background.find_child("progress_bar")
        .set_range(0, static_cast<double>(limit))
        .set_pos(static_cast<double>(m_coins_left));
    background.find_child("progress_label")
        .set_caption(replace_fields(tr("*CityUberTelecomTootltipProgressLabel", "{value1} / {value2}"),
            {{"value1", compact(m_coins_left)}, {"value2", compact(limit)}}));
}

void city_uber_telecom_bubble::fill_upgrade_button(const game_object& tower)
{
    const widget button = child("upgrade_button");
    button.set_action([this] {
        // Parameters are created when the button is tapped, not when the bubble is filled.
        vorn_action_params params = create_action_params();
        params.str_value = "apply";
        use_action(action_show_metro_style, params);
    });
    if (!buildsite_produce(tower)) {
        // Without a building site to produce there is nothing to upgrade to, so the button goes
        // and the popup closes up the space.
        button.hide();
        shorten_popup(view(), button, m_placed);
    }
}

void city_uber_telecom_bubble::collect()
{
    // The button is switched off before the command goes out, so that a second tap does not send
    // the same amount again.
    child("progress_with_btn").find_child("collect_button").set_active(false);
    use_action(action_pick, pick_params());
}

vorn_action_params city_uber_telecom_bubble::pick_params() const
{
    vorn_action_params params = create_action_params();
    // The amount read when the bubble was filled, so the command asks for what the player sees in
    // the label.
    params.coins_to_pick = m_coins_left;
    params.do_not_reset_selected_object = true;
    return params;
}

void city_uber_telecom_bubble::open_info(int type_info) const
{
    const game_object* tower = get_object();
    if (!tower)
        return;
    // Passes the tower's id, not the pointer, so the dialog does not depend on this object staying
    // alive. The type tells it whether to explain the resident ratio or the limit.
    show_dialog(city_uber_telecom_info_bubble_dlg::name, uber_telecom_info_params{type_info, tower->id()});
}

} // namespace city
