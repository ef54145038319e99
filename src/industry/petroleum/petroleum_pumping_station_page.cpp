#include "industry/petroleum/petroleum_pumping_station_page.h"

#include "core/string_extensions.h"
#include "core/ui_dialogs.h"
#include "core/ui_utils.h"
#include "engine/commands/command_processor.h"
#include "engine/engine.h"
#include "engine/events.h"
#include "engine/industry/petroleum.h"
#include "engine/log.h"
#include "engine/model/game.h"
#include "engine/model/misc_functions.h"
#include "engine/model/object_factory.h"
#include "engine/model/rooms_api.h"
#include "engine/platform/device.h"
#include "engine/platform/strings.h"
#include "engine/quests/quests_processor.h"
#include "engine/quests/tutorial.h"
#include "engine/ui/animation.h"
#include "engine/ui/dialogs.h"
#include "industry/petroleum/petroleum_api.h"
#include "industry/petroleum/petroleum_dialogs.h"
#include "industry/petroleum/petroleum_pump_cmds.h"
#include "industry/petroleum/petroleum_sounds_pump.h"
#include "ui_common/price_labels.h"

#include <cmath>
#include <optional>
#include <utility>

namespace city::industry {
namespace {

constexpr std::string_view warehouse_source = "oil_res";
constexpr std::string_view reserve_source = "drill_oil_res";
constexpr amount tutorial_portion = 9;
constexpr double dimmed_alpha = 0.7;
constexpr int most_divisions = 27;
constexpr int divisions_per_unit = 4;
constexpr double phone_bar_height = 194;
constexpr double tablet_bar_height = 303;
constexpr millis refresh_interval = 500;
constexpr millis repeat_delay_default = 100;
constexpr millis repeat_delay_wstore = 300;
constexpr int scale_marks = 6;

double seconds_left(millis process_end)
{
    return to_seconds(game().time_left(process_end));
}

void set_image(const widget& image, std::string_view path)
{
    image.set_image_name(path).set_ready_progress_as_indicator();
}

/// The widget under its first tag, or under the one that the page gave it later.
widget find_retagged(const widget& parent, std::string_view first, std::string_view later)
{
    const widget found = parent.find_child(first);
    return found ? found : parent.find_child(later);
}

/// The oil that a page had chosen, and the fill animation that it played, when its window rebuilt it for another stage
/// of the station: an upgrade, or the refusal that takes one back. The window's next page for that station goes on
/// with them.
struct handed_choice {
    widget window;
    object_id station = 0;
    std::vector<std::pair<std::string, amount>> chosen;
    /// A fill animation that plays on: the oil that it shows, when it ends and the force price that the player took.
    amount fill_units = 0;
    millis fill_ends = 0;
    amount force_price = 0;
    /// The tutorial's Start that the animation shows, or the starts counted when its Force was tapped.
    std::shared_ptr<petroleum_pumping_station_page::tutorial_start> tutorial_start;
    std::int64_t forced_starts = 0;
};

std::optional<handed_choice>& handed_over()
{
    static std::optional<handed_choice> kept;
    return kept;
}

} // namespace

/// The tutorial hears that the fill animation is complete once the put that Start sent holds: a refused put leaves the
/// tutorial as if Start had never been tapped. It outlives the page, which closes as the animation ends.
struct petroleum_pumping_station_page::tutorial_start {
    bool is_animated = false;
    bool is_held = false;

