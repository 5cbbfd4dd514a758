#include "battle/support/TestBoardView.h"
#include "bots/TestCardWorld.h"
#include "engine_sdl/support/SdlTestScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/render/SpriteRenderer.h"
#include "engine/sdl/render/TextRenderer.h"
#include "rules/cards/DeckCardList.h"
#include "rules/cards/HandCardList.h"
#include "rules/simulation/LocalBattle.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace qel::test {
namespace {

// The hand fan and a table quarter laid out by their views on the battle board's art: the card
// face prefab as the card view, a seeded battle's cards bound to it, the layouts placing them.
// Written to <build>/screenshots/battle/.
class CardLayoutScreenshotTest : public SdlTestScene {
protected:
    void SetUp() override
    {
        Open({1080, 1920}, 100);
        auto op = engine->Scenes().LoadScene("BattleBoardArt");
        engine->Step(1.0f / 60);
        ASSERT_TRUE(op->IsDone());
        ASSERT_NE(op->LoadedScene(), nullptr);
        for (SceneObject* root : op->LoadedScene()->RootObjects()) {
            if (Camera* c = root->Get<Camera>())
                camera = c;
            // The scene's own still cards of the player's side give way to the laid-out ones.
            const std::string& name = root->Name();
            if (name.starts_with("Hand") || name.starts_with("TableOwn") || name == "SlotOwn")
                root->SetActive(false);
        }
        AnimationManager::SetClock(&engine->Time());
    }
    void TearDown() override
    {
        UI::SetBoardUI(nullptr);
        AnimationManager::SetClock(nullptr);
    }
    void ShootAs(const std::string& name)
    {
        const auto file = std::filesystem::path("screenshots") / "battle" / (name + ".png");
        ASSERT_TRUE(SaveScreenshot(*engine, *platform.renderer, file));
        frame = platform.renderer->Capture();
        ASSERT_TRUE(frame);
    }
    std::vector<Rgba> Pixels(glm::vec2 centre, glm::vec2 size) const
    {
        std::vector<Rgba> out;
        const glm::vec3 lo = camera->WorldToScreenPoint({centre.x - size.x / 2, centre.y - size.y / 2, 0});
        const glm::vec3 hi = camera->WorldToScreenPoint({centre.x + size.x / 2, centre.y + size.y / 2, 0});
        for (int y = static_cast<int>(lo.y); y < static_cast<int>(hi.y); ++y)
            for (int x = static_cast<int>(lo.x); x < static_cast<int>(hi.x); ++x)
                out.push_back(AtScreen(x, y));
        return out;
    }
    static int Difference(const std::vector<Rgba>& a, const std::vector<Rgba>& b)
    {
        long sum = 0;
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
            sum += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b);
        return a.empty() ? 0 : static_cast<int>(sum / static_cast<long>(a.size()));
    }

    TestCardWorld world;
    BattleHost host;
};

