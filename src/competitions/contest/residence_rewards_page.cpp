/*
 * Builds the residence's rewards tab by turning the contest's competition record into a rank
 * ladder and handing it, with the current points, to the strip that shows the cells. Opening and
 * refreshing both reload the ladder before they touch the cells, so these follow the record as it
 * stands at that moment. The strip reports back through a callback that makes the window read the
 * tab's counter again.
 */
#include "competitions/contest/residence_rewards_page.h"

#include "competitions/contest/contest_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/list.h"

namespace city::competitions::contest {
namespace {

constexpr std::string_view page_name = "factories_competition_residence_rewards_page";

void log_error(std::string_view text)
{
    errlog("[{}] {}", page_name, text);
}

} // namespace

// Never returns null: without a record the ladder is empty and points keeps the value that the
// caller put in, which is why read_ladder() starts from 0.
std::shared_ptr<rank_ladder> fill_rank_vector(vorn_quest_id contest_id, double& points)
{
    auto ladder = std::make_shared<rank_ladder>();
    const competition_info* record = competition_manager().get_competition(contest_id);
    if (!record) {
        log_error("fill_rank_vector() competition is nil");
        return ladder;
    }
    points = static_cast<double>(record->rating);
    append_rank_rewards(*ladder, *record, log_error);
    return ladder;
}

factories_competition_residence_rewards_page::factories_competition_residence_rewards_page()
    : m_strip(
          {.page_name = std::string(page_name),
              .cell_layout = "factories_competition_residence_rewards_page_cell",
              .logs_lookups = true,
              .decorate_cell =
                  [](const widget& cell, int /*position*/) {
                      cell.find_child("star_image").set_texture_name(get_competition_icon("competition_points_icon"));
                  }},
          [this] {
              // The context arrives with init(), after this constructor, so the callback looks it
              // up when it runs and skips an empty update_counter.
              if (context().update_counter)
                  context().update_counter();
          })
{
}

void factories_competition_residence_rewards_page::read_ladder()
{
    double points = 0;
    std::shared_ptr<rank_ladder> ladder = fill_rank_vector(context().event_id, points);
    m_strip.set_ladder(std::move(ladder), points);
}

widget factories_competition_residence_rewards_page::init_page(const event_page_args& args)
{
    read_ladder();
    const widget page = create_page_widget(page_name, args.tag);
    page.find_child("top_banner_button_show_info")
        .set_visible(!competition_manager().active_competition_expired())
        .set_action([contest = context().event_id] { show_factories_competition_dlg(contest); });
    page.find_child("icon").set_texture_name(get_competition_icon("competition_banner_icon"));
    // A window without a spinboard still gets its page, only with no strip filled.
    if (const widget spinboard = dialog().find_child("spinboard"))
        m_strip.fill(list_widget(spinboard), page, true);
    return page;
}

void factories_competition_residence_rewards_page::refresh()
{
    read_ladder();
    m_strip.redraw();
}

} // namespace city::competitions::contest
