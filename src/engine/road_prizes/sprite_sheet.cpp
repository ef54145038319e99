/*
 * Runs sprite sheet animations and image frames behind weak widget handles. play and show_frame
 * only write the control's state; update turns the time passed into a frame on later ticks, and
 * drawn reports the result. Frame counts come from the configuration by texture name, and the
 * caller decides which run to play from them. The proxy image keeps no state and passes its work
 * to a child. The widget types must be registered before a sheet is created by its type name.
 */
#include "engine/road_prizes/sprite_sheet.h"

#include "engine/engine.h"
#include "engine/model/object_factory.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {
namespace {

/// Texture name to its number of frames.
struct sprite_sheets_config {
    static constexpr std::string_view section = "sprite_sheets";

    explicit sprite_sheets_config(json_view source)
    {
        // Zero and negative counts are raised to 1, so a listed texture has at least one frame.
        for (const auto& [name, frames] : source.members())
            counts.emplace(std::string(name), std::max(frames.small(1), 1));
    }

    name_map<int> counts;
};

struct sprite_sheet_control final : drawn_control<sprite_sheet_look> {
    void update(millis tick) override
    {
        if (!is_playing)
            return;
        // The first tick after play only marks the start, so a run begins at its first frame
        // however late that tick comes.
        if (!started_at) {
            started_at = tick;
            return;
        }
        // Rounds down to whole frames of 62.5 ms: 200 ms gives 3.2, hence 3. With first 4 and
        // count 3, min(3, 2) shows frame 6, and the run ends. Late ticks skip frames but never
        // pass the last one.
        const auto passed = static_cast<int>(static_cast<double>(tick - *started_at) * sprite_frames_per_second / 1000);
        current = first + std::min(passed, count - 1);
        if (passed >= count - 1)
            is_playing = false;
    }

    sprite_sheet_look drawn() const override { return {.frame = current, .playing = is_playing}; }

    int first = 0;
    int count = 1;
    int current = 0;
    bool is_playing = false;
    std::optional<millis> started_at;
};

} // namespace

void sprite_sheet_look::describe(property_list& properties) const
{
    properties.emplace_back("frame", to_text(frame));
    properties.emplace_back("playing", playing ? "true" : "false");
}

sprite_sheet_widget::sprite_sheet_widget(const widget& candidate)
    : widget(expect_control<sprite_sheet_control>(candidate, "sprite sheet"))
{
}

int sprite_sheet_widget::frame_count() const
{
    const auto* config = framework().object_factory().config<sprite_sheets_config>();
    // The handle is tested before its texture name is read, so a dead one also counts as one
    // frame.
    if (!config || !*this)
        return 1;
    const auto found = config->counts.find(texture_name());
    return found == config->counts.end() ? 1 : found->second;
}

int sprite_sheet_widget::frame() const
{
    return ask_control<sprite_sheet_control>(*this, [](const sprite_sheet_control& sheet) { return sheet.current; });
}

bool sprite_sheet_widget::playing() const
{
    return ask_control<sprite_sheet_control>(*this, [](const sprite_sheet_control& sheet) { return sheet.is_playing; });
}

sprite_sheet_widget::self sprite_sheet_widget::play(int first, int count) const
{
    return change_control<sprite_sheet_control>(*this, [first, count](sprite_sheet_control& sheet) {
        sheet.first = sheet.current = first;
        // A count below 1 would make count - 1 negative in update and show a frame before first.
        sheet.count = std::max(count, 1);
        sheet.is_playing = true;
        // Without the reset, a second run would measure its time from the start of the previous
        // one.
        sheet.started_at.reset();
    });
}

sprite_sheet_widget::self sprite_sheet_widget::show_frame(int frame) const
{
    return change_control<sprite_sheet_control>(*this, [frame](sprite_sheet_control& sheet) {
        sheet.first = sheet.current = frame;
        sheet.count = 1;
        // started_at may keep an old value here: update returns early while nothing plays, and
        // play clears it.
        sheet.is_playing = false;
    });
}

sprite_sheet_widget create_sprite_sheet(const widget& parent, std::string_view texture)
{
    const widget created = framework().json_ui_manager().create_widget(parent, "lumo_sprite_sheet");
    created.set_texture_name(texture);
    return sprite_sheet_widget(created);
}

namespace {

// Empty on purpose: its distinct type is what expect_control checks a candidate against.
struct proxy_image_control final : widget_control {};

} // namespace

proxy_image_widget::proxy_image_widget(const widget& candidate)
    : widget(expect_control<proxy_image_control>(candidate, "proxy image"))
{
}

widget proxy_image_widget::inner() const
{
    // The first child with an empty tag wins, so any other child of the proxy needs a tag or a
    // later place.
    for (const widget& each : children())
        if (each.tag().empty())
            return each;
    return {};
}

proxy_image_widget::self proxy_image_widget::set_image(std::string_view name) const
{
    inner().set_image_name(name);
    return *this;
}

proxy_image_widget::self proxy_image_widget::fit_inner() const
{
    // Only the size is taken; the proxy's own position is dropped. The size is copied once, so a
    // later resize of the proxy needs another call.
    const rectangle own = rect();
    inner().set_rect({0, 0, own.width, own.height});
    return *this;
}

void register_road_prizes_widgets(layout_manager& layouts)
{
    layouts.add_widget_type<sprite_sheet_control>("lumo_sprite_sheet");
    layouts.add_widget_type<proxy_image_control>("lumo_proxy_image");
}

} // namespace city
