#pragma once
// Three tables of 30 tile offsets from which the ground blast and the hail
// storms pick their cells, one offset of each table a step.
struct TileOffset {
    int dx, dy;
};

constexpr int kScatterTables = 3, kScatterSteps = 30;
extern const TileOffset g_aScatterTables[kScatterTables][kScatterSteps];
