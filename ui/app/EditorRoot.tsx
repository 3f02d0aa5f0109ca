import { useCallback, useEffect, useRef, useState } from 'react';
import { agentEditUndoable } from '../agent-tools/agentUndoStep';
import { useAgentTools } from '../agent-tools/useAgentTools';
import { AgentPanel } from '../agent/AgentPanel';
import { useAgent } from '../agent/useAgent';
import { layersInFrameOrder } from '../core/document/frameLayerOrder';
import type { History } from '../core/document/history';
import { isTabDirty, type DocumentTab, type TabHost } from '../editor/documentTabs';
import type { InkNoticeKind, MoveFeedbackKind } from '../editor/editorFeedback';
import { inkFeedback, moveFeedbackNotice } from '../editor/feedbackNotices';
import { newDocumentHistory } from '../editor/newDocumentHistory';
import { useSettings } from '../editor/settingsContext';
import { useEditor } from '../editor/useEditor';
import { useTabs } from '../editor/useTabs';
import { useUiText } from '../editor/uiLanguage';
import { LayerPanel } from '../layers/LayerPanel';
import { layerPanelWiring } from '../layers/layerPanelWiring';
import { DetachedPanels } from '../panels/DetachedPanels';
import { PalettePanel } from '../panels/PalettePanel';
import { PanelDock } from '../panels/PanelDock';
import { newPanelFloatPosition } from '../panels/panelFloats';
import { TransformPanel } from '../panels/TransformPanel';
import { usePanelFloats } from '../panels/usePanelFloats';
import { findPresetColors } from '../panels/palettePresets';
import { ToolOptionsBar } from '../panels/ToolOptionsBar';
import { Toolbox } from '../panels/Toolbox';
import { CanvasStage } from '../stage/CanvasStage';
import { useTimelineLayerControls } from '../timeline/useTimelineLayerControls';
import { useTimelineWiring } from '../timeline/useTimelineWiring';
import { describeContext, type DescribeContext } from '../agent-tools/describeContext';
import { describedReference } from './agentReference';
import { MenuBar } from './MenuBar';
import styles from './EditorRoot.module.css';
import { PointerStatus } from './pointerStatus';
import { rootLayoutStyle } from './rootLayout';
import { TimelineResizeEdge } from './TimelineResizeEdge';
import { TimelineSlot } from './TimelineSlot';
import { applyRootElementSettings } from './rootElementSettings';
import { StatusBarFeed } from './StatusBarFeed';
import { TabBar } from './TabBar';
import { exposeToTests } from './testHook';
import { CloseTabConfirmation, QuitConfirmation } from './UnsavedChangesDialogs';
import { ActivePlacementPanel } from './ActivePlacementPanel';
import { RightPanelTabs } from './RightPanelTabs';
import { useAppView } from './useAppView';
import { useDockHeight } from './useDockHeight';
import { useDockTabs } from './useDockTabs';
import { writeClipboardText } from '../chrome/copyText';
import { useDocumentFlows, type DocumentFloatSlot } from './useDocumentFlows';
import { ImportDialogs } from './ImportDialogs';
import { useKeyboardAndMenus } from './useKeyboardAndMenus';
import { useLayoutSizes } from './useLayoutSizes';
import { windowStatusHint } from './windowStatusHint';
import { useNotices } from './useNotices';
import { usePaletteImportSources } from './usePaletteImportSources';
import { useFieldFocusRelease } from './useFieldFocusRelease';
import { usePointerFocusRelease } from './usePointerFocusRelease';
import { useTooltipFollowsPage } from './useTooltipFollowsPage';
import { useRightPanel } from './useRightPanel';
import { useShadeFlash } from './useShadeFlash';
import { SessionModeBars } from './SessionModeBars';
import { sessionStageProps } from './sessionStageProps';
import { useCanvasResizeSession } from './useCanvasResizeSession';
import { useColorTools } from './useColorTools';
import { useFrameOrderSession } from './useFrameOrderSession';
import { useSessionFlows } from './useSessionFlows';
import { UnderlayModeBar } from './UnderlayModeBar';
import { useFloatWindowStore } from './useFloatWindowStore';
import { useFloatWindows, type FloatWindows } from './useFloatWindows';
import { useUnderlayController } from './useUnderlayController';
import { useStageEditing } from './useStageEditing';
import { useStageScroll } from './useStageScroll';
import { useStageZoom } from './useStageZoom';
import { useTextToolOptions } from './useTextToolOptions';
import { useTimelapse } from './useTimelapse';
import { useViewToggles } from './useViewToggles';
import { useRecovery } from './useRecovery';
import { useWindowCloseGuard } from './useWindowCloseGuard';
import { useEditingActions, type CelSpan } from './useEditingActions';
import { stageDrawingInputs } from './stageDrawingInputs';
import { useWindowExports } from './useWindowExports';
import { useAppDialogs } from './useAppDialogs';
import { useTerrainViews } from './useTerrainViews';
import { ExportProgressBar } from './ExportProgressBar';
import { PartBreadcrumb } from '../dialogs/PartBreadcrumb';
import { usePartActions } from './usePartActions';
import { usePartNavigator } from './usePartNavigator';
import { useSymbolPanel } from './useSymbolPanel';

