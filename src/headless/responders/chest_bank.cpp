#include "engine/city_data.h"
#include "engine/engine.h"
#include "engine/platform/http.h"
#include "headless/fake_server.h"
#include "headless/responders/responders.h"
#include "support/text.h"

namespace city::headless {
namespace {

constexpr std::string_view no_data = R"({"error": "No data"})";

/// The member list of the clan and chest asked for, from the sample city's "chest_bank_server" sections; the server's
/// "No data" when it has none. Any other command is an error.
std::string answer_chest(const http_request& request)
{
    if (query_value(request.url, "command") != "user_list")
        return R"({"error": "unknown command"})";
    const std::string clan = query_value(request.url, "neighborhood_id");
    const std::string chest = query_value(request.url, "nd_chest_number");
    for (const auto& section : framework().data().sections("chest_bank_server"))
        for (const json_view list : section.content["user_lists"].elements())
            if (list["neighborhood_id"].text() == clan && list["nd_chest_number"].text() == chest)
                return list.dump();
    return std::string(no_data);
}

} // namespace

void add_chest_bank_responders(fake_server& server)
{
    server.add_http_responder("/neighborhood_chest?", answer_chest);
}

} // namespace city::headless
