#pragma once

#include "engine/ui/dialog.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace city {
struct object_info;
}

namespace city::transport {

constexpr std::string_view force_object_msgbox_name = "force_object_msgbox";

struct force_object_msgbox_params {
    const object_info* m_object_info = nullptr;
    /// Without one the object's description is shown.
    std::optional<std::string> object_name;
    amount force_cost = 0;
    /// The price that the force takes now. Where it has risen above the one shown, the button shows the new price
    /// and forces nothing: the player agreed to less.
    std::function<amount()> price_now;
    callback force_callback;
};

/// Offers to finish something at once for a price. It spends and sends nothing: the opener's callback does the work.
class force_object_msgbox final : public dialog, public force_object_msgbox_params {
    void on_init_dialog() override;
    void on_force_btn_action();
    void show_price() const;

    std::string m_price_template;
};

/// Opens the box for a research: its name followed by the contract's next level and the research's last.
void show_research_force_box(const object_info& contract, std::string_view research_name, int need_level,
    std::function<amount()> price_now, callback on_force);

} // namespace city::transport
