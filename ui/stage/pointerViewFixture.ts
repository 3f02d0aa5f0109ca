import type { StagePointerView } from './pointerMachines/pointerMachine';

/** A 16 × 16 canvas at pixel size 10 with the pen and nothing under way, for tests of pointer rules. */
export function pointerViewFixture(overrides: Partial<StagePointerView> = {}): StagePointerView {
  return {
    tool: 'pen',
    width: 16,
    height: 16,
    pixelSize: 10,
    selection: null,
    selectionMode: 'new',
    floating: null,
    symmetry: null,
    tile: null,
    slices: [],
    selectedSliceId: null,
    penRightClick: 'menu',
    lassoFillMode: 'freehand',
    lassoSelectMode: 'freehand',
    isoRatio: { ratioW: 2, ratioH: 1 },
    isoLattice: null,
    isoSnap: null,
    isoShapeKind: 'cube',
    isoChamfer: 0,
    isoDraftKey: 'tab-1:16x16',
    moveArmed: false,
    transformOpen: false,
    modalOpen: false,
    ...overrides,
  };
}
