// Implemented by a component on a list's item template to show one entry of type T.
#pragma once

namespace ringmerge {

template <typename T>
class ILayoutGroupInterface {
public:
    virtual ~ILayoutGroupInterface() = default;
    virtual void RefreshInfo(const T& data, int index) = 0;
};

}  // namespace ringmerge
