#include "competitions/manager/competition_top_parser.h"

#include "engine/model/game.h"

namespace city::competitions {
namespace {

/// The server may write an empty list as an empty object.
bool is_list(json_view value)
{
    return value.is_array() || (value.is_object() && value.members().empty());
}

void correct_own_row(competition_data& record, top_list_row& own)
{
    const amount server_rating = std::exchange(own.rating, record.owner.rating);
    if (own.military_points)
        own.military_points = game().get_resource("military_points");

    for (top_list_row& row : record.top->list)
        if (row.rating >= server_rating && row.rating < own.rating) {
            row.rank_diffs.g_place = 1;
            own.rank_diffs.g_place = -1;
        }
}

} // namespace

bool parse_top_reply(std::string_view reply_text, competition_data& record)
{
    const auto parsed = json_value::parse(reply_text);
    // The reply replaces the top: one that is no JSON leaves none, not the one that an earlier reply brought.
    if (!parsed) {
        record.top.reset();
        return false;
    }
    const json_view reply = parsed->view();
    record.top_window_viewed = reply["viewed"].small();
    record.self_points = reply["self_points"].integer();
    if (record.owner.group_rating == 0)
        record.owner.group_rating = reply["extended"]["group_rating"].integer();
    // One without a list still replaces the top, with a top that has no rows.
    if (!is_list(reply["list"])) {
        record.top = {{}, reply["expire"].text(), reply["competition_id"].text()};
        return false;
    }

    record.top = {reply["list"].records<top_list_row>(), reply["expire"].text(), reply["competition_id"].text()};
    if (top_list_row* own = record.find_own_row())
        correct_own_row(record, *own);

    // A row moves from where the server says that it stood, unless the player has seen this top before.
    int index = 0;
    for (top_list_row& row : record.top->list) {
        const json_view old_rating = reply["list"].at(index++)["old_rating"];
        row.old_rating = record.top_window_viewed > 0 ? row.rating : old_rating.integer(row.rating);
    }
    record.sort_top();
    return true;
}

} // namespace city::competitions
