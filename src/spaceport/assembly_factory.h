#pragma once

#include "engine/scene/object_dialog_params.h"
#include "engine/ui/dialog.h"
#include "spaceport/chain_descriptor.h"
#include "ui_common/conveyor/assembly_bubble.h"

#include <span>
#include <string_view>
#include <vector>

namespace city {
class game_object;
struct object_info;
struct part_slot_entry;
} // namespace city

namespace city::spaceport {

/// The stored parts of the assembly factory's contracts and the first contract that they complete.
struct bubble_parts {
    std::vector<const object_info*> parts; ///< Of every contract walked, up to and with the target.
    const object_info* target = nullptr;
};
/// Walks the factory's contracts of the current tutorial mode in order; the first whose stored parts are as many as
/// the factory's slots is the target.
bubble_parts find_parts_for_factory(const chain_descriptor& chain, const game_object& assembly_factory);

/// Over an assembly factory: the parts in the storage and the rocket that they make while it stands by; the rocket
/// with its countdown and force price while it builds; the rocket to pick once it is built. Built once when shown.
class assembly_factory_bubble final : public conveyor::assembly_bubble {
public:
    explicit assembly_factory_bubble(const chain_descriptor* chain) : m_chain(*chain) {}

    void set_content() override;

private:
    void add_standby(const game_object& object) override;
    void add_working(const game_object& object) override;
    void add_abandoned(const game_object& object) override;
    void fill_rocket_widget(const object_info* contract);
    void fill_parts_widget(const bubble_parts& found, std::span<const part_slot_entry> entries);
    void on_pick_button_pressed() const;
    void open_page(std::string_view page) const;

    const chain_descriptor& m_chain;
};

/// A finished rocket waits for its production slot item: the button leads to the rocket's launch pad, or, while a
/// research competition of the pad's mechanics runs, opens its launch window for that pad.
class assembly_factory_locked_dlg final : public dialog, public object_dialog_params {
public:
    explicit assembly_factory_locked_dlg(const chain_descriptor* chain) : m_chain(*chain) {}

    void on_init_dialog() override;

private:
    void on_action_btn_pressed();

    const chain_descriptor& m_chain;
};

} // namespace city::spaceport
