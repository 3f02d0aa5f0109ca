import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../core/document/cel';
import { formatHexColor } from '../core/document/color';
import type { Document } from '../core/document/document';
import { cloneDocument } from '../core/document/cloneDocument';
import { cel, fixtureDocument, frame, layer, placing } from '../core/document/documentFixtures';
import { History } from '../core/document/history';
import { executeOp } from '../core/ops/executeOp';
import type { OpResult } from '../core/ops/opResult';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameView } from '../core/raster/blendFrame';
import { agentChromeIntervalMs, EditorApi, type EditorOptions } from './editorApi';
import type { MoveFeedbackKind } from './editorFeedback';
import { ManualFrames } from './editorFixtures';
import type { MoveSession } from './moveSession';
import type { PixelClipboard } from './pixelBlocks';
import { defaultSettings } from './settingsSchema';
import { animationDocument } from './snapshotFixtures';
import { snapshotViewMembers } from './editorSnapshot';
import { drawingMembers } from './drawingActions';
import { symmetryTileMembers } from './symmetryTileActions';
import { toolPreferenceMembers } from './toolPreferenceActions';
import { selectionMembers } from './selectionActions';
import { pixelClipboardMembers } from './pixelClipboardActions';
import { floatingMoveMembers } from './floatingMoves';
import { layerMembers } from './layerActions';
import { layerMoveMembers } from './layerMoves';
import { frameMembers } from './frameActions';
import { celMembers } from './celActions';
import { tagMembers } from './tagActions';
import { timelineClipboardMembers } from './timelineClipboardActions';
import { sliceMembers } from './sliceActions';
import { exportMembers } from './exportActions';
import { savedSelectionMembers } from './savedSelectionActions';
import { paletteMembers } from './paletteActions';
import { transformMembers } from './transformActions';
import { tweenSpanMembers } from './tweenSpanActions';
import { pathWaveMembers } from './pathWaveSessions';
import type { TransformSession } from './transformSession';

/** The editor with the hands of the families that open its sessions: pixels in a stroke, a lifted move, a transform. */
class TestEditor extends EditorApi {
  /** Paints the slot's colour (slot 0: erases) with a one-pixel pen into the open stroke. */
  paint(x: number, y: number, slot: number): void {
    if (!this.state.stroke) throw new Error('no stroke is open');
    if (slot === 0) {
      this.setPixel(x, y, true);
      return;
    }
    this.setCurrentColor(formatHexColor(this.editor.doc.palette.colors[slot]));
    this.setPixel(x, y);
  }

  get strokeOpen(): boolean {
    return this.state.stroke !== null;
  }

  get strokeStart(): { x: number; y: number } | null {
    return this.state.stroke?.last ?? null;
  }

  copyToClipboard(clipboard: PixelClipboard): void {
    this.state.pixelClipboard = clipboard;
  }

  get clipboard(): PixelClipboard | null {
    return this.state.pixelClipboard;
  }

  select(selection: Set<string> | null): void {
    this.state.selection = selection;
  }

  get currentSelection(): Set<string> | null {
    return this.state.selection;
  }

  /** Lifts the pixels at the positions of the active cel, as a move does. */
  lift(positions: number[]): void {
    const { pixels } = getCel(this.editor.doc, this.activeLayerId, this.activeFrameId)!;
    const before = positions.map((position) => pixels[position]);
    for (const position of positions) pixels[position] = 0;
    this.state.moveSession = {
      frameId: this.activeFrameId,
      fromSelection: true,
      prevSelection: this.state.selection,
      layers: [{ layerId: this.activeLayerId, positions, before, indices: new Uint8Array(0) }],
    } satisfies MoveSession;
    this.state.floating = { width: 1, height: 1, x: 0, y: 0, pixels: [['#ff0000']], kind: 'move' };
    this.state.selection = new Set(['0,0']);
  }

  get moving(): boolean {
    return this.state.moveSession !== null || this.state.floating !== null;
  }

  openTransform(angles: number[]): void {
    const [current, ...checkpoints] = angles.slice().reverse();
    this.transformSession = {
      targets: [],
      frameId: this.activeFrameId,
      params: { kind: 'rotate', degrees: current },
      mask: null,
      maskPoints: null,
      pivot: { x: 0, y: 0 },
    } satisfies TransformSession;
    this.warpHistory = { past: checkpoints.reverse().map((degrees) => ({ kind: 'rotate', degrees })), future: [], armed: false };
  }

