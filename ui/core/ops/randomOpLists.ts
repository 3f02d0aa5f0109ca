import type { Clip } from '../document/clip';
import type { Document } from '../document/document';
import type { Layer } from '../document/layer';
import type { Op } from './op';

/** Test support: ops drawn at random against a document's present records, by family. */

/** Random choices for drawing ops. */
export class OpPicker {
  constructor(private readonly random: () => number) {}

  integer(below: number): number {
    return Math.floor(this.random() * below);
  }

  chance(probability: number): boolean {
    return this.random() < probability;
  }

  /** An entry of the list; undefined for an empty list. */
  one<T>(list: readonly T[]): T | undefined {
    return list.length === 0 ? undefined : list[this.integer(list.length)];
  }

  /** Colours already in most test palettes and colours no palette holds yet, so "add" appends some. */
  colour(): string {
    return this.one(['#ff0000', '#00ff00', '#0000ff', '#123456', '#abcdef', '#fedcba', 'transparent'])!;
  }
}

/** The layers, frames and canvas that the layer, frame and drawing ops address: the root's or a part's. */
interface Stage {
  width: number;
  height: number;
  layers: readonly Layer[];
  frameIds: readonly string[];
  /** The `clipId` to send, none on the root. */
  scope: { clipId?: string };
}

function rootStage(document: Document): Stage {
  const { width, height, layers, frames } = document;
  return { width, height, layers, frameIds: frames.map((frame) => frame.id), scope: {} };
}

function partStage(clip: Clip): Stage {
  const { width, height, layers, frames } = clip;
  return { width, height, layers, frameIds: frames.map((frame) => frame.id), scope: { clipId: clip.id } };
}

/** What an op is drawn from, with picks from what the present document holds, so that most ops can succeed. */
class Draw {
  constructor(
    readonly document: Document,
    readonly pick: OpPicker,
    readonly stage: Stage,
  ) {}

  /** The op, sent into the stage's part when it is one. */
  scoped(op: Op): Op {
    return { ...op, ...this.stage.scope };
  }

  layer(kind?: Layer['kind'] | 'any'): string | undefined {
    const layers = kind === 'any' ? this.stage.layers : this.stage.layers.filter((layer) => layer.kind === kind);
    return this.pick.one(layers)?.id;
  }

  rootImageLayer(): string | undefined {
    return this.pick.one(this.document.layers.filter((layer) => layer.kind === undefined))?.id;
  }

  placement(): string | undefined {
    return this.pick.one(this.document.layers.filter((layer) => layer.kind === 'clip'))?.id;
  }

  frame(): string | undefined {
    return this.pick.one(this.stage.frameIds);
  }

  rootFrame(): string | undefined {
    return this.pick.one(this.document.frames)?.id;
  }

  idOf(records: readonly { id: string }[] | undefined): string | undefined {
    return this.pick.one(records ?? [])?.id;
  }

  /** A slot of the palette other than 0, now and then one past its end. */
  slot(): number {
    return 1 + this.pick.integer(this.document.palette.colors.length);
  }

  name(prefix: string): string {
    return `${prefix}${this.pick.integer(99)}`;
  }

  point(): { x: number; y: number } {
    return { x: this.pick.integer(this.stage.width), y: this.pick.integer(this.stage.height) };
  }

  /** A cel of an image layer with the palette policy "add" (as default), "snap" or "reject"; none without layers. */
  cel(): Op | undefined {
    const layerId = this.layer();
    if (!layerId) return undefined;
    const palette = this.pick.one([undefined, undefined, 'snap', 'reject']);
    return this.scoped({ layerId, frameId: this.frame(), ...(palette && { palette }) });
  }
}

type OpDraw = (draw: Draw) => Op | undefined;

/** The op on the drawn cel, none without one. */
const onCel = (draw: Draw, fields: Op): Op | undefined => {
  const cel = draw.cel();
  return cel && { ...cel, ...fields };
};

