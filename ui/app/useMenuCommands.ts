import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import type { SettingsApi } from '../editor/settingsContext';
import { maxPixelSize, minPixelSize } from '../editor/zoomSteps';
import type { DocumentFlows } from './documentFlows';
import type { ImportFlows } from './importFlows';
import type { MenuHandlers, MenuState } from './menuModel';
import type { StageEditingProps } from './useStageEditing';
import type { StageZoom } from './useStageZoom';
import type { CelSpan, EditingActions } from './useEditingActions';
import type { ViewToggles } from './useViewToggles';

export interface MenuCommandsInput {
  editor: EditorApi;
  tabs: DocumentTabs;
  flows: DocumentFlows;
  imports: ImportFlows;
  canPasteImage: boolean;
  stageEditing: StageEditingProps;
  toggles: ViewToggles;
  zoom: StageZoom;
  pixelSize: number;
  settings: Pick<SettingsApi, 'settings' | 'setSetting'>;
  /** Chooses a tool, closing what the old one left open. */
  switchTool: (tool: string) => void;
  /** The editing actions that tell the user when they change nothing. */
  actions: EditingActions;
  /** The cels chosen in the timeline, which a flip acts on when there are some. */
  celRange: () => CelSpan | null;
  /** Starts resizing the canvas by dragging its edges. */
  beginCanvasResize: () => void;
  /** The placed reference under the canvas: whether it shows, or null without one, and its switch. */
  underlayVisible: boolean | null;
  toggleUnderlay: () => void;
  /** The rows that open the root's own dialogs and exports, made beside these; they take the place of a plain row's command. */
  dialogs?: Partial<MenuHandlers>;
  /** A recipe was run in this tab or the document keeps one. */
  canRepeatExport?: boolean;
}

export interface MenuCommands {
  /** The commands the window offers; dialogs and flows it does not have yet are missing. */
  handlers: Partial<MenuHandlers>;
  state: MenuState;
}

/** Zoom keys and menu rows step the pixel size by two. */
const zoomKeyStep = 2;

/** The menu commands over the editor, the tabs, the document flows and the view, with the state that enables and ticks the rows. */
export function useMenuCommands(input: MenuCommandsInput): MenuCommands {
  const { editor, tabs, flows, imports, canPasteImage, stageEditing, toggles, zoom, pixelSize, settings, switchTool, actions } = input;
  const dialogs = input.dialogs ?? {};
  const undoToggleMode = settings.settings['undo.toggleMode'];
  const stageClear = settings.settings['stage.transparent'];
  const showSlices = settings.settings['slice.overlay'];
  const hasBaseSize = editor.docMeta.baseSize !== undefined;
  const { setSetting } = settings;

  const handlers = ((): Partial<MenuHandlers> => {
    return {
      onNewTab: () => tabs.newTab(),
      onOpen: () => void flows.open(),
      onSave: () => void flows.saveActive(),
      onSaveAs: () => void flows.saveAs(),
      onCloseTab: () => tabs.requestCloseTab(tabs.activeTabId),
      onExportPng: () => void flows.exportPng(),
      onExportGif: () => void flows.exportGif(),
      onImportImage: () => void imports.importImage(),
      onPasteImage: () => void imports.pasteImage(),
      onUndo: () => void (undoToggleMode ? editor.toggleLastState() : editor.undo()),
      onRedo: () => void editor.redo(),
      onStepBackward: () => void editor.undo(),
      onCopy: actions.copy,
      onCut: actions.cut,
      onPaste: stageEditing.onPaste,
      onFillSelection: actions.fillSelection,
      onFillSelectionBg: actions.fillSelectionBg,
      onFreeTransform: () => switchTool('transform'),
      onSelectAll: () => editor.selectAll(),
      onInvertSelection: () => editor.invertSelection(),
      onDeselect: () => (editor.floating ? editor.cancelFloating() : editor.clearSelection()),
      onLayerViaCopy: () => editor.layerFromSelection('copy'),
      onLayerViaCut: () => editor.layerFromSelection('cut'),
      onTrimLayerToSelection: actions.trimLayerToSelection,
      onResizeByDrag: input.beginCanvasResize,
      onTrimCanvas: actions.trimCanvas,
      onCropToSelection: () => void editor.cropToSelection(),
      onCenterContent: actions.centerContent,
      onClear: () => editor.clearCanvas(),
      onFlipHorizontal: () => actions.flip('x', input.celRange()),
      onFlipVertical: () => actions.flip('y', input.celRange()),
      onFlipLayerFramesH: () => actions.flipLayerFrames('x'),
      onFlipLayerFramesV: () => actions.flipLayerFrames('y'),
      onFlipDocumentH: () => actions.flipDocument('x'),
      onFlipDocumentV: () => actions.flipDocument('y'),
      onMirrorHalfL2R: () => void editor.mirrorHalf('l2r'),
      onMirrorHalfR2L: () => void editor.mirrorHalf('r2l'),
      onMirrorHalfT2B: () => void editor.mirrorHalf('t2b'),
      onMirrorHalfB2T: () => void editor.mirrorHalf('b2t'),
      onToggleGrid: toggles.toggleGrid,
      // Without a base size the grid has nothing to draw: the document settings, where one is set, open instead.
      onToggleBaseGrid: () => (hasBaseSize ? toggles.toggleBaseGrid() : dialogs.onDocSettings?.()),
      onToggleIsoGuide: toggles.toggleIsoGuide,
      onToggleIsoSnap: () => toggles.setIsoSnap(!toggles.isoSnap),
      onToggleSymmetry: () => editor.toggleSymmetry(),
      onToggleTileMode: () => editor.toggleTileMode(),
      onToggleOnion: toggles.toggleOnion,
      onToggleUnderlay: input.toggleUnderlay,
      onToggleSlices: () => setSetting('slice.overlay', !showSlices),
      onToggleColorUsage: () => editor.setColorUsageOn(!editor.colorUsageOn),
      onToggleFocusMode: toggles.toggleFocusMode,
      onToggleStageTransparent: () => setSetting('stage.transparent', !stageClear),
      onZoomIn: () => zoom.zoomBy(zoomKeyStep),
      onZoomOut: () => zoom.zoomBy(-zoomKeyStep),
      onZoomFit: () => zoom.zoomFit(editor.canvasSize.width, editor.canvasSize.height),
      onZoomActualSize: () => zoom.zoomTo(1, undefined, undefined, 'view'),
      ...dialogs,
    };
  })();

  const state: MenuState = {
    canUndo: editor.canUndo,
    canRedo: editor.canRedo,
    undoToggleMode,
    canCopy: editor.canCopy,
    hasSelection: editor.hasSelection,
    canPaste: editor.canPaste,
    canPasteImage,
    canDeselect: editor.hasSelection || editor.floating !== null,
    canSaveSelection: editor.hasSelection,
    hasVariants: editor.variants.length > 0,
    canRepeatExport: input.canRepeatExport ?? false,
    showGrid: toggles.showGrid,
    showBaseGrid: toggles.showBaseGrid,
    hasBaseSize,
    showIsoGuide: toggles.showIsoGuide,
    isoSnap: toggles.isoSnap,
    symmetryOn: editor.symmetry !== null,
    tileOn: editor.tile !== null,
    focusOn: toggles.focusMode,
    stageClear,
    showOnion: toggles.showOnion,
    underlayVisible: input.underlayVisible,
    showSlices,
    colorUsageOn: editor.colorUsageOn,
    canZoomIn: pixelSize < maxPixelSize,
    canZoomOut: pixelSize > minPixelSize,
    canAnimate: editor.frames.length > 1,
  };
  return { handlers, state };
}
