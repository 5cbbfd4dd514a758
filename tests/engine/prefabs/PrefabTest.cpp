/*
 * Checks how prefab JSON becomes live objects, and what happens when it is wrong. Text goes
 * through Prefab::Parse, and Instantiate then builds the tree, fills component fields through
 * VisitFields, resolves references and wakes the objects. Two kinds of fault are kept apart: a
 * wrong shape in the object tree refuses the whole prefab, while an unknown component type or a
 * bad field value is logged and skipped. The tests therefore compare both the built objects and
 * the number of captured log lines.
 */
#include "engine/support/EngineTestSupport.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Transform.h"

#include <boost/describe/enum.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qel::test {

// The described names let a prefab give the face as text; "table" in lower case below still finds
// Table. Boost.Describe requires the description to stand in the same namespace as the enum.
enum class CardFace { Hand = 0, Table = 1 };
BOOST_DESCRIBE_ENUM(CardFace, Hand, Table)

namespace {

using ::testing::ElementsAre;

// A plain struct, not a component: its own VisitFields lets it be read as an element of a list
// field.
struct Slot {
    std::string label;
    glm::vec2 offset{0.0f};
    void VisitFields(FieldVisitor& v)
    {
        v.Field("label", label);
        v.Field("offset", offset);
    }
};

// A component with one field of every kind, and the references it saw when it woke.
class CardViewStub : public Component {
public:
    bool flag = false;
    std::int32_t count = 0;
    float speed = 0;
    std::string title;
    glm::vec3 direction{0.0f};
    Colour tint;
    AssetPath art;
    CardFace face = CardFace::Hand;
    Ref<SceneObject> faceObject;
    Ref<BoxCollider2D> hitBox;
    Ref<CardViewStub> sibling;
    std::vector<std::int32_t> costs;
    std::vector<Slot> slots;
    // Left out of VisitFields on purpose of the test's logic: only OnWake sets it, so prefab data
    // cannot make it true.
    bool sawReferencesAtWake = false;