  get transformAngle(): number | null {
    const params = this.transformSession?.params;
    return params?.kind === 'rotate' ? params.degrees : null;
  }
}

function editorOn(document: Document, options: EditorOptions = {}) {
  const frames = new ManualFrames();
  const feedback: MoveFeedbackKind[] = [];
  const editor = new TestEditor({
    toolStorage: null,
    frameScheduler: frames,
    onMoveFeedback: (kind) => feedback.push(kind),
    ...options,
  });
  const history = new History(document);
  editor.attachEditor(history, null);
  return { editor, history, frames, feedback };
}

/** 4 × 1, three layers, two frames; "top" carries slot 1 at x = 0 in f1. */
function smallDocument(): Document {
  return fixtureDocument({
    width: 4,
    height: 1,
    palette: { colors: [0, 0xff0000ff, 0x00ff00ff] },
    layers: [layer('bottom'), layer('middle'), layer('top')],
    frames: [frame('f1'), frame('f2')],
    cels: new Map([[celKey('top', 'f1'), cel('top', 'f1', Uint8Array.of(1, 0, 0, 0))]]),
  });
}

/** The id of the record a successful op made. */
function createdId(result: OpResult, field: string): string {
  if (!result.ok) throw new Error(result.error);
  return result[field] as string;
}

const pixelsOf = (document: Document, layerId: string, frameId: string) =>
  Array.from(getCel(document, layerId, frameId)?.pixels ?? []);

const lentMemberLists = [
  snapshotViewMembers,
  drawingMembers,
  symmetryTileMembers,
  toolPreferenceMembers,
  selectionMembers,
  pixelClipboardMembers,
  floatingMoveMembers,
  layerMembers,
  layerMoveMembers,
  frameMembers,
  celMembers,
  tagMembers,
  timelineClipboardMembers,
  sliceMembers,
  exportMembers,
  savedSelectionMembers,
  paletteMembers,
  transformMembers,
  tweenSpanMembers,
  pathWaveMembers,
];

describe('EditorApi construction', () => {
  it('offers every member its snapshot and families lend, each editor answering from its own', () => {
    const editor = new EditorApi({ toolStorage: null });
    const missing = lentMemberLists.flat().filter((name) => !(name in editor));
    expect(missing).toEqual([]);
    const other = new EditorApi({ width: 4, height: 4, toolStorage: null });
    editor.setSelectedSliceId('s1');
    other.toggleSymmetry();
    expect([editor.selectedSliceId, other.selectedSliceId]).toEqual(['s1', null]);
    expect([editor.symmetry, other.symmetry !== null]).toEqual([null, true]);
    expect([editor.canvasSize, other.canvasSize]).toEqual([{ width: 32, height: 32 }, { width: 4, height: 4 }]);
  });

  it('starts on a new document of the given size with the preset colours, on its first layer and frame', () => {
    const editor = new EditorApi({ width: 16, height: 8, initialColors: ['#ff0000', '#00ff00', '#ff0000'], toolStorage: null });
    expect(editor.canvasSize).toEqual({ width: 16, height: 8 });
    expect(editor.palette).toEqual(['transparent', '#ff0000', '#00ff00']);
    expect(editor.activeLayerId).toBe(editor.editor.doc.layers[0].id);
    expect(editor.activeFrameId).toBe(editor.editor.doc.frames[0].id);
    expect([editor.currentColor, editor.backgroundColor, editor.currentTool]).toEqual(['#000000', '#ffffff', 'pen']);
    expect(editor.canUndo).toBe(false);
  });
});

