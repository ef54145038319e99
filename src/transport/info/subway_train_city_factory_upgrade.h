#pragma once

#include "core/common_upgrade_panel.h"

#include <string_view>

namespace city::transport {

/// The subway train factory's upgrade page: this stage and the next as plates with their pictures and the most that
/// one of their trains earns, and the arrow with the progress in figures.
class subway_train_city_factory_upgrade final : public common_upgrade_panel {
public:
    static constexpr std::string_view name = "subway_train_city_factory_upgrade";

    subway_train_city_factory_upgrade();

private:
    void fill_next_stage(const object_info& /*next*/) override {}
    void fill_stage_productivity(const widget& productivity, const object_info& stage) override;
};

} // namespace city::transport
