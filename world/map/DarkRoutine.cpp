/*
 * Carries out an already chosen DarkRoutine by calling the matching kernel on one cell, in place
 * and without keeping any state.
 */
#include "world/map/DarkRoutine.h"

#include "engine/Primitives.h"

void ApplyDarkRoutine(DarkRoutine routine, uint16_t* cell, const uint16_t* mask) {
    using D = DarkRoutine;
    // The mask is passed on only to the Edge kernels, so its value does not matter for None and
    // the Cell routines. There is no default case: a value outside the enumeration leaves the cell
    // as it is.
    switch (routine) {
    case D::None: break;
    case D::Cell14: DarkCell14(cell); break;
    case D::Cell10: DarkCell10(cell); break;
    case D::Cell8: DarkCell8(cell); break;
    case D::Cell6: DarkCell6(cell); break;
    case D::Cell4: DarkCell4(cell); break;
    case D::Cell3: DarkCell3(cell); break;
    case D::Cell0: DarkCell0(cell); break;
    case D::Edge16_14: DarkEdge16_14(cell, mask); break;
    case D::Edge16_10: DarkEdge16_10(cell, mask); break;
    case D::Edge14_10: DarkEdge14_10(cell, mask); break;
    case D::Edge14_8: DarkEdge14_8(cell, mask); break;
    case D::Edge10_8: DarkEdge10_8(cell, mask); break;
    case D::Edge10_6: DarkEdge10_6(cell, mask); break;
    case D::Edge8_6: DarkEdge8_6(cell, mask); break;
    case D::Edge8_4: DarkEdge8_4(cell, mask); break;
    case D::Edge6_4: DarkEdge6_4(cell, mask); break;
    case D::Edge6_3: DarkEdge6_3(cell, mask); break;
    case D::Edge4_3: DarkEdge4_3(cell, mask); break;
    case D::Edge4_0: DarkEdge4_0(cell, mask); break;
    case D::Edge3_0: DarkEdge3_0(cell, mask); break;
    }
}
