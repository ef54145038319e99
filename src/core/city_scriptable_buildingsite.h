#pragma once

#include "engine/scene/buildsite.h"

#include <map>
#include <memory>
#include <utility>

namespace city {

/// The buildsites that have a table of their own.
enum buildsite_table_id {
    scriptable_space_research_center_buildsite,
    scriptable_marketplace_global_offers_buildsite,
    scriptable_marketplace_my_offers_buildsite,
    scriptable_uber_telecom_buildsite,
    scriptable_neiborhood_buildsite,
    scriptable_new_year_tree_buildsite,
    scriptable_new_year_santa_stash_buildsite,
    scriptable_research_science_center_buildsite,
};

/// Chooses the table that answers for a buildsite. A component; each feature adds its table when it registers.
class city_scriptable_buildingsite : public buildsite_table_source {
public:
    void add_table(buildsite_table_id id, std::unique_ptr<buildsite_table> table) { m_tables[id] = std::move(table); }

    buildsite_table* create_scriptable_game_object(const object_info& info) override;

private:
    std::map<buildsite_table_id, std::unique_ptr<buildsite_table>> m_tables;
    buildsite_table m_default_table;
};

} // namespace city
