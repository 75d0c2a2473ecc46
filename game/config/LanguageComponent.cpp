// Filling a node's texts from the language table.
#include "game/config/LanguageComponent.h"

#include "engine/resources/FieldReader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/config/ConfigManager.h"
#include "game/config/LanguageConfig.h"

namespace ringmerge {

void LanguageComponent::ReadFields(const engine::FieldReader& fields) {
    fields.Get("key", key);
}

void LanguageComponent::SetContext() {
    const LanguageConfig* table = ConfigManager::Instance().GetConfig<LanguageConfig>();
    const std::string content = table ? table->GetStringContent(key) : key;
    for (const auto& component : GetNode().Components())  // the plain text and the rich one
        if (auto* text = dynamic_cast<engine::Text*>(component.get())) text->SetText(content);
}

}  // namespace ringmerge
