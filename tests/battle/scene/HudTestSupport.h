#pragma once

// The battle scene's HUD under test: finds its panels, texts and floating numbers.

#include "battle/support/BattleSceneFixture.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/ITextComponent.h"
#include "engine/text/ITextLayout.h"
#include "ui/facade/FloatingText.h"

#include "foundation/localization/Database.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/localization/TextLocalizationReader.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace qel::test {

class HudFixture : public BattleSceneFixture {
protected:
    explicit HudFixture(glm::ivec2 screen = {1080, 1920}) : BattleSceneFixture(screen)
    {
        LoadAuthoredTexts();
    }

    // The authored English and Russian tables, once per process.
    static void LoadAuthoredTexts()
    {
        static const bool loaded = [] {
            Database::Table table;
            for (const char* lang : {"en", "ru"}) {
                std::ifstream in(std::string(QEL_SOURCE_DIR) + "/data/game_data/localization/" + lang + ".txt");
                std::stringstream text;
                text << in.rdbuf();
                const std::string content = text.str();
                TextLocalizationReader reader(content);
                for (auto& entry : reader.ReadAll())
                    table[lang][entry.Key] = entry.Value;
            }
            LocalizationService::Instance().Add(std::make_unique<Database>(std::move(table)));
            LocalizationService::Instance().SetLanguage("en");
            return true;
        }();
        (void)loaded;
    }

    SceneObject* Find(const std::string& path) const
    {
        for (Scene* scene : engine->Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects()) {
                if (root->Name() == path)
                    return root;
                const auto slash = path.find('/');
                if (slash != std::string::npos && root->Name() == path.substr(0, slash))
                    if (SceneObject* found = root->Find(path.substr(slash + 1)))
                        return found;
            }
        return nullptr;
    }
    bool Shown(const std::string& path) const
    {
        SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) const
    {
        SceneObject* object = Find(path);
        ITextComponent* text = object ? object->GetInChildren<ITextComponent>(true) : nullptr;
        return text ? text->Text() : std::string("<none>");
    }
    // The texts of the floating numbers on screen now.
    std::vector<std::string> Floats() const
    {
        std::vector<std::string> texts;
        for (Scene* scene : engine->Scenes().LoadedScenes())
            for (SceneObject* root : scene->RootObjects())
                if (root->ActiveInHierarchy() && root->Get<FloatingText>() != nullptr)
                    if (ITextComponent* text = root->GetInChildren<ITextComponent>(true))
                        texts.push_back(text->Text());
        return texts;
    }

};

} // namespace qel::test
