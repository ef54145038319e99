/*
 * Builds the window that lists the tree's stage rewards and lets the player jump to the tree or
 * the airballoon on the field. Opening runs in two steps: on_init_dialog checks the manager and
 * the registry, loads the layout, has fill_rank_vector build the ladder and hands it with the
 * points to m_strip; on_post_init_dialog then activates the tab and binds the frame's information
 * button. While filling, the strip calls back into decorate_cell, which reads m_points_icon and
 * the strip's ladder, so both must be set before fill. A failed check logs a line and closes the
 * window.
 */
#include "events/workshops/ui_christmas_tree_rewards_dlg.h"

#include "competitions/event_pages/lost_island_info_dlg.h"
#include "core/ui_utils.h"
#include "engine/competitions/competition_registry.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "engine/platform/strings.h"
#include "engine/quests/quest.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "engine/workshops/stage_tree.h"
#include "events/new_year_2019/new_year_2019_manager.h"
#include "events/new_year_2019/new_year_2019_utils.h"
#include "events/workshops/christmas_tree_manager.h"

namespace city::new_year {
namespace {

// Serves both as the tag of the single tab and as the argument for the information window, so the
// two must keep the same value.
constexpr std::string_view tab_tag = "christmas_tree_rewards";
constexpr std::array plain_rewards = {"exp", "coins", "gold"};

// Materials, experience, coins and gold keep their count in the cell; for other rewards
// decorate_cell blanks it.
bool shows_quantity(const object_info& reward)
{
    return reward.is_material || std::ranges::find(plain_rewards, reward.type_name) != plain_rewards.end();
}

/// False when no object has the tag.
bool focus_first_by_tag(std::string_view tag)
{
    // The search comes before the windows are closed, so a tag without objects leaves this dialog
    // open and the caller can log the failure. With several objects the first one gets the focus.
    const auto found = game().get_field().get_objects_by_quest_tag(tag);
    if (found.empty())
        return false;
    framework().windows().close_all_modals();
    framework().scene_view().focus_on_object(*found.front(), true);
    return true;
}

} // namespace

// The strip starts with an empty ladder and receives the real one in on_init_dialog. Its cell
// callback captures this, so the strip must not call it once the dialog is gone; being a member,
// it is destroyed together with the dialog.
ui_christmas_tree_rewards_dlg::ui_christmas_tree_rewards_dlg()
    : m_strip(
          {
              .page_name = std::string(name),
              .cell_layout = "ui_christmas_tree_rewards_cell",
              .plain_rewards = {plain_rewards.begin(), plain_rewards.end()},
              .info_updates_counter = false,
              .decorate_cell = [this](const widget& cell, int position) { decorate_cell(cell, position); },
          },
          {})
{
}

dialog_init_arg ui_christmas_tree_rewards_dlg::get_dialog_init_arg()
{
    // The layout itself carries these measures as the widths of tagged widgets. A layout without
    // such a widget yields nullopt rather than zero, which keeps "not given" apart from a real
    // width of 0.
    const auto width_of = [this](std::string_view tag) -> std::optional<double> {
        const widget found = view().find_child(tag);
        return found ? std::optional(found.rect().width) : std::nullopt;
    };
    return {
        .title_args_bevel_width = width_of("title_args_bevel_width"),
        .custom_offset_right = width_of("custom_offset_right"),
        .tab_shift = width_of("tab_shift"),
    };
}

void ui_christmas_tree_rewards_dlg::on_init_dialog()
{
    // fill_rank_vector dereferences the manager without a check of its own, so this test has to
    // stay ahead of that call.
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    if (!manager) {
        conlog("[ on_init_dialog ] new year manager is nil");
        return close();
    }
    m_room_id = manager->get_new_year_room_id();
    if (!framework().find_component<competition_registry>()) {
        conlog("[ on_init_dialog ] competition manager is nil");
        return close();
    }
    load_content(name);
    host().set_theme_flags(theme_flag_close | theme_flag_info);

    // Filled completely before the strip sees it; on failure the window closes and the partial
    // ladder is dropped.
    auto ladder = std::make_shared<competitions::rank_ladder>();
    double points = 0;
    if (!fill_rank_vector(*ladder, points)) {
        conlog("[ on_init_dialog ] can't fill rank vector");
        return close();
    }
    // Must be set before m_strip.fill, because decorate_cell draws this icon in the cells.
    m_points_icon = std::string(manager->get_competition_points_icon());

    child("top_banner_button_show_info").show().set_action([this] { goto_airballoon(); });
    child("top_banner_button_show_info_label").set_caption(tr("*CommonGiftLookButtonText", "Show"));
    ui_utils::set_picture(
        child("xmas_tree_icon"), ui_utils::get_device_texture_name(manager->get_centre_item_top_icon()));
    child("top_banner_title")
        .set_caption(
            tr("*CityNewYearRewardsBannerTitle", "Collect Christmas decorations, decorate the tree and get prizes!"));

    m_strip.set_ladder(std::move(ladder), points);
    // A position of 0 is logged but does not stop the window: the strip is still filled.
    if (m_strip.position() == 0)
        warnlog("[ get_rank_pos_by_points_val ] returns nil");
    m_strip.fill(list_widget(child("spinboard")), view(), true);

    // The tab added here has index 0, the one that set_tab_tag and later activate_tab address.
    host().add_tab(tr("*CityNewYearRewardsTab", "Rewards"), tab_tag);
    host().set_tab_tag(0, tab_tag);
}

void ui_christmas_tree_rewards_dlg::on_post_init_dialog()
{
    host().activate_tab(0);
    // A missing room is not fatal. The button is still bound and passes the empty optional on to
    // the callback.
    if (!m_room_id)
        conlog("target_room_id is not available");
    // The frame's button, not those of the reward cells.
    if (const widget info = host().find_child("dialog.frame").find_child("info_button"))
        info.set_action(
            [room = m_room_id] { competitions::info_button_action_callback(room, std::string(tab_tag), false); });
}

// Puts the tree itself first and then one rank for each usable stage, in the order given by
// sorted_stages. Ranks may already have been added when it returns false, so the ladder is to be
// used on true alone.
bool ui_christmas_tree_rewards_dlg::fill_rank_vector(competitions::rank_ladder& ladder, double& points) const
{
    const new_year_2019_manager& manager = *new_year_2019_utils::get_new_year_2019_manager();
    const auto trees = game().get_field().get_objects_by_quest_tag(manager.get_christmas_tree_quest_tag());
    // The cast gives null when the tagged object's script is not a stage tree, so that case ends
    // in the same log line as an empty field.
    const auto* tree =
        trees.empty() ? nullptr : dynamic_cast<const city_stage_tree_base*>(&trees.front()->scripting_object());
    if (!tree) {
        conlog("[ fill_rank_vector ] can't get christmas tree object or object info");
        return false;
    }
    // Without a competition the player simply has 0 points; the rewards are still listed.
    const competition_info* competition = find_event_competition("[ fill_rank_vector ]");
    points = competition ? static_cast<double>(competition->rating) : 0;
    // This rank has no threshold, quest or reward info. decorate_cell relies on it being first, at
    // position 1, and on its null info.
    ladder.push_back({.description = tree->info().description, .image_name = tree->info().shop_image_path});

    const std::vector<const vorn_quest*> stages = sorted_stages(*tree);
    if (stages.empty()) {
        conlog("[ fill_rank_vector ] can't get stages achievements from christmas tree object");
        return false;
    }
    for (const vorn_quest* quest : stages) {
        // The cell shows one reward, the first item of the first "complete" roll; further rolls
        // and items are not listed.
        const drop_rolls& rolls = quest->rewards.get_drop_action_rolls("complete");
        if (rolls.empty() || rolls.front().items.empty()) {
            conlog(
                "[ fill_rank_vector ] {} is empty for quest with id {}", rolls.empty() ? "rolls" : "items", quest->id);
            return false;
        }
        const vorn_reward_item& item = rolls.front().items.front();
        const object_info* reward = framework().object_factory().get_surrogate_object_info_by_type_name(item.type_name);
        if (!reward) {
            conlog("[ fill_rank_vector ] object info is nil for {} of quest with id {}", item.type_name, quest->id);
            return false;
        }
        const amount threshold = stage_threshold(*quest);
        // A stage without a positive threshold is left out, while a missing reward above fails the
        // whole ladder. With thresholds 100, 0 and 300 the ladder gets three ranks: the tree, 100
        // and 300. The reward is checked first, so a stage without a threshold still needs a valid
        // one.
        if (threshold <= 0) {
            warnlog("[ fill_rank_vector ] skip quest without competition goal limit with id {}", quest->id);
            continue;
        }
        ladder.push_back({
            .achieve_points_value = static_cast<double>(threshold),
            .taken = quest->completed,
            .type_name = item.type_name,
            .min_quantity = item.min_quantity,
            .description = reward->description,
            .image_name = reward->shop_image_path,
            .info = reward,
            .quest = quest,
        });
    }
    return true;
}

// Positions count from 1 and the ladder's index from 0, so position 2 reads ladder()[1], the first
// listed stage. A position of 0 would wrap round in the cast to size_t and read far outside the
// ladder.
void ui_christmas_tree_rewards_dlg::decorate_cell(const widget& cell, int position) const
{
    ui_utils::set_picture(cell.child("star_image"), ui_utils::get_device_texture_name(m_points_icon));
    const competitions::ladder_rank& shown = m_strip.ladder()[static_cast<std::size_t>(position - 1)];
    ui_utils::set_picture(cell.child("reward_image"), shown.image_name);
    // The tree's own cell has no amount or progress to show; its button leads to the tree on the
    // field instead.
    if (position == 1) {
        cell.child("progress_reward_counter_img").hide();
        cell.child("widget_label_count").set_caption("");
        cell.child("button_reward_label").set_caption(tr("*CommonGiftLookButtonText", "Show"));
        cell.child("button_reward").show().set_action([this] { goto_christmas_tree(); });
        return;
    }
    // The null test comes first because shows_quantity takes a reference.
    if (shown.info && !shows_quantity(*shown.info))
        cell.child("widget_label_count").set_caption("");
    // A stage ahead says nothing of its reward, even one whose quest was completed.
    if (position > m_strip.position())
        cell.child("reward_receive_status_text").hide();
}

void ui_christmas_tree_rewards_dlg::goto_christmas_tree() const
{
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    const std::string_view tag = manager ? manager->get_christmas_tree_quest_tag() : "";
    if (!focus_first_by_tag(tag))
        conlog("[ goto_christmas_tree ] can't find christmas tree on field by quest tag {}", tag);
}

// Two failures are told apart in the log: no tag to search for, and a tag that matches nothing on
// the field. In both the dialog stays open.
void ui_christmas_tree_rewards_dlg::goto_airballoon() const
{
    // The seasonal configuration names no airballoon tag.
    const new_year_2019_manager* manager = new_year_2019_utils::get_new_year_2019_manager();
    const auto tag = manager ? manager->get_new_year_airballoon_tag() : std::nullopt;
    if (!tag) {
        conlog("[ goto_airballoon ] can't find airballoon on field by quest tag");
        return;
    }
    if (!focus_first_by_tag(*tag))
        conlog("[ goto_airballoon ] can't find airballoon on field by quest tag {}", *tag);
}

void register_ui_christmas_tree_rewards_dlg(engine& host)
{
    host.modules().add<ui_christmas_tree_rewards_dlg>(ui_christmas_tree_rewards_dlg::name);
}

} // namespace city::new_year
