#pragma once

#include "clans_competitions/clans_competitions_records.h"
#include "engine/model/kept_record.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace city::clans_competitions {

/// Everything that the clan competitions know, for the running game: the document, the tops and the client flags.
/// Getters hand out copies; setters take what they are given.
class clans_competitions_cache {
public:
    /// The open clan competitions window redraws from the document and the top, as they follow a take-back.
    static void show_in_window();
    /// What the clan competitions' records are called in the journal.
    static constexpr std::string_view record_name = "clan competitions";
    /// What follows each of them: the window that shows them all, under their name.
    static record_follows in_window() { return {.announce = show_in_window, .shown_in = std::string(record_name)}; }
    /// What goes back of the document when a command that changed it is taken back after an answer has merged into
    /// it: the document as it is now, with what the command changed put back wherever nothing has changed it since.
    static std::optional<competitions_data> rebase(
        const competitions_data& before, const competitions_data& after, const competitions_data& now);

    void reset_data();
    void reset_top_data() { m_top_data.set({}); }

    const competitions_data& get_competitions_data() const { return *m_competitions_data; }
    /// Forced, or when a new calculation outdates what is held, the new document takes the place of the old one.
    /// Otherwise it is amended first: the player's ratings never drop, and the season reward lists are united.
    void update_competitions_data(std::optional<competitions_data> data, bool force);
    /// The document itself, for a local change: as forced, it is taken as it is left.
    competitions_data& competitions_data_to_change(
        code_place where = {})
    {
        return m_competitions_data.write(where);
    }

    bool is_top_data_fresh() const;
    const group_top& get_top_data() const { return *m_top_data; }
    void update_top_data(group_top data) { m_top_data.set(std::move(data)); }
    /// The group top itself, for the pages of an exchange.
    group_top& top_data(code_place where = {})
    {
        return m_top_data.write(where);
    }

    std::optional<world_top> get_common_top_data(const std::string& last_calculated_state) const;
    void update_common_top_data(const std::string& last_calculated_state, world_top data);
    std::optional<top_place> get_common_top_place_data(const std::string& neighborhood_id) const;
    void update_common_top_place_data(const std::string& neighborhood_id, top_place data);
    std::optional<world_top> get_season_top_data(const std::string& last_calculated_state) const;
    void update_season_top_data(const std::string& last_calculated_state, world_top data);
    std::optional<top_place> get_season_top_place_data(
        const std::string& neighborhood_id, const std::string& season_number) const;
    void update_season_top_place_data(
        const std::string& neighborhood_id, const std::string& season_number, top_place data);

    std::optional<std::string> get_last_calculated_state() const;
    std::optional<std::string> get_file_revision() const;

    /// A gain of the own clan: on the player's entry when the player made it, on the group entry, and in the group
    /// top, which is sorted again with the rows that moved marked.
    void update_clan_rating_exp(const std::optional<std::string>& neighborhood_id,
        const std::optional<std::string>& comp_id, std::optional<double> rating_exp_delta,
        const std::optional<std::string>& user_id, std::string_view own_user_id);

    const client_flags_list& get_cached_client_user_neighborhood_flags_list() const { return m_flags.all(); }
    std::optional<client_flags> get_cached_client_user_neighborhood_flags(std::string_view neighborhood_id) const;
    void set_cached_client_user_neighborhood_flags(
        std::string_view neighborhood_id, std::optional<client_flags> flags_list);
    /// Held values never drop, and held flags that the new ones do not name stay, unless forced.
    void try_update_cached_client_user_neighborhood_flags(client_flags_list flags, bool force_rewrite);

private:
    // Kept by the journal on a command's first change, each comes back unless an answer, a state or a change from
    // outside has brought it anew since (the document beneath what answers merged into it). The window that shows
    // them all redraws once for each settling.
    kept_record<competitions_data> m_competitions_data{
        std::string(record_name), beneath_answers{&rebase}, json_value::object(), in_window()};
    kept_record<group_top> m_top_data{std::string(record_name), unless_brought_anew{}, group_top{}, in_window()};
    name_map<world_top> m_common_top_data;
    name_map<top_place> m_common_top_place_data;
    name_map<world_top> m_season_top_data;
    name_map<name_map<top_place>> m_season_top_place_data;
    /// One clan's flags at a time.
    kept_map<std::string, client_flags> m_flags{std::string(record_name), unless_brought_anew{}, in_window()};
};

} // namespace city::clans_competitions
