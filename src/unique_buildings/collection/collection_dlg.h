/*
 * Declares the window that owns both pages of a collection and the handles of their widgets.
 */
#pragma once

#include "engine/collections/unique_collections.h"
#include "engine/ui/dialog.h"
#include "unique_buildings/collection/collection_builds_page.h"
#include "unique_buildings/collection/collection_materials_page.h"

#include <optional>
#include <string_view>

namespace city {

/// One unique collection on two tabs: its buildings and its materials.
class collection_dlg final : public dialog, public collection_dlg_params {
public:
    // These names tag the tabs in on_init_dialog and are compared in create_page, so both must use
    // the same constants.
    static constexpr std::string_view builds_page_name = "builds";
    static constexpr std::string_view materials_page_name = "materials";

private:
    void on_init_dialog() override;
    void on_post_init_dialog() override;
    void create_page(std::string_view page_name, const widget& page_container) override;
    void notify_callback(const notification& event) override;

    void back_button_action();

    // Both pages are built from this description, and the buildings page keeps a reference to it.
    // Null until a collection is found.
    const unique_collection_info* m_collection_info = nullptr;
    // Empty until on_init_dialog has found the collection, since a page cannot be constructed
    // without one.
    std::optional<collection_builds_page> m_builds;
    std::optional<collection_materials_page> m_materials;
    widget m_builds_page;
    widget m_materials_page;
};

} // namespace city
