#include "engine/engine.h"

#include "engine/boosters/register.h"
#include "engine/city_data.h"
#include "engine/clock.h"
#include "engine/commands/command_processor.h"
#include "engine/commands/create_state.h"
#include "engine/commands/native_commands.h"
#include "engine/conveyor/register.h"
#include "engine/game_controller.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game.h"
#include "engine/model/game_state.h"
#include "engine/model/gold_changes.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/model/sales.h"
#include "engine/module.h"
#include "engine/neighborhood/register.h"
#include "engine/notifications.h"
#include "engine/platform/chat_client.h"
#include "engine/platform/device.h"
#include "engine/platform/effects.h"
#include "engine/platform/formats.h"
#include "engine/platform/friends.h"
#include "engine/platform/http.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/requests.h"
#include "engine/platform/resources.h"
#include "engine/platform/sound.h"
#include "engine/platform/startup.h"
#include "engine/platform/statistics.h"
#include "engine/platform/strings.h"
#include "engine/platform/versions.h"
#include "engine/quests/quest_windows.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/scene/field_tools.h"
#include "engine/scene/object_classes.h"
#include "engine/scene/register.h"
#include "engine/scene/scene_view.h"
#include "engine/scripting_server.h"
#include "engine/startup/startup_platform.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/hud.h"
#include "engine/ui/internal/animator_service.h"
#include "engine/ui/layouts.h"
#include "engine/ui/message_checkers.h"
#include "engine/ui/message_queue.h"
#include "engine/ui/register.h"
#include "engine/ui/windows.h"
#include "engine/workshops/register.h"
#include "support/text.h"

namespace city {
namespace {

engine* running_engine = nullptr;

/// Binds the accessor for as long as the services exist, their constructors and destructors included.
struct running_binding {
    explicit running_binding(engine& self)
    {
        if (running_engine)
            fail("only one engine can run at a time");
        running_engine = &self;
    }
    ~running_binding() { running_engine = nullptr; }
};

} // namespace

/// In order of construction. A service's constructor gets what it needs as arguments and does not call `framework()`.
struct engine::services {
    services(engine& self, const asset_reader& assets, clock_start start)
        : binding(self), clock(start), data(assets), resources_mgr(assets), json_ui_manager(assets)
    {
    }

    running_binding binding;
    logger log;
    game_clock clock;
    city_data data;
    module_registry modules;
    notification_center notify_center;
    game_controller controller;

    device_info device;
    application_info application;
    platform_info platform;
    string_table strings{data};
    format_service formats;
    sound_service sound;
    sound_theme_service sound_theme{sound};
    preference_store preferences;
    player_settings settings_controller;
    version_service version_provider;
    statistics_service statistics;
    resource_manager resources_mgr;
    backend_connection_service backend_connection{data};
    http_client http_service;
    social_networks networks{data};
    friends_service friends;
    chat_client_adapter chat_client;
    requests_controller requests{data};

    // The model and its commands.
    object_info_provider object_factory{data};
    city_game game{clock};
    state_service game_state;
    command_processor cmd_processor;
    rooms_api_service rooms_api;
    sales_manager sales{data, clock};

    quest_service quests_processor{data};
    tutorial_service tutorial{data};

    // The scene.
    object_class_registry object_classes{modules};
    scene_view_service scene_view{game.get_field(), notify_center};

