#pragma once

#include "engine/military/military_base.h"
#include "engine/scene/page.h"

#include <map>
#include <string>
#include <vector>

namespace city::military {

/// Lists the equipment in a base, and sells it by the unit. It follows the storage: a sale refused or run again, or a
/// change from outside, redraws what it lists, and a sell button offers a sale where the rules would take it, once the
/// sales of its kind that it sent have been answered.
class military_base_warehouse_page final : public page {
public:
    /// Whether the page of the base that stores the equipment lists it, and so offers it for sale.
    static bool lists_for_sale(const object_info& equipment);

private:
    void on_init_page() override;
    void notify_callback(const notification& event) override;

    /// What the page of that base lists.
    static std::vector<military_base::stored_arms> listed_arms(const game_object& base);
    std::vector<military_base::stored_arms> read_arms() const;
    void update_content();
    void create_list();
    void fill_cell(int index, const widget& cell);
    void sell_barn_item(const object_info& equipment, int index, const widget& sell_button);
    /// A sale that the page sent has been answered, confirmed or refused.
    void release_sale(const std::string& kind);
    bool offers_sale_now(const object_info& equipment) const;
    /// Each cell's sell button, as the rules and the page's unanswered sales have it: asked once per kind.
    void redraw_sell_buttons() const;
    void go_to_factory(void (window::*close_window)() const) const;

    std::vector<military_base::stored_arms> m_arms;
    bool m_has_list = false;
    /// The sales that the page has sent and that await their answers, by kind.
    std::map<std::string, int> m_selling;
};

} // namespace city::military
