import {
  AlignCenter,
  Brush,
  Check,
  ClipboardPaste,
  Copy,
  CopyPlus,
  Crop,
  Frame,
  ImagePlus,
  Layers,
  Maximize2,
  PaintBucket,
  Scan,
  Scissors,
  Shrink,
  SquareDashed,
  Trash2,
  type LucideIcon,
} from 'lucide-react';
import type { ContextMenuItem } from '../chrome/contextMenu';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { CanvasStageProps, CanvasStageMenuProps } from './canvasStageProps';

/** The commands and values the menus read. */
export type CanvasMenuCommands = Pick<
  CanvasStageProps,
  keyof CanvasStageMenuProps | 'onCommitFloating' | 'onCancelFloating' | 'onClearSelection' | 'showGrid'
>;

const separator: ContextMenuItem = { kind: 'separator' };

/** A row's handler; a command the window cannot carry out yet shows disabled. */
function command(handler: (() => void) | undefined): { onSelect: () => void; disabled?: true } {
  return handler ? { onSelect: handler } : { onSelect: () => {}, disabled: true };
}

function icon(Glyph: LucideIcon) {
  return <Glyph size={16} strokeWidth={1.9} />;
}

/** What the canvas's menu depends on besides the commands. */
export interface CanvasMenuSpot {
  text: UiTextTable;
  /** The shortcut text of a keymap command, "" when unbound. */
  shortcut: (command: string) => string;
  menu: CanvasMenuCommands;
  floating: FloatingPixels | null;
  /** The cell under the pointer is selected. */
  onSelection: boolean;
  /** The right button paints or picks instead of opening a menu. */
  rightButtonTaken: boolean;
  warpTool: boolean;
}

function pasteItems({ text, shortcut, menu }: CanvasMenuSpot): ContextMenuItem[] {
  return [
    {
      label: text['menu.edit.paste'],
      icon: icon(ClipboardPaste),
      kbd: shortcut('edit.paste'),
      ...command(menu.onPaste),
      ...(menu.canPaste ? {} : { disabled: true }),
    },
    {
      label: text['menu.edit.pasteImage'],
      icon: icon(ImagePlus),
      kbd: shortcut('edit.pasteImage'),
      ...command(menu.onPasteImage),
      ...(menu.canPasteImage ? {} : { disabled: true }),
    },
  ];
}

function canvasItems({ text, menu }: CanvasMenuSpot): ContextMenuItem[] {
  return [
    { label: text['menu.edit.canvasSize'], icon: icon(Maximize2), ...command(menu.onOpenCanvasSize) },
    { label: text['menu.edit.resizeByDrag'], icon: icon(Frame), ...command(menu.onBeginCanvasResize) },
    separator,
    { label: text['menu.edit.trimCanvas'], icon: icon(Shrink), ...command(menu.onTrimCanvas) },
    { label: text['menu.edit.centerContent'], icon: icon(AlignCenter), ...command(menu.onCenterContent) },
  ];
}

function selectionItems(spot: CanvasMenuSpot): ContextMenuItem[] {
  const { text, shortcut, menu } = spot;
  return [
    { label: text['menu.edit.copy'], icon: icon(Copy), kbd: shortcut('edit.copy'), ...command(menu.onCopy) },
    { label: text['menu.edit.cut'], icon: icon(Scissors), kbd: shortcut('edit.cut'), ...command(menu.onCut) },
    {
      label: text['menu.edit.layerViaCopy'],
      icon: icon(CopyPlus),
      kbd: shortcut('edit.layerViaCopy'),
      ...command(menu.onLayerViaCopy),
    },
    {
      label: text['menu.edit.layerViaCut'],
      icon: icon(Layers),
      kbd: shortcut('edit.layerViaCut'),
      ...command(menu.onLayerViaCut),
    },
    {
      label: text['menu.edit.fill'],
      icon: icon(PaintBucket),
      kbd: shortcut('edit.fillSelection'),
      ...command(menu.onFillSelection),
    },
    { label: text['common.delete'], icon: icon(Trash2), ...command(menu.onDeleteSelection) },
    separator,
    {
      label: text['menu.edit.trimLayerToSelection'],
      icon: icon(Scan),
      ...command(menu.onTrimLayerToSelection),
    },
    { label: text['menu.edit.cropToSelection'], icon: icon(Crop), ...command(menu.onCropToSelection) },
    separator,
    {
      label: text['slice.createFromSelection'],
      icon: icon(SquareDashed),
      ...command(menu.onCreateSliceFromSelection),
    },
    {
      label: text['menu.edit.newBrush'],
      icon: icon(Brush),
      kbd: shortcut('edit.newBrush'),
      ...command(menu.onNewBrushFromSelection),
    },
    separator,
    ...pasteItems(spot),
    separator,
    {
      label: text['menu.select.invert'],
      icon: icon(SquareDashed),
      kbd: shortcut('edit.invertSelection'),
      ...command(menu.onInvertSelection),
    },
    { label: text['canvas.deselect'], ...command(menu.onClearSelection) },
  ];
}

function underlayItems({ text, menu }: CanvasMenuSpot): ContextMenuItem[] {
  if (!menu.underlayMenu) return [];
  return [
    separator,
    {
      label: text['canvas.underlayShow'],
      checked: menu.underlayMenu.visible,
      ...command(menu.onUnderlayToggle),
    },
    { label: text['canvas.underlayAdjust'], ...command(menu.onUnderlayAdjustStart) },
    { label: text['canvas.underlayToWindow'], ...command(menu.onUnderlayToWindow) },
    { label: text['canvas.underlayRemove'], ...command(menu.onUnderlayRemove) },
  ];
}

/** The canvas's context menu for the spot under the pointer; empty when the right button has other work. */
export function canvasMenuItems(spot: CanvasMenuSpot): ContextMenuItem[] {
  const { text, menu, floating } = spot;
  if (spot.warpTool || spot.rightButtonTaken) return [];
  if (floating) {
    const commitKey =
      floating.kind === 'move' ? 'canvas.commitMove' : floating.kind === 'copy' ? 'canvas.commitCopy' : 'canvas.commitPaste';
    return [
      { label: text[commitKey], icon: icon(Check), ...command(menu.onCommitFloating) },
      { label: text['dialog.common.cancel'], ...command(menu.onCancelFloating) },
    ];
  }
  if (spot.onSelection) return selectionItems(spot);
  return [
    ...pasteItems(spot),
    separator,
    ...canvasItems(spot),
    separator,
    { label: text['menu.view.pixelGrid'], checked: menu.showGrid ?? true, ...command(menu.onToggleGrid) },
    { label: text['menu.view.onionSkin'], checked: menu.showOnion ?? false, ...command(menu.onToggleOnion) },
    ...underlayItems(spot),
  ];
}

/** The menu of the stage around the canvas; empty while a canvas-resize draft is open. */
export function marginMenuItems(spot: Pick<CanvasMenuSpot, 'text' | 'shortcut' | 'menu'>): ContextMenuItem[] {
  if (spot.menu.canvasResizeOpen) return [];
  const full = { ...spot, floating: null, onSelection: false, rightButtonTaken: false, warpTool: false };
  return [...pasteItems(full), separator, ...canvasItems(full)];
}
