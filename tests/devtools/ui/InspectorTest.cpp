/*
 * Checks the inspector's entries and its window on loaded scenes, templates and data bundles.
 * Entries are judged by the names, text and children they report, mostly through Names, Child and
 * WalkAll. The window is tested by opening entries, going back and pushing SDL events at it. The
 * tests step the engine by hand, so that scene loads, destruction and input take effect at known
 * points before the checks.
 */
#include "devtools/debug/DebugComponent.h"
#include "devtools/inspector/FieldListing.h"
#include "devtools/inspector/Inspector.h"
#include "devtools/inspector/InspectorEntities.h"
#include "devtools/ui/gui/DebugGui.h"
#include "devtools/ui/inspector/InspectorUI.h"
#include "engine/prefabs/FieldVisitor.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/canvas/RectTransform.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine_sdl/support/SdlTestScene.h"
#include "ui/UiComponents.h"
#include "server/support/PackedGameDataTest.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qel {
namespace {

using Entity = std::shared_ptr<Inspector::IEntity>;

// Keeps the order of the children, which tests compare exactly. The entry is asked again on each
// call, so the same entry can give a shorter list once an object has been destroyed.
std::vector<std::string> Names(const Inspector::IEntity& e)
{
    std::vector<std::string> out;
    for (const Entity& c : e.GetChildren())
        out.push_back(c->GetName());
    return out;
}

// Returns the first child of that name. A missing one is recorded as a failure and gives null, and
// the message names both the child and its parent.
Entity Child(const Inspector::IEntity& e, std::string_view name)
{
    for (const Entity& c : e.GetChildren())
        if (c->GetName() == name)
            return c;
    ADD_FAILURE() << "no child '" << name << "' under '" << e.GetName() << "'";
    return nullptr;
}

// Every entry below `e`, to `depth` levels: name, content and children of each, as a person
// pressing every button would ask for them. Returns how many entries it saw.
int WalkAll(const Inspector::IEntity& e, int depth)
{
    // Starts at one for the entry itself, so a depth of 0 returns 1. The name and content are
    // thrown away, since the calls matter only for whether they throw. The depth limit also ends
    // the walk where an entry leads back to an object already seen.
    int seen = 1;
    (void)e.GetName();
    (void)e.GetContent();
    if (depth > 0)
        for (const Entity& c : e.GetChildren())
            seen += WalkAll(*c, depth - 1);
    return seen;
}

// A component with every kind of empty slot next to filled ones.
class Slots final : public Component {
public:
    // The order and the names given here fix the listings that the tests expect. The visited name
    // counts, not the member's: prefab is listed as "template".
    void VisitFields(FieldVisitor& v) override
    {
        v.Field("target", target);
        v.Field("renderer", renderer);
        v.Field("none", none);
        v.Field("values", values);
        v.Field("objects", objects);
        v.Field("noObjects", noObjects);
        v.Field("icon", icon);
        v.Field("missing", missing);
        v.Field("template", prefab);
        v.Field("brokenTemplate", brokenPrefab);
        v.Field("label", label);
        v.Field("flag", flag);
    }

    // Stays unset, and an unset reference is a line of text with nothing after the equals sign. A
    // set one, such as renderer in the test, becomes a child entry instead.
    Ref<SceneObject> target;
    Ref<SpriteRenderer> renderer;
    std::vector<float> none;
    std::vector<float> values{1.5f, 2};
    std::vector<Ref<SceneObject>> objects;
    // An empty list of assets is still a child entry, while the empty list of numbers above is a
    // line of text.
    std::vector<AssetPath> noObjects;
    // An empty path is a line of text. A path that is filled in becomes a child, whether or not it
    // can be loaded.
    AssetPath icon;
    AssetPath missing{"UI/no_such_image"};
    AssetPath prefab{"prefabs/Battle/CardFace"};
    // Still marked "(prefab)" in its entry's name, although no template can be loaded from it.
    AssetPath brokenPrefab{"prefabs/NoSuchTemplate"};
    std::string label = "card";
    bool flag = true;
};

class InspectorTest : public test::SdlTestScene {
protected:
    void SetUp() override
    {
        Open({540, 960}, 100);
        // Registered before any test loads a scene or a template, so that the UI components named
        // in them can be created.
        RegisterUiComponents(engine->Components());
    }
    void LoadScene(const std::string& name)
    {
        auto op = engine->Scenes().LoadScene(name);
        // One step must be enough to finish the load, which the next line checks.
        engine->Step(1.0f / 60);
        ASSERT_TRUE(op->IsDone());
        ASSERT_NE(op->LoadedScene(), nullptr) << op->Error();
    }
    // Written to <build>/screenshots/devtools/ for a person to look at.
    void ShootAs(const std::string& name)
    {
        // A failed assert returns only from this helper, so the calling test goes on.
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, std::filesystem::path("screenshots") / "devtools" / (name + ".png")));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    SceneObject& CardView()
    {
        SceneObject* card = engine->Instantiate("prefabs/Battle/CardFace");
        EXPECT_NE(card, nullptr);
        return *card;
    }
};

