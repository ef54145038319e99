/*
 * Builds one tab of the competition window and keeps it in step with the player's clicks.
 * init_mission_page settles the running mechanic first, because the configuration lookups depend
 * on it, then copies the manager's data into m_lines, creates the line and mission cells and picks
 * a starting line. Choosing a line refills the mission cells, and clicking a mission opens a hint
 * that is built at the first opening and refilled at later ones. Lines, missions and hint rows are
 * numbered from 1, so vectors and arrays are read at the number minus one.
 */
#include "competitions/research/research_missions_page.h"

#include "competitions/research/additional_missions_manager.h"
#include "competitions/research/research_page_host.h"
#include "core/ui_utils.h"
#include "engine/boosters/production_chain.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/model/object_factory.h"
#include "engine/platform/device.h"
#include "engine/platform/formats.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/scene/scene_view.h"
#include "engine/ui/window.h"
#include "engine/ui/windows.h"
#include "spaceport/spaceport_utils.h"
#include "support/containers.h"
#include "support/text.h"
#include "ui_common/reward_info.h"

namespace city::competitions::research {
namespace {

constexpr std::string_view page_layout = "research_competition_dlg_mission_page";
constexpr std::string_view log_prefix = "[research_competition_dlg_mission_page] ";

// Indexed by mission number minus one, like hint_corners, so the order here is the order of the
// cells on the page.
constexpr std::array<std::string_view, research_missions_page::mission_count> mission_frames{"gray_slot_frame",
    "green_slot_frame", "green_slot_frame", "blue_slot_frame", "blue_slot_frame", "purple_slot_frame"};

enum class corner { left_up, left_down, right_up, right_down };
// The side of the cell on which the hint opens. Missions 1 and 4 stand in the left column and open
// to the right, the others open to the left; the upper row uses the up corners and the lower row
// the down ones. A change to the three-column grid in init_mission_page needs a matching change
// here.
constexpr std::array<corner, research_missions_page::mission_count> hint_corners{
    corner::right_up, corner::left_up, corner::left_up, corner::right_down, corner::left_down, corner::left_down};
// In the order of the corner enumerators, because place_hint compares the index with the
// enumerator's value.
constexpr std::array<std::string_view, 4> noses{"left_up_nose", "left_down_nose", "right_up_nose", "right_down_nose"};

constexpr rgba normal_outline = rgba::from_shares(1, 1, 1);
constexpr rgba normal_text = rgba::from_shares(0, 0, 0);
// The clover pair replaces the normal one on the chance captions while the clover is active.
// fill_hint_rows sets one pair or the other at each filling, as the cells are reused.
constexpr rgba clover_outline = rgba::from_shares(0.819, 0.329, 0);
constexpr rgba clover_text = rgba::from_shares(1, 1, 1);

/// A reward type's small picture.
struct reward_micro_image {
    explicit reward_micro_image(json_view source) : micro_image_path(source["micro_image_path"].text()) {}
    std::string micro_image_path;
};

std::string grouped(amount number)
{
    return framework().formats().format_digit_grouping(number);
}

/// The shortest form with at most 14 significant digits.
std::string percent_text(double chance)
{
    // The number is printed as it is, without multiplying by 100, so the chance must already be in
    // percent: 12.5 gives "12.5%". Limiting the digits hides binary rounding, so
    // 0.30000000000000004 gives "0.3%".
    return fmt::format("{:.14g}%", chance);
}

void go_to(const std::string& target)
{
    // The lookup comes before the windows close: target can be the string held by the clicked
    // button's own action, which may go away together with its window. The windows close even when
    // no object is found.
    game_object* object = quests_processor().find_object_on_field_by_quest_tag(target);
    framework().windows().close_all_modals();
    if (object)
        framework().scene_view().focus_on_object(*object, true);
}

} // namespace

std::string get_device_texture_name(std::string_view name)
{
    // Without ".png" in the name, find returns npos and substr keeps the whole name. "rocket.png"
    // becomes "rocket", or "rocket_ipad" on a tablet, before the density suffix is considered.
    std::string texture(name.substr(0, name.find(".png")));
    if (framework().device().is_tablet)
        texture += "_ipad";
    return hdpi_texture_name(texture);
}

research_missions_page::research_missions_page(research_page_host& host) : m_host(host) {}

void research_missions_page::set_visible_mission_hint(bool visible) const
{
    if (m_hint)
        m_hint.set_visible(visible);
}

// Null when no mechanic has been set, when the mechanic's configuration is missing, or when the
// mechanic is none of those handled here; the last case writes no log line. Callers must test the
// result.
const chain_config* research_missions_page::mechanics_config() const
{
    if (m_mechanic.empty()) {
        errlog("{}[get_mechanics_config] not have active competition", log_prefix);
        return nullptr;
    }
    if (m_mechanic == research_base_config::section || m_mechanic == "research_base") {
        const chain_config* config = get_research_base_config();
        if (!config)
            errlog("{}[get_mechanics_config] research_config is nil", log_prefix);
        return config;
    }
    if (m_mechanic == "spaceport") {
        const chain_config* config = get_spaceport_config();
        if (!config)
            errlog("{}[get_mechanics_config] spaceport_config is null", log_prefix);
        return config;
    }
    return nullptr;
}

widget research_missions_page::init_mission_page(std::string_view tag)
{
    const window dialog = m_host.dialog();
    if (!dialog) {
        errlog("{}[init_page] ERROR! dialog is nil !", log_prefix);
        return {};
    }
    additional_missions_manager* manager = m_host.get_add_mission_manager();
    // A null manager counts as no active competition. The page is still built then, but m_mechanic
    // stays empty, so build_line_list adds no lines and the mission cells keep the look of their
    // layout.
    const std::optional<competition_record> competition = manager ? manager->get_active_competition() : std::nullopt;
    if (competition &&
        (competition->active_mechanic == "research_base" || competition->active_mechanic == "spaceport")) {
        m_mechanic = competition->active_mechanic;
        // Lets fill_hint_rows offer the build and produce buttons; without it each row counts as
        // locked.
        m_has_utilities = true;
    } else {
        errlog("{}[load_utils_script] not have active competition", log_prefix);
    }

    // The page starts at the dialog's origin and has its size. The hint is a child of the dialog
    // instead, which is why place_hint has to add up the page, frame and cell offsets.
    m_page = dialog.create_child(page_layout, rectangle{0, 0, dialog.rect().width, dialog.rect().height});
    m_page.set_tag(tag);
    const widget types = m_page.find_child("types_frame");
    if (!types) {
        errlog("{}[init_page] expected types_frame component in dialog", log_prefix);
        return {};
    }
    // Has to follow the choice of the mechanic and precede the loop below, which makes one cell
    // for each entry of m_lines.
    build_line_list();
    // The y axis points up, so the cells are stacked by subtracting heights from the top. In a
    // frame 300 high with cells of 50, type1 stands at 250 and type2 at 200.
    double top = types.rect().height;
    for (int index = 1; index <= count_of(m_lines); ++index) {
        const widget cell = types.create_child("research_competition_dlg_type_cell");
        top -= cell.rect().height;
        cell.set_tag(fmt::format("type{}", index)).set_position({0, top});
        if (const std::optional<std::string>& icon = m_lines[index - 1].line_icon)
            cell.child("item_image").set_texture_name(*icon);
        // The action holds this and a copy of the index, so the page object must stay alive and at
        // the same address as long as the cells can be clicked.
        cell.child("item").set_action([this, index] { choose_line(index); });
    }

    const widget missions = m_page.find_child("missions_frame");
    if (!missions)
        return {};
    for (int number = 1; number <= mission_count; ++number) {
        const widget cell = missions.create_child("research_competition_dlg_type_mission");
        const vector2 size{cell.rect().width, cell.rect().height};
        // Two rows of three, filled from the left, with the upper row first. With cells of 100 by
        // 80 in a frame 200 high, mission 5 gets column 1 of the lower row: x = 100, y = 200 - 160
        // = 40.
        const int column = (number - 1) % 3;
        const bool upper = number <= 3;
        cell.set_tag(fmt::format("mission{}", number))
            .set_position(
                {column * size.x, upper ? missions.rect().height - size.y : missions.rect().height - 2 * size.y});
        cell.child("color_slot_frame").set_texture_name(get_device_texture_name(mission_frames[number - 1]));
        const widget count = cell.child("mission_rewards_count");
        // Groups the digits of the number that the layout itself carries; a caption that is not an
        // integer stays as it is.
        if (const std::optional<std::int64_t> shown = to_integer(count.caption()))
            count.set_caption(grouped(*shown));
        cell.child("item").set_action([this, number] { toggle_hint(number); });
    }
    const widget first = missions.child("mission1");
    // The distance from the icon's left edge to the count's left edge, as laid out. It must be
    // measured before choose_initial_line, because fill_mission_cells moves both widgets.
    m_reward_gap = first.child("mission_rewards_count").rect().x - first.child("reward_icon").rect().x;
    choose_initial_line();
    return m_page;
}

// When several configured lines carry the tag, the last one is returned. The pointer leads into
// the configuration, so it must not be kept beyond it.
const rocket_line* research_missions_page::find_rocket_line(std::string_view line_name) const
{
    const chain_config* config = mechanics_config();
    if (!config)
        return nullptr;
    const rocket_line* found = nullptr;
    for (const rocket_line& line : config->get_rocket_lines())
        if (line.quest_tag == line_name)
            found = &line;
    return found;
}

// Copies what the page needs from the manager into m_lines, so that later clicks on lines work
// from the page's own data. Without a configuration or a manager the list stays empty.
void research_missions_page::build_line_list()
{
    const chain_config* config = mechanics_config();
    additional_missions_manager* manager = m_host.get_add_mission_manager();
    if (!config || !manager)
        return;
    for (const name_line_info& info : manager->get_missions_info_by_name_line()) {
        mission_line line{.line_name = info.line_name};
        for (const mission_values& values : info.data.missions_vals) {
            line_mission mission{values.icon_name, values.mission_name, std::nullopt, {}};
            if (values.reward)
                mission.reward = std::pair(values.reward->reward_typename, values.reward->reward_quantity);
            for (const model_probabilities& probabilities : values.all_probabilities)
                mission.probabilities.push_back({probabilities.model_name, probabilities.prob_by_mode});
            line.data.push_back(std::move(mission));
        }
        // The icon of the first configured line of that tag.
        for (const rocket_line& rocket : config->get_rocket_lines())
            if (rocket.quest_tag == line.line_name && !line.line_icon)
                line.line_icon = rocket.icon_name;
        m_lines.push_back(std::move(line));
    }
}

void research_missions_page::choose_initial_line()
{
    int choice = 1;
    const chain_config* config = mechanics_config();
    for (int index = 1; config && index <= count_of(m_lines); ++index) {
        const mission_line& line = m_lines[index - 1];
        const rocket_line* rockets = find_rocket_line(line.line_name);
        if (line.data.empty() || !rockets || rockets->get_rockets().empty() || line.data.front().probabilities.empty())
            break;
        const std::string& first_rocket = rockets->get_rockets().front();
        const object_info* info = find_info(first_rocket);
        const std::string model = info ? info->facet<chain_rocket_info>().model : "";
        const rocket_config* rocket = config->get_rocket(first_rocket);
        if (!model.empty() && model == line.data.front().probabilities.front().model_name && rocket &&
            quests_processor().find_object_on_field_by_quest_tag(rocket->prototype_tag))
            choice = index;
    }
    choose_line(choice);
}

// An index outside the list or above max_lines changes nothing except that the hint closes.
void research_missions_page::choose_line(int index)
{
    // The hint describes a mission of the line chosen before, so it must not stay open over the
    // new line's missions.
    set_visible_mission_hint(false);
    if (index < 1 || index > count_of(m_lines) || index > max_lines)
        return;
    for (int each = 1; each <= count_of(m_lines); ++each) {
        const widget cell = m_page.find_child(fmt::format("type{}", each));
        // The chosen line shows its active picture in place of the clickable item, so it can't be
        // clicked again until another line is chosen.
        cell.find_child("active_item").set_visible(each == index);
        cell.find_child("item").set_visible(each != index);
    }
    m_active_line = index;
    fill_mission_cells();
}

void research_missions_page::fill_mission_cells() const
{
    if (m_active_line < 1 || m_active_line > count_of(m_lines))
        return;
    const std::vector<line_mission>& missions = m_lines[m_active_line - 1].data;
    for (int number = 1; number <= std::min(count_of(missions), mission_count); ++number) {
        const widget cell = m_page.find_child(fmt::format("mission{}", number));
        const widget icon = cell.find_child("mission_item_icon");
        const widget name = cell.find_child("mission_name");
        const widget reward_icon = cell.find_child("reward_icon");
        const widget count = cell.find_child("mission_rewards_count");
        const widget background = cell.find_child("reward_background");
        // A cell that lacks one of these widgets ends the whole filling, not just its own.
        if (!icon || !name || !reward_icon || !count || !background)
            return;
        const line_mission& mission = missions[number - 1];
        icon.set_texture_name(get_device_texture_name(mission.icon_name));
        name.set_caption(framework().strings().load(mission.mission_name, "Mission name"));
        if (!mission.reward)
            continue;
        count.set_caption(grouped(mission.reward->second));
        if (const object_info* info = find_reward_info(mission.reward->first))
            reward_icon.set_texture_name(hdpi_texture_name(info->facet<reward_micro_image>().micro_image_path));
        // Centres the icon and the count on the background as one block, since the caption's width
        // changes with the number. With a gap of 30, a caption 50 wide and a background from 10 to
        // 110, the centre is 60 and the block is 80 wide: the icon goes to 20 and the count to 50,
        // ending at 100.
        const double width = m_reward_gap + count.width_of_caption();
        const double centre = background.rect().x + background.rect().width / 2;
        reward_icon.set_position({centre - width / 2, reward_icon.rect().y});
        count.set_position({centre - width / 2 + m_reward_gap, count.rect().y});
    }
}

void research_missions_page::toggle_hint(int mission)
{
    // The visibility test is needed because m_hint_mission keeps its value after the hint closes;
    // without it, a second click on the same mission could not open the hint again.
    if (m_hint && m_hint.visible() && m_hint_mission == mission)
        return set_visible_mission_hint(false);
    open_hint(mission);
}

// Runs once, at the first opening. The rows are stacked downwards like the line cells, and each
// button starts with an empty action until set_row_state gives it a target.
void research_missions_page::build_hint()
{
    const window dialog = m_host.dialog();
    m_hint = dialog.create_child("research_competition_dlg_hint_mission");
    m_hint.set_tag("mission_hint");
    const widget rows = m_hint.child("hint_rows");
    double top = rows.rect().height;
    for (int row = 1; row <= hint_rows; ++row) {
        const widget cell = rows.create_child("research_competition_dlg_hint_mission_cell");
        top -= cell.rect().height;
        cell.set_tag(fmt::format("hint_cell_{}", row)).set_position({0, top});
        cell.child("unavailable_lbl").set_caption(tr("*ResearchCompetitionUnavailable", "Unavailable"));
        for (const std::string_view button : {"goto_btn", "build_btn", "produce_btn"})
            cell.child(button).set_action([] {});
    }
    dialog.find_child("hint_bevel_click").set_action([this] { set_visible_mission_hint(false); });
}

// Clicks on a cell for which the line has no mission are ignored. The clover state is read afresh
// at each opening, so the picture, chances and colours follow it only when the hint is opened.
void research_missions_page::open_hint(int mission)
{
    if (m_active_line < 1 || m_active_line > count_of(m_lines) || mission > count_of(m_lines[m_active_line - 1].data))
        return;
    if (!m_hint)
        build_hint();
    m_hint.show();
    additional_missions_manager* manager = m_host.get_add_mission_manager();
    const bool is_clover_active = manager && manager->is_clover_active();
    m_hint.child("hint_clover_image")
        .set_texture_name(ui_utils::get_texture_name(is_clover_active ? "active_clover_btn" : "locked_clover_btn"));
    const line_mission& shown = m_lines[m_active_line - 1].data[mission - 1];
    // When the hint lacks one of its header widgets, the rows are left alone, but the hint is
    // still placed and remembered.
    if (fill_hint_mission(shown))
        fill_hint_rows(shown, mission);
    place_hint(mission);
    m_hint_mission = mission;
}

// Checks the widgets before changing any of them, so false means that nothing was filled.
bool research_missions_page::fill_hint_mission(const line_mission& mission) const
{
    const widget image = m_hint.find_child("mission_image");
    const widget name = m_hint.find_child("mission_name");
    const widget reward_name = m_hint.find_child("reward_name");
    const widget reward_image = m_hint.find_child("reward_image");
    const widget count = m_hint.find_child("multi_count");
    if (!image || !name || !reward_name || !reward_image || !count)
        return false;
    image.set_texture_name(get_device_texture_name(mission.icon_name));
    name.set_caption(framework().strings().load(mission.mission_name, "Mission name"));
    if (mission.reward) {
        count.set_caption("x" + grouped(mission.reward->second));
        if (const object_info* info = find_reward_info(mission.reward->first)) {
            reward_image.set_texture_name(info->shop_image_path);
            reward_name.set_caption(info->description);
        }
        // Coins have a background of their own; exactly one of the two is visible for a mission
        // with a reward.
        const bool is_coins = mission.reward->first == "coins";
        m_hint.find_child("reward_background").set_visible(!is_coins);
        m_hint.find_child("reward_coins_background").set_visible(is_coins);
    }
    return true;
}

// Collects a row for each pair of a line's model and a mission's chance with the same name,
// provided that a rocket of the line has that model. The rows are then written into the reused
// cells. If no row has its prototype on the field, the first row leads to the mission building and
// the others show as unavailable.
void research_missions_page::fill_hint_rows(const line_mission& mission, int /*mission_number*/)
{
    additional_missions_manager* manager = m_host.get_add_mission_manager();
    const bool is_clover_active = manager && manager->is_clover_active();
    const mission_line& line = m_lines[m_active_line - 1];
    const rocket_line* rockets = find_rocket_line(line.line_name);
    const chain_config* config = mechanics_config();
    if (!config)
        return;
    std::vector<hint_row> rows;
    bool is_unlocked = false;
    const auto* models = manager ? find_in(manager->get_models_info_by_name_line(), line.line_name) : nullptr;
    for (const name_line_model& model : models&& rockets ? *models : std::vector<name_line_model>()) {
        for (const mission_chance& chance : mission.probabilities) {
            if (model.model_name.empty() || chance.model_name != model.model_name)
                continue;
            const auto machine = std::ranges::find_if(rockets->get_rockets(), [&](const std::string& rocket) {
                const object_info* info = find_info(rocket);
                return info && info->facet<chain_rocket_info>().model == model.model_name;
            });
            if (machine == rockets->get_rockets().end())
                continue;
            hint_row row{.picture = get_device_texture_name(model.icon_name)};
            // The mode follows the clover; a mode that is absent from the map counts as a chance
            // of 0.
            const double* value = find_in(chance.prob_by_mode, is_clover_active ? "with_bonus" : "default");
            row.chance = value ? *value : 0;
            const rocket_config* rocket = config->get_rocket(*machine);
            const game_object* prototype =
                rocket ? quests_processor().find_object_on_field_by_quest_tag(rocket->prototype_tag) : nullptr;
            if (prototype && m_has_utilities) {
                // One prototype found on the field is enough to switch the whole hint from the
                // go-to form to the per-model form.
                is_unlocked = true;
                // A prototype that still requires build sites is itself the target, shown with the
                // build button. Otherwise the row leads to a factory of the line, shown with the
                // produce button.
                if (spaceport::is_require_buildsites(*prototype))
                    row = {row.picture, row.chance, model_status::unlock, rocket->prototype_tag};
                else
                    row = {row.picture, row.chance, model_status::build, first_factory_tag(line.line_name)};
            }
            rows.push_back(std::move(row));
        }
    }

    for (int index = 1; index <= std::min(count_of(rows), hint_rows); ++index) {
        const widget cell = m_hint.find_child(fmt::format("hint_cell_{}", index));
        const widget percent = cell.find_child("percent");
        if (!percent)
            break;
        const hint_row& row = rows[index - 1];
        percent.set_caption(percent_text(row.chance))
            .set_border_color(is_clover_active ? clover_outline : normal_outline)
            .set_color(is_clover_active ? clover_text : normal_text);
        // The status names and the button names are shifted: unlock shows the build button, and
        // build shows the produce button.
        if (is_unlocked)
            set_row_state(index,
                row.status == model_status::unlock      ? row_state::build
                    : row.status == model_status::build ? row_state::produce
                                                        : row_state::unavailable,
                row.target, mission.probabilities.size());
        // Either type_icon or type_icon_colored is visible, depending on the status; the grey icon
        // gets the picture in both cases.
        cell.child("type_icon").set_texture_name(row.picture).set_visible(row.status != model_status::unavailable);
        cell.child("type_icon_grey").set_texture_name(row.picture);
        cell.child("type_icon_colored").set_visible(row.status == model_status::unavailable);
    }
    if (!rows.empty() && !is_unlocked) {
        set_row_state(1, row_state::go_to, config->mission_building, mission.probabilities.size());
        for (int index = 2; index <= std::min(count_of(rows), hint_rows); ++index)
            set_row_state(index, row_state::unavailable, "", mission.probabilities.size());
    }
    // Hides the cells beyond the rows, which could still show the contents of an earlier opening.
    // With two rows, cells 3 to 6 disappear.
    for (int index = 1; index <= hint_rows; ++index)
        m_hint.find_child(fmt::format("hint_cell_{}", index)).set_visible(index <= count_of(rows));
}

// Leaves exactly one of the four state widgets visible. A row beyond the mission's number of
// chances is only logged and its cell stays unchanged.
void research_missions_page::set_row_state(
    int row, row_state state, const std::string& target, std::size_t model_count) const
{
    if (row < 1 || row > static_cast<int>(model_count))
        return errlog("{}[update_hint_mission_cell_view] this line not supported model with index model_idx ({})",
            log_prefix, row);
    const widget cell = m_hint.find_child(fmt::format("hint_cell_{}", row));
    // In the order of the row_state enumerators, since the state's value is the index.
    constexpr std::array<std::string_view, 4> state_widgets{"unavailable_lbl", "build_btn", "produce_btn", "goto_btn"};
    for (const std::string_view each : state_widgets)
        cell.child(each).hide();
    const widget shown = cell.child(state_widgets[static_cast<std::size_t>(state)]).show();
    // The target is captured by value because the row it comes from is local to fill_hint_rows,
    // while the button is clicked later.
    if (!target.empty() && state != row_state::unavailable)
        shown.set_action([target] { go_to(target); });
}

// Converts the cell's position to dialog coordinates and sets the hint beside it. For an upper
// cell the top edges line up and the hint extends down; for a lower cell the bottom edges line up
// and it extends up. With a cell at y = 300 and 80 high and a hint 200 high, an upper corner gives
// 300 + 80 - 200 = 180.
void research_missions_page::place_hint(int mission) const
{
    const widget cell = m_page.find_child(fmt::format("mission{}", mission));
    const corner at = hint_corners[static_cast<std::size_t>(mission - 1)];
    const bool is_left = at == corner::left_up || at == corner::left_down;
    const bool is_up = at == corner::left_up || at == corner::right_up;
    const rectangle place = cell.rect();
    const widget frame = cell.get_parent();
    const double cell_x = frame.rect().x + m_page.rect().x + place.x;
    const double cell_y = frame.rect().y + m_page.rect().y + place.y;
    const double x = is_left ? cell_x - m_hint.rect().width : cell_x + place.width;
    // The nose of an upper corner points at the cell's top, that of a lower corner at its bottom.
    const double y = is_up ? cell_y + place.height - m_hint.rect().height : cell_y;
    m_hint.set_position({x, y});
    for (std::size_t index = 0; index < noses.size(); ++index)
        m_hint.child(noses[index]).set_visible(index == static_cast<std::size_t>(at));
}

// Takes the first factory, in configuration order, that belongs to the line's buildings and has
// entries, and returns the tag of its first entry. An empty result makes set_row_state show the
// button without giving it a target.
std::string research_missions_page::first_factory_tag(std::string_view line_name) const
{
    const chain_config* config = mechanics_config();
    const rocket_line* rockets = find_rocket_line(line_name);
    if (!config || !rockets)
        return "";
    for (const auto& [tag, factory] : config->get_factories())
        if (contains(rockets->get_buildings(), tag) && !factory.get_entries().empty())
            return factory.get_entries().front().get_factory_tag();
    return "";
}

} // namespace city::competitions::research
