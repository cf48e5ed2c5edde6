#include "app/GameSeams.h"

#include "engine/Display.h"
#include "engine/Shell.h"
#include "net/NetGame.h"
#include "script/EventManager.h"
#include "script/EventObject.h"
#include "script/Script.h"
#include "ui/GameMenuWnd.h"
#include "ui/GameOver.h"
#include "ui/LobbyDialogs.h"
#include "ui/MultiHeroes.h"
#include "ui/MultiSave.h"
#include "ui/NetworkStart.h"
#include "ui/PlayProc.h"
#include "ui/PlayWnd.h"
#include "ui/SaveGame.h"
#include "world/EnemyClasses.h"
#include "world/EnemySeams.h"
#include "world/Hero.h"
#include "world/HeroControlSeams.h"
#include "world/HeroSeams.h"
#include "world/MapObjectMakers.h"
#include "world/MissileSeams.h"
#include "world/PlacementFactory.h"
#include "world/SpellEffects.h"
#include "world/SpellSeams.h"

namespace {

struct Seam {
    const char* name;
    bool filled;
};

template <class Hook>
Seam Check(const char* name, const Hook& hook) {
    return {name, static_cast<bool>(hook)};
}

}  // namespace

void RegisterGameSeams() {
    InstallHeroCombatHooks();
    InstallNetGame();
    RegisterEnemyMakers();
    RegisterEventScripts();
    RegisterMapObjectMakers();
    RegisterSpellEffects();
    SetHeroLevelQuery(MultiHeroLevel);
    // Leaving a network game also forgets its players, so the next one starts clean.
    KtQuitGameProc::s_pfnLeaveNetworkGame = [] {
        LeaveNetworkGame();
        g_NetGame.Reset();
    };
    SetGameMenuFiles({
        [](int slot, SlotLine& line) { return SaveSingleGame(slot, &line) != 0; },
        [](int slot) { return StageLoadForScreen(slot) != 0; },
        [] {
            if (g_pHero1) SaveOwnMultiHero(*g_pHero1);
        },
    });
}

std::vector<const char*> UnfilledSeams() {
    const HeroHooks& hero = GetHeroHooks();
    const HeroControlHooks& portrait = GetHeroControlHooks();
    const MissileHeroHooks& missile = GetMissileHeroHooks();
    const EnemyEffectMakers& effects = GetEnemyEffectMakers();
    const EnemyNetHooks& enemyNet = GetEnemyNetHooks();
    const ScriptShopHooks& shop = GetScriptShopHooks();
    const EventObjectHooks& object = GetEventObjectHooks();
    const EventManagerHooks& events = GetEventManagerHooks();
    const GameMenuFiles& files = GetGameMenuFiles();
    const Seam seams[] = {
        Check("hero: switch map", hero.switchMap),
        Check("hero: full redraw", hero.requestFullRedraw),
        Check("hero: message line", hero.showMessage),
        Check("hero: object event", hero.startObjectEvent),
        Check("hero: smoke puff", hero.smokePuff),
        Check("hero: heat spark", hero.heatSpark),
        Check("hero: invincibility", hero.invincibility),
        Check("hero: heal glow", hero.healGlow),
        Check("portrait: open character", portrait.openCharacter),
        Check("portrait: show character", portrait.showCharacter),
        Check("portrait: held item", portrait.heldItem),
        Check("portrait: event running", portrait.eventRunning),
        Check("portrait: shown character", portrait.shownCharacter),
        Check("portrait: release held item", portrait.releaseHeldItem),
        Check("missile: physical hit", missile.physicalHitAt),
        Check("missile: magic hit", missile.magicHitAt),
        Check("missile: level", missile.level),
        Check("missile: experience", missile.gainExperience),
        Check("enemy: blood splash", effects.bloodSplash),
        Check("enemy: death flash", effects.blendedAnim),
        Check("enemy: thaw glow", effects.reverseGlow),
        Check("enemy: change record", enemyNet.sendChange),
        Check("enemy: hit report", enemyNet.sendHitReport),
        Check("enemy: host command", enemyNet.applyCommand),
        Check("enemy: numbered event", GetEventStarter()),
        Check("placement: passage or chest", GetPlacedObjectMaker(kPlacePassageOrChest)),
        Check("placement: decoration", GetPlacedObjectMaker(kPlaceDecoration)),
        Check("placement: link point", GetPlacedObjectMaker(kPlaceLinkPoint)),
        Check("placement: power gate", GetPlacedObjectMaker(kPlacePowerGate)),
        Check("placement: event object", GetPlacedObjectMaker(kPlaceEventObject)),
        Check("placement: monster", GetPlacedMonsterMaker()),
        Check("placement: event object record", GetEventObjectRecordMaker()),
        Check("spell: petrify mark", GetPetrifyMarkMaker()),
        Check("script: shop open", shop.open),
        Check("script: shop step", shop.step),
        Check("script: shop click", shop.click),
        Check("script: talk box", GetScriptDrawer()),
        Check("event object: petrify all", object.petrifyAllEnemies),
        Check("event object: smoke puff", object.smokePuff),
        Check("events: close quest list", events.closeQuestList),
        Check("events: close chat line", events.closeChatLine),
        Check("events: manager", g_pEventManager),
        Check("play: mode", HasPlayModeSource()),
        Check("play: event running", HasEventRunningSource()),
        Check("play: inventory views", GetPlayViews()),
        Check("play: network", g_pPlayNet),
        Check("lobby: hero level", GetHeroLevelQuery()),
        Check("menu: save game", files.saveGame),
        Check("menu: load game", files.stageLoad),
        Check("menu: save hero", files.saveMultiHero),
        Check("quit: leave network game", KtQuitGameProc::s_pfnLeaveNetworkGame),
        Check("chat: line sink", GetChatLineSink()),
    };
    std::vector<const char*> missing;
    for (const auto& seam : seams)
        if (!seam.filled) missing.push_back(seam.name);
    return missing;
}