TEST_F(InspectorTest, BrowsesTheLoadedSceneThenTheKeptObjects)
{
    LoadScene("ClientTestScene");
    SceneObject& host = engine->CreateObject("DebugTools");
    // A kept object is no longer listed under the loaded scene but in the group of kept objects.
    engine->Scenes().KeepOnLoad(host);

    const Entity root = Inspector::Root(*engine);
    EXPECT_EQ(root->GetName(), "Inspector");
    EXPECT_EQ(Names(*root), (std::vector<std::string>{"Scene Manager", "RManager"}));
    const Entity scenes = Child(*root, "Scene Manager");
    const std::vector<std::string> sceneNames = Names(*scenes);
    ASSERT_EQ(sceneNames.size(), 2u);
    EXPECT_EQ(sceneNames[0], "ClientTestScene");
    // Taken by position: the kept objects come after the loaded scenes, so with one scene loaded
    // they are the second entry.
    const Entity kept = scenes->GetChildren().back();
    EXPECT_EQ(Names(*kept), (std::vector<std::string>{"DebugTools"}));

    // An object: its components first (the transform, then each component), then its children.
    const Entity board = Child(*Child(*scenes, "ClientTestScene"), "Board");
    const std::vector<std::string> boardChildren = Names(*board);
    // Only the first two places are fixed, so the scene may give the board further children.
    ASSERT_GE(boardChildren.size(), 2u);
    EXPECT_EQ(boardChildren[0], "Board Components");
    EXPECT_EQ(boardChildren[1], "BoardMarker");
    EXPECT_EQ(Names(*Child(*board, "Board Components")), (std::vector<std::string>{"Transform", "SortGroup"}));

    const Entity marker = Child(*Child(*board, "BoardMarker"), "BoardMarker Components");
    const Inspector::Content transform = Child(*marker, "Transform")->GetContent();
    // With position 0, rfind matches only at the very start. This checks the heading and the first
    // line and leaves the rest of the text open.
    EXPECT_EQ(transform.text.rfind("Transform:\nlocalPosition=(0, -2.4, 0)\n", 0), 0u) << transform.text;
    const Entity sprite = Child(*marker, "SpriteRenderer");
    const std::string fields = sprite->GetContent().text;
    EXPECT_NE(fields.find("color=RGBA(0.3, 0.45, 0.75, 1)"), std::string::npos) << fields;
    EXPECT_NE(fields.find("drawMode=Sliced"), std::string::npos) << fields;
    EXPECT_EQ(fields.find("sprite="), std::string::npos) << "an asset is a child, not a line";
    // An asset's entry is named by its field and its path joined with an equals sign, and both are
    // needed to look it up.
    const Inspector::Content image = Child(*sprite, "sprite=UI/popup")->GetContent();
    EXPECT_EQ(image.kind, Inspector::Content::Kind::Image);
    EXPECT_GT(image.textureSize.x, 0);

    int seen = 0;
    EXPECT_NO_THROW(seen = WalkAll(*root, 8));
    EXPECT_GT(seen, 60);
}

