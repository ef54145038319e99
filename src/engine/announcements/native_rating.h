#pragma once

#include "engine/plugged_interface.h"
#include "support/json.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

class engine;
class hosted_module;

/// One moment at which the player may be asked to rate the application.
struct rating_event_item {
    rating_event_item() = default;
    explicit rating_event_item(json_view source);

    std::string provider_id;
    std::string event_id;
    std::string value; ///< "any" for every value.
    std::string n;     ///< The statistics event sent about the prompt.
    bool need_data = false;
    std::string data; ///< Sent as `data`; when empty, the event's value is.
    /// "provider,event,value" of a second event that must follow; empty for none.
    std::string next_event;

    bool operator==(const rating_event_item&) const = default;
};

/// The member "native_rating_events" of the configuration: lists of moments, by section name.
struct native_rating_events_map {
    static constexpr std::string_view section = "native_rating_events";

    explicit native_rating_events_map(json_view source);

    name_map<std::vector<rating_event_item>> sections;
};

/// Null when the city has none.
const native_rating_events_map* get_native_rating_events_map();

/// The operating system's review window, which the host plugs in (`engine::plug_in<native_rating_prompt>`).
class native_rating_prompt : public plugged_interface<native_rating_prompt, "native_rating_prompt"> {
public:
    virtual ~native_rating_prompt() = default;
    virtual void show_native_rate_window() = 0;
};

/// The game's native rating component. Its scripting object is the rate-the-app prompt.
class native_rating_component {
public:
    /// Asks the operating system for its review window; a system without one shows nothing.
    void show_ios_native_rate_window() const;

    hosted_module* scripting_object = nullptr;
};

/// Null on a build without one.
native_rating_component* rating_manager_component();

void register_native_rating(engine& host);

} // namespace city
