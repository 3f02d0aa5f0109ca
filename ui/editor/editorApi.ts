import { getCel } from '../core/document/cel';
import type { HexColor } from '../core/document/color';
import type { CelMap, Document } from '../core/document/document';
import type { DeformerKind } from '../core/document/deformer';
import type { DocumentFile } from '../core/document/documentFile';
import type { History } from '../core/document/history';
import type { HistoryCommand } from '../core/document/historyCommand';
import { imageWritesSoFar, noteImageWrite } from '../core/document/imageWrites';
import { withOrderPreview, type LayerOrderPreview } from '../core/document/layerOrderPreview';
import { findLayer } from '../core/document/layerTree';
import type { ExportRecipe } from '../core/document/exportRecipe';
import type { Rect } from '../core/document/rect';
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
import { pickFrameColor } from '../core/raster/pickFrameColor';
import { activeVariant, effectiveColors } from '../core/document/paletteVariant';
import { encodeGif } from '../io/encodeGif';
import { validFrameId, validLayerId } from './activeView';
import { baseColorOf } from './baseColor';
import type { BridgeContext } from './bridgeContext';
import { browserStorage } from './browserStorage';
import { buildSnapshot } from './buildSnapshot';
import { DeferredRefresh } from './deferredRefresh';
import { chromeDiffers } from './snapshotChrome';
import type { DocView } from './docView';
import { DrawingActions, drawingMembers } from './drawingActions';
import { lendMembers, type LentMembers } from './lentMembers';
import type { EditingContext } from './editingContext';
import { initialEditingState, type EditingState } from './editingState';
import { paintRefusal } from './editRefusals';
import type { InkNoticeKind, MoveFeedback } from './editorFeedback';
import { snapshotViewMembers, type EditorSnapshot } from './editorSnapshot';
import { FloatingMoves, floatingMoveMembers } from './floatingMoves';
import { LiveFrameComposite } from './liveFrameComposite';
import { animationFrameScheduler, type FrameScheduler } from './frameScheduler';
import { isoFaces, type IsoFaces } from './isoFaces';
import { KeyedMemo } from './keyedMemo';
import { restoreLiftedPixels } from './moveSession';
import { newDocumentHistory } from './newDocumentHistory';
import { OpenStroke } from './openStroke';
import { PaletteActions, paletteMembers } from './paletteActions';
import type { PartExport } from './partExport';
import { importPaletteFile, importPaletteFromImage, type PaletteImportResult } from './paletteImports';
import { hexPalette, paletteView } from './paletteView';
import { PixelClipboardActions, pixelClipboardMembers } from './pixelClipboardActions';
import { recordPixelDelta } from './recordPixelDelta';
import { emptyRenderCache, type RenderCache } from './renderCache';
import { CelActions, celMembers } from './celActions';
import { FrameActions, frameMembers } from './frameActions';
import { importImageAsLayer, type ImageLayerImportResult } from './imageLayerImport';
import { LayerActions, layerMembers } from './layerActions';
import { LayerMoves, layerMoveMembers } from './layerMoves';
import { TagActions, tagMembers } from './tagActions';
import { TimelineClipboardActions, timelineClipboardMembers } from './timelineClipboardActions';
import { SelectionActions, selectionMembers } from './selectionActions';
import { SelectionMaskMemo } from './selectionMask';
import { defaultSettings, type SettingsValues } from './settingsSchema';
import { paintStrokePoint } from './strokePoint';
import { SymmetryTileActions, symmetryTileMembers } from './symmetryTileActions';
import { tileScopedPixels } from './tileScopedPixels';
import { SavedSelectionActions, savedSelectionMembers } from './savedSelectionActions';
import { SliceActions, sliceMembers } from './sliceActions';
import { ExportActions, exportMembers } from './exportActions';
import { selectionBounds } from './selectionMask';
import { ToolPreferenceActions, toolPreferenceMembers } from './toolPreferenceActions';
import { readToolPreferences, writeToolPreference, type ToolPreferences } from './toolPreferences';
import { isBrushTool } from './toolTables';
import { TransformActions, transformMembers } from './transformActions';
import { transformPreviewPixels } from './transformPreview';
import type { TransformSession, WarpHistory } from './transformSession';
import { warpJitter } from './warpJitter';
import { pageTimer, WavePreview, type StepTimer } from './wavePreview';
import { CyclePreview } from './cyclePreview';
import { PathWaveSessions, pathWaveMembers } from './pathWaveSessions';
import { TweenSpanActions, tweenSpanMembers } from './tweenSpanActions';
import { deformerKindName } from './deformerKindName';
import { resolveLanguage, uiTextFor } from './uiLanguage';
import type { UiTextTable } from '../resources/uiTextCatalog';

