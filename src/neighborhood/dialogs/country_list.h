#pragma once

#include "engine/ui/list.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city::neighborhood {

class neighborhood_manager;

/// The clan's country, picked from a table of countries with flags that a search field narrows. The entry "Another"
/// stands for a clan without a country.
class country_list {
public:
    static constexpr std::string_view another = "Another";

    /// The countries are read once; `stored_country` is the edited clan's, absent while a clan is founded.
    void init(const widget& root, const neighborhood_manager& manager, std::optional<std::string> stored_country);

    const std::string& selected() const { return m_selected; }
    void select(const std::string& country, bool centre);
    /// Not empty, and among the entries shown.
    bool is_valid(std::string_view country) const;
    void on_search_changed(const std::string& text);
    void clear_search();
    /// The player's country when the list holds it, else the first; nothing for an empty list.
    void select_start_country(bool centre);
    const std::vector<std::string>& shown() const { return m_shown; }

private:
    void fill_cell(int index, const widget& cell);
    void rebuild() const { m_table.update_content(); }
    void centre_on(const std::string& country) const;

    const neighborhood_manager* m_manager = nullptr;
    widget m_root;
    list_widget m_table;
    std::vector<std::string> m_countries;
    std::vector<std::string> m_shown;
    std::string m_selected;
    bool m_has_selection = false; ///< Forgotten at each search.
    std::string m_search;
    std::optional<std::string> m_stored_country;
};

} // namespace city::neighborhood
