// Every draw of the bonus games and the double-up, made by the real components on the machine
// screen with the real generator at a fixed seed, many times over: each value seen lies inside
// the draw's range, both ends of the range are seen, and the counts follow the draw's law
// (Pearson's chi-square under its 0.99999 quantile). A bound moved by one shows as a value past
// the range or an end never reached, which the scripted draws of the other suites cannot show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/bonus/CardTouchListener.h"
#include "game/bonus/DoubleUpFixture.h"
#include "game/bonus/Egg.h"
#include "game/bonus/EggTouchListener.h"
#include "game/bonus/MainScript.h"
#include "game/bonus/OddOrEven.h"
#include "game/scenes/AssetCatalog.h"
#include "game/scenes/GamePlayPanels.h"

namespace {

using namespace double_up_testing;

constexpr int kBet = 100;
constexpr int kNone = -1000;
constexpr const char* kPickTheCard = "GamePlays0";
constexpr const char* kEggPick = "GamePlays1";
constexpr const char* kOddOrEven = "GamePlays2";
constexpr const char* kNumberSpin = "GamePlays3";

// One value a draw gave, and the value it draws again when it meets it (the number spin's old
// middle number), if any.
struct Draw {
    int value;
    int redrawn = kNone;
};

class BonusDrawTest : public DoubleUpFixture {
  protected:
    void SetUp() override {
        DoubleUpFixture::SetUp();
        Bet(1, kBet);
    }

  public:
    platform::SceneObject& Panel(const char* name) { return h->Object(name); }

    // The eggs' numbers, one generation per opening of the panel: the eggs that hold 1, or the
    // numbers of the others.
    std::vector<Draw> EggGenerations(int draws, bool holdingOne) {
        platform::SceneObject& panel = Panel(kEggPick);
        const auto& eggs = panel.GetComponent<game::EggTouchListener>()->allEggs;
        std::vector<Draw> seen;
        while (static_cast<int>(seen.size()) < draws) {
            panel.SetActive(true);
            h->StepSeconds(game::EggTouchListener::NUMBER_DELAY + 0.05);
            int ones = 0;
            for (std::size_t k = 0; k < eggs.size(); ++k) {
                const int number = eggs[k]->GetComponent<game::Egg>()->GeneratedNo;
                ones += number == 1;
                if ((number == 1) == holdingOne) {
                    seen.push_back({holdingOne ? static_cast<int>(k) : number});
                }
            }
            EXPECT_EQ(ones, game::EggTouchListener::EGGS_HOLDING_ONE);
            panel.SetActive(false);
        }
        return seen;
    }
    std::vector<Draw> EggNumbers(int draws) { return EggGenerations(draws, false); }
    std::vector<Draw> EggsHoldingOne(int draws) { return EggGenerations(draws, true); }

    // Every number an odd-or-even guess rolls, read off the label (and cleared) each frame;
    // the panel closes before the check.
    std::vector<Draw> OddOrEvenNumbers(int draws) {
        platform::SceneObject& panel = Panel(kOddOrEven);
        platform::TextLabel& shown = *h->Object(std::string(kOddOrEven) + "displayNo").label();
        std::vector<Draw> seen;
        while (static_cast<int>(seen.size()) < draws) {
            panel.SetActive(true);
            shown.text.clear();
            EXPECT_TRUE(h->Touch(std::string(kOddOrEven) + "OnEven"));
            for (int frame = 0; frame < 126; ++frame) {  // 2.1 s: every roll before the check
                h->Step();
                if (!shown.text.empty()) {
                    seen.push_back({std::stoi(shown.text)});
                    shown.text.clear();
                }
            }
            panel.SetActive(false);
        }
        return seen;
    }