/** How often at most a stream of agents' picture changes renders the whole window; the stage shows each frame's. */
export const agentChromeIntervalMs = 250;

/**
 * Told of a showing of changed pictures; `inThisFrame` when it is to be painted before this
 * animation frame ends (an agent's edit, whose answer has gone out already).
 */
export type PictureListener = (inThisFrame?: boolean) => void;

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
  /**
   * The clock of the colour-cycle preview and of the window's catch-up with agents' changes, in
   * milliseconds; the page's steady clock when not given.
   */
  clock?: () => number;
  /** The bytes frame composites are kept within, beyond the frames shown; 32 MiB when not given. */
  compositeBudgetBytes?: number;
}

/**
 * The members the editor offers from its snapshot and its families of editing actions, each
 * declared and documented in the file of its family; the class's static block puts them on its
 * prototype.
 */
// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging
export interface EditorApi
  extends LentMembers<EditorSnapshot, typeof snapshotViewMembers>,
    LentMembers<DrawingActions, typeof drawingMembers>,
    LentMembers<SymmetryTileActions, typeof symmetryTileMembers>,
    LentMembers<ToolPreferenceActions, typeof toolPreferenceMembers>,
    LentMembers<SelectionActions, typeof selectionMembers>,
    LentMembers<PixelClipboardActions, typeof pixelClipboardMembers>,
    LentMembers<FloatingMoves, typeof floatingMoveMembers>,
    LentMembers<LayerActions, typeof layerMembers>,
    LentMembers<LayerMoves, typeof layerMoveMembers>,
    LentMembers<FrameActions, typeof frameMembers>,
    LentMembers<CelActions, typeof celMembers>,
    LentMembers<TagActions, typeof tagMembers>,
    LentMembers<TimelineClipboardActions, typeof timelineClipboardMembers>,
    LentMembers<SliceActions, typeof sliceMembers>,
    LentMembers<ExportActions, typeof exportMembers>,
    LentMembers<SavedSelectionActions, typeof savedSelectionMembers>,
    LentMembers<PaletteActions, typeof paletteMembers>,
    LentMembers<TransformActions, typeof transformMembers>,
    LentMembers<TweenSpanActions, typeof tweenSpanMembers>,
    LentMembers<PathWaveSessions, typeof pathWaveMembers> {}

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
// eslint-disable-next-line @typescript-eslint/no-unsafe-declaration-merging
export class EditorApi {
  private history: History;
  private cache: RenderCache;
  private current: EditorSnapshot;
  /** The history, its revision, document and cel map as the snapshot was last built from them. */
  private builtFrom: { history: History; revision: number; document: Document; cels: CelMap; celCount: number; writes: number } | null =
    null;
  private activeLayer: string;
  private activeFrame: string;
  private selectedLayers: readonly string[] = [];
  private foreground: HexColor = '#000000';
  private background: HexColor = '#ffffff';
  private tool = 'pen';
  private readonly listeners = new Set<() => void>();
  private readonly pictureListeners = new Set<PictureListener>();
  private version = 0;
  private readonly strokeComposite: DeferredRefresh;
  /** A buffer a stroke's live composite no longer shows, kept for the next stroke's. */
  private spareComposite: Uint8Array | null = null;
  private readonly paletteColorsRefresh: DeferredRefresh;
  /** The view's refresh after agents' changes: once a frame, however many changes came meanwhile. */
  private readonly agentChangesRefresh: DeferredRefresh;
  /** An agent's change moved the active layer or frame, which the window shows at the next refresh. */
  private agentMovedView = false;
  /** When the listeners were last told of a change, on the options' clock. */
  private notifiedAt = Number.NEGATIVE_INFINITY;
  /** Cancels the waiting render of agents' changes that only the pictures have shown yet. */
  private cancelChromeCatchUp: (() => void) | null = null;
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

