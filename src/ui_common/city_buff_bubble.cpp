/*
 * Draws a buff building as it stands when set_content runs, and afterwards keeps only the waiting
 * time moving. The standby and working branches each show their own widgets on the freshly loaded
 * layout. m_countdown links the calls: set_content starts it, on_timer steps it and
 * update_available_in prints it.
 */
#include "ui_common/city_buff_bubble.h"

#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/scene/buff_object.h"
#include "ui_common/buff_text.h"

namespace city {
namespace {

std::string effect_text(const std::string& key_prefix, const buff_state& buff)
{
    // The prefix selects the wording: type "buff_population" gives the key
    // "*CityFortune_buff_population" on standby and "*CityBubble_buff_population" at work.
    return buff_effect_text(key_prefix + buff.prize_buff_type, buff.prize_buff_effect_perc);
}

} // namespace

void city_buff_bubble::set_content()
{
    load_content("city_buff_bubble");
    const game_object* object = get_object();
    if (!object)
        return;
    // This comes before the branches because show_working may print the time left at once.
    m_countdown.start(object->time_left());
    child("caption").set_caption(object->info().description);

    const auto* buff = object->facet<buff_state>();
    // In other states, or without a buff_state, the bubble gets no more than its caption.
    if (buff && object->object_state == object_state_standby)
        show_standby(*buff);
    else if (buff && object->object_state == object_state_working)
        show_working(*buff, object->info().actions);
}

void city_buff_bubble::on_timer(millis tick)
{
    // The step stands first in the condition so that the countdown advances even while the label
    // is hidden.
    if (m_countdown.step(tick) && child("availablein_label").visible())
        update_available_in();
}

void city_buff_bubble::show_output(const buff_state& buff)
{
    // With a fill of 0 the label still receives "+0", but it is hidden along with its background.
    const bool has_output = buff.buff_output_fill != 0;
    child("bubble_icon_bkg").set_visible(has_output);
    child("populaion_label").set_visible(has_output).set_caption("+" + to_text(buff.buff_output_fill));
}

void city_buff_bubble::show_standby(const buff_state& buff)
{
    show_output(buff);
    child("description_label").set_caption(effect_text("*CityFortune_", buff));
    // The key comes from the server, which may know more buffs than the layout does.
    find_child(buff.prize_buff_type + "_icon").show();
    // A buff that stands by with no runs left, as a state may bring it, is shown but not run.
    if (const game_object* object = get_object(); object && ask_run_buff(*object))
        child("run_button").set_action([this] { use_action(action_run_buff, create_action_params()); });
}

void city_buff_bubble::show_working(const buff_state& buff, int all_attempts)
{
    show_output(buff);
    child("run_button").hide();
    child("description_label").hide();
    child("description_label_running").show().set_caption(effect_text("*CityBubble_", buff));

    // With no attempts left the bubble tells how long to wait; with 2 of 5 left it shows "2/5" and
    // no time.
    if (buff.buff_attempts <= 0) {
        child("availablein_label").show();
        return update_available_in();
    }
    child("remain_label").show();
    child("buff_open_image").show();
    child("remain_label_count").show().set_caption(fmt::format("{}/{}", buff.buff_attempts, all_attempts));
}

void city_buff_bubble::update_available_in()
{
    const std::string time = framework().formats().format_time_as_flash(m_countdown.seconds_left());
    child("availablein_label")
        .set_caption(format_checked(tr("*CityBubble_Buff_AvailableIn", "Available in: %s"), {time}));
}

} // namespace city