    // The names given here are the keys looked up in the prefab's JSON. A field whose value is
    // missing or refused keeps the default from its declaration, which the tests on bad input
    // depend on.
    void VisitFields(FieldVisitor& v) override
    {
        v.Field("flag", flag);
        v.Field("count", count);
        v.Field("speed", speed);
        v.Field("title", title);
        v.Field("direction", direction);
        v.Field("tint", tint);
        v.Field("art", art);
        v.Field("face", face);
        v.Field("faceObject", faceObject);
        v.Field("hitBox", hitBox);
        v.Field("sibling", sibling);
        v.Field("costs", costs);
        v.Field("slots", slots);
    }

protected:
    // Records whether the references were already filled when waking began. It must look at this
    // moment, because a check after Instantiate could not tell early resolving from late.
    void OnWake() override { sawReferencesAtWake = static_cast<bool>(faceObject) && static_cast<bool>(hitBox); }
};

class PrefabTest : public ::testing::Test, protected EngineFixture {
protected:
    // Prefabs create components by type name, so the stub must be registered before a test
    // instantiates one.
    PrefabTest() { engine->Components().Register<CardViewStub>(); }
};

TEST_F(PrefabTest, NestedObjectsAndReferencesAreBuiltResolvedAndWokenInTreeOrder)
{
    // The references use two path forms: "Face/Art" starts at the object that holds the component,
    // "/Face/Art" at the prefab's root. Both reach down to objects that wake later than the one
    // referring to them.
    assets->Set("prefabs/Card.json", R"({
        "name": "Card", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2, 1],
        "components": [
            {"type": "Recorder"},
            {"type": "CardViewStub", "flag": true, "count": 7, "speed": 1.5, "title": "Wolf",
             "direction": [0, 1, 0], "tint": [1, 0.5, 0], "art": "cards/wolf", "face": "table",
             "faceObject": "Face", "hitBox": "Face/Art", "sibling": "/Face/Art",
             "costs": [1, 2, 3], "slots": [{"label": "a", "offset": [1, 1]}, {"label": "b"}]}
        ],
        "children": [
            {"name": "Face", "components": [{"type": "Recorder"}],
             "children": [{"name": "Art", "components": [{"type": "BoxCollider2D", "size": [2, 3]},
                                                         {"type": "CardViewStub"}, {"type": "Recorder"}]}]},
            {"name": "Hidden", "active": false, "components": [{"type": "Recorder"}]}
        ]})");
    SceneObject* card = engine->Instantiate("prefabs/Card");
    ASSERT_NE(card, nullptr);
    // A parent comes before its children, and each object is woken and enabled before the next one
    // starts. "Hidden" is inactive and has a Recorder too, yet it adds no entry.
    EXPECT_THAT(hooks.Take(), ElementsAre("Card.OnWake", "Card.OnEnabled", "Face.OnWake", "Face.OnEnabled", "Art.OnWake",
                                          "Art.OnEnabled"));

    const CardViewStub& view = *card->Get<CardViewStub>();
    // Art wakes after Card, so this holds only if the entire tree is built and its references
    // resolved before the first OnWake.
    EXPECT_TRUE(view.sawReferencesAtWake);
    EXPECT_TRUE(view.flag);
    EXPECT_EQ(view.count, 7);
    EXPECT_EQ(view.speed, 1.5f);
    EXPECT_EQ(view.title, "Wolf");
    EXPECT_EQ(view.direction, glm::vec3(0, 1, 0));
    // The tint was authored with three numbers; the alpha left out becomes 1.
    EXPECT_EQ(view.tint, (Colour{1, 0.5f, 0, 1}));
    EXPECT_EQ(view.art.path, "cards/wolf");
    EXPECT_EQ(view.face, CardFace::Table);
    SceneObject* art = card->Find("Face/Art");
    ASSERT_NE(art, nullptr);
    // The type of the field decides what a path yields: the object itself, or the component of
    // that type on it. "Face/Art" gives the collider and "/Face/Art" the stub on the same object.
    EXPECT_EQ(view.faceObject.Get(), card->Find("Face"));
    EXPECT_EQ(view.hitBox.Get(), art->Get<BoxCollider2D>());
    EXPECT_EQ(view.sibling.Get(), art->Get<CardViewStub>());
    EXPECT_EQ(art->Get<BoxCollider2D>()->Size(), glm::vec2(2, 3));
    EXPECT_THAT(view.costs, ElementsAre(1, 2, 3));
    ASSERT_EQ(view.slots.size(), 2u);
    EXPECT_EQ(view.slots[0].offset, glm::vec2(1, 1));
    EXPECT_EQ(view.slots[1].label, "b");

    EXPECT_EQ(card->GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(card->GetTransform().LocalEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FALSE(card->Find("Hidden")->ActiveInHierarchy());

    // A second instance is independent of the first.
    SceneObject* second = engine->Instantiate("prefabs/Card");
    ASSERT_NE(second, nullptr);
    // The reference must lead to the second card's own collider and not to that of the first.
    EXPECT_EQ(second->Get<CardViewStub>()->hitBox.Get(), second->Find("Face/Art")->Get<BoxCollider2D>());
}

// A reference names an object of the instantiated tree: "/" starts at the prefab's own root,
// wherever the instance is placed, and a path that climbs out of the tree is refused.
TEST_F(PrefabTest, ReferencesStayInsideTheInstantiatedTree)
{
    // From Icon, ".." is Badge and "../.." is whatever Badge was placed under, which is outside
    // the prefab.
    assets->Set("prefabs/Badge.json", R"({"name": "Badge", "children": [
        {"name": "Icon", "components": [{"type": "CardViewStub", "faceObject": "/Frame", "hitBox": "/Frame",
                                          "sibling": "../.."}]},
        {"name": "Frame", "components": [{"type": "BoxCollider2D"}]}]})");
    SceneObject& hand = engine->CreateObject("Hand");
    // Hand gets a Frame with a collider and a stub of its own as decoys: a "/Frame" resolved from
    // the scene root object, or a "../.." that was followed, would find a fitting target here.
    engine->CreateObject("Frame", &hand.GetTransform()).Add<BoxCollider2D>();
    hand.Add<CardViewStub>();

    for (Transform* parent : {static_cast<Transform*>(nullptr), &hand.GetTransform()}) {
        // A fresh capture for each placement, so the single expected line is counted per instance.
        ObjectLogCapture log;
        SceneObject* badge = engine->Instantiate("prefabs/Badge", parent);
        ASSERT_NE(badge, nullptr);
        const CardViewStub& view = *badge->Find("Icon")->Get<CardViewStub>();
        EXPECT_EQ(view.faceObject.Get(), badge->Find("Frame")) << (parent ? "under a parent" : "as a root");
        EXPECT_EQ(view.hitBox.Get(), badge->Find("Frame")->Get<BoxCollider2D>());
        EXPECT_FALSE(view.sibling) << "'../..' leaves the prefab";
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0].message, ::testing::HasSubstr("'../..'"));
    }
}