describe('EditorApi document core', () => {
  it('re-validates the active frame when undo takes away the frame an op added', () => {
    const { editor } = editorOn(smallDocument());
    const added = createdId(editor.runOp({ op: 'addFrame', afterFrameId: 'f2' }), 'frameId');
    editor.setActiveFrame(added);
    expect(editor.activeFrameId).toBe(added);
    expect(editor.undo()).toBe(true);
    expect(editor.canUndo).toBe(false);
    expect(editor.activeFrameId).toBe('f2');
    expect(editor.frames.map((row) => row.id)).toEqual(['f1', 'f2']);
  });

  it('activates the topmost layer when undo takes away the active layer', () => {
    const { editor } = editorOn(smallDocument());
    editor.setActiveLayer(createdId(editor.runOp({ op: 'addLayer', name: 'Added' }), 'layerId'));
    editor.undo();
    expect(editor.activeLayerId).toBe('top');
    expect(editor.redo()).toBe(true);
    expect(editor.activeLayerId).toBe('top');
  });

  it('answers a refused op without touching the history or the view', () => {
    const { editor, history } = editorOn(smallDocument());
    const seen: number[] = [];
    editor.subscribe(() => seen.push(editor.stateVersion));
    expect(editor.runOp({ op: 'deleteLayer', layerId: 'nope' })).toEqual({ ok: false, error: 'unknown layer: nope' });
    expect(history.revision).toBe(0);
    expect(seen).toEqual([]);
  });

  it('applies an op without re-validation, and a prepared command with it', () => {
    const { editor } = editorOn(smallDocument());
    editor.setActiveLayer('middle');
    expect(editor.applyDocOp({ op: 'deleteLayer', layerId: 'middle' }).ok).toBe(true);
    expect(editor.activeLayerId).toBe('middle');
    const added = layer('extra');
    editor.runCommand({
      name: 'addExtra',
      do: (document) => void document.layers.push(added),
      undo: (document) => void document.layers.pop(),
    });
    expect(editor.activeLayerId).toBe('extra');
    expect(editor.layers.map((row) => row.id)).toEqual(['bottom', 'top', 'extra']);
  });

  it('tells subscribers of every change and stays silent after they leave', () => {
    const { editor } = editorOn(smallDocument());
    let calls = 0;
    const leave = editor.subscribe(() => calls++);
    const version = editor.stateVersion;
    editor.setCurrentColor('#112233');
    editor.swapColors();
    expect([calls, editor.stateVersion - version]).toEqual([2, 2]);
    expect([editor.currentColor, editor.backgroundColor]).toEqual(['#ffffff', '#112233']);
    leave();
    editor.setCurrentTool('eraser');
    expect(calls).toBe(2);
  });

  it('exports the document with its active variant', () => {
    const document = smallDocument();
    document.palette.variants = [{ id: 'variant-v', name: 'v', colors: [null, 0x0000ffff] }];
    document.palette.activeVariantId = 'variant-v';
    const { editor } = editorOn(document);
    expect(editor.exportDoc().palette.colors[1]).toBe(0x0000ffff);
    expect(Array.from(editor.exportPngPixels().slice(0, 4))).toEqual([0, 0, 255, 255]);
    expect(editor.serialize().width).toBe(4);
    expect(editor.getPixelColor(0, 0)).toBe('#0000ff');
    expect(editor.getPixelColor(4, 0)).toBeNull();
    expect(Array.from(editor.exportGifBytes().slice(0, 6))).toEqual([...'GIF89a'].map((c) => c.charCodeAt(0)));
  });
});

describe('EditorApi attach', () => {
  it('falls back to the topmost layer and the first frame, keeps the pixel clipboard and drops the solo layer', () => {
    const { editor } = editorOn(smallDocument());
    const clipboard: PixelClipboard = { width: 1, height: 1, originX: 0, originY: 0, pixels: [['#ff0000']] };
    editor.copyToClipboard(clipboard);
    editor.setSoloLayer('top');
    editor.setSelectedLayerIds(['bottom']);
    editor.setCurrentColor('#00ff00');
    const other = smallDocument();
    other.tile = 'x';
    editor.attachEditor(new History(other), {
      activeLayerId: 'layer-gone',
      activeFrameId: 'frame-gone',
      selection: new Set(['1,0']),
    });
    expect(editor.activeLayerId).toBe('top');
    expect(editor.activeFrameId).toBe('f1');
    expect(editor.clipboard).toBe(clipboard);
    expect(editor.soloLayerId).toBeNull();
    expect(editor.selectedLayerIds).toEqual(['bottom']);
    expect(editor.currentColor).toBe('#00ff00');
    expect(editor.captureDocView()).toEqual({ activeLayerId: 'top', activeFrameId: 'f1', selection: new Set(['1,0']) });
  });

  it('keeps the saved layer and frame of the view where they exist', () => {
    const { editor } = editorOn(smallDocument());
    editor.attachEditor(new History(smallDocument()), { activeLayerId: 'middle', activeFrameId: 'f2', selection: null });
    expect([editor.activeLayerId, editor.activeFrameId]).toEqual(['middle', 'f2']);
  });
});

