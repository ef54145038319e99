/*
 * Reads the backend's connection settings and carries requests from the game to the plugged-in
 * link. Each request waits under its serial until an answer arrives, and its callback then runs
 * from a posted task. A file download is an ordinary GET whose reply is written to disk before the
 * caller hears of success.
 */
#include "engine/platform/http.h"

#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/platform/device.h"
#include "engine/startup/startup_platform.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view unreserved = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";

} // namespace

backend_connection_service::backend_connection_service(const city_data& data)
{
    // Sections apply in order: a later one overrides the values it names and leaves the others,
    // and features merge by name.
    for (const auto& section : data.sections("backend_connection")) {
        if (const json_view server = section.content["game_server"])
            game_server = server.text();
        if (const json_view token = section.content["access_token"])
            access_token = token.text();
        if (const json_view chat = section.content["chat_server"])
            chat_server = chat.text();
        if (const json_view config_name = section.content["server_config_name"])
            server_config_name = config_name.text();
        for (const auto& [name, value] : section.content["server_features"].members())
            server_features.insert_or_assign(std::string(name), value.text());
    }
}

std::string backend_connection_service::server_config_name_safe() const
{
    std::string safe = server_config_name;
    // Each byte other than a letter or digit becomes an underscore, so "eu-west.1" gives
    // "eu_west_1".
    for (char& letter : safe)
        if (!std::isalnum(static_cast<unsigned char>(letter)))
            letter = '_';
    return safe;
}

std::string backend_connection_service::get_server_feature(std::string_view name) const
{
    const auto found = server_features.find(name);
    return found == server_features.end() ? "" : found->second;
}

void http_client::download(std::string_view url, vorn_net_param_scripting param)
{
    const http_request request{++m_last_serial, param.method, std::string(url), param.request_params};
    trace("http {} {}", request.method, request.url);
    param.url = request.url;
    // The request is stored before it is sent, so an answer that arrives during send already finds
    // it.
    m_unanswered.emplace(request.serial, std::move(param));

    // Without a link or a connection the request fails through the same path as a real answer, so
    // the error callback is still posted and does not run inside this call.
    if (m_link && framework().platform().is_internet_available)
        m_link->send(request);
    else
        on_answer(request.serial, std::nullopt);
}

void http_client::download_file(vorn_file_download_param_scripting param)
{
    // The address is copied out before param is moved from. Both callbacks then share one holder,
    // as either may be the one to run.
    const std::string url = param.net_path;
    auto shared = std::make_shared<vorn_file_download_param_scripting>(std::move(param));
    download(url,
        {
            .method = "GET",
            .complete_callback =
                [shared](const vorn_net_param_scripting& reply) {
                    // Without a documents folder there is nowhere to write it.
                    const auto* folder = framework().find_component<file_api>();
                    const bool written = folder && folder->write_file(shared->file_path, reply.data);
                    // A reply that could not be written counts as an error, although the request
                    // itself succeeded.
                    call_if_set(written ? shared->complete_callback : shared->error_calback);
                },
            .error_calback = [shared](const vorn_net_param_scripting&) { call_if_set(shared->error_calback); },
        });
}

void http_client::on_answer(std::int64_t serial, std::optional<std::string> reply)
{
    // Taking the entry out lets a serial be answered once; a repeated or unknown one is ignored.
    auto answered = m_unanswered.extract(serial);
    if (!answered)
        return;

    answered.mapped().data = reply.value_or("");
    framework().post([this, param = std::move(answered.mapped()), is_success = reply.has_value()] {
        const auto& handler = is_success ? param.complete_callback : param.error_calback;
        if (!handler)
            return;
        // The wrapper receives the handler as a function and has to call it, or the requester gets
        // no answer.
        if (around_answers)
            around_answers(param, [&] { handler(param); });
        else
            handler(param);
    });
}

bool is_web_address(std::string_view address)
{
    return address.starts_with("http://") || address.starts_with("https://");
}

std::string percent_encode(std::string_view text)
{
    std::string encoded;
    for (const char letter : text) {
        if (unreserved.find(letter) != std::string_view::npos)
            encoded += letter;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(letter));
    }
    return encoded;
}

} // namespace city
