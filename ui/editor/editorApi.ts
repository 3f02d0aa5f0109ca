import { getCel } from '../core/document/cel';
import type { HexColor } from '../core/document/color';
import type { CelMap, Document, Symmetry, SymmetryMirror, TileMode } from '../core/document/document';
import type { DeformerKind, PuppetPin, Quad } from '../core/document/deformer';
import type { Easing } from '../core/document/tweenSpan';
import type { DocMetaPatch } from '../core/document/docMeta';
import type { DocumentFile } from '../core/document/documentFile';
import type { PlayDirection } from '../core/document/frameTag';
import type { RampCycle } from '../core/document/ramp';
import type { History } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import { noteImageWrite } from '../core/document/imageWrites';
import type { LayerOutline } from '../core/document/layer';
import { withOrderPreview, type LayerOrderPreview } from '../core/document/layerOrderPreview';
import { findLayer } from '../core/document/layerTree';
import type { Point } from '../core/document/point';
import type { ExportRecipe, PartExportMode } from '../core/document/exportRecipe';
import type { Rect } from '../core/document/rect';
import type { SelectionMode, SelectionSet } from '../core/document/selectionSet';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { applyOpsTransaction, type OpsTransactionResult } from '../core/ops/applyOpsTransaction';
import { executeOp } from '../core/ops/executeOp';
import { opName, type Op } from '../core/ops/op';
import { layerPropertyOpNames } from '../core/ops/layer/layerPropertyOps';
import type { OpResult } from '../core/ops/opResult';
import { isInsidePart } from '../core/ops/opTarget';
import { applyPaletteVariant } from '../core/raster/applyPaletteVariant';
import { createClipView } from '../core/raster/clipView';
import { flattenFrameExport, flattenFrameView } from '../core/raster/blendFrame';
import type { SampledPicture } from '../core/raster/sampledFrame';
import type { DitherPatternId } from '../core/raster/ditherPatterns';
import type { MirrorHalfDirection } from '../core/raster/mirrorHalf';
import { pickFrameColor } from '../core/raster/pickFrameColor';
import { activeVariant, effectiveColors } from '../core/document/paletteVariant';
import { encodeGif } from '../io/encodeGif';
import { validFrameId, validLayerId } from './activeView';
import { baseColorOf } from './baseColor';
import type { BrushPatch, BrushTable, BrushTool, CustomBrush } from './brushPreferences';
import type { BridgeContext } from './bridgeContext';
import { browserStorage } from './browserStorage';
import { buildSnapshot } from './buildSnapshot';
import { DeferredRefresh } from './deferredRefresh';
import type { DocView } from './docView';
import { DrawingActions, type FlipOutcome, type IsoShapeRequest, type TextStamp } from './drawingActions';
import type { EditingContext } from './editingContext';
import { initialEditingState, type EditingState } from './editingState';
import type { Ink, InkGroup, InkSettings } from './inkPreferences';
import { paintRefusal } from './editRefusals';
import type { InkNoticeKind, MoveFeedback } from './editorFeedback';
import type { EditorSnapshot } from './editorSnapshot';
import { FloatingMoves } from './floatingMoves';
import { LiveFrameComposite } from './liveFrameComposite';
import { animationFrameScheduler, type FrameScheduler } from './frameScheduler';
import { isoFaces, type IsoFaces } from './isoFaces';
import { KeyedMemo } from './keyedMemo';
import { restoreLiftedPixels } from './moveSession';
import { newDocumentHistory } from './newDocumentHistory';
import { OpenStroke } from './openStroke';
import { PaletteActions, type OnUsed, type ShiftTarget } from './paletteActions';
import type { PartExport } from './partExport';
import { importPaletteFile, importPaletteFromImage, type PaletteImportResult } from './paletteImports';
import { hexPalette, paletteView } from './paletteView';
import type { FloatingPixels } from './pixelBlocks';
import {
  PixelClipboardActions,
  type CopyResult,
  type EraseResult,
  type FillSelectionResult,
} from './pixelClipboardActions';
import { recordPixelDelta } from './recordPixelDelta';
import { emptyRenderCache, type RenderCache } from './renderCache';
import { CelActions, type CelDragSource, type CelDropTarget } from './celActions';
import type { CelBatchResult } from './celBatch';
import { FrameActions } from './frameActions';
import { importImageAsLayer, type ImageLayerImportResult } from './imageLayerImport';
import { LayerActions } from './layerActions';
import { LayerMoves } from './layerMoves';
import { TagActions } from './tagActions';
import { TimelineClipboardActions, type TimelinePasteResult } from './timelineClipboardActions';
import { SelectionActions } from './selectionActions';
import { SelectionMaskMemo } from './selectionMask';
import { defaultSettings, type SettingsValues } from './settingsSchema';
import { paintStrokePoint } from './strokePoint';
import { SymmetryTileActions } from './symmetryTileActions';
import { tileScopedPixels } from './tileScopedPixels';
import { SavedSelectionActions } from './savedSelectionActions';
import { SliceActions, type SlicePatch } from './sliceActions';
import { ExportActions, type PixelFile, type SlicePixelFiles, type VariantPixelFiles } from './exportActions';
import { selectionBounds } from './selectionMask';
import { ToolPreferenceActions, type BrushMakeResult } from './toolPreferenceActions';
import {
  readToolPreferences,
  writeToolPreference,
  type GradientOptions,
  type LassoMode,
  type ToolPreferences,
} from './toolPreferences';
import { isBrushTool } from './toolTables';
import { TransformActions, type MeshData, type MeshEdgeType, type WarpKind } from './transformActions';
import { transformPreviewPixels } from './transformPreview';
import type { TransformSession, WarpHistory } from './transformSession';
import { warpJitter } from './warpJitter';
import { pageTimer, WavePreview, type StepTimer } from './wavePreview';
import { CyclePreview } from './cyclePreview';
import { PathWaveSessions, type PathSession, type WavePatch, type WaveSession } from './pathWaveSessions';
import { TweenSpanActions, type TweenPoseKind } from './tweenSpanActions';
import { deformerKindName } from './deformerKindName';
import { resolveLanguage, uiTextFor } from './uiLanguage';
import type { UiTextTable } from '../resources/uiTextCatalog';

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
  setReference?: (args: unknown) => unknown;
  getHost?: () => unknown;
  getReference?: (maxSide: number) => unknown;
  /** The current settings; their defaults when not given. */
  getSettings?: () => SettingsValues;
  /** Where tool preferences are read from; the page's local storage when not given. */
  toolStorage?: Storage | null;
  /** When deferred refreshes run; the web view's animation frames when not given. */
  frameScheduler?: FrameScheduler;
  /** The timer the wave and colour-cycle previews step with; the page's own when not given. */
  stepTimer?: StepTimer;
  /** The clock of the colour-cycle preview, in milliseconds; the page's steady clock when not given. */
  clock?: () => number;
  /** The bytes frame composites are kept within, beyond the frames shown; 32 MiB when not given. */
  compositeBudgetBytes?: number;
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
  private cache: RenderCache;
  private current: EditorSnapshot;
  /** The history, its revision, document and cel map as the snapshot was last built from them. */
  private builtFrom: { history: History; revision: number; document: Document; cels: CelMap; celCount: number } | null =
    null;
  private activeLayer: string;
  private activeFrame: string;
  private selectedLayers: readonly string[] = [];
  private foreground: HexColor = '#000000';
  private background: HexColor = '#ffffff';
  private tool = 'pen';
  private readonly listeners = new Set<() => void>();
  private version = 0;
  private readonly strokeComposite: DeferredRefresh;
  /** A buffer a stroke's live composite no longer shows, kept for the next stroke's. */
  private spareComposite: Uint8Array | null = null;
  private readonly paletteColorsRefresh: DeferredRefresh;
  private readonly tileScoped = new KeyedMemo<Uint8Array | null>();
  private readonly toolStorage: Storage | null;
  private readonly toolPreferences: ToolPreferences;
  private readonly maskMemo = new SelectionMaskMemo();

  /** The selection, the pixels in flight and the choices the actions read. */
  protected readonly state: EditingState = initialEditingState();
  private readonly transformPreview = new KeyedMemo<Uint8Array>();
  /** Names new layers; the document's layer count after each attach. */
  protected layerCounter = 1;

  // The member families, each in a file of its own, reach the editor through one context.
  private readonly context: EditingContext = this.editingContext();
  private readonly drawing = new DrawingActions(this.context);
  private readonly symmetryTile = new SymmetryTileActions(this.context);
  private readonly selecting = new SelectionActions(this.context);
  private readonly moves = new FloatingMoves(this.context);
  private readonly clipboardActions = new PixelClipboardActions(this.context, this.moves);
  private readonly layerActions = new LayerActions(this.context);
  private readonly layerMoves = new LayerMoves(this.context);
  private readonly frameActions = new FrameActions(this.context);
  private readonly celActions = new CelActions(this.context);
  private readonly tagActions = new TagActions(this.context);
  private readonly timelineClipboard = new TimelineClipboardActions(this.context);
  private readonly sliceActions = new SliceActions(this.context);
  private readonly exports = new ExportActions(this.context, () => this.exportDoc());
  private readonly savedSelections = new SavedSelectionActions(this.context, (selection) =>
    this.selecting.setSelection(selection),
  );
  private readonly paletteActions = new PaletteActions(this.context);
  private readonly toolOptions = new ToolPreferenceActions(this.context);
  private readonly transformHost = {
    jitter: () => warpJitter(this.settings()),
    kindName: (kind: DeformerKind) => deformerKindName(this.uiText(), kind),
    noSessionText: () => this.uiText()['notice.noWarpSession'],
  };
  private readonly transforms = new TransformActions(this.context, this.transformHost);
  private readonly pathWave = new PathWaveSessions(this.context);
  private readonly tweenActions = new TweenSpanActions(this.context, this.transforms, this.pathWave, this.transformHost);
  private readonly wavePreview: WavePreview;
  private readonly cycles: CyclePreview;

  constructor(private readonly options: EditorOptions = {}) {
    this.cache = emptyRenderCache(options.compositeBudgetBytes);
    this.history = newDocumentHistory(options.width ?? 32, options.height ?? 32, options.initialColors);
    const document = this.history.doc;
    this.activeLayer = document.layers[0]?.id ?? '';
    this.activeFrame = document.frames[0].id;
    this.toolStorage = options.toolStorage === undefined ? browserStorage() : options.toolStorage;
    this.toolPreferences = readToolPreferences(this.toolStorage);
    this.strokeComposite = new DeferredRefresh(options.frameScheduler ?? animationFrameScheduler, () =>
      this.showStrokeComposite(),
    );
    this.paletteColorsRefresh = new DeferredRefresh(options.frameScheduler ?? animationFrameScheduler, () =>
      this.syncPaletteColors(),
    );
    this.current = buildSnapshot(this.history, this.activeFrame, this.cache);
    this.wavePreview = new WavePreview(
      {
        session: () => this.pathWave.waveSession,
        shown: () => this.cache.compositeSource,
        tile: () => this.tile,
        notify: () => this.notify(),
      },
      options.stepTimer,
    );
    this.cycles = new CyclePreview(
      {
        shown: () => this.cache.compositeSource,
        activeFrameId: () => this.activeFrame,
        notify: () => this.notify(),
        now: options.clock ?? (() => performance.now()),
      },
      options.stepTimer ?? pageTimer,
    );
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
    this.cache = emptyRenderCache(this.options.compositeBudgetBytes);
    this.state.selection = view?.selection ?? null;
    this.state.previewBase = null;
    this.state.floating = null;
    this.closeTransformSession();
    this.layerCounter = document.layers.length;
    this.history = history;
    this.rebuild();
    this.notify();
  }

  captureDocView(): DocView {
    return { activeLayerId: this.activeLayer, activeFrameId: this.activeFrame, selection: this.state.selection };
  }

  /** Runs one op on the attached history; on success the active layer and frame are re-validated. */
  runOp(op: Op): OpResult {
    this.endStroke();
    const timelineStays = this.leavesTimelineAsBuilt(op);
    const result = this.executeOnHistory(op);
    if (result.ok) this.afterChange(timelineStays);
    return result;
  }

  /** Runs the ops all-or-nothing as one undo step; a refusal leaves the document as it was. */
  runOpsAsOneStep(ops: readonly Op[]): OpsTransactionResult {
    this.endStroke();
    const result = applyOpsTransaction(this.history, ops);
    if (result.ok) this.afterChange();
    return result;
  }

  /** Runs one op on the attached history without re-validating the active layer and frame. */
  applyDocOp(op: Op): OpResult {
    this.endStroke();
    const timelineStays = this.leavesTimelineAsBuilt(op);
    const result = this.executeOnHistory(op);
    if (result.ok) this.refresh(timelineStays);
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
    if (this.transformSession) return this.transforms.stepForward();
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

  /**
   * A part of the document (the root's, also while editing inside a part) as exports read it: the
   * part's own size, layers and frames over the active palette variant, with its name; null when
   * the document has no part of that id.
   */
  partExport(clipId: string): PartExport | null {
    const root = isInsidePart(this.history) ? this.history.clipRoot : this.history;
    const part = root.doc.clips.find((clip) => clip.id === clipId);
    const document = part ? createClipView(applyPaletteVariant(root.doc), clipId) : null;
    return part && document ? { name: part.name, document } : null;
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

  /**
   * The active frame as shown: while a transform session is open on it, with the targets deformed
   * as the commit would leave them; while a stroke is drawn, as it stands at the latest animation frame.
   */
  get compositePixels(): Uint8Array {
    const session = this.state.transform;
    const shown = this.cache.compositeSource;
    if (!session || !shown || session.frameId !== this.activeFrame || !this.cache.frameIds.has(session.frameId)) {
      const wave = this.pathWave.waveSession ? this.wavePreview.pixels : null;
      return wave ?? this.cycles.pixels ?? this.current.compositePixels;
    }
    const jitter = warpJitter(this.settings());
    const key = [session.params, session.targets, session.mask, shown, jitter?.strength, jitter?.seed, jitter?.target, jitter?.grain];
    return this.transformPreview.get(key, () => transformPreviewPixels(shown, session, jitter));
  }

  /**
   * The active frame showing only the layers the tile-neighbour rings repeat
   * (setting `tile.scope`); null while that is every layer or tile mode is off.
   */
  get tileScopedPixels(): Uint8Array | null {
    const scope = this.settings()['tile.scope'];
    const key = [this.current, scope, this.activeLayer, this.activeFrame, this.tile];
    return this.tileScoped.get(key, () => {
      const document = withOrderPreview(this.history.doc, this.cache.orderPreview);
      return tileScopedPixels(document, this.activeFrame, this.activeLayer, scope, this.tile);
    });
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

  /** Chooses the tool; any tool but the move tool disarms a move. */
  setCurrentTool(toolId: string): void {
    this.tool = toolId;
    if (toolId !== 'move') this.state.moveArmed = false;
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
  /** The bytes the kept frame composites hold. */
  get compositeCacheBytes(): number {
    return this.cache.composites.byteSize;
  }
  /** Any frame as shown, from the latest snapshot. */
  frameComposite = (frameId: string): Uint8Array => this.current.compositeOf(frameId);
  /** Any frame as shown, reduced to at most `longest` pixels a side, from the latest snapshot. */
  framePreview = (frameId: string, longest: number): SampledPicture => this.current.previewOf(frameId, longest);
  /** Changes only when some frame's composite may have changed. */
  get compositeRevision(): number {
    return this.current.compositeRevision;
  }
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

  get selectedSliceId(): string | null {
    return this.sliceActions.selectedSliceId;
  }

  setSelectedSliceId(sliceId: string | null): void {
    this.sliceActions.setSelectedSliceId(sliceId);
  }

  addSlice(rect: Rect): string | null {
    return this.sliceActions.addSlice(rect);
  }

  /** The box around the selection's pixels, or null without a selection. */
  selectionBounds(): Rect | null {
    const { selection } = this.state;
    return selection ? selectionBounds(selection) : null;
  }

  /** A slice over the selection's box; null without a selection or when refused. */
  addSliceFromSelection(): string | null {
    const bounds = this.selectionBounds();
    return bounds ? this.addSlice(bounds) : null;
  }

  /** The saved export recipes, first to last. */
  get exportRecipes(): readonly ExportRecipe[] {
    return this.history.doc.exports ?? [];
  }

  setExportRecipes(recipes: readonly ExportRecipe[]): void {
    this.exports.setExportRecipes(recipes);
  }

  setPartExportModes(choices: ReadonlyMap<string, PartExportMode>): void {
    this.exports.setPartExportModes(choices);
  }

  exportVariantPixels(title: string): VariantPixelFiles {
    return this.exports.exportVariantPixels(title);
  }

  exportSlicePixels(scale = 1): SlicePixelFiles {
    return this.exports.exportSlicePixels(scale);
  }

  exportOneSlicePixels(sliceId: string, scale = 1): PixelFile | null {
    return this.exports.exportOneSlicePixels(sliceId, scale);
  }

  updateSlice(sliceId: string, patch: SlicePatch): string | null {
    return this.sliceActions.updateSlice(sliceId, patch);
  }

  deleteSlice(sliceId: string): void {
    this.sliceActions.deleteSlice(sliceId);
  }

  get selections(): EditorSnapshot['selections'] {
    return this.current.selections;
  }

  saveSelection(name?: string): string | null {
    return this.savedSelections.saveSelection(name);
  }

  loadSelection(selectionId: string, mode: SelectionMode = 'new'): void {
    this.savedSelections.loadSelection(selectionId, mode);
  }

  renameSavedSelection(selectionId: string, name: string): string | null {
    return this.savedSelections.renameSavedSelection(selectionId, name);
  }

  deleteSavedSelection(selectionId: string): void {
    this.savedSelections.deleteSavedSelection(selectionId);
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
    const refusal = paintRefusal(document, this.activeLayer, this.activeFrame);
    if (refusal) {
      this.options.onMoveFeedback?.(refusal);
      return;
    }
    const end = this.state.lastStrokeEnd;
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
    this.state.stroke = new OpenStroke(this.history, this.activeLayer, this.activeFrame, from);
  }

  /**
   * Paints a stamp of the current tool's brush at (x, y) into the active
   * cel; in an open stroke, the line to it from the stroke's last point.
   * `erase` paints transparency, `alt` turns the shade ink the other way,
   * `flush` lets the point past the pixel-perfect filter. Outside a stroke
   * each call is its own undo step.
   */
  setPixel(x: number, y: number, erase = false, alt = false, flush = false): void {
    paintStrokePoint(this.context, x, y, { erase, alt, flush });
  }

  /** Closes the open stroke, records what it changed as one undo step and reports what its ink met. */
  endStroke(): void {
    const stroke = this.state.stroke;
    if (!stroke) return;
    const held = stroke.filter.flush();
    if (held) this.setPixel(held.x, held.y, stroke.pendingErase, stroke.pendingAlt, true);
    this.state.stroke = null;
    this.strokeComposite.cancel();
    if (stroke.last) this.state.lastStrokeEnd = { editor: stroke.editor, x: stroke.last.x, y: stroke.last.y };
    const { onInkNotice } = this.options;
    if (stroke.blendPaletteFull) onInkNotice?.('blendPaletteFull');
    const recorded = stroke.record();
    const { shade } = stroke;
    if (shade && recorded) onInkNotice?.('shifted');
    else if (shade?.sawRamp) onInkNotice?.(shade.toLight ? 'clampedLight' : 'clampedDark');
    else if (shade?.sawOutside) onInkNotice?.('outside');
    // A stroke that painted and then took its pixels back has been shown mid-way: show the cel as it is.
    if (stroke.log.touched) {
      this.cache.drawnComposite = this.finishedStrokeComposite(stroke);
      this.refresh();
    }
    this.spareComposite = stroke.liveComposite?.unused ?? this.spareComposite;
  }

  /**
   * The stroke's live composite brought up to its last point, for the build
   * that follows the stroke to keep; null when it is no longer the picture
   * shown (the snapshot was built anew since) or was never made.
   */
  private finishedStrokeComposite(stroke: OpenStroke): { frameId: string; pixels: Uint8Array } | null {
    const live = stroke.liveComposite;
    const source = this.cache.compositeSource;
    if (!live || !source || live.pixels !== this.current.compositePixels || stroke.frameId !== this.activeFrame) return null;
    const written = stroke.log.takeWrittenBox();
    return { frameId: stroke.frameId, pixels: written ? live.update(source, stroke.frameId, written) : live.pixels };
  }

  // ── Drawing, canvas, symmetry and tile ──────────────────────────────────

  /** Fills the region under (x, y) with the current colour. */
  fill(x: number, y: number): void {
    this.drawing.fill(x, y);
  }

  /** Stamps a line of text in a bitmap font with its top-left at (x, y). */
  stampText(x: number, y: number, stamp: TextStamp): void {
    this.drawing.stampText(x, y, stamp);
  }

  /** Draws the current shape tool's shape between two corners. */
  drawShape(x0: number, y0: number, x1: number, y1: number, iso?: readonly number[]): void {
    this.drawing.drawShape(x0, y0, x1, y1, iso);
  }

  drawPolygon(points: readonly Point[], filled = true): void {
    this.drawing.drawPolygon(points, filled);
  }

  drawIsoShape(request: IsoShapeRequest): void {
    this.drawing.drawIsoShape(request);
  }

  drawGradient(x0: number, y0: number, x1: number, y1: number): void {
    this.drawing.drawGradient(x0, y0, x1, y1);
  }

  /** Empties the active cel. */
  clearCanvas(): void {
    this.drawing.clearCanvas();
  }

  mirrorHalf(direction: MirrorHalfDirection): OpResult {
    return this.drawing.mirrorHalf(direction);
  }

  flipPixels(axis: 'x' | 'y', cels?: { layerIds: readonly string[]; frameIds: readonly string[] }): FlipOutcome {
    return this.drawing.flipPixels(axis, cels);
  }

  get fillSampleAllLayers(): boolean {
    return this.toolPreferences.fillSampleAllLayers;
  }

  setFillSampleAllLayers(on: boolean): void {
    this.context.setPreference('fillSampleAllLayers', on);
  }

  resizeCanvas(width: number, height: number, offsetX = 0, offsetY = 0): void {
    this.drawing.resizeCanvas(width, height, offsetX, offsetY);
  }

  trimCanvas(): boolean {
    return this.drawing.trimCanvas();
  }

  centerContent(): boolean {
    return this.drawing.centerContent();
  }

  cropToSelection(): boolean {
    return this.drawing.cropToSelection();
  }

  get symmetry(): Symmetry | null {
    return this.symmetryTile.symmetry;
  }

  toggleSymmetry(): void {
    this.symmetryTile.toggleSymmetry();
  }

  toggleMirror(kind: SymmetryMirror): void {
    this.symmetryTile.toggleMirror(kind);
  }

  moveSymmetryCenter(ax2: number, by2: number): void {
    this.symmetryTile.moveSymmetryCenter(ax2, by2);
  }

  resetSymmetryCenter(): void {
    this.symmetryTile.resetSymmetryCenter();
  }

  clearSymmetry(): void {
    this.symmetryTile.clearSymmetry();
  }

  get tile(): TileMode | null {
    return this.symmetryTile.tile;
  }

  toggleTileMode(): void {
    this.symmetryTile.toggleTileMode();
  }

  toggleTileAxis(axis: 'x' | 'y'): void {
    this.symmetryTile.toggleTileAxis(axis);
  }

  /** The ramp that shade ink and ramp gradients use. */
  get activeRampId(): string | null {
    return this.state.activeRampId;
  }

  setActiveRampId(rampId: string | null): void {
    this.state.activeRampId = rampId;
    this.notify();
  }

  // ── Tool preferences ────────────────────────────────────────────────────

  get brushes(): BrushTable {
    return this.toolOptions.brushes;
  }

  setToolBrush(tool: BrushTool, patch: BrushPatch): void {
    this.toolOptions.setToolBrush(tool, patch);
  }

  get customBrushes(): readonly CustomBrush[] {
    return this.toolOptions.customBrushes;
  }

  createBrushFromSelection(): BrushMakeResult {
    return this.toolOptions.createBrushFromSelection();
  }

  importCustomBrush(name: string | null, width: number, height: number, rgba: Uint8Array): BrushMakeResult {
    return this.toolOptions.importCustomBrush(name, width, height, rgba);
  }

  renameCustomBrush(brushId: string, name: string): void {
    this.toolOptions.renameCustomBrush(brushId, name);
  }

  deleteCustomBrush(brushId: string): void {
    this.toolOptions.deleteCustomBrush(brushId);
  }

  get inks(): InkSettings['inks'] {
    return this.toolOptions.inks;
  }

  setToolInk(group: InkGroup, ink: Ink): void {
    this.toolOptions.setToolInk(group, ink);
  }

  get ditherPattern(): DitherPatternId {
    return this.toolOptions.ditherPattern;
  }

  setDitherPattern(pattern: DitherPatternId): void {
    this.toolOptions.setDitherPattern(pattern);
  }

  get ditherBg(): InkSettings['ditherBg'] {
    return this.toolOptions.ditherBg;
  }

  setDitherBg(ditherBg: InkSettings['ditherBg']): void {
    this.toolOptions.setDitherBg(ditherBg);
  }

  get shadeDir(): InkSettings['shadeDir'] {
    return this.toolOptions.shadeDir;
  }

  setShadeDir(shadeDir: InkSettings['shadeDir']): void {
    this.toolOptions.setShadeDir(shadeDir);
  }

  get gradientOpts(): GradientOptions {
    return this.toolOptions.gradientOpts;
  }

  setGradientOpts(patch: Partial<GradientOptions>): void {
    this.toolOptions.setGradientOpts(patch);
  }

  get pixelPerfect(): boolean {
    return this.toolOptions.pixelPerfect;
  }

  setPixelPerfect(on: boolean): void {
    this.toolOptions.setPixelPerfect(on);
  }

  get isoShapeKind(): ToolPreferences['isoShapeKind'] {
    return this.toolOptions.isoShapeKind;
  }

  setIsoShapeKind(kind: ToolPreferences['isoShapeKind']): void {
    this.toolOptions.setIsoShapeKind(kind);
  }

  get isoShapeEdges(): boolean {
    return this.toolOptions.isoShapeEdges;
  }

  setIsoShapeEdges(on: boolean): void {
    this.toolOptions.setIsoShapeEdges(on);
  }

  get isoShapeChamfer(): number {
    return this.toolOptions.isoShapeChamfer;
  }

  setIsoShapeChamfer(chamfer: number): void {
    this.toolOptions.setIsoShapeChamfer(chamfer);
  }

  get shapeOutline(): boolean {
    return this.toolOptions.shapeOutline;
  }

  setShapeOutline(on: boolean): void {
    this.toolOptions.setShapeOutline(on);
  }

  get lassoFillMode(): LassoMode {
    return this.toolOptions.lassoFillMode;
  }

  setLassoFillMode(mode: LassoMode): void {
    this.toolOptions.setLassoFillMode(mode);
  }

  get lassoSelectMode(): LassoMode {
    return this.toolOptions.lassoSelectMode;
  }

  setLassoSelectMode(mode: LassoMode): void {
    this.toolOptions.setLassoSelectMode(mode);
  }

  // ── Selection ───────────────────────────────────────────────────────────

  get selection(): SelectionSet | null {
    return this.selecting.selection;
  }

  get hasSelection(): boolean {
    return this.selecting.hasSelection;
  }

  setSelection(selection: SelectionSet | null): void {
    this.selecting.setSelection(selection);
  }

  clearSelection(): void {
    this.selecting.clearSelection();
  }

  selectAll(): void {
    this.selecting.selectAll();
  }

  selectCelOpaque(layerId: string, frameId: string, mode: SelectionMode): void {
    this.selecting.selectCelOpaque(layerId, frameId, mode);
  }

  invertSelection(): void {
    this.selecting.invertSelection();
  }

  get selectionMode(): SelectionMode {
    return this.selecting.selectionMode;
  }

  setSelectionMode(mode: SelectionMode): void {
    this.selecting.setSelectionMode(mode);
  }

  selectSimilarAt(x: number, y: number, mode: SelectionMode): void {
    this.selecting.selectSimilarAt(x, y, mode);
  }

  previewSimilar(x: number, y: number, mode: SelectionMode, tolerance: number): void {
    this.selecting.previewSimilar(x, y, mode, tolerance);
  }

  commitSimilarPreview(): void {
    this.selecting.commitSimilarPreview();
  }

  cancelSimilarPreview(): void {
    this.selecting.cancelSimilarPreview();
  }

  selectPaletteIndex(slot: number, mode: SelectionMode): number {
    return this.selecting.selectPaletteIndex(slot, mode);
  }

  get wandContiguous(): boolean {
    return this.selecting.wandContiguous;
  }

  setWandContiguous(on: boolean): void {
    this.selecting.setWandContiguous(on);
  }

  get wandSampleAllLayers(): boolean {
    return this.selecting.wandSampleAllLayers;
  }

  setWandSampleAllLayers(on: boolean): void {
    this.selecting.setWandSampleAllLayers(on);
  }

  get colorUsageOn(): boolean {
    return this.selecting.colorUsageOn;
  }

  setColorUsageOn(on: boolean): void {
    this.selecting.setColorUsageOn(on);
  }

  setColorUsageIndices(slots: readonly number[]): void {
    this.selecting.setColorUsageIndices(slots);
  }

  get colorUsageCells(): Set<string> | null {
    return this.selecting.colorUsageCells;
  }

  trimLayerToSelection(): 'ok' | 'noop' | 'locked' | 'hidden' {
    return this.selecting.trimLayerToSelection();
  }

  // ── Pixel clipboard, floating pixels and move ───────────────────────────

  get canCopy(): boolean {
    return this.clipboardActions.canCopy;
  }

  get canPaste(): boolean {
    return this.clipboardActions.canPaste;
  }

  copySelection(): CopyResult {
    return this.clipboardActions.copySelection();
  }

  cutSelection(): EraseResult {
    return this.clipboardActions.cutSelection();
  }

  deleteSelection(): EraseResult {
    return this.clipboardActions.deleteSelection();
  }

  fillSelection(): FillSelectionResult {
    return this.clipboardActions.fillSelection();
  }

  fillSelectionBg(): FillSelectionResult {
    return this.clipboardActions.fillSelectionBg();
  }

  paste(): void {
    this.clipboardActions.paste();
  }

  /** Pixels being moved or pasted, or null. */
  get floating(): FloatingPixels | null {
    return this.moves.floating;
  }

  setFloatingPos(x: number, y: number): void {
    this.moves.setFloatingPos(x, y);
  }

  nudgeFloating(dx: number, dy: number): void {
    this.moves.nudgeFloating(dx, dy);
  }

  commitFloating(): void {
    this.moves.commitFloating();
  }

  cancelFloating(): void {
    this.moves.cancelFloating();
  }

  beginMove(x: number, y: number, pick: boolean, allLayers?: boolean): Point | null {
    return this.moves.beginMove(x, y, pick, allLayers);
  }

  beginCopyDrag(): Point | null {
    return this.moves.beginCopyDrag();
  }

  get moveScope(): ToolPreferences['moveScope'] {
    return this.moves.moveScope;
  }

  setMoveScope(scope: ToolPreferences['moveScope']): void {
    this.moves.setMoveScope(scope);
  }

  get moveArmed(): boolean {
    return this.moves.moveArmed;
  }

  armMoveTarget(x: number, y: number, pick: boolean): boolean {
    return this.moves.armMoveTarget(x, y, pick);
  }

  disarmMoveTarget(): void {
    this.moves.disarmMoveTarget();
  }

  get moveFrameBounds(): Rect | null {
    return this.moves.moveFrameBounds;
  }

  // ── Layers ──────────────────────────────────────────────────────────────

  addLayer(): void {
    this.layerActions.addLayer();
  }

  addGroup(): void {
    this.layerActions.addGroup();
  }

  layerFromSelection(mode: 'copy' | 'cut'): void {
    this.layerActions.layerFromSelection(mode);
  }

  importImageAsLayer(rgba: Uint8Array, width: number, height: number, name: string, growCanvas: boolean): ImageLayerImportResult {
    return importImageAsLayer(this.context, rgba, width, height, name, growCanvas);
  }

  importPaletteFile(fileName: string, text: string): PaletteImportResult {
    return importPaletteFile(this.context, fileName, text);
  }

  importPaletteFromImage(name: string, rgba: Uint8Array, maxColors: number): PaletteImportResult {
    return importPaletteFromImage(this.context, name, rgba, maxColors);
  }

  deleteLayer(layerId: string): void {
    this.layerActions.deleteLayer(layerId);
  }

  duplicateLayer(layerId: string): void {
    this.layerActions.duplicateLayer(layerId);
  }

  moveLayer(layerId: string, direction: 'up' | 'down'): void {
    this.layerActions.moveLayer(layerId, direction);
  }

  /** Moves the layer, or the selected layers together as one step, to `to` among the parent's children. */
  moveLayerTo(layerId: string, to: number, parentId: string | null = null, selectedIds?: readonly string[]): void {
    this.layerMoves.moveLayerTo(layerId, to, parentId, selectedIds);
  }

  copyLayerTo(layerId: string, index: number, parentId: string | null, selectedIds?: readonly string[]): string | null {
    return this.layerMoves.copyLayerTo(layerId, index, parentId, selectedIds);
  }

  setFrameLayerOrder(frameId: string, order: readonly string[] | null): boolean {
    return this.layerActions.setFrameLayerOrder(frameId, order);
  }

  toggleLayerVisibility(layerId: string): void {
    this.layerActions.toggleLayerVisibility(layerId);
  }

  toggleLayerLocked(layerId: string): void {
    this.layerActions.toggleLayerLocked(layerId);
  }

  toggleLayerAlphaLocked(layerId: string): void {
    this.layerActions.toggleLayerAlphaLocked(layerId);
  }

  toggleLayerClipped(layerId: string): void {
    this.layerActions.toggleLayerClipped(layerId);
  }

  setLayerOpacity(layerId: string, opacity: number): void {
    this.layerActions.setLayerOpacity(layerId, opacity);
  }

  setLayerOutline(layerId: string, patch: Partial<LayerOutline> | null, live = false): void {
    this.layerActions.setLayerOutline(layerId, patch, live);
  }

  renameLayer(layerId: string, name: string): void {
    this.layerActions.renameLayer(layerId, name);
  }

  groupLayers(layerIds: readonly string[]): void {
    this.layerActions.groupLayers(layerIds);
  }

  ungroupLayers(groupId: string): void {
    this.layerActions.ungroupLayers(groupId);
  }

  mergeLayers(layerIds: readonly string[]): void {
    this.layerActions.mergeLayers(layerIds);
  }

  setLayerLabel(layerId: string, label: string | null): void {
    this.layerActions.setLayerLabel(layerId, label);
  }

  toggleLayerCollapsed(groupId: string): void {
    this.layerActions.toggleLayerCollapsed(groupId);
  }

  // ── Frames, cels and tags ───────────────────────────────────────────────

  addFrame(durationMs?: number): void {
    this.frameActions.addFrame(durationMs);
  }

  duplicateFrame(frameId?: string): void {
    this.frameActions.duplicateFrame(frameId);
  }

  deleteFrame(frameId: string): void {
    this.frameActions.deleteFrame(frameId);
  }

  deleteFrames(frameIds: readonly string[]): void {
    this.frameActions.deleteFrames(frameIds);
  }

  moveFrame(frameId: string, to: number): void {
    this.frameActions.moveFrame(frameId, to);
  }

  moveFrames(frameIds: readonly string[], to: number): string | null {
    return this.frameActions.moveFrames(frameIds, to);
  }

  setFrameDuration(frameId: string, durationMs: number): void {
    this.frameActions.setFrameDuration(frameId, durationMs);
  }

  retimeFrames(fromMs: number, toMs: number): void {
    this.frameActions.retimeFrames(fromMs, toMs);
  }

  setDocMeta(patch: DocMetaPatch): string | null {
    return this.frameActions.setDocMeta(patch);
  }

  linkCels(layerIds: readonly string[], frameIds: readonly string[]): void {
    this.celActions.linkCels(layerIds, frameIds);
  }

  unlinkCels(layerIds: readonly string[], frameIds: readonly string[]): void {
    this.celActions.unlinkCels(layerIds, frameIds);
  }

  clearCels(layerIds: readonly string[], frameIds: readonly string[]): CelBatchResult {
    return this.celActions.clearCels(layerIds, frameIds);
  }

  dropCels(source: CelDragSource, target: CelDropTarget, copy: boolean): string | null {
    return this.celActions.dropCels(source, target, copy);
  }

  copyFramesTo(frameIds: readonly string[], to: number): string | null {
    return this.celActions.copyFramesTo(frameIds, to);
  }

  addTag(fromFrameId: string, toFrameId: string): string | null {
    return this.tagActions.addTag(fromFrameId, toFrameId);
  }

  renameTag(tagId: string, name: string): string | null {
    return this.tagActions.renameTag(tagId, name);
  }

  setTagDirection(tagId: string, direction: PlayDirection): void {
    this.tagActions.setTagDirection(tagId, direction);
  }

  deleteTag(tagId: string): void {
    this.tagActions.deleteTag(tagId);
  }

  setTagRange(tagId: string, fromFrameId: string, toFrameId: string): string | null {
    return this.tagActions.setTagRange(tagId, fromFrameId, toFrameId);
  }

  removeFrameFromTag(tagId: string, frameId: string): string | null {
    return this.tagActions.removeFrameFromTag(tagId, frameId);
  }

  // ── Cel and layer clipboard ─────────────────────────────────────────────

  copyCelsToClipboard(layerId: string, frameIds: readonly string[]): number {
    return this.timelineClipboard.copyCelsToClipboard(layerId, frameIds);
  }

  pasteCelsFromClipboard(layerId: string, startIndex: number): TimelinePasteResult | null {
    return this.timelineClipboard.pasteCelsFromClipboard(layerId, startIndex);
  }

  copyLayersToClipboard(layerIds: readonly string[]): number {
    return this.timelineClipboard.copyLayersToClipboard(layerIds);
  }

  pasteLayersFromClipboard(aboveLayerId: string | null): TimelinePasteResult | null {
    return this.timelineClipboard.pasteLayersFromClipboard(aboveLayerId);
  }

  // ── Palette, variants and ramps ─────────────────────────────────────────

  setPaletteColor(index: number, color: HexColor): string | null {
    return this.paletteActions.setPaletteColor(index, color);
  }

  addPaletteColor(color: HexColor): string | null {
    return this.paletteActions.addPaletteColor(color);
  }

  removePaletteColor(index: number, onUsed?: OnUsed): string | null {
    return this.paletteActions.removePaletteColor(index, onUsed);
  }

  /** One step; a merge target keeps naming the same colour while the slots below it go. */
  removePaletteColors(indices: readonly number[], onUsed?: OnUsed): string | null {
    return this.paletteActions.removePaletteColors(indices, onUsed);
  }

  movePaletteColor(from: number, to: number): string | null {
    return this.paletteActions.movePaletteColor(from, to);
  }

  importPalette(colors: readonly HexColor[], names?: readonly (string | null)[]): string | null {
    return this.paletteActions.importPalette(colors, names);
  }

  setPaletteColorName(index: number, name: string): string | null {
    return this.paletteActions.setPaletteColorName(index, name);
  }

  /** Moves a slot in the grid (null: to the tray); pixels never change. */
  placePaletteColor(index: number, cell: { x: number; y: number } | null): string | null {
    return this.paletteActions.placePaletteColor(index, cell);
  }

  sortPaletteColors(indices: readonly number[], by: string): string | null {
    return this.paletteActions.sortPaletteColors(indices, by);
  }

  setPaletteGridCols(cols: number): string | null {
    return this.paletteActions.setPaletteGridCols(cols);
  }

  setPaletteGridRows(rows: number): string | null {
    return this.paletteActions.setPaletteGridRows(rows);
  }

  paletteUsage(index: number): number {
    return this.paletteActions.paletteUsage(index);
  }

  addVariant(): string | null {
    return this.paletteActions.addVariant();
  }

  renameVariant(variantId: string, name: string): string | null {
    return this.paletteActions.renameVariant(variantId, name);
  }

  deleteVariant(variantId: string): string | null {
    return this.paletteActions.deleteVariant(variantId);
  }

  setActiveVariant(variantId: string | null): void {
    this.paletteActions.setActiveVariant(variantId);
  }

  setVariantColor(variantId: string, index: number, color: HexColor | null): string | null {
    return this.paletteActions.setVariantColor(variantId, index, color);
  }

  /** Live: shown at once, not recorded; final: one step, and the drawing colours follow the slot. */
  setSlotColor(index: number, color: HexColor, live = false): string | null {
    return this.paletteActions.setSlotColor(index, color, live);
  }

  cancelSlotEdit(): void {
    this.paletteActions.cancelSlotEdit();
  }

  shiftVariantColors(variantId: string, target: ShiftTarget, dh: number, ds: number, dl: number, live = false): string | null {
    return this.paletteActions.shiftVariantColors(variantId, target, dh, ds, dl, live);
  }

  cancelVariantShift(): void {
    this.paletteActions.cancelVariantShift();
  }

  addRamp(indices: readonly number[]): string | null {
    return this.paletteActions.addRamp(indices);
  }

  generatePaletteRamp(
    hexColors: readonly HexColor[],
    makeRamp: boolean,
  ): { error: string } | { added: number; rampId: string | null } {
    return this.paletteActions.generatePaletteRamp(hexColors, makeRamp);
  }

  renameRamp(rampId: string, name: string): string | null {
    return this.paletteActions.renameRamp(rampId, name);
  }

  deleteRamp(rampId: string): void {
    this.paletteActions.deleteRamp(rampId);
  }

  setRampCycle(rampId: string, cycle: RampCycle | null): string | null {
    return this.paletteActions.setRampCycle(rampId, cycle);
  }

  // ── Transform sessions ──────────────────────────────────────────────────

  beginTransform(kind: WarpKind, layerIds?: readonly string[]): boolean {
    return this.transforms.beginTransform(kind, layerIds);
  }

  beginTransformFromMoveFrame(): boolean {
    return this.transforms.beginTransformFromMoveFrame();
  }

  armWarpCheckpoint(): void {
    this.transforms.armWarpCheckpoint();
  }

  setTransformPivot(x: number, y: number): void {
    this.transforms.setTransformPivot(x, y);
  }

  setTransformCorners(corners: readonly Point[]): void {
    this.transforms.setTransformCorners(corners);
  }

  addPin(x: number, y: number): void {
    this.transforms.addPin(x, y);
  }

  movePin(index: number, x: number, y: number): void {
    this.transforms.movePin(index, x, y);
  }

  moveMeshAnchors(moves: readonly { index: number; x: number; y: number }[]): void {
    this.transforms.moveMeshAnchors(moves);
  }

  moveMeshHandle(edgeType: MeshEdgeType, edgeIndex: number, which: 'h1' | 'h2', x: number, y: number): void {
    this.transforms.moveMeshHandle(edgeType, edgeIndex, which, x, y);
  }

  setMeshDivisions(cols: number, rows: number): void {
    this.transforms.setMeshDivisions(cols, rows);
  }

  setMeshHandles(on: boolean): void {
    this.transforms.setMeshHandles(on);
  }

  splitMeshEdge(edgeType: MeshEdgeType, index: number, t: number): void {
    this.transforms.splitMeshEdge(edgeType, index, t);
  }

  deleteMeshLine(edgeType: MeshEdgeType, index: number): void {
    this.transforms.deleteMeshLine(edgeType, index);
  }

  commitTransform(): string | null {
    return this.transforms.commitTransform();
  }

  cancelTransform(): void {
    this.transforms.cancelTransform();
  }

  generateInbetweens(count: number): void {
    this.transforms.generateInbetweens(count);
  }

  saveCurrentDeformer(): OpResult | null {
    return this.transforms.saveCurrentDeformer();
  }

  get transformKind(): TransformSession['params']['kind'] | null {
    return this.transforms.transformKind;
  }
  get transformCorners(): Quad | null {
    return this.transforms.transformCorners;
  }
  get transformSrcCorners(): Quad | null {
    return this.transforms.transformSrcCorners;
  }
  get transformPivot(): Point | null {
    return this.transforms.transformPivot;
  }
  get transformTargetCount(): number {
    return this.transforms.transformTargetCount;
  }
  get puppetPins(): readonly PuppetPin[] | null {
    return this.transforms.puppetPins;
  }
  get meshData(): MeshData | null {
    return this.transforms.meshData;
  }
  get transformTweenId(): string | null {
    return this.transforms.transformTweenId;
  }
  get transformTweenPending(): boolean {
    return this.transforms.transformTweenPending;
  }

  // ── Tween spans and saved deformers ─────────────────────────────────────

  createTweenSpan(layerId: string, fromFrameId: string, toFrameId: string): string | null {
    return this.tweenActions.createTweenSpan(layerId, fromFrameId, toFrameId);
  }

  beginTweenSpanSession(layerId: string, fromFrameId: string, toFrameId: string, kind: TweenPoseKind): void {
    this.tweenActions.beginTweenSpanSession(layerId, fromFrameId, toFrameId, kind);
  }

  openTweenSpan(tweenId: string): boolean {
    const opened = this.tweenActions.openTweenSpan(tweenId);
    this.wavePreview.ensureRunning();
    return opened;
  }

  bakeTweenSpan(tweenId: string): OpResult {
    return this.tweenActions.bakeTweenSpan(tweenId);
  }

  setTweenEasing(tweenId: string, easing: Easing): OpResult {
    return this.tweenActions.setTweenEasing(tweenId, easing);
  }

  editDeformer(deformerId: string): boolean {
    return this.tweenActions.editDeformer(deformerId);
  }

  applyDeformerToLayer(deformerId: string): OpResult {
    return this.tweenActions.applyDeformerToLayer(deformerId);
  }

  duplicateDeformer(deformerId: string): OpResult {
    return this.tweenActions.duplicateDeformer(deformerId);
  }

  renameDeformer(deformerId: string, name: string): OpResult {
    return this.tweenActions.renameDeformer(deformerId, name);
  }

  deleteDeformer(deformerId: string): OpResult {
    return this.tweenActions.deleteDeformer(deformerId);
  }

  // ── Path and wave sessions ──────────────────────────────────────────────

  get pathSession(): PathSession | null {
    return this.pathWave.pathSession;
  }

  beginTweenPathSession(layerId: string, fromFrameId: string, toFrameId: string): boolean {
    return this.pathWave.beginTweenPathSession(layerId, fromFrameId, toFrameId);
  }

  beginPlacementPathSession(layerId: string): boolean {
    return this.pathWave.beginPlacementPathSession(layerId);
  }

  addPathPoint(point: Point): void {
    this.pathWave.addPathPoint(point);
  }

  movePathPoint(index: number, point: Point): void {
    this.pathWave.movePathPoint(index, point);
  }

  removeLastPathPoint(): void {
    this.pathWave.removeLastPathPoint();
  }

  setPathSmooth(smooth: boolean): void {
    this.pathWave.setPathSmooth(smooth);
  }

  setPathClosed(closed: boolean): void {
    this.pathWave.setPathClosed(closed);
  }

  applyPathSession(): string | null {
    return this.pathWave.applyPathSession();
  }

  cancelPathSession(): void {
    this.pathWave.cancelPathSession();
  }

  get waveSession(): WaveSession | null {
    return this.pathWave.waveSession;
  }

  beginTweenWaveSession(layerId: string, fromFrameId: string, toFrameId: string): boolean {
    const opened = this.pathWave.beginTweenWaveSession(layerId, fromFrameId, toFrameId);
    this.wavePreview.ensureRunning();
    return opened;
  }

  updateWaveSession(patch: WavePatch): void {
    this.pathWave.updateWaveSession(patch);
  }

  applyWaveSession(): string | null {
    return this.pathWave.applyWaveSession();
  }

  cancelWaveSession(): void {
    this.pathWave.cancelWaveSession();
  }

  /** The colour-cycle preview runs (not kept with the document). */
  get cyclePreview(): boolean {
    return this.cycles.on;
  }

  toggleCyclePreview(): void {
    this.cycles.toggle();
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
        const mask = this.context.selectionMask();
        return mask && { points: mask.points, bounds: mask.bounds };
      },
      getDescribeContext: () => options.getDescribeContext?.() ?? null,
      getCustomBrushes: () => this.toolPreferences.customBrushes,
      getColors: () => ({ fg: this.foreground, bg: this.background }),
      foldMoveSession: () => void this.foldMoveSession(),
      finishOpenStroke: () => this.endStroke(),
      setReference: (args) => options.setReference?.(args),
      getReference: (maxSide) => options.getReference?.(maxSide) ?? null,
      getHost: () => options.getHost?.() ?? null,
    };
  }

  // ── Internals ───────────────────────────────────────────────────────────

  private settings(): SettingsValues {
    return this.options.getSettings?.() ?? defaultSettings();
  }

  /** The interface's texts in the language the settings choose, for names and messages the editor makes. */
  private uiText(): UiTextTable {
    const language = resolveLanguage(this.settings()['ui.language'], typeof navigator === 'undefined' ? '' : navigator.language);
    return uiTextFor(language);
  }

  /**
   * Whether the op edits only a layer's own properties while the snapshot
   * still shows the document as it is (nothing recorded or touched since, the
   * same cel map holding as many cels): the cels, frames and orders after it
   * are then those the last build found, and the next build need not look at
   * them again.
   */
  private leavesTimelineAsBuilt(op: Op): boolean {
    const built = this.builtFrom;
    const { revision, doc } = this.history;
    return (
      layerPropertyOpNames.has(opName(op)) &&
      built !== null &&
      built.history === this.history &&
      built.revision === revision &&
      built.document === doc &&
      built.cels === doc.cels &&
      built.celCount === doc.cels.size
    );
  }

  private executeOnHistory(op: Op): OpResult {
    this.endStroke();
    return executeOp(this.history, op);
  }

  /** What the member families reach of the editor. */
  private editingContext(): EditingContext {
    // Getters read the editor's fields when asked, so the context follows attaches and edits.
    // eslint-disable-next-line @typescript-eslint/no-this-alias
    const editor = this;
    return {
      get state() {
        return editor.state;
      },
      get history() {
        return editor.history;
      },
      get document() {
        return editor.history.doc;
      },
      get snapshot() {
        return editor.current;
      },
      get activeLayerId() {
        return editor.activeLayer;
      },
      get activeFrameId() {
        return editor.activeFrame;
      },
      setActiveLayer: (layerId) => this.setActiveLayer(layerId),
      setActiveFrame: (frameId) => this.setActiveFrame(frameId),
      get selectedLayerIds() {
        return editor.selectedLayers;
      },
      get currentTool() {
        return editor.tool;
      },
      setCurrentTool: (toolId) => this.setCurrentTool(toolId),
      get transforming() {
        return editor.state.transform !== null;
      },
      paintColors: () => {
        const { palette } = this.history.doc;
        return { fg: baseColorOf(palette, this.foreground), bg: baseColorOf(palette, this.background) };
      },
      drawingColors: () => ({ fg: this.foreground, bg: this.background }),
      setDrawingColors: (fg, bg) => {
        this.foreground = fg;
        this.background = bg;
        this.notify();
      },
      get preferences() {
        return editor.toolPreferences;
      },
      setPreference: (name, value) => {
        this.toolPreferences[name] = value;
        writeToolPreference(this.toolStorage, name, value);
        this.notify();
      },
      selectionMask: () => {
        const { width, height } = this.history.doc;
        return this.maskMemo.maskOf(this.state.selection, width, height);
      },
      moveFeedback: (kind, layerName) => this.options.onMoveFeedback?.(kind, layerName),
      inkNotice: (kind) => this.options.onInkNotice?.(kind),
      endStroke: () => this.endStroke(),
      foldMoveSession: () => this.foldMoveSession(),
      runOp: (op) => this.runOp(op),
      runDrawingOp: (op) => {
        const result = this.executeOnHistory(op);
        if (result.ok && result.changed > 0) this.refresh();
        return result;
      },
      recordPixels: (layerId, frameId, indices, before, after, createdCel) => {
        const cel = getCel(this.history.doc, layerId, frameId);
        if (cel) noteImageWrite(cel.pixels);
        recordPixelDelta(this.history, layerId, frameId, indices, before, after, createdCel);
        this.refresh();
      },
      runCommand: (command) => this.runCommand(command),
      nextLayerNumber: () => (this.layerCounter = Math.max(this.layerCounter, this.history.doc.layers.length) + 1),
      pushApplied: (command) => {
        this.history.pushApplied(command);
        this.refresh();
      },
      showStrokePixels: () => this.strokeComposite.schedule(),
      showPaletteColors: () => this.paletteColorsRefresh.schedule(),
      cancelPaletteColors: () => this.paletteColorsRefresh.cancel(),
      refresh: () => this.refresh(),
      notify: () => this.notify(),
    };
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
    const { state } = this;
    const session = state.moveSession;
    if (!session) return false;
    restoreLiftedPixels(this.history.doc, session);
    state.moveSession = null;
    state.floating = null;
    state.selection = session.prevSelection;
    this.refresh();
    return true;
  }

  /** The open transform session; kept in the editing state, where the transform family edits it. */
  protected get transformSession(): TransformSession | null {
    return this.state.transform;
  }

  protected set transformSession(session: TransformSession | null) {
    this.state.transform = session;
  }

  protected get warpHistory(): WarpHistory {
    return this.state.warpHistory;
  }

  protected set warpHistory(history: WarpHistory) {
    this.state.warpHistory = history;
  }

  private closeTransformSession(): void {
    this.transforms.close();
  }

  private stepBackTransform(): boolean {
    this.transforms.stepBack();
    return true;
  }

  private settleHistoryStep(changed: boolean): boolean {
    if (changed) this.afterChange();
    return changed;
  }

  /** After a change from outside the editor's own bookkeeping: keep the active layer and frame valid, then refresh. */
  private afterChange(timelineAsLastBuilt = false): void {
    const document = this.history.doc;
    this.activeFrame = validFrameId(document, this.activeFrame, 'last');
    this.activeLayer = validLayerId(document, this.activeLayer, this.activeFrame);
    this.refresh(timelineAsLastBuilt);
  }

  /**
   * Rebuilds the snapshot after a change of the attached document. A new
   * canvas size ends what was tied to the old one: the line continuation,
   * the selection, floating pixels and an open transform session.
   */
  private refresh(timelineAsLastBuilt = false): void {
    const { width, height } = this.current.canvasSize;
    this.rebuild(timelineAsLastBuilt);
    const size = this.current.canvasSize;
    if (size.width !== width || size.height !== height) {
      this.state.lastStrokeEnd = null;
      this.state.selection = null;
      this.state.floating = null;
      this.closeTransformSession();
    }
    this.notify();
  }

  /** A new snapshot; a solo layer that is gone is forgotten. */
  private rebuild(timelineAsLastBuilt = false): void {
    const solo = this.cache.soloLayerId;
    if (solo !== null && !findLayer(this.history.doc, solo)) this.cache.soloLayerId = null;
    this.current = buildSnapshot(this.history, this.activeFrame, this.cache, timelineAsLastBuilt);
    const { revision, doc } = this.history;
    this.builtFrom = { history: this.history, revision, document: doc, cels: doc.cels, celCount: doc.cels.size };
  }

  /**
   * Shows the open stroke, at most once per animation frame: only the
   * rectangle it wrote since the last showing is blended again, over the
   * active frame's composite as the snapshot or the last showing left it.
   */
  private showStrokeComposite(): void {
    const source = this.cache.compositeSource;
    if (!source || !this.cache.frameIds.has(this.activeFrame)) return;
    const stroke = this.state.stroke;
    const shown = this.current.compositePixels;
    const written = stroke?.log.takeWrittenBox();
    let compositePixels: Uint8Array;
    if (!stroke || !written || stroke.frameId !== this.activeFrame || shown.length !== source.width * source.height * 4) {
      compositePixels = flattenFrameView(source, this.activeFrame);
    } else {
      // A rebuild since the last showing (another change meanwhile) starts again from its composite.
      if (stroke.liveComposite?.pixels !== shown) {
        stroke.liveComposite = new LiveFrameComposite(shown, source.width, this.spareComposite);
        this.spareComposite = null;
      }
      compositePixels = stroke.liveComposite.update(source, this.activeFrame, written);
    }
    this.current = { ...this.current, compositePixels };
    this.notify();
  }

  /**
   * Shows palette colours changed in place while a slot or a variant is
   * edited live: only the active frame's composite and the palette's part of
   * the snapshot are made again. The cache keeps the colours it last built
   * with, so the next full refresh renews every picture.
   */
  private syncPaletteColors(): void {
    const base = this.cache.compositeSource;
    const document = withOrderPreview(this.history.doc, this.cache.orderPreview);
    const shown = effectiveColors(document.palette, activeVariant(document.palette));
    const palette = paletteView(document, hexPalette(shown));
    if (!base || !this.cache.frameIds.has(this.activeFrame)) {
      this.current = { ...this.current, ...palette };
    } else {
      const source = { ...base, palette: { ...base.palette, colors: shown } };
      this.current = { ...this.current, ...palette, compositePixels: flattenFrameView(source, this.activeFrame) };
    }
    this.notify();
  }

  private notify(): void {
    this.version++;
    for (const listener of this.listeners) listener();
  }
}
