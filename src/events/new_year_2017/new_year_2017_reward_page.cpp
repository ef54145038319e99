/*
 * Composes a competition's reward ladder and shows it on a tab as a strip of cells. init_page()
 * gets the ranks and the player's points from fill_new_year_2017_ranks(), hands both to the strip
 * and has it fill the window's spinboard, with decorate_cell() adding this event's look. The strip
 * reports back through the page context, so the tab's counter can follow. The banner and the first
 * cell both lead to the tree through go_to_new_year_2017_tree().
 */
#include "events/new_year_2017/new_year_2017_reward_page.h"

#include "core/ui_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "events/new_year_2017/new_year_2017_competition_dlg.h"

namespace city::new_year_2017 {
namespace {

constexpr std::string_view tree_stage_type = "new_year2017_tree_stage1";
constexpr std::string_view tree_superclass = "new_year2017_tree_base";

void log_line(std::string_view text)
{
    conlog("[{}] {}", new_year_2017_reward_page_name, text);
}

std::string show_caption()
{
    return tr("*CommonGiftLookButtonText", "Show");
}

// Given to go_to_tree_room() as its callback. If the stage cannot be focused, the trip still
// stands and only a log line is written.
void focus_new_year_tree()
{
    if (!focus_final_stage(tree_superclass))
        log_line("on_goto_new_year2017_tree_complete() error: focus_object is nil");
}

} // namespace

// The result is never null, so callers can pass it on unchecked. points is an output: it is zeroed
// first, which covers both early returns, and a rating of 250 makes it 250.0.
std::shared_ptr<competitions::rank_ladder> fill_new_year_2017_ranks(
    vorn_quest_id competition_id, double& points)
{
    auto ladder = std::make_shared<competitions::rank_ladder>();
    points = 0;
    const object_info* tree = framework().object_factory().get_object_info_by_type_name(tree_stage_type);
    if (!tree) {
        log_line("fill_rank_vector() object_info is empty");
        return ladder;
    }
    // The tree has to stay the first entry, because the strip is set up with
    // first_rank_pays_nothing.
    ladder->push_back({.description = tree->description, .image_name = tree->shop_image_path});
    const competition_info* record = competition_manager().get_competition(competition_id);
    if (!record) {
        log_line(fmt::format(
            "fill_rank_vector() error: competition_info is nil and competition_event_id= {}", competition_id));
        return ladder;
    }
    points = static_cast<double>(record->rating);
    competitions::append_rank_rewards(*ladder, *record, log_line);
    return ladder;
}

void go_to_new_year_2017_tree(const window& dialog)
{
    go_to_tree_room(dialog, focus_new_year_tree);
}

new_year_2017_reward_page::new_year_2017_reward_page()
    : m_strip(
          {.page_name = std::string(new_year_2017_reward_page_name),
              .cell_layout = "new_year_2017_reward_page_info_cell",
              .plain_rewards = {"exp", "coins", "gold"},
              .first_rank_pays_nothing = true,
              .info_updates_counter = false,
              .logs_lookups = true,
              .take_log = {.refusals_are_errors = false, .not_completed = "command vorn_quest_complete complete error"},
              .decorate_cell = [this](const widget& cell, int position) { decorate_cell(cell, position); }},
          [this] {
              // The context is read when the strip calls, not while the page is being constructed,
              // and its callback may be empty.
              if (context().update_counter)
                  context().update_counter();
          })
{
}

widget new_year_2017_reward_page::init_page(const competitions::event_page_args& args)
{
    double points = 0;
    std::shared_ptr<competitions::rank_ladder> ladder = fill_new_year_2017_ranks(context().event_id, points);
    // The strip needs its ladder and points before fill() below builds cells from them.
    m_strip.set_ladder(std::move(ladder), points);

    const widget page = create_page_widget(new_year_2017_reward_page_name, args.tag);
    if (const widget banner = page.find_child("top_banner_button_show_info")) {
        if (!competition_manager().active_competition_expired())
            banner.show();
        // The action keeps its own window handle instead of a pointer to this page.
        banner.set_action([dialog = dialog()] { go_to_new_year_2017_tree(dialog); });
        banner.find_child("top_banner_button_show_info_label").set_caption(show_caption());
    }
    page.find_child("top_banner_title")
        .set_caption(
            tr("*CityNewYearRewardsBannerTitle", "Collect Christmas decorations, decorate the tree and get prizes!"));
    // The spinboard is looked up in the window, not in the page; without one the page still opens,
    // just with no strip.
    if (const widget spinboard = dialog().find_child("spinboard"))
        m_strip.fill(list_widget(spinboard), page, true);
    return page;
}

void new_year_2017_reward_page::decorate_cell(const widget& cell, int position) const
{
    cell.child("star_image").set_texture_name(ui_utils::get_device_texture_name("new_year_balls"));
    // Positions count from 1 here: 1 is the tree's cell, which gets the button set up below, and
    // from 2 on come the paid ranks.
    if (position > 1) {
        // A reward with its own information box shows no count.
        if (cell.child("info_button").visible())
            cell.child("widget_label_count").hide();
        return;
    }
    if (competition_manager().active_competition_expired())
        return;
    cell.child("button_reward_label").set_caption(show_caption());
    cell.child("button_reward").show().set_action([dialog = dialog()] { go_to_new_year_2017_tree(dialog); });
}

void register_new_year_2017_reward_page(engine& host)
{
    host.modules().add<new_year_2017_reward_page>(new_year_2017_reward_page_name);
}

} // namespace city::new_year_2017
