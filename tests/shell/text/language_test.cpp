// The game's two languages: the text table itself, how a run picks its language, and the menu's language
// control switching every label at once and keeping the choice for the next run.
#include <gtest/gtest.h>

#include <set>

#include "platform/device/device.h"
#include "platform/services/local/ad_captions.h"
#include "platform/storage/settings.h"
#include "platform/ui/spin_wheel.h"
#include "shell/flow/run_options.h"
#include "shell/text/language.h"
#include "tests/shell/menu/menu_fixture.h"
#include "tests/support/chinese_text.h"
#include "tests/support/log_capture.h"

namespace {

using test::HasChinese;

const std::string kMedalControl = "MainUI/MainMenu/OnclickOpenPopupMedal/Label";

// The "{0}", "{1}".. a pattern fills in.
std::multiset<std::string> Holes(std::string_view text) {
    std::multiset<std::string> holes;
    for (size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{', open + 1))
        if (size_t close = text.find('}', open); close != std::string_view::npos)
            holes.insert(std::string(text.substr(open, close - open + 1)));
    return holes;
}

}  // namespace

TEST(TextTable, EveryKeyIsOnceInTheTableWithBothLanguagesAndTheSameHoles) {
    std::set<std::string_view> keys;
    for (const lang::TextEntry& e : lang::AllTexts()) {
        EXPECT_TRUE(keys.insert(e.key).second) << "twice in the table: " << e.key;
        EXPECT_FALSE(e.zh.empty()) << e.key;
        EXPECT_FALSE(e.en.empty()) << e.key;
        EXPECT_EQ(Holes(e.zh), Holes(e.en)) << e.key;
        // Only the language control names Chinese while the game speaks English.
        if (e.key != "menu.language") {
            EXPECT_FALSE(HasChinese(e.en)) << e.key << ": " << e.en;
        }
    }
}

TEST(TextTable, AKeyTheTableLacksShowsItselfAndIsReported) {
    test::TempDir temp;
    test::LogCapture log(temp.path() / "log.txt");
    EXPECT_EQ(lang::TextIn(lang::Language::English, "menu.no_such_text"), "menu.no_such_text");
    EXPECT_TRUE(log.has("menu.no_such_text"));
    EXPECT_EQ(lang::TextIn(lang::Language::Chinese, "overlay.victory"), "胜利!");
    EXPECT_EQ(lang::TextIn(lang::Language::English, "overlay.victory"), "Victory!");
}

TEST(LanguageChoice, TheRunOptionThenTheStoredChoiceThenTheDeviceDecide) {
    struct Case {
        const char* option;
        const char* stored;
        const char* device;
        lang::Language want;
    };
    using lang::Language;
    const Case cases[] = {
        {"", "", "", Language::Chinese},         // nothing known: the default
        {"", "", "C.UTF-8", Language::Chinese},  // a build machine's locale names no language
        {"", "", "POSIX", Language::Chinese},
        {"", "", "zh_CN.UTF-8", Language::Chinese},
        {"", "", "zh-TW", Language::Chinese},
        {"", "", "en_GB.UTF-8", Language::English},
        {"", "", "de-DE", Language::English},          // any other reader is better served in English
        {"", "en", "zh_CN.UTF-8", Language::English},  // the player's own choice beats the device
        {"", "zh", "en_US.UTF-8", Language::Chinese},
        {"", "klingon", "en_US", Language::English},  // a damaged choice is ignored
        {"zh", "en", "en_US", Language::Chinese},     // --lang beats everything, for this run
        {"en", "zh", "zh_CN", Language::English},
        {"fr", "zh", "en_US", Language::Chinese},  // an unknown option falls back to the stored choice
    };
    for (const Case& c : cases) {
        test::Harness h;
        shell::RunOptionsOf(h.engine()).language = c.option;
        if (*c.stored) h.engine().settings().setString(lang::kStoredLanguageKey, c.stored);
        engine::Device::setLanguage(c.device);
        EXPECT_EQ(lang::Current(), c.want)
            << "option '" << c.option << "', stored '" << c.stored << "', device '" << c.device << "'";
        // The local advertisements speak it too.
        EXPECT_EQ(engine::CurrentAdCaptions().title, lang::Tr("ads.title"));
    }
}

TEST(LanguageChoice, CountsOfOneReadAsOne) {
    test::Harness h;
    lang::Set(lang::Language::English, false);
    EXPECT_EQ(lang::TrCount("spin.got_medals", 1), "You got 1 medal");
    EXPECT_EQ(lang::TrCount("spin.got_medals", 3), "You got 3 medals");
    EXPECT_EQ(lang::TrCount("overlay.level", 1), "Level 1");  // no ".one" text: the plain one
}

class LanguageToggleTest : public MenuFixture {};

TEST_F(LanguageToggleTest, TheToggleSwitchesEveryLabelAtOnceAndTheChoiceIsKept) {
    const std::string card = CardPath("14_Match_Two");
    const std::string cardTitle = card + "/Title";
    const std::string toggle = "MainUI/MainMenu/Header/LanguageToggle";
    ASSERT_EQ(TextAt(cardTitle), "翻牌配对");
    const std::string chineseCaption = TextAt(kMedalControl);
    EXPECT_EQ(TextAt(toggle + "/Label"), "English");

    h.tap(toggle);
    h.step(2);
    EXPECT_EQ(lang::Current(), lang::Language::English);
    EXPECT_EQ(TextAt(cardTitle), "Match Two");
    EXPECT_EQ(TextAt(card + "/Stats/WinCaption"), "Wins");
    EXPECT_EQ(TextAt(kMedalControl), "  Get Medals");
    EXPECT_EQ(TextAt(toggle + "/Label"), "中文");
    // Hidden screens follow too, the moment they show: the spin popup and its wheel.
    h.tap("MainUI/MainMenu/OnclickSpin");
    h.step(2);
    EXPECT_EQ(TextAt("MainUI/MainMenu/ObjSpin/Panel/Title"), "Lucky Spin");
    EXPECT_EQ(menu().Wheel->pieces[2].Label, "1 medal");
    EXPECT_EQ(menu().Wheel->pieces[4].Label, "3 medals");
    h.tap("MainUI/MainMenu/ObjSpin/Panel/OnclickSpinClose");

    // The choice is stored at once, so the next run starts in English without being told.
    {
        test::Harness next(test::gameOptions(h.dataDir()));
        EXPECT_EQ(lang::Current(), lang::Language::English);
    }
    h.tap(toggle);
    h.step(2);
    EXPECT_EQ(TextAt(cardTitle), "翻牌配对");
    EXPECT_EQ(TextAt(kMedalControl), chineseCaption);
    EXPECT_EQ(h.engine().settings().getString(lang::kStoredLanguageKey), "zh");
}
