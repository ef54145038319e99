#pragma once

#include "engine/scene/bubble.h"
#include "engine/scene/object_dialog_params.h"
#include "engine/ui/dialog.h"
#include "spaceport/chain_descriptor.h"

#include <string>
#include <vector>

namespace city {
class game_object;
struct rocket_config;
} // namespace city

namespace city::spaceport {

/// Of a part under construction: the materials it holds as a whole percentage of those it needs, rounded up; 0 for a
/// part that needs none.
int get_build_progress(const game_object& part);

/// Over a rocket prototype: while a part is still a construction site, a button to the prototype window; afterwards
/// the rocket's three missions with their marks or chances.
class prototype_bubble final : public bubble {
public:
    explicit prototype_bubble(const chain_descriptor* chain) : m_chain(*chain) {}

    void set_content() override;

private:
    void set_content_locked(const game_object& prototype);
    void set_content_unlocked(const game_object& prototype);

    const chain_descriptor& m_chain;
};

/// The rocket of a locked prototype, its missions and the build progress of each part; a part under construction
/// opens its materials page. The window ends once no part is under construction.
class prototype_dlg final : public dialog, public object_dialog_params {
public:
    explicit prototype_dlg(const chain_descriptor* chain) : m_chain(*chain) {}

private:
    dialog_init_arg get_dialog_init_arg() override;
    void on_init_dialog() override;
    void on_post_init_dialog() override;

    void update_content();
    widget create_cell(const widget& list, int index, const rectangle& rect);
    std::string log_prefix() const { return "[" + std::string(m_chain.prototype_dlg) + "]"; }

    const chain_descriptor& m_chain;
    const rocket_config* m_rocket = nullptr;
    std::string m_rocket_name;
    std::vector<object_id> m_required_objects;
};

} // namespace city::spaceport
