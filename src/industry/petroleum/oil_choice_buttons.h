#pragma once

#include "industry/petroleum/oil_choice.h"

#include <string>
#include <string_view>

namespace city::industry {

/// The + and − buttons of the oil sources: holding one moves oil between a source and the choice in steps that grow
/// the longer it is held. Pressing + on a source that cannot give oil says why.
class oil_choice_buttons {
public:
    explicit oil_choice_buttons(oil_choice_host& page) : m_page(page) {}

    void press_plus(std::string_view source);
    void release_plus();
    void press_minus(std::string_view source);
    void release_minus();
    /// On every timer call of the page.
    void update(millis tick);

    void plus_resources_item(std::string_view source, amount count);
    /// The choice of `count` from that source shown again on a view built anew; the tutorial hears nothing of it.
    void choose_again(std::string_view source, amount count);
    void minus_resources_item(std::string_view source, amount count);

private:
    /// A held button.
    struct hold {
        bool is_pressed = false;
        std::string cell_idx;
        millis last_tick = 0;
        int counter = 0;
        amount max = 0;

        void reset();
    };

    /// True when the source gives nothing, whether or not a message box could say why.
    bool explain_empty_source(const oil_source_choice& choice);
    void update_cell_label(const oil_source_choice& choice) const;
    void set_plus_image(std::string_view source, std::string_view texture) const;
    void set_cell_alpha(std::string_view source, double alpha) const;
    widget cell(std::string_view source) const;

    oil_choice_host& m_page;
    hold m_sum_button;
    hold m_minus_button;
};

} // namespace city::industry