TEST_F(InspectorTest, ACardViewsFieldsAndEveryEmptySlotShowWithoutAThrow)
{
    SceneObject& card = CardView();
    // Art fills two slots below and is destroyed near the end of the test, to see what its entries
    // then report.
    SceneObject& art = *card.Find("Art");
    Slots& slots = card.Add<Slots>();
    slots.renderer = art.Get<SpriteRenderer>();
    // The first element stays empty on purpose. The list later shows only "objects[1]=Art", so a
    // skipped element does not renumber those after it.
    slots.objects = {Ref<SceneObject>(), Ref<SceneObject>(&art)};

    const FieldListing listing = FieldListing::Of(slots, *engine);
    // Six of the twelve fields are text: plain values, number lists and the empty single slots.
    // The other six are missing here because they are children, checked next, so each field shows
    // in just one place.
    EXPECT_EQ(listing.text, "target=\n"
                            "none=float[0]\n"
                            "values=float[2]{\n"
                            "  [0]=1.5,\n"
                            "  [1]=2,\n"
                            "}\n"
                            "icon=\n"
                            "label=card\n"
                            "flag=True");

    const Entity entry = std::make_shared<Inspector::ObjectEntity>("Slots", slots);
    EXPECT_EQ(Names(*entry), (std::vector<std::string>{"renderer=Art (SpriteRenderer)", "objects=Ref<SceneObject>[2]",
                                                       "noObjects=AssetPath[0]", "missing=UI/no_such_image",
                                                       "template=(prefab) prefabs/Battle/CardFace",
                                                       "brokenTemplate=(prefab) prefabs/NoSuchTemplate"}));
    // A list of objects skips its empty elements; an empty list has no entries.
    EXPECT_EQ(Names(*Child(*entry, "objects=Ref<SceneObject>[2]")), (std::vector<std::string>{"objects[1]=Art"}));
    EXPECT_TRUE(Child(*entry, "noObjects=AssetPath[0]")->GetChildren().empty());
    // An image that fails to load and a template that fails to load show as empty.
    EXPECT_EQ(Child(*entry, "missing=UI/no_such_image")->GetContent().kind, Inspector::Content::Kind::None);
    const Entity broken = Child(*entry, "brokenTemplate=(prefab) prefabs/NoSuchTemplate");
    EXPECT_EQ(broken->GetContent().kind, Inspector::Content::Kind::None);
    EXPECT_TRUE(broken->GetChildren().empty());
    // A template in no loaded scene shows its own tree.
    const std::vector<std::string> templateChildren = Names(*Child(*entry, "template=(prefab) prefabs/Battle/CardFace"));
    // Searches for one name, because the template has other children that do not matter here.
    EXPECT_NE(std::find(templateChildren.begin(), templateChildren.end(), "Art"), templateChildren.end());

    // The whole card view, as the inspector lists it from its scene.
    const Entity tree = std::make_shared<Inspector::SceneObjectTreeEntity>(card.Name(), card);
    int seen = 0;
    EXPECT_NO_THROW(seen = WalkAll(*tree, 6));
    EXPECT_GT(seen, 30);

    // A destroyed object keeps its entry, which then says so and has nothing below it.
    const Entity artEntry = Child(*Child(*tree, "Art"), "Art Components");
    // The entry is fetched before this, since a new lookup would no longer find Art. The step that
    // follows lets the destruction take effect before the old entry is read.
    art.Destroy();
    engine->Step(1.0f / 60);
    EXPECT_EQ(artEntry->GetContent().text, "(destroyed)");
    EXPECT_TRUE(artEntry->GetChildren().empty());
    // Both elements are empty now, the first from the start and the second because Art is gone.
    // The entry keeps its name with the count of 2.
    EXPECT_EQ(Names(*Child(*entry, "objects=Ref<SceneObject>[2]")), std::vector<std::string>{});
    // The renderer slot also referred to a component of Art, so this walk passes over a reference
    // whose object no longer exists.
    EXPECT_NO_THROW(WalkAll(*entry, 4));
}

