/*
 * Wires the clan layer into the engine at start-up. Two components carry it, the player info
 * manager and the clan manager; each is added to the host, gets its init script step and is then
 * started as a module. The clan manager is also handed to a set of dialog openers, which turn
 * named text parameters into calls on it, so that a scenario can take the same steps as the clan
 * screens. Joining and asking to join work on a record that the manager already holds, so a search
 * or the state has to bring the clan before those openers can act.
 */
#include "neighborhood/register.h"

#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/module.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"
#include "neighborhood/chat/register_chat.h"
#include "neighborhood/chat_ui/city_chat.h"
#include "neighborhood/chest_bank/register.h"
#include "neighborhood/commands/neighborhood_local_checks.h"
#include "neighborhood/core/neighborhood_manager.h"
#include "neighborhood/core/neighborhood_utils.h"
#include "neighborhood/core/player_info_manager.h"
#include "neighborhood/dialogs/register_dialogs.h"
#include "neighborhood/panels/register.h"
#include "neighborhood/quests/register.h"
#include "neighborhood/room/register.h"

namespace city {
namespace {

using neighborhood::neighborhood_manager;

// Keeps a parameter that was not given apart from one given as empty text: the first becomes
// nullopt, the second an empty string.
std::optional<std::string> optional_text(const command_params& arguments, std::string_view name)
{
    const std::string* value = arguments.find(name);
    return value ? std::optional(*value) : std::nullopt;
}

// An absent parameter stays nullopt instead of turning into 0, which would be a real bound in a
// search. The 64-bit value is narrowed to int, so callers have to pass numbers that fit.
std::optional<int> optional_number(const command_params& arguments, std::string_view name)
{
    const std::optional<std::int64_t> value = arguments.find_integer(name);
    return value ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

/// The search as the clan search window asks for it: its filter, word for word.
neighborhood::search_params search_filter(const command_params& arguments)
{
    // An absent access type becomes -1, which lies outside the values 0 to 2 of neighborhood_types
    // and so cannot be mistaken for public_. The friendly filter has three states: absent gives
    // nullopt, "true" gives true and any other text gives false. For skip_cache only the exact
    // text "true" counts.
    return {.name = optional_text(arguments, "name"),
        .country = optional_text(arguments, "country"),
        .access_type = optional_number(arguments, "access_type").value_or(-1),
        .min_users_count = optional_number(arguments, "min_users_count"),
        .max_users_count = optional_number(arguments, "max_users_count"),
        .min_level = optional_number(arguments, "min_level"),
        .friendly = arguments.find("friendly") ? std::optional(arguments.text("friendly") == "true") : std::nullopt,
        .skip_cache = arguments.text("skip_cache") == "true"};
}

/// The clan of the "id" as a search or the state has brought it, as the clan window holds it for its buttons.
neighborhood::shared_neighborhood searched_clan(neighborhood_manager& manager, const command_params& arguments)
{
    // The manager may have no record for the id. The failure text therefore names the step that
    // has to run first.
    neighborhood::shared_neighborhood record = manager.get_neighborhood_info(arguments.text("id"), true);
    if (!record)
        fail("no search has brought the clan {}: search_neighborhood finds it first", arguments.text("id"));
    return record;
}

/// What the clan screens ask of the manager, as steps that scenarios can take.
void add_openers(engine& host, neighborhood_manager& manager)
{
    // The lambdas below refer to the manager itself, not to this function's parameter, so they
    // stay usable after the return for as long as the manager component lives.
    dialog_service& dialogs = host.dialogs();
    dialogs.add_opener(
        "show_ui_neighborhood", {}, [&manager](const command_params&) { manager.show_ui_neighborhood(); });
    dialogs.add_opener("show_neighborhood", {text_key("id", "ID").required()},
        [&manager](const command_params& arguments) { manager.show_neighborhood(arguments.text("id")); });
    dialogs.add_opener("search_neighborhood",
        {text_key("name"), text_key("country"), signed_key("access_type"), number_key("min_users_count"),
            number_key("max_users_count"), number_key("min_level"), flag_key("friendly"), flag_key("skip_cache")},
        [&manager](const command_params& arguments) { manager.search_neighborhood(search_filter(arguments)); });
    dialogs.add_opener(
        "join_neighborhood", {text_key("id", "ID").required()}, [&manager](const command_params& arguments) {
            // The shared record returned by searched_clan is a temporary that lives until this
            // statement ends, so the raw pointer is good for the length of the call.
            manager.join_neighborhood(searched_clan(manager, arguments).get());
        });
    dialogs.add_opener("send_neighborhood_join_request", {text_key("id", "ID").required()},
        [&manager](const command_params& arguments) {
            manager.send_neighborhood_join_request(searched_clan(manager, arguments).get());
        });
    dialogs.add_opener("leave_neighborhood", {}, [&manager](const command_params&) { manager.leave_neighborhood(); });
    dialogs.add_opener("enter_neighborhood_room", {text_key("id", "ID").required(), text_key("target")},
        [&manager](const command_params& arguments) {
            manager.enter_neighborhood_room(arguments.text("id"), arguments.text("target"));
        });
    dialogs.add_opener("kick_user", {text_key("member_id", "ID").naming("own_member").required()},
        [&manager](const command_params& arguments) { manager.kick_user(arguments.text("member_id")); });
    dialogs.add_opener("ask_choose_material",
        {id_key("material").required(), id_key("object").naming("room_object").required()},
        [&manager](const command_params& arguments) {
            // Both keys are declared as required, so the zeros merely satisfy the optional return
            // type of find_integer.
            manager.try_ask_choose_material(static_cast<object_type_id>(arguments.find_integer("material").value_or(0)),
                arguments.find_integer("object").value_or(0));
        });
}

} // namespace

void register_neighborhood(engine& host)
{
    using namespace neighborhood;

    auto& players = host.add_component<player_info_manager>();
    players.on_init_script(host);
    host.modules().start(players, player_info_manager::name);
    register_chat(host);
    // The manager has to exist before add_openers, which binds its lambdas to this very object.
    auto& manager = host.add_component<neighborhood_manager>();
    manager.on_init_script(host);
    host.modules().start(manager, neighborhood_manager::name);
    local_checks::register_key_kinds(host.cmd_processor());
    local_checks::register_material_commands();
    local_checks::register_membership_commands();
    local_checks::register_room_item_commands();
    add_openers(host, manager);
    register_dialogs(host);
    host.windows().declare_tag(neighborhood_utils::remove_user_tag);
    register_panels(host);
    register_chat_ui(host);
    chest_bank::register_chest_bank(host);
    register_quests(host);
    register_room(host);
}

} // namespace city
