// The step table of one guide: for each step the kind of hint and the screen that hosts it. A concrete guide's
// system derives from GuideSystem<T>, fills the table from its constructor and decides how its guide advances.
#pragma once

#include <map>
#include <string>
#include <type_traits>

#include "engine/text/Format.h"
#include "game/core/EnumName.h"
#include "game/core/LogTool.h"
#include "game/features/guide/GuideData.h"
#include "game/features/guide/GuideInterfaces.h"

namespace ringmerge {

template <typename T>
struct GuideInfo {
    const T GuideType;
    const FingerGuideMethod GuideMethod;
    // The hosting screen, or none until one registers itself.
    IGuideInterface<T>* GuideInterface = nullptr;
};

// A plain object owned by the concrete guide's system, never registered in the architecture. The model must outlive
// it.
template <typename T>
requires std::is_enum_v<T>
class GuideSystem : public IGuideSystem<T>, public ILogInterface {
public:
    explicit GuideSystem(GuideData<T>& guideModule) : guideModule(guideModule) {}
    GuideSystem(const GuideSystem&) = delete;
    GuideSystem& operator=(const GuideSystem&) = delete;

    GuideData<T>& guideModule;
    std::map<T, GuideInfo<T>> guideDict;

    // Fills the step table.
    virtual void InitGuideDict() = 0;
    // Advances or finishes the guide from `type`.
    virtual void CompleteGuide(T type) = 0;

    // Adds the step's record; a step that has one keeps it (the first registration wins).
    void SetGuideInfo(T type, FingerGuideMethod method, IGuideInterface<T>* guideInterface) override {
        guideDict.try_emplace(type, GuideInfo<T>{type, method, guideInterface});
    }
    // Sets the hosting screen of a step; a step without a record is logged as an error and left out.
    void SetGuideInterface(T type, IGuideInterface<T>* guideInterface) override {
        const auto found = guideDict.find(type);
        if (found == guideDict.end()) {
            LogTool::ErrLog(this, MissingStepMessage(type));
            return;
        }
        found->second.GuideInterface = guideInterface;
    }

    // The record of a step, or nullptr.
    const GuideInfo<T>* GetGuideInfo(T type) const {
        const auto found = guideDict.find(type);
        return found == guideDict.end() ? nullptr : &found->second;
    }

protected:
    // The error of a step without a record; a concrete guide may word its own.
    virtual std::string MissingStepMessage(T type) const {
        return engine::Format("guideDict GuideType:{0} is not init", EnumName(type));
    }
};

}  // namespace ringmerge