describe('EditorApi finishes an open stroke as one step before the document changes otherwise', () => {
  // Each way the document can change under a stroke; the stroke must be recorded in its own history first.
  it.each<[string, (editor: TestEditor) => void]>([
    ['attaching another document', (editor) => editor.attachEditor(new History(smallDocument()), null)],
    ['an agent request', (editor) => editor.bridgeContext().finishOpenStroke()],
    ['closing the window', (editor) => editor.endStroke()],
    ['running an op', (editor) => editor.runOp({ op: 'setFrameDuration', frameId: 'f2', durationMs: 200 })],
  ])('%s', (_case, change) => {
    const { editor, history } = editorOn(smallDocument());
    editor.setActiveLayer('middle');
    const before = pixelsOf(history.doc, 'middle', 'f1');
    editor.startStroke();
    editor.paint(1, 0, 2);
    editor.paint(2, 0, 2);
    const revision = history.revision;
    change(editor);
    expect(editor.strokeOpen).toBe(false);
    expect(history.revision).toBeGreaterThan(revision);
    expect(pixelsOf(history.doc, 'middle', 'f1')).toEqual([0, 2, 2, 0]);
    while (history.canUndo && pixelsOf(history.doc, 'middle', 'f1').some((slot) => slot !== 0)) history.undo();
    expect(pixelsOf(history.doc, 'middle', 'f1')).toEqual(before);
  });

  it('undo while drawing takes back the stroke, and redo brings it back', () => {
    const { editor, history } = editorOn(smallDocument());
    editor.runOp({ op: 'addFrame', afterFrameId: 'f2' });
    editor.startStroke();
    editor.paint(3, 0, 2);
    expect(editor.undo()).toBe(true);
    expect(pixelsOf(history.doc, 'top', 'f1')).toEqual([1, 0, 0, 0]);
    expect(history.doc.frames.length).toBe(3);
    expect(editor.redo()).toBe(true);
    expect(pixelsOf(history.doc, 'top', 'f1')).toEqual([1, 0, 0, 2]);
    expect(editor.cels.get(celKey('top', 'f1'))?.pixels).toEqual(Uint8Array.of(1, 0, 0, 2));
  });

  it('records nothing for a stroke that gave every pixel back, yet shows the cel as it is', () => {
    const { editor, history, frames } = editorOn(smallDocument());
    const shown = editor.compositePixels;
    editor.startStroke();
    editor.paint(1, 0, 2);
    frames.runFrame();
    editor.paint(1, 0, 0);
    editor.endStroke();
    expect(history.canUndo).toBe(false);
    expect(editor.compositePixels).toEqual(shown);
  });

  it('shows an open stroke to what paints the picture alone, and tells everything when the stroke ends', () => {
    const { editor, frames } = editorOn(smallDocument());
    const heard = { state: 0, picture: 0 };
    editor.subscribe(() => heard.state++);
    editor.subscribePicture(() => heard.picture++);
    editor.startStroke();
    editor.paint(1, 0, 2);
    const stateBefore = heard.state;
    frames.runFrame();
    expect(heard).toEqual({ state: stateBefore, picture: 1 });
    expect(Array.from(editor.compositePixels.subarray(4, 8))).toEqual([0, 255, 0, 255]);
    editor.endStroke();
    expect(heard.state).toBeGreaterThan(stateBefore);
    expect(Array.from(editor.compositePixels.subarray(4, 8))).toEqual([0, 255, 0, 255]);
  });
});

