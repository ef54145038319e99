#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/ui/dialog.h"
#include "spaceport/chain_descriptor.h"
#include "ui_common/workshop_bubble.h"

namespace city::spaceport {

/// Over a parts factory: the part in production, its countdown, the force button with the price of the moment it
/// was shown, and the upgrade while the factory has a further stage.
class parts_factory_bubble final : public bubble {
public:
    explicit parts_factory_bubble(const chain_descriptor* chain) : m_chain(*chain) {}

    void set_content() override;
    void on_timer(millis tick) override;

private:
    const chain_descriptor& m_chain;
    stage_countdown m_countdown;
    force_price_label m_force_price;
};

/// Tells the player that the part waits for its assembly factory, and shows where that stands.
class parts_factory_locked_dlg final : public dialog, public object_dialog_params {
public:
    explicit parts_factory_locked_dlg(const chain_descriptor* chain) : m_chain(*chain) {}

    void on_init_dialog() override;

private:
    void on_action_btn_pressed();

    const chain_descriptor& m_chain;
};

} // namespace city::spaceport
