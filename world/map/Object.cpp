/*
 * Sets an object's map index and looks up the matching map pointer.
 */
#include "world/map/Object.h"

#include "world/map/MapBase.h"

KtObject::~KtObject() = default;

void KtMapObject::SetMap(int n) {
    m_nMapIndex = n;
    m_pMap = MapAt(n);
}