    game::MainScript& NumberSpin() { return *Panel(kNumberSpin).GetComponent<game::MainScript>(); }
    static int Digit(const platform::SceneObject* tile) { return std::stoi(tile->label()->text); }
    void OpenNumberSpin() {
        Panel(kNumberSpin).SetActive(true);
        h->StepSeconds(game::MainScript::TILE_DELAY + 0.05);
        ASSERT_EQ(NumberSpin().tiles().size(), 3u);
    }
    // The three digits of each deal.
    std::vector<Draw> NumberSpinDeals(int draws) {
        std::vector<Draw> seen;
        while (static_cast<int>(seen.size()) < draws) {
            OpenNumberSpin();
            std::vector<int> dealt;
            for (const platform::SceneObject* tile : NumberSpin().tiles()) {
                dealt.push_back(Digit(tile));
                seen.push_back({dealt.back()});
            }
            std::sort(dealt.begin(), dealt.end());
            EXPECT_EQ(std::adjacent_find(dealt.begin(), dealt.end()), dealt.end())
                << "a deal shows three different digits";
            Panel(kNumberSpin).SetActive(false);
        }
        return seen;
    }
    // Every tile that leaves the row during a spin comes back one slot left of the row,
    // redrawn against the middle number from before the spin.
    std::vector<Draw> NumberSpinRedraws(int draws) {
        std::vector<Draw> seen;
        while (static_cast<int>(seen.size()) < draws) {
            OpenNumberSpin();
            const float reentry =
                NumberSpin().initPosition->position().x - game::MainScript::SLOT_SPACING;
            const int middle = Digit(NumberSpin().tiles()[1]);
            std::map<const platform::SceneObject*, int> redraws;
            EXPECT_TRUE(h->Touch(std::string(kNumberSpin) + "OnHigher"));
            while (NumberSpin().IsRoutineRunning("Spin")) {
                h->Step();
                for (const platform::SceneObject* tile : NumberSpin().tiles()) {
                    if (std::abs(tile->position().x - reentry) < 1e-4f) {
                        seen.push_back({Digit(tile), middle});
                        ++redraws[tile];
                    }
                }
            }
            EXPECT_EQ(redraws.size(), 3u) << "every tile is drawn afresh in a spin";
            Panel(kNumberSpin).SetActive(false);
        }
        return seen;
    }

    // The face of the turned card, whichever guess button turns it; after a right guess the
    // game goes on with the next card, after a wrong one through the loss popup to the machine.
    std::vector<Draw> DoubleUpFaces(int draws) {
        std::vector<Draw> seen;
        int button = 0;
        while (static_cast<int>(seen.size()) < draws) {
            OpenWithWin(1.0f);
            WaitForDeal();
            while (!PopupShown() && static_cast<int>(seen.size()) < draws) {
                EXPECT_TRUE(h->Touch(kGuessButtons[button++ % 6]));
                h->Step(kHalfTurnFrames);
                const auto& faces = cards().allCards;
                // -1: the card still shows its back, none of the faces.
                const auto face =
                    std::find(faces.begin(), faces.end(), cards().card()->sprite()->sprite);
                seen.push_back({face == faces.end() ? -1 : static_cast<int>(face - faces.begin())});
                RunUntil([this] { return PopupShown() || !h->IsActive("doubleUpTopCollider"); },
                         4.0);
            }
            if (!PopupShown()) {
                EXPECT_TRUE(h->Touch("HideDoubleUpPanel"));
            }
            EXPECT_TRUE(h->Touch("continueGameAfterPopup"));
            RunUntil([this] { return SpinTouchable(); }, 4.0);
        }
        return seen;
    }