/** How agents place and read the reference picture under the canvas. */
interface ReferenceSlot {
  set(args: unknown): unknown;
  get(maxSide: number): unknown;
}

/** The reference slot until the underlay is there to fill it: placing fails, reading finds nothing. */
const referenceNotReady: ReferenceSlot = {
  set: () => {
    throw new Error('reference placement not ready');
  },
  get: () => null,
};

/** The floating windows' part in files and imports until they exist: nothing is saved or opened. */
const floatsNotReady: DocumentFloatSlot = { extra: () => ({}), restore: () => {}, openReference: () => {} };

/** The dock grows towards this height when the agent's chat opens in it. */
const agentDockHeight = 320;

/** Where the last pointer press was: it decides which area the keyboard's frame and layer keys act on. */
type FocusArea = 'canvas' | 'timeline';

/**
 * The editor's window. It owns the editor-state object, the tabs and the view each tab keeps, the
 * status bar's notice and the stage's refusal flash, and the confirmations that guard unsaved
 * work, and it lays the window out: menu bar, tab strip, tool options, tool rail, stage, panel
 * column, timeline and status bar, each region filled by its own component.
 */
export function EditorRoot() {
  const text = useUiText();
  const settingsApi = useSettings();
  const { settings, setSetting, flushSettings } = settingsApi;
  const latestSettings = useRef(settings);
  useEffect(() => {
    latestSettings.current = settings;
    applyRootElementSettings(document.documentElement, settings);
  }, [settings]);

  // Read by agents' describe calls; it reads the tabs and the reference pictures as they are now.
  const describeSlot = useRef<() => DescribeContext | null>(() => null);
  // Filled by the agent host and the reference underlay once the window has them.
  const agentHostSlot = useRef<unknown>(null);
  const referenceSlot = useRef<ReferenceSlot>(referenceNotReady);

  usePointerFocusRelease();
  useTooltipFollowsPage();
  useFieldFocusRelease();
  const notices = useNotices(text);
  const { notice, showNotice, showOpError } = notices;
  const [flashNonce, setFlashNonce] = useState(0);
  const [shadeFlash, showShadeFlash] = useShadeFlash();
  const latestText = useRef(text);
  useEffect(() => {
    latestText.current = text;
  });
  const onMoveFeedback = useCallback(
    (kind: MoveFeedbackKind, layerName?: string) => {
      const feedback = moveFeedbackNotice(latestText.current, kind, layerName);
      showNotice(feedback.text, feedback.kind);
      if (feedback.flash) setFlashNonce((nonce) => nonce + 1);
    },
    [showNotice],
  );
  const onInkNotice = useCallback(
    (kind: InkNoticeKind) => {
      const feedback = inkFeedback(latestText.current, kind);
      if (feedback.notice) showNotice(feedback.notice.text, feedback.notice.kind);
      if (feedback.shadeFlash !== null) showShadeFlash(feedback.shadeFlash === 'clear' ? null : feedback.shadeFlash);
    },
    [showNotice, showShadeFlash],
  );

  const editor = useEditor({
    width: settings['doc.newWidth'],
    height: settings['doc.newHeight'],
    initialColors: findPresetColors(settings['doc.newPalette']) ?? undefined,
    getDescribeContext: () => describeSlot.current(),
    onInkNotice,
    onMoveFeedback,
    setReference: (args) => referenceSlot.current.set(args),
    getHost: () => agentHostSlot.current,
    getReference: (maxSide) => referenceSlot.current.get(maxSide),
    getSettings: () => latestSettings.current,
  });

  // Whatever edit is open is finished before the document is switched, closed or checked; a
  // transform belongs to the document left, so it is cancelled (filled in once the flows exist).
  const flushTransformSlot = useRef<() => void>(() => {});
  const flushPendingEdits = useCallback(() => {
    editor.endStroke();
    flushTransformSlot.current();
  }, [editor]);
  const appView = useAppView();
  const partNavigator = usePartNavigator({
    editor,
    appView,
    flushPendingEdits,
    onPartGone: () => showNotice(latestText.current['notice.partGone']),
    onLeftForExport: () => showNotice(latestText.current['notice.exportFromMain']),
  });
  // The tabs are made once; they reach the navigator as it is at each call.
  const partNavigatorSlot = useRef(partNavigator);
  useEffect(() => {
    partNavigatorSlot.current = partNavigator;
  });
  const [pointerStatus] = useState(() => new PointerStatus());
  const [focusArea, setFocusArea] = useState<FocusArea>('canvas');
  const toggles = useViewToggles();
  const { focusMode, showGrid, showOnion, isoSnap: stairSnap } = toggles;
  const textTool = useTextToolOptions(editor.currentTool, editor.canvasSize);
  const [isoStage, setIsoStage] = useState<'base' | 'height' | null>(null);
  const whiff = useCallback(() => setFlashNonce((nonce) => nonce + 1), []);
  // Read when a pick or a key happens, after the render that set them.
  const springHeldSlot = useRef(false);
  const celRangeSlot = useRef<CelSpan | null>(null);

  // Closing a tab with unsaved changes saves it through the document flows made below.
  const saveTabSlot = useRef<(tab: DocumentTab) => Promise<string | null>>(async () => null);
  const [tabHost] = useState<TabHost>(() => ({
    captureDocView: () => partNavigatorSlot.current.captureDocView(),
    attachEditor: (history, view) => editor.attachEditor(history, view),
    captureAppView: () => partNavigatorSlot.current.captureAppView(),
    restoreAppView: appView.restoreAppView,
    flushPendingEdits: () => partNavigatorSlot.current.flushForTabs(),
    saveTab: (tab) => saveTabSlot.current(tab),
  }));
  const newHistory = useCallback((): History => {
    const current = latestSettings.current;
    const colors = findPresetColors(current['doc.newPalette']) ?? undefined;
    return newDocumentHistory(current['doc.newWidth'], current['doc.newHeight'], colors);
  }, []);
  const tabs = useTabs(editor.editor, tabHost, newHistory);
  // Filled by the floating windows once they exist: files save and restore them, imports open them.
  const floatSlot = useRef<DocumentFloatSlot>(floatsNotReady);
  useAgentTools(editor, tabs, agentHostSlot, floatSlot);
  const { fileIO, flows, imports, importDialog, canPasteImage, dragging, progress } = useDocumentFlows({ editor, tabs, text, showNotice, floatSlot });
  const paletteImports = usePaletteImportSources(editor, fileIO, text);
  const timelapse = useTimelapse({ editor, tabs, fileIO, recordEnabled: settings['timelapse.record'], text, showNotice });
  useEffect(() => {
    saveTabSlot.current = (tab) => flows.saveTab(tab);
  }, [flows]);

  const recovery = useRecovery({ tabs, text, showNotice });
  const closeGuard = useWindowCloseGuard({
    flushPendingEdits,
    dirtyTitles: () => tabs.getDirtyTabs().map((tab) => tab.title),
    // Ending the editor on purpose (nothing unsaved, or the user chose to discard) leaves nothing to recover.
    beforeClose: async () => {
      await flushSettings();
      await recovery.discardAll();
    },
  });

  useEffect(() => {
    exposeToTests('editor', editor);
    exposeToTests('tabs', tabs);
    exposeToTests('fileFlows', flows);
    exposeToTests('view', { setPixelSize: appView.setPixelSize });
  }, [editor, tabs, flows, appView.setPixelSize]);
  useEffect(() => {
    exposeToTests('parts', { path: partNavigator.path.map((level) => level.clipId), underlay: partNavigator.underlay !== null });
  });


  // The iso solid is a tool of iso documents only: when iso goes off, the pen takes its place.
  const isoEnabled = editor.docMeta.perspective === 'iso' || settings['iso.enabled'];
  const currentTool = editor.currentTool;
  useEffect(() => {
    if (!isoEnabled && currentTool === 'isoShape') editor.setCurrentTool('pen');
  }, [editor, isoEnabled, currentTool]);

  const pendingClose = tabs.pendingClose;
  const tabIds = tabs.tabs.map((tab) => tab.id);
  const agent = useAgent({
    enabled: settings['agent.enabled'],
    cliPath: settings['agent.cliPath'],
    codexPath: settings['agent.codexPath'],
    activeTabId: tabs.activeTabId,
    tabIds,
  });

  const stageZoom = useStageZoom({
    pixelSize: appView.view.pixelSize,
    setPixelSize: appView.setPixelSize,
    scrollHostRef: appView.scrollHostRef,
    scrollRequestRef: appView.scrollRequest,
    zoomCenter: settings['zoom.center'],
  });
  const sessionFlows = useSessionFlows(editor, text, showNotice, showOpError);
  const colorTools = useColorTools(editor, {
    switchTool: sessionFlows.switchTool,
    springHeld: springHeldSlot,
    returnEnabled: settings['palette.returnToColorTool'],
    showNotice,
    text,
  });
  const editingActions = useEditingActions({ editor, text, showNotice, whiff });
  const stageEditing = useStageEditing({
    editor,
    text,
    showNotice,
    textTool,
    actions: editingActions,
    pickColor: colorTools.pickColor,
    pasteImage: () => void imports.pasteImage(),
    canPasteImage,
  });
  useEffect(() => {
    flushTransformSlot.current = sessionFlows.flushTransform;
  }, [sessionFlows.flushTransform]);
  const windowExports = useWindowExports({
    editor,
    tabs,
    fileIO,
    text,
    showNotice,
    settingsApi,
    whiff,
    switchTool: sessionFlows.switchTool,
    progress,
  });
  const partActions = usePartActions({
    editor,
    navigator: partNavigator,
    fileIO,
    openSpriteSheet: (clipId) => windowExports.flows.openPartSpriteSheet(clipId),
    text,
    showNotice,
    showOpError,
  });
  const appDialogs = useAppDialogs(toggles);
  const terrainViews = useTerrainViews({
    editor,
    fileIO,
    text,
    showNotice,
    openWindow: (terrainId) => floatWindows.current?.openTerrain(terrainId),
  });
  const stageBoxRef = useRef<HTMLElement>(null);
  useStageScroll(appView.scrollHostRef, stageBoxRef, appView.scrollRequest, appView.view.pixelSize);
  // The menu rows reach the floating windows, made further down beside the stage.
  const floatWindows = useRef<FloatWindows | null>(null);
  const modalOpen =
    pendingClose !== null ||
    closeGuard.quitTitles !== null ||
    importDialog !== null ||
    windowExports.modalOpen ||
    timelapse.dialogOpen ||
    partActions.modalOpen ||
    appDialogs.modalOpen ||
    terrainViews.modalOpen;
  const floatStore = useFloatWindowStore();
  const referenceTarget = useCallback(() => ({ tabId: tabs.activeTabId, canvasSize: editor.canvasSize }), [tabs, editor]);
  const underlay = useUnderlayController(floatStore, tabs.activeTabId, editor.canvasSize, referenceTarget);
  useEffect(() => {
    describeSlot.current = () =>
      describeContext(tabs.tabs, tabs.activeTab, describedReference(floatStore, tabs.activeTabId));
  }, [tabs, floatStore]);
  useEffect(() => {
    referenceSlot.current = { set: underlay.handleSetMcpReference, get: underlay.handleGetMcpReference };
  }, [underlay.handleSetMcpReference, underlay.handleGetMcpReference]);
  const underlayPlaced = underlay.underlayFloat?.placed;
  const underlayShown = underlay.underlayFloat?.placed?.visible ?? null;
  useEffect(() => {
    exposeToTests('viewToggles', { ...toggles, pixelSize: appView.view.pixelSize, underlayVisible: underlayShown });
  });
  const canvasResize = useCanvasResizeSession({
    activeTabId: tabs.activeTabId,
    canvasSize: editor.canvasSize,
    floating: editor.floating,
    commitFloating: () => editor.commitFloating(),
    transformKind: editor.transformKind,
    dismissTransform: sessionFlows.dismissTransform,
    resizeCanvas: (width, height, offsetX, offsetY) => editor.resizeCanvas(width, height, offsetX, offsetY),
  });
  const frameOrder = useFrameOrderSession({
    activeTabId: tabs.activeTabId,
    layers: editor.editor.doc.layers,
    frames: editor.frames,
    layerOrderAt: (frameId) => layersInFrameOrder(editor.editor.doc, frameId).map((layer) => layer.id),
    setFrameLayerOrder: (frameId, order) => editor.setFrameLayerOrder(frameId, order),
    onPreviewChange: (preview) => editor.setFrameOrderPreview(preview),
  });
  useEffect(() => {
    exposeToTests('sessions', { flows: sessionFlows, canvasResize, frameOrder });
  }, [sessionFlows, canvasResize, frameOrder]);
  const keys = useKeyboardAndMenus({
    editor,
    tabs,
    flows,
    imports,
    canPasteImage,
    stageEditing,
    appView,
    zoom: stageZoom,
    toggles,
    settingsApi,
    text,
    // Keys wait while a resize or layer-order session asks for the canvas.
    modalOpen: modalOpen || canvasResize.resizeDraft !== null || frameOrder.frameOrderDraft !== null,
    switchTool: sessionFlows.switchTool,
    screenEyedropper: colorTools.screenEyedropper,
    isoEnabled,
    actions: editingActions,
    celRange: () => celRangeSlot.current,
    moveActiveFrame: (delta) => {
      const frameIds = editor.frames.map((frame) => frame.id);
      const index = frameIds.indexOf(editor.activeFrameId);
      const target = delta < 0 ? index - 1 : index + 2;
      if (index < 0 || target < 0 || target > frameIds.length) return;
      const error = editor.moveFrames([editor.activeFrameId], target);
      if (error !== null) {
        showOpError(error);
        whiff();
      }
    },
    beginCanvasResize: canvasResize.beginCanvasResize,
    underlayVisible: underlayPlaced ? underlayPlaced.visible : null,
    toggleUnderlay: underlay.handleUnderlayToggle,
    dialogs: {
      ...windowExports.handlers,
      ...appDialogs.handlers,
      onOpenTimelapse: timelapse.open,
      onImportPart: () => void partActions.importPart(),
      onOpenPreview: () => floatWindows.current?.openPreview(false),
      onOpenAnimPreview: () => floatWindows.current?.openPreview(true),
      onOpenTerrainView: terrainViews.openDialog,
    },
    canRepeatExport: windowExports.canRepeatExport,
    exportGate: partNavigator.leaveForExport,
    leavePart: () => {
      if (partNavigator.path.length === 0) return false;
      partNavigator.leave();
      return true;
    },
  });
  // An export asked for inside a part runs once the root document is shown.
  const { pendingExport, clearPendingExport } = partNavigator;
  const menuHandlers = keys.menu.handlers;
  useEffect(() => {
    if (pendingExport === null || partNavigator.path.length > 0) return;
    clearPendingExport();
    menuHandlers[pendingExport as keyof typeof menuHandlers]?.();
  }, [pendingExport, clearPendingExport, menuHandlers, partNavigator.path.length]);
  const { spacePan, spaceZoom, springHeld } = keys.springs;
  useEffect(() => {
    springHeldSlot.current = springHeld;
  }, [springHeld]);

  const transformCorners = editor.transformCorners;
  const transformSrcCorners = editor.transformSrcCorners;
  const transformPivot = editor.transformPivot;
  // The start corners stay one object for the whole session, so they name it.
  const openTransform =
    editor.transformKind === 'freeTransform' && transformCorners && transformSrcCorners && transformPivot
      ? { corners: transformCorners, srcCorners: transformSrcCorners, pivot: transformPivot, source: transformSrcCorners }
      : null;
  const rightPanel = useRightPanel(editor, openTransform);
  const layout = useLayoutSizes(stageBoxRef);
  const floats = useFloatWindows({
    store: floatStore,
    editor,
    tabs,
    stageRef: stageBoxRef,
    loopRange: appView.view.loopRange,
    pickColor: colorTools.pickColor,
    onPlaced: () => underlay.setUnderlayAdjust(true),
    terrainRequests: terrainViews.requests,
  });
  useEffect(() => {
    floatWindows.current = floats;
    floatSlot.current = { extra: floats.floatsExtra, restore: (tabId, record) => void floats.restoreFromFile(tabId, record), openReference: floats.openReferenceImage };
  }, [floats]);
  const panelFloats = usePanelFloats();
  const { dockHeight, panelStackRef, startDockResize, moveDockResize, endDockResize, resetDockHeight, expandDock } =
    useDockHeight();
  // While a frame's own layer order is edited, the layer list's and the timeline's moves rearrange that order only.
  const frameOrderMove = frameOrder.frameOrderDraft
    ? (layerId: string, to: number, _parentId: string | null, ids?: string[]) => frameOrder.dragFrameOrder(layerId, to, ids ?? [layerId])
    : null;
  const frameOrderLayerMoves = frameOrderMove ? { onMoveLayerTo: frameOrderMove } : {};
  const symbolPanel = useSymbolPanel({ editor, actions: partActions, navigator: partNavigator, text, showNotice, showOpError });
  const dockTabs = useDockTabs({
    editor,
    text,
    notices,
    renderLayers: (chips) => (
      <LayerPanel
        {...layerPanelWiring(editor, { text, showNotice, showOpError })}
        chips={chips}
        {...frameOrderLayerMoves}
        reorderOnly={frameOrder.frameOrderDraft !== null}
        orderRule={editor.layerOrderRule}
        playing={keys.playback.playing}
        partHandlers={partActions.handlers}
      />
    ),
    sliceOverlayShown: settings['slice.overlay'],
    onToggleSliceOverlay: () => setSetting('slice.overlay', !latestSettings.current['slice.overlay']),
    onEditDeformer: sessionFlows.editDeformer,
    control: windowExports.dock,
    symbolPanel,
    agentPanel: settings['agent.enabled']
      ? {
          running: agent.running,
          render: (chips) => (
            <AgentPanel
              chips={chips}
              agent={agent}
              cliPath={settings['agent.cliPath']}
              onSetCliPath={(path) => setSetting('agent.cliPath', path)}
              codexPath={settings['agent.codexPath']}
              onSetCodexPath={(path) => setSetting('agent.codexPath', path)}
              onCopyText={writeClipboardText}
              agentEditUndoable={agentEditUndoable(editor.editor)}
            />
          ),
        }
      : null,
  });
  const detachedKeys = new Set(panelFloats.panelFloats.map((float) => float.key));
  const timelineLayers = useTimelineLayerControls(editor, { showNotice, showOpError }, partActions.handlers);
  const timeline = useTimelineWiring({
    editor,
    feedback: { showNotice, showOpError, whiff },
    playback: {
      playing: keys.playback.playing,
      fps: keys.playback.fps,
      onion: toggles.showOnion,
      onTogglePlay: keys.playback.toggle,
      onFps: keys.playback.setFps,
      onToggleOnion: toggles.toggleOnion,
    },
    loop: keys.playback.loopRange,
    setLoop: keys.playback.setLoopRange,
    collapsedTagIds: appView.view.collapsedTagIds,
    setCollapsedTagIds: appView.setCollapsedTagIds,
    sessions: {
      onKeyframeRange: sessionFlows.keyframeRange,
      onPathRange: sessionFlows.pathOverRange,
      onWaveRange: sessionFlows.waveOverRange,
      onOpenTweenSession: sessionFlows.openTweenSpan,
      onBakeTween: sessionFlows.bakeTweenSpan,
      onSetTweenEasing: sessionFlows.setTweenEasing,
    },
    onSurfacePointerDown: () => setFocusArea('timeline'),
  });
  const celRange = timeline.reports.celRange;
  useEffect(() => {
    celRangeSlot.current = celRange;
  }, [celRange]);
  const timelineLayerMoves = frameOrderMove ? { onMoveLayerTo: frameOrderMove, onCopyLayerTo: undefined } : {};

  return (
    <div
      className={styles.editorRoot}
      data-editor-root=""
      data-focus={focusMode}
      data-modal-open={modalOpen}
      data-focus-area={focusArea}
      data-dragging={dragging}
      style={rootLayoutStyle({
        focusMode,
        panelWidth: layout.panelsWidth,
        nativeMenu: keys.nativeMenu,
        partEntered: partNavigator.path.length > 0,
      })}
    >
      <header className={styles.menuBar} data-slot="menubar">
        {!keys.nativeMenu && (
          <MenuBar handlers={keys.menu.handlers} state={keys.menu.state} keymap={keys.keymap} isMac={keys.isMac} />
        )}
      </header>
      <div className={styles.tabs}>
        <TabBar
          tabs={tabs.tabs.map((tab) => ({
            id: tab.id,
            title: tab.title,
            dirty: isTabDirty(tab),
            untitled: tab.filePath === null,
          }))}
          activeId={tabs.activeTabId}
          onSelect={(id) => tabs.activateTab(id)}
          onClose={(id) => tabs.requestCloseTab(id)}
          onCloseOthers={(id) => tabs.requestCloseMany(tabIds.filter((other) => other !== id))}
          onCloseRight={(id) => tabs.requestCloseMany(tabIds.slice(tabIds.indexOf(id) + 1))}
          onRename={(id, title) => tabs.renameTab(id, title)}
          onSave={(id) => void flows.writeTab(id)}
          onNew={() => tabs.newTab()}
          onDetach={(id, x, y) => floats.openTabFloat(id, x, y)}
        />
      </div>
      <div className={styles.crumbs} data-slot="part-crumbs">
        <PartBreadcrumb
          rootTitle={tabs.activeTab.title}
          path={partNavigator.path.map((level) => level.name)}
          onLeave={(level) => partNavigator.leave(level)}
        />
      </div>
      <div className={styles.toolOptions} data-slot="tool-options" data-shade-flash={shadeFlash?.side}>
        <ToolOptionsBar
          tool={currentTool}
          editor={editor}
          stairSnap={stairSnap}
          onStairSnapChange={toggles.setIsoSnap}
          textOptions={textTool.textOptions}
          onTextOptionsChange={textTool.changeTextOptions}
          missingCharacters={textTool.missingCharacters}
          shadeFlash={shadeFlash}
          onShadeDirChosen={() => showShadeFlash(null)}
          brushFiles={windowExports.brushFiles}
        />
      </div>
      <nav className={styles.toolRail} data-slot="toolbox">
        <Toolbox
          currentTool={currentTool}
          onToolChange={sessionFlows.switchTool}
          showIsoShape={isoEnabled}
          showGrid={showGrid}
          onToggleGrid={toggles.toggleGrid}
          showOnion={showOnion}
          onToggleOnion={toggles.toggleOnion}
        />
      </nav>
      <main
        ref={stageBoxRef}
        className={styles.stage}
        data-slot="stage"
        data-whiff-nonce={flashNonce}
        data-file-dragging={dragging || undefined}
        onPointerDownCapture={() => setFocusArea('canvas')}
      >
        <CanvasStage
          {...stageEditing}
          onScreenEyedrop={colorTools.screenSampling ? colorTools.screenEyedropper : undefined}
          {...windowExports.stage}
          {...sessionStageProps(editor, sessionFlows, canvasResize, springHeld)}
          {...stageDrawingInputs(editor, tabs.activeTabId, toggles.showBaseGrid)}
          textPreview={textTool.textPreview}
          onSelDragBounds={pointerStatus.setSelectionDrag}
          onIsoStageChange={setIsoStage}
          underlay={underlay.underlayView}
          partUnderlay={partNavigator.underlay}
          underlayAdjust={underlay.underlayAdjustOn}
          onUnderlayRect={underlay.handleUnderlayRect}
          onUnderlayDone={() => underlay.setUnderlayAdjust(false)}
          underlayMenu={underlayPlaced ? { visible: underlayPlaced.visible } : null}
          onUnderlayToggle={underlay.handleUnderlayToggle}
          onUnderlayAdjustStart={underlay.handleUnderlayAdjustStart}
          onUnderlayToWindow={underlay.handleUnderlayToWindow}
          onUnderlayRemove={underlay.handleUnderlayRemove}
          pixels={() => editor.compositePixels}
          subscribePixels={editor.subscribePicture}
          tilePixels={() => editor.tileScopedPixels}
          canvasSize={editor.canvasSize}
          pixelSize={appView.view.pixelSize}
          showGrid={showGrid}
          showOnion={showOnion}
          showIsoGuide={toggles.showIsoGuide}
          showSlices={settings['slice.overlay']}
          onionPrev={keys.onionPrev}
          onionNext={keys.onionNext}
          onToggleGrid={toggles.toggleGrid}
          onToggleOnion={toggles.toggleOnion}
          isoSnap={stairSnap}
          currentTool={currentTool}
          selection={editor.selection}
          selectionMode={editor.selectionMode}
          floating={editor.floating}
          colorUsage={editor.colorUsageCells}
          symmetry={editor.symmetry}
          tile={editor.tile}
          slices={editor.slices}
          currentColor={editor.currentColor}
          isoFaces={editor.isoFaces}
          whiffNonce={flashNonce}
          scrollHostRef={appView.scrollHostRef}
          spacePan={spacePan}
          spaceZoom={spaceZoom}
          onZoomStep={stageZoom.zoomStepAt}
          onZoomScrub={stageZoom.zoomScrubAt}
          onZoomMarquee={stageZoom.zoomToMarquee}
          onHover={pointerStatus.setHover}
          penRightClick={settings['pen.rightClick']}
          modalOpen={modalOpen}
        />
        {floats.windows}
        <DetachedPanels
          tabs={dockTabs.tabs}
          floats={panelFloats}
          stageSize={() => {
            const host = appView.scrollHostRef.current;
            return host ? { width: host.clientWidth, height: host.clientHeight } : null;
          }}
        />
        <TimelineResizeEdge
          fold={timeline.fold}
          label={text['app.timelineResizeAria']}
          hint={text['app.timelineResizeHint']}
          onResizeStart={layout.handleHResizeStart}
          onResizeMove={layout.handleHResizeMove}
          onResizeEnd={layout.handleHResizeEnd}
          onReset={() => layout.setTimelineHeight(null)}
        />
        <SessionModeBars
          editor={editor}
          text={text}
          flows={sessionFlows}
          resize={canvasResize}
          frameOrder={frameOrder}
          celRange={celRange}
          underlayBar={
            underlay.underlayAdjustOn &&
            underlayPlaced && (
              <UnderlayModeBar
                text={text}
                placed={underlayPlaced}
                onPatch={(patch) => floatStore.patchPlacement(underlay.underlayFloat!.id, patch)}
                onToWindow={underlay.handleUnderlayToWindow}
                onDone={() => underlay.setUnderlayAdjust(false)}
              />
            )
          }
        />
      </main>
      <aside className={styles.panelColumn} data-slot="panels">
        <div
          className={styles.columnResizer}
          role="separator"
          aria-orientation="vertical"
          aria-label={text['app.panelResizeAria']}
          title={text['app.panelResizeHint']}
          onPointerDown={layout.handleResizeStart}
          onPointerMove={layout.handleResizeMove}
          onPointerUp={layout.handleResizeEnd}
          onPointerCancel={layout.handleResizeEnd}
        />
        {(rightPanel.transformTarget || rightPanel.placementTarget) && (
          <RightPanelTabs
            showingProperties={rightPanel.showingProperties}
            propertiesLabel={rightPanel.transformTarget ? text['props.tabProperties'] : text['placement.title']}
            propertiesHint={rightPanel.transformTarget ? text['props.tabPropertiesHint'] : undefined}
            onShowPalette={rightPanel.showPalette}
            onShowProperties={rightPanel.showProperties}
          />
        )}
        <div className={styles.panelStack} ref={panelStackRef}>
          <div className={styles.paletteBox} hidden={rightPanel.showingProperties}>
            <PalettePanel
              editor={editor}
              matches={keys.keymap.matches}
              imports={paletteImports}
              onColorChosen={colorTools.returnToColorTool}
            />
          </div>
          {rightPanel.showingProperties && rightPanel.transformTarget && (
            <TransformPanel
              target={rightPanel.transformTarget}
              onArm={() => editor.armWarpCheckpoint()}
              onCornersChange={(corners) => editor.setTransformCorners(corners)}
              onBoundsTransform={(patch, lockRatio) => void sessionFlows.numericTransform(patch, lockRatio)}
              onFloatingNudge={(dx, dy) => {
                if (!editor.floating) editor.beginMove(0, 0, false);
                editor.nudgeFloating(dx, dy);
              }}
            />
          )}
          {rightPanel.showingProperties && rightPanel.placementTarget && (
            <ActivePlacementPanel
              editor={editor}
              target={rightPanel.placementTarget}
              actions={partActions}
              insidePart={partNavigator.path.length > 0}
              onEditPath={sessionFlows.placementPath}
              showOpError={showOpError}
            />
          )}
        </div>
        <PanelDock
          tabs={dockTabs.tabs.filter((tab) => !detachedKeys.has(tab.key))}
          height={dockHeight}
          onResizeStart={startDockResize}
          onResizeMove={moveDockResize}
          onResizeEnd={endDockResize}
          onResizeReset={resetDockHeight}
          onActiveChange={(key) => {
            if (key === 'agent') expandDock(agentDockHeight);
          }}
          openRequest={windowExports.dock.openRequest}
          onDetach={(key) => {
            const stageWidth = appView.scrollHostRef.current?.clientWidth ?? null;
            const place = newPanelFloatPosition(stageWidth, panelFloats.panelFloats.length);
            panelFloats.detachPanel(key, place.x, place.y);
          }}
        />
      </aside>
      <TimelineSlot
        fold={timeline.fold}
        height={layout.timelineHeight}
        panel={{
          ...timeline.props,
          ...timelineLayers.props,
          ...timelineLayerMoves,
          partHandlers: partActions.handlers,
          frameOrderTargetId: frameOrder.frameOrderDraft?.frameId ?? null,
          onBeginFrameOrder: frameOrder.beginFrameOrder,
        }}
      >
        {timelineLayers.overlays}
      </TimelineSlot>
      <div className={styles.statusBar}>
        <StatusBarFeed
          editor={editor}
          pointerStatus={pointerStatus}
          pixelSize={appView.view.pixelSize}
          notice={notice}
          hint={windowStatusHint(text, editor, focusArea, timeline.reports, {
            resizing: canvasResize.resizeDraft !== null,
            orderingFrame: frameOrder.frameOrderDraft !== null,
            adjustingUnderlay: underlay.underlayAdjustOn,
          }, isoStage)}
        />
      </div>
      <ImportDialogs state={importDialog} imports={imports} canvasSize={editor.canvasSize} />
      {windowExports.dialogs}
      <ExportProgressBar progress={progress} text={text} />
      {timelapse.dialog}
      {partActions.dialogs}
      {appDialogs.dialogs}
      {terrainViews.dialogs}
      {pendingClose && (
        <CloseTabConfirmation
          title={pendingClose.title}
          canSave
          onChoice={(choice) => void tabs.resolvePendingClose(choice)}
        />
      )}
      {closeGuard.quitTitles && (
        <QuitConfirmation
          titles={closeGuard.quitTitles}
          onCancel={closeGuard.cancelQuit}
          onDiscard={closeGuard.discardAndQuit}
        />
      )}
    </div>
  );
}
