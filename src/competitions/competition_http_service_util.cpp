/*
 * Sends asynchronous POST requests through the engine's HTTP service, provided that a game server
 * address is set; the outcome is reported later through the handlers passed in.
 */
#include "competitions/competition_http_service_util.h"

#include "engine/engine.h"
#include "engine/log.h"

namespace city::competitions {

bool create_post_request(std::string_view url, std::string request_params,
    vorn_net_param_scripting::handler complete_callback, vorn_net_param_scripting::handler error_callback)
{
    if (framework().backend_connection().game_server.empty()) {
        conlog("[competition_http_service_util] no game server address");
        return false;
    }
    framework().http_service().download(url,
        {.async = true,
            .method = "POST",
            .request_params = std::move(request_params),
            .complete_callback = std::move(complete_callback),
            .error_calback = std::move(error_callback)});
    // True means only that the request was handed over, not that it was answered.
    return true;
}

} // namespace city::competitions
