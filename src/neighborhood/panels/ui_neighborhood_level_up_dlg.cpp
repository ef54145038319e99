/*
 * Announces the clan's current level with its description and picture, then reports the experience
 * shown to the server. on_init_dialog closes the window without a manager or an own clan;
 * on_post_init_dialog fills it in and sends the report.
 */
#include "neighborhood/panels/ui_neighborhood_level_up_dlg.h"

#include "engine/log.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/strings.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "support/containers.h"

namespace city::neighborhood::panels {

std::string level_description(std::string_view description_key)
{
    std::string text = get_client_string(description_key);
    return text.empty() ? std::string("Rarider Ovezu") : text;
}

std::string picture_name(std::string_view file_name)
{
    // Cuts at the first dot, so "shield.big.png" gives "shield"; a name without a dot is kept
    // whole.
    return std::string(file_name.substr(0, file_name.find('.')));
}

void ui_neighborhood_level_up_dlg::on_init_dialog()
{
    m_manager = neighborhood_utils::get_neighborhood_manager();
    if (!m_manager) {
        errlog("[neighborhood] [ui_neighborhood_level_up_dlg] [on_init_dialog] neighborhood_manager is nil");
        close();
        return;
    }
    if (!m_manager->has_own_neighborhood()) {
        errlog("[neighborhood] [ui_neighborhood_level_up_dlg] [on_init_dialog] user has not neighborhood");
        close();
        return;
    }
    load_content(module_name());
}

void ui_neighborhood_level_up_dlg::on_post_init_dialog()
{
    const std::vector<neighborhood_level>* levels = m_manager ? m_manager->get_neighborhood_levels() : nullptr;
    if (!levels)
        return;
    const neighborhood_info own = m_manager->get_own_neighborhood();
    // The level is worked out from this one value and the same value is reported below, so the
    // server hears of what the player saw.
    const amount exp_shown = own.exp;
    const int level = m_manager->get_level_by_exp(exp_shown);
    // Levels count from 1 and the list from 0: level 3 is entry 2. A level without an entry still
    // shows its number.
    const neighborhood_level* entry = element_at(*levels, level - 1);

    child("shield_title_level").set_caption(std::to_string(level));
    child("title_desc").set_caption(level_description(entry ? entry->description_key : ""));
    child("art_container")
        .set_image_name(picture_name(entry ? entry->level_up_icon : ""))
        .set_ready_progress_as_indicator();
    child("tell_button_label").set_caption(tr("*CityOKButton", "OK"));
    child("share_button").set_action([this] { close(); });

    m_manager->send_level_up(exp_shown);
}

} // namespace city::neighborhood::panels
