// The controller's destroy step and its child bookkeeping.
#include "game/core/ControlView.h"

#include "game/core/TimeDelayProxy.h"

namespace ringmerge {

void ControlView::UnAllRegister() {
    for (UnRegisterHandle& handle : registerEventList)
        handle.UnRegister();
    registerEventList.clear();
}

void ControlView::CompleteTimeDelayProxy(TimeDelayProxy& delay) {
    // Matches by address; a delay that is not in the list changes nothing.
    std::erase(timeDelayProxyList, &delay);
}

void ControlView::StopAllTimeDelayProxy() {
    // The list is moved out first, so a Stop that calls CompleteTimeDelayProxy edits the member
    // list and not the one being walked.
    const std::vector<TimeDelayProxy*> delays = std::move(timeDelayProxyList);
    timeDelayProxyList.clear();
    for (TimeDelayProxy* delay : delays)
        delay->Stop();
}

void ControlView::DestroyControlViewList(ViewList& list) {
    for (Owned& view : list)
        view->OnDestroy();
    // A second pass, so each OnDestroy above runs while its siblings in the list still exist.
    for (Owned& view : list)
        Finish(std::move(view));
    list.clear();
}

void ControlView::OnDestroy() {
    // A repeated call only warns and then goes on, releasing whatever was added since the first
    // one.
    if (Destoryed) LogTool::WarnLog(this, DynamicTypeName(*this) + " is already destory");
    Destoryed = true;
    UnAllRegister();
    StopAllTimeDelayProxy();
    for (auto& [type, list] : controlViewDict)
        DestroyControlViewList(list);
    controlViewDict.clear();
}

void ControlView::Finish(Owned view) {
    // Returning here frees the view, because the parameter owns it.
    if (!view->isNeedRecyle) return;
    const ControlView& finished = *view;
    // The key is the run-time type, so a child added under a base type is still filed as what it
    // really is, where GetControlViewFromPool looks for it.
    const std::type_index type = typeid(finished);
    auto& pool = ControlViewPoolDict();
    for (auto& [key, list] : pool)
        if (key == type) {
            list.push_back(std::move(view));
            return;
        }
    pool.emplace_back(type, ViewList{}).second.push_back(std::move(view));
}

ControlView::ViewList& ControlView::ChildListOrNew(std::size_t type) {
    if (ViewList* list = ChildList(type)) return *list;
    return controlViewDict.emplace_back(type, ViewList{}).second;
}

std::vector<std::pair<std::type_index, ControlView::ViewList>>& ControlView::ControlViewPoolDict() {
    // One pool shared by all controllers, created on first use.
    static std::vector<std::pair<std::type_index, ViewList>> pool;
    return pool;
}

}  // namespace ringmerge
