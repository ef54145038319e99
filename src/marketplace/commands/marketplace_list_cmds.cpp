/*
 * Builds the marketplace's three list commands and tests them locally before they go on. The
 * create functions fill in the parameters, and the init functions register each name with its
 * parameter format and its handler. The handlers change no game state: they refuse, or return
 * cmd_local_not_processed. The purchase handler and the "listed_offer" key kind search through the
 * same function, so both mean the same offers, and that key kind is added before the command whose
 * format uses it.
 */
#include "marketplace/commands/marketplace_list_cmds.h"

#include "core/scriptable_commands.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/marketplace/marketplace_config.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "marketplace/city_marketplace_slots.h"
#include "marketplace/marketplace_scripting_common.h"
#include "support/text.h"

namespace city::marketplace {
namespace {

// Each name serves both the create function and the registration, so a command that is built
// always carries the name its handler is registered under.
constexpr auto buy_offer_name = "marketplace_buy_offer";
constexpr auto generate_list_name = "marketplace_generate_list";
constexpr auto request_list_name = "marketplace_request_list";
constexpr int flag_on = 1;

/// The first offer of the list with that seller and id; an absent view when there is none.
json_view find_offer(json_view offers, std::string_view offer_user_id, std::optional<std::int64_t> offer_id)
{
    // Ids are compared as integers. The test that `offer_id` is present matters: two empty
    // optionals compare equal, so without it a command with no id would match an offer whose own
    // id is not a number.
    for (const json_view offer : offers.elements())
        if (offer["user_id"].text() == offer_user_id && offer_id &&
            to_exact_integer(offer["offer_id"].text()) == offer_id)
            return offer;
    return {};
}

/// The offer that the global offers window lists under that seller and id: one of the player's global list, or, on
/// the field of the seller that he visits, one of that seller's; the visited seller's list that the game keeps after
/// the visit lists nothing once he has left.
std::optional<json_value> listed_offer(const marketplace_scripting_common& scripting, const command_params& params)
{
    const std::string offer_user_id = params.text("offer_user_id");
    const std::optional<std::int64_t> offer_id = params.find_integer("offer_id");
    const std::optional<json_value> global = scripting.get_global_marketplace_table_copy();
    // find_offer returns a view into the local copy of the table, so the offer is copied out
    // before that table is destroyed on return.
    if (const json_view offer = global ? find_offer((*global)["offers"], offer_user_id, offer_id) : json_view())
        return json_value(offer);
    if (game().is_own_field() || game().owner_id != offer_user_id)
        return std::nullopt;
    const std::optional<json_value> visited = scripting.get_friend_marketplace_global_table_copy();
    if (const json_view offer = visited ? find_offer((*visited)["offers"], offer_user_id, offer_id) : json_view())
        return json_value(offer);
    return std::nullopt;
}

/// Offer ids that the global offers window does not list under the command's seller: another seller's, one of the
/// seller last visited once the player has left him, and one past every id of both lists.
std::vector<std::string> unlisted_offers(const marketplace_scripting_common& scripting, const command_params& params)
{
    std::vector<std::string> others;
    std::int64_t last = 0;
    // Keeps the command's seller and changes only the id, so each candidate is judged as if the
    // command had named it.
    command_params tried = params;
    for (const std::optional<json_value>& list :
        {scripting.get_global_marketplace_table_copy(), scripting.get_friend_marketplace_global_table_copy()}) {
        if (!list)
            continue;
        for (const json_view offer : (*list)["offers"].elements())
            if (const auto id = to_exact_integer(offer["offer_id"].text())) {
                // Raised before the listing test, so that listed ids count as well and `last + 1`
                // matches no id of either list. Ids 4 and 9 in one list and 7 in the other give
                // 10; two empty lists give 1.
                last = std::max(last, *id);
                tried.set("offer_id", *id);
                if (!listed_offer(scripting, tried))
                    others.push_back(to_text(*id));
            }
    }
    others.push_back(to_text(last + 1));
    return others;
}

vorn_cmd_local_status test_purchase(json_view offer, const city_game& game, std::int64_t now)
{
    // The state is tested before the time, so that a bought offer is refused for its state and not
    // with a message about its expiry.
    if (offer["state"].integer() != 0)
        fail("wrong state, state:{}", offer["state"].text());
    // The global offers window offers the purchase of a live offer alone, as it shows it in this second.
    if (!check_offer_is_alive(offer, now))
        fail("expire_time is expire: current time = {}; expire_time = {}", now, offer["expire_time"].integer());
    // Gold equal to the price is enough: a price of 50 passes with 50 gold and is refused with 49,
    // under a refusal kind of its own. Nothing is deducted here.
    if (const amount price = offer["cost_buy_real"].integer(); game.gold < price)
        fail_as(refusal_kind::money_short, "gold not enough: current = {}; need = {}", game.gold, price);
    return cmd_local_not_processed;
}

vorn_cmd_local_status marketplace_buy_offer(
    const command_params& params, local_state& state, delegate_obj_info& services)
{
    const auto* scripting = get_marketplace_scripting_object();
    const std::optional<json_value> global = scripting ? scripting->get_global_marketplace_table_copy() : std::nullopt;
    // The global list has to be there even when the offer would be found in the visited seller's
    // list. Its absence is logged and returned as a processing error, unlike the refusals below.
    if (!global) {
        errlog("[marketplace_buy_offer] error processed!");
        return cmd_local_error_processing;
    }
    if (!(*global)["offers"])
        fail("offers field is nill");

    const std::optional<json_value> offer = listed_offer(*scripting, params);
    // The dereference further down relies on `fail` not returning.
    if (!offer)
        fail("not found offer with: offer_user_id = {} and offer_id = {}", params.text("offer_user_id"),
            params.text("offer_id"));
    // The purchase is judged at the command's own server time, not at a fresh reading of the
    // clock.
    return test_purchase(offer->view(), services.get_game(), state.server_time());
}

vorn_cmd_local_status marketplace_generate_list(
    const command_params&, local_state& state, delegate_obj_info& services)
{
    const auto* scripting = get_marketplace_scripting_object();
    if (!scripting)
        fail("[marketplace_generate_list] marketplace_scripting is null");
    const std::optional<json_value> global = scripting->get_global_marketplace_table_copy();
    const marketplace_config* config = services.get_object_info_provider().config<marketplace_config>();
    const auto generated_at = global ? (*global)["generated_at"].as_integer() : std::nullopt;
    // The cooldown applies only when both the time of the last list and the configuration are
    // known; a player without a list yet may generate one at once.
    if (generated_at && config) {
        const std::int64_t now = state.server_time();
        // With a cooldown of 300 and a list made at 1000, at 1200 there are 300 - 200 = 100
        // seconds left and the command is refused; at 1300 the rest is 0 and it passes.
        const std::int64_t time_to_refresh = config->generation_cooldown - (now - *generated_at);
        if (time_to_refresh > 0)
            fail("[marketplace_generate_list] can't generate list still cooldowan. Seconds to refresh = {}",
                time_to_refresh);
    }
    return cmd_local_not_processed;
}

vorn_cmd_local_status marketplace_request_list(const command_params&, local_state&, delegate_obj_info&)
{
    // The visited player is the server's to know: the command names the one who asks ("user_id=ID:player").
    return cmd_local_not_processed;
}

} // namespace

vorn_scriptable_command create_marketplace_buy_offer_cmd(
    std::string_view offer_user_id, std::string_view user_id, std::string_view offer_id)
{
    // `offer_user_id` is the seller and `user_id` the buying player. The registered format names
    // these same parameters, so a change to one has to be made in the other.
    vorn_scriptable_command command(buy_offer_name);
    command.add_param("marketplace", flag_on)
        .add_param("offer_user_id", offer_user_id)
        .add_param("user_id", user_id)
        .add_param("offer_id", offer_id)
        .add_param("head_with_barn", flag_on);
    return command;
}

vorn_scriptable_command create_marketplace_generate_list_cmd(std::string_view user_id)
{
    vorn_scriptable_command command(generate_list_name);
    command.add_param("marketplace", flag_on).add_param("only_head", flag_on).add_param("user_id", user_id);
    return command;
}

vorn_scriptable_command create_marketplace_request_list_cmd(std::string_view user_id)
{
    // The argument goes to the log alone; the command carries the current player's id, as its
    // format demands.
    vrblog("general", "[marketplace_request_list] marketplace_request_list_cmd for user_id: {}", user_id);
    vorn_scriptable_command command(request_list_name);
    command.add_param("user_id", game().user_id).add_param("marketplace", flag_on).add_param("only_head", flag_on);
    return command;
}

void marketplace_buy_offer_init()
{
    // The key kind consists of a test, a description and a source of ids that the test turns down.
    framework().cmd_processor().add_key_kind("listed_offer",
        {[](std::string_view, const command_params& params) {
             const auto* scripting = get_marketplace_scripting_object();
             return scripting && listed_offer(*scripting, params);
         },
            "an offer that the global offers window lists under offer_user_id",
            [](const command_params& params) {
                const auto* scripting = get_marketplace_scripting_object();
                // Without a scripting object the test above accepts no id at all, so any id serves
                // as an unlisted one.
                return scripting ? unlisted_offers(*scripting, params) : std::vector<std::string>{"1"};
            }});
    city_scriptable_commands().add_command(buy_offer_name,
        "marketplace=N offer_user_id=ID user_id=ID:player offer_id=ID:listed_offer head_with_barn=N",
        marketplace_buy_offer, true);
}

void marketplace_generate_list_cmd_init()
{
    city_scriptable_commands().add_command(
        generate_list_name, "marketplace=N only_head=N user_id=ID:player", marketplace_generate_list, true);
}

void marketplace_request_list_cmd_init()
{
    // The format repeats the parameters that create_marketplace_request_list_cmd adds, and the two
    // have to be changed together.
    city_scriptable_commands().add_command(
        request_list_name, "user_id=ID:player marketplace=N only_head=N", marketplace_request_list, true);
}

} // namespace city::marketplace
