/*
 * Turns the server's JSON and XML into the records that the rest of the competitions code works
 * with. The state's node stays a JSON document and is only amended, while the top replies and top
 * files become typed rows. Remaining times are converted to absolute ones with the server clock
 * from `game()`, so a reader must run when its input arrives, not later. No state is kept between
 * calls. Input that lacks its main part gives an empty result, not an exception, and small helpers
 * shared by the readers handle ids, emblems and neighbours.
 */
#include "clans_competitions/clans_competitions_parser.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "engine/platform/xml_doc.h"
#include "neighborhood/core/neighborhood_parser.h"
#include "support/text.h"

namespace city::clans_competitions::clans_competitions_parser {
namespace {

constexpr std::string_view node_name = "competitions_of_neighborhoods";
// Stands in for an absent attribute. A row that really says -1 is therefore treated as if the
// attribute were not there.
constexpr std::string_view missing = "-1";

constexpr prefixed_error log_error{"[clans_competitions] [clans_competitions_parser] "};

/// A clan id as text, whether the server wrote a number or a text.
std::string id_text(json_view id)
{
    // `key_of` writes a number the way the document's keys do, so 15 and "15" give the same id and
    // can be compared with the own clan's.
    return id.is_number() ? key_of(id.number()) : id.text();
}

// The emblem arrives as JSON packed into a text, hence the second parse. Empty, broken or
// non-object text means no emblem, and the row that carries it is still kept.
std::optional<neighborhood::emblem_info> parse_emblem(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const auto parsed = json_value::parse(text);
    if (!parsed || !parsed->view().is_object())
        return std::nullopt;
    return neighborhood::neighborhood_parser::read_emblem(parsed->view());
}

group_top_row read_top_row(json_view row, const own_clan_points& own)
{
    group_top_row result{
        .neighborhood_id = id_text(row["neighborhood_id"]),
        .name = row["name"].text(),
        .emblem = row["emblem"] ? parse_emblem(row["emblem"].text()) : std::nullopt,
        .rating_exp = row["rating_exp"].number(),
    };
    // The check for an empty id keeps a row without an id from matching an unknown own clan. If
    // the reply says 100 and the known points are 120, the own row shows 120; other rows keep the
    // server's number.
    if (!own.neighborhood_id.empty() && result.neighborhood_id == own.neighborhood_id && own.rating_exp)
        result.rating_exp = *own.rating_exp;
    return result;
}

// Expects the ids nearest first and counts places outward from `place`. For place 10 and direction
// -1, two ids get 9 and 8; with direction 1 they get 11 and 12.
std::vector<top_neighbour> read_neighbours(json_view ids, std::int64_t place, int direction)
{
    std::vector<top_neighbour> result;
    std::int64_t step = 0;
    for (const json_view id : ids.elements())
        result.push_back({.id = id_text(id), .rating_place = place + direction * ++step});
    return result;
}

} // namespace

std::optional<competitions_data> parse_competitions_data(const state_node* state)
{
    if (!state)
        return std::nullopt;
    const state_node* country = state->get_country_node();
    const state_node* node = country ? country->find(node_name) : nullptr;
    if (!node)
        return std::nullopt;

    auto document = json_value::parse(node->text());
    if (!document || !document->view().is_object())
        return json_value::object();

    // The loop walks views into `document`, so the amended entries are gathered in a separate
    // object and put back after it.
    json_value states = json_value::object();
    for (const auto& [number, entry] : (*document)["states"].members()) {
        json_value amended(entry);
        // With the server clock at 1000 and 300 seconds left, `end_date` becomes 1300. An entry
        // without the remaining time is copied unchanged.
        if (const auto left = entry["end_date_left"].as_number())
            amended.set("end_date", static_cast<double>(game().get_server_time_sec()) + *left);
        states.set(number, std::move(amended));
    }
    // A document that came without `states` does not gain an empty one.
    if ((*document)["states"].is_object())
        document->set("states", std::move(states));
    return document;
}

group_top parse_top(json_view reply, const own_clan_points& own)
{
    group_top top{.has_many = reply["has_many"].flag(), .expire = reply["expire"].as_number()};
    if (top.expire)
        top.expire_date = *top.expire + static_cast<double>(game().get_server_time_sec());
    if (const json_view settings = reply["state_settings"])
        top.state_settings = json_value(settings);
    if (const json_view rows = reply["top_list"]) {
        // Made before the loop so that a reply with an empty list differs from one without a list,
        // which `group_top::empty` tells apart.
        top.top_list.emplace();
        for (const json_view row : rows.elements())
            top.top_list->push_back(read_top_row(row, own));
    }
    return top;
}

std::optional<top_place> parse_common_top_place(json_view reply)
{
    const json_view data = reply["top_place_data"];
    if (!data.is_object())
        return std::nullopt;
    // Place 1 is the best, so the next clans count down from here and the previous ones count up.
    const std::int64_t place = data["rating_place"].integer();
    return top_place{
        .neighborhood_id = id_text(data["neighborhood_id"]),
        .rating_place = place,
        .rating_score = data["rating_score"].number(),
        .next_neighborhoods = read_neighbours(data["next_neighborhoods"], place, -1),
        .previous_neighborhoods = read_neighbours(data["previous_neighborhoods"], place, 1),
    };
}

std::optional<world_top> parse_common_top(std::string_view text)
{
    const xml_doc document(text);
    const xml_node* root = document.get_root();
    if (!root) {
        log_error("no root");
        return std::nullopt;
    }
    const xml_node* rows = root->find("neighborhoods");
    // A missing list fails the whole text, whereas a present but empty one gives a top without
    // rows.
    if (!rows) {
        log_error("no neighborhoods_node");
        return std::nullopt;
    }

    world_top top;
    for (const xml_node& row : rows->get_childs_vector()) {
        const std::string id = row.get_attribute("id", missing);
        const auto score = to_number(row.get_attribute("rating_score", missing));
        const auto place = to_integer(row.get_attribute("rating_place", missing));
        // Text that is not a number is dropped like a missing value; one bad row does not spoil
        // the others.
        if (id == missing || !score || *score == -1 || !place || *place == -1)
            continue;
        world_top_row record{
            .id = id,
            .name = row.get_attribute("name", ""),
            .emblem = parse_emblem(row.get_attribute("emblem", "")),
            .rating_score = *score,
            .rating_place = *place,
            .place_diff = to_number(row.get_attribute("place_diff", "0")).value_or(0),
        };
        // The copy goes first because the next line moves the record away. Later rows win: if
        // clans "7" and "9" both claim place 3, `by_place` holds "9" while `by_id` holds both.
        top.by_place.insert_or_assign(record.rating_place, record);
        top.by_id.insert_or_assign(record.id, std::move(record));
    }
    return top;
}

} // namespace city::clans_competitions::clans_competitions_parser
