#pragma once

#include "engine/platform/http.h"

#include <string>
#include <string_view>

namespace city::competitions {

/// How the last answered top request ended, whichever slot it was for. A new request does not change it.
enum competition_network_type_error {
    e_success = 0,
    e_waiting_for_data = 1, ///< No request has been answered yet.
    e_data_format_problem = 2,
    e_internet_connection_problem = 3,
};

/// An asynchronous POST. False when nothing was sent, as there is no game server.
bool create_post_request(std::string_view url, std::string request_params,
    vorn_net_param_scripting::handler complete_callback, vorn_net_param_scripting::handler error_callback);

} // namespace city::competitions