    void tell_when_both()
    {
        if (is_animated && is_held)
            tutorial().fire_event("progress_animation:complete", 1);
    }
};

void petroleum_pumping_station_page::on_init_page()
{
    load_content("petroleum_pumping_station_page");
    if (const metro_style_window frame = parent_widget()) {
        frame.find_child("metro_style_balance_widget").hide();
        frame.find_child("you_have_label").hide();
    }
    m_orange_rest = find_child("oil_volume_orange").rect().y;
    m_green_rest = find_child("oil_volume_green").rect().y;
    if (const game_object* station = get_object())
        m_built_stage = &station->info();
    m_stepped_at = game().get_server_time_msec();
    update_page();
    m_is_animating = false;
    // A pumping that a refusal takes back shows the choice again at once, not at the next refresh.
    framework().notify_center().subscribe(life(), [this](const notification& event) {
        if (!event.is(events::country_state_changed))
            return;
        // What moves on with the pumping's time is drawn as of the last timer step, as a game without the change shows
        // it.
        if (game_object* station = get_object(); station && take_picture() != m_drawn)
            refresh(*station, m_stepped_at);
    });
    m_repeat_delay = framework().device().platform_name == "wstore" ? repeat_delay_wstore : repeat_delay_default;
    choose_handed_over();
}

void petroleum_pumping_station_page::on_timer(millis tick)
{
    if (tick > m_next_refresh) {
        m_next_refresh = tick + refresh_interval;
        if (game_object* station = get_object())
            refresh(*station, game().get_server_time_msec());
    }
    m_buttons.update(tick);
}

void petroleum_pumping_station_page::on_destroy()
{
    // Closing the window during the fill animation sends no force.
    find_child("oil_orange_progress").cancel_animation();
    hand_over_choice();
}

void petroleum_pumping_station_page::hand_over_choice() const
{
    // The window rebuilds its page when the station's stage changes; what the player chose does not go with the stage.
    const game_object* station = get_object();
    if (!station || &station->info() == m_built_stage || (m_common_choosen_oil == 0 && !m_is_animating))
        return;
    handed_choice handed{.window = parent_widget(), .station = station->id()};
    for (const oil_source_choice& choice : m_vector_oil_source_data)
        if (choice.choosen > 0)
            handed.chosen.emplace_back(choice.type_res, choice.choosen);
    if (m_is_animating) {
        handed.fill_units = m_fill_units;
        handed.fill_ends = m_fill_ends;
        handed.force_price = m_force_price;
        handed.tutorial_start = m_tutorial_start;
        handed.forced_starts = m_forced_starts;
    }
    handed_over() = std::move(handed);
}

void petroleum_pumping_station_page::choose_handed_over()
{
    std::optional<handed_choice> handed = std::exchange(handed_over(), std::nullopt);
    const game_object* station = get_object();
    if (!handed || !station || handed->window != parent_widget() || handed->station != station->id())
        return;
    if (handed->fill_ends > 0) {
        m_force_price = handed->force_price;
        m_tutorial_start = std::move(handed->tutorial_start);
        m_forced_starts = handed->forced_starts;
        return oil_storage_animation(
            handed->fill_units, std::max<millis>(handed->fill_ends - game().get_server_time_msec(), 0));
    }
    if (station->object_state == object_state_standby)
        for (const auto& [source, count] : handed->chosen)
            m_buttons.choose(source, count);
}

petroleum_pumping_station_page::drawn_records petroleum_pumping_station_page::take_picture() const
{
    drawn_records picture;
    const game_object* station = get_object();
    if (!station)
        return picture;
    const auto* pumping = station->facet<pumping_state>();
    picture.state = station->object_state;
    if (station->object_state == object_state_working)
        picture.ends_at = game().get_server_time_msec() + game().time_left(station->process_end);
    picture.oil_count = pumping ? pumping->oil_count : 0;
    picture.stored = stored_oil();
    picture.capacity = storage_capacity();
    for (std::string_view source : {warehouse_source, reserve_source}) {
        const source_reading reading = get_quantity_resources(source);
        picture.sources.push_back(reading.exists ? reading.quantity : -1);
    }
    picture.starts = pumpings_started(station->id());
    picture.forces = pumpings_forced(station->id());
    picture.stage = &station->info();
    picture.throughput = get_pumping_throughput(*station);
    petroleum_stages stages;
    stages.get_petrolium_station_pipeline_stage(*station);
    picture.pipeline_stage = stages.low_pipeline_stage;
    return picture;
}

void petroleum_pumping_station_page::refresh(const game_object& station, millis moment)
{
    if (m_is_animating)
        return;
    m_stepped_at = moment;
    refresh_pumping(station);
    m_drawn = take_picture();
}

void petroleum_pumping_station_page::refresh_pumping(const game_object& station)
{
    const auto* pumping = station.facet<pumping_state>();
    if (pumpings_forced(station.id()) < m_built_forces) {
        // The force that ended the pumping that the view was built after has been taken back: the pumping runs again,
        // unless its start was taken back with it.
        m_pumping_seen = false;
        update_page_keeping(chosen_again(station, false));
    }
    if (station.process_end > 0 && pumping && station.object_state == object_state_working && !m_built_working) {
        // A pumping that started while the view stood by, sent from elsewhere than its Start: the view takes its form.
        // What the player had chosen is kept for when that pumping is taken back, unless an earlier pumping's refusal
        // is still to give back a choice and there is none now.
        if (m_common_choosen_oil > 0 || m_chosen_before_pumping.empty()) {
            m_chosen_before_pumping = m_vector_oil_source_data;
            m_chosen_at_starts = m_built_starts;
        }
        update_page();
    }
    if (station.process_end > 0 && pumping) {
        m_pumping_seen = true;
        m_seen_starts = pumpings_started(station.id());
        if (const widget cell = find_child("info_cell_timer"))
            cell.find_child("time_oil_delivery").set_time(seconds_left(station.process_end));
        update_force_label(station);
        const amount pumped = pumping->pumped_at(station, m_stepped_at);
        find_child("oil_delivered_quantity").set_caption(fmt::format("{}/{}", pumped, pumping->oil_count));
        setting_oil_storage(
            find_child("oil_orange_progress"), find_child("oil_volume_orange"), m_orange_rest, stored_oil() + pumped);
        find_child("current_oil_volume").set_caption(to_text(stored_oil() + pumped));
    } else if (station.process_end <= 0 && m_pumping_seen) {
        // A pumping taken back leaves the view as the player left it, his choice too, whenever the refusal comes. One
        // that has ended, in its time or forced, brings a new choice; in the tutorial it leaves the view as it stands.
        // In the tutorial, a pumping from elsewhere that turned the view gives it back as the player left it too.
        const bool is_taken_back = pumpings_started(station.id()) < m_seen_starts;
        const bool gives_choice_back = is_tutorial_mode() && !m_chosen_before_pumping.empty();
        if (!is_taken_back && is_tutorial_mode() && !gives_choice_back)
            return;
        m_pumping_seen = false;
        update_page_keeping(is_taken_back || gives_choice_back ? chosen_again(station, gives_choice_back)
                                                               : std::vector<oil_source_choice>{});
    } else if (station.process_end <= 0 && pumpings_started(station.id()) < m_built_starts) {
        // A pumping that had ended when the view was built, here or before the page opened, and was taken back since:
        // its oil is in its sources again, and not in the storage.
        update_page_keeping(chosen_again(station, false));
    } else if (station.object_state == object_state_standby && pumpings_started(station.id()) > m_built_starts) {
        // A pumping started since the view was built that ended before the page saw it at work (one too short to run
        // for a whole second ends as it starts): its oil has left its sources for the storage. The player's choice
        // stays as far as the sources and the storage still hold it, in the tutorial too, where the tutorial has
        // already heard of the units that + added.
        update_page_keeping(m_vector_oil_source_data);
    } else if (station.object_state == object_state_standby && m_drawn.state == object_state_standby &&
        standby_records_changed()) {
        // Its sources, the storage or the pipeline have changed under the choice, by another command, its refusal or
        // from outside: the view follows them, and the choice stays as far as they hold it.
        update_page_keeping(m_vector_oil_source_data);
    }
}

std::vector<oil_source_choice> petroleum_pumping_station_page::chosen_again(const game_object& station, bool has_ended)
{
    const bool is_taken_back = pumpings_started(station.id()) <= m_chosen_at_starts;
    if (m_chosen_before_pumping.empty() || m_common_choosen_oil > 0 || !(is_taken_back || has_ended))
        return m_vector_oil_source_data;
    return std::exchange(m_chosen_before_pumping, {});
}

bool petroleum_pumping_station_page::standby_records_changed() const
{
    const drawn_records now = take_picture();
    return now.sources != m_drawn.sources || now.stored != m_drawn.stored || now.capacity != m_drawn.capacity ||
        now.throughput != m_drawn.throughput || now.pipeline_stage != m_drawn.pipeline_stage;
}

void petroleum_pumping_station_page::update_page_keeping(std::vector<oil_source_choice> chosen)
{
    update_page();
    // A view of a pumping at work offers no choice.
    if (const game_object* station = get_object(); !station || station->object_state != object_state_standby)
        return;
    for (const oil_source_choice& choice : chosen)
        if (choice.choosen > 0)
            m_buttons.choose(choice.type_res, choice.choosen);
}

void petroleum_pumping_station_page::update_page()
{
    game_object* station = get_object();
    if (!station)
        return warnlog("[petroleum_pumping_station_page] the station has left the field");

    m_built_starts = pumpings_started(station->id());
    m_built_forces = pumpings_forced(station->id());
    m_built_working = station->object_state == object_state_working;
    m_vector_oil_source_data.clear();
    m_common_choosen_oil = 0;
    m_number_throughput = 0;
    create_oil_source(warehouse_source, "cell_item_0",
        tr("*CityResourceWarehouseIndustrialCentrer", "Resource warehouse industrial centrer"));
    create_oil_source(reserve_source, "cell_item_1", tr("*CityReserveOilStorage", "Reserve oil storage"));

    find_child("oil_storage_caption").set_caption(tr("*CityOilStorage", "Oil storage"));
    const object_info* oil = find_info(warehouse_source);
    set_image(find_child("oil_icon"), oil ? oil->image_path : "");
    find_child("not_exists_item_label").set_caption(tr("*CityOilChooseNeedQuantityOil", "CHOOSE NEED QUANTITY OIL"));

    const amount stored = stored_oil();
    setting_oil_storage(find_child("oil_orange_progress"), find_child("oil_volume_orange"), m_orange_rest, stored);
    setting_oil_storage(find_child("oil_green_progress"), find_child("oil_volume_green"), m_green_rest, stored);
    find_child("current_oil_volume").set_caption(to_text(stored));
    find_child("choose_item_info").hide();

    const object_id id = station->id();
    find_child("petroleum_pump_up_btn").set_action([id] {
        show_dialog(pumping_up_dlg_name, petroleum_pumping_up_params{id});
    });

    if (station->object_state == object_state_standby)
        show_standby(*station);
    else if (station->object_state == object_state_working)
        show_working(*station);
    update_plus_images();
    fill_scale();
    m_drawn = take_picture();
}

void petroleum_pumping_station_page::show_standby(game_object& station)
{
    find_child("oil_volume_green").hide();
    find_child("oil_quantity_caption").set_caption(tr("*CityOilQuantity", "Oil quantity"));
    find_child("time_oil_delivery_caption").set_caption(tr("*CityOilTimePumping", "Time oil delivery"));

    m_number_throughput = get_pumping_throughput(station);
    const widget start = find_child("start_button");
    start.find_child("start_button_label").set_caption(tr("*CityOilStartContract", "Start"));
    start.set_action([this] { pump_button_action(); });
    if (m_number_throughput == 0)
        start.set_active(false);

    petroleum_stages stages;
    stages.get_petrolium_station_pipeline_stage(station);
    const widget plain = find_child("info_cell_timer");
    const widget with_button = find_child("info_cell_timer_with_btn");
    plain.set_visible(stages.is_complete());
    with_button.set_visible(!stages.is_complete());
    const widget shown = stages.is_complete() ? plain : with_button;
    find_retagged(shown, "time_oil_delivery", "setting_time_oil_delivery").set_tag("setting_time_oil_delivery");
    setting_timer();
    find_child("not_choose_item_info").show();
}

void petroleum_pumping_station_page::show_working(game_object& station)
{
    const auto* pumping = station.facet<pumping_state>();
    find_child("oil_volume_green").show();
    find_child("oil_quantity_caption").set_caption(tr("*CityOilPumpedOil", "Pumped oil"));
    find_child("time_oil_delivery_caption").set_caption(tr("*CityOilTimePumpingLeft", "Time pumping left"));
    if (pumping)
        find_child("oil_delivered_quantity")
            .set_caption(fmt::format("{}/{}", pumping->pumped_at(station, m_stepped_at), pumping->oil_count));
    find_child("choose_item_info").show();
    find_child("not_choose_item_info").hide();

    find_child("start_button").set_action([this] { press_force(); });
    update_force_label(station);

    find_child("info_cell_timer_with_btn").hide();
    if (const widget cell = find_child("info_cell_timer").show())
        cell.find_child("time_oil_delivery").set_time(seconds_left(station.process_end));
    if (station.process_end > 0 && pumping)
        setting_oil_storage(find_child("oil_green_progress"), find_child("oil_volume_green"), m_green_rest,
            stored_oil() + pumping->oil_count);
}

void petroleum_pumping_station_page::update_plus_images()
{
    const std::string normal = ui_utils::get_texture_name("button_green_normal");
    const std::string gray = ui_utils::get_texture_name("button_gray_normal");
    const auto plus_image = [this](std::string_view source) {
        return find_child(fmt::format("image_plus_btn_{}", source));
    };
    const auto background = [this](std::string_view source) { return find_child(fmt::format("cell_bg_{}", source)); };
    for (std::string_view source : {warehouse_source, reserve_source}) {
        plus_image(source).set_image_name(normal);
        background(source).set_alpha(1.0);
    }
    for (std::string_view source : {warehouse_source, reserve_source}) {
        if (m_number_throughput == 0) {
            plus_image(source).set_image_name(gray);
            background(source).set_alpha(dimmed_alpha);
        }
        if (free_storage() == 0)
            plus_image(source).set_image_name(gray);
        if (const oil_source_choice* choice = find_choice(source); choice && choice->current == 0) {
            plus_image(source).set_image_name(gray);
            background(source).set_alpha(dimmed_alpha);
        }
    }
}

void petroleum_pumping_station_page::fill_scale()
{
    const amount capacity = storage_capacity();
    find_child("oil_value_0_mark").set_caption("0");
    find_child(fmt::format("oil_value_{}_mark", scale_marks)).set_caption(to_text(capacity));
    double sum = 0;
    for (int mark = 1; mark < scale_marks; ++mark) {
        sum += static_cast<double>(capacity) / scale_marks;
        find_child(fmt::format("oil_value_{}_mark", mark)).set_caption(to_text(std::floor(sum)));
    }
}

void petroleum_pumping_station_page::create_oil_source(
    std::string_view source, std::string_view placeholder, std::string_view caption)
{
    const widget bevel = child("bevel");
    if (!bevel)
        return;
    const std::string cell_tag = fmt::format("{}_item_cell", source);
    widget cell = find_child(cell_tag);
    if (!cell) {
        const widget place = find_child(placeholder);
        const rectangle rect = place ? place.rect() : rectangle{};
        cell = bevel.create_child("petroleum_pumping_station_item_cell", rect);
        cell.set_rect(rect).set_tag(cell_tag);
    }
    cell.find_child("cell_caption").set_caption(caption);
    const object_info* oil = find_info(warehouse_source);
    set_image(cell.find_child("oil_image_item"), oil ? oil->image_path : "");

    const source_reading reading = get_quantity_resources(source);
    fill_oil_source(cell, reading, source);
    m_vector_oil_source_data.push_back({reading.quantity, reading.quantity, 0, std::string(source)});
}

petroleum_pumping_station_page::source_reading petroleum_pumping_station_page::get_quantity_resources(
    std::string_view source) const
{
    source_reading reading;
    if (source == reserve_source) {
        const game_object* drilling = quests_processor().find_object_on_field_by_quest_tag("drilling_station");
        reading.exists = drilling && drilling->info().type_name != "drilling_station_place";
    } else {
        const auto rooms = framework().rooms_api().get_rooms_info();
        if (static_cast<std::size_t>(vorn_city_mining_industry_room_id) < rooms.size()) {
            const vorn_room_state state = rooms[vorn_city_mining_industry_room_id].state;
            reading.exists = state != vorn_room_state_not_opened && state != vorn_room_state_not_supported;
        }
    }
    const object_info* storage = find_info(pump_resource());
    if (storage &&
        std::ranges::find(storage->facet<pumping_info>().pump_sources, source) !=
            storage->facet<pumping_info>().pump_sources.end())
        reading.quantity = game().get_resource(source);
    return reading;
}

void petroleum_pumping_station_page::fill_oil_source(
    const widget& cell, const source_reading& reading, std::string_view source)
{
    cell.find_child("big_button_minus").hide();
    const widget plus = find_retagged(cell, "big_button_plus", fmt::format("big_button_plus_{}", source))
                            .set_tag(fmt::format("big_button_plus_{}", source));
    find_retagged(cell, "cell_bg", fmt::format("cell_bg_{}", source)).set_tag(fmt::format("cell_bg_{}", source));

    const widget missing = cell.find_child("not_exists_item");
    const widget with_button = cell.find_child("exists_item_quantity_with_btn");
    const widget plain = cell.find_child("exists_item_quantity");
    if (!reading.exists) {
        missing.show();
        with_button.hide();
        plain.hide();
        plus.hide();
        const widget build = missing.find_child("build_button");
        build.find_child("btn_label").set_caption(tr("*CityOilBtnBuild", "Build"));
        if (source == reserve_source) {
            build.set_action([] {
                if (const game_object* drilling =
                        quests_processor().find_object_on_field_by_quest_tag("drilling_station"))
                    focus_object(*drilling);
            });
        } else {
            build.set_action(
                [] { framework().dialogs().show_map_dialog_with_highlight(vorn_city_mining_industry_room_id, 0); });
        }
        return;
    }

    missing.hide();
    const game_object* station = get_object();
    if (station && station->object_state == object_state_working) {
        with_button.hide();
        plain.show().find_child("curent_capacity_label").set_caption(to_text(reading.quantity));
        plus.hide();
        return;
    }
    with_button.show().find_child("curent_capacity_label").set_caption(fmt::format("0/{}", reading.quantity));
    plain.hide();
    const std::string name(source);
    plus.show().set_touch_action([this, name] { m_buttons.press_plus(name); }).set_release_action([this] {
        m_buttons.release_plus();
    });
    find_retagged(cell, "image_plus_btn", "image_plus_btn_" + name).set_tag("image_plus_btn_" + name);
    cell.find_child("big_button_minus")
        .set_touch_action([this, name] { m_buttons.press_minus(name); })
        .set_release_action([this] { m_buttons.release_minus(); });
    find_retagged(cell, "image_minus_btn", "image_minus_btn_" + name).set_tag("image_minus_btn_" + name);
}

void petroleum_pumping_station_page::pump_button_action()
{
    game_object* station = get_object();
    // Nothing chosen is nothing to pump: no command, no events, and the window stays.
    if (!station || m_common_choosen_oil == 0)
        return;
    find_child("start_button").set_active(false);
    const oil_source_choice* warehouse = find_choice(warehouse_source);
    const oil_source_choice* reserve = find_choice(reserve_source);
    vorn_command command = create_petroleum_start_pump_cmd(station->id(), to_text(m_number_throughput),
        make_pump_data(reserve ? reserve->choosen : 0, warehouse ? warehouse->choosen : 0));
    const bool is_tutorial = is_tutorial_mode();
    if (is_tutorial) {
        m_tutorial_start = std::make_shared<tutorial_start>();
        command.append_complete_callback([start = m_tutorial_start] {
            start->is_held = true;
            start->tell_when_both();
        });
    }
    schedule(std::move(command));

    if (is_tutorial)
        oil_storage_animation(tutorial_portion);
    else
        parent_widget().delay_destroy_dialog();
    petroleum_play_pump();
}

void petroleum_pumping_station_page::press_force()
{
    const game_object* station = get_object();
    const auto* pumping = station ? station->facet<pumping_state>() : nullptr;
    if (!pumping)
        return;
    const amount units = pumping->oil_count - pumping->pumped_by_now(*station);
    m_force_price = force_pump_cost(*station);
    m_forced_starts = pumpings_started(station->id());
    // The answer goes to the page that the window shows then: a change of the station's stage rebuilds it.
    const widget window = parent_widget();
    ui_utils::show_buy_at_shown_price(
        m_force_price, [id = station->id()] { return force_pump_cost_of(id); },
        [window, units, price = m_force_price, starts = m_forced_starts] {
            if (petroleum_pumping_station_page* shown = shown_in(window)) {
                shown->m_force_price = price;
                shown->m_forced_starts = starts;
                shown->oil_storage_animation(units);
            }
        },
        [window] {
            if (petroleum_pumping_station_page* shown = shown_in(window))
                shown->update_page();
        },
        station->info().description);
}

petroleum_pumping_station_page* petroleum_pumping_station_page::shown_in(const widget& window)
{
    return window.find_child(name).scripting_object<petroleum_pumping_station_page>();
}

amount petroleum_pumping_station_page::force_price_now() const
{
    const game_object* station = get_object();
    return station ? force_pump_cost_of(station->id()) : 0;
}

void petroleum_pumping_station_page::update_force_label(const game_object& station) const
{
    show_force_price(find_child("start_button").find_child("start_button_label"),
        force_pump_cost_at(station, m_stepped_at), "Force  {tb_icon}{value}");
}

void petroleum_pumping_station_page::oil_storage_animation(amount units, millis length)
{
    const widget orange = find_child("oil_orange_progress");
    const widget green = find_child("oil_green_progress");
    const widget volume = find_child("current_oil_volume");
    const widget green_arrow = find_child("oil_volume_green");
    const widget orange_arrow = find_child("oil_volume_orange");
    if (!orange || !green || !volume || !green_arrow || !orange_arrow)
        return;

    m_is_animating = true;
    m_fill_units = units;
    m_fill_ends = game().get_server_time_msec() + length;
    view().set_disabled(true);
    parent_widget().set_disabled(true);
    const bool is_capped = units > most_divisions;
    const int divisions = is_capped ? most_divisions : static_cast<int>(units) * divisions_per_unit;
    if (divisions <= 0)
        return end_animation();
    const amount growth = is_capped ? units / most_divisions : 1;
    const double step = (green.rect().height - orange.rect().height) / divisions;

    std::vector<animator> steps;
    for (int division = 1; division <= divisions; ++division) {
        const bool grows = is_capped || division % divisions_per_unit == 0;
        steps.push_back(animation::event(guard([this, step, grows, growth] {
            const widget bar = find_child("oil_orange_progress");
            bar.set_height(bar.rect().height + step);
            const widget arrow = find_child("oil_volume_orange");
            arrow.set_position({arrow.rect().x, arrow.rect().y + step});
            if (!grows)
                return;
            const widget label = find_child("current_oil_volume");
            label.set_caption(to_text(to_integer(label.caption()).value_or(0) + growth));
        })));
        steps.push_back(animation::pause(to_seconds(length) / divisions));
    }
    steps.push_back(animation::event(guard([this] { end_animation(); })));
    orange.add_animator(animation::sequence(std::move(steps)));
}

void petroleum_pumping_station_page::end_animation()
{
    if (is_tutorial_mode()) {
        find_child("oil_volume_green").set_alpha(0);
        if (const auto start = std::exchange(m_tutorial_start, nullptr)) {
            start->is_animated = true;
            start->tell_when_both();
        } else if (const game_object* station = get_object()) {
            // What was forced is the pumping that some put started: lands beneath the commands unanswered, the
            // event counts where that pumping still runs or has ended, not where a refusal took it back.
            framework().cmd_processor().land_outside(
                "the tutorial's forced fill", [id = station->id(), starts = m_forced_starts] {
                    const game_object* forced = game().get_field().get_object_by_id(id);
                    const bool is_pumping = forced && forced->object_state == object_state_working;
                    if (is_pumping || pumpings_started(id) >= starts)
                        tutorial().fire_event("progress_animation:complete", 1);
                });
        }
        parent_widget().delay_destroy_dialog();
        m_is_animating = false;
        return;
    }
    on_force_button_pressed();
    m_is_animating = false;
    view().set_disabled(false);
    parent_widget().set_disabled(false);
}

void petroleum_pumping_station_page::on_force_button_pressed()
{
    const game_object* station = get_object();
    if (!station)
        return;
    // The price may have risen while the storage filled: the player agreed to the one that he saw.
    if (force_price_now() > m_force_price)
        return update_page();
    vorn_command command = create_petroleum_force_pump_cmd(station->id());
    command.append_complete_callback([window = widget(parent_widget())] {
        vrblog("commands", "force_contract complete_callback");
        if (petroleum_pumping_station_page* shown = shown_in(window))
            shown->update_page();
    });
    command.append_error_callback([] { vrblog("commands", "force_contract error_callback"); });
    schedule(std::move(command));
}

void petroleum_pumping_station_page::setting_oil_storage(
    const widget& bar, const widget& arrow, double arrow_rest, amount quantity) const
{
    const double full = framework().device().is_phone ? phone_bar_height : tablet_bar_height;
    const amount capacity = storage_capacity();
    // A storage without capacity shows an empty bar rather than dividing by nothing.
    const double height = capacity > 0 ? static_cast<double>(quantity) * full / static_cast<double>(capacity) : 0;
    bar.set_height(height);
    arrow.set_position({arrow.rect().x, arrow_rest + height});
}

const std::string& petroleum_pumping_station_page::pump_resource() const
{
    static const std::string none;
    const game_object* station = get_object();
    return station ? station->info().facet<pumping_info>().pump_resource : none;
}

oil_source_choice* petroleum_pumping_station_page::find_choice(std::string_view source)
{
    const auto found = std::ranges::find(m_vector_oil_source_data, source, &oil_source_choice::type_res);
    return found == m_vector_oil_source_data.end() ? nullptr : &*found;
}

amount petroleum_pumping_station_page::free_storage() const
{
    return storage_capacity() - stored_oil() - m_common_choosen_oil;
}

amount petroleum_pumping_station_page::stored_oil() const
{
    return game().get_resource(pump_resource());
}

amount petroleum_pumping_station_page::storage_capacity() const
{
    return room_resource_manager::get_max_value(pump_resource());
}

void petroleum_pumping_station_page::show_storage_after(amount quantity)
{
    setting_oil_storage(find_child("oil_green_progress"), find_child("oil_volume_green"), m_green_rest, quantity);
}

void petroleum_pumping_station_page::setting_timer()
{
    if (m_number_throughput <= 0)
        return;
    const game_object* station = get_object();
    const auto* pumping = station ? station->facet<pumping_state>() : nullptr;
    const bool is_overridden = is_tutorial_mode() && pumping && pumping->put_override > 0;
    find_child("setting_time_oil_delivery")
        .set_length(is_overridden ? static_cast<double>(pumping->put_override)
                                  : static_cast<double>(m_common_choosen_oil) / m_number_throughput);
}

} // namespace city::industry
