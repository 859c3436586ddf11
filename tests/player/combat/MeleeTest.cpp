// The melee rules: attack flags and their life, the damage check's rhythm and reach, gangsters that
// fight only a hero on foot, bars where 2 is death (once), the count of gangsters and what the
// last death starts, the trigger volumes and the drama kill.
#include "CombatFixture.h"
#include "missions/car/CarConverter.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "player/combat/DestroyPlayer.h"
#include "player/combat/HealthHandlerScript.h"
#include "player/combat/SpawnObjectOnDeath.h"
#include "player/combat/hitCollider.h"

namespace mischief::test {
namespace {

using Melee = CombatTest;

TEST_F(Melee, EachAttackFlagLivesHalfASecondAfterItsLastPress) {
    using T = ThirdPersonCharacter;
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // drive all three attacks.
    struct Case {
        void (*press)(T&);
        bool (*flag)(const T&);
        std::vector<const char*> bools;  // animator variants, one of which is up with the flag
        const char* line;
    } cases[] = {
        {[](T& t) { t.Punching(); }, [](const T& t) { return t.isPunching; }, {"isPunch", "isPunchLF"}, "Punching"},
        {[](T& t) { t.Kicking(); }, [](const T& t) { return t.isKicking; }, {"isKick", "isKickLF"}, "Kicking"},
        {[](T& t) { t.ComboAction(); }, [](const T& t) { return t.isComboKicking; }, {"isComboKick"}, "Combo"},
    };
    spawnHero();
    step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Returns a count and not a yes or no, so that two variants being up at once fails the
        // check for exactly 1.
        auto anyUp = [&] {
            int up = 0;
            for (const char* b : c.bools) up += heroAnim->getBool(b);
            return up;
        };
        // Pressed every 0.4 s for 2 s: up without a gap, one variant at a time.
        for (int n = 0; n < 5; ++n) {
            c.press(*character);
            // 24 frames are 0.4 s, less than the flag's half second, so each press arrives in time
            // to renew it. An end left over from the first press would fall due at 0.5 s and fail
            // inside the second round.
            for (int f = 0; f < 24; ++f) {
                step();
                ASSERT_TRUE(c.flag(*character)) << "press " << n << " frame " << f;
                ASSERT_EQ(anyUp(), 1);
            }
        }
        // The loop already ran 0.4 s after the last press, so the two samples lie at 0.45 s and
        // 0.55 s, on either side of the flag's end.
        runFor(0.05f);  // 0.45 s after the last press
        EXPECT_TRUE(c.flag(*character));
        runFor(0.1f);
        EXPECT_FALSE(c.flag(*character));
        EXPECT_EQ(anyUp(), 0);
        EXPECT_EQ(countLog(c.line), 5);
    }
    // Each new press replaces the end scheduled by the one before, so five kicks leave a single
    // end to run.
    EXPECT_EQ(countLog("is kick false calling"), 1) << "one end after five presses";
}

TEST_F(Melee, PunchVariantsFollowTheDrawFourInTenPlain) {
    spawnHero();
    step();
    int plain = 0;
    // No frames pass between the presses, yet each draws its variant anew, so 400 presses give 400
    // samples.
    for (int i = 0; i < 400; ++i) {
        character->Punching();
        plain += heroAnim->getBool("isPunch");
        EXPECT_NE(heroAnim->getBool("isPunch"), heroAnim->getBool("isPunchLF"));
    }
    // With 400 draws at 0.4 the standard deviation is about 0.025, so 0.08 allows more than three
    // of them.
    EXPECT_NEAR(plain / 400.0, 0.4, 0.08);
}

TEST_F(Melee, ReachIsCheckedEveryHalfSecondOnlyWhileAFlagIsUp) {
    spawnHero();
    // Gangsters are placed before the first step because the hero lists them in its first frame.
    PlayerHandler& near = gangster({0, 0, 1.5f}, 1, "Near");
    PlayerHandler& far = gangster({0, 0, 6}, 1, "Far");
    step();
    ASSERT_EQ(fists->Enemy.size(), 2u);
    runFor(2);
    EXPECT_EQ(countLog("Test Distance From All Enemies And Decrement Health Accordingly"), 0) << "no flag, no check";
    EXPECT_FLOAT_EQ(scale(barOf(near)), 1);

    // Punches 0.4 s apart keep the flag up from 0 to 2.1 s: checks at 0.5, 1.0, 1.5 and 2.0 s.
    for (int press = 0; press < 5; ++press) {
        character->Punching();
        runFor(0.4f);
    }
    // The last press is at 1.6 s, so the flag drops at 2.1 s. The check that would fall due at 2.5
    // s must not run, which keeps the count at 4.
    runFor(1);
    EXPECT_EQ(countLog("Test Distance From All Enemies And Decrement Health Accordingly"), 4);
    // Four checks at 0.1 each raise the bar from 1 to 1.4. Bars grow with damage, and 2 means
    // death.
    EXPECT_NEAR(scale(barOf(near)), 1.4f, 1e-4f) << "one hit per check";
    EXPECT_FLOAT_EQ(scale(barOf(far)), 1) << "out of reach";
    EXPECT_FALSE(fists->isInvoking("TestPunchHitOnEnemy")) << "cancelled once the flag dropped";
}

TEST_F(Melee, GangstersPunchOnlyAHeroOnFootWithinTheirReach) {
    spawnHero();
    PlayerHandler& a = gangster({0, 0, 1.5f}, 1, "A");
    gangster({1.2f, 0, 0.6f}, 1, "B");
    gangster({0, 0, 4}, 1, "OutOfReach");
    step();
    // Taken after the first frame, in which the gangsters may already have landed punches, so that
    // exactly 60 frames are measured.
    const float before = scale(heroBar);
    step(60);
    // Damage is added per frame and per gangster. The two in reach stand 1.5 and about 1.34 units
    // away; if the one at 4 units also hit, the factor would be 3.
    EXPECT_NEAR(scale(heroBar) - before, 2 * 60 * PlayerHandler::kPunchDamage, 1e-4f) << "two in reach for 1 s";
    EXPECT_TRUE(a.playerAnim->getBool("isPunching"));

    character->flyingFlag = false;  // in the air
    const float flying = scale(heroBar);
    step(60);
    EXPECT_FLOAT_EQ(scale(heroBar), flying);
    EXPECT_FALSE(a.playerAnim->getBool("isPunching"));
    EXPECT_FALSE(heroAnim->getBool("playerReaction"));
}

TEST_F(Melee, HitAndComboReactionsFollowTheHerosFlags) {
    spawnHero();
    PlayerHandler& g = gangster({0, 0, 1.5f});
    step();
    // A kick turns the gangster from punching to being hit, so the hero's own reaction must stay
    // off in the same frame.
    character->Kicking();
    step();
    EXPECT_TRUE(g.playerAnim->getBool("isHit"));
    EXPECT_FALSE(g.playerAnim->getBool("isPunching"));
    EXPECT_FALSE(heroAnim->getBool("playerReaction"));
    // Longer than the flag's half second, so the kick is over and the combo reaction is seen
    // alone.
    runFor(0.6f);
    character->ComboAction();
    step();
    EXPECT_TRUE(g.playerAnim->getBool("IsComboReaction"));
    EXPECT_FALSE(g.playerAnim->getBool("isHit"));
}

TEST_F(Melee, ABarAtTwoIsDeathOnceAndCountsTheFightDown) {
    spawnHero();
    PlayerHandler& g = gangster({0, 0, 1.5f});
    PlayerHandler& other = gangster({5, 0, 5}, 1, "Other");
    SceneObject& loot = make("Loot");
    loot.setActive(false);
    SceneObject& hint = make("Hint");
    auto* spawn = g.object().addComponent<SpawnObjectOnDeath>();
    spawn->Template = &loot;
    spawn->pwdText = &hint;
    // The count is a static that the test sets by hand, and it must match the gangsters in play:
    // with 2, this death leaves 1 and the level does not end.
    PlayerPositionManager::enemiesCount = 2;
    step();
    // The hint object was made active, so it must be the first frame of the spawn component that
    // hides it.
    EXPECT_FALSE(hint.activeSelf()) << "the hint waits for the death";
    EnemyHealthManager& h = health(g);
    // Each hit adds 0.1, so nine bring the bar from 1 to 1.9 and the tenth brings it to 2.
    for (int hit = 1; hit <= 9; ++hit) h.Damage();
    EXPECT_FALSE(h.isDead) << "nine hits from 1 leave it standing";
    h.Damage();
    EXPECT_TRUE(h.isDead) << "the tenth reaches 2";
    EXPECT_EQ(PlayerPositionManager::enemiesCount, 1);
    EXPECT_FLOAT_EQ(scale(barOf(g)), 0) << "the bar is emptied";
    EXPECT_FALSE(h.healthBar->activeSelf());
    EXPECT_TRUE(g.playerAnim->getBool("isDead"));
    EXPECT_TRUE(hint.activeSelf());
    EXPECT_EQ(countLog("Gangster health bar: 0"), 1);
    // Death set the bar back to 0, so these 30 hits would be enough to fill it to 2 again. The
    // unchanged count shows that a dead gangster is not counted a second time.
    for (int hit = 0; hit < 30; ++hit) h.Damage();
    EXPECT_EQ(PlayerPositionManager::enemiesCount, 1) << "dies once";
    EXPECT_EQ(countLog("Gangster health bar: 0"), 1);
    // Samples at 3.9 s and 4.1 s after the death show that the body stays in the scene until its
    // delay has passed.
    runFor(3.9f);
    EXPECT_TRUE(g.object().activeSelf());
    runFor(0.2f);
    EXPECT_FALSE(g.object().activeSelf()) << "gone 4 s after its death";
    EXPECT_TRUE(other.object().activeSelf());
    EXPECT_FALSE(shown(gm->levelCompleteMenu)) << "one gangster is left";
}

TEST_F(Melee, TheLastGangsterConvertsAtLevelsTwoAndSevenAndEndsTheLevelElsewhere) {
    // Levels 2 and 7 take the converting branch; level 1 stands for the levels that end with the
    // complete menu.
    for (int level : {1, 2, 7}) {
        SCOPED_TRACE(level);
        PlayerPositionManager::currentLevel = level;
        PlayerPositionManager::enemiesCount = 1;
        // The round for level 1 ends with the complete menu shown, so the time scale and the menu
        // are put back before the next round.
        engine.time().setTimeScale(1);
        gm->levelCompleteMenu->setActive(false);
        spawnHero();
        PlayerHandler& g = gangster({20, 0, 20});  // out of reach: the hero stays unhurt
        EnemyHealthManager& h = health(g);
        SceneObject& blackOut = hidden("BlackOut");
        SceneObject& banner = hidden("Banner");
        SceneObject& hud = make("Hud");
        SceneObject& converterBlackOut = hidden("ConverterBlackOut");
        SceneObject& converter = make("Converter");
        converter.addComponent<CarConverter>()->BlackOutController = &converterBlackOut;
        h.BlackOutHandler = &blackOut;
        h.LevelCompleteAnim = &banner;
        h.inactiveObjects = {&hud};
        h.carConverter = &converter;
        step();
        // One hit from 1.95 gives 2.05, past the mark of 2, so a single Damage call is the last
        // death.
        h.GangsterHealthBar->transform().setLocalScale({1.95f, 1, 1});
        h.Damage();
        step();
        const bool converts = level != 1;
        EXPECT_EQ(converterBlackOut.activeSelf(), converts) << "\"ConvertCar\" reached the converter";
        // The samples bracket a fixed sequence on level 1: the blackout comes between 6.4 and 6.6
        // s, has given way to the banner by 7.6 s, and the menu follows between 12.4 and 12.6 s.
        // On converting levels none of these may appear, and the hud stays.
        runFor(6.4f);
        EXPECT_FALSE(blackOut.activeSelf());
        runFor(0.2f);  // 6.6 s
        EXPECT_EQ(blackOut.activeSelf(), !converts);
        runFor(1);  // 7.6 s
        EXPECT_FALSE(blackOut.activeSelf());
        EXPECT_EQ(banner.activeSelf(), !converts);
        EXPECT_EQ(hud.activeSelf(), converts);
        runFor(4.8f);  // 12.4 s
        EXPECT_FALSE(shown(gm->levelCompleteMenu));
        runFor(0.2f);
        EXPECT_EQ(shown(gm->levelCompleteMenu), !converts);
        // The next round makes objects with the same names, so leftovers would put two heroes and
        // two sets of menus into one scene. The step after the loop gives the removal a frame.
        for (SceneObject* o : {hero, &g.object(), &blackOut, &banner, &hud, &converterBlackOut, &converter})
            engine.destroy(*o);
        step();
    }
}

TEST_F(Melee, TheHerosFullBarFailsTheLevelOnce) {
    spawnHero();
    gangster({0, 0, 1.5f});
    gangster({1.2f, 0, 0.6f}, 1, "Second");
    // Leaves only 0.001 to go, so the punches of the first frame fill the bar.
    heroBar->transform().setLocalScale({1.999f, 1, 1});
    step();
    EXPECT_TRUE(shown(gm->levelFailedMenu));
    EXPECT_FLOAT_EQ(timeScale(), 0);
    // The time scale is 0 but frames still run and the bar is already full, so without a guard
    // each of them could report the death again.
    step(30);
    EXPECT_EQ(countLog("player is killed"), 1) << "the gangsters punch on behind the menu; the hero dies once";
}

TEST_F(Melee, TriggerVolumesHurtByTheirSteps) {
    spawnHero();
    step();
    SceneObject& spikes = make("Spikes");
    auto* hurt = spikes.addComponent<HealthHandlerScript>();
    hurt->image = heroBar;
    SceneObject& trap = make("Trap");
    SceneObject& gangsterBar = make("GangsterBar");
    // The trap fills a bar of its own, separate from the hero's, so the two step sizes can be read
    // independently.
    trap.addComponent<DestroyPlayer>()->imageBar = &gangsterBar;
    PlayerPositionManager::enemiesCount = 3;
    step();
    Collider& someone = body("Untagged");
    enter(spikes, someone);
    EXPECT_NEAR(scale(heroBar), 1.03f, 1e-5f);
    EXPECT_EQ(countLog("health of player scale is 1.03"), 1);
    // Each entry adds 0.2, so four take the bar from 1 to 1.8 and the fifth reaches 2.
    for (int i = 0; i < 4; ++i) enter(trap, someone);
    EXPECT_NEAR(scale(&gangsterBar), 1.8f, 1e-5f);
    EXPECT_TRUE(trap.activeSelf());
    enter(trap, someone);
    EXPECT_FALSE(trap.activeSelf()) << "the trap switches itself off at 2";
    EXPECT_EQ(countLog("gangster is killed"), 1);
    EXPECT_EQ(PlayerPositionManager::enemiesCount, 3) << "no death chain without Damage";
    // One step of 0.03 from 1.98 gives 2.01, enough to fail the level, whereas the first entry
    // only moved the bar to 1.03.
    heroBar->transform().setLocalScale({1.98f, 1, 1});
    enter(spikes, someone);
    EXPECT_TRUE(shown(gm->levelFailedMenu));
}

TEST_F(Melee, ContactSoundsNeedTheMatchingAttackAndAKootThrowsAMovingHeroOn) {
    spawnHero();
    step();
    SceneObject& foot = make("Foot");
    auto* kickContact = foot.addComponent<hitCollider>();
    kickContact->punchName = "Rightkick";
    SceneObject& knee = make("Knee");
    knee.addComponent<hitCollider>()->punchName = "koot";
    step();
    Collider& enemy = body("Enemy");
    Collider& wall = body("Untagged", "Wall");
    enter(foot, enemy);
    EXPECT_FALSE(character->kickSound->isPlaying()) << "no kick under way";
    character->Kicking();
    // Silences anything the press itself started, so that sound heard later can only come from the
    // contact.
    character->kickSound->stop();
    enter(foot, wall);
    EXPECT_FALSE(character->kickSound->isPlaying()) << "only enemies count";
    enter(foot, enemy);
    EXPECT_TRUE(character->kickSound->isPlaying());

    // The foot tests above are about sound; from here on the contact is the one named koot, which
    // acts on the hero's velocity.
    Rigidbody* heroBody = character->m_Rigidbody.get();
    heroBody->setVelocity({0, 0, 0});
    enter(knee, enemy);
    EXPECT_EQ(heroBody->velocity(), Vec3(0, 0, 0)) << "a hero standing still stays still";
    heroBody->setVelocity({0, 0, 2});
    enter(knee, enemy);
    // The speed is set to kPushSpeed and not added to the old 2, while the direction of travel is
    // kept. A hero at rest has no direction, which is why the case before leaves it alone.
    EXPECT_NEAR(glm::length(heroBody->velocity()), hitCollider::kPushSpeed, 1e-3f);
    EXPECT_GT(heroBody->velocity().z, 99);
}

TEST_F(Melee, TheDramaKillTakesItsVictimTenSecondsAfterTheBarIsFull) {
    spawnHero();
    PlayerHandler& victim = gangster({10, 0, 10}, 1, "Victim");
    SceneObject& dramaBar = make("DramaBar");
    // Each call adds 0.03, so the first gives 1.98 and the second 2.01. Only the second passes 2
    // and starts the kill.
    dramaBar.transform().setLocalScale({1.95f, 1, 1});
    fists->GangsterHealthBar = &dramaBar;
    // An index into the hero's list of gangsters, which is filled in the first frame; 0 is the
    // only gangster here.
    fists->killmannumber = 0;
    step();
    fists->KiDramaAeYaar();
    EXPECT_FALSE(victim.playerAnim->getBool("IsComboReaction")) << "1.98 is not full";
    fists->KiDramaAeYaar();
    EXPECT_TRUE(victim.playerAnim->getBool("IsComboReaction"));
    EXPECT_EQ(countLog("reaction is true.........."), 1);
    // Samples at 9.9 s and 10.1 s after the full bar enclose the removal.
    runFor(9.9f);
    EXPECT_TRUE(victim.object().activeSelf());
    runFor(0.2f);
    EXPECT_FALSE(victim.object().activeSelf());
    EXPECT_EQ(countLog("enemyy killed0"), 1);
    fists->killmannumber = 5;  // no such gangster: the bar grows, nothing else
    fists->KiDramaAeYaar();
    // Longer than the 10 s delay, so a kill wrongly scheduled for the missing index would have
    // shown in the log by now.
    runFor(11);
    EXPECT_EQ(countLog("enemyy killed0"), 1);
}

TEST_F(Melee, AGangsterRemovedFromTheListIsSkippedWithAWarning) {
    spawnHero();
    PlayerHandler& gone = gangster({0, 0, 1.5f}, 1, "Gone");
    PlayerHandler& stays = gangster({0.5f, 0, 1.5f}, 1, "Stays");
    step();
    // Destroyed after the hero's first frame, so the list still has an entry for a gangster that
    // is gone.
    engine.destroy(gone.object());
    step();
    // A script's press lands between frames, a frame before the check is scheduled: press twice so
    // the flag is still up when the first check falls due.
    character->Punching();
    // Presses at 0 and 0.4 s keep the flag up until 0.9 s. The run ends at 0.6 s, so only the
    // check due shortly after 0.5 s falls inside it.
    runFor(0.4f);
    character->Punching();
    runFor(0.2f);
    EXPECT_EQ(countLog("Test Distance From All Enemies And Decrement Health Accordingly"), 1);
    // One check adds 0.1 to the bar, which shows that the loop went on past the missing entry.
    EXPECT_NEAR(scale(barOf(stays)), 1.1f, 1e-4f) << "the others still take their hits";
    int warnings = 0;
    for (const auto& l : log.lines())
        warnings += l.level == LogLevel::Warning && l.text.find("Hero") != std::string::npos &&
                    l.text.find("no longer exists") != std::string::npos;
    // One check over one missing gangster gives one warning, and its text must also name the hero,
    // whose list holds the entry.
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace mischief::test
