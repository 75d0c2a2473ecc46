// Reading sprite rows and setting images by sprite name.
#include "game/config/SpriteConfig.h"

#include <vector>

#include "game/config/ConfigManager.h"

namespace ringmerge {

// Reads sprite rows, checking the nested sprite object and its size, and puts a row's sprite on an
// image by looking up its name in the sprite table.
void SpriteInfo::ReadFields(const engine::FieldReader& fields) {
    fields.Get("ImageName", ImageName);
    fields.Optional("Explain", Explain, std::string());
    const engine::FieldReader sprite = fields.Field("ImageSprite");
    if (!sprite.Exists()) {
        sprite.Error("is required but missing");
        return;
    }
    sprite.Get("name", ImageSprite.name);
    std::vector<float> size;
    if (!sprite.Get("nativeSize", size)) return;
    constexpr float LargestSide = 8192.0f;
    // The count is tested first, so both indexes exist. The limits are inclusive: [8192, 0]
    // passes, while [8193, 10] is reported and not stored.
    if (size.size() != 2 || size[0] < 0.0f || size[1] < 0.0f || size[0] > LargestSide || size[1] > LargestSide)
        sprite.Field("nativeSize").Error("expected [width, height], each from 0 to 8192");
    else
        ImageSprite.nativeSize = {size[0], size[1]};
}

void SetImage(engine::Image& image, std::string_view imageName, bool isNativeSize) {
    SpriteConfig* table = ConfigManager::Instance().GetConfig<SpriteConfig>();
    const SpriteInfo* row = table ? table->GetConfigInfoByKey(imageName) : nullptr;
    // An unknown name leaves the image untouched.
    if (!row) return;
    // Only alpha changes: the tint stays, and a fully faded image becomes opaque.
    engine::Color color = image.GetColor();
    color.a = 1.0f;
    image.SetColor(color);
    image.SetSprite(row->ImageSprite);
    if (isNativeSize) image.SetNativeSize();
}

}  // namespace ringmerge
