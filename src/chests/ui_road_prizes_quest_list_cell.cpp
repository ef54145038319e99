/*
 * Fills the quest list's row for the road prizes and keeps its countdown running. `create_cell`
 * looks up the manager before it loads anything, and what it shows comes from that manager; later
 * ticks rewrite just the timer label from the manager's remaining time. Both buttons of the row
 * open the same modal board.
 */
#include "chests/ui_road_prizes_quest_list_cell.h"

#include "chests/road_prizes_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/ui/dialog.h"

namespace city::chests {
namespace {

constexpr std::size_t info_entries = 7;
constexpr std::size_t caption_entry = 3;

} // namespace

void show_road_prizes_dialog()
{
    if (const window dialog = create_dialog(road_prizes_dlg_name))
        dialog.do_modal();
}

road_prizes_manager* ui_road_prizes_quest_list_cell::find_manager()
{
    if (m_manager)
        return m_manager;
    const road_prizes* component = get_road_prizes();
    if (!component) {
        errlog("expected road_prizes context");
        return nullptr;
    }
    if (!component->road_prizes_scripting) {
        errlog("expected road_prizes_scripting");
        return nullptr;
    }
    // The component hands out its scripting object under another type, so the cast may give null;
    // the null is then returned and nothing is remembered.
    m_manager = dynamic_cast<road_prizes_manager*>(component->road_prizes_scripting);
    if (!m_manager)
        errlog("expected road_prizes_manager");
    return m_manager;
}

void ui_road_prizes_quest_list_cell::create_cell()
{
    if (!view() || !find_manager())
        return;
    load_content(name);
    view().set_tag("road_prizes_cell");
    m_timer_label = child("road_prizes_cell_timer_label");
    update_timer_label();
    child("road_prizes_cell_icon").set_image_name(m_manager->get_quest_list_button_icon());
    for (const auto tag : {"road_prizes_cell_button", "road_prizes_cell_visit_button"})
        child(tag).set_action(show_road_prizes_dialog);

    const std::vector<std::string> images = framework().object_factory().get_mechanics_info_images("road_prizes");
    // With fewer entries the caption is left as it is, while the icon, the countdown and the
    // buttons, set above, still work.
    if (images.size() < info_entries) {
        errlog("[road_prizes] [ui_road_prizes_quest_list_cell] [create_cell] error: invalid mechanics_info_images");
        return;
    }
    child("road_prizes_label")
        .set_caption(tr(images[caption_entry], "Road of prizes") + ": " + get_client_string(m_manager->get_title()));
}

void ui_road_prizes_quest_list_cell::on_timer_tick(millis tick)
{
    // At most one refresh a second: after a refresh at tick 5000 the limit is 6000, so 6000 is
    // still refused and 6001 passes.
    if (tick <= m_num_tick)
        return;
    m_num_tick = tick + 1000;
    update_timer_label();
}

void ui_road_prizes_quest_list_cell::update_timer_label() const
{
    // Ticks may come before `create_cell` has found the manager and the label.
    if (!view() || !m_timer_label || !m_manager)
        return;
    if (const double left = m_manager->get_time_remaning_sec(); left > 0)
        m_timer_label.set_time(left);
    else
        m_timer_label.set_caption("--:--:--");
}

} // namespace city::chests
