/*
 * Sets a map object's index and map pointer together, so that they agree.
 */
#include "world/Object.h"

#include "world/MapBase.h"

KtObject::~KtObject() = default;

void KtMapObject::SetMap(int n) {
    m_nMapIndex = n;
    m_pMap = MapAt(n);
}
