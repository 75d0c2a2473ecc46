// The list of the engine's template classes.
#include "engine/wiring/EngineTypes.h"

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Ties each engine component class to the string by which templates name it, one Register call per
// class, so templates need no knowledge of C++ types. The string is a separate literal, not
// derived from the class: renaming a class leaves templates as they are, while changing a string
// cuts off those that still use the old one. A new component needs its header included above and
// its own call here.
void RegisterEngineTypes() {
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<RawImage>("RawImage");
    ComponentRegistry::Register<Raycaster>("Raycaster");
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<RibbonRenderer>("RibbonRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<VirtualCamera>("VirtualCamera");
    // RichText has no include under its own name; its declaration comes in through one of the
    // headers above, so removing one that seems spare can break this line.
    ComponentRegistry::Register<RichText>("RichText");
}

}  // namespace engine