describe('EditorApi layer property edits', () => {
  // A property edit keeps what the last build found of the cels: each case changes them first in a way that build must not miss.
  it.each<[string, (editor: TestEditor, history: History) => void]>([
    [
      'a stroke still open',
      (editor) => {
        editor.setActiveLayer('top');
        editor.startStroke();
        editor.paint(1, 0, 2);
      },
    ],
    [
      'cels unlinked on the history behind the editor',
      (editor, history) => {
        editor.runOp({ op: 'linkCels', layerId: 'top', frameIds: ['f1', 'f2'], sourceFrameId: 'f1' });
        executeOp(history, { op: 'unlinkCels', layerId: 'top', frameIds: ['f2'] });
      },
    ],
    [
      'cels linked and unlinked between renames',
      (editor) => {
        editor.runOp({ op: 'linkCels', layerId: 'top', frameIds: ['f1', 'f2'], sourceFrameId: 'f1' });
        editor.renameLayer('top', 'linked');
        expect(editor.celLinks.get(celKey('top', 'f2'))).toBe(editor.celLinks.get(celKey('top', 'f1')));
        editor.runOp({ op: 'unlinkCels', layerId: 'top', frameIds: ['f2'] });
      },
    ],
  ])('shows the cels as they are after %s', (_case, change) => {
    const { editor, history } = editorOn(smallDocument());
    change(editor, history);
    editor.renameLayer('top', 'ink');
    editor.toggleLayerVisibility('bottom');
    const fresh = editorOn(cloneDocument(history.doc)).editor;
    fresh.setActiveLayer(editor.activeLayerId);
    expect(editor.layers.find((row) => row.id === 'top')?.name).toBe('ink');
    expect(editor.cels).toEqual(fresh.cels);
    expect(editor.celLinks).toEqual(fresh.celLinks);
    expect(editor.layerCrops).toEqual(fresh.layerCrops);
    expect(editor.frames).toEqual(fresh.frames);
    expect(editor.compositePixels).toEqual(fresh.compositePixels);
  });
});

describe('EditorApi strokes', () => {
  it('shows the active composite at most once per animation frame and leaves every other picture alone', () => {
    const document = animationDocument({ width: 8, height: 8, layers: 2, frames: 3 });
    const { editor, history, frames } = editorOn(document);
    const before = editor.snapshot;
    const otherFrame = editor.frameComposite('frame-2');
    editor.startStroke();
    editor.paint(0, 0, 2);
    editor.paint(1, 0, 2);
    expect(frames.waiting).toBe(1);
    expect(editor.compositePixels).toBe(before.compositePixels);
    frames.runFrame();
    const during = editor.snapshot;
    expect(during.compositePixels).toEqual(flattenFrameView(applyPaletteVariant(history.doc), 'frame-0'));
    expect(during.layers).toBe(before.layers);
    expect(during.cels).toBe(before.cels);
    expect(editor.frameComposite('frame-2')).toBe(otherFrame);
    editor.paint(2, 0, 2);
    editor.endStroke();
    expect(frames.waiting).toBe(0);
    expect(editor.canUndo).toBe(true);
    expect(editor.compositePixels).toEqual(flattenFrameView(history.doc, 'frame-0'));
    expect(editor.frameComposite('frame-2')).toBe(otherFrame);
  });

  it.each<[string, Partial<Document>, MoveFeedbackKind]>([
    ['a locked layer', { layers: [layer('A', { locked: true })] }, 'drawOnLocked'],
    ['a layer in a locked group', { layers: [layer('G', { kind: 'group', locked: true }), layer('A', { parentId: 'G' })] }, 'drawOnLocked'],
    ['a part layer', { layers: [placing('A', 'clip-A')] }, 'drawOnPlacement'],
    [
      'a tween-derived cel',
      {
        layers: [layer('A')],
        frames: [frame('f0'), frame('f1')],
        tweens: [{ id: 'tween-1', layerId: 'A', fromFrameId: 'f0', toFrameId: 'f1', easing: 'linear', params: { kind: 'rotate', degrees: 0 } }],
      },
      'drawOnTween',
    ],
    ['a hidden layer', { layers: [layer('A', { visible: false })] }, 'drawOnHidden'],
  ])('refuses a stroke on %s', (_case, fields, kind) => {
    const { editor, feedback } = editorOn(fixtureDocument(fields));
    editor.setActiveLayer('A');
    editor.setActiveFrame('f1');
    editor.startStroke();
    expect(feedback).toEqual([kind]);
    expect(editor.strokeOpen).toBe(false);
  });

  it('continues a line from the last stroke only in the same document and on the canvas', () => {
    const { editor } = editorOn(smallDocument());
    editor.startStroke();
    editor.paint(3, 0, 1);
    editor.endStroke();
    editor.startStroke(true);
    expect(editor.strokeStart).toEqual({ x: 3, y: 0 });
    editor.endStroke();
    editor.setCurrentTool('fill');
    editor.startStroke(true);
    expect(editor.strokeStart).toBeNull();
    editor.endStroke();
    editor.setCurrentTool('pen');
    editor.attachEditor(new History(smallDocument()), null);
    editor.startStroke(true);
    expect(editor.strokeStart).toBeNull();
  });
});

