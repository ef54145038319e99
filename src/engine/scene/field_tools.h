#pragma once

namespace city {

enum class vorn_tool_kind { none, edit };

/// The field's active tool, as the engine keeps it: the edit tool moves buildings about and into the storage, and the
/// HUD makes room for it.
struct field_tools {
    vorn_tool_kind active = vorn_tool_kind::none;

    bool is_edit() const { return active == vorn_tool_kind::edit; }
};

} // namespace city
