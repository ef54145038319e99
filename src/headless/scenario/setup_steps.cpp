/*
 * Carries out the scenario steps that arrange the device, configuration, texts, preferences,
 * versions, seed and clocks for a scenario. A handler reads its words from the step's arguments in
 * order, writes them straight into a service of the framework, and fails on input it cannot use.
 * Where a misspelt name would go unnoticed, the handler also leaves a closure with check_at_end,
 * which returns an empty text if the name proved to be of use and a complaint if not. The table at
 * the end ties the steps' names to these handlers, and setup_steps hands it out.
 */
#include "engine/city_data.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/strings.h"
#include "engine/platform/versions.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/keyboard.h"
#include "engine/ui/windows.h"
#include "headless/game_driver.h"
#include "headless/platform/flat_field_renderer.h"
#include "headless/scenario/steps.h"
#include "support/containers.h"
#include "support/text.h"

namespace city::headless {
namespace {

// These are layout units, not pixels: set_screen multiplies them, so at two pixels to a unit 1136
// by 640 is stored as 2272 by 1280.
constexpr vector2 phone_screen{1136, 640};
constexpr vector2 tablet_screen{1024, 768};
constexpr vector2 desktop_screen{1280, 800};

/// `screen` is in layout units: a denser screen has more pixels behind the same desktop.
void set_screen(vector2 screen, bool hdpi)
{
    device_info& device = framework().device();
    // The density goes in before pixels_per_unit is asked, so that the sizes below are worked out
    // for the new density and not for the previous one.
    device.hdpi = hdpi;
    device.screen_size_cx = screen.x * device.pixels_per_unit();
    device.screen_size_cy = screen.y * device.pixels_per_unit();
    // Fired last, so that listeners find the density and both sizes already in agreement.
    framework().notify_center().fire_event(events::device_info_changed, call_sync);
}

// The form is written before set_screen, because set_screen fires the event and listeners must see
// form and size change together. The density stays as it was, so hdpi may come before or after
// phone.
void set_form(bool is_phone, bool is_tablet, vector2 screen)
{
    device_info& device = framework().device();
    device.is_phone = is_phone;
    device.is_tablet = is_tablet;
    set_screen(screen, device.hdpi);
}

/// "1334x750".
vector2 size_named(std::string_view text)
{
    // Without an x, cut is npos and the width is read from the whole text. The height must then be
    // left empty and not read from cut + 1, which would wrap to 0 and let "750" pass as 750 by
    // 750.
    const auto cut = text.find('x');
    const auto width = to_number(text.substr(0, cut));
    const auto height = cut == std::string_view::npos ? std::nullopt : to_number(text.substr(cut + 1));
    if (!width || !height || *width <= 0 || *height <= 0)
        fail("\"{}\" is no size", text);
    return {*width, *height};
}

/// `name=value` traits: the screen in pixels, the pixels to a unit, the keyboard's height, the field's projection and
/// the platform.
bool set_device_value(std::string_view trait)
{
    // False tells set_device_trait to try the trait as a plain word. A trait with an equals sign
    // does not get that far: an unknown name fails here. The split is at the first equals sign, so
    // a value may hold more of them.
    const auto equals = trait.find('=');
    if (equals == std::string_view::npos)
        return false;
    const std::string_view name = trait.substr(0, equals);
    const std::string value(trait.substr(equals + 1));
    device_info& device = framework().device();
    if (name == "pixels") {
        const vector2 pixels = size_named(value);
        // set_screen multiplies by the same factor again, so the pixels end as given: at two to a
        // unit, 1334 goes in as 667 and is stored as 1334.
        set_screen(pixels / device.pixels_per_unit(), device.hdpi);
    } else if (name == "scale") {
        // The same pixels, so many to a unit: the desktop grows or shrinks behind them.
        const auto scale = to_number(value);
        if (!scale || *scale <= 0)
            fail("\"{}\" is no scale", value);
        const vector2 pixels{device.screen_size_cx, device.screen_size_cy};
        // The scale must be in place before pixels_per_unit is asked below. With 1000 pixels
        // across, going from one pixel to a unit to two leaves a desktop 500 units wide.
        device.scale = *scale;
        set_screen(pixels / device.pixels_per_unit(), device.hdpi);
    } else if (name == "projection") {
        // The cast gives null when the renderer is of another kind, and that fails with the same
        // message as an unknown projection.
        auto* drawn = dynamic_cast<flat_field_renderer*>(framework().find_component<scene_renderer>());
        const auto projection = projection_named(value);
        if (!drawn || !projection)
            fail("\"{}\" is no projection of the stand-in's field", value);
        drawn->set_projection(*projection);
    } else if (name == "keyboard") {
        // The height that the device tells its keyboard stands, in the desktop's units.
        const auto height = to_number(value);
        if (!height || *height <= 0)
            fail("\"{}\" is no height", value);
        keyboard().set_height(*height);
    } else if (name == "model") {
        // This text and the two below are stored as they come, an empty one too, and fire no
        // event.
        device.model = value;
    } else if (name == "platform") {
        device.platform_name = value;
    } else if (name == "platform_version") {
        device.platform_version = value;
    } else {
        fail("\"{}\" describes no device", trait);
    }
    return true;
}

/// Turns the screen so that its long side is across, or upright.
void turn_screen(bool landscape)
{
    const vector2 size = size_of(desktop().rect());
    // A square screen counts as upright, so portrait leaves it alone. Otherwise the sides are
    // swapped only when the screen lies the other way: 1136 by 640 turned upright becomes 640 by
    // 1136.
    const bool is_landscape = size.x > size.y;
    if (is_landscape != landscape)
        set_screen({size.y, size.x}, framework().device().hdpi);
}

// Each trait works on the device as the one before left it, so their order matters: phone sets
// 1136 by 640 again, and portrait has an effect only when it comes after phone.
void set_device_trait(std::string_view trait)
{
    if (set_device_value(trait))
        return;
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
    else if (trait == "domestic") framework().application().is_international = false;
    else if (trait == "offline") platform.is_internet_available = false;
    else if (trait == "online") platform.is_internet_available = true;
    else if (trait == "landscape") turn_screen(true);
    else if (trait == "portrait") turn_screen(false);
    else if (trait == "no_device_info") device.has_device_info = false;
    else if (trait == "no_chat_client") platform.has_chat_client = false;
    else if (trait == "share_requests") framework().networks().is_available_share_requests = true;
    else fail("\"{}\" describes no device", trait);
    // clang-format on
}

void set_device(scenario_player&, step_arguments& arguments)
{
    // The first word is asked for without a look at whether there is one, so a step with no trait
    // is not passed over in silence. Traits before a failing one stay applied.
    do
        set_device_trait(arguments.word("the device"));
    while (!arguments.empty());
}

/// A section that the city data has not and that nothing looks for by the scenario's end configures nothing.
void set_config(scenario_player& player, step_arguments& arguments)
{
    const std::string section = arguments.word("the section");
    object_info_provider& factory = framework().object_factory();
    factory.set_config(section, arguments.json());
    // The closure outlives this call, so it holds a copy of the section's name; the factory it
    // refers to belongs to the framework, not to this function.
    player.check_at_end([section, &factory] {
        return factory.is_config_known(section)
            ? ""
            : fmt::format("nothing reads the configuration {}, and the city data has none such", section);
    });
}

void add_type(scenario_player&, step_arguments& arguments)
{
    // The name is read in a statement of its own because C++ leaves the order of a call's
    // arguments open, and both reads take from the same list of words.
    const std::string type_name = arguments.word("the type name");
    framework().object_factory().add_object_type(type_name, arguments.json());
}

void define_quests(scenario_player&, step_arguments& arguments)
{
    const json_value document = arguments.json();
    constexpr std::string_view sections[] = {"quests", "events", "achievements", "tutorial"};
    // The sections are checked before either call below, so a misspelt one fails the step with
    // nothing added.
    for (const auto& [section, content] : document.view().members())
        if (!contains(sections, section))
            fail("nothing reads the section {}: the step reads quests, events, achievements and tutorial", section);
    tutorial().add_quests(document["tutorial"]);
    quests_processor().add_definitions(document);
}

void set_string(scenario_player& player, step_arguments& arguments)
{
    const std::string key = arguments.word("the key");
    framework().strings().set(key, arguments.word("the text"));
    // Asked at the end because the game may first read the text long after this step has run.
    player.check_at_end([key]() -> std::string {
        return framework().strings().is_asked(key) ? "" : fmt::format("nothing in the game reads the text {}", key);
    });
}

void set_preference(scenario_player& player, step_arguments& arguments)
{
    const std::string group = arguments.word("the group");
    const std::string key = arguments.word("the key");
    framework().preferences().set_string(group, key, arguments.word("the value"));
    // The return type is spelt out because the two returns differ, a literal and a std::string,
    // and could not be deduced.
    player.check_at_end([group, key]() -> std::string {
        if (framework().preferences().is_asked(group, key))
            return "";
        return fmt::format("nothing in the game reads the preference {} {}", group, key);
    });
}

void set_setting(scenario_player&, step_arguments& arguments)
{
    player_settings& settings = framework().settings_controller();
    // The settings are a closed list, so a misspelt one fails here at once and needs no check at
    // the end.
    if (arguments.accept("gold_warning_enabled"))
        settings.gold_warning_enabled = arguments.flag();
    else if (arguments.accept("post_to_wall_enabled"))
        settings.post_to_wall_enabled = arguments.flag();
    else if (arguments.accept("priority_friends_name"))
        settings.priority_friends_name = arguments.flag();
    else
        fail("the settings are gold_warning_enabled, post_to_wall_enabled and priority_friends_name");
}

void set_version(scenario_player& player, step_arguments& arguments)
{
    version_service& versions = framework().version_provider();
    const bool is_feature = arguments.accept("feature");
    // The word class is tried only when feature was not accepted, so past this line a step that is
    // not for a feature is for a class.
    if (!is_feature && !arguments.accept("class"))
        fail("a version step names a feature or a class");
    const std::string name = arguments.word(is_feature ? "the feature" : "the class");
    if (is_feature)
        versions.set_custom_feature_enabled(name, arguments.flag());
    else
        versions.set_class_supported(name, arguments.flag());
    // The data names it, or the game asks for it before the scenario ends: else the switch changes nothing.
    if (!framework().data().mentions(name))
        player.check_at_end([name, what = is_feature ? "feature" : "class"] {
            return framework().version_provider().is_asked(name)
                ? ""
                : fmt::format("nothing in the game asks for the {} {}, and the city data names none such", what, name);
        });
}

void set_seed(scenario_player&, step_arguments& arguments)
{
    // The seed goes to the same objects_checks that the give step applies its drops with.
    framework().cmd_processor().get_objects_checks().set_seed(static_cast<std::uint64_t>(arguments.count()));
}

void set_server_time(scenario_player&, step_arguments& arguments)
{
    // The step is written in seconds and the clock is set in milliseconds: 90 becomes 90000.
    framework().clock().set_server_time(arguments.small_count() * ms_per_second);
}

void set_tick(scenario_player&, step_arguments& arguments)
{
    // Passed on as written, with no conversion from seconds as for the server's time.
    framework().clock().set_tick(arguments.small_count());
}

void ignore_errors(scenario_player& player, step_arguments&)
{
    player.expect_every_error(false);
}

void mark(scenario_player& player, step_arguments&)
{
    player.driver().lines().mark();
}

// The handlers share one signature, which is why some leave a parameter unnamed. The mark row
// alone is of another kind: it works on the driver's lines and configures nothing.
constexpr step steps[] = {
    {"device", step_kind::prepares, set_device},
    {"config", step_kind::prepares, set_config},
    {"type", step_kind::prepares, add_type},
    {"quests", step_kind::prepares, define_quests},
    {"string", step_kind::prepares, set_string},
    {"preference", step_kind::prepares, set_preference},
    {"setting", step_kind::prepares, set_setting},
    {"version", step_kind::prepares, set_version},
    {"seed", step_kind::prepares, set_seed},
    {"server-time", step_kind::prepares, set_server_time},
    {"tick-clock", step_kind::prepares, set_tick},
    {"ignore-errors", step_kind::prepares, ignore_errors},
    {"mark", step_kind::looks, mark},
};

} // namespace

std::span<const step> setup_steps()
{
    // The table has static storage, so the span stays valid for as long as the program runs.
    return steps;
}

} // namespace city::headless
