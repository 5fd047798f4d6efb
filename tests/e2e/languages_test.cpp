// Every screen in both languages: the menu with its popups, the overlay and curtain, and the nine games.
// No label shows a missing text (a table key, or Chinese while the game speaks English), none spills out of
// its box with the real font, and the menu's game names speak the language of its buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "minigames/arcade/memorize/ui.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "shell/interface/main_ui.h"
#include "shell/menu/main_menu.h"
#include "shell/text/language.h"
#include "tests/support/chinese_text.h"
#include "tests/support/harness.h"

namespace {

const char* const kGames[] = {"14_Match_Two",  "2_Red_Light",   "15_Dodge_Bullets",
                              "13_Tug_Of_War", "16_Memorize",   "10_Glass_Bridge",
                              "17_Imposter",   "1_Floor_Topic", "18_Baby_Run"};
constexpr float kSpillTolerance = 2;  // pixels of rounding

std::string PathOf(const engine::GameObject* g) {
    std::string path = g->name();
    for (const engine::GameObject* p = g->parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

class Languages : public ::testing::Test {
  protected:
    Languages() : h_(test::HarnessOptions::withBuildList()) {}

    engine::TextRasterizer& font() { return h_.engine().ensureSystem<engine::UiSystem>().textRasterizer(); }

    // Checks every label of every loaded scene, shown or hidden, on the screen called `screen`.
    void CheckTexts(const std::string& screen, lang::Language language) {
        const bool english = language == lang::Language::English;
        for (engine::Scene* scene : h_.engine().scenes().loadedScenes()) {
            for (engine::GameObject* root : scene->rootObjects()) {
                for (engine::Text* label : root->getComponentsInChildren<engine::Text>(true)) {
                    const std::string where =
                        screen + ": " + PathOf(label->gameObject()) + " '" + label->text + "'";
                    EXPECT_FALSE(lang::HasText(label->text)) << "a text key instead of its text at " << where;
                    // The language control names Chinese in Chinese, whatever the game speaks.
                    const engine::GameObject* parent = label->gameObject()->parent();
                    const bool toggle = parent && parent->name() == "LanguageToggle";
                    if (english && !toggle) {
                        EXPECT_FALSE(test::HasChinese(label->text)) << "Chinese in English at " << where;
                    }
                    if (checked_.insert(where).second) CheckFits(*label, label->text, where);
                }
            }
        }
    }

    // `text` in `label`'s box: no wider than the box, and no more lines than it holds or than it was written
    // in. A single line may be a little taller than a tight box (the font's line gap): its letters still show
    // whole.
    void CheckFits(const engine::Text& label, const std::string& text, const std::string& where) {
        if (text.empty() || !font().available()) return;
        const engine::RectTransform* rect = engine::RectTransform::of(*label.gameObject());
        ASSERT_NE(rect, nullptr) << where;
        const engine::Vec2 box = rect->rect().size();
        engine::Text copy(text, label.fontSize);
        copy.richText = label.richText;
        const auto drawn = font().render(copy.runs(), {label.fontSize, box, label.alignment, label.wrap});
        if (!drawn) return;
        const auto lines = 1 + std::count(text.begin(), text.end(), '\n');
        const float lineHeight = font().measure("Ag", label.fontSize).y;
        EXPECT_LE(drawn->texture->width(), box.x + kSpillTolerance) << "too wide at " << where;
        EXPECT_LE(drawn->texture->height(), std::max(box.y, lines * lineHeight) + kSpillTolerance)
            << "more lines than its box holds at " << where;
        // A text of several lines is laid out line by line: none of them may wrap.
        if (lines > 1) {
            EXPECT_LE(drawn->texture->height(), lines * lineHeight * 1.15f) << "a line wraps at " << where;
        }
        ++measured_;
    }

    // Each card's name and its controls are in one language: the one the game speaks.
    void CheckCards(lang::Language language) {
        const bool chinese = language == lang::Language::Chinese;
        for (const char* game : kGames) {
            const std::string card = std::string("MainUI/MainMenu/Cards/") + game;
            engine::GameObject* face = h_.findObject(card);
            ASSERT_NE(face, nullptr) << card;
            for (engine::Text* label : face->getComponentsInChildren<engine::Text>(true)) {
                const bool words = label->text.find_first_not_of("0123456789/ ") != std::string::npos;
                if (words) {
                    EXPECT_EQ(test::HasChinese(label->text), chinese) << PathOf(label->gameObject());
                }
            }
        }
    }

    void WalkEveryScreen(lang::Language language) {
        lang::Set(language, false);
        h_.engine().scenes().loadScene("0_Main", engine::LoadMode::Single);
        h_.step(10);
        CheckCards(language);
        // A spin, so the reward line shows what it really says.
        h_.tap("MainUI/MainMenu/OnclickSpin");
        h_.tap("MainUI/MainMenu/ObjSpin/Panel/OnclickSpinAction");
        ASSERT_TRUE(h_.stepUntil(
            [] { return MainUI::Instance && MainUI::Instance->MainMenu->PopupSpinReward->activeSelf(); },
            10));
        CheckTexts("menu", language);
        for (const char* game : kGames) {
            h_.engine().scenes().loadScene(game, engine::LoadMode::Single);
            h_.step(90);
            CheckTexts(game, language);
            // Memorize's message changes between the two it holds: both must fit.
            if (auto* memorize = h_.find<Memorize_UI>(); memorize && memorize->Message)
                for (const std::string& message : memorize->Messages)
                    CheckFits(*memorize->Message, message, std::string(game) + ": message '" + message + "'");
        }
    }

    test::Harness h_;
    std::set<std::string> checked_;  // labels already measured (the shell's stay loaded under every game)
    int measured_ = 0;
};

TEST_F(Languages, EveryScreenInBothLanguagesShowsItsTextsWhole) {
    WalkEveryScreen(lang::Language::Chinese);
    WalkEveryScreen(lang::Language::English);
    if (!font().available()) GTEST_SKIP() << "no font with Chinese characters, so nothing was measured";
    EXPECT_GT(measured_, 100);
}

}  // namespace
