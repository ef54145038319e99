#pragma once

#include "engine/model/state_node.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace city::headless {

/// A JSON document as a tree that can be written back with any part replaced by any text. It goes on into texts that
/// hold JSON themselves, as many of the state's do.
struct document {
    enum class form { scalar, object, array, json_in_text };

    document(json_view value, std::string path = "", std::string key = "");
    explicit document(const state_node& node) : document(node.to_json().view()) {}

    /// This part and all below it, each before its own parts.
    std::vector<const document*> all_parts() const;

    /// What to write for a part, given what would be written. An empty text leaves the part out.
    using editor = std::function<std::string(const document& part, std::string text)>;
    std::string write(const editor& edit = {}) const;

    std::string path; ///< Such as "/country/field/object/3:stone_yard/state".
    std::string key;  ///< In the object around it.
    form kind = form::scalar;
    json_value scalar;
    std::vector<document> parts;
};

/// A line "PATH: BEFORE became AFTER" for each value in which the states differ.
std::vector<std::string> differences(const state_node& before, const state_node& after);
/// Adds the name of every node and attribute of the tree, its own aside.
void note_names(const state_node& node, std::set<std::string, std::less<>>& names);
/// One of those lines that a state read in again is meant to make, as save_and_load.cpp lists them.
bool is_worked_out_anew(const std::string& difference);

} // namespace city::headless
