/*
 * Connects this object's members to the engine as its platform services and disconnects them at
 * the end. The constructor describes the device, links the services and registers their scenario
 * steps; configure follows once the configuration is known, and the destructor clears the links.
 * The engine is given plain pointers to the members, so they must stay alive and in place while
 * they are plugged in.
 */
#include "headless/platform/headless_platform.h"

#include "engine/engine.h"
#include "engine/platform/friends.h"
#include "engine/platform/networks.h"
#include "engine/platform/preferences.h"
#include "engine/platform/requests.h"
#include "engine/platform/resources.h"
#include "engine/platform/sound.h"
#include "engine/platform/statistics.h"
#include "headless/platform/headless_device.h"

namespace city::headless {

headless_platform::headless_platform()
{
    // The whole run may be played on another projection of the field, as a device would draw it.
    if (const char* chosen = std::getenv("CITY_FIELD_PROJECTION")) {
        // A variable that is set but empty counts as a choice too, and is refused like an unknown
        // name. The exception leaves before anything is plugged in, so no link to this half-built
        // object remains.
        const auto projection = projection_named(chosen);
        if (!projection)
            throw std::invalid_argument(fmt::format("CITY_FIELD_PROJECTION is flat or tilted, not \"{}\"", chosen));
        m_renderer.set_projection(*projection);
    }
    engine& host = framework();
    describe_headless_device(host);
    // The kept values are handed over before the link is set, so the engine's store is filled
    // while it is not yet linked to this one.
    m_preferences.hand_over(host.preferences());
    host.preferences().set_link(&m_preferences);
    host.plug_in<ads_service>(&m_ads);
    m_ads.add_scenario_steps(host);
    host.plug_in<store_link>(&m_store);
    m_store.add_scenario_steps(host);
    host.plug_in<language_detection>(&m_language);
    host.plug_in<file_api>(&m_documents);
    host.plug_in<video_link>(&m_video);
    host.plug_in<bundle_link>(&m_bundles);
    m_bundles.add_scenario_steps(host);
    host.plug_in<browser_link>(&m_browser);
    host.plug_in<cross_promo_link>(&m_cross_promo);
    traced_cross_promo::add_scenario_steps(host);
    host.friends().set_link(&m_friends);
    m_friends.introduce(host.friends());
    host.plug_in<keyboard_link>(&m_keyboard);
    host.networks().set_link(&m_network);
    m_network.introduce(host.networks());
    host.requests().set_link(&m_requests);
    host.plug_in<resource_link>(&m_resources);
    m_requests.introduce(host.requests());
    traced_requests::add_scenario_steps(host);
    host.plug_in<native_rating_prompt>(&m_rating_prompt);
    host.plug_in<sharing_link>(&m_sharing);
    host.sound().set_link(&m_sound);
    host.statistics().set_link(&m_statistics);
    host.plug_in<text_measure>(&m_text);
    host.plug_in<scene_renderer>(&m_renderer);
    host.plug_in<texture_catalog>(&m_textures);
}

headless_platform::~headless_platform()
{
    // The body of a destructor runs before the members are destroyed, so the engine's pointers are
    // cleared while their targets still exist. A service newly plugged in by the constructor or by
    // configure needs its line here.
    engine& host = framework();
    host.preferences().set_link(nullptr);
    host.plug_in<ads_service>(nullptr);
    // Plugged in by configure, not by the constructor; clearing it is right whether or not a
    // mediator was configured.
    host.plug_in<ad_mediator>(nullptr);
    host.plug_in<store_link>(nullptr);
    host.plug_in<language_detection>(nullptr);
    host.plug_in<file_api>(nullptr);
    host.plug_in<video_link>(nullptr);
    host.plug_in<bundle_link>(nullptr);
    host.plug_in<browser_link>(nullptr);
    host.plug_in<cross_promo_link>(nullptr);
    host.friends().set_link(nullptr);
    host.plug_in<keyboard_link>(nullptr);
    host.networks().set_link(nullptr);
    host.requests().set_link(nullptr);
    host.plug_in<resource_link>(nullptr);
    host.plug_in<native_rating_prompt>(nullptr);
    host.plug_in<sharing_link>(nullptr);
    host.sound().set_link(nullptr);
    host.statistics().set_link(nullptr);
    host.plug_in<text_measure>(nullptr);
    host.plug_in<scene_renderer>(nullptr);
    host.plug_in<texture_catalog>(nullptr);
}

void headless_platform::configure()
{
    engine& host = framework();
    describe_configured_build(host);
    // Each file gets the name that the bundle service uses for that version, but its content is
    // just the word "bundle", not an archive.
    for (const int version : device_startup_settings().stored_bundles)
        m_documents.write_file(
            m_documents.get_documents_path(bundle_service::external_bundle_file_name(version), "zip"), "bundle");

    // Unplugged first, because the assignment below replaces or destroys the mediator that an
    // earlier call may have plugged in, and the engine would be left pointing at it.
    host.plug_in<ad_mediator>(nullptr);
    m_mediator = configured_mediator::load(host);
    // Points into the optional's own storage, so m_mediator must not be reset while this is
    // plugged in.
    if (m_mediator)
        host.plug_in<ad_mediator>(&*m_mediator);
}

} // namespace city::headless
