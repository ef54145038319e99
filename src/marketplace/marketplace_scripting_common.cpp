/*
 * Holds two marketplace records as JSON, the player's own and the visited player's, and drives the
 * two offer windows from them. Texts come in through parse_marketplace by node name, replace a
 * record only when they are JSON objects, and are followed by a refresh of the open windows. The
 * raw getters give views into the held records, the copy getters turn those into independent
 * values, and the setters put a whole changed table back. Window handles are kept when a dialog is
 * created, so that later refreshes and messages can reach it.
 */
#include "marketplace/marketplace_scripting_common.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/marketplace/marketplace_config.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/dialog.h"
#include "engine/ui/windows.h"
#include "marketplace/marketplace_windows.h"
#include "support/containers.h"
#include "support/error.h"

namespace city::marketplace {
namespace {

// Keys inside a record. The player's own record is read and written under both, the visited
// player's only under the global one.
constexpr std::string_view own_part = "own";
constexpr std::string_view global_part = "global";
/// The building that a completed visit turns the camera to.
constexpr std::string_view global_offers_building = "marketplace_global_offers_buildsite";

std::optional<json_value> copy_of(json_view table)
{
    // A view that refers to nothing becomes an empty optional, so a caller can tell a part that is
    // absent from a table that is merely empty.
    return table ? std::optional<json_value>(json_value(table)) : std::nullopt;
}

/// The record that the text holds, or nothing when it is no JSON object.
std::optional<json_value> read_record(std::string_view node, std::string_view text)
{
    // Text that does not parse and valid JSON of another kind, such as an array or a number, are
    // turned down alike. The caller then skips its assignment, which is what leaves the former
    // record in place.
    std::optional<json_value> record = json_value::parse(text);
    if (record && record->view().is_object())
        return record;
    errlog("[marketplace_scripting_common] the node \"{}\" holds no JSON object, the record stays as it was", node);
    return std::nullopt;
}

template <class Window>
Window* module_of(const window& handle)
{
    // An empty handle is answered with null here, so callers need a single test before they use
    // the window.
    return handle ? handle.scripting_object<Window>() : nullptr;
}

} // namespace

marketplace_scripting_common* get_marketplace_scripting_object()
{
    // The cast also gives null when no marketplace is plugged in, or when the plugged one is
    // another implementation of the interface.
    return dynamic_cast<marketplace_scripting_common*>(get_marketplace_scripting());
}

void marketplace_scripting_common::parse_marketplace(const name_map<std::string>& marketplace_strings)
{
    // The two nodes are independent: either may be missing from the map, and a bad text in one
    // does not keep the other from being taken over.
    const std::string* own = find_in(marketplace_strings, marketplace_node);
    const std::string* visited = find_in(marketplace_strings, friend_marketplace_node);
    if (own)
        if (auto record = read_record(marketplace_node, *own))
            m_record.set(std::move(record));
    if (visited)
        if (auto record = read_record(friend_marketplace_node, *visited))
            m_friend_record = std::move(record);
    // Refreshing waits until both records are in place, so that a window never draws a new record
    // beside an outdated one. It depends on a node having come, not on its text having been
    // accepted.
    if (own || visited)
        marketplace_dialogs_update_content();
}

std::string marketplace_scripting_common::get_json_marketplace_table() const
{
    return *m_record ? m_record->value().dump() : "";
}

std::string marketplace_scripting_common::get_json_friend_marketplace_table() const
{
    return m_friend_record ? m_friend_record->dump() : "";
}

json_view marketplace_scripting_common::get_own_marketplace_table_raw() const
{
    // The fallback is a member rather than a temporary because the returned view has to refer to
    // something that outlives this call.
    return *m_record ? m_record->value()[own_part] : m_empty_table.view();
}

json_view marketplace_scripting_common::get_global_marketplace_table_raw() const
{
    return *m_record ? m_record->value()[global_part] : m_empty_table.view();
}

json_view marketplace_scripting_common::get_friend_marketplace_global_raw() const
{
    return m_friend_record ? (*m_friend_record)[global_part] : m_empty_table.view();
}

json_view marketplace_scripting_common::get_friend_marketplace_table_raw() const
{
    // There is no empty table to fall back on here: without a visited record the view is empty and
    // the copy made from it is absent.
    return m_friend_record ? m_friend_record->view() : json_view();
}

std::optional<json_value> marketplace_scripting_common::get_own_marketplace_table_copy() const
{
    return copy_of(get_own_marketplace_table_raw());
}

std::optional<json_value> marketplace_scripting_common::get_global_marketplace_table_copy() const
{
    return copy_of(get_global_marketplace_table_raw());
}

std::optional<json_value> marketplace_scripting_common::get_friend_marketplace_global_table_copy() const
{
    return copy_of(get_friend_marketplace_global_raw());
}

std::optional<json_value> marketplace_scripting_common::get_friend_marketplace_table_copy() const
{
    return copy_of(get_friend_marketplace_table_raw());
}

void marketplace_scripting_common::require_record(std::string_view setter) const
{
    if (!*m_record)
        fail("[marketplace_scripting_common] {}: no marketplace record is held", setter);
}

void marketplace_scripting_common::set_part(std::string_view part, json_value table, std::string_view setter)
{
    // This has to come before the write, which goes through the optional record and needs a value
    // in it.
    require_record(setter);
    m_record.write()->set(part, std::move(table));
}

void marketplace_scripting_common::set_own_marketplace_table(json_value new_own_table)
{
    set_part(own_part, std::move(new_own_table), "set_own_marketplace_table");
}

void marketplace_scripting_common::set_global_marketplace_table(json_value new_global_table)
{
    set_part(global_part, std::move(new_global_table), "set_global_marketplace_table");
}

void marketplace_scripting_common::set_friend_marketplace_table(json_value new_friend_marketplace)
{
    // The whole record is replaced, not one part of it, so none has to be held beforehand. Like
    // the other setters, this does not refresh the windows.
    m_friend_record = std::move(new_friend_marketplace);
}

void marketplace_scripting_common::marketplace_dialogs_update_content() const
{
    // Copies: a refresh may close a window, which forgets its handle.
    for (const window& handle : std::array{m_own_offers_dlg, m_global_offers_dlg})
        if (auto* open = module_of<marketplace_window>(handle))
            open->update_dialog_content();
}

void marketplace_scripting_common::process_marketplace_message(const state_node& params)
{
    const std::string code = params.get_attribute("code");
    if (code == "marketplace_offer_already_bought") {
        if (auto* open = module_of<marketplace_global_window>(m_global_offers_dlg))
            open->show_message_slot_already_bought();
    } else if (code == "marketplace_offer_bought") {
        if (auto* open = module_of<marketplace_global_window>(m_global_offers_dlg))
            open->show_reward_barn_update_animation(params.get_integer("item_id"), params.get_attribute("offer_id"));
    }
    // Runs for every code, including unknown ones, and after the step that belongs to the code.
    if (auto* open = module_of<marketplace_global_window>(m_global_offers_dlg))
        open->reset_start_animation_rest();
}

void marketplace_scripting_common::show_marketplace_own_dialog()
{
    // The handle is stored before the window goes modal, so a parse that arrives while it is open
    // can refresh it. The same order is kept in open_global_dialog.
    m_own_offers_dlg = create_dialog(owner_offer_dlg_name);
    if (module_of<marketplace_window>(m_own_offers_dlg))
        m_own_offers_dlg.do_modal();
}

void marketplace_scripting_common::open_global_dialog(bool friend_offers)
{
    m_global_offers_dlg = create_dialog(global_offer_dlg_name, global_offer_dlg_params{friend_offers});
    if (module_of<marketplace_window>(m_global_offers_dlg))
        m_global_offers_dlg.do_modal();
}

void marketplace_scripting_common::show_marketplace_global_dialog()
{
    const marketplace_config* config = get_marketplace_config();
    // The level counts only on another player's field, and only when there is a configuration.
    // With a min_level of 10, a level 9 player is turned away while visiting but gets the window
    // on his own field; at level 10 it opens in both places.
    if (!game().is_own_field() && config && game().level < config->min_level)
        return;
    open_global_dialog(false);
}

void marketplace_scripting_common::show_marketplace_friend_dialog()
{
    if (can_show_friend_offers())
        open_global_dialog(true);
}

void marketplace_scripting_common::on_move_to_friend_complete()
{
    // Closing comes first, since it would otherwise take down the global window opened at the end.
    // The camera move is skipped when the field has no such building, and the window is still
    // asked for.
    framework().windows().close_all_modals();
    if (const game_object* building = field().find_object_by_type_name(global_offers_building))
        framework().scene_view().focus_on_object(*building, true);
    show_marketplace_global_dialog();
}

bool marketplace_scripting_common::can_show_friend_offers() const
{
    // The search goes through the player's own global list, not the visited record: one offer
    // whose user_id equals the current field's owner is enough. Without a record there is nothing
    // to search and the answer is false.
    const json_view global = *m_record ? m_record->value()[global_part] : json_view();
    for (const json_view offer : global["offers"].elements())
        if (offer["user_id"].text() == game().owner_id)
            return true;
    return false;
}

} // namespace city::marketplace
