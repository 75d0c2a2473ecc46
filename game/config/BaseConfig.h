// The rows of the tables: every row has an int key, and a row that names a template also has a pool key, under
// which its table keeps a pool of copies of that template.
#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace ringmerge {

class BaseConfig {
public:
    virtual ~BaseConfig() = default;
    virtual int GetKey() const = 0;
};

class BasePoolConfig : public BaseConfig {
public:
    virtual std::string GetPoolKey() const = 0;
    // The row's template, built on first use; null when it is missing or malformed.
    virtual engine::Node* GetTemplate() const = 0;
};

}  // namespace ringmerge
