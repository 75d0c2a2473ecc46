// The authored target and offset.
#include "game/util/CameraFollow.h"

#include "engine/resources/FieldReader.h"

namespace ringmerge {

void CameraFollow::ReadFields(const engine::FieldReader& fields) {
    fields.Optional("target", target, engine::Ref<engine::Node>{});
    fields.Optional("offset", offset, kDefaultOffset);
}

}  // namespace ringmerge
