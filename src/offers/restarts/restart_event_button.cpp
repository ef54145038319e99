/*
 * Decides whether an event can be started again and wires one button to match. The event's quest,
 * the restartable event that runs now and the verdict of a dry run of the restart command go into
 * one record, which the tap handlers read later. A tap on the active button asks for confirmation,
 * and confirming schedules the same command for real; a tap on the inactive one shows a message
 * instead. A missing id, quest or configuration entry ends the setup before any content is loaded.
 */
#include "offers/restarts/restart_event_button.h"

#include "core/scriptable_commands.h"
#include "core/string_extensions.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "offers/restarts/restart_event_cmd.h"
#include "offers/restarts/restart_event_confirm_dlg.h"

namespace city::offers {
namespace {

constexpr std::string_view tag = "[restart_event_button]";

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args)
{
    vrblog("general", "{} {}", tag, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args)
{
    errlog("{} {}", tag, fmt::format(format, std::forward<Args>(args)...));
}

void close_all_modals()
{
    framework().windows().close_all_modals();
}

/// The answer comes after the windows may have gone: the callbacks hold only the quest's id.
void do_restart_event(const vorn_quest& event_quest)
{
    conlog("{} do_restart_event", tag);
    vorn_scriptable_command command = create_restart_event_cmd(event_quest.event);
    // Nothing is announced or opened until the command reports success. The notification is fired
    // first, then the modal windows are closed, and the event's window is opened last, since
    // closing afterwards would take it away too. A failure is written to the console log and
    // changes no window here.
    schedule(
        std::move(command),
        [quest_id = event_quest.id] {
            conlog("{} command restart_event complete sucess", tag);
            framework().notify_center().fire_event(quests_new_event_started, call_sync, quest_id);
            close_all_modals();
            show_event_window(quest_id);
        },
        [] { conlog("{} command restart_event complete error", tag); });
}

} // namespace

void restart_event_button::set_content()
{
    info("restart event id: {}", event_id ? to_text(*event_id) : "nil");
    if (!event_id) {
        error("event_id is nil ");
        return;
    }
    record content;
    content.event_quest = quests_processor().get_quest_by(*event_id);
    if (!content.event_quest) {
        error("error: can't get quest by id {}", *event_id);
        return;
    }
    const restart_event_config* config = get_restart_event_config();
    if (!config) {
        error("can't get restart_event_config");
        return;
    }
    // The restart command makes the same lookup and fails without an entry, so an event outside
    // the configuration gets no button content at all.
    if (!config->find_restart_event(content.event_quest->event)) {
        error("can't find restart_event_config: {}", content.event_quest->event);
        return;
    }
    // May be null, which show_refusal allows for. The event's own quest has been checked above and
    // may be dereferenced by both handlers.
    content.active_event_quest = find_running_restartable_event();
    // The restart's own rules say whether it is offered; the refusal names the restartable event that runs, if any.
    content.allow_restart_event =
        framework().cmd_processor().dry_run(create_restart_event_cmd(content.event_quest->event)).passes;

    // Content has to be loaded before show_content, which looks up the restart_button child in it.
    load_content(restart_event_button_name);
    show_content(content);
}

// Keeps a copy of the record because the two actions run long after the caller's local one is
// gone. The verdict in it isn't judged again at the tap; the command makes its own checks when it
// runs.
void restart_event_button::show_content(const record& content)
{
    m_record = content;
    child("restart_button")
        .show()
        .set_active(m_record.allow_restart_event)
        .set_action([this] { show_confirmation(); })
        .set_unactive_action([this] { show_refusal(); });
}

void restart_event_button::show_confirmation() const
{
    const std::string caption = m_record.event_quest->name;
    // close_all_modals is passed twice: as the answer to the cancel button and as the callback
    // that the dialog calls when it ends, so that leaving by the frame has the same effect as
    // cancelling.
    const window confirmation = create_dialog(restart_event_confirm_dlg_name,
        restart_event_confirm_dlg_params{
            confirm_choice{
                .caption = caption,
                .text = tr("*CityRestartEventConfirmText", "Are you sure you want to start this event?"),
                .ok_button_text = tr("*CityRestartEventButtonText", "Restart"),
                .ok_button_type = city_theme_button_type::orange,
                .cancel_button_text = tr("*CityExitEventButtonText", "Exit"),
                .cancel_button_type = city_theme_button_type::green,
                // Quests last as long as the engine, and the restart needs nothing else of the button.
                .ok_callback = [event_quest = m_record.event_quest] { do_restart_event(*event_quest); },
                .cancel_callback = close_all_modals,
            },
            close_all_modals});
    if (!confirmation) {
        error("failed to create restart_event_confirm dialog");
        return;
    }
    confirmation.do_modal();
}

void restart_event_button::show_refusal() const
{
    // The dry run can also refuse for a reason other than a running event, such as a completed
    // quest, so there may be no name to give; an empty one is used then.
    const std::string running = m_record.active_event_quest ? m_record.active_event_quest->name : "";
    framework().dialogs().show_message_box({
        .type = message_box_plain,
        .dlg_title = m_record.event_quest->name,
        .dlg_text = replace_fields(tr("*CityRestartEventErrorText",
                                       "This event can be launched only after the end of the event \"{event_name}\""),
            {{"event_name", running}}),
        .button_text = tr("*CityUnderstandEventButtonText", "OK"),
        .on_ok_callback = close_all_modals,
        .on_close_callback = close_all_modals,
        .show_close_button = true,
    });
}

} // namespace city::offers
