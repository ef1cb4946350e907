#pragma once

// The test world for the player's upkeep and for what reads or changes the player: the player
// with every display of its statistics, as the game builds it.

#include "GameFixture.h"

namespace brivell::test {

class PlayerFixture : public GameFixture {
protected:
    static constexpr int Skills = kSkills;

    PlayerStats& stats = player;
    SoundSource& sound = *stats.SFXsource;

    PlayerFixture() {
        NothingPending();
        // The skill levels read "Poziom 3" / "Level 3".
        texts.inScriptTextPl[texts::LevelShort] = "Poziom ";
        texts.inScriptTextEng[texts::LevelShort] = "Level ";
    }

    void SetUp() override { scene.Begin(); }

    void Frame() { scene.RunFrame(0.02f); }
};

}  // namespace brivell::test
