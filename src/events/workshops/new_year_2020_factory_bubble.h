#pragma once

#include "engine/scene/bubble.h"
#include "engine/ui/dialog.h"
#include "events/workshops/new_year_2020_factory_produce_manager.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace city {
class engine;
}

namespace city::new_year {

/// Over a toy factory: its product as a scheme of up to two materials and the toys they make, the production button
/// and the way to the upgrade. An inactive production button says why: the materials that are short, or the
/// airship's state and the toy room.
class new_year_2020_factory_bubble final : public bubble {
public:
    bool is_lock_interface() const { return m_lock; }
    void set_lock_interface(bool lock) { m_lock = lock; }
    void unlock_interface() { m_lock = false; }

    bool need_draw_default_back() const override { return false; }
    bool need_move_default_pos() const override { return true; }

private:
    void set_content() override;
    void fill_scheme(const game_object& object) const;
    void fill_production(const game_object& object);
    void fill_upgrade(const game_object& object);

    std::optional<produce_manager> m_produce_manager;
    std::vector<widget> m_moved;
    bool m_lock = false;
};

struct missing_material_params {
    std::vector<std::string> missing_material_vector;
    std::string dlg_caption;
};

/// The materials that a toy factory lacks, and the way to the mine where they are found.
class new_year_2020_missing_material_dlg final : public dialog, public missing_material_params {
public:
    static constexpr std::string_view name = "new_year_2020_missing_material_dlg";

private:
    void on_init_dialog() override;
    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    static void move_to_santa_stash();
};

void register_new_year_2020_factory_bubble(engine& host);

} // namespace city::new_year