TEST_F(InspectorTest, ThreeLevelsDownAndThreeBreadcrumbsUpReturnToTheRootAtTheTop)
{
    LoadScene("ClientTestScene");
    SceneObject& host = engine->CreateObject("DebugTools");
    InspectorUI& window = host.Add<InspectorUI>();
    const Entity root = Inspector::Root(*engine);
    window.Entity = root;
    // At the root there is no breadcrumb to return to, so Back answers false.
    EXPECT_FALSE(window.Back());
    for (int level = 0; level < 3; ++level) {
        // A position other than zero is set first, or the check that Open goes back to the top
        // would prove nothing.
        window.ScrollPosition = {0, 120};
        window.Open(window.Entity->GetChildren().front());
        EXPECT_EQ(window.ScrollPosition, glm::vec2(0, 0));
    }
    // The breadcrumbs are the root, Scene Manager and ClientTestScene. The entry now shown, the
    // scene's first child, is not one of them.
    EXPECT_EQ(window.Breadcrumbs().size(), 3u);
    EXPECT_EQ(window.Breadcrumbs().back()->GetName(), "ClientTestScene");
    for (int level = 0; level < 3; ++level) {
        window.ScrollPosition = {0, 120};
        EXPECT_TRUE(window.Back());
    }
    // Compares pointers, so Back must return the same entry that was left, not a new one with an
    // equal name.
    EXPECT_EQ(window.Entity, root);
    EXPECT_EQ(window.ScrollPosition, glm::vec2(0, 0));
    EXPECT_TRUE(window.Breadcrumbs().empty());
}

// The inspector window drawn over the card view, opened at the frame's sprite renderer, then at
// the frame's image; and a finger dragged up over a long list scrolls it and presses nothing.
TEST_F(InspectorTest, TheWindowOverACardViewAndATouchDragScrollsIt)
{
    LoadScene("ClientTestScene");
    SceneObject& card = CardView();
    card.GetTransform().SetPosition({0, 2, 0});
    DebugGui gui(*engine, *platform.renderer, nullptr);
    SceneObject& host = engine->CreateObject("DebugTools");
    // Puts an InspectorUI on the host, so Get below can be dereferenced at once.
    gui.OpenInspector(host);
    InspectorUI& window = *host.Get<InspectorUI>();
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step(1.0f / 60);
            engine->Render();
        }
    };
    const Entity tree = std::make_shared<Inspector::SceneObjectTreeEntity>(card.Name(), card);
    window.Open(tree);
    window.Open(Child(*tree, "Frame"));
    // Each lookup starts from the entry just opened, so the order matters: the card, Frame, its
    // components, then the sprite renderer.
    window.Open(Child(*window.Entity, "Frame Components"));
    window.Open(Child(*window.Entity, "SpriteRenderer"));
    frames(3);
    ShootAs("inspector-card-view");
    // A canvas rectangle shows its transform, not its fields.
    SceneObject& panel = engine->CreateObject("Panel");
    panel.GetTransform().SetPosition({1, 2, 0});
    RectTransform& rect = panel.Add<RectTransform>();
    rect.SetSize({4, 2});
    // This kind of entry lists the components directly, while a tree entry puts them one level
    // down under "... Components".
    const Inspector::SceneObjectEntity panelEntry(panel);
    // The rectangle is relative to the pivot: a size of 4 by 2 with the pivot at 0.5 starts at x =
    // -2 and y = -1.
    EXPECT_EQ(Child(panelEntry, "RectTransform")->GetContent().text,
              "RectTransform:\nposition=(1, 2, 0)\nsizeDelta=(4, 2)\nrect=(x:-2, y:-1, width:4, height:2)\npivot=(0.5, 0.5)");
    window.Open(Child(*window.Entity, "sprite=Battle/Cards/frame_common"));
    frames(2);
    ShootAs("inspector-card-image");
    // The image is the current entry, so the last breadcrumb is the renderer it was opened from.
    EXPECT_EQ(window.Breadcrumbs().back()->GetName(), "SpriteRenderer");

    // A long list: sixty objects, one button each.
    SceneObject& many = engine->CreateObject("Many");
    for (int i = 0; i < 60; ++i)
        engine->CreateObject("Item " + std::to_string(i), &many.GetTransform());
    const Entity list = std::make_shared<Inspector::SceneObjectTreeEntity>("Many", many);
    window.Open(list);
    // Lets the window draw the new list before its scroll position is read and its rows are
    // clicked.
    frames(2);
    EXPECT_EQ(window.ScrollPosition.y, 0.0f);
    // A click on a child's button descends into it, though the entries are made anew each pass.
    auto mouse = [&](Uint32 type, int x, int y, int holdFrames) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the event's type is filled in.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
        frames(holdFrames);
    };
    mouse(SDL_MOUSEMOTION, 270, 93, 1); // the second row: "Item 0", below "Many Components"
    mouse(SDL_MOUSEBUTTONDOWN, 270, 93, 3);
    mouse(SDL_MOUSEBUTTONUP, 270, 93, 1);
    ASSERT_TRUE(window.Entity);
    EXPECT_EQ(window.Entity->GetName(), "Item 0");
    // Goes back from "Item 0" to the list, which the drag needs and which is compared by pointer
    // at the end.
    EXPECT_TRUE(window.Back());
    mouse(SDL_MOUSEMOTION, 270, 5, 2); // off the list
    auto finger = [&](Uint32 type, float y, float dy) {
        SDL_Event e{};
        e.type = type;
        // The ids stay the same from press to release, so the events belong to one finger.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 1;
        // Finger positions and movements are fractions of the window, not pixels: 0.5 is the
        // middle, and a y of 0.8 is 768 of 960 pixels down.
        e.tfinger.x = 0.5f;
        e.tfinger.y = y;
        e.tfinger.dy = dy;
        SDL_PushEvent(&e);
        frames(1);
    };
    finger(SDL_FINGERDOWN, 0.8f, 0);
    // Position and movement must agree: y goes through 0.75, 0.70, 0.65 and 0.60, each 0.05 less
    // than before. The finger is then lifted at 0.6, where it already is, so the release adds no
    // movement.
    for (int i = 0; i < 4; ++i)
        finger(SDL_FINGERMOTION, 0.8f - 0.05f * static_cast<float>(i + 1), -0.05f);
    finger(SDL_FINGERUP, 0.6f, 0);
    frames(2);
    // Four moves of 5% of 960 pixels at 100 dots per inch or none (scale 1).
    EXPECT_NEAR(window.ScrollPosition.y, 192.0f, 2.0f) << "a finger moved up scrolls the list on";
    EXPECT_EQ(window.Entity, list) << "the drag pressed no button";
    ShootAs("inspector-list-scrolled");
}

