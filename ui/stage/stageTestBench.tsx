import { benchHost } from '../chrome/benchHost';
import { SelectionMaskMemo } from '../editor/selectionMask';
import type { SettingsValues } from '../editor/settingsSchema';
import type { CanvasStageProps } from './canvasStageProps';
import { CanvasStage } from './CanvasStage';
import type { CellRegion } from './cellRegion';
import { CellSetPicture } from './cellSetPicture';
import { DocumentImagePool } from './documentImagePool';
import { FloatingPicture } from './floatingPicture';
import { OnionSkinPicture } from './onionSkinPicture';
import { paintBaseLayer, type BaseLayerScene } from './paintBaseLayer';
import { paintLiveLayer, type LiveLayerScene } from './paintLiveLayer';
import { plainDraftInputs } from './plainDraftInputs';
import { RegionRaster } from './regionRaster';
import { idleDrafts, type StageDrafts } from './toolDrafts';

/*
 * Test builds only: the stage with props the editor cannot give yet (onion skins, drafts, brushes),
 * for browser tests and the repaint benchmark. Nothing of the shipped bundle imports this.
 */

const bench = benchHost('data-stage-bench', 'position:fixed;inset:0;z-index:1000;background:#fff');

/** Shows a stage with these props over the whole window (replacing one shown before). */
function mountStage(props: CanvasStageProps, settings: Partial<SettingsValues> = {}): void {
  bench.show(<CanvasStage {...props} />, settings);
}

function unmountStage(): void {
  bench.unmount();
}

/** What a test gives to paint one scene directly: the lower and upper layer's inputs over defaults. */
export interface BenchScene {
  width: number;
  height: number;
  pixelSize: number;
  /** The cells painted, as when the view shows only part of the document; the whole document by default. */
  region?: CellRegion;
  base?: Partial<BaseLayerScene>;
  live?: Partial<LiveLayerScene>;
  drafts?: Partial<StageDrafts>;
}

function defaultScenes(scene: BenchScene): { base: BaseLayerScene; live: LiveLayerScene } {
  const { width, height, pixelSize } = scene;
  const region: CellRegion = scene.region ?? { x: 0, y: 0, width, height };
  const drafts = { ...idleDrafts, ...scene.drafts };
  const base: BaseLayerScene = {
    width,
    height,
    pixelSize,
    region,
    composite: new Uint8Array(width * height * 4),
    onion: null,
    partUnderlay: null,
    underlay: null,
    drafts: {
      inputs: plainDraftInputs(width, height, 'pen', '#000000'),
      drafts,
      gradient: null,
      selection: null,
    },
    guides: { pixelGridColor: null, baseGrid: null, terrainBases: [], terrainColor: '#14141a4d', isoGuide: null },
    symmetry: null,
    slices: null,
    ...scene.base,
  };
  if (scene.base?.drafts) base.drafts = { ...base.drafts, ...scene.base.drafts, drafts };
  const live: LiveLayerScene = {
    width,
    height,
    pixelSize,
    region,
    tool: base.drafts.inputs.currentTool,
    currentColor: base.drafts.inputs.currentColor,
    brushStamp: null,
    hover: null,
    cursorSnap: true,
    drafts,
    floating: null,
    tile: null,
    textPreview: null,
    colorUsage: null,
    blink: true,
    now: 0,
    selection: null,
    selectionLook: { phase: 0, whiff: false, shift: 0 },
    ...scene.live,
  };
  return { base, live };
}

/** A stage canvas painted with one scene, lower layer then upper layer, shown top-left of the window. */
function paintScene(scene: BenchScene): HTMLCanvasElement {
  const { base, live } = defaultScenes(scene);
  let canvas = document.querySelector<HTMLCanvasElement>('canvas[data-scene-bench]');
  if (!canvas) {
    canvas = document.createElement('canvas');
    canvas.setAttribute('data-scene-bench', '');
    canvas.style.cssText = 'position:fixed;left:0;top:0;z-index:1001';
    document.body.append(canvas);
  }
  canvas.width = scene.width * scene.pixelSize;
  canvas.height = scene.height * scene.pixelSize;
  const ctx = canvas.getContext('2d')!;
  paintBaseLayer(ctx, base, {
    images: new DocumentImagePool(scene.width, scene.height),
    onion: new OnionSkinPicture(scene.width, scene.height),
    raster: new RegionRaster(),
    selectionMask: new SelectionMaskMemo(),
  });
  const layer = document.createElement('canvas');
  layer.width = canvas.width;
  layer.height = canvas.height;
  paintLiveLayer(layer.getContext('2d')!, live, {
    selection: new CellSetPicture(),
    usage: new CellSetPicture(),
    floating: new FloatingPicture(),
  });
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.drawImage(layer, 0, 0);
  return canvas;
}

