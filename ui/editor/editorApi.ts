import type { HexColor } from '../core/document/color';
import type { Document, Symmetry, TileMode } from '../core/document/document';
import type { DocumentFile } from '../core/document/documentFile';
import type { History } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import { withOrderPreview, type LayerOrderPreview } from '../core/document/layerOrderPreview';
import { findLayer } from '../core/document/layerTree';
import type { SelectionSet } from '../core/document/selectionSet';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { executeOp } from '../core/ops/executeOp';
import type { Op } from '../core/ops/op';
import type { OpResult } from '../core/ops/opResult';
import { isInsidePart } from '../core/ops/opTarget';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { flattenFrameExport, flattenFrameView } from '../core/raster/blendFrame';
import { pickFrameColor } from '../core/raster/pickFrameColor';
import { encodeGif } from '../io/encodeGif';
import { validFrameId, validLayerId } from './activeView';
import type { BridgeContext } from './bridgeContext';
import { browserStorage } from './browserStorage';
import { buildSnapshot } from './buildSnapshot';
import { DeferredRefresh } from './deferredRefresh';
import type { DocView } from './docView';
import { celLocked, layerHidden, refusalKind } from './editRefusals';
import type { InkNoticeKind, MoveFeedback } from './editorFeedback';
import type { EditorSnapshot } from './editorSnapshot';
import { animationFrameScheduler, type FrameScheduler } from './frameScheduler';
import { isoFaces, type IsoFaces } from './isoFaces';
import { newDocumentHistory } from './newDocumentHistory';
import { restoreLiftedPixels, type MoveSession } from './moveSession';
import { OpenStroke } from './openStroke';
import type { FloatingPixels, PixelClipboard } from './pixelBlocks';
import { emptyRenderCache, type RenderCache } from './renderCache';
import { selectionToMask } from './selectionMask';
import { defaultSettings, type SettingsValues } from './settingsSchema';
import { tileScopedPixels } from './tileScopedPixels';
import { readToolPreferences, type ToolPreferences } from './toolPreferences';
import { isBrushTool } from './toolTables';
import {
  emptyWarpHistory,
  stepBackWarp,
  stepForwardWarp,
  type TransformSession,
  type WarpHistory,
} from './transformSession';

/** What the root gives the editor when it makes it. */
export interface EditorOptions {
  /** The new document's size (the settings `doc.newWidth` and `doc.newHeight`); 32 × 32 when not given. */
  width?: number;
  height?: number;
  /** Colours the new document's palette starts with (the chosen palette preset). */
  initialColors?: readonly HexColor[];
  getDescribeContext?: () => unknown;
  onInkNotice?: (kind: InkNoticeKind) => void;
  onMoveFeedback?: MoveFeedback;
  setReference?: (reference: unknown) => void;
  getHost?: () => unknown;
  getReference?: () => unknown;
  /** The current settings; their defaults when not given. */
  getSettings?: () => SettingsValues;
  /** Where tool preferences are read from; the page's local storage when not given. */
  toolStorage?: Storage | null;
  /** When deferred refreshes run; the web view's animation frames when not given. */
  frameScheduler?: FrameScheduler;
}

/** The end of the previous stroke, in the history it was drawn in, for a line continued from it. */
interface StrokeEnd {
  editor: History;
  x: number;
  y: number;
}

/**
 * The window's one editor-state object: which document is attached, the
 * active layer and frame, colours and tool, the open edits (stroke, move,
 * transform) and the render snapshot of the document. Every editing action of
 * the interface goes through it. It is plain TypeScript; React reads it with
 * `useSyncExternalStore(subscribe, () => stateVersion)` and then its members.
 *
 * Its members never throw: failures come back as an `OpResult`, an error
 * text, a boolean or a status word. Open edits are settled, never dropped,
 * before anything else changes the document: an open stroke becomes its own
 * undo step before another document is attached, before undo and redo,
 * before an op or an agent's request runs, and when the window closes.
 */
export class EditorApi {
  private history: History;
  private cache: RenderCache = emptyRenderCache();
  private current: EditorSnapshot;
  private activeLayer: string;
  private activeFrame: string;
  private selectedLayers: readonly string[] = [];
  private foreground: HexColor = '#000000';
  private background: HexColor = '#ffffff';
  private tool = 'pen';
  private readonly listeners = new Set<() => void>();
  private version = 0;
  private readonly strokeComposite: DeferredRefresh;
  private tileScoped: { key: readonly unknown[]; pixels: Uint8Array | null } | null = null;
  private readonly toolPreferences: ToolPreferences;

