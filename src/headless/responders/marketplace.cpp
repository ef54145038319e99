/*
 * Plays the server's side of the marketplace: a fresh global list of offers, the visited player's
 * field, and a purchase. The list and the purchase start from the record that the fake server
 * holds, change it and send it back whole as the text of its node. The visited field is built from
 * the sample places instead. A purchase also works out the new gold and barn amounts and adds a
 * message about the offer.
 */
#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/marketplace/marketplace_scripting.h"
#include "engine/model/game.h"
#include "engine/model/object_factory.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"
#include "support/text.h"

namespace city::headless {
namespace {

/// The sample data's offers count their lifetime from the answer: "expires_in" becomes "expire_time".
json_value dated(json_view sample)
{
    // The lifetime is read from the sample, not from the offer, as it has just been erased there.
    // An "expires_in" of 3600 answered at second 1000 becomes an "expire_time" of 4600.
    json_value offer(sample);
    offer.erase("expires_in").set("expire_time", game().get_server_time_sec() + sample["expires_in"].integer());
    if (!sample["state"])
        offer.set("state", 0);
    return offer;
}

json_value dated_offers(json_view samples)
{
    json_value offers = json_value::array();
    for (const json_view sample : samples.elements())
        offers.push(dated(sample));
    return offers;
}

json_view first_section(std::string_view name)
{
    // Just the first section of the name counts; without one the view is empty.
    const auto& sections = framework().data().sections(name);
    return sections.empty() ? json_view() : sections.front().content;
}

/// The record of the node as the server holds it, or an empty one.
json_value held_record(fake_server& server, std::string_view node)
{
    // A held text that does not parse is treated like an empty record, so callers can set members
    // on the result at once.
    const state_node held = server.held_country_node(node);
    return json_value::parse(held.text()).value_or(json_value::object());
}

/// What the sample data's places give the visited player's field, or an empty record.
json_value visited_marketplace(std::string_view owner)
{
    // The first place that has both this owner and this room wins, in the order of the sections.
    for (const auto& section : framework().data().sections("places"))
        for (const json_view place : section.content.elements())
            if (place["owner"].text() == owner && place["room"].small() == vorn_city_tarvelund_room_id)
                return json_value(place["country"][friend_marketplace_node]["$text"]);
    return json_value::object();
}

state_node with_country_node(std::string_view node, const json_value& record)
{
    state_node response("response");
    response.child("country").child(node).set_text(record.dump());
    return response;
}

state_node generate_list(fake_server& server)
{
    // The held record is the base and its "global" member alone is replaced, so the rest of it
    // goes back as it was.
    json_value record = held_record(server, marketplace_node);
    json_value global = json_value::object();
    global.set("offers", dated_offers(first_section("marketplace_offers")))
        .set("generated_at", game().get_server_time_sec());
    record.set("global", std::move(global));
    return with_country_node(marketplace_node, record);
}

state_node request_list(const wire_command&)
{
    return with_country_node(friend_marketplace_node, visited_marketplace(game().owner_id));
}

/// Marks the offer bought in whichever list holds it, and says so with a message.
json_value bought_in(json_value record, std::string_view seller, std::string_view offer_id, json_value& bought)
{
    // The caller's "bought" is both the result and the flag that the search is over: it has no
    // members until an offer matches. As buy_offer passes the same object for both lists, one
    // offer at most is marked, and the player's own list is searched first.
    json_value global(record["global"]);
    json_value offers = json_value::array();
    for (const json_view each : record["global"]["offers"].elements()) {
        json_value offer(each);
        // An offer is known by seller and offer id together; the id alone is not enough for a
        // match.
        if (bought.view().members().empty() && each["user_id"].text() == seller &&
            each["offer_id"].text() == offer_id) {
            // State 1 stands against the 0 that dated gives to offers without a state.
            offer.set("state", 1);
            bought = offer;
        }
        offers.push(std::move(offer));
    }
    // A record that had no "global" goes back unchanged and does not gain one with an empty list.
    if (!record["global"])
        return record;
    global.set("offers", std::move(offers));
    return record.set("global", std::move(global));
}

state_node buy_offer(fake_server& server, const wire_command& command)
{
    const std::string seller = command.params.text("offer_user_id");
    const std::string offer_id = command.params.text("offer_id");
    json_value bought = json_value::object();
    const json_value own = bought_in(held_record(server, marketplace_node), seller, offer_id, bought);
    const json_value visited = bought_in(held_record(server, friend_marketplace_node), seller, offer_id, bought);

    // The price goes and the material comes, as the seller laid them out.
    json_value country = json_value::object();
    // The price is the offer's whole "cost_buy_real"; it is not multiplied by the quantity.
    const amount price = bought["cost_buy_real"].integer();
    const amount gold = game().gold;
    // Gold and barn are sent only when the item is known and the gold covers the price; a price
    // equal to the gold is enough.
    if (const object_info* material = find_info(bought["item_id"].integer()); material && price <= gold) {
        // New totals are sent, not differences: with 100 gold and a price of 30 it is 70, and with
        // 4 pieces stored and 3 bought the barn gets 7. They must therefore be worked out from the
        // game's present amounts.
        country.set("gold", gold - price);
        const amount stored = game().get_barn_items_count_by_type_name(material->type_name);
        country.set("barn", json_value().set(material->type_name, stored + bought["quantity"].integer()));
    }
    // Both lists are sent, whichever held the offer.
    country.set(marketplace_node, json_value().set("$text", own.dump()));
    country.set(friend_marketplace_node, json_value().set("$text", visited.dump()));
    json_value message = json_value::object();
    message.set("code", "marketplace_offer_bought")
        .set("social_user_id", seller)
        .set("item_id", bought["item_id"].integer())
        .set("quantity", bought["quantity"].integer())
        .set("offer_id", offer_id);
    return response_from(
        json_value().set("country", std::move(country)).set("messages", json_value::array().push(message)).view());
}

} // namespace

// The two responders that need held records keep a reference to the server, so it must outlive
// them; request_list needs no server.
void add_marketplace_responders(fake_server& server)
{
    // The lists and the purchase are read from the game's records as the server counts them.
    server.add_responder(
        "marketplace_generate_list", [&server](const wire_command&) { return generate_list(server); }, true);
    server.add_responder("marketplace_request_list", request_list);
    server.add_responder(
        "marketplace_buy_offer", [&server](const wire_command& command) { return buy_offer(server, command); }, true);
}

} // namespace city::headless