// The loaded game-data bundles, each asset of a bundle, and a data object's text form.
class InspectorBundlesTest : public test::PackedGameDataTest {};

TEST_F(InspectorBundlesTest, TheLoadedBundlesListTheirAssets)
{
    // Needs no engine or scene, as it lists the bundles that are loaded at the moment it is asked.
    const Inspector::RManagerEntity rmanager;
    const std::vector<std::string> bundles = Names(rmanager);
    ASSERT_FALSE(bundles.empty());
    // The other bundles may vary, so the test picks out the cards bundle by its constant and only
    // requires that it is there.
    const auto cards = std::find(bundles.begin(), bundles.end(), RManager::CARDS_BUNDLE_NAME);
    ASSERT_NE(cards, bundles.end());
    const Entity bundle = Child(rmanager, *cards);
    const std::vector<Entity> assets = bundle->GetChildren();
    ASSERT_FALSE(assets.empty());
    int dataObjects = 0;
    for (const Entity& asset : assets) {
        // Made anew for each asset, so if GetContent throws, the checks below see empty content
        // and not the previous asset's.
        Inspector::Content content;
        EXPECT_NO_THROW(content = asset->GetContent()) << asset->GetName();
        if (asset->GetName().ends_with(".asset")) {
            // A data object's text must begin with an opening bracket. Other assets are held only
            // to the length limit below.
            EXPECT_EQ(content.text.rfind("(", 0), 0u) << asset->GetName() << ": " << content.text;
            ++dataObjects;
        }
        EXPECT_LE(content.text.size(), Inspector::BundleAssetEntity::MaxTextLength);
    }
    // Without this, a bundle that has no ".asset" names would pass, because the check on the text
    // would never run.
    EXPECT_GT(dataObjects, 0);
    // A bundle that is gone shows nothing.
    EXPECT_TRUE(Inspector::AssetBundleEntity("no/such/bundle").GetChildren().empty());
    // An entry can be made for a name that does not exist. The lookup then gives content of kind
    // None and does not throw.
    EXPECT_EQ(Inspector::BundleAssetEntity("no/such/bundle", "x.asset").GetContent().kind,
              Inspector::Content::Kind::None);
}

} // namespace
} // namespace qel
