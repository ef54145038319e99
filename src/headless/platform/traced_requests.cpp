/*
 * Stands in for the other side of the requests inbox. introduce fills the inbox from the city
 * data, and add_scenario_steps registers steps that change it or the friends query later; both
 * ways of adding a request meet in read_request. When the engine answers requests, the lines are
 * traced and the engine is told of it on a later turn, through framework().
 */
#include "headless/platform/traced_requests.h"

#include "engine/city_data.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/friends.h"
#include "engine/ui/dialogs.h"
#include "support/text.h"

namespace city::headless {
namespace {

// Text that is empty or matches none of the three words means available, so an entry may leave the
// member out.
vorn_request_availability read_availability(std::string_view text)
{
    if (text == "disabled")
        return vorn_request_disabled;
    if (text == "hidden")
        return vorn_request_hidden;
    return text == "room_specific" ? vorn_request_room_specific : vorn_request_available;
}

// Serves both the entries of the city data and the entry that the "received_request" step builds,
// so both must use these member names. A member added here also needs a key in that step before a
// scenario can set it.
received_request read_request(json_view entry)
{
    received_request request{entry["id"].text(), entry["name"].text(), entry["from_user_id"].text(), {}};
    for (const auto& [key, value] : entry["fields"].members())
        request.fields.emplace(key, value.text());
    request.push_time = entry["push_time"].integer();
    request.time = entry["time"].integer();
    request.item_id = entry["item_id"].integer();
    request.waiting_state = entry["waiting_callback"].flag() ? waiting_callback : waiting_none;
    request.image = entry["image"].text();
    request.contract_id = entry["contract_id"].integer();
    request.calculated_reward = entry["calculated_reward"].integer();
    request.room_id = entry["room_id"].small();
    request.error_description = entry["error_description"].small();
    request.has_additional_button = entry["has_additional_button"].flag();
    request.availability = read_availability(entry["availability"].text());
    return request;
}

// Parameters that belong in a request's `fields` map; the step puts the others at the top level of
// the entry.
constexpr std::string_view field_params[] = {"neighborhood_id", "staff_position"};

// Gives a step's text the JSON type it looks like: "true" becomes a boolean, "15" a number and
// "Bob" a string. Only the two words become booleans, so "1" is a number here.
json_value param_value(const std::string& text)
{
    if (text == "true" || text == "false")
        return json_value(text == "true");
    if (const std::optional<std::int64_t> number = to_integer(text))
        return json_value(*number);
    return json_value(text);
}

// An absent parameter keeps `otherwise`, but a given one is true only for "true" or "1": "yes"
// counts as false, even when `otherwise` is true.
bool flag(const command_params& arguments, std::string_view name, bool otherwise)
{
    const std::string* given = arguments.find(name);
    return given ? *given == "true" || *given == "1" : otherwise;
}

} // namespace

void traced_requests::introduce(requests_controller& inbox) const
{
    const city_data& data = framework().data();
    for (const auto& section : data.sections("received_requests"))
        for (const json_view entry : section.content.elements())
            inbox.add_request(read_request(entry));
    for (const auto& section : data.sections("send_gifts"))
        for (const auto& [friend_id, image_path] : section.content.members())
            inbox.set_send_gift_info(friend_id, {image_path.text()});
    for (const auto& section : data.sections("requests_inbox"))
        inbox.set_answers_available(section.content["answers_available"].small());
}

// `host` is needed just to register the steps. The openers capture nothing and fetch the services
// through framework() when a step runs.
void traced_requests::add_scenario_steps(engine& host)
{
    dialog_service& dialogs = host.dialogs();
    dialogs.add_opener("received_request",
        {text_key("id", "ID").required(), text_key("name", "NAME").required(), text_key("from_user_id", "ID"),
            number_key("push_time"), number_key("time"), id_key("item_id"), flag_key("waiting_callback"),
            text_key("image"), id_key("contract_id"), number_key("calculated_reward"), number_key("room_id"),
            number_key("error_description"), flag_key("has_additional_button"),
            text_key("availability", "available|disabled|hidden|room_specific"), id_key("neighborhood_id"),
            text_key("staff_position")},
        [](const command_params& arguments) {
            json_value entry = json_value::object();
            json_value fields = json_value::object();
            // Goes through the parameters that were given, so one left out is missing from the
            // entry too and read_request meets it as in the city data.
            for (const command_params::param& each : arguments.all()) {
                if (std::ranges::find(field_params, each.name) != std::end(field_params))
                    fields.set(each.name, json_value(each.value));
                else
                    entry.set(each.name, param_value(each.value));
            }
            // Comes after the loop because `fields` is moved into the entry. The entry must stay
            // alive while read_request reads through its view.
            entry.set("fields", std::move(fields));
            framework().requests().add_request(read_request(entry.view()));
        });
    dialogs.add_opener("requests_inbox",
        {number_key("answers_available"), flag_key("auto_accept"), flag_key("room_specific"), flag_key("only_gifts")},
        [](const command_params& arguments) {
            requests_controller& inbox = framework().requests();
            // Without a number the count of answers is left alone. The flags below pass their
            // present value as the fallback, so a step can change one setting and keep the others.
            if (const std::optional<std::int64_t> answers = arguments.find_integer("answers_available"))
                inbox.set_answers_available(static_cast<int>(*answers));
            inbox.auto_accept_feature_available = flag(arguments, "auto_accept", inbox.auto_accept_feature_available);
            inbox.room_specific_feature_available =
                flag(arguments, "room_specific", inbox.room_specific_feature_available);
            inbox.auto_accept_only_gifts = flag(arguments, "only_gifts", inbox.auto_accept_only_gifts);
        });
    // The device's answer to the friends query, or a query that is still on its way.
    dialogs.add_opener("friends_query", {flag_key("completed")}, [](const command_params& arguments) {
        friends_service& friends = framework().friends();
        // A step without the parameter counts as completed and reports the answer; "completed"
        // given as "false" just marks the query as unfinished.
        if (flag(arguments, "completed", true))
            friends.on_friends_answered();
        else
            friends.query_friends_completed = false;
    });
}

void traced_requests::on_accepted(std::string_view id)
{
    // The same line as in answer(), so the transcript does not show which of the two wrote it.
    trace("request_accepted {}", id);
}

void traced_requests::on_cancelled(std::string_view id)
{
    trace("request_cancelled {}", id);
}

void traced_requests::on_object_used(std::string_view id)
{
    trace("request_object_used {}", id);
}

void traced_requests::on_auto_accepted(const std::vector<std::string>& ids)
{
    trace("requests_auto_accepted {}", join(ids, " "));
}

void traced_requests::answer(const std::vector<std::string>& ids)
{
    // The ids are captured by copy, since the caller's vector may be gone when the callback runs.
    framework().post([ids] {
        // The lines for all ids are written before the engine is told, so they precede whatever
        // on_answered traces.
        for (const std::string& id : ids)
            trace("request_accepted {}", id);
        framework().requests().on_answered(ids);
    });
}

} // namespace city::headless
