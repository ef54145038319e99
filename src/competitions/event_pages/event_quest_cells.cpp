/*
 * Fills the cells of an event's quest chain from the items that build_quest_chain prepares, and
 * answers what a list needs to know around them: how many cells, how many done, which news
 * matters. fill_quest_chain_cell writes a cell in one pass: content by item type and quest state,
 * then the goals action, the dimming and the separator. The two halves of a quest are separate
 * cells that each clip the same plate image to their own part. A cell is expected in its layout's
 * starting state, because frames shown by an earlier fill are not hidden again.
 */
#include "competitions/event_pages/event_quest_cells.h"

#include "core/ui_utils.h"
#include "engine/awards/awards.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/notifications.h"
#include "engine/offers/restart_events.h"
#include "engine/platform/device.h"
#include "engine/quests/event_controllers.h"
#include "engine/quests/quests_processor.h"
#include "support/text.h"

namespace city::competitions {
namespace {

using item_type = quest_chain_item_type;

constexpr std::string_view quests_provider = "quests_provider_id";
constexpr std::array quest_chain_news = {event_name{quests_provider, "quests_new_quest_accepted_custom_values"},
    events::quests_new_quest_complete, quests_new_event_started,
    event_name{quests_provider, "quests_new_sub_event_started"}, event_name{quests_provider, "quests_event_finished"},
    events::quests_goal_complete};
constexpr double unmet_requirements_alpha = 0.7;
constexpr double inactive_alpha = 0.5;

void show_number(const widget& cell, std::string_view icon, int number)
{
    cell.child(icon).show().child("quest_number_label").set_caption(to_text(number));
}

/// The cell's button as its part of the halves' plate, which shows only what lies within it.
void make_half_plate(const widget& background, const half_cell_geometry& halves, std::optional<double> x = {})
{
    const std::string plate = ui_utils::get_device_texture_name("event_item_wide_bg");
    background.set_stretch(false).set_image_name(plate).set_pressed_image(plate).set_unactive_image(plate).set_width(
        halves.width.get());
    if (x)
        background.set_position({*x, background.rect().y});
    // The clip is read from the plate's rectangle only after its width and position are set; read
    // earlier, it would cut to the old area.
    background.set_custom_clip_rect(background.rect()).set_custom_clip(true);
}

} // namespace

double device_length::get() const
{
    return framework().device().is_tablet ? tablet : phone;
}

int quest_chain_cell_count(int items, bool has_final_reward, final_reward_cells rule, int visible_count)
{
    if (!has_final_reward)
        return items;
    // A page size of 0 has to be caught before the modulo. With 4 visible, 7 items and the 2 extra
    // cells make 9, and 9 % 4 is 1, so the spacer would stand alone and 8 is returned; 6 items
    // keep all 8 cells.
    if (rule == final_reward_cells::reward_and_lone_spacer && (visible_count <= 0 || (items + 2) % visible_count == 1))
        return items + 1;
    return items + 2;
}

bool is_quest_chain_news(const notification& event)
{
    return std::ranges::any_of(quest_chain_news, [&](event_name news) { return event.is(news); });
}

int completed_chain_items(std::span<const quest_chain_item> items)
{
    return static_cast<int>(
        std::ranges::count_if(items, [](const quest_chain_item& item) { return item.quest->completed; }));
}

void fill_quest_chain_cell(
    const widget& cell, const quest_chain_item& item, bool is_last_cell, const half_cell_geometry& halves)
{
    const vorn_quest& quest = *item.quest;
    const bool meets_requirements = quests_processor().check_requires(quest);
    const widget image = cell.child("quest_image");
    const widget background = cell.child("cell_button_bg");

    if (item.type_item == item_type::half_right) {
        // The click keeps the id and looks the quest up again, so nothing opens if the quest is
        // gone by then.
        cell.child("info_button").show().set_action([id = quest.id] {
            if (const vorn_quest* shown = quests_processor().get_quest_by(id))
                show_awards_dialog_without_filtration(*shown);
        });
        cell.child("quest_number").hide();
        image.hide();
        cell.child("description_quest_label").hide();
        cell.child("half_right_cell_get_reward").show();
        const widget reward = cell.child("half_right_cell_reward_image").set_texture_name(item.reward_image);
        reward.set_ready_progress_as_indicator();
        if (!meets_requirements)
            reward.set_alpha(unmet_requirements_alpha);
        cell.child("half_right_cell_reward_description").set_caption(item.reward_caption);
        // With the default geometry x is 1 - 152 = -151 on tablets and -14 - 94 = -108 on phones.
        make_half_plate(background, halves, halves.right_x.get() + halves.right_shift.get());
    } else {
        image.set_ready_progress_as_indicator().set_texture_name(quest.image + "_gui");
        cell.child("description_quest_label").set_caption(quest.name);
        if (quest.completed) {
            cell.child("quest_complite_image").show();
            cell.child("complete_quest_frame").show();
            show_number(cell, "quest_number_finished", item.number_quest);
        } else {
            if (quest.is_active()) {
                cell.child("active_quest_frame").show();
            } else {
                cell.child("inactive_quest_frame").show();
                image.set_alpha(inactive_alpha);
            }
            // An unfinished quest whose requirements are met shares the number style of a
            // completed one; the plain style is left for unmet requirements.
            show_number(cell, meets_requirements ? "quest_number_finished" : "quest_number", item.number_quest);
        }
        if (item.type_item == item_type::half_left) {
            make_half_plate(background, halves);
            cell.child("separator_gray").hide();
        }
    }

    if (meets_requirements && !quest.completed) {
        const auto show_goals = [id = quest.id] { show_event_goals(id); };
        background.set_action(show_goals);
        // Normal items carry no points and count as 0, so they get the button. A half whose quest
        // has a target of, say, 300 gets none, though its plate still opens the goals.
        if (item.points_to_end.value_or(0) <= 0) {
            // Indexed by quest_chain_item_type, so the order must follow its values 0, 1 and 2,
            // and a new type needs an entry here.
            constexpr std::array show_buttons = {
                "show_quest_button", "show_quest_button_left", "show_quest_button_right"};
            cell.child(show_buttons[static_cast<int>(item.type_item)]).show().set_action(show_goals);
        }
    }
    // Comes after the inactive dimming, so an inactive quest with unmet requirements ends at 0.7
    // and not at 0.5.
    if (!meets_requirements)
        image.set_alpha(unmet_requirements_alpha);

    // The pair shares one separator, which the right half's cell draws.
    if (item.type_item == item_type::half_left)
        return;
    const widget separator = cell.child(quest.completed ? "separator_yellow" : "separator_gray");
    if (!is_last_cell)
        separator.show();
    if (item.type_item == item_type::half_right && halves.right_separator_x)
        separator.set_position({halves.right_separator_x->get(), separator.rect().y});
}

} // namespace city::competitions
