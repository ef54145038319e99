/*
 * Keeps a wheel's settings in a control and rebuilds the wheel's child widgets from them after
 * each change. A setter on the handle reaches the control through change_control, stores its
 * values and calls a build method, which removes the old children before it makes new ones. A
 * non-empty drum_image switches the control from sectors to one ready-drawn picture: create_drum
 * sets it and create_controls clears it. The colours and digits survive both switches, so they can
 * be given before or after the wheel is built.
 */
#include "engine/offers/round_drum.h"

#include "engine/engine.h"
#include "engine/ui/internal/widget_control.h"
#include "engine/ui/layouts.h"
#include "support/text.h"

namespace city {
namespace {

constexpr std::string_view sector_tag = "drum_sector_";

// The sector and plate images and the font are kept so that a later colour or digit change can
// rebuild every sector without asking for them again. They are not part of what drawn() reports.
struct round_drum_control final : drawn_control<round_drum_look> {
    std::string sector_image;
    std::string plate_image;
    std::string font_file;
    double font_size = 0;
    int sectors = 0;
    std::vector<std::pair<std::uint32_t, double>> colors;
    std::vector<int> digits;
    std::string drum_image;

    round_drum_look drawn() const override
    {
        return {.sectors = sectors, .colors = colors, .digits = digits, .drum_image = drum_image};
    }

    void build_picture() const
    {
        owner().remove_childs();
        const rectangle room = owner().rect();
        framework()
            .json_ui_manager()
            .create_widget(owner(), "lumo_image", {0, 0, room.width, room.height})
            .set_tag("drum_image")
            .set_image_name(drum_image);
    }

    /// Each sector is a picture turned to its place, with its number plate and label. A ready-drawn wheel keeps its
    /// picture and only records the numbers.
    void build_sectors() const
    {
        // While a picture is set, new colours and digits are stored but make no sectors. They show
        // up once create_controls clears the picture.
        if (!drum_image.empty())
            return build_picture();
        owner().remove_childs();
        auto& layouts = framework().json_ui_manager();
        const rectangle room = owner().rect();
        // With no sectors the angle stays 0 instead of dividing by zero; 8 sectors give 45 degrees
        // each.
        const double angle = sectors > 0 ? 360.0 / sectors : 0;
        for (int i = 0; i < sectors; ++i) {
            // Each sector image covers the whole wheel's rectangle, so its artwork must already
            // sit in the place of sector 1. Tags count from 1: i = 0 becomes "drum_sector_1".
            const widget sector = layouts.create_widget(owner(), "lumo_image", {0, 0, room.width, room.height})
                                      .set_tag(std::string(sector_tag) + to_text(i + 1))
                                      .set_image_name(sector_image);
            // The anchor at the centre makes the sector turn about the wheel's middle. With 8
            // sectors, i = 2 is turned by 90 degrees.
            sector.set_anchor({room.width / 2, room.height / 2}).set_rotation(angle * i);
            if (!colors.empty()) {
                // The index wraps round the list: with 3 colours, i = 4 takes colour 1. The check
                // above keeps the remainder from dividing by zero.
                const auto& [color, alpha] = colors[static_cast<std::size_t>(i) % colors.size()];
                // Takes one byte of the colour as a share of 1: 0xff8000 gives 1 for red, 128/255
                // for green and 0 for blue.
                const auto channel = [color = color](int shift) { return static_cast<double>((color >> shift) & 0xff) / 255; };
                sector.set_color(rgba::from_shares(channel(16), channel(8), channel(0), std::clamp(alpha, 0.0, 1.0)));
            }
            // The plate is a child of the sector, so it turns with it. Its 40 units are centred
            // across the width: in a room of 400 by 400 it lies at 180, 340.
            const widget plate =
                layouts.create_widget(sector, "lumo_image", {room.width / 2 - 20, room.height - 60, 40, 40})
                    .set_tag("plate")
                    .set_image_name(plate_image);
            layouts.create_widget(plate, "lumo_label", {0, 0, 40, 40})
                .set_tag("digit")
                .set_font({.size = font_size, .file = font_file})
                .set_caption(i < static_cast<int>(digits.size()) ? to_text(digits[i]) : "");
        }
    }
};

} // namespace

void round_drum_look::describe(property_list& properties) const
{
    properties.emplace_back("sectors", to_text(sectors));
    std::vector<std::string> shown;
    // Prints the alpha as it was stored, whereas the sectors are drawn with it clamped to 0..1.
    // Pure green reads "00ff00/" and then its alpha.
    for (const auto& [color, alpha] : colors)
        shown.push_back(fmt::format("{:06x}/{}", color, to_text(alpha)));
    properties.emplace_back("colors", join(shown, ","));
    std::vector<std::string> numbers;
    for (const int digit : digits)
        numbers.push_back(to_text(digit));
    properties.emplace_back("digits", join(numbers, ","));
    if (!drum_image.empty())
        properties.emplace_back("drum_image", drum_image);
}

round_drum_widget::round_drum_widget(const widget& candidate)
    : widget(expect_control<round_drum_control>(candidate, "round drum"))
{
}

round_drum_widget::self round_drum_widget::create_controls(std::string_view sector_image, std::string_view plate_image,
    std::string_view font_file, double font_size, int sector_count) const
{
    return change_control<round_drum_control>(*this, [&](round_drum_control& drum) {
        drum.sector_image = sector_image;
        drum.plate_image = plate_image;
        drum.font_file = font_file;
        drum.font_size = font_size;
        // A negative count becomes 0, which leaves the wheel without sectors.
        drum.sectors = std::max(sector_count, 0);
        // Must come before build_sectors, which would otherwise draw the old picture and stop
        // there.
        drum.drum_image.clear();
        drum.build_sectors();
    });
}

round_drum_widget::self round_drum_widget::add_color_hex(std::uint32_t color, double alpha) const
{
    return change_control<round_drum_control>(*this, [&](round_drum_control& drum) {
        // The mask drops everything above the RGB bytes. Colours only accumulate here, so the
        // order of the calls decides which sector gets which.
        drum.colors.emplace_back(color & 0xffffff, alpha);
        drum.build_sectors();
    });
}

round_drum_widget::self round_drum_widget::set_drum_digits(const std::vector<int>& digits) const
{
    return change_control<round_drum_control>(*this, [&](round_drum_control& drum) {
        drum.digits = digits;
        drum.build_sectors();
    });
}

round_drum_widget::self round_drum_widget::create_drum(std::string_view image) const
{
    return change_control<round_drum_control>(*this, [&](round_drum_control& drum) {
        // A ready-drawn wheel therefore answers 0 to sector_count, though its digits stay readable
        // through sector_caption.
        drum.sectors = 0;
        drum.drum_image = image;
        drum.build_picture();
    });
}

int round_drum_widget::sector_count() const
{
    return ask_control<round_drum_control>(*this, [](const round_drum_control& drum) { return drum.sectors; });
}

std::string round_drum_widget::sector_caption(int i) const
{
    // Looks at the digits alone, not at the sector count or the widgets. Sector 1 reads digits[0];
    // 0 and negative numbers give an empty text.
    return ask_control<round_drum_control>(*this, [i](const round_drum_control& drum) {
        return i >= 1 && i <= static_cast<int>(drum.digits.size()) ? to_text(drum.digits[i - 1]) : std::string();
    });
}

void register_round_drum(layout_manager& layouts)
{
    layouts.add_widget_type<round_drum_control>("round_drum");
}

} // namespace city
