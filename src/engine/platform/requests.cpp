/*
 * Reads the known requests and their categories from the city data, and runs the inbox of requests
 * received from others. An answer has two stages: start_answer checks a request and marks it in
 * flight, carry_out gives it to the link, and on_answered or on_answer_failed ends it, the first
 * taking it out of the inbox and the second leaving it there. The methods accept, cancel_request
 * and use_request_object skip these stages: they tell the link and remove the request at once.
 * Adding and removing both keep m_places in step with m_requests and then call changed, which
 * tells listeners on a later turn.
 */
#include "engine/platform/requests.h"

#include "engine/city_data.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/friends.h"
#include "engine/ui/dialogs.h"
#include "support/containers.h"
#include "support/text.h"

namespace city {

namespace {

// A text that is neither of the two known actions, an empty one included, means no action.
vorn_request_accept_action read_accept_action(std::string_view text)
{
    if (text == "visit_farm")
        return request_accept_action_visit_farm;
    return text == "visit_object" ? request_accept_action_visit_object : request_accept_action_none;
}

request_info read_info(json_view entry)
{
    request_info info{
        .name = entry["name"].text(),
        .type = entry["type"].text(),
        .subtype = entry["subtype"].text(),
        .material = entry["material"].text(),
        .callback_request = entry["callback_request"].text(),
        .auto_call_back = entry["auto_call_back"].flag(),
        .without_per_day_limit = entry["without_per_day_limit"].flag(),
        .accept_action = read_accept_action(entry["accept_action"].text()),
        .can_discard = entry["can_discard"].flag(),
        .can_call_back_discard = entry["can_call_back_discard"].flag(),
        .receive_button = entry["receive_button"].text(),
        .send_button = entry["send_button"].text(),
        .use_button = entry["use_button"].text(),
        .build_button = entry["build_button"].text(),
        .receive_cancel_button = entry["receive_cancel_button"].text(),
        .receive_post = entry["receive_post"].text(),
        .receive_post_female = entry["receive_post_female"].text(),
        .send_post = entry["send_post"].text(),
        .send_post_female = entry["send_post_female"].text(),
    };
    // Each element is a reward of its own, which may hold several items with their quantities.
    for (const json_view entry_reward : entry["reward"].elements()) {
        request_reward reward;
        for (const auto& [item, quantity] : entry_reward.members())
            reward.items.emplace(item, quantity.integer());
        info.reward.push_back(std::move(reward));
    }
    return info;
}

std::string fill_post(
    const std::string& male, const std::string& female, vorn_gender gender, const name_map<std::string>& params)
{
    // The female text is used only when there is one; an unknown gender gets the male text.
    std::string text = gender == vorn_female && !female.empty() ? female : male;
    for (const auto& [key, value] : params) {
        // The parameter "0" fills the field {name}; any other key fills the field of its own name,
        // so "city" fills {city}.
        const std::string field = "{" + (key == "0" ? std::string("name") : key) + "}";
        // The search goes on behind the inserted value, so a value that contains the field itself
        // cannot loop forever. In "Hi {name}!" the field is at 3; with "Ann" put in, the next
        // search starts at 6.
        for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
            text.replace(at, field.size(), value);
    }
    return text;
}

} // namespace

std::optional<amount> request_reward::get_item(std::string_view item) const
{
    const amount* quantity = find_in(items, item);
    return quantity ? std::optional(*quantity) : std::nullopt;
}

requests_processor::requests_processor(const city_data& data)
{
    for (const auto& section : data.sections("request_infos"))
        for (const json_view entry : section.content.elements())
            if (request_info info = read_info(entry); !info.name.empty())
                m_infos[info.name] = std::move(info);
    for (const auto& section : data.sections("request_categories"))
        for (const json_view entry : section.content.elements()) {
            // m_by_request keeps pointers to these elements, so m_categories must hold them in
            // place while it grows. A request listed in two categories belongs to the one read
            // last.
            const request_category& category = m_categories.emplace_back(
                request_category{entry["tag"].text(), entry["name"].text(), entry["order"].small()});
            for (const std::string& name : entry["requests"].texts())
                m_by_request[name] = &category;
        }
}

const request_info* requests_processor::get_request_info(std::string_view name) const
{
    return find_in(m_infos, name);
}

const request_category& requests_processor::get_category(const received_request& request) const
{
    const request_category* const* found = find_in(m_by_request, request.name);
    // A request that no category lists falls into m_other, so the caller gets a category for any
    // request.
    return found ? **found : m_other;
}

std::string requests_processor::get_staff_position(const received_request& request) const
{
    return request.field("staff_position");
}

// Builds the answer without putting it in the inbox. Its id is derived from the request's, so that
// the two differ: request "17" with the callback "thanks" gives "17:thanks". The result is empty
// when the request is unknown or names no callback.
std::optional<received_request> requests_processor::create_callback_request(const received_request& request) const
{
    const request_info* info = get_request_info(request.name);
    if (!info || info->callback_request.empty())
        return {};
    received_request answer{
        request.id + ":" + info->callback_request, info->callback_request, request.from_user_id, {}};
    answer.item_id = request.item_id;
    answer.time = request.time;
    answer.push_time = request.push_time;
    return answer;
}

std::string requests_processor::get_formatted_receive_post(
    const received_request& request, vorn_gender gender, std::string_view name) const
{
    // The name travels as parameter "0", which fill_post puts in place of {name}.
    return get_formatted_receive_post_with_params(request, gender, {{"0", std::string(name)}});
}

std::string requests_processor::get_formatted_receive_post_with_params(
    const received_request& request, vorn_gender gender, const name_map<std::string>& params) const
{
    const request_info* info = get_request_info(request.name);
    return info ? fill_post(info->receive_post, info->receive_post_female, gender, params) : "";
}

std::string requests_processor::get_formatted_send_post(
    const received_request& request, vorn_gender gender, std::string_view name) const
{
    const request_info* info = get_request_info(request.name);
    return info ? fill_post(info->send_post, info->send_post_female, gender, {{"0", std::string(name)}}) : "";
}

std::string received_request::field(std::string_view key) const
{
    const std::string* value = find_in(fields, key);
    return value ? *value : "";
}

requests_controller::requests_controller(const city_data& data) : m_processor(data) {}

void requests_controller::set_send_gift_info(std::string_view friend_id, send_gift_info gift)
{
    // One gift is kept for each friend; a new one replaces the old.
    m_send_gifts[std::string(friend_id)] = std::move(gift);
}

// A request bound to a room becomes available only while the player is in that room; elsewhere its
// own availability is returned unchanged.
vorn_request_availability requests_controller::allow_accept(const received_request& request) const
{
    if (request.availability == vorn_request_room_specific && request.room_id == game().room_id)
        return vorn_request_available;
    return request.availability;
}

// An index out of range gives null. The pointer leads into the inbox itself, so it must not be
// kept across an addition or a removal; the same holds for find_request and requests_by_name.
const received_request* requests_controller::get_request(int index) const
{
    return index >= 0 && index < get_request_count() ? &m_requests[static_cast<std::size_t>(index)] : nullptr;
}

std::optional<send_gift_info> requests_controller::get_send_gift_info(std::string_view friend_id) const
{
    const send_gift_info* found = find_in(m_send_gifts, friend_id);
    return found ? std::optional(*found) : std::nullopt;
}

std::vector<const received_request*> requests_controller::requests_by_name(std::string_view name) const
{
    std::vector<const received_request*> found;
    for (const received_request& request : m_requests)
        if (request.name == name)
            found.push_back(&request);
    return found;
}

const received_request* requests_controller::find_request(std::string_view id) const
{
    const std::size_t* place = find_in(m_places, id);
    return place ? &m_requests[*place] : nullptr;
}

// Takes the request out at once, without the checks of start_answer: neither its availability nor
// the count of answers left matters here.
bool requests_controller::accept(std::string_view id)
{
    if (!find_request(id))
        return false;
    if (m_link)
        m_link->on_accepted(id);
    remove(id);
    return true;
}

// Request ids and their order stay as they are, so the index needs no rebuilding.
void requests_controller::update_requests_friend_id(std::string_view old_user_id, std::string_view new_user_id)
{
    for (received_request& request : m_requests)
        if (request.from_user_id == old_user_id)
            request.from_user_id = new_user_id;
}

void requests_controller::cancel_request(std::string_view id)
{
    if (!find_request(id))
        return;
    if (m_link)
        m_link->on_cancelled(id);
    remove(id);
}

// True means that the answer has been started, not that it succeeded; the request stays in the
// inbox until on_answered names it.
bool requests_controller::accept_request(const received_request& request)
{
    if (!start_answer(request))
        return false;
    carry_out({request.id});
    return true;
}

bool requests_controller::start_answer(const received_request& request)
{
    // Availability and name are judged by the request held in the inbox, since the caller's copy
    // may be out of date.
    const received_request* held = find_request(request.id);
    if (!held || allow_accept(*held) != vorn_request_available || m_in_flight.contains(request.id))
        return false;
    const request_info* info = m_processor.get_request_info(held->name);
    // A request without a known info counts as limited.
    const bool is_limited = !(info && info->without_per_day_limit);
    if (is_limited && m_answers_available == 0)
        return false;
    // From here until on_answered or on_answer_failed names this id, a second attempt to answer it
    // is refused.
    m_in_flight.insert(request.id);
    return true;
}

void requests_controller::carry_out(const std::vector<std::string>& ids)
{
    if (m_link)
        m_link->answer(ids);
    else
        framework().post([this, ids] { on_answer_failed(ids); });
}

void requests_controller::on_answered(const std::vector<std::string>& ids)
{
    std::set<std::string, std::less<>> done;
    for (const std::string& id : ids) {
        const received_request* request = find_request(id);
        // The erase stands first so that it runs for each id: a request that has left the inbox
        // meanwhile is still taken out of flight. An id that was not in flight, or is repeated in
        // the list, is skipped and costs nothing.
        if (m_in_flight.erase(id) == 0 || !request)
            continue;
        const request_info* info = m_processor.get_request_info(request->name);
        // The count is lowered on success, not at the start, so a failed answer costs nothing. It
        // stops at 0: with 1 left and two limited answers done, it goes 1, 0, 0.
        if (!(info && info->without_per_day_limit) && m_answers_available > 0)
            --m_answers_available;
        done.insert(id);
    }
    // Removal waits until the loop is over, so that the inbox is indexed again once for the whole
    // list.
    remove_all(done);
}

// The requests stay in the inbox and may be answered again. Counting, unlike a search that stops
// at the first match, goes through the whole list and so takes each id out of flight.
void requests_controller::on_answer_failed(const std::vector<std::string>& ids)
{
    // The window stays locked while an answer is in flight: it hears that this one is over.
    if (std::ranges::count_if(ids, [this](const std::string& id) { return m_in_flight.erase(id) > 0; }) > 0)
        changed();
}

void requests_controller::use_request_object(const received_request& request)
{
    if (!find_request(request.id))
        return;
    if (m_link)
        m_link->on_object_used(request.id);
    remove(request.id);
}

void requests_controller::auto_accept_requests(const std::vector<received_request>& requests)
{
    // The device carries out the answers together, in this order, and the inbox changes once.
    std::vector<std::string> ids;
    // Requests that may not be answered now are passed over without stopping the rest: with no
    // answers left, those without a daily limit still go out.
    for (const received_request& request : requests)
        if (start_answer(request))
            ids.push_back(request.id);
    // The link hears of the accepted ids even when there are none, whereas carry_out runs only for
    // at least one.
    if (m_link)
        m_link->on_auto_accepted(ids);
    if (!ids.empty())
        carry_out(ids);
}

void requests_controller::add_request(received_request request)
{
    // A request whose id is already held replaces the old one and moves to the end. That shifts
    // the ones behind it, so all places are counted anew.
    if (find_request(request.id)) {
        const std::string id = request.id;
        std::erase_if(m_requests, [&](const received_request& each) { return each.id == id; });
        m_requests.push_back(std::move(request));
        index_requests();
    } else {
        // Placed before the push, when the size is still the new request's position: with three
        // held, it gets place 3. The id must also be read before the request is moved.
        m_places.emplace(request.id, m_requests.size());
        m_requests.push_back(std::move(request));
    }
    changed();
}

void requests_controller::remove(std::string_view id)
{
    // The id is copied into the set because the view may point at the text of the very request
    // being erased, as when a caller passes on the id of one it has found.
    remove_all({std::string(id)});
}

void requests_controller::remove_all(const std::set<std::string, std::less<>>& ids)
{
    // With nothing to remove, listeners are not told of a change.
    if (ids.empty())
        return;
    std::erase_if(m_requests, [&](const received_request& request) { return ids.contains(request.id); });
    index_requests();
    changed();
}

// Must follow every erase: removing the request at place 1 of three moves the last from 2 to 1,
// and find_request would otherwise use the old place.
void requests_controller::index_requests()
{
    m_places.clear();
    for (std::size_t place = 0; place < m_requests.size(); ++place)
        m_places.emplace(m_requests[place].id, place);
}

/// However many changes a turn brings, those who listen hear of them once, on the next turn.
void requests_controller::changed()
{
    if (std::exchange(m_change_pending, true))
        return;
    framework().post([this] {
        // Cleared before the listeners run, so that a change made by one of them posts a
        // notification of its own.
        m_change_pending = false;
        framework().notify_center().fire_event(events::recieved_requests_changed, call_sync);
        // The one who set it may have replaced it by then: the turn calls whichever is set.
        call_if_set(callback(m_refresh));
    });
}

} // namespace city
