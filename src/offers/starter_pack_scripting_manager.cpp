/*
 * Turns the server's action node into either a start command or a queued dialog. Parsing only
 * stores values and raises one of two flags; the timer acts on them once the restore poll lets it
 * through. A node with level and duration leads to the start command, one with end_time to the
 * dialog. The pack itself is not stored: both paths look it up again in the barn when they act.
 */
#include "offers/starter_pack_scripting_manager.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/offers/payments.h"
#include "engine/ui/dialog.h"
#include "engine/ui/message_queue.h"
#include "offers/starter_pack_cmd.h"
#include "support/json.h"
#include "support/text.h"

namespace city::offers {
namespace {

std::int64_t server_seconds()
{
    return game().get_server_time_sec();
}

/// A key is taken only as a positive number.
std::int64_t positive(json_view node, std::string_view key)
{
    const std::optional<double> value = node[key].as_number();
    return value && *value > 0 ? to_whole(*value) : 0;
}

} // namespace

void starter_pack_data::reset()
{
    // Each setter has to clear is_reset, or this early return would leave its value in place at
    // the next reset.
    if (is_reset)
        return;
    level = duration = end_time = xml_time = 0;
    is_reset = true;
}

void starter_pack_data::set_level(std::int64_t value)
{
    level = value;
    is_reset = false;
}

void starter_pack_data::set_duration(std::int64_t value)
{
    duration = value;
    is_reset = false;
}

void starter_pack_data::set_end_time(std::int64_t seconds_left)
{
    end_time = seconds_left;
    xml_time = server_seconds();
    is_reset = false;
}

void starter_pack_scripting_manager::parse_starter_pack(std::string_view node_text)
{
    // Once the dialog is marked as shown, the data stay as they are, because the dialog counts
    // down from these same fields.
    if (!m_flags.is_shown_dialog)
        minor_reset(true);
    if (node_text.empty()) {
        vrblog("general",
            "[ starter_pack_scripting_manager:parse_starter_pack ] starter pack action node is nil or empty");
        // The data outlived the start of the method only because of the shown dialog; with no
        // action in the node they are cleared here, and get_end_time() falls to 0.
        if (m_flags.is_shown_dialog)
            minor_reset(true);
        return;
    }
    vrblog("general", "[ starter_pack_scripting_manager:parse_starter_pack ] node: {}", node_text);
    const std::optional<json_value> node = json_value::parse(node_text);
    if (!node || !node->view().is_object()) {
        vrblog("general",
            "[ starter_pack_scripting_manager:parse_starter_pack ] can't parse node starter pack action, node doesn't exsist");
        if (m_flags.is_shown_dialog)
            minor_reset(true);
        return;
    }
    // Kept only to be quoted in the log lines of is_available_for_start().
    m_node_text = std::string(node_text);

    const json_view fields = node->view();
    // The first end_time wins while the dialog is shown: with 600 stored, a later node carrying
    // 580 changes nothing, since the countdown already follows the server clock.
    if (const std::int64_t end_time = positive(fields, "end_time"); end_time > 0 && m_data.end_time == 0)
        m_data.set_end_time(end_time);
    if (m_flags.is_shown_dialog)
        return;
    // A running action needs no start, so level and duration are not read and stay 0 after the
    // reset above.
    if (m_data.end_time > 0) {
        m_flags.is_show_starter_pack_dialog_on_start = true;
        return;
    }
    if (const std::int64_t level = positive(fields, "level"))
        m_data.set_level(level);
    if (const std::int64_t duration = positive(fields, "duration"))
        m_data.set_duration(duration);
    if (m_data.level > 0 && m_data.duration > 0) {
        m_flags.is_start_action = true;
        return;
    }
    errlog("[ starter_pack_scripting_manager:parse_starter_pack ] can't find starter pack params in node \"{}\"",
        node_text);
}

// Leaves the shown and sent marks and the restore poll alone, so a new node can neither queue a
// second dialog nor send a second start; reset() clears those too.
void starter_pack_scripting_manager::minor_reset(bool show_log)
{
    if (show_log)
        vrblog("general", "[ starter_pack_scripting_manager:reset ] reset manager minor data");
    m_data.reset();
    m_flags.is_show_starter_pack_dialog_on_start = false;
    m_flags.is_start_action = false;
}

void starter_pack_scripting_manager::on_timer(millis tick)
{
    // While the poll returns false, the raised flags simply wait for a later tick.
    if (!m_restore.poll(tick))
        return;
    // The exchange lowers the flag before acting, so each raised flag gives one attempt, even if
    // that attempt finds a condition unmet. Another attempt needs a newly parsed node.
    if (std::exchange(m_flags.is_show_starter_pack_dialog_on_start, false))
        create_and_add_starter_pack_dialog_on_start();
    else if (std::exchange(m_flags.is_start_action, false))
        start_action();
}

void starter_pack_scripting_manager::reset()
{
    vrblog("general", "[ starter_pack_scripting_manager:reset ] reset manager data");
    minor_reset(false);
    m_restore.reset();
    m_flags.is_shown_dialog = false;
    m_flags.is_cmd_sent = false;
}

starter_pack_manager_data starter_pack_scripting_manager::get_manager_data() const
{
    starter_pack_manager_data flags = m_flags;
    flags.is_restore_payments_complete = m_restore.is_complete();
    return flags;
}

std::int64_t starter_pack_scripting_manager::get_end_time() const
{
    // With 600 seconds stored at server time 1000, time 1450 gives 150 and time 1700 gives 0
    // instead of -100. After a reset both fields are 0, so the result is 0 as well.
    return std::max<std::int64_t>(m_data.xml_time + m_data.end_time - server_seconds(), 0);
}

void starter_pack_scripting_manager::start_action()
{
    if (m_flags.is_cmd_sent || is_running() || !is_available_for_start())
        return;
    conlog("[ starter_pack_scripting_manager:start_action ] action is available for start, try to run starter pack");
    // Set before the command is scheduled and cleared only by reset(), whatever the outcome of the
    // command.
    m_flags.is_cmd_sent = true;
    run_starter_pack_cmd();
}

// Also called by the command's local step, so the conditions are tested again when the command
// runs. The tests go from the node's values to the player's level and then the pack, and each
// failure logs its own reason.
bool starter_pack_scripting_manager::is_available_for_start() const
{
    if (m_data.level <= 0) {
        vrblog("general", "[ starter_pack_scripting_manager:is_available_for_start ] level is incorrect; node \"{}\"",
            m_node_text);
        return false;
    }
    if (m_data.duration <= 0) {
        vrblog("general",
            "[ starter_pack_scripting_manager:is_available_for_start ] duration is incorrect; node \"{}\"",
            m_node_text);
        return false;
    }
    // The action's level itself qualifies: for level 12, a player at 12 passes and one at 11 does
    // not.
    if (game().level < m_data.level) {
        vrblog("general",
            "[ starter_pack_scripting_manager:is_available_for_start ] player level {} is below the action's level {}; node \"{}\"",
            game().level, m_data.level, m_node_text);
        return false;
    }
    if (!get_starter_pack()) {
        vrblog("general", "[ starter_pack_scripting_manager:is_available_for_start ] no starter pack; node \"{}\"",
            m_node_text);
        return false;
    }
    return true;
}

const starter_pack_product* starter_pack_scripting_manager::get_starter_pack() const
{
    money_barter* barter = find_money_barter();
    if (!barter) {
        errlog("[ starter_pack_scripting_manager:get_starter_pack ] money barter is nil");
        return nullptr;
    }
    const std::vector<const starter_pack_product*> packs = barter->get_available_starter_packs();
    if (packs.empty()) {
        vrblog("general", "[ starter_pack_scripting_manager:get_starter_pack ] starter packs container is empty");
        return nullptr;
    }
    const item_amounts& barn = game().barn();
    if (barn.empty()) {
        vrblog("general", "[ starter_pack_scripting_manager:get_starter_pack ] barn is empty");
        return nullptr;
    }
    // Searched from the back, so the last match in the barter's order wins: of packs A, B and C,
    // with the items of A and B in the barn, B is returned.
    for (auto pack = packs.rbegin(); pack != packs.rend(); ++pack)
        if (barn.contains((*pack)->action_inventory_item))
            return *pack;
    vrblog("general", "[ starter_pack_scripting_manager:get_starter_pack ] cant't find starter pack item in barn");
    return nullptr;
}

void starter_pack_scripting_manager::create_and_add_starter_pack_dialog_on_start()
{
    if (m_flags.is_shown_dialog || m_data.end_time <= 0 || !get_starter_pack())
        return;
    vrblog("general",
        "[ starter_pack_scripting_manager:create_and_add_starter_pack_dialog_on_start ] dialog can be showed, add to message queue");
    // From here on parse_starter_pack() keeps the stored time, and further calls of this method
    // return at once.
    m_flags.is_shown_dialog = true;
    const window dialog = create_dialog(starter_pack_dlg_name);
    if (!dialog)
        return errlog(
            "[ starter_pack_scripting_manager:create_and_add_starter_pack_dialog_on_start ] can't create starter pack dialog");
    framework().message_queue().add_messsage_back({.tag = std::string(starter_pack_dlg_name),
        .dialog = dialog,
        .priority = get_straight_message_priority("mc_starter_pack")});
}

void starter_pack_scripting_manager::show_starter_pack_dialog()
{
    // Tests the time still left, not the stored end_time, which stays positive after the action
    // has run out.
    if (get_end_time() <= 0 || !get_starter_pack())
        return;
    vrblog("general", "[ starter_pack_scripting_manager:show_starter_pack_dialog ] dialog can be showed");
    if (!create_dialog(starter_pack_dlg_name).do_modal())
        errlog("[ starter_pack_scripting_manager:show_starter_pack_dialog ] can't create starter pack dialog");
}

starter_pack_scripting_manager* get_starter_pack_manager()
{
    const starter_pack_scripting* host = find_starter_pack_scripting();
    // The cast gives null both for an empty scripting object and for one of another class, so
    // callers need a single null test.
    return host ? dynamic_cast<starter_pack_scripting_manager*>(host->scripting_object) : nullptr;
}

} // namespace city::offers