TEST_F(PrefabTest, UnknownTypesBadFieldsAndDanglingReferencesAreWarnedAndSkipped)
{
    ObjectLogCapture log;
    // Eight faults in all: the unknown type, then count, faceObject, hitBox, face and direction of
    // the first stub, then speed and direction of the second. The "." names the object itself,
    // which has no collider.
    assets->Set("prefabs/Odd.json", R"({"name": "Odd", "components": [
        {"type": "NoSuchThing"},
        {"type": "CardViewStub", "count": "seven", "speed": 2, "faceObject": "Nowhere", "hitBox": ".",
         "face": "Sideways", "direction": [1, 2]},
        {"type": "CardViewStub", "speed": 1e300, "direction": [0, 1e39, 0]}]})");
    SceneObject* odd = engine->Instantiate("prefabs/Odd");
    ASSERT_NE(odd, nullptr);
    const CardViewStub& view = *odd->Get<CardViewStub>();
    EXPECT_EQ(view.count, 0);
    // The valid speed stands between bad fields and is still read, so one refused value does not
    // stop the others.
    EXPECT_EQ(view.speed, 2.0f);
    EXPECT_EQ(view.face, CardFace::Hand);
    EXPECT_FALSE(view.faceObject);
    EXPECT_FALSE(view.hitBox);
    // A number a float cannot hold is a wrong value, not an infinity.
    std::vector<CardViewStub*> views;
    // Get returned the first stub, so the second one is reached through the list of both.
    odd->GetAll(views);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[1]->speed, 0.0f);
    EXPECT_EQ(views[1]->direction, glm::vec3(0.0f));
    // The unknown type leaves no placeholder behind; just the two stubs exist.
    EXPECT_EQ(odd->Components().size(), 2u);
    std::vector<std::string> warnings;
    for (const auto& line : log.lines)
        warnings.push_back(line.message);
    EXPECT_EQ(warnings.size(), 8u);
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("NoSuchThing")));
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("'Nowhere'")));
    EXPECT_THAT(warnings, ::testing::Contains(::testing::HasSubstr("has no BoxCollider2D")));
}

TEST_F(PrefabTest, MalformedOrMissingPrefabsLoadAsNone)
{
    ObjectLogCapture log;
    struct Case {
        const char* path;
        const char* text;
    };
    // In turn: broken JSON, a component without a type, a position of two numbers, a child that is
    // not an object, and a number beyond the largest float (about 3.4e38).
    for (const Case c : {Case{"prefabs/Bad1.json", "{"}, Case{"prefabs/Bad2.json", R"({"components": [{"enabled": true}]})"},
                         Case{"prefabs/Bad3.json", R"({"position": [1, 2]})"},
                         Case{"prefabs/Bad4.json", R"({"children": [5]})"},
                         Case{"prefabs/Bad5.json", R"({"position": [1e39, 0, 0]})"}}) {
        assets->Set(c.path, c.text);
        EXPECT_EQ(engine->Instantiate(c.path), nullptr) << c.path;
    }
    EXPECT_EQ(engine->Instantiate("prefabs/Missing"), nullptr);
    EXPECT_EQ(engine->Instantiate("../outside"), nullptr);
    // One line for each failure: five malformed texts, the missing prefab and the path that leads
    // outside.
    EXPECT_EQ(log.lines.size(), 7u);
    // A refused prefab leaves no half-built object in the scene.
    EXPECT_TRUE(engine->Scenes().ActiveScene().RootObjects().empty());

    // Builds 71 objects nested in one another, the outer one and 70 from the loop. The test shows
    // that this depth is refused, not where the limit lies.
    std::string deep = R"({"children": [)";
    std::string close = "]}";
    for (int i = 0; i < 70; ++i) {
        deep += R"({"children": [)";
        close += "]}";
    }
    std::string error;
    EXPECT_FALSE(Prefab::Parse(deep + close, "deep", &error));
    EXPECT_THAT(error, ::testing::HasSubstr("deeper"));
}

