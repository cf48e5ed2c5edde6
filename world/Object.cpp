#include "world/Object.h"

#include "world/Map.h"

KtObject::~KtObject() = default;

void KtMapObject::SetMap(int n) {
    m_nMapIndex = n;
    m_pMap = (n >= 0 && n < kMapCount) ? g_apMaps[n] : nullptr;
}