    layout_manager json_ui_manager;
    window_system windows{device};
    animator_service animators;
    hud_service hud;
    dialog_service dialogs;
    message_queue_service message_queue{data};
    message_checkers checkers;
};

engine::engine(const asset_reader& assets, clock_start start)
    : m_services(std::make_unique<services>(*this, assets, start))
{
    log().hide(backend_connection().access_token);
    register_ui(*this);
    register_scene(*this);
    // The engine's side of the features that its own objects, actions and purchases stand on.
    add_component<purchase_rules>();
    register_engine_neighborhood(*this);
    register_engine_workshops(*this);
    register_engine_boosters(*this);
    register_engine_conveyor(*this);
    quests_processor().attach();
    tutorial().attach();
    register_quest_windows(*this);
    checkers().attach();
    friends().attach();
    add_component<scripting_server>(*this);
    add_component<field_tools>();
    add_component<create_state_record>();
    register_gold_changes(*this);
    post([&startup = add_component<startup_service>()] { startup.run(); });
}

engine::~engine()
{
    // Whatever may still point at a component goes first.
    m_posted.clear();
    animators().shut_down();
    hud().shut_down();
    windows().shut_down();
    game().get_field().clear();
    game().get_field().end_turn();
    cmd_processor().shut_down();
    m_posted.clear();
    m_components.clear();
}

// What the host must plug in: without it the game cannot go on. Everything else may stay out, and the game does
// without it as follows:
// - links: `http_link`, an HTTP request fails; `travel_link`, a travel or a room's opening fails and the player stays;
//   `chat_link`, the chat never connects; `sound_link`, silence, and the loop that plays is heard by a link plugged in
//   later; `statistics_link`, no event is counted; `preferences_link`, the changes wait for a link; `social_link`,
//   nobody is found; `friends_link`, the list of friends is complete and empty; `requests_link`, an answer to a
//   request fails on the next turn;
// - interfaces: `store_link`, a purchase fails on the next turn and no product is known; `ads_service` and
//   `ad_mediator`, no video is offered; `browser_link`, no page opens; `sharing_link`, `native_rating_prompt` and
//   `cross_promo_link`, nothing is shared, prompted or promoted; `bundle_link`, no bundle is downloaded;
//   `video_link`, a splash video has played on the next turn; `language_detection`, the device's language is the
//   default; `keyboard_link`, no keyboard shows; `resource_link`, a resource that is not on the device never
//   arrives; `text_measure`, every text measures nothing; `texture_catalog`, every texture is there, 128 by 128 and
//   opaque; `scene_renderer`, the field is not drawn, no object stands under a point and a bubble stands in the
//   middle of the screen.
void engine::check_plugs()
{
    std::vector<std::string> missing;
    if (!cmd_processor().has_server_link())
        missing.push_back("server_link");
    if (!find_component<file_api>())
        missing.emplace_back(file_api::interface_name);
    if (!find_component<device_effects>())
        missing.emplace_back(device_effects::interface_name);
    if (!missing.empty())
        fail("the engine cannot start without {}", join(missing, ", "));
    // A port sets the connection's token after the engine is built: from here on no line shows it either.
    log().hide(backend_connection().access_token);
    m_are_plugs_checked = true;
}

void engine::post(callback task)
{
    m_posted.push_back({std::move(task), m_is_time_passing});
}

void engine::turn()
{
    if (!m_are_plugs_checked)
        check_plugs();
    for (const posted_task& posted : std::exchange(m_posted, {})) {
        const time_passing as_posted(*this, posted.is_time_passing);
        run_hook("posted task", posted.task);
    }

    // The loop's own timers and updates: what they send, the game sends by itself.
    const time_passing passing(*this, true);
    cmd_processor().update();
    quests_processor().update();
    quest_windows().on_turn();
    tutorial().on_turn();
    modules().on_timer(clock().tick());
    controller().update();

    animators().update(clock().tick());
    message_queue().update();
    hud().update();
    windows().update(clock().tick());

    windows().end_turn();
    game().get_field().end_turn();
}

// clang-format off
logger& engine::log() { return m_services->log; }
game_clock& engine::clock() { return m_services->clock; }
city_data& engine::data() { return m_services->data; }
module_registry& engine::modules() { return m_services->modules; }
notification_center& engine::notify_center() { return m_services->notify_center; }
game_controller& engine::controller() { return m_services->controller; }

city_game& engine::game() { return m_services->game; }
object_info_provider& engine::object_factory() { return m_services->object_factory; }
state_service& engine::game_state() { return m_services->game_state; }
command_processor& engine::cmd_processor() { return m_services->cmd_processor; }
object_class_registry& engine::object_classes() { return m_services->object_classes; }
scene_view_service& engine::scene_view() { return m_services->scene_view; }
rooms_api_service& engine::rooms_api() { return m_services->rooms_api; }
sales_manager& engine::sales() { return m_services->sales; }

device_info& engine::device() { return m_services->device; }
application_info& engine::application() { return m_services->application; }
platform_info& engine::platform() { return m_services->platform; }
string_table& engine::strings() { return m_services->strings; }
format_service& engine::formats() { return m_services->formats; }
sound_service& engine::sound() { return m_services->sound; }
sound_theme_service& engine::sound_theme() { return m_services->sound_theme; }
preference_store& engine::preferences() { return m_services->preferences; }
player_settings& engine::settings_controller() { return m_services->settings_controller; }
version_service& engine::version_provider() { return m_services->version_provider; }
statistics_service& engine::statistics() { return m_services->statistics; }
resource_manager& engine::resources_mgr() { return m_services->resources_mgr; }
backend_connection_service& engine::backend_connection() { return m_services->backend_connection; }
http_client& engine::http_service() { return m_services->http_service; }
social_networks& engine::networks() { return m_services->networks; }
friends_service& engine::friends() { return m_services->friends; }
chat_client_adapter& engine::chat_client() { return m_services->chat_client; }
chat_client_adapter* engine::find_chat_client()
{
    return m_services->platform.has_chat_client ? &m_services->chat_client : nullptr;
}
requests_controller& engine::requests() { return m_services->requests; }

quest_service& engine::quests_processor() { return m_services->quests_processor; }
tutorial_service& engine::tutorial() { return m_services->tutorial; }

layout_manager& engine::json_ui_manager() { return m_services->json_ui_manager; }
window_system& engine::windows() { return m_services->windows; }
animator_service& engine::animators() { return m_services->animators; }
hud_service& engine::hud() { return m_services->hud; }
dialog_service& engine::dialogs() { return m_services->dialogs; }
message_queue_service& engine::message_queue() { return m_services->message_queue; }
message_checkers& engine::checkers() { return m_services->checkers; }
// clang-format on

engine& framework()
{
    if (!running_engine)
        fail("no engine is running");
    return *running_engine;
}

} // namespace city