// A number outside 32 bits is refused for an int field, not cut down to its low bits
// (4294967297 would become 1).
TEST_F(PrefabTest, IntegersOutsideThirtyTwoBitsAreRefusedNotTruncated)
{
    struct Case {
        const char* value;
        std::int32_t expected;
    };
    // The pairs sit on both sides of the range: 2147483647 is kept and 2147483648 refused, and
    // likewise at the negative end. The smallest value is written as -2147483647 - 1 because
    // 2147483648 by itself does not fit an int.
    for (const Case c : {Case{"4294967297", 0}, Case{"-2147483649", 0}, Case{"2147483648", 0}, Case{"1e10", 0},
                         Case{"2147483647", 2147483647}, Case{"-2147483648", -2147483647 - 1}}) {
        ObjectLogCapture log;
        // The number is spliced in as text, so the parser sees it exactly as written and no C++
        // conversion can change it first.
        const auto prefab =
            Prefab::Parse(std::string(R"({"components": [{"type": "CardViewStub", "count": )") + c.value + "}]}", "ints");
        ASSERT_TRUE(prefab) << c.value;
        SceneObject& made = engine->Instantiate(*prefab);
        EXPECT_EQ(made.Get<CardViewStub>()->count, c.expected) << c.value;
        // An expected 0 marks a refused value, since the field then keeps its default; this works
        // because no accepted case is 0.
        EXPECT_EQ(log.lines.size(), c.expected == 0 ? 1u : 0u) << c.value;
    }
}

// An enum given as a number takes only the numbers it lists (4294967297 would otherwise be cut
// down to Table).
TEST_F(PrefabTest, EnumNumbersTheEnumerationDoesNotListAreRefused)
{
    struct Case {
        const char* value;
        CardFace expected;
    };
    // 7 and -1 fit an int without trouble, so they show that the check is against the listed
    // values and not just the width. Refused numbers leave the default, Hand.
    for (const Case c : {Case{"1", CardFace::Table}, Case{"4294967297", CardFace::Hand}, Case{"7", CardFace::Hand},
                         Case{"-1", CardFace::Hand}}) {
        ObjectLogCapture log;
        const auto prefab =
            Prefab::Parse(std::string(R"({"components": [{"type": "CardViewStub", "face": )") + c.value + "}]}", "enums");
        ASSERT_TRUE(prefab) << c.value;
        EXPECT_EQ(engine->Instantiate(*prefab).Get<CardViewStub>()->face, c.expected) << c.value;
        // Table is expected only for the accepted case, so it also decides whether a warning is
        // due.
        EXPECT_EQ(log.lines.size(), c.expected == CardFace::Table ? 0u : 1u) << c.value;
    }
}

// Shape errors name the place in the tree, from the root down, with the names read so far.
TEST_F(PrefabTest, AShapeErrorNamesItsPlaceInTheTree)
{
    std::string error;
    EXPECT_FALSE(Prefab::Parse(R"({"name": "Board", "children": [{"name": "Hand"},
        {"name": "Slots", "children": [{"name": "Left", "scale": [1, 1]}]}]})",
                               "board", &error));
    // Indexes count from 0, so Slots, the second child after Hand, is children[1]. The fault is
    // the scale of Left, which has two numbers instead of three.
    EXPECT_EQ(error, "object 'Board'.children[1] 'Slots'.children[0] 'Left'.scale is not an array of 3 numbers");
    EXPECT_FALSE(Prefab::Parse(R"({"objects": [{}, {"children": [3]}]})", "scene", &error));
    // With a top-level "objects" list the path starts at the list entry. An object without a name
    // appears as 'Object', and the final entry has no name at all because 3 is not an object.
    EXPECT_EQ(error, "objects[1] 'Object'.children[0] is not an object");
}

} // namespace
} // namespace qel::test