const drawingOps: OpDraw[] = [
  (d) => {
    const pixels = Array.from({ length: 1 + d.pick.integer(3) }, () => ({ ...d.point(), color: d.pick.colour() }));
    return onCel(d, { op: 'drawPixels', pixels });
  },
  (d) => {
    const [from, to] = [d.point(), d.point()];
    const shape = d.pick.one(['line', 'rect', 'ellipse']);
    const corners = { x0: from.x, y0: from.y, x1: to.x, y1: to.y };
    return onCel(d, { op: 'drawShape', shape, ...corners, filled: d.pick.chance(0.5), color: d.pick.colour() });
  },
  (d) => onCel(d, { op: 'drawStroke', points: [d.point(), d.point()], color: d.pick.colour() }),
  (d) => onCel(d, { op: 'fill', ...d.point(), color: d.pick.colour() }),
  (d) => onCel(d, { op: 'clearLayer' }),
  (d) => onCel(d, { op: 'translatePixels', dx: d.pick.integer(3) - 1, dy: d.pick.integer(3) - 1 }),
  (d) => onCel(d, { op: 'flipPixels', axis: d.pick.one(['x', 'y']) }),
  (d) => {
    const points = [d.point(), d.point(), d.point()];
    return onCel(d, { op: 'drawPolygon', points, filled: true, color: d.pick.colour() });
  },
  (d) => onCel(d, { op: 'drawText', text: 'A', font: 'k4x6', x: 0, y: 0, color: d.pick.colour() }),
  (d) => onCel(d, { op: 'mirrorHalf', direction: d.pick.one(['l2r', 't2b']) }),
  (d) => onCel(d, { op: 'rotateLayer', degrees: 90 }),
  (d) => onCel(d, { op: 'shadePixels', ramp: { indices: [1, 2, 3] }, step: 1, points: [d.point(), d.point()] }),
  (d) => onCel(d, { op: 'applyDeformer', params: { kind: 'rotate', degrees: 180 } }),
];

const layerOps: OpDraw[] = [
  (d) => ({ op: 'addLayer', name: d.name('L'), ...(d.stage.scope.clipId && { intoClipId: d.stage.scope.clipId }) }),
  (d) => ({ op: 'addLayer', kind: 'group', ...(d.stage.scope.clipId && { intoClipId: d.stage.scope.clipId }) }),
  (d) => d.scoped({ op: 'duplicateLayer', layerId: d.layer('any') }),
  (d) => d.scoped({ op: 'deleteLayer', layerId: d.layer('any') }),
  (d) => d.scoped({ op: 'moveLayer', layerId: d.layer('any'), to: d.pick.integer(4) }),
  (d) => d.scoped({ op: 'setLayerVisible', layerId: d.layer('any'), visible: d.pick.chance(0.5) }),
  (d) => d.scoped({ op: 'setLayerLocked', layerId: d.layer('any'), locked: d.pick.chance(0.3) }),
  (d) => d.scoped({ op: 'setLayerAlphaLocked', layerId: d.layer('any'), alphaLocked: d.pick.chance(0.5) }),
  (d) => d.scoped({ op: 'setLayerOpacity', layerId: d.layer('any'), opacity: d.pick.integer(10) / 10 }),
  (d) => d.scoped({ op: 'renameLayer', layerId: d.layer('any'), name: d.name('N') }),
  (d) => d.scoped({ op: 'setLayerLabel', layerId: d.layer('any'), label: d.pick.one([null, '#e05a5a']) }),
  (d) => d.scoped({ op: 'setLayerCollapsed', groupId: d.layer('group'), collapsed: d.pick.chance(0.5) }),
  (d) => d.scoped({ op: 'setLayerClipped', layerId: d.layer('any'), clipped: d.pick.chance(0.5) }),
  (d) => {
    const outline = d.pick.one([null, { color: 1, width: 1 }]);
    return d.scoped({ op: 'setLayerOutline', layerId: d.layer('any'), outline });
  },
  (d) => d.scoped({ op: 'groupLayers', layerIds: [d.layer('any')] }),
  (d) => d.scoped({ op: 'ungroupLayers', groupId: d.layer('group') }),
  (d) => d.scoped({ op: 'mergeLayers', layerIds: [d.layer('any'), d.layer('any')] }),
];

