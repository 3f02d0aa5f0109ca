import type { UiTextKey, UiTextTable } from '../resources/uiTextCatalog';

/** The actions the menus start; the root window supplies one function for each. */
export type MenuHandlerName =
  | 'onOpenAbout'
  | 'onCheckForUpdates'
  | 'onOpenSettings'
  | 'onNewTab'
  | 'onNewAutotileTemplate'
  | 'onOpen'
  | 'onSave'
  | 'onSaveAs'
  | 'onCloseTab'
  | 'onImportImage'
  | 'onImportPart'
  | 'onExportPng'
  | 'onExportVariants'
  | 'onExportGif'
  | 'onExportSequence'
  | 'onExportSpriteSheet'
  | 'onExportRecipe'
  | 'onRepeatExport'
  | 'onExportAutotile'
  | 'onExportAse'
  | 'onExportPsd'
  | 'onOpenTimelapse'
  | 'onUndo'
  | 'onRedo'
  | 'onStepBackward'
  | 'onCopy'
  | 'onCut'
  | 'onPaste'
  | 'onPasteImage'
  | 'onFillSelection'
  | 'onFillSelectionBg'
  | 'onFreeTransform'
  | 'onLayerViaCopy'
  | 'onLayerViaCut'
  | 'onTrimLayerToSelection'
  | 'onCreateSlice'
  | 'onNewBrush'
  | 'onFlipHorizontal'
  | 'onFlipVertical'
  | 'onFlipLayerFramesH'
  | 'onFlipLayerFramesV'
  | 'onFlipDocumentH'
  | 'onFlipDocumentV'
  | 'onMirrorHalfL2R'
  | 'onMirrorHalfR2L'
  | 'onMirrorHalfT2B'
  | 'onMirrorHalfB2T'
  | 'onCanvasSize'
  | 'onResizeByDrag'
  | 'onTrimCanvas'
  | 'onCropToSelection'
  | 'onCenterContent'
  | 'onDocSettings'
  | 'onClear'
  | 'onSelectAll'
  | 'onInvertSelection'
  | 'onDeselect'
  | 'onSaveSelection'
  | 'onToggleGrid'
  | 'onToggleBaseGrid'
  | 'onToggleIsoGuide'
  | 'onToggleIsoSnap'
  | 'onToggleSymmetry'
  | 'onToggleTileMode'
  | 'onToggleOnion'
  | 'onToggleUnderlay'
  | 'onToggleSlices'
  | 'onToggleColorUsage'
  | 'onToggleFocusMode'
  | 'onToggleStageTransparent'
  | 'onZoomIn'
  | 'onZoomOut'
  | 'onZoomFit'
  | 'onZoomActualSize'
  | 'onOpenPreview'
  | 'onOpenAnimPreview'
  | 'onOpenTerrainView';

export type MenuHandlers = Record<MenuHandlerName, () => void>;

/** What the menus read of the window's state: which rows are enabled, ticked or present. */
export interface MenuState {
  canUndo: boolean;
  canRedo: boolean;
  undoToggleMode: boolean;
  canCopy: boolean;
  hasSelection: boolean;
  canPaste: boolean;
  canPasteImage: boolean;
  canDeselect: boolean;
  canSaveSelection: boolean;
  hasVariants: boolean;
  canRepeatExport: boolean;
  showGrid: boolean;
  showBaseGrid: boolean;
  hasBaseSize: boolean;
  showIsoGuide: boolean;
  isoSnap: boolean;
  symmetryOn: boolean;
  tileOn: boolean;
  focusOn: boolean;
  stageClear: boolean;
  showOnion: boolean;
  /** The placed underlay's visibility, or null when none is placed. */
  underlayVisible: boolean | null;
  showSlices: boolean;
  colorUsageOn: boolean;
  canZoomIn: boolean;
  canZoomOut: boolean;
  canAnimate: boolean;
}

/** Where a menu or a row shows: only in the application's own menu bar, or only in the window. */
export type MenuTarget = 'native' | 'html';

/** The system's own menu entries. */
export type PredefinedItem = 'Hide' | 'HideOthers' | 'ShowAll' | 'Quit' | 'Fullscreen';

