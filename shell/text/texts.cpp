/*
 * Holds the game's texts in a compile-time table and looks them up by key. HasText and TextIn both
 * search through Find; AllTexts hands out the table itself. The language is an argument
 * throughout: which one is current is kept in language.cpp, whose Tr functions call TextIn. The
 * engine is asked for only when a key is missing, to keep the error from repeating. A new text
 * needs just one entry with its key, its Chinese and its English, in that order.
 */
#include "shell/text/texts.h"

#include <algorithm>
#include <array>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace lang {
namespace {

// Grouped by screen. A key ending in ".one" is the text for a count of one (TrCount). The leading spaces of
// some captions leave room for the icon at the control's left.
constexpr std::array kTexts = {
    // The main menu.
    TextEntry{"menu.title", "生存街机  Survival Arcade", "Survival Arcade"},
    TextEntry{"menu.language", "English", "中文"},
    TextEntry{"menu.win", "胜利", "Wins"},
    TextEntry{"menu.lose", "失败", "Losses"},
    TextEntry{"menu.level", "关卡", "Level"},
    TextEntry{"menu.trial", "试玩", "Try"},
    TextEntry{"menu.unlock", "解锁", "Unlock"},
    TextEntry{"menu.unlock_ads", "看广告解锁", "Watch ad"},
    TextEntry{"menu.spin", "  幸运转盘", "  Lucky Spin"},
    TextEntry{"menu.medal", "  赚取勋章", "  Get Medals"},
    TextEntry{"menu.need_stars", "还差 {0} 勋章", "{0} more medals"},
    TextEntry{"menu.need_stars.one", "还差 {0} 勋章", "{0} more medal"},
    TextEntry{"menu.need_cash", "还差 {0} $", "{0} $ more"},
    // The games' names, as the menu cards show them.
    TextEntry{"game.14_Match_Two", "翻牌配对", "Match Two"},
    TextEntry{"game.2_Red_Light", "红灯绿灯", "Red Light"},
    TextEntry{"game.15_Dodge_Bullets", "躲避子弹", "Dodge Bullets"},
    TextEntry{"game.13_Tug_Of_War", "拔河", "Tug of War"},
    TextEntry{"game.16_Memorize", "记忆灯光", "Memorize"},
    TextEntry{"game.10_Glass_Bridge", "玻璃桥", "Glass Bridge"},
    TextEntry{"game.17_Imposter", "找出内鬼", "Imposter"},
    TextEntry{"game.1_Floor_Topic", "地板图案", "Floor Topic"},
    TextEntry{"game.18_Baby_Run", "宝宝快跑", "Baby Run"},
    // The spin popup.
    TextEntry{"spin.title", "幸运转盘", "Lucky Spin"},
    TextEntry{"spin.free", "免费旋转", "Free spin"},
    TextEntry{"spin.next_free", "下次免费", "Next free"},
    TextEntry{"spin.ads", "  广告旋转", "  Ad spin"},
    TextEntry{"spin.hint", "每五分钟一次免费旋转", "A free spin every five minutes"},
    TextEntry{"spin.got_cash", "你收到了 {0} $", "You got {0} $"},
    TextEntry{"spin.got_medals", "你收到了 {0} 勋章", "You got {0} medals"},
    TextEntry{"spin.got_medals.one", "你收到了 {0} 勋章", "You got {0} medal"},
    TextEntry{"spin.piece_medals", "{0} 勋章", "{0} medals"},
    TextEntry{"spin.piece_medals.one", "{0} 勋章", "{0} medal"},
    // The medal popup.
    TextEntry{"medal.title", "赚取勋章", "Get Medals"},
    TextEntry{"medal.ads", "  看广告  +3 勋章", "  Watch ad  +3 medals"},
    TextEntry{"medal.cash", "10,000 $  换  5 勋章", "10,000 $  for  5 medals"},
    // The in-game overlay and the curtain.
    TextEntry{"overlay.tap_to_play", "点击开始", "Tap to play"},
    TextEntry{"overlay.victory", "胜利!", "Victory!"},
    TextEntry{"overlay.failed", "失败", "Failed"},
    TextEntry{"overlay.reward", "奖励", "Reward"},
    TextEntry{"overlay.next", "下一关", "Next"},
    TextEntry{"overlay.try_again", "再试一次!", "Try again!"},
    TextEntry{"overlay.revive", "  复活", "  Revive"},
    TextEntry{"overlay.retry", "重试", "Retry"},
    TextEntry{"overlay.home", "  主页", "  Home"},
    TextEntry{"overlay.level", "关卡 {0}", "Level {0}"},
    TextEntry{"info.fps", "帧数: {0}", "FPS: {0}"},
    // The advertisement card and banner.
    TextEntry{"ads.rewarded_title", "奖励广告", "Rewarded advertisement"},
    TextEntry{"ads.title", "广告", "Advertisement"},
    TextEntry{"ads.reward_earned", "已获得奖励", "Reward earned"},
    TextEntry{"ads.banner", "广告 - ", "Advertisement - "},
    // What the skill games share.
    TextEntry{"skill.use", "使用技能", "Use skill"},
    TextEntry{"skill.wheel", "技能转盘", "Skill Wheel"},
    TextEntry{"skill.time", "+15秒", "+15s"},
    // Red light, green light.
    TextEntry{"redlight.hint", "按住屏幕奔跑 · 拖动转向 · 红灯别动!",
              "Hold to run · drag to steer · freeze on red!"},
    TextEntry{"redlight.players_left", "剩余玩家", "Players left"},
    TextEntry{"redlight.green", "绿灯 跑!", "Go!"},
    TextEntry{"redlight.red", "红灯 停!", "Stop!"},
    TextEntry{"redlight.free_wheel", "免费技能转盘", "Free Skill Wheel"},
    TextEntry{"redlight.boost", "   转盘", "   Spin"},
    TextEntry{"redlight.spin_medals", "   {0} 勋章旋转", "   {0} medals"},
    TextEntry{"redlight.spin_ads", "   广告旋转", "   Ad spin"},
    TextEntry{"redlight.skill_speed", "双倍速度", "Double speed"},
    TextEntry{"redlight.skill_shield", "护盾", "Shield"},
    TextEntry{"redlight.skill_hide", "隐身", "Invisible"},
    // Glass bridge.
    TextEntry{"glassbridge.tutorial", "记住闪烁的绿色玻璃\n点击玻璃, 一排一排跳过去!",
              "Remember the green glass!\nTap the glass to jump, row by row!"},
    TextEntry{"glassbridge.spin_stars", "{0} 星旋转", "{0} stars"},
    TextEntry{"glassbridge.spin_ads", "看广告旋转", "Ad spin"},
    TextEntry{"glassbridge.skill_drone", "无人机", "Drone"},
    TextEntry{"glassbridge.skill_scan", "扫描", "Scan"},
    TextEntry{"glassbridge.skill_teleport", "传送", "Teleport"},
    // Tug of war.
    TextEntry{"tugofwar.tutorial", "点击屏幕拉绳!\n指针在绿色区域时力量最大",
              "Tap to pull the rope!\nThe green zone pulls hardest"},
    // Floor topic.
    TextEntry{"floortopic.hint", "快站到同样的图片上!", "Stand on the same picture, quick!"},
    TextEntry{"floortopic.first_hint", "用摇杆移动, 站到和题目一样的图片上!",
              "Move with the stick onto the picture shown!"},
    TextEntry{"floortopic.start", "开始", "Start"},
    TextEntry{"floortopic.next", "下一关", "Next"},
    TextEntry{"floortopic.continue", "继续", "Continue"},
    TextEntry{"floortopic.restart", "重来", "Restart"},
    // Dodge Bullets and Imposter: the line shown until the first move.
    TextEntry{"dodgebullets.hint", "拖动躲开炮弹, 坚持到时间结束!", "Drag to dodge the balls. Survive!"},
    TextEntry{"imposter.hint", "拖动去咬其他人, 别被他们咬到!", "Drag to bite the others. Don't get bitten!"},
    // Match Two.
    TextEntry{"matchtwo.hint", "记住这些图片!", "Remember the pictures!"},
    // Memorize.
    TextEntry{"memorize.watch", "记住灯光的顺序!", "Remember the order!"},
    TextEntry{"memorize.repeat", "轮到你了! 按同样的顺序点灯", "Your turn! Same order"},
    TextEntry{"memorize.wave", "波次", "Wave"},
};

// Matches the whole key, case included, and returns null when there is none. The pointer leads
// into the static table, so it stays valid for the whole process and must not be freed.
const TextEntry* Find(std::string_view key) {
    // The scan runs from the front, so the table needs no sorting and an entry can stand with its
    // screen's group. Keys must be unique, though: of two equal keys the later one would never be
    // found.
    const auto* found =
        std::find_if(kTexts.begin(), kTexts.end(), [key](const TextEntry& e) { return e.key == key; });
    return found == kTexts.end() ? nullptr : found;
}

}  // namespace

