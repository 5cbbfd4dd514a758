#pragma once

#include "engine/core/Ref.h"
#include "engine/prefabs/AssetPath.h"
#include "engine/scene/Component.h"

namespace qel {

class LoadingProgressBar;
class SceneObject;

// The loading screen's progress bar: made from `loading` when the object wakes, it follows the
// current loading state's progress name and numbers. Main thread only.
class GameLoadUI final : public Component {
public:
    AssetPath loading; // the progress-bar template

    LoadingProgressBar* Bar() const { return loadingProgressBar.Get(); }

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnWake() override;
    void OnStart() override;

private:
    Ref<SceneObject> _instance;
    Ref<LoadingProgressBar> loadingProgressBar;
};

// The version label: version + " (" + env + ")", and in builds with the developer features
// the first 8 characters of the build hash after it. Main thread only.
class ShowGameVersion final : public Component {
public:
    Ref<SceneObject> _versionText; // carries an ITextComponent

    // The label for these build facts.
    static std::string Label(const std::string& version, const std::string& env, const std::string& hash,
                             bool debugBuild);

    void VisitFields(FieldVisitor& visitor) override;

protected:
    void OnFrame() override;
};

} // namespace qel
