/*
 * Fills the bubble over the clan headquarters and keeps its height in step with the sections that
 * apply. The first fill loads the layout and remembers its height and rectangles; each later fill
 * goes back to those before it hides or inserts anything, so corrections never pile up. Clan news
 * leads to a complete refill, while the timer only refreshes the time left and takes the request
 * section away once it has run out. A new help request can put that section back without a refill.
 * Every change of a section's visibility that alters the height goes through
 * vertical_size_correction, which also shifts the widgets registered so far.
 */
#include "neighborhood/room/headquarters/ui_neighborhood_bubble.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/neighborhood/clans_config.h"
#include "engine/platform/strings.h"
#include "neighborhood/core/neighborhood_events.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/services/emblem_service.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

void save_rects(const widget& root, std::map<std::string, rectangle>& saved)
{
    for (const widget& each : root.children()) {
        // Widgets without a tag cannot be found again and are skipped, though their children are
        // still visited. emplace keeps the first rectangle seen for a tag, so a widget that is to
        // return to its own place needs a tag of its own.
        if (const std::string tag = each.tag(); !tag.empty())
            saved.emplace(tag, each.rect());
        save_rects(each, saved);
    }
}

void restore_rects(const widget& root, const std::map<std::string, rectangle>& saved)
{
    // Untagged widgets find no entry, since save_rects stores none under an empty tag, and they
    // keep their present rectangle.
    for (const widget& each : root.children()) {
        if (const auto found = saved.find(each.tag()); found != saved.end())
            each.set_rect(found->second);
        restore_rects(each, saved);
    }
}