  protected selection: SelectionSet | null = null;
  protected symmetry: Symmetry | null;
  protected tile: TileMode | null;
  protected floating: FloatingPixels | null = null;
  /** Pixels copied in this window, shared by every document. */
  protected pixelClipboard: PixelClipboard | null = null;
  protected moveSession: MoveSession | null = null;
  protected transformSession: TransformSession | null = null;
  protected warpHistory: WarpHistory = emptyWarpHistory();
  protected stroke: OpenStroke | null = null;
  protected lastStrokeEnd: StrokeEnd | null = null;
  /** Names new layers; the document's layer count after each attach. */
  protected layerCounter = 1;

  constructor(private readonly options: EditorOptions = {}) {
    this.history = newDocumentHistory(options.width ?? 32, options.height ?? 32, options.initialColors);
    const document = this.history.doc;
    this.activeLayer = document.layers[0]?.id ?? '';
    this.activeFrame = document.frames[0].id;
    this.symmetry = document.symmetry ?? null;
    this.tile = document.tile ?? null;
    const toolStorage = options.toolStorage === undefined ? browserStorage() : options.toolStorage;
    this.toolPreferences = readToolPreferences(toolStorage);
    this.strokeComposite = new DeferredRefresh(options.frameScheduler ?? animationFrameScheduler, () =>
      this.showStrokeComposite(),
    );
    this.current = buildSnapshot(this.history, this.activeFrame, this.cache);
  }

  // ── Subscription ────────────────────────────────────────────────────────

