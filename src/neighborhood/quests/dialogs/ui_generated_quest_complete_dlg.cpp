/*
 * Shows the rewards of a completed clan quest and sends them flying when the player takes them or
 * closes the window. `on_init_dialog` flattens the quest's rewards into `m_rewards_list`, which
 * the list delegate then reads to fill its cells. Each filled cell is stored back into its entry,
 * and `fly_rewards` uses those cells as the pictures to fly. The button and `on_end_dialog` both
 * go through `fly_rewards`, so a reward whose cell was not filled is left out of the flight on
 * either path.
 */
#include "neighborhood/quests/dialogs/ui_generated_quest_complete_dlg.h"

#include "core/string_extensions.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/startup/language.h"
#include "engine/ui/list.h"
#include "engine/ui/list_delegate.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/quests/generated_quests_manager.h"
#include "neighborhood/quests/order_slots_manager.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::neighborhood {
namespace {

/// Whether a reward is a building that the reward itself places.
struct reward_building_info {
    explicit reward_building_info(json_view source) : create(source["create"].flag()) {}

    bool create = false;
};

// Both conditions must hold: the shop department is "houses" and the type's own data sets the
// "create" flag. `fill_cell` uses this to leave the count off such a building.
bool is_created_building(const object_info& info)
{
    return info.shop_department == "houses" && info.facet<reward_building_info>().create;
}

} // namespace

void ui_generated_quest_complete_dlg::on_init_dialog()
{
    if (!m_quest)
        return errlog("[ui_generated_quest_complete_dlg] m_quest is nil");
    const auto* quests = framework().find_component<generated_quests_manager>();
    if (!quests) {
        errlog("[is_generated_quests_manager_valid] generated_quests_scripting is nil");
        return errlog("[ui_generated_quest_complete_dlg] generated_quests_manager is not valid");
    }
    const auto* neighborhoods = framework().find_component<neighborhood_manager>();
    if (!neighborhoods) {
        errlog("[is_neighborhood_manager_valid] neighborhood_manager is nil");
        return errlog("[ui_generated_quest_complete_dlg] neighborhood_manager is not valid");
    }
    const neighborhood_info clan = neighborhoods->get_current_neighborhood();
    const shared_quest quest = quests->get_generated_quest_by_id(*m_quest);
    // Closes before anything is bound or loaded. `m_rewards_list` is still empty here, so
    // `on_end_dialog` finds nothing to fly and lets the window end.
    if (!quest || !quest->rewards || quest->rewards->empty())
        return close();
    // Every entry of every reward becomes one row: {"101": 5} and {"102": 1} give two rows. A type
    // id that is not a number is dropped, and the row's cell stays empty until `fill_cell` sets
    // it. This runs before the delegate is bound, so the list is complete whenever the table asks
    // for its count.
    for (const order_reward& reward : *quest->rewards)
        for (const auto& [type_id, quantity] : reward)
            if (const std::optional<std::int64_t> id = to_integer(type_id))
                m_rewards_list.push_back({quantity, *id, {}});

    bind_delegate("spinboard_delegate",
        cells_from(
            "ui_generated_quest_complete_cell", [this] { return count_of(m_rewards_list); },
            [this](int index, const widget& cell) { fill_cell(index, cell); }));
    if (!load_content("ui_generated_quest_complete_dlg"))
        return errlog("[ui_generated_quest_complete_dlg] can't load content");
    host().set_theme_flags(theme_flag_close);
    find_child("dlg_title")
        .set_caption(
            replace_fields(tr("*CityNeighborhoodForeignClanTopGuiCaption", "State {name}"), {{"name", clan.name}}));
    // A false result means that nothing is flying, so no flight will end the window and it has to
    // be closed here.
    find_child("button_get_rewards").set_action([this] {
        if (!fly_rewards(true, true))
            close();
    });
    // For a language prefix of "en" the name is "quest_made_en", or "quest_made_en_ipad" on a
    // tablet; each supported language needs both pictures.
    find_child("congrat_image")
        .set_image_name("quest_made_" + lang_api::language_prefix(language().language()) +
            (framework().device().is_tablet ? "_ipad" : ""));
    if (widget order_image = find_child("cell_order_img")) {
        auto* slots = framework().find_component<order_slots_manager>();
        if (!slots)
            return errlog("[ui_generated_quest_complete_dlg] can't get order_slots_manager");
        slots->fill_order_icons(order_image, quest.get());
    }
    // The list can be empty even though the quest has rewards, when none of their type ids is a
    // number.
    find_child("caption_you_get").set_visible(!m_rewards_list.empty());
    if (const list_widget rewards{find_child("spinboard")})
        rewards.update_content();
}

void ui_generated_quest_complete_dlg::fill_cell(int index, const widget& cell)
{
    // Taken by reference because the cell is stored into the entry at the end. An item without
    // object info returns early, keeps an empty cell and so does not fly.
    reward_entry& reward = m_rewards_list.at(static_cast<std::size_t>(index));
    const object_info* info = find_info(reward.item_id);
    if (!info)
        return;
    // The description is looked up in the dialog, not in the cell, so all rewards share it and the
    // cell filled last decides its text.
    find_child("description")
        .set_caption(info->type_name == "neighborhood_exp"
                ? tr("*NeighborhoodsRewardsExpirienceDlgDescription",
                      "Great job! You have beaten this quest and got reward. Perform the quests to get neigborhood "
                      "expirience!")
                : tr("*NeighborhoodsRewardsMaterialsDlgDescription",
                      "Great job! You have beaten this quest and got reward. Perform the quests to get unique "
                      "materials!"));
    cell.find_child("widget_image").set_texture_name(info->shop_image_path);
    if (!info->description_text.empty())
        cell.find_child("widget_label").set_caption(info->description);
    if (!is_created_building(*info) && reward.quantity > 0)
        cell.find_child("label_count").set_caption("+" + to_text(reward.quantity));
    // Stored last, and it is what admits the entry to the flight in `fly_rewards`.
    reward.cell = cell;
}

// Safe to call again during a flight: it reports true without starting a second one, and the new
// arguments are then ignored. Entries lacking object info or a filled cell are skipped, and if
// none remain it returns false without starting the flight. The parameters are set before `fly`,
// which has to see them.
bool ui_generated_quest_complete_dlg::fly_rewards(bool close_window, bool lock_dialog)
{
    if (m_flight.is_running())
        return true;
    flying_rewards rewards;
    for (const reward_entry& reward : m_rewards_list)
        if (const object_info* info = find_info(reward.item_id); info && reward.cell)
            rewards.emplace_back(info->type_name, reward.cell);
    m_flight.params.close_window = close_window;
    m_flight.params.disable_dialog = lock_dialog;
    return !rewards.empty() && m_flight.fly(rewards);
}

bool ui_generated_quest_complete_dlg::on_end_dialog()
{
    // The answer is inverted: while rewards fly the window must not end yet, so this gives false;
    // with nothing to fly it gives true.
    return !fly_rewards(true, true);
}

void ui_generated_quest_complete_dlg::close_window() const
{
    if (!m_flight.is_running())
        close();
}

} // namespace city::neighborhood