const frameOps: OpDraw[] = [
  (d) => d.scoped({ op: 'addFrame', afterFrameId: d.frame() }),
  (d) => d.scoped({ op: 'duplicateFrame', frameId: d.frame() }),
  (d) => d.scoped({ op: 'deleteFrame', frameId: d.frame() }),
  (d) => d.scoped({ op: 'moveFrame', frameId: d.frame(), to: d.pick.integer(d.stage.frameIds.length) }),
  (d) => d.scoped({ op: 'moveFrames', frameIds: [d.frame()], to: d.pick.integer(d.stage.frameIds.length + 1) }),
  (d) => d.scoped({ op: 'copyFrames', frameIds: [d.frame()], to: d.pick.integer(d.stage.frameIds.length + 1) }),
  (d) => {
    const params = { kind: 'rotate', degrees: 90 };
    return d.scoped({ op: 'generateInbetweens', layerId: d.layer(), baseFrameId: d.frame(), params, count: 1 });
  },
  (d) => d.scoped({ op: 'setFrameDuration', frameId: d.frame(), durationMs: 10 + d.pick.integer(200) }),
  (d) => {
    const order = d.stage.layers.filter((layer) => layer.parentId === undefined).map(({ id }) => id);
    const given = d.pick.chance(0.3) ? null : order.reverse();
    return d.scoped({ op: 'setFrameLayerOrder', frameId: d.frame(), order: given });
  },
  (d) => d.scoped({ op: 'linkCels', layerId: d.layer(), frameIds: [d.frame(), d.frame()] }),
  (d) => d.scoped({ op: 'unlinkCels', layerId: d.layer(), frameIds: [d.frame()] }),
  (d) => d.scoped({ op: 'clearCels', layerId: d.layer(), frameIds: [d.frame()] }),
  (d) =>
    d.scoped({
      op: d.pick.one(['copyCels', 'moveCels']),
      layerId: d.layer(),
      frameIds: [d.frame()],
      targetLayerId: d.layer(),
      targetFrameIndex: d.pick.integer(d.stage.frameIds.length + 1),
    }),
  (d) => ({ op: 'addTag', name: d.name('t'), fromFrameId: d.rootFrame(), toFrameId: d.rootFrame() }),
  (d) => ({ op: 'setTag', tagId: d.idOf(d.document.tags), name: d.name('s') }),
  (d) => ({ op: 'deleteTag', tagId: d.idOf(d.document.tags) }),
  (d) => ({ op: 'removeFrameFromTag', tagId: d.idOf(d.document.tags), frameId: d.rootFrame() }),
  (d) => ({ op: 'setTweenSpan', tweenId: d.idOf(d.document.tweens), easing: d.pick.one(['linear', 'easeIn']) }),
  (d) => ({
    op: 'addTweenSpan',
    layerId: d.rootImageLayer(),
    fromFrameId: d.rootFrame(),
    toFrameId: d.rootFrame(),
    params: { kind: 'rotate', degrees: 90 * (1 + d.pick.integer(3)) },
  }),
  (d) => ({ op: 'bakeTweenSpan', tweenId: d.idOf(d.document.tweens) }),
];

const paletteOps: OpDraw[] = [
  (d) => ({ op: 'addPaletteColor', color: d.pick.colour() }),
  (d) => ({ op: 'setPaletteColor', index: d.slot(), color: d.pick.colour() }),
  (d) => ({ op: 'removePaletteColor', index: d.slot(), onUsed: d.pick.one(['clear', 'merge', undefined]) }),
  (d) => ({ op: 'movePaletteColor', from: d.slot(), to: d.slot() }),
  (d) => ({ op: 'setPaletteColorName', index: d.slot() - 1, name: d.pick.one(['', 'sky', 'ink']) }),
  (d) => ({ op: 'placePaletteColor', index: d.slot(), cell: d.pick.one([null, { x: d.pick.integer(4), y: 1 }]) }),
  (d) => ({ op: 'setPaletteGridCols', cols: 4 + d.pick.integer(8) }),
  (d) => ({ op: 'setPaletteGridRows', rows: 2 + d.pick.integer(8) }),
  (d) => ({ op: 'sortPaletteColors', indices: [1, 2, 3], by: d.pick.one(['hue', 'lightness', 'reverse']) }),
  (d) => ({ op: 'importPalette', colors: [d.pick.colour(), '#445566'] }),
  (d) => ({ op: 'shiftVariantColors', variantId: d.idOf(d.document.palette.variants), dh: 30 }),
  (d) => ({ op: 'addVariant', name: d.name('v') }),
  (d) => ({ op: 'setVariant', variantId: d.idOf(d.document.palette.variants), name: d.name('w'), order: 0 }),
  (d) => ({ op: 'deleteVariant', variantId: d.idOf(d.document.palette.variants) }),
  (d) => ({
    op: 'setVariantColor',
    variantId: d.idOf(d.document.palette.variants),
    index: d.slot(),
    color: d.pick.one([null, '#010203']),
  }),
  (d) => ({ op: 'addRamp', name: d.name('r'), indices: [1, d.slot()] }),
  (d) => ({ op: 'setRamp', rampId: d.idOf(d.document.ramps), name: d.name('q') }),
  (d) => ({ op: 'setRampCycle', rampId: d.idOf(d.document.ramps), cycle: d.pick.one([null, { stepMs: 100 }]) }),
  (d) => ({ op: 'deleteRamp', rampId: d.idOf(d.document.ramps) }),
  (d) => ({ op: 'saveDeformer', name: d.name('d'), params: { kind: 'rotate', degrees: 45 } }),
  (d) => ({ op: 'renameDeformer', deformerId: d.idOf(d.document.deformers), name: d.name('e') }),
  (d) => ({ op: 'duplicateDeformer', deformerId: d.idOf(d.document.deformers) }),
  (d) => ({ op: 'deleteDeformer', deformerId: d.idOf(d.document.deformers) }),
];

