#pragma once

#include "engine/clock.h"
#include "engine/plugged_interface.h"
#include "support/error.h"
#include "support/type_map.h"
#include "support/types.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace city {

class animator_service;
class asset_reader;
class backend_connection_service;
class chat_client_adapter;
class city_data;
class city_game;
class command_processor;
class dialog_service;
class format_service;
class friends_service;
class game_controller;
class game_clock;
class http_client;
class hud_service;
class layout_manager;
class logger;
class message_checkers;
class message_queue_service;
class module_registry;
class notification_center;
class object_class_registry;
class object_info_provider;
class preference_store;
class quest_service;
class requests_controller;
class resource_manager;
class rooms_api_service;
class sales_manager;
class scene_view_service;
class social_networks;
class sound_service;
class sound_theme_service;
class state_service;
class statistics_service;
class string_table;
class tutorial_service;
class version_service;
class window_system;
struct application_info;
struct device_info;
struct platform_info;
struct player_settings;

/// The native engine as the game's logic sees it: its services, the features' components and the main loop.
/// Each service has a header of its own; include the ones that you call.
class engine {
public:
    /// Reads the package through `assets` (city/, layouts/ and bundle/), which lasts as long as the engine; the clocks
    /// start at `start`. Only one engine runs at a time.
    explicit engine(const asset_reader& assets, clock_start start = {});
    engine(const engine&) = delete;
    engine& operator=(const engine&) = delete;
    ~engine();

    logger& log();                        // engine/log.h
    game_clock& clock();                  // engine/clock.h
    city_data& data();                    // engine/city_data.h
    module_registry& modules();           // engine/module.h
    notification_center& notify_center(); // engine/notifications.h
    game_controller& controller();        // engine/game_controller.h

    city_game& game();                       // engine/model/game.h
    object_info_provider& object_factory();  // engine/model/object_factory.h
    state_service& game_state();             // engine/model/game_state.h
    command_processor& cmd_processor();      // engine/commands/command_processor.h
    quest_service& quests_processor();       // engine/quests/quests_processor.h
    tutorial_service& tutorial();            // engine/quests/tutorial.h
    object_class_registry& object_classes(); // engine/scene/object_classes.h
    scene_view_service& scene_view();        // engine/scene/scene_view.h
    rooms_api_service& rooms_api();          // engine/model/rooms_api.h
    sales_manager& sales();                  // engine/model/sales.h

    window_system& windows();               // engine/ui/windows.h
    layout_manager& json_ui_manager();      // engine/ui/layouts.h
    animator_service& animators();          // engine/ui/internal/animator_service.h
    hud_service& hud();                     // engine/ui/hud.h
    dialog_service& dialogs();              // engine/ui/dialogs.h
    message_queue_service& message_queue(); // engine/ui/message_queue.h
    message_checkers& checkers();           // engine/ui/message_checkers.h

    device_info& device();                            // engine/platform/device.h
    application_info& application();                  // engine/platform/device.h
    platform_info& platform();                        // engine/platform/device.h
    string_table& strings();                          // engine/platform/strings.h
    format_service& formats();                        // engine/platform/formats.h
    preference_store& preferences();                  // engine/platform/preferences.h
    player_settings& settings_controller();           // engine/platform/preferences.h
    version_service& version_provider();              // engine/platform/versions.h
    statistics_service& statistics();                 // engine/platform/statistics.h
    resource_manager& resources_mgr();                // engine/platform/resources.h
    sound_service& sound();                           // engine/platform/sound.h
    sound_theme_service& sound_theme();               // engine/platform/sound.h
    backend_connection_service& backend_connection(); // engine/platform/http.h
    http_client& http_service();                      // engine/platform/http.h
    social_networks& networks();                      // engine/platform/networks.h
    chat_client_adapter& chat_client();               // engine/platform/chat_client.h
    /// Null in a build without the chat client.
    chat_client_adapter* find_chat_client();
    friends_service& friends();      // engine/platform/friends.h
    requests_controller& requests(); // engine/platform/requests.h

    /// Feature state lives in components, which last as long as the engine.
    template <class Component, class... Args>
    Component& add_component(Args&&... args)
    {
        return m_components.emplace<Component>(std::forward<Args>(args)...);
    }

    /// Offers an implementation of an interface that a lower layer declared (`plugged_interface`); null withdraws
    /// it. One plugged in late is brought up to date with what already runs, where its interface says how. Another
    /// over a live one is an error: the first is withdrawn before its replacement comes.
    template <pluggable Interface>
    void plug_in(std::type_identity_t<Interface>* implementation)
    {
        if (implementation && find_component<Interface>())
            fail("{} is plugged in twice", Interface::interface_name);
        m_components.refer<Interface>(implementation);
        if constexpr (requires(Interface & late) { Interface::catch_up(late); })
            if (implementation)
                Interface::catch_up(*implementation);
    }

    /// A component or plugged-in interface; null when its feature is not part of the game.
    template <class Component>
    Component* find_component() const
    {
        return m_components.find<Component>();
    }

    /// For a feature's own components, and those of the features that it stands on, and for an interface that must
    /// be plugged in: the error names the one that is missing.
    template <class Component>
    Component& component() const
    {
        if (auto* found = find_component<Component>())
            return *found;
        if constexpr (pluggable<Component>)
            fail("{} is used before it is plugged in", Component::interface_name);
        else
            fail("a component is used before its feature is registered");
    }

    /// Checks what the host plugged in, once it has (before the features register, or at the latest on the first
    /// turn): every link and interface that the engine cannot do without, or one error that names each that is
    /// missing. What may stay out, and what the game does without it, is listed where the check is.
    void check_plugs();

    /// Runs the task on a later turn, first in first out, as what posts it runs: as time passes or not.
    void post(callback task);

    /// One turn of the main loop, at the time that the clock shows.
    void turn();

    /// Whether what runs now runs as time passes, on the main loop's own timers and updates, rather than for the
    /// player's input or what follows from it. A posted task, a delayed command, an animation and a command's
    /// callbacks run as what began them did. What goes out meanwhile, the game sends by itself.
    bool is_time_passing() const { return m_is_time_passing; }

private:
    friend class time_passing;
    struct services;
    struct posted_task {
        callback task;
        bool is_time_passing = false;
    };

    std::unique_ptr<services> m_services;
    type_map m_components;
    std::vector<posted_task> m_posted;
    bool m_is_time_passing = false;
    bool m_are_plugs_checked = false;
};

/// While it lives, what runs on the engine does so as time passes, or with false for the player.
class time_passing {
public:
    time_passing(engine& host, bool is_passing)
        : m_host(host), m_was_passing(std::exchange(host.m_is_time_passing, is_passing))
    {
    }
    ~time_passing() { m_host.m_is_time_passing = m_was_passing; }
    time_passing(const time_passing&) = delete;
    time_passing& operator=(const time_passing&) = delete;

private:
    engine& m_host;
    bool m_was_passing;
};

/// The running engine.
engine& framework();

} // namespace city
