// A scene component that can show the finished look of what it stands for (a built house), as the windows that
// present a copy of it need.
#pragma once

namespace ringmerge {

class IShowUnlockInfo {
public:
    virtual ~IShowUnlockInfo() = default;
    virtual void ShowUnlockInfo() = 0;
};

}  // namespace ringmerge