describe('EditorApi undo precedence', () => {
  it('folds a pending move back before anything else, leaving the history alone', () => {
    const { editor, history } = editorOn(smallDocument());
    editor.runOp({ op: 'addFrame', afterFrameId: 'f2' });
    const chosen = new Set(['0,0', '1,0']);
    editor.select(chosen);
    editor.lift([0]);
    expect(pixelsOf(history.doc, 'top', 'f1')).toEqual([0, 0, 0, 0]);
    const revision = history.revision;
    expect(editor.undo()).toBe(true);
    expect(pixelsOf(history.doc, 'top', 'f1')).toEqual([1, 0, 0, 0]);
    expect(editor.cels.get(celKey('top', 'f1'))?.pixels).toEqual(Uint8Array.of(1, 0, 0, 0));
    expect(editor.currentSelection).toBe(chosen);
    expect(editor.moving).toBe(false);
    expect([history.revision, history.canUndo]).toEqual([revision, true]);
    expect(editor.undo()).toBe(true);
    expect(history.doc.frames.length).toBe(2);
  });

  it('steps back through a transform session and closes it, never reaching the history', () => {
    const { editor, history } = editorOn(smallDocument());
    editor.runOp({ op: 'addFrame', afterFrameId: 'f2' });
    editor.openTransform([10, 20, 30]);
    expect(editor.redo()).toBe(false);
    expect(editor.undo()).toBe(true);
    expect(editor.transformAngle).toBe(20);
    expect(editor.redo()).toBe(true);
    expect(editor.transformAngle).toBe(30);
    expect(editor.toggleLastState()).toBe(true);
    expect(editor.undo()).toBe(true);
    expect(editor.transformAngle).toBe(10);
    expect(editor.undo()).toBe(true);
    expect(editor.transformAngle).toBeNull();
    expect(history.doc.frames.length).toBe(3);
    expect(editor.undo()).toBe(true);
    expect(history.doc.frames.length).toBe(2);
  });

  it('toggles between the latest two states of the history', () => {
    const { editor, history } = editorOn(smallDocument());
    editor.runOp({ op: 'addFrame', afterFrameId: 'f2' });
    editor.toggleLastState();
    expect(history.doc.frames.length).toBe(2);
    editor.toggleLastState();
    expect(history.doc.frames.length).toBe(3);
  });
});

