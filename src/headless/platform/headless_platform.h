#pragma once

#include "headless/platform/configured_language.h"
#include "headless/platform/configured_mediator.h"
#include "headless/platform/data_textures.h"
#include "headless/platform/device_preferences.h"
#include "headless/platform/fixed_width_text.h"
#include "headless/platform/flat_field_renderer.h"
#include "headless/platform/scripted_ads.h"
#include "headless/platform/scripted_bundles.h"
#include "headless/platform/scripted_store.h"
#include "headless/platform/temp_documents.h"
#include "headless/platform/timed_video.h"
#include "headless/platform/traced_browser.h"
#include "headless/platform/traced_cross_promo.h"
#include "headless/platform/traced_effects.h"
#include "headless/platform/traced_friends.h"
#include "headless/platform/traced_keyboard.h"
#include "headless/platform/traced_network.h"
#include "headless/platform/traced_rating_prompt.h"
#include "headless/platform/traced_requests.h"
#include "headless/platform/traced_resources.h"
#include "headless/platform/traced_sharing.h"
#include "headless/platform/traced_sound.h"
#include "headless/platform/traced_statistics.h"

#include <optional>

namespace city::headless {

/// The device that the running engine has no screen, speaker or store of: each platform service's stand-in, plugged
/// in for as long as it lives, with what it does written to the transcript.
class headless_platform {
public:
    headless_platform();
    headless_platform(const headless_platform&) = delete;
    headless_platform& operator=(const headless_platform&) = delete;
    ~headless_platform();

    /// Once the scenario's preparation has set the configuration, before the features register: takes the build that
    /// it names, stores the bundles that it says the documents hold, and plugs in the mediation module that it
    /// configures, or none.
    void configure();

private:
    configured_language m_language;
    std::optional<configured_mediator> m_mediator;
    device_preferences m_preferences;
    scripted_ads m_ads;
    scripted_bundles m_bundles;
    scripted_store m_store;
    temp_documents m_documents;
    timed_video m_video;
    traced_browser m_browser;
    traced_cross_promo m_cross_promo;
    traced_effects m_effects;
    traced_friends m_friends;
    traced_keyboard m_keyboard;
    traced_network m_network;
    traced_rating_prompt m_rating_prompt;
    traced_requests m_requests;
    traced_resources m_resources;
    traced_sharing m_sharing;
    traced_sound m_sound;
    traced_statistics m_statistics;
    fixed_width_text m_text;
    flat_field_renderer m_renderer;
    data_textures m_textures;
};

} // namespace city::headless
