#pragma once

#include "engine/scene/info_script.h"
#include "engine/ui/dialog.h"
#include "industry/petroleum/petroleum_api.h"
#include "industry/petroleum/petroleum_dialogs.h"

#include <string>
#include <vector>

namespace city::industry {

/// The three stages of the pumping station beside those of the pipeline: which are built, the pipeline's throughput at
/// each, and the way to the next thing to build or improve.
class petroleum_pumping_up_dlg final : public dialog, public petroleum_pumping_up_params {
public:
    void on_init_dialog() override;
    void notify_callback(const notification& event) override;

private:
    /// How a stage of the pipeline column looks before it is reached, as laid out.
    struct unreached_look {
        std::string line_image;
        std::string arrow_image;
        rgba speed_color;
        text_shadow speed_shadow;
        rgba caption_color;
        text_shadow caption_shadow;
    };

    void show_stages();
    void fill_throughput_column();
    void colour_reached_stages();
    widget create_cell(const widget& list, int index, const rectangle& rect) const;
    void fill_top_item(const widget& item, int row) const;
    void fill_low_item(const widget& item, int row) const;
    void improve_petroleum_pumping_station() const;

    petroleum_stages m_stages;
    std::vector<unreached_look> m_unreached_looks;
    std::vector<std::string> m_pipeline_stage_throughput_type_name_vector;
};

/// The oil chain in four pictured steps.
class show_petroleum_info_dlg final : public info_script {
public:
    void info_button_action_callback(int room_id) override;
};

} // namespace city::industry
