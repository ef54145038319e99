/*
 * Sends notifications to subscribers and then to the modules, at once for `call_sync` and from a
 * posted task otherwise. Listeners read the one value that comes along as a number, a whole
 * number, a text or a record. A subscription hangs on the life of its owner and is swept out after
 * that. Asking a notification for its provider also puts that provider into a process-wide set,
 * which `is_provider_heard` reads.
 */
#include "engine/notifications.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/module.h"
#include "support/text.h"

namespace city {
namespace {

std::set<std::string, std::less<>>& heard_providers()
{
    static std::set<std::string, std::less<>> providers;
    return providers;
}

template <class Subscriptions>
void drop_ended(Subscriptions& subscriptions)
{
    std::erase_if(subscriptions, [](const auto& each) { return each->owner.expired(); });
}

} // namespace

bool notification::is_from(std::string_view provider) const
{
    // The set's transparent comparison lets this look up the view itself, so a string is built
    // only for a provider not yet in the set.
    if (!heard_providers().contains(provider))
        heard_providers().emplace(provider);
    return provider_id == provider;
}

bool is_provider_heard(std::string_view provider)
{
    return heard_providers().contains(provider);
}

std::optional<double> notification_value::as_number() const
{
    if (const auto* number = as_record<double>())
        return *number;
    const auto* text = as_record<std::string>();
    return text ? to_number(*text) : std::nullopt;
}

std::optional<std::int64_t> notification_value::as_integer() const
{
    const auto number = as_number();
    return number ? std::optional(to_whole(*number)) : std::nullopt;
}

std::optional<std::string> notification_value::as_text() const
{
    if (const auto* text = as_record<std::string>())
        return *text;
    const auto* number = as_record<double>();
    return number ? std::optional(to_text(*number)) : std::nullopt;
}

void notification_center::fire_event(event_name name, vorn_call_type call_type, notification_value value)
{
    // The names are views, so the event takes its own copies: a posted delivery runs after this
    // call has returned.
    notification event{std::string(name.provider), std::string(name.event), std::move(value)};
    if (call_type == call_sync)
        deliver(event);
    else
        framework().post([this, event = std::move(event)] { deliver(event); });
}

void notification_center::subscribe(const lifetime& owner, handler on_notification)
{
    // Those whose owners have ended go here too, once the list is full: a window opened and closed again and again
    // with no notification between leaves no more behind than the list holds, and a whole field still subscribes in
    // linear time.
    if (m_subscriptions.size() == m_subscriptions.capacity())
        drop_ended(m_subscriptions);
    m_subscriptions.push_back(std::make_shared<subscription>(subscription{owner.watch(), std::move(on_notification)}));
}

void notification_center::deliver(const notification& event)
{
    const auto value = event.value.as_text();
    trace("notified {} {}{}{}", event.provider_id, event.event_id, value ? " " : "", value.value_or(""));

    drop_ended(m_subscriptions);
    // The walk goes over a copy, as a handler may subscribe and so move the list. The owner is
    // checked again because an earlier handler may have ended it.
    for (const auto& each : std::vector(m_subscriptions))
        if (!each->owner.expired())
            run_hook(event.event_id, [&] { each->on_notification(event); });
    framework().modules().notify(event);
}

} // namespace city
