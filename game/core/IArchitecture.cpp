// The initialisation order of the architecture and its registration warnings.
#include "game/core/IArchitecture.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/IModel.h"
#include "game/core/ISystem.h"

namespace ringmerge {

void IArchitecture::Boot() {
    Init();
    // An OnInit may register more; those wait for the next pass, and each pass initialises its models first.
    while (!pendingModels.empty() || !pendingSystems.empty()) {
        if (!pendingModels.empty()) {
            for (IModel* model : std::exchange(pendingModels, {}))
                model->Init();
            continue;
        }
        for (ISystem* system : std::exchange(pendingSystems, {}))
            system->Init();
    }
    initialised = true;
}

void IArchitecture::WarnNotRegistered(std::string_view typeName, std::string_view problem) const {
    engine::Log::Warning(engine::Format("[{0}]:{1} {2}", DynamicTypeName(*this), typeName, problem));
}

}  // namespace ringmerge
