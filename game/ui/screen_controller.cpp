/*
 * Holds the parts of screen creation that don't depend on the view's type, so the controller
 * template can share them. The template asks for the UI root, builds the prefab path, then gets
 * back an object made from that prefab or a visible placeholder.
 */
#include "game//ui/screen_controller.h"
#include "platform/core/game_object.h"

#include "game/shell/object_factory.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_panel.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace quarrow::screen_detail {

platform::GameObject* FindUiRoot() {
    platform::UIRoot* root = platform::UIRoot::FindScreenRoot();
    return root ? root->gameObject() : nullptr;
}

// The name serves as both folder and prefab, e.g. "SettingsView" gives
// "UI/SettingsView/SettingsView".
std::string ViewPath(std::string_view aViewName) {
    std::string path = "UI/";
    path += aViewName;
    path += '/';
    path += aViewName;
    return path;
}

platform::GameObject* MakeViewObject(const std::string& aPath, platform::Transform* aParent, int aDepth,
                                     bool& aIsPlaceholder) {
    // Set on both outcomes, so the caller's flag never keeps an older value.
    aIsPlaceholder = false;
    if (platform::GameObject* go = ObjectFactory::Instantiate(aPath, aParent)) return go;
    // ObjectFactory has reported the path; the screen goes on with a stand-in that says what is missing.
    aIsPlaceholder = true;
    // Takes the text after the last slash; without a slash, rfind gives npos, and adding 1 wraps
    // to 0, which keeps the whole path.
    const std::string name = aPath.substr(aPath.rfind('/') + 1);
    platform::GameObject* go = platform::GameObject::Create(name, aParent);
    auto* widget = go->AddComponent<platform::Widget>();
    widget->SetDimensions(848.0f, 1812.0f);
    go->AddComponent<platform::UIPanel>()->depth = aDepth;
    platform::GameObject* captionObject = platform::GameObject::Create("missing", go->transform());
    auto* caption = captionObject->AddComponent<platform::Label>();
    caption->SetDimensions(640.0f, 120.0f);
    caption->fontSize = 36;
    caption->color = platform::Color(1.0f, 0.36f, 0.36f, 1.0f);
    caption->effect = platform::TextEffect::Outline;
    caption->effectColor = platform::Color(0.118f, 0.165f, 0.267f, 1.0f);
    caption->SetText("missing view\n" + aPath);
    return go;
}

}  // namespace quarrow::screen_detail
