// The pictures the game sets by name ("Gold", "FlyMainCoin"), and setting one on a UI image.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/config/BaseStringConfigurationTable.h"

namespace ringmerge {

class SpriteInfo : public BaseConfig {
public:
    std::string ImageName;
    engine::Sprite ImageSprite;  // authored as {"name": ..., "nativeSize": [width, height]}
    std::string Explain;         // an authoring note, never read

    int GetKey() const override { return 0; }
    const std::string& StringKey() const { return ImageName; }
    void ReadFields(const engine::FieldReader& fields);
};

class SpriteConfig : public BaseStringConfigurationTable<SpriteInfo> {};

// Shows the named sprite on `image` at full opacity, at the sprite's own size when `isNativeSize`; a name without
// a row (logged) leaves the image as it is.
void SetImage(engine::Image& image, std::string_view imageName, bool isNativeSize);

}  // namespace ringmerge