export interface MenuRowSpec {
  kind: 'item' | 'check' | 'sep' | 'label' | 'predefined';
  /** Unique across all menus; the native menu keeps its items by it. */
  id: string;
  label?: string;
  /** The keymap command whose first binding is the row's shortcut. */
  cmd?: string;
  /** Shortcut text shown instead of the command's. */
  kbd?: string;
  /** Native accelerator given instead of the command's. */
  accelerator?: string;
  /** False: the native item carries no accelerator, the window's own key handling takes the key. */
  nativeAccel?: boolean;
  enabled?: boolean;
  checked?: boolean;
  danger?: boolean;
  action?: MenuHandlerName;
  only?: MenuTarget;
  item?: PredefinedItem;
}

export interface MenuSpec {
  id: string;
  title: string;
  /** The in-window dropdown's width in CSS pixels. */
  width: number;
  only?: MenuTarget;
  items: MenuRowSpec[];
}

/** The catalogue keys whose text is plain (not a function of arguments). */
type PlainTextKey = { [Key in UiTextKey]: UiTextTable[Key] extends string ? Key : never }[UiTextKey];

const sep = (id: string, only?: MenuTarget): MenuRowSpec => ({ kind: 'sep', id, only });

/**
 * The window's five menus, their rows labelled in the current language and enabled, ticked and
 * present as the state says. `isMac` only chooses how the Step Backward shortcut is written.
 */
