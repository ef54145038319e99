#pragma once

#include "support/types.h"

#include <optional>
#include <string>
#include <vector>

namespace city {
struct vorn_quest;
}

namespace city::military {

struct rank_record {
    std::string rank_name;
    std::string strap_image_name;
    amount achieve_points_value = 0;
};

/// The ranks by their position, which counts from 1. Any other position gives an empty text or 0.
class rank_list {
public:
    rank_list() = default;
    explicit rank_list(const std::vector<const vorn_quest*>& rank_quests);

    int get_count_ranks() const;
    std::string get_rank_name(int position) const { return at(position).rank_name; }
    std::string get_strap_image_name(int position) const { return at(position).strap_image_name; }
    amount get_achieve_points_value(int position) const { return at(position).achieve_points_value; }

    /// Whether the points reach this rank and not the next.
    bool holds(int position, amount points) const;
    /// None below the first rank.
    std::optional<int> get_rank_pos_by_points_val(amount points) const;

private:
    rank_record at(int position) const;

    std::vector<rank_record> m_rank_vector;
};

} // namespace city::military
