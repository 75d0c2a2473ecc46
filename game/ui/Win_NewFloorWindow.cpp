// The house copy lives only while the window is shown: it is made on show (replacing one left from a showing
// without a close) and destroyed on close.
#include "game/ui/Win_NewFloorWindow.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "game/core/LogTool.h"
#include "game/services/AdvertisingSystem.h"
#include "game/world/IShowUnlockInfo.h"

namespace ringmerge {

void Win_NewFloorWindow::OnShow(const IUIPassParameter* parameter) {
    DestroyCopy();
    const auto* info = dynamic_cast<const UnlockHouseInfo*>(parameter);
    ModelShowArtView* show = UIart->mModelShowView.Get();
    if (!info || !info->HouseTransform || !show) return;
    engine::Node& copy = engine::Instantiate(*info->HouseTransform, show->mModelRotateContainer.Get());
    copy.SetLocalPosition({});
    copy.SetLocalRotation(engine::Quaternion::Identity());
    houseTransform = &copy;
    if (IShowUnlockInfo* house = copy.GetComponent<IShowUnlockInfo>())
        house->ShowUnlockInfo();
    else
        LogTool::WarnLog(this, "house copy has no finished look to show: " + info->HouseTransform->Name());
}

void Win_NewFloorWindow::OnClose() {
    DestroyCopy();
}

void Win_NewFloorWindow::DestroyCopy() {
    engine::Node* copy = houseTransform.Get();
    houseTransform.Reset();
    if (copy) copy->GetScene().Destroy(*copy);
}

void Win_NewFloorWindow::OnClick(const std::string& name) {
    if (name == "btnOK") {
        SendCommandFromPool<PlayInterstitialADCommand>();
        CloseForm(false);
    } else {
        UIBindArt::OnClick(name);
    }
}

}  // namespace ringmerge
