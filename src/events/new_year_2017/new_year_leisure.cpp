/*
 * Fills the upgrade tab of a leisure site with its stage count and one hint about the next stage.
 * The hint is either a waiting time or the number of balls that the stage's drop brings, never
 * both.
 */
#include "events/new_year_2017/new_year_leisure.h"

#include "competitions/event_parts/event_leisure.h"
#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/module.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"

namespace city::new_year_2017 {
namespace {

/// The ball whose arrival drop the upgrade tab shows.
constexpr std::string_view shown_ball_type = "new_year2017_ball1";

} // namespace

amount get_ball_quantity_on_replace(const object_info& stage, std::string_view ball_type)
{
    // The first match in roll order wins and later ones are not added up: a roll giving 3 to 5
    // balls followed by another giving 2 yields 3, the lower bound of the first.
    for (const vorn_drop_roll_info& roll : stage.get_drop_action_rolls("on_replace"))
        for (const vorn_reward_item& item : roll.items)
            if (item.type_name == ball_type)
                return item.min_quantity;
    return 0;
}

void city_new_year_leisure_upgrade::load_resource()
{
    common_upgrade_panel::load_resource();
    const auto line = framework().object_factory().get_build_line_object_info(curr_object_info->type_name);
    // A site without a current stage number counts as 0, so a line of six stages reads 0/6.
    set_caption_tab(replace_fields(tr("*CityNewYearLeisureCaptionTab", "Clearing ({value1}/{value2})"),
        {{"value1", object_stage_current_number.value_or(0)}, {"value2", line.size()}}));
}

void city_new_year_leisure_upgrade::fill_next_stage(const object_info& next)
{
    // The waiting time takes precedence: a stage that has one returns here, even if its rolls also
    // drop balls.
    if (next.abandoned_length > 0) {
        const std::string waiting = framework().formats().format_time_as_flash(to_seconds(next.abandoned_length));
        if (const widget sock = find_child("sock_widget").show())
            sock.find_child("label").set_caption(waiting);
        return;
    }
    const amount balls = get_ball_quantity_on_replace(next, shown_ball_type);
    if (balls <= 0)
        return;
    if (const widget widget = find_child("balls_widget").show())
        widget.find_child("label").set_caption(fmt::format("+{}", balls));
}

void register_new_year_leisure(engine& host)
{
    host.modules().add<event_parts::event_leisure_bubble>(
        "new_year_2017_leisure_bubble", "new_year_2017_leisure_bubble");
    host.modules().add<city_new_year_leisure_upgrade>("city_new_year_leisure_upgrade");
}

} // namespace city::new_year_2017
