#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/platform/checksums.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"

namespace city::headless {
namespace {

/// The help content server's files: the "help_server" sections of the city data, by path below "gamefaq/", each
/// {"text": ...} or, for an archive, {"base64": ...}. A file that they lack comes back empty.
constexpr std::string_view server_root = "help.invalid/gamefaq/";

std::string help_file(const http_request& request)
{
    const std::string_view url = request.url;
    const std::size_t start = url.find(server_root) + server_root.size();
    const std::string path(url.substr(start, url.find('?', start) - start));
    for (const auto& section : framework().data().sections("help_server")) {
        const json_view file = section.content[path];
        if (const auto text = file["text"].as_text())
            return *text;
        if (const auto packed = file["base64"].as_text())
            return base64_decode(*packed).value_or("");
    }
    return "";
}

} // namespace

void add_help_responders(fake_server& server)
{
    server.add_http_responder(server_root, help_file);
}

} // namespace city::headless