/** The RGBA of a pixel of the painted scene. */
function scenePixel(x: number, y: number): number[] {
  const canvas = document.querySelector<HTMLCanvasElement>('canvas[data-scene-bench]');
  if (!canvas) return [];
  return [...canvas.getContext('2d')!.getImageData(x, y, 1, 1).data];
}

/** Milliseconds per frame of the stage's repaints, each beside a plain scaled draw of the composite. */
export interface RepaintTimes {
  /** Both layers, the composite new each frame (as while drawing). */
  fullMs: number;
  /** Both layers with nothing new but the ants' phase (a scroll, a toggle). */
  unchangedMs: number;
  /** The upper layer alone: one frame of the marching ants. */
  antsMs: number;
  /** One putImageData of the composite and one drawImage of the painted cells at the zoom. */
  plainUploadMs: number;
  /** One drawImage of the painted cells of the composite at the zoom. */
  plainDrawMs: number;
}

/**
 * Times repaints of a scene over its painted cells (the whole document unless the scene names a
 * region), `frames` frames each, the fastest of `rounds` rounds; every frame ends by reading a pixel
 * back, so the canvas has really drawn it. The plain loops do the least any repaint of those cells
 * must do: draw the composite scaled over them, after uploading it when it is new.
 */
function timeRepaints(scene: BenchScene, frames: number, rounds: number): RepaintTimes {
  const { base, live } = defaultScenes(scene);
  const { region } = base;
  const width = region.width * scene.pixelSize;
  const height = region.height * scene.pixelSize;
  const canvas = (w: number, h: number) => {
    const element = document.createElement('canvas');
    element.width = w;
    element.height = h;
    return element.getContext('2d', { willReadFrequently: false })!;
  };
  const baseCtx = canvas(width, height);
  const liveCtx = canvas(width, height);
  const baseResources = {
    images: new DocumentImagePool(scene.width, scene.height),
    onion: new OnionSkinPicture(scene.width, scene.height),
    raster: new RegionRaster(),
    selectionMask: new SelectionMaskMemo(),
  };
  const liveResources = { selection: new CellSetPicture(), usage: new CellSetPicture(), floating: new FloatingPicture() };
  const composites = [base.composite, base.composite.slice()];
  const settle = (ctx: CanvasRenderingContext2D) => ctx.getImageData(0, 0, 1, 1);
  const best = (frame: (i: number) => void) => {
    let fastest = Infinity;
    for (let round = 0; round < rounds; round++) {
      const started = performance.now();
      for (let i = 0; i < frames; i++) frame(i);
      fastest = Math.min(fastest, (performance.now() - started) / frames);
    }
    return fastest;
  };
  const look = (i: number) => ({ phase: (i * 0.4) % 8, whiff: false, shift: 0 });
  const fullMs = best((i) => {
    paintBaseLayer(baseCtx, { ...base, composite: composites[i % 2] }, baseResources);
    paintLiveLayer(liveCtx, { ...live, selectionLook: look(i) }, liveResources);
    settle(baseCtx);
    settle(liveCtx);
  });
  const unchangedMs = best((i) => {
    paintBaseLayer(baseCtx, base, baseResources);
    paintLiveLayer(liveCtx, { ...live, selectionLook: look(i) }, liveResources);
    settle(baseCtx);
    settle(liveCtx);
  });
  const antsMs = best((i) => {
    paintLiveLayer(liveCtx, { ...live, selectionLook: look(i) }, liveResources);
    settle(liveCtx);
  });
  const plain = canvas(scene.width, scene.height);
  const plainImage = plain.createImageData(scene.width, scene.height);
  const plainTarget = canvas(width, height);
  plainTarget.imageSmoothingEnabled = false;
  const drawPlain = () =>
    plainTarget.drawImage(plain.canvas, region.x, region.y, region.width, region.height, 0, 0, width, height);
  const plainUploadMs = best((i) => {
    plainImage.data.set(composites[i % 2]);
    plain.putImageData(plainImage, 0, 0);
    drawPlain();
    settle(plainTarget);
  });
  const plainDrawMs = best(() => {
    drawPlain();
    settle(plainTarget);
  });
  return { fullMs, unchangedMs, antsMs, plainUploadMs, plainDrawMs };
}

/** What the test hook offers of the stage. */
export const stageTestBench = { mountStage, unmountStage, paintScene, scenePixel, timeRepaints };

export type StageTestBench = typeof stageTestBench;
