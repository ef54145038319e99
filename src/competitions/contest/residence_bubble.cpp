/*
 * Fills the residence's bubble in one of two layouts and takes the bubble down when the working
 * one no longer applies. set_content decides through is_working and keeps the answer in
 * m_is_working; on_timer later asks the same question again and compares. The buttons of the
 * working layout open the residence window on the tab that they name.
 */
#include "competitions/contest/residence_bubble.h"

#include "competitions/contest/contest_utils.h"
#include "competitions/contest/residence_dlg.h"
#include "competitions/contest/residence_progress.h"
#include "engine/engine.h"
#include "engine/model/game.h"
#include "engine/model/game_object.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "support/text.h"

namespace city::competitions::contest {
namespace {

constexpr millis first_check_delay = 500;

bool is_working(const game_object& residence)
{
    return is_competition_active(facts_of(residence.info()).competition_name) &&
        residence.object_state == object_state_working;
}

} // namespace

void factories_competition_residence_bubble::set_content()
{
    const game_object* residence = get_object();
    if (!residence)
        return;
    m_is_working = is_working(*residence);
    load_content(
        m_is_working ? "factories_competition_residence_bubble" : "factories_competition_residence_bubble_standby");
    child("caption").set_caption(residence->info().stage_name());
    if (!m_is_working) {
        const amount population = get_population_with_tax_rate(residence->info().max_population_increase, game().tax);
        child("people_count").set_caption("+" + to_text(population));
        return;
    }
    initialize_progress_widget(view(), *residence);
    child("orders_btn").set_action([this] { show_residence_dlg("orders"); });
    child("rewards_btn").set_action([this] { show_residence_dlg("rewards"); });
}

void factories_competition_residence_bubble::show_residence_dlg(std::string_view tab_name) const
{
    const game_object* residence = get_object();
    if (!residence)
        return;
    show_dialog(residence_dlg_name, residence_dlg_params{residence->id(), std::string(tab_name)});
}

void factories_competition_residence_bubble::on_timer(millis tick)
{
    const game_object* residence = get_object();
    if (!residence)
        return;
    // The first tick only sets the start: at a tick of 1000 the limit becomes 1500, and the checks
    // begin with the first tick above it.
    if (!m_check_from) {
        m_check_from = tick + first_check_delay;
        return;
    }
    // Only the change from working to not working counts, so a bubble filled in the standby layout
    // is left alone.
    if (tick <= *m_check_from || !m_is_working || is_working(*residence))
        return;
    hide_bubble();
    framework().scene_view().reset_selected_object();
}

} // namespace city::competitions::contest