// Works byte by byte. The unsigned char parameter matters: std::tolower is undefined for negative
// values, which bytes above 127 would become where char is signed.
std::string lower(std::string text)
{
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

// Removing a section 40 high gives -(40 + 5) = -45: the bubble becomes 45 lower and each
// registered widget moves by -45. Inserting it again gives +45 and undoes both. Only widgets
// already in m_top_widgets move, so the point at which a widget is pushed decides which
// corrections reach it.
void ui_neighborhood_bubble_module::vertical_size_correction(const widget& target, bool insert)
{
    const double amount = (target.rect().height + widgets_vertical_shift) * (insert ? 1 : -1);
    view().set_height(view().rect().height + amount);
    for (const widget& top : m_top_widgets)
        top.move_by({0, amount});
}

void ui_neighborhood_bubble_module::set_neighborhood_content(bool update)
{
    // A notification can ask for a refill while there is no view to fill.
    if (!view())
        return;
    if (!m_filled) {
        load_content(ui_neighborhood_bubble);
        m_bubble_cy = view().rect().height;
        save_rects(view(), m_saved_rects);
        m_filled = true;
    } else {
        // Starts again from the untouched layout. Without this, a bubble 200 high that loses a
        // section of 45 would go to 155 on one fill and to 110 on the next. The list is cleared
        // too, or the caption would be registered twice and move twice as far.
        view().set_height(m_bubble_cy);
        m_top_widgets.clear();
        restore_rects(view(), m_saved_rects);
    }
    const game_object* headquarters = get_object();
    if (!headquarters)
        return;
    const widget request_section = child("info_image_holder");
    const widget emblem_section = find_child("emblem_section_holder");
    neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    // No widget is registered yet at this point, so these two corrections change the height alone.
    if (!manager) {
        request_section.hide();
        vertical_size_correction(request_section, false);
        emblem_section.hide();
        vertical_size_correction(emblem_section, false);
        errlog("[neighborhood_bubble] neighborhood_manager is null");
        return;
    }
    const neighborhood_info record = manager->get_current_neighborhood();
    const bool has_clan = manager->has_neighborhood();
    const widget caption = find_child("caption");
    caption.set_caption(
        (has_clan ? record.name : tr("*CityNeighborhoodText", "Neighborhood")) + tr("*CityNeighborhoodHall", "-Hall"));
    // Registered before the first correction below, so that the caption follows all of them.
    m_top_widgets.push_back(caption);

    const clans_config* config = get_clans_config();
    // Without a configuration the required level is 0, which keeps the clan parts available.
    const int required_level = config ? config->min_level : 0;
    const bool available = required_level <= game().level;
    const widget need_level = find_child("need_level_label");
    if (!available) {
        need_level.show().set_caption(replace_fields(
            tr("*CityNeighborhoodUnavailableByLevel", "Need level {level_value}"), {{"level_value", required_level}}));
        // The saved layout height leaves no room for this label, unlike the other sections.
        // Showing it therefore inserts its height, and hiding it needs no correction.
        vertical_size_correction(need_level, true);
    } else
        need_level.hide();

    const bool own_field = game().is_own_field();
    const widget show_button = find_child("show_button");
    // Someone else's headquarters without a clan offers nothing to open. A player below the
    // required level gets no button either, even on their own field: with 20 required and level
    // 15, it is hidden.
    if (!available || (!has_clan && !own_field)) {
        show_button.hide();
        vertical_size_correction(show_button, false);
    } else
        show_button.show().set_action([this] { use_action(action_show_neiborhood_dlg, create_action_params()); });

    // A refill updates the emblem already standing in its place, while a first fill builds it.
    // Without a clan the default emblem is used.
    if (emblem_model_service* emblems = emblem_model()) {
        const emblem_info emblem = has_clan ? record.emblem : emblems->get_default_emblem_info();
        const widget place = find_child("emblem_place");
        if (update)
            emblems->update_widget(place, emblem);
        else
            emblems->build_widget(place, emblem, "emblem_place");
    }
    find_child("level_image").raise();
    if (!has_clan || !available) {
        emblem_section.hide();
        vertical_size_correction(emblem_section, false);
    } else {
        emblem_section.show();
        // Registered only when shown, and after the corrections for the level label and the
        // button, so of this fill's corrections only the one for the request section can move it.
        m_top_widgets.push_back(emblem_section);
    }
    if (manager->get_neighborhoods_locked_by_version_2())
        find_child("clan_level_widget").hide();
    else
        find_child("clan_level_caption_label").set_caption(to_text(manager->get_level_by_exp(record.exp)));

    // The layout already holds room for the request section, so showing it here needs no
    // correction, whereas hiding it does.
    if (const chat_message* request = needed_material(*manager)) {
        if (const object_info* material = find_info(request->item_id.value_or(0))) {
            fill_request(*request, *material, *manager);
            request_section.show();
        }
    } else {
        request_section.hide();
        vertical_size_correction(request_section, false);
    }
}

// Takes the first help request in list order that carries the player's own id. The result points
// into the message list and is no copy, so use it at once and do not store it.
const chat_message* ui_neighborhood_bubble_module::needed_material(const neighborhood_manager& manager) const
{
    if (!game().is_own_field())
        return nullptr;
    const chat_message_list* messages = manager.get_common_messages();
    if (!messages)
        return nullptr;
    for (const chat_message& message : messages->messages)
        if (message.type == message_types::help_request && message.user_id == game().user_id)
            return &message;
    return nullptr;
}

void ui_neighborhood_bubble_module::fill_request(
    const chat_message& request, const object_info& material, const neighborhood_manager& manager)
{
    find_child("material_image").set_texture_name(material.image_path);
    find_child("needed_label")
        .set_caption(replace_fields(
            tr("*CityNeighborhoodNeedMaterial", "Needed: {material}"), {{"material", lower(material.description)}}));
    set_timer(manager);
    const widget progress_image = child("info_image_holder").find_child("info_image").find_child("progress_image");
    // With a count of 5 and a current of 2 the bar stands at 2 in the range 0 to 5 and the label
    // reads "2 / 5". Absent numbers count as 0.
    const int count = request.count.value_or(0);
    const int current = request.current.value_or(0);
    progress_image.find_child("progress_bar").set_range(0, count).set_pos(current);
    progress_image.find_child("progress_label").set_caption(fmt::format("{} / {}", current, count));
}

double ui_neighborhood_bubble_module::set_timer(const neighborhood_manager& manager) const
{
    // Dividing as double keeps fractions: 400 ms left is 0.4 s, which on_timer still treats as
    // running. A negative remainder is raised to 0.
    const double seconds = std::max(0.0, static_cast<double>(manager.get_next_material_request_left_msec()) / 1000);
    std::string text = neighborhood_utils::message_time_to_str(seconds);
    if (text.empty())
        text = "0";
    find_child("time_label")
        .set_caption(replace_fields(
            tr("*CityNeighborhoodChatBubbleAskMaterialTimeLeft", "time left: {time_left}"), {{"time_left", text}}));
    return seconds;
}

void ui_neighborhood_bubble_module::add_help_request(const chat_message& message)
{
    const widget section = find_child("info_image_holder");
    // A visible section already has its height in the bubble, so going on would insert that height
    // a second time.
    if (!section || section.visible() || !game().is_own_field())
        return;
    const object_info* material = find_info(message.item_id.value_or(0));
    if (!material)
        return;
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager)
        return;
    fill_request(message, *material, *manager);
    section.show();
    vertical_size_correction(section, true);
}

void ui_neighborhood_bubble_module::on_timer(millis tick)
{
    // Limits the work to once per timer_step: after a run at 5000, a tick at 5999 is dropped and
    // one at 6000 runs.
    if (tick - m_last_tick < timer_step)
        return;
    // Stored before the manager is looked up, so a missing manager is logged at this same pace and
    // not on every tick.
    m_last_tick = tick;
    const neighborhood_manager* manager = neighborhood_utils::get_neighborhood_manager();
    if (!manager) {
        errlog("[neighborhood_bubble] neighborhood_manager is null");
        return;
    }
    const chat_message* request = needed_material(*manager);
    const double seconds_left = request ? set_timer(*manager) : 0;
    const widget section = find_child("info_image_holder");
    // The visibility test lets the height be taken away once; without it the bubble would shrink
    // again at every step after the time has run out.
    if ((!request || seconds_left <= 0) && section.visible()) {
        section.hide();
        vertical_size_correction(section, false);
    }
}

void ui_neighborhood_bubble_module::notify_callback(const notification& event)
{
    if (event.is(events::update_neighborhood_info))
        update_emblem();
}

} // namespace city::neighborhood
