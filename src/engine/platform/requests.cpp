#include "engine/platform/requests.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "support/containers.h"

namespace city {

std::string received_request::field(std::string_view key) const
{
    const std::string* value = find_in(fields, key);
    return value ? *value : "";
}

requests_controller::requests_controller(const city_data& data)
{
    for (const auto& section : data.sections("received_requests"))
        for (const json_view entry : section.content.elements()) {
            received_request request{entry["id"].text(), entry["name"].text(), entry["from_user_id"].text(), {}};
            for (const auto& [key, value] : entry["fields"].members())
                request.fields.emplace(key, value.text());
            m_requests.push_back(std::move(request));
        }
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
    return find_first(m_requests, [&](const received_request& request) { return request.id == id; });
}

bool requests_controller::accept(std::string_view id)
{
    if (!find_request(id))
        return false;
    trace("request_accepted {}", id);
    remove(id);
    return true;
}

void requests_controller::cancel_request(std::string_view id)
{
    if (!find_request(id))
        return;
    trace("request_cancelled {}", id);
    remove(id);
}

void requests_controller::add_request(received_request request)
{
    const std::string id = request.id;
    std::erase_if(m_requests, [&](const received_request& each) { return each.id == id; });
    m_requests.push_back(std::move(request));
    framework().notify_center().fire_event(events::recieved_requests_changed, call_async);
}

void requests_controller::remove(std::string_view id)
{
    std::erase_if(m_requests, [&](const received_request& request) { return request.id == id; });
    framework().notify_center().fire_event(events::recieved_requests_changed, call_async);
}

} // namespace city
