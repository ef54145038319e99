#pragma once

#include "headless/platform/device_preferences.h"
#include "headless/platform/scripted_ads.h"
#include "headless/platform/scripted_store.h"
#include "headless/platform/traced_browser.h"
#include "headless/platform/traced_friends.h"
#include "headless/platform/traced_network.h"
#include "headless/platform/traced_rating_prompt.h"
#include "headless/platform/traced_requests.h"
#include "headless/platform/traced_sharing.h"
#include "headless/platform/traced_sound.h"
#include "headless/platform/traced_statistics.h"

namespace city::headless {

/// The device that the running engine has no screen, speaker or store of: each platform service's stand-in, plugged
/// in for as long as it lives, with what it does written to the transcript.
class headless_platform {
public:
    headless_platform();
    headless_platform(const headless_platform&) = delete;
    headless_platform& operator=(const headless_platform&) = delete;
    ~headless_platform();

private:
    device_preferences m_preferences;
    scripted_ads m_ads;
    scripted_store m_store;
    traced_browser m_browser;
    traced_friends m_friends;
    traced_network m_network;
    traced_rating_prompt m_rating_prompt;
    traced_requests m_requests;
    traced_sharing m_sharing;
    traced_sound m_sound;
    traced_statistics m_statistics;
};

} // namespace city::headless
