#pragma once
// The talk box of a running event over the map view: the speaker's face and
// name, the box frame, its lines, a shop's arrows, columns and the hovered
// row's item information.
class KtScript;

void DrawTalkBox(KtScript& runner);
