/*
 * Runs the ending of a launch's result window and builds the wall post for a completed mission.
 * The button and the frame's close both lead into one finish, which m_finished lets through a
 * single time; later calls just ask whether the flight still runs. The post is put together from
 * the chain's posting configuration, the player's profile and the mission's description, and is
 * sent only when the networks offer sharing.
 */
#include "spaceport/launch_result.h"

#include "core/string_extensions.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/networks.h"
#include "engine/platform/strings.h"
#include "engine/startup/language.h"
#include "engine/ui/dialog.h"

namespace city::spaceport {
namespace {

/// The file name of the picture's path: what follows its last "/".
std::string picture_file(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

} // namespace

void launch_result_ending::prepare() const
{
    if (prepare_start_rocket)
        prepare_start_rocket();
}

// Returns whether a flight started. m_finished is set before anything else, so a close that comes
// back into on_end_dialog during these calls cannot start a second flight or rocket.
bool launch_result_ending::finish(const flight_start& fly, bool close_when_still)
{
    m_finished = true;
    const bool flying = fly(m_flight);
    if (!flying && close_when_still)
        window(m_owner.view()).end_dialog();
    if (start_rocket)
        start_rocket();
    return flying;
}

// A second press during the flight does nothing; once the flight is over it ends the window.
void launch_result_ending::on_button(const flight_start& fly)
{
    if (!m_finished)
        finish(fly, true);
    else if (!m_flight.is_running())
        window(m_owner.view()).end_dialog();
}

bool launch_result_ending::on_end_dialog(const flight_start& fly)
{
    if (m_finished)
        return !m_flight.is_running();
    // The window is already closing here, so finish need not end it: with nothing in flight the
    // answer is true and the close goes on.
    return !finish(fly, false);
}

std::optional<name_map<std::string>> mission_wall_post(
    const chain_descriptor& chain, std::string_view mission, std::string_view log_prefix)
{
    const chain_config* config = chain.config();
    if (!config) {
        errlog("{} {} is null", log_prefix, chain.config_log_name);
        return std::nullopt;
    }
    const posting_config* posting = config->get_posting_config();
    if (!posting) {
        errlog("{} posting_config is null", log_prefix);
        return std::nullopt;
    }
    const user_profile* profile = framework().networks().get_user_profile();
    // Without a profile the text takes the same form as for any gender but vorn_female.
    const int sex = profile && profile->gender == vorn_female ? 0 : 1;
    const std::string user_name = profile ? social_api::get_normalized_user_name(*profile) : "";
    std::string text = format_string_by_values(get_client_string(posting->text_key), {{"sex", sex}});
    if (!text.empty()) {
        const object_info* info = find_info(mission);
        // Inserted as they stand: a later field is not looked for inside an earlier one's value.
        text = replace_all(text, "{0}", user_name);
        text = replace_all(text, "{1}", info ? info->description : "");
    }
    const std::string picture = replace_fields(posting->posting_image,
        {{"mission_name", mission}, {"locale", lang_api::language_prefix(language().language())}});

    std::string name;
    std::string message = text;
    // The first empty line parts title from body: "Done!\n\nWe flew\nfar" gives the name "Done!"
    // and the message "We flew far". Without one the name stays empty and the message keeps its
    // line breaks.
    if (const std::size_t blank = text.find("\n\n"); blank != std::string::npos) {
        name = replace_all(text.substr(0, blank), "\n", " ");
        message = replace_all(text.substr(blank + 2), "\n", " ");
    }
    const std::string action = get_client_string("button_accept_text");
    conlog("{} wall post text \"{}\", gender {}, user \"{}\", action \"{}\"", log_prefix, text,
        profile ? static_cast<int>(profile->gender) : -1, user_name, action);
    name_map<std::string> post{{"type", "wall_post"}, {"message", message}, {"post_description", message},
        {"post_name", name}, {"icon", framework().application().textures_download_url + picture_file(picture)},
        {"link", "nolink"}, {"action", action}};
    for (const auto& [key, value] : post)
        conlog("{} wall post {} = \"{}\"", log_prefix, key, value);
    return post;
}

void send_mission_wall_post(const chain_descriptor& chain, std::string_view mission, std::string_view log_prefix)
{
    if (!framework().networks().is_available_share_requests)
        return;
    if (auto post = mission_wall_post(chain, mission, log_prefix))
        framework().networks().send_to_wall(std::move(*post));
}

} // namespace city::spaceport
