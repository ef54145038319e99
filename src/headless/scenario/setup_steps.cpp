#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/windows.h"
#include "headless/game_driver.h"
#include "headless/scenario/steps.h"

namespace city::headless {
namespace {

constexpr vector2 phone_screen{1136, 640};
constexpr vector2 tablet_screen{1024, 768};
constexpr vector2 desktop_screen{1280, 800};

/// `screen` is in layout units: a denser screen has more pixels behind the same desktop.
void set_screen(vector2 screen, bool hdpi)
{
    device_info& device = framework().device();
    device.hdpi = hdpi;
    device.screen_size_cx = screen.x * device.pixels_per_unit();
    device.screen_size_cy = screen.y * device.pixels_per_unit();
    framework().windows().fit_desktop_to_device();
    framework().notify_center().fire_event(events::device_info_changed, call_sync);
}

void set_form(bool is_phone, bool is_tablet, vector2 screen)
{
    device_info& device = framework().device();
    device.is_phone = is_phone;
    device.is_tablet = is_tablet;
    set_screen(screen, device.hdpi);
}

void set_device_trait(std::string_view trait)
{
    device_info& device = framework().device();
    platform_info& platform = framework().platform();
    // clang-format off
    if (trait == "phone") set_form(true, false, phone_screen);
    else if (trait == "tablet") set_form(false, true, tablet_screen);
    else if (trait == "desktop") set_form(false, false, desktop_screen);
    else if (trait == "hdpi") set_screen(size_of(desktop().rect()), true);
    else if (trait == "phone_6") device.device_model = device_model_phone_6;
    else if (trait == "phone_6_plus") device.device_model = device_model_phone_6_plus;
    else if (trait == "hd_build") platform.hd_build = true;
    else if (trait == "wphone") device.platform_name = "wphone";
    else if (trait == "domestic") framework().application().is_international = false;
    else if (trait == "offline") platform.is_internet_available = false;
    else if (trait == "online") platform.is_internet_available = true;
    else fail("\"{}\" describes no device", trait);
    // clang-format on
}

void set_device(scenario_player&, step_arguments& arguments)
{
    do
        set_device_trait(arguments.word("the device"));
    while (!arguments.empty());
}

void set_config(scenario_player&, step_arguments& arguments)
{
    const std::string section = arguments.word("the section");
    framework().object_factory().set_config(section, arguments.json());
}

void add_type(scenario_player&, step_arguments& arguments)
{
    const std::string type_name = arguments.word("the type name");
    framework().object_factory().add_object_type(type_name, arguments.json());
}

void define_quests(scenario_player&, step_arguments& arguments)
{
    const json_value document = arguments.json();
    tutorial().add_quests(document["tutorial"]);
    quests_processor().add_definitions(document);
}

void set_string(scenario_player&, step_arguments& arguments)
{
    const std::string key = arguments.word("the key");
    framework().strings().set(key, arguments.word("the text"));
}

void set_preference(scenario_player&, step_arguments& arguments)
{
    const std::string group = arguments.word("the group");
    const std::string key = arguments.word("the key");
    framework().preferences().set_string(group, key, arguments.word("the value"));
}

void set_setting(scenario_player&, step_arguments& arguments)
{
    player_settings& settings = framework().settings_controller();
    if (arguments.accept("gold_warning_enabled"))
        settings.gold_warning_enabled = arguments.flag();
    else if (arguments.accept("post_to_wall_enabled"))
        settings.post_to_wall_enabled = arguments.flag();
    else
        fail("the settings are gold_warning_enabled and post_to_wall_enabled");
}

void set_seed(scenario_player&, step_arguments& arguments)
{
    framework().cmd_processor().get_objects_checks().set_seed(static_cast<std::uint64_t>(arguments.integer()));
}

void set_server_time(scenario_player&, step_arguments& arguments)
{
    framework().clock().set_server_time(arguments.small() * ms_per_second);
}

void set_tick(scenario_player&, step_arguments& arguments)
{
    framework().clock().set_tick(arguments.small());
}

void mark(scenario_player& player, step_arguments&)
{
    player.driver().lines().mark();
}

constexpr step steps[] = {
    {"device", step_kind::prepares, set_device},
    {"config", step_kind::prepares, set_config},
    {"type", step_kind::prepares, add_type},
    {"quests", step_kind::prepares, define_quests},
    {"string", step_kind::prepares, set_string},
    {"preference", step_kind::prepares, set_preference},
    {"setting", step_kind::prepares, set_setting},
    {"seed", step_kind::prepares, set_seed},
    {"server-time", step_kind::prepares, set_server_time},
    {"tick-clock", step_kind::prepares, set_tick},
    {"mark", step_kind::looks, mark},
};

} // namespace

std::span<const step> setup_steps()
{
    return steps;
}

} // namespace city::headless
