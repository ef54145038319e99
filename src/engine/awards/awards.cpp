/*
 * Fills the controllers and parameters of the gift and award windows, then opens those windows by
 * name through show_dialog. The content comes either from a quest, whose rewards and texts are
 * copied into a controller, or from the arguments of a scenario command, whose repeated "award"
 * entries are split into a type and a label. Registration ties both routes to the quest windows
 * and the dialog service.
 */
#include "engine/awards/awards.h"

#include "engine/engine.h"
#include "engine/model/bounds.h"
#include "engine/model/game.h"
#include "engine/platform/formats.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialog.h"
#include "engine/ui/dialogs.h"

namespace city {
namespace {

// The texts and awards are copies, but `quest` points at the caller's object, which must outlive
// the window's use of it.
awards_controller controller_of(const vorn_quest& quest)
{
    awards_controller controller{.quest = &quest,
        .title = quest.name,
        .quest_descriprion = quest.description,
        .person_process_image = quest.person};
    for (const auto& [name, value] : quests_processor().get_show_rewards(quest))
        controller.awards_to_show_final.push_back({name, value});
    return controller;
}

window show_awards(awards_controller controller)
{
    return show_dialog(city_awards_dlg_name, awards_window_params{std::move(controller)});
}

/// The quest is over and paid for, so the window has only the awards to deal with.
window show_paid_awards(const vorn_quest& quest)
{
    awards_controller controller = controller_of(quest);
    // Clearing the pointer loses no content, since the title, description, picture and awards were
    // already copied from the quest.
    controller.quest = nullptr;
    return show_awards(std::move(controller));
}

// The openers for scenarios.

/// Each award's type name, and what follows its colon.
std::vector<std::pair<std::string, std::string>> labelled_awards(const command_params& arguments)
{
    std::vector<std::pair<std::string, std::string>> awards;
    // Splits at the first colon only: "coins:50" gives "coins" and "50", "a:b:c" gives "a" and
    // "b:c", and "tree" gives "tree" with an empty label. Arguments with other names are skipped,
    // and the order of the awards is kept.
    for (const auto& [name, value] : arguments.all())
        if (const auto colon = value.find(':'); name == "award")
            awards.emplace_back(value.substr(0, colon), colon == value.npos ? "" : value.substr(colon + 1));
    return awards;
}

std::vector<award> counted_awards(const command_params& arguments)
{
    std::vector<award> awards;
    // A label that yields no number counts as 1, so "coins:50" is 50 and a plain "tree" is 1.
    for (const auto& [name, label] : labelled_awards(arguments))
        awards.push_back({name, to_integer(label).value_or(1)});
    return awards;
}

void open_city_day(const command_params& arguments)
{
    std::vector<std::string> names;
    std::vector<amount> counts;
    // The two lists are parallel: a name and its count share an index, so both must grow together.
    for (const auto& [name, value] : counted_awards(arguments)) {
        names.push_back(name);
        counts.push_back(value);
    }
    // Both lists are set even when no award was given; they are then empty rather than unset,
    // which the parameters treat differently.
    show_dialog(city_day_name, city_day_params{names, counts});
}

void open_gratz(const command_params& arguments)
{
    // Labels stay text here, unlike the counts of the other openers, so an award without a label
    // keeps its empty one. A missing price becomes 0.
    city_gratz_params params{.m_price_bucks = arguments.find_integer("price").value_or(0)};
    for (const auto& [name, label] : labelled_awards(arguments)) {
        params.m_gift_names.push_back(name);
        params.m_gift_labels.push_back(label);
    }
    show_dialog(city_gratz_name, params);
}

void open_server_gift(const command_params& arguments)
{
    // The inner braces fill the controller's first two fields by position, the awards and then the
    // skin, so reordering those fields would break this line.
    show_dialog(city_gift_dlg_name, awards_window_params{{counted_awards(arguments), arguments.text("skin")}});
}

void open_next_gift_time(const command_params& arguments)
{
    // Turns a delay into a moment on the server's clock: 90 seconds becomes the current server
    // time plus 90000 ms.
    const millis time = game().get_server_time_msec() + bounded_product(arguments.integer("seconds"), ms_per_second);
    show_dialog(next_gift_time_dlg_name, next_gift_time_dlg_params{{arguments.text("person"), time}});
}

void open_awards(const command_params& arguments)
{
    const vorn_quest* quest = quests_processor().get_quest_by(arguments.find_integer("quest").value_or(0));
    // A quest that is found takes precedence and the "award" arguments are then ignored; they are
    // used only when there is no such quest. A missing id is looked up as 0.
    awards_controller controller = quest ? controller_of(*quest) : awards_controller{counted_awards(arguments)};
    // Without "view" the normal view stays; "single" picks the single one, and any other text
    // picks the view with text.
    if (const std::string view = arguments.text("view"); !view.empty())
        controller.view_type = view == "single" ? city_awards_view_single : city_awards_view_with_text;
    controller.is_accept_quest = arguments.text("accept") == "true";
    controller.award_title = arguments.text("award_title");
    controller.alter_title = arguments.text("alter_title");
    controller.text = arguments.text("text");
    show_awards(std::move(controller));
}

} // namespace

std::string next_gift_controller::get_remaining_time() const
{
    // Worked out anew from the server's clock on each call, so a window that asks repeatedly shows
    // a countdown.
    return framework().formats().format_time_as_flash(to_seconds(m_next_gift_time - game().get_server_time_msec()));
}

// Unlike the window for a paid quest, this one keeps the pointer to the quest, so that the window
// can complete it when `is_accept_quest` is set.
window show_awards_dialog(const vorn_quest& quest, city_awards_view_type view_type, std::string text,
    bool is_accept_quest, std::string award_title)
{
    awards_controller controller = controller_of(quest);
    controller.view_type = view_type;
    controller.text = std::move(text);
    controller.is_accept_quest = is_accept_quest;
    controller.award_title = std::move(award_title);
    return show_awards(std::move(controller));
}

window show_awards_dialog_without_filtration(const vorn_quest& quest)
{
    // The controller's defaults apply: the normal view, and no completing of the quest.
    return show_awards(controller_of(quest));
}

void register_awards(engine& host)
{
    quest_windows().add_window(city_awards_dlg_name, show_paid_awards);

    dialog_service& dialogs = host.dialogs();
    // "award" may be repeated, and the opener gathers every occurrence into one list.
    dialogs.add_opener("show_city_day", {text_key("award", "TYPE[:N]").said_again()}, open_city_day);
    dialogs.add_opener("show_gratz", {number_key("price"), text_key("award", "TYPE[:LABEL]").said_again()}, open_gratz);
    dialogs.add_opener(
        "show_server_gift", {text_key("award", "TYPE[:N]").said_again(), text_key("skin", "NAME")}, open_server_gift);
    dialogs.add_opener("show_next_gift_time", {number_key("seconds").required(), text_key("person", "NAME").required()},
        open_next_gift_time);
    dialogs.add_opener("show_awards",
        {id_key("quest"), text_key("award", "TYPE[:N]").said_again(), choice_key("view", "single|text"), flag_key("accept"),
            text_key("award_title"), text_key("alter_title"), text_key("text")},
        open_awards);
}

} // namespace city
