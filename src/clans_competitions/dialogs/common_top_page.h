#pragma once

#include "clans_competitions/clans_competitions_records.h"
#include "clans_competitions/dialogs/clans_competitions_page.h"
#include "neighborhood/records/neighborhood_records.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace city::clans_competitions {

/// Which ranking a top page shows: of all time, or of the current season with its countdown.
enum class top_kind { world, season };

/// A ranking of clans: the world top, or the season top. When the own clan is not in the top, a block with the clans
/// around it follows, after a gap row for the places left out; the records of those clans are fetched in batches.
class common_top_page final : public clans_competitions_page {
public:
    static constexpr std::size_t max_ids_to_request = 30;

    explicit common_top_page(top_kind kind = top_kind::world) : m_kind(kind) {}

    /// A row of the table: a clan of the top, of the own block, or the gap before the block.
    struct table_row {
        std::optional<std::string> id;
        std::string name;
        std::optional<neighborhood::emblem_info> emblem;
        std::optional<double> rating_score;
        std::int64_t rating_place = 0;
        double place_diff = 0;
        std::optional<std::int64_t> first_rating_place; ///< Only of the gap row.
        int pos = 0;
    };

    widget init(dialog& host, std::string_view tag, const page_init_args& args) override;
    void on_page_showed(dialog& host) override;
    void notify_callback(const notification& event) override;
    void follow_chest_bank() override;
    /// The season's countdown; the world top has none.
    void on_timer(millis tick) override;

    void update_page();
    void update_common_top_data(const std::optional<world_top>& top);
    void update_common_top_place_data(const std::optional<top_place>& place);
    void no_top_place_callback();
    void build_table_data();
    void update_table(bool need_scroll);
    bool check_neighborhood_is_in_common_top(const std::string& neighborhood_id) const;

    /// Rows by position, from 1.
    const std::map<int, table_row>& rows() const { return m_by_place; }
    std::size_t pending_ids() const { return m_ids_to_update.size(); }

private:
    /// What a cell waiting for its clan's record shows it in.
    struct cell_update {
        widget label_widget;
        widget emblem_widget;
        widget rating_widget;
        std::string id;
    };
    using id_batch = std::map<std::int64_t, std::string>;

    void on_end_page() override;

    void setup_own_buttons(const page_init_args& args);
    void append(table_row row, int& counter);
    widget create_cell(const widget& table, int idx, const rectangle& rect);
    void init_cell(int idx, const widget& cell);
    static widget set_cell_active(bool yes, const widget& cell, const std::string& rating_score_caption);
    void open_clan(const std::string& id, const widget& cell, const cell_update& update);
    void send_get_neighbporhood_info();
    void try_request_neighborhoods_info();
    void update_neighborhoods_infos(const id_batch& batch);
    void clear_neighborhoods_infos_request_info(const id_batch& batch);
    void update_neighborhood_cell(const cell_update& update) const;
    void decrease_competition_table_by_chest_bank_cell();
    void increase_competition_table_by_chest_bank_cell();
    void update_table_content_only(double add_scroll_delta) const;
    void set_timer_visible(bool show) const;
    /// The clan's record, which the season top uses only while it knows its season.
    std::shared_ptr<const neighborhood::neighborhood_info> cached_record(const std::string& id) const;
    std::optional<double> record_score(const neighborhood::neighborhood_info& record) const;
    void log_error(std::string_view what) const;

    const top_kind m_kind;
    std::optional<int> m_curr_season_num;
    double m_end_date = 0;
    widget m_date_time_label;
    season_countdown m_countdown;

    dialog* m_host = nullptr;
    clans_competitions_manager* m_manager = nullptr;
    neighborhood::neighborhood_manager* m_neighborhoods = nullptr;
    chest_bank::chest_bank_manager* m_chest_bank = nullptr;
    widget m_table;
    std::optional<std::string> m_own_id;
    std::optional<std::string> m_id_to_scroll;
    std::optional<world_top> m_top;
    std::optional<top_place> m_place;
    std::map<int, table_row> m_by_place;
    name_map<int> m_by_id;
    id_batch m_ids_to_update;
    name_map<cell_update> m_data_to_update;
    name_map<cell_update> m_current_cell_data_to_update;
    chest_bank_room m_chest_bank_room; ///< Given up while the window shows the chest bank.
};

} // namespace city::clans_competitions
