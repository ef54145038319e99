#pragma once

#include "competitions/event_pages/event_page.h"
#include "competitions/event_parts/rank_ladder_strip.h"

#include <optional>
#include <string>
#include <string_view>

namespace city::new_year {

constexpr std::string_view new_year_2019_rewards_page_name = "new_year_2019_rewards_page";

/// The chest keys of the seasonal location, which fly to the chests button rather than the storage.
bool is_chest_key(std::string_view type_name);

/// The ladder of clicker points rewards in a tab of an event window, each step's reward taken from its cell.
class new_year_2019_rewards_page final : public competitions::event_page {
public:
    new_year_2019_rewards_page();

    /// The rewards waiting to be taken, of the last ladder built anywhere.
    std::optional<int> tab_counter() const override;

    const competitions::rank_ladder_strip& strip() const { return m_strip; }

private:
    widget init_page(const competitions::event_page_args& args) override;
    std::string choose_key_target() const;

    competitions::rank_ladder_strip m_strip;
    std::string m_key_target;
};

} // namespace city::new_year
