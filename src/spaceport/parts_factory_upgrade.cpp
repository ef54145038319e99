/*
 * Adds to the common upgrade panel the parts that a factory's next stage unlocks, and registers
 * that panel and its information window for both chains. fill_next_stage keeps the next stage,
 * collects the unlocked parts from the chain's config, shows up to two of them and binds the
 * information button last. The button hands the same stage and parts to the window, so without a
 * config it stays unbound.
 */
#include "spaceport/parts_factory_upgrade.h"

#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/ui/dialog.h"
#include "ui_common/boxes/city_common_parts_factory_upgrade_info.h"

namespace city::spaceport {

parts_factory_upgrade::parts_factory_upgrade(const chain_descriptor* chain)
    : common_upgrade_panel({.layout = "spaceships_parts_factory_upgrade"}), m_chain(*chain)
{
}

void parts_factory_upgrade::fill_next_stage(const object_info& next)
{
    m_next = &next;
    fill_after_half_widgets(next);
    const chain_config* config = m_chain.config();
    if (!config)
        return errlog("[{}] {} is null", m_chain.parts_factory_upgrade, m_chain.config_log_name);
    // An unknown name is logged and left out, so later parts move up: of three names with the
    // second unknown, the first and third take the left and right places.
    for (const std::string& type_name : config->get_factory_unlocks(next.type_name)) {
        if (const object_info* part = find_info(type_name))
            new_produce_items.push_back(part);
        else
            conlog("[{}] Cant find item {}", m_chain.parts_factory_upgrade, type_name);
    }
    fill_unlocked_parts();
    if (const widget info = find_child("info_button"))
        info.set_action([this] { show_upgrade_info(); });
}

void parts_factory_upgrade::fill_unlocked_parts() const
{
    // Left and right serve two parts, the centre a single one. A third part has no place here but
    // still reaches the information window through new_produce_items.
    if (new_produce_items.size() >= 2) {
        show_part("spaceship_part_left", *new_produce_items[0]);
        show_part("spaceship_part_right", *new_produce_items[1]);
    } else if (!new_produce_items.empty()) {
        show_part("spaceship_part_center", *new_produce_items[0]);
    }
}

void parts_factory_upgrade::show_part(std::string_view tag, const object_info& part) const
{
    const widget area = find_child("unlock_spaceships_parts");
    if (!area)
        return;
    const widget shown = area.show().find_child(tag);
    if (!shown)
        return;
    ui_utils::set_picture(shown.show().child("texture"), part.shop_image_path);
}

void parts_factory_upgrade::show_upgrade_info() const
{
    show_dialog(m_chain.parts_factory_upgrade_info, factory_upgrade_info_params{m_next, new_produce_items});
}

void register_parts_factory_upgrade(engine& host)
{
    for (const chain_descriptor* chain : {&spaceport_chain(), &research_base_chain()}) {
        host.modules().add<parts_factory_upgrade>(chain->parts_factory_upgrade, chain);
        // Both chains use the same layout names; the module name and the log name come from the
        // descriptor.
        host.modules().add<city_common_parts_factory_upgrade_info>(chain->parts_factory_upgrade_info,
            factory_upgrade_info_style{.name = chain->parts_factory_upgrade_info_log_name,
                .layout_prefix = "spaceships_parts_factory_upgrade_info",
                .items_area = "unlock_spaceships_parts",
                .item_prefix = "spaceship_part_"});
    }
}

} // namespace city::spaceport