export function buildMenuModel(text: UiTextTable, state: MenuState, isMac: boolean): MenuSpec[] {
  const label = (key: PlainTextKey) => text[key];
  const item = (id: string, key: PlainTextKey, action: MenuHandlerName, extra: Partial<MenuRowSpec> = {}): MenuRowSpec => ({
    kind: 'item',
    id,
    label: label(key),
    action,
    ...extra,
  });
  // "Flip Entire Document: Vertical", "Mirror Half: Left to Right".
  const composedItem = (id: string, first: PlainTextKey, second: PlainTextKey, action: MenuHandlerName): MenuRowSpec => ({
    kind: 'item',
    id,
    label: `${text[first]}: ${text[second]}`,
    action,
  });
  const check = (id: string, key: PlainTextKey, action: MenuHandlerName, checked: boolean, extra: Partial<MenuRowSpec> = {}): MenuRowSpec => ({
    kind: 'check',
    id,
    label: label(key),
    action,
    checked,
    ...extra,
  });
  const predefined = (id: string, key: PlainTextKey, which: PredefinedItem, only?: MenuTarget): MenuRowSpec => ({
    kind: 'predefined',
    id,
    label: label(key),
    item: which,
    only,
  });

  const undoRows: MenuRowSpec[] = state.undoToggleMode
    ? [
        item('edit.undo', 'menu.edit.toggleLastState', 'onUndo', { cmd: 'edit.undo', enabled: state.canUndo || state.canRedo }),
        item('edit.stepBackward', 'menu.edit.stepBackward', 'onStepBackward', {
          kbd: isMac ? '⌥⌘Z' : 'Ctrl+Alt+Z',
          accelerator: 'CmdOrCtrl+Alt+Z',
          enabled: state.canUndo,
        }),
        item('edit.redo', 'menu.edit.stepForward', 'onRedo', { cmd: 'edit.redo', enabled: state.canRedo }),
      ]
    : [
        item('edit.undo', 'menu.edit.undo', 'onUndo', { cmd: 'edit.undo', enabled: state.canUndo }),
        item('edit.redo', 'menu.edit.redo', 'onRedo', { cmd: 'edit.redo', enabled: state.canRedo }),
      ];
  const selectionOnly = { enabled: state.hasSelection };
  const noNativeKey = { nativeAccel: false };

  return [
    {
      id: 'app',
      title: 'Ulo Editor',
      width: 208,
      only: 'native',
      items: [
        item('app.about', 'menu.app.about', 'onOpenAbout'),
        item('app.checkUpdates', 'menu.app.checkUpdates', 'onCheckForUpdates'),
        sep('app.sep1'),
        item('app.settings', 'menu.app.settings', 'onOpenSettings', { cmd: 'app.settings' }),
        sep('app.sep2'),
        predefined('app.hide', 'menu.app.hide', 'Hide'),
        predefined('app.hideOthers', 'menu.app.hideOthers', 'HideOthers'),
        predefined('app.showAll', 'menu.app.showAll', 'ShowAll'),
        sep('app.sep3'),
        predefined('app.quit', 'menu.app.quit', 'Quit'),
      ],
    },
    {
      id: 'file',
      title: label('menu.file.title'),
      width: 232,
      items: [
        item('file.newTab', 'menu.file.newTab', 'onNewTab', { cmd: 'file.newTab' }),
        item('file.newAutotileTemplate', 'menu.file.newAutotileTemplate', 'onNewAutotileTemplate'),
        item('file.open', 'menu.file.open', 'onOpen', { cmd: 'file.open' }),
        sep('file.sep1'),
        item('file.save', 'menu.file.save', 'onSave', { cmd: 'file.save' }),
        item('file.saveAs', 'menu.file.saveAs', 'onSaveAs', { cmd: 'file.saveAs' }),
        sep('file.sep2'),
        item('file.closeTab', 'menu.file.closeTab', 'onCloseTab', { cmd: 'file.closeTab' }),
        sep('file.sep3'),
        { kind: 'label', id: 'file.ioLabel', label: label('menu.file.importExportLabel'), only: 'html' },
        item('file.importImage', 'menu.file.importImage', 'onImportImage'),
        item('file.importPart', 'menu.file.importPart', 'onImportPart'),
        item('file.exportPng', 'menu.file.exportPng', 'onExportPng'),
        ...(state.hasVariants ? [item('file.exportVariants', 'menu.file.exportVariants', 'onExportVariants')] : []),
        item('file.exportGif', 'menu.file.exportGif', 'onExportGif'),
        item('file.exportSequence', 'menu.file.exportSequence', 'onExportSequence'),
        item('file.exportSpriteSheet', 'menu.file.exportSpriteSheet', 'onExportSpriteSheet', { cmd: 'file.exportSpriteSheet' }),
        item('file.exportRecipe', 'menu.file.exportRecipe', 'onExportRecipe', { cmd: 'file.exportRecipe' }),
        item('file.repeatExport', 'menu.file.repeatExport', 'onRepeatExport', {
          cmd: 'file.repeatExport',
          enabled: state.canRepeatExport,
        }),
        item('file.exportAutotile', 'menu.file.exportAutotile', 'onExportAutotile'),
        item('file.exportAse', 'menu.file.exportAse', 'onExportAse'),
        item('file.exportPsd', 'menu.file.exportPsd', 'onExportPsd'),
        item('file.timelapse', 'menu.file.timelapse', 'onOpenTimelapse'),
        sep('file.sep4'),
        sep('file.sep5', 'html'),
        item('file.settings', 'menu.app.settings', 'onOpenSettings', { cmd: 'app.settings', only: 'html' }),
        item('file.checkUpdates', 'menu.app.checkUpdates', 'onCheckForUpdates', { only: 'html' }),
        // Where the in-window menu bar stands in for the native one, the app menu's About row lives here.
        item('file.about', 'menu.app.about', 'onOpenAbout', { only: 'html' }),
      ],
    },
    {
      id: 'edit',
      title: label('menu.edit.title'),
      width: 208,
      items: [
        ...undoRows,
        sep('edit.sep1'),
        item('edit.copy', 'menu.edit.copy', 'onCopy', { cmd: 'edit.copy', enabled: state.canCopy, ...noNativeKey }),
        item('edit.cut', 'menu.edit.cut', 'onCut', { cmd: 'edit.cut', ...selectionOnly, ...noNativeKey }),
        item('edit.paste', 'menu.edit.paste', 'onPaste', { cmd: 'edit.paste', enabled: state.canPaste, ...noNativeKey }),
        item('edit.pasteImage', 'menu.edit.pasteImage', 'onPasteImage', {
          cmd: 'edit.pasteImage',
          enabled: state.canPasteImage,
          ...noNativeKey,
        }),
        sep('edit.sep2'),
        item('edit.fill', 'menu.edit.fill', 'onFillSelection', { cmd: 'edit.fillSelection', ...noNativeKey }),
        item('edit.fillBg', 'menu.edit.fillBg', 'onFillSelectionBg', { cmd: 'edit.fillSelectionBg', ...noNativeKey }),
        item('edit.freeTransform', 'menu.edit.freeTransform', 'onFreeTransform', { cmd: 'tool.transform' }),
        sep('edit.sep3'),
        item('edit.layerViaCopy', 'menu.edit.layerViaCopy', 'onLayerViaCopy', { cmd: 'edit.layerViaCopy', ...selectionOnly }),
        item('edit.layerViaCut', 'menu.edit.layerViaCut', 'onLayerViaCut', { cmd: 'edit.layerViaCut', ...selectionOnly }),
        item('edit.trimLayerToSelection', 'menu.edit.trimLayerToSelection', 'onTrimLayerToSelection', selectionOnly),
        item('edit.createSlice', 'slice.createFromSelection', 'onCreateSlice', selectionOnly),
        item('edit.newBrush', 'menu.edit.newBrush', 'onNewBrush', { cmd: 'edit.newBrush', ...selectionOnly }),
        sep('edit.sep4'),
        item('edit.flipH', 'menu.edit.flipH', 'onFlipHorizontal', { cmd: 'edit.flipH' }),
        item('edit.flipV', 'menu.edit.flipV', 'onFlipVertical', { cmd: 'edit.flipV' }),
        composedItem('edit.flip.layerFrames.h', 'menu.edit.flipLayerFrames', 'menu.edit.flipAxis.h', 'onFlipLayerFramesH'),
        composedItem('edit.flip.layerFrames.v', 'menu.edit.flipLayerFrames', 'menu.edit.flipAxis.v', 'onFlipLayerFramesV'),
        composedItem('edit.flip.document.h', 'menu.edit.flipDocument', 'menu.edit.flipAxis.h', 'onFlipDocumentH'),
        composedItem('edit.flip.document.v', 'menu.edit.flipDocument', 'menu.edit.flipAxis.v', 'onFlipDocumentV'),
        composedItem('edit.mirrorHalf.l2r', 'menu.edit.mirrorHalf', 'menu.edit.mirrorHalf.l2r', 'onMirrorHalfL2R'),
        composedItem('edit.mirrorHalf.r2l', 'menu.edit.mirrorHalf', 'menu.edit.mirrorHalf.r2l', 'onMirrorHalfR2L'),
        composedItem('edit.mirrorHalf.t2b', 'menu.edit.mirrorHalf', 'menu.edit.mirrorHalf.t2b', 'onMirrorHalfT2B'),
        composedItem('edit.mirrorHalf.b2t', 'menu.edit.mirrorHalf', 'menu.edit.mirrorHalf.b2t', 'onMirrorHalfB2T'),
        sep('edit.sep5'),
        item('edit.canvasSize', 'menu.edit.canvasSize', 'onCanvasSize'),
        item('edit.resizeByDrag', 'menu.edit.resizeByDrag', 'onResizeByDrag'),
        item('edit.trimCanvas', 'menu.edit.trimCanvas', 'onTrimCanvas'),
        item('edit.cropToSelection', 'menu.edit.cropToSelection', 'onCropToSelection', selectionOnly),
        item('edit.centerContent', 'menu.edit.centerContent', 'onCenterContent'),
        item('edit.docSettings', 'menu.edit.docSettings', 'onDocSettings'),
        item('edit.clearCanvas', 'menu.edit.clearCanvas', 'onClear', { danger: true }),
      ],
    },
    {
      id: 'select',
      title: label('menu.select.title'),
      width: 208,
      items: [
        item('select.all', 'menu.select.all', 'onSelectAll', { cmd: 'edit.selectAll' }),
        item('select.invert', 'menu.select.invert', 'onInvertSelection', { cmd: 'edit.invertSelection' }),
        sep('select.sep1'),
        item('select.deselect', 'menu.select.deselect', 'onDeselect', { cmd: 'edit.deselect', enabled: state.canDeselect }),
        sep('select.sep2'),
        item('select.save', 'menu.select.save', 'onSaveSelection', { enabled: state.canSaveSelection }),
      ],
    },
    {
      id: 'view',
      title: label('menu.view.title'),
      width: 200,
      items: [
        check('view.pixelGrid', 'menu.view.pixelGrid', 'onToggleGrid', state.showGrid, { cmd: 'view.pixelGrid', ...noNativeKey }),
        check(
          'view.baseGrid',
          state.hasBaseSize ? 'menu.view.baseGrid' : 'menu.view.baseGridUnset',
          'onToggleBaseGrid',
          state.showBaseGrid && state.hasBaseSize,
          { cmd: 'view.baseGrid' },
        ),
        check('view.isoGuide', 'menu.view.isoGuide', 'onToggleIsoGuide', state.showIsoGuide),
        check('view.isoSnap', 'menu.view.isoSnap', 'onToggleIsoSnap', state.isoSnap),
        check('view.symmetry', 'menu.view.symmetry', 'onToggleSymmetry', state.symmetryOn, { cmd: 'symmetry.toggle' }),
        check('view.tileMode', 'menu.view.tileMode', 'onToggleTileMode', state.tileOn),
        check('view.onionSkin', 'menu.view.onionSkin', 'onToggleOnion', state.showOnion),
        check('view.underlay', 'menu.view.underlay', 'onToggleUnderlay', state.underlayVisible === true, {
          enabled: state.underlayVisible !== null,
        }),
        check('view.slices', 'menu.view.slices', 'onToggleSlices', state.showSlices),
        check('view.colorUsage', 'menu.view.colorUsage', 'onToggleColorUsage', state.colorUsageOn),
        sep('view.sepFocus'),
        check('view.focusMode', 'menu.view.focusMode', 'onToggleFocusMode', state.focusOn, { cmd: 'view.focusMode', ...noNativeKey }),
        check('view.stageClear', 'menu.view.stageClear', 'onToggleStageTransparent', state.stageClear),
        sep('view.sep1'),
        item('view.zoomIn', 'menu.view.zoomIn', 'onZoomIn', { cmd: 'view.zoomIn', enabled: state.canZoomIn }),
        item('view.zoomOut', 'menu.view.zoomOut', 'onZoomOut', { cmd: 'view.zoomOut', enabled: state.canZoomOut }),
        item('view.fit', 'menu.view.fit', 'onZoomFit', { cmd: 'view.fit' }),
        item('view.actualSize', 'menu.view.actualSize', 'onZoomActualSize', { cmd: 'view.actualSize' }),
        sep('view.sep2'),
        item('view.previewWindow', 'menu.view.previewWindow', 'onOpenPreview'),
        item('view.animPreview', 'menu.view.animPreview', 'onOpenAnimPreview', { enabled: state.canAnimate }),
        item('view.terrainView', 'menu.view.terrainView', 'onOpenTerrainView'),
        sep('view.sep3', 'native'),
        predefined('view.fullscreen', 'menu.view.fullscreen', 'Fullscreen', 'native'),
      ],
    },
  ];
}

/** The menus and rows that show in one rendering. */
export function menusFor(menus: readonly MenuSpec[], target: MenuTarget): MenuSpec[] {
  const shown = (only: MenuTarget | undefined) => only === undefined || only === target;
  return menus.filter((menu) => shown(menu.only)).map((menu) => ({ ...menu, items: menu.items.filter((row) => shown(row.only)) }));
}

/** Which menus hold which rows: the native menu is rebuilt only when this text changes. */
export function menuStructureKey(menus: readonly MenuSpec[]): string {
  return menus.map((menu) => `${menu.id}:${menu.items.map((row) => row.id).join(',')}`).join('|');
}

/** Rows whose action the window does not offer yet show disabled. */
export function disableMissingActions(menus: readonly MenuSpec[], handlers: Partial<MenuHandlers>): MenuSpec[] {
  return menus.map((menu) => ({
    ...menu,
    items: menu.items.map((row) => (row.action === undefined || handlers[row.action] ? row : { ...row, enabled: false })),
  }));
}