const documentOps: OpDraw[] = [
  (d) => ({ op: 'addSlice', name: d.name('s'), x: 0, y: 0, w: 1 + d.pick.integer(3), h: 1 }),
  (d) => ({ op: 'setSlice', sliceId: d.idOf(d.document.slices), x: d.pick.integer(3) }),
  (d) => ({ op: 'deleteSlice', sliceId: d.idOf(d.document.slices) }),
  (d) => ({ op: 'saveSelection', name: d.name('m'), mask: { rect: { x: 0, y: 0, w: 2, h: 1 } } }),
  (d) => ({ op: 'renameSelection', selectionId: d.idOf(d.document.selections), name: d.name('n') }),
  (d) => ({ op: 'deleteSelection', selectionId: d.idOf(d.document.selections) }),
  (d) => {
    const meta = { perspective: d.pick.one(['front', 'iso', null]), baseSize: d.pick.one([16, null]) };
    return { op: 'setDocMeta', meta };
  },
  (d) => ({ op: 'setTileMode', tile: d.pick.one(['x', 'both', null]) }),
  (d) => ({ op: 'resizeCanvas', width: d.document.width + 1, height: d.document.height, offsetX: d.pick.integer(2) }),
  (d) => ({ op: 'addTerrain', tile: 4, baseLayerId: d.rootImageLayer(), baseX: 0, baseY: 0 }),
  (d) => ({ op: 'paintTerrain', terrainId: d.idOf(d.document.terrains), cells: [{ x: 0, y: 0 }] }),
  (d) => ({ op: 'setTerrain', terrainId: d.idOf(d.document.terrains), name: d.name('T') }),
  (d) => ({ op: 'deleteTerrain', terrainId: d.idOf(d.document.terrains) }),
  () => ({ op: 'scaleDocument', factor: 2 }),
];

const partOps: OpDraw[] = [
  (d) => {
    const frameId = d.rootFrame();
    const layerIds = [d.rootImageLayer()];
    return { op: 'makeClip', layerIds, fromFrameId: frameId, toFrameId: frameId, name: d.name('P') };
  },
  (d) => ({ op: 'setPlacement', layerId: d.placement(), x: d.pick.integer(3), phase: 0 }),
  (d) => ({ op: 'renameClip', clipId: d.idOf(d.document.clips), name: d.name('C') }),
  (d) => ({ op: 'resizeClip', clipId: d.idOf(d.document.clips), width: 1 + d.pick.integer(4), height: 2 }),
  (d) => ({ op: 'detachClip', layerId: d.placement() }),
  (d) => ({ op: 'bakePlacement', layerId: d.placement() }),
  (d) => ({ op: 'addLayer', clipId: d.idOf(d.document.clips) }),
];

/** The families an op list draws from. */
export const opFamilies = {
  drawing: drawingOps,
  layer: layerOps,
  frame: frameOps,
  palette: paletteOps,
  document: documentOps,
  part: partOps,
};

export type OpFamilyName = keyof typeof opFamilies;

/**
 * One op of the family. Drawing, layer and frame ops address the part with
 * the given id, or else now and then a part picked at random by `clipId`,
 * and otherwise the root.
 */
export function drawOp(document: Document, pick: OpPicker, family: OpFamilyName, partId?: string): Op | undefined {
  const scopable = family === 'drawing' || family === 'layer' || family === 'frame';
  const named = document.clips.find(({ id }) => id === partId);
  const picked = partId === undefined && pick.chance(0.25) ? pick.one(document.clips) : undefined;
  const part = scopable ? (named ?? picked) : undefined;
  const stage = part ? partStage(part) : rootStage(document);
  return pick.one(opFamilies[family])!(new Draw(document, pick, stage));
}

/** A pixel entry whose y throws when read; it stays out of the entry's JSON text. */
function entryThatBreaksOff(): object {
  return Object.defineProperty({ x: 0 }, 'y', {
    get() {
      throw new Error('broke off');
    },
  });
}

/**
 * Ops that fail as the last op of a list, each after work that must be taken
 * back: a colour appended under "add" before a later check refuses the
 * drawing, an entry that throws while the op reads it, and plain refusals.
 */
export function failingOp(document: Document, pick: OpPicker): Op {
  const layerId = pick.one(document.layers.filter((layer) => layer.kind === undefined))?.id ?? 'no-layer';
  const badSymmetry = { ax2: -1, by2: 0, mirrors: ['x'] };
  const failing: Op[] = [
    { op: 'noSuchOp' },
    { op: 'deleteLayer', layerId: 'layer-gone' },
    { op: 'drawShape', layerId, shape: 'line', x0: 0, y0: 0, x1: 1, y1: 1, color: '#0a0b0c', symmetry: badSymmetry },
    { op: 'drawPixels', layerId, pixels: [{ x: 0, y: 0, color: '#0d0e0f' }, entryThatBreaksOff()] },
  ];
  return pick.one(failing)!;
}
