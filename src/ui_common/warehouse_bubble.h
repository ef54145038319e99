#pragma once

#include "engine/scene/bubble.h"
#include "ui_common/storage_fill.h"

#include <optional>
#include <string_view>

namespace city {

/// Over a warehouse: its name in "caption", how full it is in the "progress" of "background" and in
/// "progress_label", "warehouse_button" into its page and "upgrade_button" into the upgrade page, which closes up
/// at the last stage. The figures are those of the moment it opens.
class warehouse_bubble : public bubble {
protected:
    warehouse_bubble(std::string_view layout, std::string_view page) : m_layout(layout), m_page(page) {}

    /// None when the warehouse cannot be read now: the bubble then stays as laid out.
    virtual std::optional<storage_fill> read_fill(const game_object& warehouse) const = 0;

private:
    void set_content() final;
    callback page_opener(std::string_view page_name) const;

    std::string_view m_layout;
    std::string_view m_page;
};

} // namespace city
