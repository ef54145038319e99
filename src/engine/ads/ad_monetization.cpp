#include "engine/ads/ad_monetization.h"

#include "engine/ads/ad_mediator.h"
#include "engine/commands/command.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/model/field.h"
#include "engine/model/game_state.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/windows.h"

namespace city {
namespace {

constexpr std::string_view cloud_type = "monetization_cloud";
constexpr std::string_view ab_test_attribute = "video_ab_test_group";
constexpr std::string_view cooldowns_node = "cooldowns";

std::optional<int> optional_small(json_view value)
{
    const auto number = value.as_integer();
    return number ? std::optional(static_cast<int>(*number)) : std::nullopt;
}

ad_network network_argument(const command_params& arguments)
{
    return static_cast<ad_network>(arguments.find_integer("network").value_or(0));
}

vorn_ads_video_status video_status_named(std::string_view name)
{
    if (name == "error")
        return vorn_ads_video_status::error;
    if (name == "loading")
        return vorn_ads_video_status::loading;
    if (name == "unknown")
        return vorn_ads_video_status::unknown;
    return vorn_ads_video_status::loaded;
}

vorn_ads_provider_status provider_status_named(std::string_view name)
{
    if (name == "error")
        return vorn_ads_provider_status::error;
    if (name == "pending")
        return vorn_ads_provider_status::pending;
    return vorn_ads_provider_status::ok;
}

ads_service::show_outcome show_outcome_named(std::string_view name)
{
    if (name == "failed")
        return ads_service::show_outcome::failed;
    if (name == "skipped")
        return ads_service::show_outcome::skipped;
    return ads_service::show_outcome::watched;
}

ad_waterfall waterfall_of(std::string_view networks)
{
    ad_waterfall result;
    for (std::size_t begin = 0; begin < networks.size();) {
        const std::size_t end = std::min(networks.find(',', begin), networks.size());
        if (const auto parsed = json_value::parse(networks.substr(begin, end - begin)))
            result.push_back({static_cast<ad_network>(parsed->view().integer())});
        begin = end + 1;
    }
    return result;
}

bidder_kit::answer kit_answer_named(std::string_view name)
{
    if (name == "error")
        return bidder_kit::answer::error;
    if (name == "never")
        return bidder_kit::answer::never;
    return bidder_kit::answer::complete;
}

/// Scenario steps: `open ads_network network=N [provider=ok|error|pending] [load=loaded|error] [show=watched|failed|
/// skipped] [test=TEXT] [sdk_error=TEXT]`, `open ads_click network=N`, `open ads_bidder answer=complete|error|never
/// [waterfall=N,N]`, `open ads_no_bidder_kit`, `open ads_place_cloud`; and the engine's own calls, `open
/// ads_request_video mechanic=NAME` and `open ads_restart` (the manager's `deinit` and `init`).
void add_scenario_steps(engine& host, ad_monetization& ads)
{
    host.dialogs().add_opener("ads_network",
        {number_key("network").required(), text_key("provider"), text_key("load"), text_key("show"), text_key("test"),
            text_key("sdk_error")},
        [&ads](const command_params& arguments) {
            ads_service& service = ads.ads_mgr();
            const ad_network network = network_argument(arguments);
            if (const std::string* provider = arguments.find("provider"))
                service.set_provider_status(network, provider_status_named(*provider));
            if (const std::string* load = arguments.find("load"))
                service.set_load_outcome(network, video_status_named(*load));
            if (const std::string* show = arguments.find("show"))
                service.set_show_outcome(network, show_outcome_named(*show));
            if (const std::string* test = arguments.find("test"))
                service.set_test_setting(network, *test);
            if (const std::string* error = arguments.find("sdk_error"))
                service.set_sdk_error(network, *error);
        });
    host.dialogs().add_opener("ads_click", {number_key("network").required()},
        [&ads](const command_params& arguments) { ads.ads_mgr().click(network_argument(arguments)); });
    host.dialogs().add_opener("ads_bidder", {text_key("answer", "NAME").required(), text_key("waterfall")},
        [&ads](const command_params& arguments) {
            ads.ads_mgr().kit().script(
                kit_answer_named(arguments.text("answer")), waterfall_of(arguments.text("waterfall")));
        });
    host.dialogs().add_opener(
        "ads_no_bidder_kit", {}, [&ads](const command_params&) { ads.ads_mgr().set_has_bidder_kit(false); });
    host.dialogs().add_opener(
        "ads_request_video", {text_key("mechanic", "NAME").required()}, [&ads](const command_params& arguments) {
            if (ads.scripting_object())
                ads.scripting_object()->request_video(arguments.text("mechanic"));
        });
    host.dialogs().add_opener("ads_restart", {}, [&ads](const command_params&) {
        if (ads.scripting_object()) {
            ads.scripting_object()->deinit();
            ads.scripting_object()->init();
        }
    });
    host.dialogs().add_opener("ads_place_cloud", {}, [&ads](const command_params&) { ads.processor().place_cloud(); });
}

} // namespace

ad_mechanic_info::ad_mechanic_info(json_view source)
    : id(source["id"].text()), available_level(optional_small(source["available_level"])),
      max_count(source["max_count"].integer()), cooldown(source["cooldown"].integer()),
      view_cooldown(source["view_cooldown"].integer()), session_cooldown(source["session_cooldown"].integer()),
      material_count(source["material_count"].as_integer())
{
    for (const json_view reward : source["rewards"].elements())
        rewards.emplace_back(reward["type_name"].text(), reward["min_quantity"].integer());
}

ad_monetization_config::ad_monetization_config(json_view source)
{
    for (const auto& [name, mechanic] : source["mechanics"].members())
        m_mechanics.emplace(std::string(name), ad_mechanic_info(mechanic));
}

const ad_mechanic_info* ad_monetization_config::get_mechanic_info(std::string_view name) const
{
    const auto found = m_mechanics.find(name);
    return found == m_mechanics.end() ? nullptr : &found->second;
}

const ad_monetization_config* get_ad_monetization_config()
{
    return framework().object_factory().config<ad_monetization_config>();
}

void ad_monetization_native::lock_interface()
{
    trace("interface locked");
}

bool ad_monetization_native::takes_input() const
{
    return !m_is_locked || !m_is_locked();
}

object_id ad_monetization_processor::place_cloud()
{
    game_field& cloud_field = field();
    if (!cloud_field.get_objects_by_type_name(cloud_type).empty())
        return 0;
    const object_info* info = find_info(cloud_type);
    if (!info)
        return 0;
    const game_object& placed = cloud_field.create_object(*info);
    trace("placed {} id={}", cloud_type, placed.id());
    framework().game_state().mark_changed(true);
    framework().game_state().announce_changes();
    return placed.id();
}

void ad_monetization_processor::resume_ad_mechanics()
{
    trace("ad mechanics resumed");
}

void ad_monetization::set_scripting(ad_monetization_scripting* scripting, std::function<bool()> is_locked)
{
    m_scripting = scripting;
    m_native.m_scripting = scripting;
    m_native.m_is_locked = std::move(is_locked);
}

void ad_monetization::reset_state()
{
    m_ab_test_group.reset();
    m_cooldowns.reset();
}

void ad_monetization::parse(const state_node& state)
{
    const state_node* country = state.get_country_node();
    if (!country)
        return;
    if (const std::string* group = country->find_attribute(ab_test_attribute))
        m_ab_test_group = *group;
    if (const state_node* cooldowns = country->find(cooldowns_node))
        m_cooldowns = *cooldowns;
    if (m_scripting)
        m_scripting->parse_game_state(state);
}

void ad_monetization::save(state_node& country) const
{
    if (m_ab_test_group)
        country.set_attribute(ab_test_attribute, *m_ab_test_group);
    if (m_cooldowns)
        country.child(cooldowns_node) = *m_cooldowns;
}

ad_monetization* find_ad_monetization()
{
    return framework().find_component<ad_monetization>();
}

void register_ad_monetization(engine& host)
{
    register_ad_mediator(host);
    auto& ads = host.add_component<ad_monetization>();
    host.windows().set_input_gate([&ads] { return ads.native().takes_input(); });
    host.game_state().add_handler({
        .name = "ad_monetization",
        .reset_data = [&ads] { ads.reset_state(); },
        .parse_game_state = [&ads](const state_node& state) { ads.parse(state); },
        .parse_server_response = [&ads](const state_node& response) { ads.parse(response); },
        .save = [&ads](state_node& country) { ads.save(country); },
    });
    // The engine starts the manager once the first state is read, so that it knows the player's group.
    host.notify_center().subscribe(ads.m_life, [&ads](const notification& event) {
        if (event.is(events::initial_state_loaded) && ads.scripting_object())
            ads.scripting_object()->init();
    });
    add_scenario_steps(host, ads);
}

} // namespace city
