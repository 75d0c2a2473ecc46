// The window lists: the windows that exist before the tables load (the loading window) and every other window,
// each given by the resource path of its template, whose root carries the window's WindowInfo.
#pragma once

#include <string>
#include <vector>

#include "engine/resources/FieldReader.h"
#include "game/config/ConfigTable.h"

namespace ringmerge {

class LauchConfig : public ConfigTable {
public:
    std::vector<std::string> LauchUIList;

    void ReadFields(const engine::FieldReader& fields) override { fields.Get("LauchUIList", LauchUIList); }
};

class UIConfig : public ConfigTable {
public:
    std::vector<std::string> UIWinList;

    void ReadFields(const engine::FieldReader& fields) override { fields.Get("UIWinList", UIWinList); }
};

}  // namespace ringmerge