TEST_F(CardLayoutScreenshotTest, AHandFanOfFourAndAFullQuarterOnTheBoard)
{
    std::vector<std::string> deck;
    for (int i = 0; i < 10; ++i)
        deck.push_back(world.Cards()[static_cast<std::size_t>(i % 6)]->uniqueKind);
    LocalAuthority authority(host, deck, deck, 4, 0);
    LocalMirror mirror(host, "Client", authority.PlayerId(0), authority.PlayerId(1));
    authority.StartMirror(mirror.Client(), 0);
    Board& board = *mirror.GetBoard();
    Hero& hero = *board.Player1Hero();
    ASSERT_EQ(hero.AttachedHand().Cards().size(), 4u);

    // Four registered cards (the opponent's hand) straight onto the player's left quarter, slot
    // by slot.
    int slot = 0;
    for (const auto& card : board.Player2Hero()->AttachedHand().Cards()) {
        if (slot == 4)
            break;
        card->Location().Position = CardPosition::TableLeft;
        card->Location().Side = CardSide::Player1;
        card->Location().Index = slot++;
        board.Events.CardInvoked.Dispatch(card.get());
    }

    ShootAs("layout_board");
    auto empty = std::move(frame);
    SceneObject& object = engine->CreateObject("BoardUI");
    auto& view = object.Add<TestBoardView>();
    view.runLoop = false;
    view.makeCardObject = [this](Transform& parent) { return engine->Instantiate("prefabs/Battle/CardFace", &parent); };
    view.Build();
    // Where the board's art has the player's hand and left quarter.
    view.hands[0]->GetTransform().SetPosition({0, -8.85f, 0});
    view.hands[0]->CardScaleConstant = 0.6f;
    view.quarters[0]->GetTransform().SetPosition({-2.3f, -3.05f, 0});
    view.quarters[0]->firstCardPosition = FirstCardPosition::BottomLeft;
    UI::SetBoardUI(&view);
    view.AttachBoard(&board);
    // The opponent's hand still lists the cards put on the quarter: its view stays unbound.
    view.hands[1]->Clear();

    // Faces: each card's numbers on the art and frame of a card of the set.
    std::ifstream in(std::filesystem::path(QEL_SOURCE_DIR) / "data/game_data/cards_main/cards.asset.json");
    std::stringstream text;
    text << in.rdbuf();
    const boost::json::array set = boost::json::parse(text.str()).as_array();
    ASSERT_GE(set.size(), 8u);
    std::size_t n = 0;
    for (CardUI* card : view.activeCards) {
        const Card& entity = *card->AttachedCard();
        const auto& look = set[n++ % set.size()].as_object();
        std::string rarity(look.at("rarity").as_string());
        for (char& c : rarity)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        SceneObject& face = card->Owner();
        face.Find("Art")->Get<SpriteRenderer>()->SetSprite(AssetPath{std::string(look.at("illustration").as_string())});
        face.Find("Frame")->Get<SpriteRenderer>()->SetSprite(AssetPath{"Battle/Cards/frame_" + rarity});
        face.Find("ManaCost/Text")->Get<TextRenderer>()->SetText(std::to_string(entity.ManaCost()));
        face.Find("Attack/Text")->Get<TextRenderer>()->SetText(std::to_string(entity.CurrentAttack()));
        face.Find("Health/Text")->Get<TextRenderer>()->SetText(std::to_string(entity.Description()->health));
    }
    engine->Step(1.0f / 60);
    engine->Step(1.0f / 60);
    ShootAs("layout_hand_and_quarter");

    // Every hand card at its fan slot under the hand, every quarter card at its grid slot.
    const auto& hand = hero.AttachedHand().Cards();
    std::vector<glm::vec2> centres;
    for (std::size_t i = 0; i < hand.size(); ++i) {
        const Transform& t = GameEntityUI::ViewOf(hand[i].get())->GetTransform();
        EXPECT_EQ(t.LocalPosition(), view.hands[0]->GetCardPosition(static_cast<std::int32_t>(i), 4).position) << i;
        EXPECT_EQ(t.Parent(), &view.hands[0]->GetTransform());
        centres.emplace_back(t.Position().x, t.Position().y);
    }
    const std::vector<Card*> quarter = view.quarters[0]->GetCards();
    ASSERT_EQ(quarter.size(), 4u);
    for (Card* card : quarter) {
        const glm::vec3 p = GameEntityUI::ViewOf(card)->GetTransform().Position();
        centres.emplace_back(p.x, p.y);
    }
    EXPECT_GT(centres[0].y, centres[1].y); // the fan's outer cards sit higher
    EXPECT_GT(centres[3].y, centres[2].y);
    EXPECT_NEAR(centres[4].x, -3.2f, 1e-3f); // the quarter's first row where the art has its slots
    EXPECT_NEAR(centres[4].y, -4.2f, 1e-3f);
    EXPECT_NEAR(centres[5].x, -1.4f, 1e-3f);
    EXPECT_NEAR(centres[5].y, -3.95f, 1e-3f);

    // Each card is drawn where it was laid: its art covers the board there.
    auto laid = std::move(frame);
    frame = std::move(empty);
    std::vector<std::vector<Rgba>> boardOnly;
    for (const glm::vec2 c : centres)
        boardOnly.push_back(Pixels(c + glm::vec2(0, 0.15f), {0.4f, 0.4f}));
    frame = std::move(laid);
    for (std::size_t i = 0; i < centres.size(); ++i)
        EXPECT_GT(Difference(Pixels(centres[i] + glm::vec2(0, 0.15f), {0.4f, 0.4f}), boardOnly[i]), 40) << "card " << i;
}

} // namespace
} // namespace qel::test
