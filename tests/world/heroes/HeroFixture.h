#pragma once
// Heroes on small text maps: sprite tables of a chosen frame count and
// display time for the three kinds, maps registered in g_apMaps, and the
// game flags of single play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Shell.h"
#include "tests/world/level/WorldFakes.h"
#include "world/heroes/HeroKinds.h"
#include "world/heroes/HeroSeams.h"

// One frame record as a sprite file holds it: length, two unread bytes, the
// display time, then rows of an empty 1x1 picture.
struct TestFrameBytes {
    uint8_t bytes[6] = {1, 0, 0, 0, 0, 0xFF};
    const uint8_t* Rows() const { return bytes + 5; }
};

class HeroTest : public testing::Test {
protected:
    void SetUp() override {
        for (int k = 0; k < kHeroKinds; ++k) {
            saved_[k].assign(HeroKindOf(k + 1).sprites, HeroKindOf(k + 1).sprites + kHeroAnimations);
            savedShadows_[k].assign(HeroKindOf(k + 1).shadows, HeroKindOf(k + 1).shadows + kHeroAnimations);
        }
        for (int i = 0; i < 16; ++i) frames_[i].m_pRows = frameBytes_.Rows();
        SetSprites(8, 0);
        for (auto& m : savedMaps_) m = nullptr;
        for (int n = 0; n < kMapCount; ++n) savedMaps_[n] = g_apMaps[n];
        savedCur_ = g_pCurMap;
        g_bMultiPlay = 0;
        g_bSurfaceWorld = 1;
        g_bModalBusy = 0;
        Srand(1);
        g_HeroScreen.Give(nullptr);
    }
    void TearDown() override {
        maps_.clear();
        for (int n = 0; n < kMapCount; ++n) g_apMaps[n] = savedMaps_[n];
        g_pCurMap = savedCur_;
        for (int k = 0; k < kHeroKinds; ++k) {
            std::copy(saved_[k].begin(), saved_[k].end(), HeroKindOf(k + 1).sprites);
            std::copy(savedShadows_[k].begin(), savedShadows_[k].end(), HeroKindOf(k + 1).shadows);
        }
        g_HeroScreen.Give(nullptr);
    }

    // Every animation of every kind: that many frames of that display time.
    void SetSprites(int frames, int time) {
        for (auto& f : frames_) f.m_nTime = uint8_t(time);
        for (int k = 1; k <= kHeroKinds; ++k)
            for (int i = 0; i < kHeroAnimations; ++i) {
                HeroKindOf(k).sprites[i] = GosAnimation{uint8_t(frames), 1, 1, 0, 0, frames_};
                HeroKindOf(k).shadows[i] = GosAnimation{uint8_t(frames), 1, 1, 0, 0, frames_};
            }
    }
    // One animation of kind 1 with its own frames and time.
    void SetAnimation(int index, int frames, int time) {
        auto& own = own_.emplace_back(std::make_unique<GosFrame[]>(size_t(frames)));
        for (int f = 0; f < frames; ++f) own[size_t(f)] = GosFrame{uint8_t(time), frameBytes_.Rows()};
        for (int k = 1; k <= kHeroKinds; ++k) HeroKindOf(k).sprites[index] = GosAnimation{uint8_t(frames), 1, 1, 0, 0, own.get()};
    }

    // A map from rows of '.' (walkable) and '#' (wall), registered as map n.
    KtMap& TextMap(int n, const std::vector<std::string>& rows) {
        auto map = OpenMap(int(rows[0].size()), int(rows.size()), n);
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t x = 0; x < rows[y].size(); ++x)
                map->m_aCellAttr[y][x] = rows[y][x] == '#' ? kCellWall : kCellWalkable;
        g_apMaps[n] = map.get();
        maps_.push_back(std::move(map));
        return *maps_.back();
    }
    KtMap& OpenTextMap(int n, int width, int height) {
        return TextMap(n, std::vector<std::string>(size_t(height), std::string(size_t(width), '.')));
    }
    // The composed map a hero stands on: every map of these tests is one.
    static KtMap& MapOf(const KtHeroBase& hero) { return *static_cast<KtMap*>(hero.m_pMap); }

    // A new local, selected hero of a kind on a tile of a map, its statistics computed.
    KtHero& PlaceHero(KtMap& map, int kind, int tileX, int tileY) {
        KtHero* hero = MakeHero(kind, tileX * 32 + 16, tileY * 32 + 16, 1);
        hero->RecalcStats();
        hero->RestoreFull();
        hero->m_bSelected = 1;
        EXPECT_EQ(map.AddHero(hero), 1);
        return *hero;
    }

    // Steps the hero until the test holds or the limit passes; the steps taken.
    template <class Done>
    static int StepUntil(KtHero& hero, Done done, int limit = 2000) {
        int n = 0;
        while (!done() && n < limit) {
            hero.Update();
            ++n;
        }
        return n;
    }

    int CountOccupied(const KtMap& map) const {
        int n = 0;
        for (int y = 0; y < map.m_nHeight; ++y)
            for (int x = 0; x < map.m_nWidth; ++x) n += map.m_aCellAttr[y][x] == kCellOccupied;
        return n;
    }

private:
    TestFrameBytes frameBytes_;
    GosFrame frames_[16];
    std::vector<std::unique_ptr<GosFrame[]>> own_;
    std::vector<GosAnimation> saved_[kHeroKinds], savedShadows_[kHeroKinds];
    KtMap* savedMaps_[kMapCount] = {};
    KtMap* savedCur_ = nullptr;
    std::vector<std::unique_ptr<KtMap>> maps_;
};
