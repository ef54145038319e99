/*
 * Shows the event's goals as table rows, with the reward and the remaining time, all read from
 * `controller`. Opening the window binds the callbacks, loads the layout and then fills it; after
 * that the timer only renews the countdown. The proceed and close buttons both lead to
 * `take_reward` once the event is completed. Until then the first goes to an unfinished goal and
 * the second just closes.
 */
#include "ui_common/quests/build_in_time_dlg.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/list.h"
#include "engine/ui/windows.h"
#include "support/containers.h"
#include "ui_common/quests/frame_title.h"

namespace city {
namespace {

constexpr title_limits tablet_title{.caption_width = 402, .bevel_width = 422};

// The part of a building's JSON that holds its coin income, read through `facet` in `fill_reward`.
struct tax_info {
    explicit tax_info(json_view source) : extra_coins(source["extra_coins"].integer()) {}

    amount extra_coins;
};

// Empty when the quest is not found, which `fill_row_button` treats like a quest without a text.
std::string deny_text_of(const event_progress_item& item)
{
    const vorn_quest* quest = quests_processor().get_quest_by(item.quest_id);
    return quest ? quest->facet<quest_denial>().deny_text : "";
}

} // namespace

void build_in_time_dlg::on_init_dialog()
{
    if (!controller)
        return close();

    // The action and the table's delegate are bound by name before the layout is loaded, and the
    // table is filled only after that, when its widget exists.
    bind_action("on_proceed_button_action", [this] { on_proceed_button_action(); });
    bind_delegate("build_table_delegate",
        cells_from(
            "build_in_time_table_cell", [this] { return count_of(controller->get_event_progress()); },
            [this](int index, const widget& cell) { fill_row(index, cell); }));
    load_content(module_name());
    host().center_dialog().set_theme_flags(theme_flag_close).set_caption(controller->title());

    list_widget(child("build_table")).update_content();
    child("description").set_caption(controller->description());
    // Without a known reward type the reward labels keep what the layout gave them.
    if (const object_info* reward = find_info(controller->reward_type_id()))
        fill_reward(*reward);
    child("proceed_button_label")
        .set_caption(controller->completed() ? tr("*CityActionTakePresent", "Take reward")
                                             : tr("*CityBuildInTimeProceed", "Proceed"));
}

void build_in_time_dlg::on_post_init_dialog()
{
    child("dialog.close_button").set_action([this] { on_close_button_action(); });
    fit_frame_title(host(), tablet_title);
}

void build_in_time_dlg::on_timer(millis)
{
    // The time is asked of the controller on each tick instead of being counted down here, so the
    // label cannot drift from the event.
    const std::int64_t seconds = controller->remaining_time();
    child("date_time").set_time(seconds);
    if (seconds <= 0)
        host().delay_destroy_dialog();
}

void build_in_time_dlg::fill_reward(const object_info& reward) const
{
    const auto fill = [this](std::string_view tag, const std::string& text) {
        child(tag).set_caption(text).set_text_adjust_font_size(true);
    };
    const format_service& formats = framework().formats();
    child("reward_image").set_texture_name(reward.shop_image_path);
    fill("reward_caption_label", tr("*CityBuildInTimeRewardCaption", "REWARD!"));
    fill("reward_item_label", reward.description);
    // Gains get a plus and consumption a minus: a `water_consume` of 12 reads "-12". Experience
    // and time carry no sign.
    fill("population_label", "+" + formats.format_digit_compact(reward.max_population_increase));
    fill("coins_label", "+" + formats.format_digit_compact(reward.facet<tax_info>().extra_coins));
    fill("water_label", "-" + to_text(reward.water_consume));
    fill("power_label", "-" + to_text(reward.power_consume));
    fill("exp_label", to_text(reward.exp));
    fill("time_label", formats.format_time_as_flash(to_seconds(reward.abandoned_length)));
}

void build_in_time_dlg::fill_row(int index, const widget& cell) const
{
    const event_progress_item item = controller->get_event_progress().at(index);
    // The index goes into the tags, so the third row holds "table_cell_2" and "action_button_2"
    // and can be told from its neighbours.
    const widget row = cell.child("table_cell").set_tag(fmt::format("table_cell_{}", index));
    row.child("descr_label").set_caption(item.caption).set_text_adjust_font_size(true);
    // A completed goal shows its check mark alone; returning here leaves its button without an
    // action.
    if (item.state == event_quest_completed) {
        row.child("progress_label").hide();
        row.child("action_button").hide();
        row.child("check").show();
        return;
    }
    row.child("progress_label").set_caption(format_checked(tr("*CommonNofM", "%i of %i"), {item.progress, item.count}));
    fill_row_button(row.child("action_button").set_tag(fmt::format("action_button_{}", index)), item);
}

void build_in_time_dlg::fill_row_button(const widget& button, const event_progress_item& item) const
{
    // The item is captured by value, because the one in `fill_row` is gone by the time the button
    // is tapped. A denied goal makes the button inactive, and a tap then gets the explanation set
    // below, if there is one.
    button.set_action([this, item] { controller->goto_button_action(item); })
        .set_active(item.state != event_quest_deny);
    button.child("label").set_caption(item.action == "make_gambling_exchange"
            ? tr("*CityGamblerExchange", "Exchange")
            : tr("*CityEventDialogGotoButtonTitle", "Visit"));

    if (const std::string text = deny_text_of(item); !text.empty())
        button.set_unactive_action([text] { framework().dialogs().show_message_box({.dlg_text = text}); });
}

void build_in_time_dlg::on_proceed_button_action() const
{
    if (controller->completed())
        return take_reward();
    // The first goal in list order that is not completed wins, and a denied one counts as such. If
    // there is none, the tap does nothing.
    for (const event_progress_item& item : controller->get_event_progress())
        if (item.state != event_quest_completed)
            return controller->goto_button_action(item);
}

void build_in_time_dlg::on_close_button_action()
{
    // Closing a completed event takes the reward too, so the player does not leave without it.
    controller->completed() ? take_reward() : close();
}

void build_in_time_dlg::take_reward() const
{
    // The picture's place on the screen is read while the window still stands, so closing the
    // windows has to come last.
    controller->show_goto_barn(child("reward_image").screen_rect());
    framework().windows().close_all_modals();
}

} // namespace city
