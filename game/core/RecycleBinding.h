// Storage bindings of a child module that last until it is recycled. A module reset again before its recycle drops
// the binding of the earlier reset, so that no old key goes on receiving the new values.
#pragma once

#include "game/core/ChildModule.h"
#include "game/core/UnRegisterEx.h"
#include "game/core/UnRegisterHandle.h"

namespace ringmerge {

inline void BindUntilRecycle(ChildModule& module, UnRegisterHandle& binding, const UnRegisterHandle& fresh) {
    module.RemoveUnRegister(binding);
    binding.UnRegister();
    binding = UnRegisterWhenRecycle(fresh, module);
}

}  // namespace ringmerge