  /** Calls the listener after every change of the editor's state; the answer unsubscribes it. */
  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => void this.listeners.delete(listener);
  };

  /** A number that changes with every change of the editor's state. */
  get stateVersion(): number {
    return this.version;
  }

  /** The render snapshot of the attached document. */
  get snapshot(): EditorSnapshot {
    return this.current;
  }

  // ── Document core ───────────────────────────────────────────────────────

  /** The attached history. */
  get editor(): History {
    return this.history;
  }

  /**
   * Switches to another document, taking the active frame, layer and
   * selection from its saved view where they still exist (else the first
   * frame and the topmost layer). Colours, tool, tool preferences, the layer
   * multi-selection and the pixel clipboard stay; floating pixels, the
   * transform session and the solo layer belong to the document left.
   */
  attachEditor(history: History, view: DocView | null): void {
    this.settleOpenEdits();
    const document = history.doc;
    this.activeFrame = validFrameId(document, view?.activeFrameId ?? '', 'first');
    this.activeLayer = validLayerId(document, view?.activeLayerId ?? '', this.activeFrame);
    this.cache = emptyRenderCache();
    this.selection = view?.selection ?? null;
    this.symmetry = document.symmetry ?? null;
    this.tile = document.tile ?? null;
    this.floating = null;
    this.closeTransformSession();
    this.layerCounter = document.layers.length;
    this.history = history;
    this.rebuild();
    this.notify();
  }

  captureDocView(): DocView {
    return { activeLayerId: this.activeLayer, activeFrameId: this.activeFrame, selection: this.selection };
  }

  /** Runs one op on the attached history; on success the active layer and frame are re-validated. */
  runOp(op: Op): OpResult {
    const result = this.executeOnHistory(op);
    if (result.ok) this.afterChange();
    return result;
  }

  /** Runs one op on the attached history without re-validating the active layer and frame. */
  applyDocOp(op: Op): OpResult {
    const result = this.executeOnHistory(op);
    if (result.ok) this.refresh();
    return result;
  }

  /** Records a prepared step on the root history (the document's, also while editing inside a part). */
  runCommand(command: HistoryCommand): void {
    this.endStroke();
    const root = isInsidePart(this.history) ? this.history.clipRoot : this.history;
    root.apply(command);
    this.afterChange();
  }

  /**
   * Takes back the latest change: a pending move first, else the latest
   * checkpoint of an open transform session (closing it when none is left),
   * else the history's latest step. False when there was nothing to take back.
   */
  undo(): boolean {
    this.endStroke();
    if (this.foldMoveSession()) return true;
    if (this.transformSession) return this.stepBackTransform();
    return this.settleHistoryStep(this.history.undo());
  }

  redo(): boolean {
    this.endStroke();
    if (this.foldMoveSession()) return true;
    if (this.transformSession) return this.stepForwardTransform();
    return this.settleHistoryStep(this.history.redo());
  }

  /** Redo after an undo, else undo; inside a transform session always an undo. */
  toggleLastState(): boolean {
    this.endStroke();
    if (this.foldMoveSession()) return true;
    if (this.transformSession) return this.stepBackTransform();
    return this.settleHistoryStep(this.history.toggleLastState());
  }

  serialize(): DocumentFile {
    return toDocumentFile(this.history.doc);
  }

  /** The document as every export reads it: its active palette variant applied. */
  exportDoc(): Document {
    return applyPaletteVariant(this.history.doc);
  }

  /** The active frame as RGBA for a PNG: layers at full strength, the active variant applied. */
  exportPngPixels(): Uint8Array {
    const document = this.exportDoc();
    return flattenFrameExport(document, validFrameId(document, this.activeFrame, 'first'));
  }

  exportGifBytes(bakeCycles = false): Uint8Array {
    return encodeGif(this.exportDoc(), { bakeCycles });
  }

  // ── Active view ─────────────────────────────────────────────────────────

  get activeLayerId(): string {
    return this.activeLayer;
  }

  /** Makes a layer of the document active; an id the document does not hold is ignored. */
  setActiveLayer(layerId: string): void {
    if (layerId === this.activeLayer || !findLayer(this.history.doc, layerId)) return;
    this.activeLayer = layerId;
    this.notify();
  }

  get activeFrameId(): string {
    return this.activeFrame;
  }

  /** Makes a frame of the document active; an id the document does not hold is ignored. */
  setActiveFrame(frameId: string): void {
    if (frameId === this.activeFrame || !this.history.doc.frames.some((frame) => frame.id === frameId)) return;
    this.activeFrame = frameId;
    this.refresh();
  }

  get selectedLayerIds(): readonly string[] {
    return this.selectedLayers;
  }

  setSelectedLayerIds(layerIds: readonly string[]): void {
    this.selectedLayers = layerIds.slice();
    this.notify();
  }

  get soloLayerId(): string | null {
    return this.cache.soloLayerId;
  }

  /** Shows only that layer (null: every layer again). */
  setSoloLayer(layerId: string | null): void {
    if (layerId === this.cache.soloLayerId) return;
    this.cache.soloLayerId = layerId;
    this.refresh();
  }

  toggleSoloLayer(layerId: string): void {
    this.setSoloLayer(this.cache.soloLayerId === layerId ? null : layerId);
  }

  /** Shows a frame's layer order that is being arranged, without committing it. */
  setFrameOrderPreview(preview: LayerOrderPreview | null): void {
    this.cache.orderPreview = preview;
    this.refresh();
  }

  /** The active frame as shown (while a stroke is drawn, as it stands at the latest animation frame). */
  get compositePixels(): Uint8Array {
    return this.current.compositePixels;
  }

  /**
   * The active frame showing only the layers the tile-neighbour rings repeat
   * (setting `tile.scope`); null while that is every layer or tile mode is off.
   */
  get tileScopedPixels(): Uint8Array | null {
    const scope = this.settings()['tile.scope'];
    const key = [this.current, scope, this.activeLayer, this.activeFrame, this.tile];
    const cached = this.tileScoped;
    if (cached && cached.key.every((part, i) => part === key[i])) return cached.pixels;
    const document = withOrderPreview(this.history.doc, this.cache.orderPreview);
    const pixels = tileScopedPixels(document, this.activeFrame, this.activeLayer, scope, this.tile);
    this.tileScoped = { key, pixels };
    return pixels;
  }

  /** The colour under a pixel of the active frame, the active variant applied; null outside the canvas. */
  getPixelColor(x: number, y: number): HexColor | null {
    const document = applyPaletteVariant(withOrderPreview(this.history.doc, this.cache.orderPreview));
    if (!document.frames.some((frame) => frame.id === this.activeFrame)) return null;
    return pickFrameColor(document, this.activeFrame, x, y);
  }

  // ── Colours and tool ────────────────────────────────────────────────────

  get currentColor(): HexColor {
    return this.foreground;
  }

  setCurrentColor(color: HexColor): void {
    this.foreground = color;
    this.notify();
  }

  get backgroundColor(): HexColor {
    return this.background;
  }

  setBackgroundColor(color: HexColor): void {
    this.background = color;
    this.notify();
  }

  swapColors(): void {
    [this.foreground, this.background] = [this.background, this.foreground];
    this.notify();
  }

  get currentTool(): string {
    return this.tool;
  }

  setCurrentTool(toolId: string): void {
    this.tool = toolId;
    this.notify();
  }

  /** The colours an iso solid takes from the ramp of the current colour, or null. */
  get isoFaces(): IsoFaces | null {
    return isoFaces(this.history.doc, this.foreground);
  }

  // ── Snapshot views ──────────────────────────────────────────────────────

  get layers(): EditorSnapshot['layers'] {
    return this.current.layers;
  }
  get frames(): EditorSnapshot['frames'] {
    return this.current.frames;
  }
  get cels(): EditorSnapshot['cels'] {
    return this.current.cels;
  }
  get layerCrops(): EditorSnapshot['layerCrops'] {
    return this.current.layerCrops;
  }
  get celLinks(): EditorSnapshot['celLinks'] {
    return this.current.celLinks;
  }
  /** Any frame as shown, from the latest snapshot. */
  frameComposite = (frameId: string): Uint8Array => this.current.compositeOf(frameId);
  get canvasSize(): EditorSnapshot['canvasSize'] {
    return this.current.canvasSize;
  }
  get canUndo(): boolean {
    return this.current.canUndo;
  }
  get canRedo(): boolean {
    return this.current.canRedo;
  }
  get tweens(): EditorSnapshot['tweens'] {
    return this.current.tweens;
  }
  get clips(): EditorSnapshot['clips'] {
    return this.current.clips;
  }
  get deformers(): EditorSnapshot['deformers'] {
    return this.current.deformers;
  }
  get tags(): EditorSnapshot['tags'] {
    return this.current.tags;
  }
  get layerOrderRule(): EditorSnapshot['layerOrderRule'] {
    return this.current.layerOrderRule;
  }
  get palette(): EditorSnapshot['palette'] {
    return this.current.palette;
  }
  get paletteBase(): EditorSnapshot['paletteBase'] {
    return this.current.paletteBase;
  }
  get paletteOverrides(): EditorSnapshot['paletteOverrides'] {
    return this.current.paletteOverrides;
  }
  get paletteNames(): EditorSnapshot['paletteNames'] {
    return this.current.paletteNames;
  }
  get palettePositions(): EditorSnapshot['palettePositions'] {
    return this.current.palettePositions;
  }
  get paletteGridCols(): number {
    return this.current.paletteGridCols;
  }
  get paletteGridRows(): number | null {
    return this.current.paletteGridRows;
  }
  get variants(): EditorSnapshot['variants'] {
    return this.current.variants;
  }
  get activeVariantId(): string | null {
    return this.current.activeVariantId;
  }
  get ramps(): EditorSnapshot['ramps'] {
    return this.current.ramps;
  }
  get slices(): EditorSnapshot['slices'] {
    return this.current.slices;
  }
  get selections(): EditorSnapshot['selections'] {
    return this.current.selections;
  }
  get docMeta(): EditorSnapshot['meta'] {
    return this.current.meta;
  }

  // ── Strokes ─────────────────────────────────────────────────────────────

  /**
   * Opens a stroke on the active cel. A refused cel reports why through
   * `onMoveFeedback` and opens nothing. With `lineFromLast`, a pen or eraser
   * stroke continues from the end of the previous one when that was drawn in
   * this document and lies on the canvas.
   */
  startStroke(lineFromLast = false): void {
    this.endStroke();
    const document = this.history.doc;
    if (celLocked(document, this.activeLayer, this.activeFrame)) {
      this.options.onMoveFeedback?.(refusalKind(document, this.activeLayer));
      return;
    }
    if (layerHidden(document, this.activeLayer)) {
      this.options.onMoveFeedback?.('drawOnHidden');
      return;
    }
    const end = this.lastStrokeEnd;
    const continues =
      lineFromLast &&
      isBrushTool(this.tool) &&
      end !== null &&
      end.editor === this.history &&
      end.x >= 0 &&
      end.y >= 0 &&
      end.x < document.width &&
      end.y < document.height;
    const from = continues ? { x: end.x, y: end.y } : null;
    const painted = () => this.strokeComposite.schedule();
    this.stroke = new OpenStroke(this.history, this.activeLayer, this.activeFrame, painted, from);
  }

  /** Closes the open stroke and records what it changed as one undo step. */
  endStroke(): void {
    const stroke = this.stroke;
    if (!stroke) return;
    this.stroke = null;
    this.strokeComposite.cancel();
    if (stroke.last) this.lastStrokeEnd = { editor: stroke.editor, x: stroke.last.x, y: stroke.last.y };
    stroke.record();
    // A stroke that painted and then took its pixels back has been shown mid-way: show the cel as it is.
    if (stroke.touched) this.refresh();
  }

  // ── Agent bridge ────────────────────────────────────────────────────────

  /** The context the agent-request listener works through. */
  bridgeContext(): BridgeContext {
    const { options } = this;
    const attached = () => this.history;
    return {
      get editor() {
        return attached();
      },
      afterChange: () => this.afterChange(),
      getActive: () => ({ layerId: this.activeLayer, frameId: this.activeFrame }),
      getSelection: () => {
        const { width, height } = this.history.doc;
        const mask = selectionToMask(this.selection, width, height);
        return mask && { points: mask.points, bounds: mask.bounds };
      },
      getDescribeContext: () => options.getDescribeContext?.() ?? null,
      getCustomBrushes: () => this.toolPreferences.customBrushes,
      getColors: () => ({ fg: this.foreground, bg: this.background }),
      foldMoveSession: () => void this.foldMoveSession(),
      finishOpenStroke: () => this.endStroke(),
      setReference: (reference) => options.setReference?.(reference),
      getReference: () => options.getReference?.() ?? null,
      getHost: () => options.getHost?.() ?? null,
    };
  }

  // ── Internals ───────────────────────────────────────────────────────────

  private settings(): SettingsValues {
    return this.options.getSettings?.() ?? defaultSettings();
  }

  private executeOnHistory(op: Op): OpResult {
    this.endStroke();
    return executeOp(this.history, op);
  }

  /** Settles what is open on the attached document before another one is attached. */
  private settleOpenEdits(): void {
    this.endStroke();
    this.foldMoveSession();
  }

  /**
   * Puts a pending move back: every lifted pixel returns with its old slot,
   * the floating pixels are dropped and the selection from before the move
   * comes back. The history is not touched. False when no move is pending.
   */
  protected foldMoveSession(): boolean {
    const session = this.moveSession;
    if (!session) return false;
    restoreLiftedPixels(this.history.doc, session);
    this.moveSession = null;
    this.floating = null;
    this.selection = session.prevSelection;
    this.refresh();
    return true;
  }

  private closeTransformSession(): void {
    this.transformSession = null;
    this.warpHistory = emptyWarpHistory();
  }

  private stepBackTransform(): boolean {
    const session = this.transformSession as TransformSession;
    const params = stepBackWarp(this.warpHistory, session.params);
    if (params) this.transformSession = { ...session, params };
    else this.closeTransformSession();
    this.notify();
    return true;
  }

  private stepForwardTransform(): boolean {
    const session = this.transformSession as TransformSession;
    const params = stepForwardWarp(this.warpHistory, session.params);
    if (!params) return false;
    this.transformSession = { ...session, params };
    this.notify();
    return true;
  }

  private settleHistoryStep(changed: boolean): boolean {
    if (changed) this.afterChange();
    return changed;
  }

  /** After a change from outside the editor's own bookkeeping: keep the active layer and frame valid, then refresh. */
  private afterChange(): void {
    const document = this.history.doc;
    this.activeFrame = validFrameId(document, this.activeFrame, 'last');
    this.activeLayer = validLayerId(document, this.activeLayer, this.activeFrame);
    this.refresh();
  }

  /**
   * Rebuilds the snapshot after a change of the attached document. A new
   * canvas size ends what was tied to the old one: the line continuation,
   * the selection, floating pixels and an open transform session.
   */
  private refresh(): void {
    const { width, height } = this.current.canvasSize;
    this.rebuild();
    const size = this.current.canvasSize;
    if (size.width !== width || size.height !== height) {
      this.lastStrokeEnd = null;
      this.selection = null;
      this.floating = null;
      this.closeTransformSession();
    }
    this.notify();
  }

  /** A new snapshot; a solo layer that is gone is forgotten. */
  private rebuild(): void {
    const solo = this.cache.soloLayerId;
    if (solo !== null && !findLayer(this.history.doc, solo)) this.cache.soloLayerId = null;
    this.current = buildSnapshot(this.history, this.activeFrame, this.cache);
  }

  /** Shows the open stroke: only the active frame's composite is made again, at most once per animation frame. */
  private showStrokeComposite(): void {
    const source = this.cache.compositeSource;
    if (!source || !this.cache.frameIds.has(this.activeFrame)) return;
    this.current = { ...this.current, compositePixels: flattenFrameView(source, this.activeFrame) };
    this.notify();
  }

  private notify(): void {
    this.version++;
    for (const listener of this.listeners) listener();
  }
}