// The span views the static table without copying it, and the views inside each entry point at
// string literals, so callers may keep either for the life of the process. Entries come in table
// order, the ".one" forms included as entries of their own.
std::span<const TextEntry> AllTexts() {
    return kTexts;
}

// Asks without logging, which is why TrCount calls it before it picks a ".one" key: most patterns
// have no such form, and trying TextIn instead would report an error for each.
bool HasText(std::string_view key) {
    return Find(key) != nullptr;
}

// Returns a copy the caller owns. Patterns come back unfilled: "overlay.level" in English gives
// "Level {0}", and the Tr overload with arguments puts the number in. Leading spaces are part of
// the text and are kept.
std::string TextIn(Language language, std::string_view key) {
    // Any value other than English takes the Chinese column, so a third language would need a
    // field in TextEntry and a case here as well as in LanguageCode.
    if (const TextEntry* entry = Find(key))
        return std::string(language == Language::English ? entry->en : entry->zh);
    // The report name carries the key, so each missing key gets its own error line instead of the
    // first one silencing the rest.
    const std::string report = "text." + std::string(key);
    engine::Engine* engine = engine::Engine::currentOrNull();
    // With no engine there is nothing to remember earlier reports, so the line is then logged on
    // every call. The null test has to come first because firstReport is called on the engine.
    if (!engine || engine->firstReport(report))
        engine::log::error("texts: no text for '" + std::string(key) + "'");
    // A missing key is not a failure for the caller: asking for "menu.foo" yields the text
    // "menu.foo".
    return std::string(key);
}

// The counterpart of ParseCode: Set stores this code and Choose parses it back in a later run. The
// two must change together, since a code ParseCode doesn't know is ignored with a warning and the
// device's language is used instead.
std::string_view LanguageCode(Language language) {
    return language == Language::English ? "en" : "zh";
}

}  // namespace lang
