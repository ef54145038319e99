#pragma once

#include "engine/scene/bubble.h"
#include "engine/ui/dialog.h"

#include <string>
#include <string_view>
#include <vector>

namespace city {

struct unique_collection_info;

/// Over the collections hub: a button that opens its list.
class center_of_unique_structures_bubble final : public bubble {
public:
    static constexpr std::string_view name = "center_of_unique_structures_bubble";

    void set_content() override;
};

/// Every unique collection in one cell: how many of its buildings stand and how many of its materials are stored.
/// A collection above the player's level is locked; one of another location offers the way there.
class center_of_unique_structures_dlg final : public dialog {
public:
    static constexpr std::string_view name = "center_of_unique_structures_dlg";

private:
    /// How a cell is drawn: locked below the collection's level, offering the way to another location.
    struct cell_look {
        bool locked = false;
        bool away = false;
        bool operator==(const cell_look&) const = default;
    };
    struct entry {
        std::string name;
        const unique_collection_info* data;
        widget slot;
        cell_look drawn;
    };

    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

    static cell_look look_of(const unique_collection_info& collection);
    void fill_cell(entry& collection) const;
    void fill_ordinary_cell(const widget& slot, const unique_collection_info& collection, bool locked) const;
    void fill_goto_cell(const widget& slot, const unique_collection_info& collection) const;
    void open_collection(const std::string& collection_name) const;
    void collection_back_btn_callback(std::string_view collection_name) const;

    std::vector<entry> m_collections_order;
};

} // namespace city
