/*
 * Gathers the rewards of several quests of one event into a single strip. on_init_dialog looks up
 * the event quest first, since the caption, person and prize are all taken from its custom options
 * or, failing that, from its own names and the competition's configuration. show_rewards then
 * fills m_rewards, from which the strip builds its cells. When the window closes, the base class
 * asks take_off where each stored reward starts its flight.
 */
#include "competitions/rewards/event_quests_success_dlg.h"

#include "competitions/competition_data.h"
#include "core/ui_utils.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "support/containers.h"

namespace city::competitions {
namespace {

constexpr int visible_cells = 4;
constexpr int last_prize_place = 3;

// Any other event type gives null, which configured_icon accepts: it then uses the key itself as
// the picture's name.
const competition_config* config_of(std::string_view event_type)
{
    if (event_type == neighborhood_competition_type)
        return get_group_competition_config();
    return event_type == factories_competition_type ? get_factories_competition_config() : nullptr;
}

// The strip's handle is copied into the callback, which outlives the method that makes it. The
// step is read at each press: with cells 100 wide and 10 apart, -1 moves the strip by -110.
callback scroll_by_cells(const list_widget& strip, int cells)
{
    return [=] {
        strip.set_scroll_pos(strip.scroll_pos() + vector2(cells * (strip.cell_width() + strip.item_spacing()), 0));
    };
}

} // namespace

void event_quests_success_dlg::on_init_dialog()
{
    m_event_quest = event_id ? quests_processor().get_quest_by(*event_id) : nullptr;
    if (!m_event_quest || quests.empty()) {
        errlog("[event_quests_success_dlg] no event quest or no quests");
        close();
        return;
    }
    load_content("event_quests_success_dlg");
    host().set_theme_flags(theme_flag_close);

    const std::string caption_key =
        custom_option("event_quests_success_dlg_caption").value_or(m_event_quest->internal_name + "_receive");
    child("description_1").set_caption(get_client_string(caption_key));
    show_person();
    show_prize();
    // Without a known request for the event quest the button keeps the caption of the layout.
    if (framework().networks().requests_processor.get_request_info(m_event_quest->request_key))
        show_share_caption();
    show_rewards();
}

std::optional<std::string> event_quests_success_dlg::custom_option(const std::string& name) const
{
    // A quest without field updates counts as one without options. An option that is present but
    // empty still counts as set, so the callers' fallbacks don't apply to it.
    const auto& updates = m_event_quest->field_updates;
    const std::string* value = updates ? find_in(updates->custom_options, name) : nullptr;
    return value ? std::optional(*value) : std::nullopt;
}

void event_quests_success_dlg::show_person() const
{
    const std::string person =
        custom_option("event_quests_success_dlg_person").value_or(congratulating_person(*m_event_quest));
    // A layout may have a widget named after the person; if not, the common "bot_image" takes the
    // picture.
    first_child({person, "bot_image"}).show().set_texture_name(ui_utils::get_device_texture_name(person));
}

void event_quests_success_dlg::show_prize() const
{
    // A picture that the layout holds for this very quest wins. The one for the event type is
    // filled in when the quest's own has no texture.
    const widget own_prize = find_child("image_prize_" + m_event_quest->internal_name).show();
    if (!own_prize.texture_name().empty())
        return;
    const std::string event_type = m_event_quest->field_updates ? m_event_quest->field_updates->event_type : "";
    ui_utils::set_picture(find_child("image_prize_" + event_type).show(), prize_texture(event_type));
}

std::string event_quests_success_dlg::prize_texture(std::string_view event_type) const
{
    // The range is checked before the options, so a place of 0 or 4 gets no picture even if an
    // option names one.
    if (place < 1 || place > last_prize_place) {
        errlog("[event_quests_success_dlg] place {} has no prize", place);
        return "";
    }
    const std::string any_place = "event_quests_success_dlg_icon_place";
    // From the most special to the most general: place 2 tries the option ending in "_place_2",
    // then the one ending in "_place", and last the configured "competition_place_icon_big_2".
    for (const std::string& option : {any_place + '_' + to_text(place), any_place})
        if (const auto icon = custom_option(option))
            return ui_utils::get_device_texture_name(*icon);
    return configured_icon(config_of(event_type), "competition_place_icon_big_" + to_text(place));
}

void event_quests_success_dlg::show_rewards()
{
    // Items are appended quest by quest without merging, so the same reward from two quests takes
    // two cells.
    for (const vorn_quest* quest : quests)
        add_rewards(*quest, [](const object_info& info) { return info.shop_image_path; });

    const list_widget strip(child("spinboard"));
    // The limit is the size of m_rewards at this point, so the rewards must be gathered first;
    // none is then cut off.
    strip.set_delegate(reward_cells("event_quests_success_cell", count_of(m_rewards)));
    // Four rewards fit and the arrows stay hidden; with five, four are visible and the arrows
    // scroll by one cell.
    const bool scrolls = count_of(m_rewards) > visible_cells;
    if (scrolls)
        strip.set_visible_count(visible_cells);
    const widget container = child("container_for_spinboard");
    container.child("arrow_button_left").set_visible(scrolls).set_action(scroll_by_cells(strip, -1));
    container.child("arrow_button_right").set_visible(scrolls).set_action(scroll_by_cells(strip, 1));
    strip.update_content();
}

void event_quests_success_dlg::on_get_reward()
{
    // A failed share is logged and nothing more: the base class goes on to the flight either way.
    if (can_share() && !share_quest(*m_event_quest))
        warnlog("[event_quests_success_dlg] quest {} has no request to share", m_event_quest->id);
}

/// A reward whose cell is scrolled out of view takes off from the edge of the strip.
flying_reward event_quests_success_dlg::take_off(const shown_reward& reward) const
{
    // A reward whose cell has not been built borrows the cell of the first one. The list can't be
    // empty here, since the reward passed in comes from it.
    const widget& cell = reward.cell ? reward.cell : m_rewards.front().cell;
    if (!cell)
        return {reward.info->type_name, cell};
    const rectangle strip = child("spinboard").screen_rect();
    rectangle from = cell.screen_rect();
    // Keeps the whole cell within the strip. For a strip at 100 with a width of 400 and a cell 90
    // wide, a cell at 600 starts from 410 and one at 20 starts from 100.
    from.x = std::min(std::max(from.x, strip.x), strip.x + strip.width - from.width);
    return {reward.info->type_name, from};
}

} // namespace city::competitions
