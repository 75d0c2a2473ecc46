// The authored fields of a raw image.
#include "engine/ui/RawImage.h"

#include "engine/resources/FieldReader.h"

namespace engine {

void RawImage::ReadFields(const FieldReader& fields) {
    fields.Optional("color", color, Color::White());
}

}  // namespace engine
