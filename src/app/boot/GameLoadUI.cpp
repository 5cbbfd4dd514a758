/*
 * Shows loading progress and the build's version on screen. The progress bar is created on wake
 * and connected to the loader's result on start, so the loader must have woken by then. The
 * version label works on its own and is rewritten every frame.
 */
#include "app/boot/GameLoadUI.h"

#include "app/boot/GameLoader.h"
#include "engine/core/Engine.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "foundation/async/ProgressInfo.h"
#include "foundation/data/PlayerInfo.h"
#include "ui/progress/ProgressBar.h"

#include <string>

namespace qel {

void GameLoadUI::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("loading", loading);
}

void GameLoadUI::OnWake()
{
    // Without a template there is no bar, and OnStart then does nothing.
    if (loading.Empty())
        return;
    SceneObject* made = GetEngine().Instantiate(loading.path, &GetTransform());
    if (!made)
        return;
    _instance = Ref<SceneObject>(made);
    loadingProgressBar = Ref<LoadingProgressBar>(made->GetInChildren<LoadingProgressBar>());
}

void GameLoadUI::OnStart()
{
    GameLoader* loader = GameLoader::Current().Get();
    // The bar gets a proxy around the loader's overall result, so it follows whichever state is
    // running.
    if (LoadingProgressBar* bar = loadingProgressBar.Get(); bar && loader)
        bar->Progress = std::make_shared<ProxyProgressInfo>(loader->LoadResult());
}

std::string ShowGameVersion::Label(const std::string& version, const std::string& env, const std::string& hash,
                                   bool debugBuild)
{
    std::string label = version + " (" + env + ")";
    // With version "1.2", env "dev" and hash "0123456789ab", a debug build shows "1.2 (dev)
    // 01234567". A shorter hash is shown whole.
    if (debugBuild)
        label += " " + hash.substr(0, 8);
    return label;
}

void ShowGameVersion::VisitFields(FieldVisitor& visitor)
{
    visitor.Field("_versionText", _versionText);
}

void ShowGameVersion::OnFrame()
{
    const PlayerInfo info = PlayerInfo::Load();
    if (ITextComponent* label = _versionText ? _versionText->Get<ITextComponent>() : nullptr)
        label->SetText(Label(info.version, info.env, info.hash, info.DebugFeatures()));
}

} // namespace qel
