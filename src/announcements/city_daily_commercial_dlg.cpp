/*
 * Shows a banner with a remote picture and reports what the player does with it. The close button,
 * the start button and the picture all end in answer, which opens the link if asked to, then
 * reports the action and ends the window. Closing reports "close" and opens nothing; the other two
 * open the same address and differ only in the reported word.
 */
#include "announcements/city_daily_commercial_dlg.h"

#include "engine/announcements/commercial_banner.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/platform/browser.h"
#include "engine/platform/networks.h"
#include "engine/platform/statistics.h"

namespace city::announcements {
namespace {

void report(std::string_view action)
{
    framework().statistics().send_banner_info(
        framework().networks().get_user_id(), framework().game().level, banner_info().banner_id, action);
}

} // namespace

void city_daily_commercial_dlg::on_init_dialog()
{
    load_content(module_name());
    host().center_dialog();
    bind_action("on_close_button_pressed", [this] { on_close_button_pressed(); });
    bind_action("on_start_button_action", [this] { on_start_button_action(); });

    const widget image = find_child("adv_image");
    if (!image) {
        errlog("Cannot find widget adv_image");
        // Without the picture the window stays open with its two actions bound, but the raising
        // below is skipped and "show" is not reported.
        return;
    }
    image.set_remote_texture(banner_info().image_url);
    image.lower();
    child("image_button").set_action([this] { on_image_pressed(); });
    // The picture sits below the frame, the close corner and the start button.
    child("start_button").raise();
    child("frame_image").raise();
    child("angle_close_image").raise();
    report("show");
}

void city_daily_commercial_dlg::on_close_button_pressed()
{
    answer("close", false);
}

void city_daily_commercial_dlg::on_start_button_action()
{
    answer("button", true);
}

void city_daily_commercial_dlg::on_image_pressed()
{
    answer("image", true);
}

void city_daily_commercial_dlg::answer(std::string_view action, bool follow_link)
{
    if (follow_link)
        open_url(banner_info().navigation_url);
    report(action);
    host().end_dialog();
}

} // namespace city::announcements
