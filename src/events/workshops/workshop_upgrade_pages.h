#pragma once

#include "core/common_upgrade_panel.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::new_year {

/// The warehouse's upgrade: both stages, what the next one uses and gives, and the places it adds.
class christmas_warehouse_upgrade final : public common_upgrade_panel {
public:
    static constexpr std::string_view name = "christmas_warehouse_upgrade";

    christmas_warehouse_upgrade();

private:
    void fill_next_stage(const object_info& next) override;
};

/// The workroom's upgrade: its information button tells what the next stage brings.
class new_year_2019_tools_factory_upgrade final : public common_upgrade_panel {
public:
    static constexpr std::string_view name = "new_year_2019_tools_factory_upgrade";

    new_year_2019_tools_factory_upgrade();

    void load_resource() override;

private:
    void fill_next_stage(const object_info& next) override;
    void info_button_action(const object_info& next) override;

    /// Handed to the information window; this page unlocks nothing of its own.
    std::vector<const object_info*> new_produce_items;
};

/// The workroom's building site: an empty plot shows the first building it carries, and a locked site hides its
/// materials behind the lock.
class tools_factory_buildsite_upgrade final : public common_upgrade_panel {
public:
    static constexpr std::string_view name = "tools_factory_buildsite_upgrade";

    tools_factory_buildsite_upgrade();

    void load_resource() override;

private:
    void fill_next_stage(const object_info& next) override;
    void show_next_product(const object_info& next) const;
    void show_lock() const;
};

/// A toy factory's upgrade, also from its building site: the toy that the next stage makes and how many of them one
/// creation yields.
class new_year_2020_factory_upgrade final : public common_upgrade_panel {
public:
    static constexpr std::string_view name = "new_year_2020_factory_upgrade";

    new_year_2020_factory_upgrade();

private:
    void fill_next_stage(const object_info& next) override;
};

/// The airballoon's upgrade: the toys it will carry after it.
class new_year_2020_airballoon_upgrade final : public common_upgrade_panel {
public:
    static constexpr std::string_view name = "new_year_2020_airballoon_upgrade";

    new_year_2020_airballoon_upgrade();

    void load_resource() override;

private:
    void fill_next_stage(const object_info& /*next*/) override {}
    /// What the next stage's arrival adds to the capacity resource.
    amount get_on_next_stage_delta_capacity() const;

    std::string m_capacity_resource;
};

/// The family's first contract product of a stage, or null.
const object_info* first_contract_model(const object_info& stage);

void register_workshop_upgrade_pages(engine& host);

} // namespace city::new_year