    // The face of the picked card, read back from the bonus it pays.
    std::vector<Draw> PickTheCardFaces(int draws) {
        platform::SceneObject& panel = Panel(kPickTheCard);
        auto& game = *panel.GetComponent<game::CardTouchListener>();
        std::vector<Draw> seen;
        while (static_cast<int>(seen.size()) < draws) {
            panel.SetActive(true);
            EXPECT_TRUE(game.PickCard(&h->Object("Card2")));
            h->StepSeconds(0.7);  // both halves of the turn
            const int bonus = game.bonus();
            const int face =
                bonus == game::CardTouchListener::BonusOf(0, kBet) ? 0 : bonus / kBet - 1;
            EXPECT_EQ(game::CardTouchListener::BonusOf(face, kBet), bonus);
            seen.push_back({face});
            panel.SetActive(false);
        }
        return seen;
    }
};

// The chi-square quantile of `degrees` degrees of freedom at the standard normal quantile z
// (Wilson and Hilferty's cube).
double ChiSquareQuantile(int degrees, double z) {
    const double k = degrees;
    const double c = 1 - 2 / (9 * k) + z * std::sqrt(2 / (9 * k));
    return k * c * c * c;
}
constexpr double kZ99999 = 4.2649;

TEST_F(BonusDrawTest, EachDrawStaysInItsRangeReachesBothEndsAndFollowsItsLaw) {
    struct Case {
        const char* name;
        int lowest;  // included
        int bound;   // excluded
        int draws;
        std::vector<Draw> (BonusDrawTest::*run)(int);
    };
    const Case cases[] = {
        {"egg numbers at bet 100", game::EggTouchListener::LOWEST_NUMBER,
         game::EggTouchListener::NumberBound(kBet), 4800, &BonusDrawTest::EggNumbers},
        {"the eggs holding 1 (never the last)", 0, game::game_scene::EGG_PICK_EGGS - 1, 2400,
         &BonusDrawTest::EggsHoldingOne},
        {"odd-or-even numbers", 0, game::OddOrEven::NUMBER_RANGE, 5000,
         &BonusDrawTest::OddOrEvenNumbers},
        {"number-spin deals", 0, game::MainScript::DIGIT_RANGE, 900,
         &BonusDrawTest::NumberSpinDeals},
        {"number-spin redraws", 0, game::MainScript::DIGIT_RANGE, 1000,
         &BonusDrawTest::NumberSpinRedraws},
        // Faces 0 and 2 black, 1 and 3 red.
        {"double-up card faces", 0, 4, 400, &BonusDrawTest::DoubleUpFaces},
        {"pick-the-card faces", 0, game::assets::PICK_THE_CARD_FACES, 600,
         &BonusDrawTest::PickTheCardFaces},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Draw> draws = (this->*c.run)(c.draws);
        ASSERT_GE(static_cast<int>(draws.size()), c.draws);
        const int values = c.bound - c.lowest;
        std::vector<double> observed(static_cast<std::size_t>(values), 0.0);
        std::vector<double> expected(static_cast<std::size_t>(values), 0.0);
        int lowestSeen = c.bound;
        int highestSeen = c.lowest - 1;
        int outside = 0;
        int firstOutside = 0;
        int redrawnSeen = 0;
        for (const Draw& d : draws) {
            if (d.value < c.lowest || d.value >= c.bound) {
                firstOutside = outside++ == 0 ? d.value : firstOutside;
                continue;
            }
            redrawnSeen += d.value == d.redrawn;
            lowestSeen = std::min(lowestSeen, d.value);
            highestSeen = std::max(highestSeen, d.value);
            observed[static_cast<std::size_t>(d.value - c.lowest)] += 1;
            const bool excludes = d.redrawn >= c.lowest && d.redrawn < c.bound;
            for (int v = c.lowest; v < c.bound; ++v) {
                if (!(excludes && v == d.redrawn)) {
                    expected[static_cast<std::size_t>(v - c.lowest)] += 1.0 / (values - excludes);
                }
            }
        }
        EXPECT_EQ(outside, 0) << "values outside [" << c.lowest << ", " << c.bound
                              << "), the first " << firstOutside;
        EXPECT_EQ(redrawnSeen, 0) << "a value the draw redraws was kept";
        EXPECT_EQ(lowestSeen, c.lowest);
        EXPECT_EQ(highestSeen, c.bound - 1);
        double chiSquare = 0.0;
        for (std::size_t v = 0; v < observed.size(); ++v) {
            const double diff = observed[v] - expected[v];
            chiSquare += diff * diff / expected[v];
        }
        EXPECT_LT(chiSquare, ChiSquareQuantile(values - 1, kZ99999));
    }
}

}  // namespace
