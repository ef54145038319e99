#pragma once

#include "support/lifetime.h"
#include "support/types.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace city {

enum vorn_call_type { call_sync, call_async };

/// What comes with a notification: nothing, a number, a text or a record.
class notification_value {
public:
    notification_value() = default;
    template <class Number>
    requires std::is_arithmetic_v<Number> notification_value(Number number) : m_value(static_cast<double>(number)) {}
    notification_value(std::string text) : m_value(std::move(text)) {}
    notification_value(const char* text) : m_value(std::string(text)) {}

    template <class Record>
    static notification_value of_record(Record record)
    {
        notification_value result;
        result.m_value = std::move(record);
        return result;
    }

    std::optional<double> as_number() const;
    std::optional<std::int64_t> as_integer() const;
    std::optional<std::string> as_text() const;

    template <class Record>
    const Record* as_record() const
    {
        return std::any_cast<Record>(&m_value);
    }

private:
    std::any m_value;
};

/// A provider id with one of its event ids. Declare each as a constant beside the code that fires it.
struct event_name {
    std::string_view provider;
    std::string_view event;
};

struct notification {
    std::string provider_id;
    std::string event_id;
    notification_value value;

    bool is(event_name name) const { return is_from(name.provider) && event_id == name.event; }
    /// Code that listens to a provider asks this, and the provider counts as heard (`is_provider_heard`).
    bool is_from(std::string_view provider) const;
};

/// Whether code in this process has listened for the notifications of that provider: one that nothing listens for
/// reaches nobody.
bool is_provider_heard(std::string_view provider);

/// Every live module hears each notification through `notify_callback`; anything else subscribes.
class notification_center {
public:
    using handler = std::function<void(const notification&)>;

    void fire_event(event_name name, vorn_call_type call_type, notification_value value = {});

    /// The subscription lasts until `owner` ends. One made during a delivery does not hear that delivery.
    void subscribe(const lifetime& owner, handler on_notification);

private:
    struct subscription {
        lifetime::watcher owner;
        handler on_notification;
    };

    void deliver(const notification& event);

    std::vector<std::shared_ptr<const subscription>> m_subscriptions;
};

} // namespace city