  // The members each family lends the editor, as the interface above declares them.
  static {
    const editor = EditorApi.prototype;
    lendMembers(editor, (self) => self.current, snapshotViewMembers, null);
    lendMembers(editor, (self) => self.drawing, drawingMembers, DrawingActions.prototype);
    lendMembers(editor, (self) => self.symmetryTile, symmetryTileMembers, SymmetryTileActions.prototype);
    lendMembers(editor, (self) => self.toolOptions, toolPreferenceMembers, ToolPreferenceActions.prototype);
    lendMembers(editor, (self) => self.selecting, selectionMembers, SelectionActions.prototype);
    lendMembers(editor, (self) => self.clipboardActions, pixelClipboardMembers, PixelClipboardActions.prototype);
    lendMembers(editor, (self) => self.moves, floatingMoveMembers, FloatingMoves.prototype);
    lendMembers(editor, (self) => self.layerActions, layerMembers, LayerActions.prototype);
    lendMembers(editor, (self) => self.layerMoves, layerMoveMembers, LayerMoves.prototype);
    lendMembers(editor, (self) => self.frameActions, frameMembers, FrameActions.prototype);
    lendMembers(editor, (self) => self.celActions, celMembers, CelActions.prototype);
    lendMembers(editor, (self) => self.tagActions, tagMembers, TagActions.prototype);
    lendMembers(editor, (self) => self.timelineClipboard, timelineClipboardMembers, TimelineClipboardActions.prototype);
    lendMembers(editor, (self) => self.sliceActions, sliceMembers, SliceActions.prototype);
    lendMembers(editor, (self) => self.exports, exportMembers, ExportActions.prototype);
    lendMembers(editor, (self) => self.savedSelections, savedSelectionMembers, SavedSelectionActions.prototype);
    lendMembers(editor, (self) => self.paletteActions, paletteMembers, PaletteActions.prototype);
    lendMembers(editor, (self) => self.transforms, transformMembers, TransformActions.prototype);
    lendMembers(editor, (self) => self.tweenActions, tweenSpanMembers, TweenSpanActions.prototype);
    lendMembers(editor, (self) => self.pathWave, pathWaveMembers, PathWaveSessions.prototype);
  }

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
    this.agentChangesRefresh = new DeferredRefresh(options.frameScheduler ?? animationFrameScheduler, () =>
      this.showAgentChanges(),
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

  /**
   * Calls the listener after each showing of the open stroke, and of agents' changes that changed
   * pictures only. A showing changes pictures and nothing else, so only what paints them listens:
   * the rest of the window renders again when the stroke ends, as after any other change, or a
   * little later for agents' changes (see `showAgentChanges`). The answer unsubscribes it.
   */
  subscribePicture = (listener: PictureListener): (() => void) => {
    this.pictureListeners.add(listener);
    return () => void this.pictureListeners.delete(listener);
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

  /**
   * Makes a frame of the document active; an id the document does not hold is ignored. While the
   * snapshot shows the document as it is, the cels are not looked at again: a step of playback
   * costs the frame it shows, not the whole timeline.
   */
  setActiveFrame(frameId: string): void {
    if (frameId === this.activeFrame || !this.history.doc.frames.some((frame) => frame.id === frameId)) return;
    this.activeFrame = frameId;
    this.refresh(this.snapshotShowsDocument() && this.state.stroke === null);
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

  /** The bytes the kept frame composites hold. */
  get compositeCacheBytes(): number {
    return this.cache.composites.byteSize;
  }
  /** Any frame as shown, from the latest snapshot. */
  frameComposite = (frameId: string): Uint8Array => this.current.compositeOf(frameId);
  /** Any frame as shown, reduced to at most `longest` pixels a side, from the latest snapshot. */
  framePreview = (frameId: string, longest: number): SampledPicture => this.current.previewOf(frameId, longest);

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

  get fillSampleAllLayers(): boolean {
    return this.toolPreferences.fillSampleAllLayers;
  }

  setFillSampleAllLayers(on: boolean): void {
    this.context.setPreference('fillSampleAllLayers', on);
  }

  /** The ramp that shade ink and ramp gradients use. */
  get activeRampId(): string | null {
    return this.state.activeRampId;
  }

  setActiveRampId(rampId: string | null): void {
    this.state.activeRampId = rampId;
    this.notify();
  }

  // ── Layers ──────────────────────────────────────────────────────────────

  importImageAsLayer(rgba: Uint8Array, width: number, height: number, name: string, growCanvas: boolean): ImageLayerImportResult {
    return importImageAsLayer(this.context, rgba, width, height, name, growCanvas);
  }

  importPaletteFile(fileName: string, text: string): PaletteImportResult {
    return importPaletteFile(this.context, fileName, text);
  }

  importPaletteFromImage(name: string, rgba: Uint8Array, maxColors: number): PaletteImportResult {
    return importPaletteFromImage(this.context, name, rgba, maxColors);
  }

  // ── Tween spans and saved deformers ─────────────────────────────────────

  openTweenSpan(tweenId: string): boolean {
    const opened = this.tweenActions.openTweenSpan(tweenId);
    this.wavePreview.ensureRunning();
    return opened;
  }

  // ── Path and wave sessions ──────────────────────────────────────────────

  beginTweenWaveSession(layerId: string, fromFrameId: string, toFrameId: string): boolean {
    const opened = this.pathWave.beginTweenWaveSession(layerId, fromFrameId, toFrameId);
    this.wavePreview.ensureRunning();
    return opened;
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
      afterChange: () => this.afterAgentChange(),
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
    return layerPropertyOpNames.has(opName(op)) && this.snapshotShowsDocument();
  }

  /**
   * Nothing was recorded or written in place since the snapshot was built, and its cel map still
   * holds as many cels.
   */
  private snapshotShowsDocument(): boolean {
    const built = this.builtFrom;
    const { revision, doc } = this.history;
    return (
      built !== null &&
      built.writes === imageWritesSoFar() &&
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
    this.keepActiveViewValid();
    this.refresh(timelineAsLastBuilt);
  }

  /**
   * After an agent's change: the active layer and frame stay valid at once, and the view follows at
   * the next frame, once for all the changes that came meanwhile. An agent's stream of small edits
   * then costs the page the edits themselves, and the window one showing a frame (see
   * `showAgentChanges`).
   */
  private afterAgentChange(): void {
    const { activeLayer, activeFrame } = this;
    this.keepActiveViewValid();
    if (activeLayer !== this.activeLayer || activeFrame !== this.activeFrame) this.agentMovedView = true;
    this.agentChangesRefresh.schedule();
  }

  /**
   * Shows the agents' changes of the last frame. When they changed pictures only (cels drawn, no
   * row, colour, size or undo state otherwise) and the window was told of a change less than
   * `agentChromeIntervalMs` ago, only what paints the pictures hears of them at once: the stage
   * shows them in this frame, and the rest of the window (the panels' thumbnails among it) renders
   * them once that interval is over. A stream of small edits then renders the whole window a few
   * times a second rather than in every frame; a lone edit, or one that changes more, is shown
   * everywhere at once.
   */
  private showAgentChanges(): void {
    const shown = this.current;
    const { width, height } = shown.canvasSize;
    this.rebuild();
    const sinceNotified = this.clock() - this.notifiedAt;
    if (this.agentMovedView || sinceNotified >= agentChromeIntervalMs || chromeDiffers(shown, this.current)) {
      this.afterRebuild(width, height);
      return;
    }
    for (const listener of this.pictureListeners) listener(true);
    this.scheduleChromeCatchUp(agentChromeIntervalMs - sinceNotified);
  }

  /**
   * Tells the listeners once `delayMs` have passed, in the task right after the next frame was
   * painted: the window's render then has a whole frame's time before the next one.
   */
  private scheduleChromeCatchUp(delayMs: number): void {
    if (this.cancelChromeCatchUp) return;
    const timer = this.timer();
    const frames = this.options.frameScheduler ?? animationFrameScheduler;
    let cancel: () => void;
    const waiting = timer.set(() => {
      cancel = frames.request(() => {
        const afterPaint = timer.set(() => this.notify(), 0);
        cancel = () => timer.clear(afterPaint);
      });
    }, delayMs);
    cancel = () => timer.clear(waiting);
    this.cancelChromeCatchUp = () => cancel();
  }

  private clock(): number {
    return this.options.clock?.() ?? performance.now();
  }

  private timer(): StepTimer {
    return this.options.stepTimer ?? pageTimer;
  }

  private keepActiveViewValid(): void {
    const document = this.history.doc;
    this.activeFrame = validFrameId(document, this.activeFrame, 'last');
    this.activeLayer = validLayerId(document, this.activeLayer, this.activeFrame);
  }

  /**
   * Rebuilds the snapshot after a change of the attached document. A new
   * canvas size ends what was tied to the old one: the line continuation,
   * the selection, floating pixels and an open transform session.
   */
  private refresh(timelineAsLastBuilt = false): void {
    const { width, height } = this.current.canvasSize;
    this.rebuild(timelineAsLastBuilt);
    this.afterRebuild(width, height);
  }

  /** Tells the listeners of a new snapshot, after ending what was tied to the canvas size of `width` × `height` if that changed. */
  private afterRebuild(width: number, height: number): void {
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
    // This snapshot holds every agent's change so far.
    this.agentChangesRefresh.cancel();
    const solo = this.cache.soloLayerId;
    if (solo !== null && !findLayer(this.history.doc, solo)) this.cache.soloLayerId = null;
    this.current = buildSnapshot(this.history, this.activeFrame, this.cache, timelineAsLastBuilt);
    const { revision, doc } = this.history;
    this.builtFrom = { history: this.history, revision, document: doc, cels: doc.cels, celCount: doc.cels.size, writes: imageWritesSoFar() };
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
    for (const listener of this.pictureListeners) listener();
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
    this.cancelChromeCatchUp?.();
    this.cancelChromeCatchUp = null;
    this.agentMovedView = false;
    this.notifiedAt = this.clock();
    this.version++;
    for (const listener of this.listeners) listener();
  }
}