describe('EditorApi view state', () => {
  it('ends what belongs to the old canvas size when the size changes', () => {
    const { editor } = editorOn(smallDocument());
    editor.startStroke();
    editor.paint(2, 0, 1);
    editor.endStroke();
    editor.select(new Set(['0,0']));
    editor.openTransform([5]);
    editor.runOp({ op: 'resizeCanvas', width: 8, height: 2, offsetX: 0, offsetY: 0 });
    expect(editor.currentSelection).toBeNull();
    expect(editor.transformAngle).toBeNull();
    editor.startStroke(true);
    expect(editor.strokeStart).toBeNull();
  });

  it('keeps the selection and session through an edit that keeps the size', () => {
    const { editor } = editorOn(smallDocument());
    editor.select(new Set(['0,0']));
    editor.openTransform([5]);
    editor.runOp({ op: 'addFrame', afterFrameId: 'f2' });
    expect(editor.currentSelection).toEqual(new Set(['0,0']));
    expect(editor.transformAngle).toBe(5);
  });

  it('ignores layer and frame ids the document does not hold', () => {
    const { editor } = editorOn(smallDocument());
    editor.setActiveLayer('nope');
    editor.setActiveFrame('nope');
    expect([editor.activeLayerId, editor.activeFrameId]).toEqual(['top', 'f1']);
  });

  it('forgets the solo layer once it is deleted', () => {
    const { editor } = editorOn(smallDocument());
    editor.toggleSoloLayer('top');
    expect(editor.soloLayerId).toBe('top');
    editor.runOp({ op: 'deleteLayer', layerId: 'top' });
    expect(editor.soloLayerId).toBeNull();
    editor.toggleSoloLayer('middle');
    editor.toggleSoloLayer('middle');
    expect(editor.soloLayerId).toBeNull();
  });

  it('shows a previewed frame order without committing it', () => {
    const { editor, history } = editorOn(smallDocument());
    const layerFP = history.doc.layers.map((entry) => `${entry.id}/`).sort().join('|');
    editor.setFrameOrderPreview({ frameId: 'f1', layerFP, order: ['top', 'middle', 'bottom'] });
    expect(editor.layers.map((row) => row.id)).toEqual(['top', 'middle', 'bottom']);
    expect(history.doc.frames[0].layerOrder).toBeUndefined();
    editor.setFrameOrderPreview(null);
    expect(editor.layers.map((row) => row.id)).toEqual(['bottom', 'middle', 'top']);
  });

  it('gives tile-scoped pixels only in tile mode, for the scoped layers', () => {
    const document = smallDocument();
    document.cels.set(celKey('bottom', 'f1'), cel('bottom', 'f1', Uint8Array.of(0, 2, 0, 0)));
    const settings = { 'tile.scope': 'layer' } as const;
    const { editor } = editorOn(document, { getSettings: () => ({ ...defaultSettings(), ...settings }) });
    expect(editor.tileScopedPixels).toBeNull();
    const tiled = smallDocument();
    tiled.tile = 'both';
    tiled.cels.set(celKey('bottom', 'f1'), cel('bottom', 'f1', Uint8Array.of(0, 2, 0, 0)));
    editor.attachEditor(new History(tiled), { activeLayerId: 'bottom', activeFrameId: 'f1', selection: null });
    expect(Array.from(editor.tileScopedPixels!.slice(0, 8))).toEqual([0, 0, 0, 0, 0, 255, 0, 255]);
    expect(editor.tileScopedPixels).toBe(editor.tileScopedPixels);
  });

  it('hands agents the attached history, the active cel, the colours and the selection', () => {
    const { editor, history, frames } = editorOn(smallDocument());
    const context = editor.bridgeContext();
    editor.select(new Set(['2,0', '9,9', '1,0']));
    expect(context.editor).toBe(history);
    expect(context.getActive()).toEqual({ layerId: 'top', frameId: 'f1' });
    expect(context.getColors()).toEqual({ fg: '#000000', bg: '#ffffff' });
    expect(context.getSelection()).toEqual({ points: [{ x: 2, y: 0 }, { x: 1, y: 0 }], bounds: { x: 1, y: 0, w: 2, h: 1 } });
    expect([context.getDescribeContext(), context.getReference(1024), context.getHost()]).toEqual([null, null, null]);
    const next = new History(smallDocument());
    editor.attachEditor(next, null);
    expect(context.editor).toBe(next);
    editor.setActiveFrame('f2');
    next.doc.frames.pop();
    context.afterChange();
    expect(editor.activeFrameId).toBe('f1');
    frames.runFrame();
    expect(editor.frames.map((row) => row.id)).toEqual(['f1']);
  });

  it("shows agents' changes at the next frame, once for all that came meanwhile, the active layer valid at once", () => {
    const { editor, history, frames } = editorOn(smallDocument());
    const context = editor.bridgeContext();
    let notified = 0;
    editor.subscribe(() => notified++);
    const shownBefore = editor.compositePixels;
    for (const x of [1, 2]) {
      expect(executeOp(history, { op: 'drawPixels', layerId: 'top', frameId: 'f1', pixels: [{ x, y: 0, color: '#00ff00' }] }).ok).toBe(true);
      context.afterChange();
    }
    editor.setActiveLayer('middle');
    expect(executeOp(history, { op: 'deleteLayer', layerId: 'middle' }).ok).toBe(true);
    notified = 0;
    context.afterChange();
    expect(editor.activeLayerId).not.toBe('middle');
    expect([notified, editor.compositePixels]).toEqual([0, shownBefore]);

    frames.runFrame();
    expect(notified).toBe(1);
    expect(editor.compositePixels).toEqual(flattenFrameView(history.doc, 'f1'));
    expect(Array.from(editor.compositePixels.subarray(4, 12))).toEqual([0, 255, 0, 255, 0, 255, 0, 255]);
    expect(editor.layers.map((row) => row.id)).not.toContain('middle');
    frames.runFrame();
    expect(notified).toBe(1);
  });

  it("shows a stream of agents' pixel edits on the stage every frame and in the rest of the window once per interval", () => {
    let now = 1000;
    const timers: { callback: () => void; ms: number; cleared: boolean }[] = [];
    const stepTimer = {
      set: (callback: () => void, ms: number) => timers.push({ callback, ms, cleared: false }) - 1,
      clear: (handle: unknown) => void (timers[handle as number].cleared = true),
    };
    const { editor, history, frames } = editorOn(smallDocument(), { clock: () => now, stepTimer });
    const context = editor.bridgeContext();
    let notified = 0;
    let pictures = 0;
    editor.subscribe(() => notified++);
    editor.subscribePicture((inThisFrame) => {
      pictures++;
      // The answers went out already: the stage paints them before this frame ends.
      expect(inThisFrame).toBe(true);
    });
    const draw = (x: number, color: string) => {
      expect(executeOp(history, { op: 'drawPixels', layerId: 'top', frameId: 'f1', pixels: [{ x, y: 0, color }] }).ok).toBe(true);
      context.afterChange();
    };
    const shownRed = () => Array.from(editor.compositePixels.subarray(0, 16)).filter((_, index) => index % 4 === 0);

    // A lone edit (the window last told long ago; the undo state changes too) renders everything at the next frame.
    draw(1, '#00ff00');
    frames.runFrame();
    expect([notified, pictures]).toEqual([1, 0]);

    // The next edits, pixels of colours the palette holds, show on the stage in their frames only.
    now += 16;
    draw(2, '#ff0000');
    frames.runFrame();
    expect([notified, pictures, shownRed()]).toEqual([1, 1, [255, 0, 255, 0]]);
    expect(editor.compositePixels).toEqual(flattenFrameView(history.doc, 'f1'));
    expect(timers.map(({ ms, cleared }) => [ms, cleared])).toEqual([[agentChromeIntervalMs - 16, false]]);
    now += 16;
    draw(3, '#ff0000');
    frames.runFrame();
    expect([notified, pictures, shownRed()]).toEqual([1, 2, [255, 0, 255, 255]]);
    expect(timers).toHaveLength(1);

    // The interval over, the rest of the window renders what the stage showed, right after the next frame.
    timers[0].callback();
    expect(notified).toBe(1);
    frames.runFrame();
    expect([notified, timers.map(({ ms }) => ms)]).toEqual([1, [agentChromeIntervalMs - 16, 0]]);
    timers[1].callback();
    expect(notified).toBe(2);
    const version = editor.stateVersion;

    // An edit that adds a colour changes the palette's rows: everything renders at its frame, and the
    // window's render drops the waiting catch-up.
    now += 16;
    draw(1, '#ff0000');
    frames.runFrame();
    expect(timers).toHaveLength(3);
    now += 16;
    draw(2, '#0000ff');
    frames.runFrame();
    expect([notified, pictures, editor.stateVersion > version, timers[2].cleared]).toEqual([3, 3, true, true]);
    expect(editor.palette).toContain('#0000ff');

    // A frame with nothing changed since is silent.
    frames.runFrame();
    expect([notified, pictures, frames.waiting]).toEqual([3, 3, 0]);
  });

  it("renders the whole window at once when an agent's pixel edit moves the active frame away", () => {
    let now = 1000;
    const { editor, history, frames } = editorOn(smallDocument(), { clock: () => now });
    const context = editor.bridgeContext();
    let notified = 0;
    editor.subscribe(() => notified++);
    editor.setActiveFrame('f2');
    now += 16;
    expect(executeOp(history, { op: 'deleteFrame', frameId: 'f2' }).ok).toBe(true);
    context.afterChange();
    notified = 0;
    frames.runFrame();
    expect([notified, editor.activeFrameId, editor.frames.map((row) => row.id)]).toEqual([1, 'f1', ['f1']]);
  });

  it("takes agents' changes into a refresh of the user's own before the frame, and leaves none for the frame", () => {
    const { editor, history, frames } = editorOn(smallDocument());
    const context = editor.bridgeContext();
    executeOp(history, { op: 'drawPixels', layerId: 'top', frameId: 'f1', pixels: [{ x: 1, y: 0, color: '#00ff00' }] });
    context.afterChange();
    expect(editor.runOp({ op: 'drawPixels', layerId: 'top', frameId: 'f1', pixels: [{ x: 2, y: 0, color: '#00ff00' }] }).ok).toBe(true);
    expect(editor.compositePixels).toEqual(flattenFrameView(history.doc, 'f1'));
    expect(Array.from(editor.compositePixels.subarray(4, 8))).toEqual([0, 255, 0, 255]);
    expect(frames.waiting).toBe(0);
  });
});
