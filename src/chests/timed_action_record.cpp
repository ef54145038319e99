/*
 * Turns the times of a stored chests record from seconds counted from the state's last update into
 * absolute server seconds, and back. A parse goes from the country attribute's text through
 * `parse_data` to `read_chests_record`, where the clock fixes its lag first and then makes the
 * times absolute. Writing needs that same clock, since its lag is the state both directions share.
 * The remaining-time functions stand apart and compare an absolute time with a given moment or the
 * server's clock.
 */
#include "chests/timed_action_record.h"

#include "engine/chests/trunks.h"
#include "engine/commands/local_state.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/state_node.h"
#include "support/text.h"

namespace city::chests {

double server_now_sec()
{
    return static_cast<double>(game().get_server_time_msec()) / ms_per_second;
}

double processing_time_sec(const local_state& state)
{
    return static_cast<double>(state.get_processing_time_ms()) / ms_per_second;
}

double get_value_time_remaining_msec(double t)
{
    return get_value_time_remaining_msec(t, server_now_sec());
}

double get_value_time_remaining_msec(double t, double now)
{
    // A moment equal to `now` gives 0, not −1: with `now` at 100, a `t` of 105 gives 5000, 100
    // gives 0 and 99 gives −1.
    if (t < 0 || t < now)
        return -1;
    return (t - now) * ms_per_second;
}

double timed_action_clock::corrected_time() const
{
    return server_now_sec() - m_time_shift_s;
}

double timed_action_clock::corrected_time_at(millis server_time) const
{
    return static_cast<double>(server_time) / ms_per_second - m_time_shift_s;
}

timed_action_record timed_action_clock::read(json_view source)
{
    // The lag must be set before the times below, as `absolute` counts from `corrected_time`. With
    // the last update at 1000 s and the clock at 1003 s the lag is 3, so an `etl` of 60 becomes
    // 1060, not 1063.
    m_time_shift_s = server_now_sec() - static_cast<double>(game().get_update_timestamp()) / ms_per_second;
    return {
        .v = source["v"].as_integer(),
        .sv = source["sv"].as_integer(),
        .start_begin_time = absolute(source["stl"]),
        .start_end_time = absolute(source["etl"]),
        .expire_time = absolute(source["ftl"]),
    };
}

double timed_action_clock::absolute(json_view relative) const
{
    const std::optional<double> seconds = relative.as_number();
    return seconds ? *seconds + corrected_time() : no_time;
}

double timed_action_clock::relative(double absolute) const
{
    // Read once, so that the difference and the trial sums below rest on the same moment while the
    // clock moves on.
    const double corrected = corrected_time();
    const double exact = absolute - corrected;
    // The difference carries the rounding of the sum that made the absolute time: of the decimals that read back as
    // the same moment, the shortest is what was read.
    constexpr int max_digits = std::numeric_limits<double>::max_digits10;
    // With a corrected time of 1000, an absolute 1060.1 leaves a difference slightly off 60.1: one
    // and two digits give 60, which fails the comparison, and three give 60.1, which passes.
    for (int digits = 1; digits < max_digits; ++digits) {
        const std::optional<double> shorter = to_number(fmt::format("{:.{}g}", exact, digits));
        if (shorter && *shorter + corrected == absolute)
            return *shorter;
    }
    return exact;
}

void timed_action_clock::write(const timed_action_record& record, json_value& out) const
{
    out.set_present("v", record.v);
    out.set_present("sv", record.sv);
    out.set("stl", relative(record.start_begin_time));
    out.set("etl", relative(record.start_end_time));
    out.set("ftl", relative(record.expire_time));
}

namespace trunk_parser {

std::optional<json_value> parse_data(const state_node& state)
{
    std::optional<json_value> record;
    if (const state_node* country = state.get_country_node()) {
        if (const std::string text = country->get_attribute(chests_attribute, ""); !text.empty())
            record = json_value::parse(text).value_or(json_value::object());
    }
    vrblog("general", "[trunk] [trunks_parser] [parse_trunks_data] trunks changed = {}", record ? "TRUE" : "FALSE");
    return record;
}

} // namespace trunk_parser

chests_record read_chests_record(json_view source, timed_action_clock& clock, double finish_shift_s)
{
    chests_record record;
    static_cast<timed_action_record&>(record) = clock.read(source);
    // Without an `ftl` the finish stays `no_time`; adding a shift of 300 to −1 would make it 299.
    if (source["ftl"].as_number())
        record.finish_time = record.expire_time + finish_shift_s;
    // Every entry but a null one holds its slot, so that slot numbers stay the server's.
    for (const json_view entry : source["chests"].elements()) {
        if (!entry)
            continue;
        chest_entry chest{.n = entry["n"].as_text(), .process_end = {}};
        // A chest without `pe` must keep an empty end, which means closed: `absolute` would give
        // −1, a set end long past.
        if (entry["pe"].as_number())
            chest.process_end = clock.absolute(entry["pe"]);
        record.chests.push_back(std::move(chest));
    }
    return record;
}

json_value write_chests_record(const chests_record& record, const timed_action_clock& clock)
{
    json_value out = json_value::object();
    // The finish is not stored: the next read works it out again from the expiry.
    clock.write(record, out);
    json_value chests = json_value::array();
    for (const chest_entry& chest : record.chests) {
        json_value entry = json_value::object();
        entry.set_present("n", chest.n);
        if (chest.process_end)
            entry.set("pe", clock.relative(*chest.process_end));
        chests.push(std::move(entry));
    }
    out.set("chests", std::move(chests));
    return out;
}

} // namespace city::chests
