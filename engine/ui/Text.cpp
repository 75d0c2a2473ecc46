// The authored content of texts.
#include "engine/ui/Text.h"

#include "engine/resources/FieldReader.h"

namespace engine {

void Text::ReadFields(const FieldReader& fields) {
    fields.Optional("text", text, std::string());
}

}  // namespace engine
