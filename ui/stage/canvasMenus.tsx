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
import type { ContextMenuItem } from '../app/contextMenu';
import type { FloatingPixels } from '../editor/pixelBlocks';
import type { UiTextTable } from '../resources/uiTextCatalog';
import type { CanvasStageProps, CanvasStageMenuProps } from './canvasStageProps';

/** The commands and values the menus read. */
export type CanvasMenuCommands = Pick<
  CanvasStageProps,
  keyof CanvasStageMenuProps | 'onCommitFloating' | 'onCancelFloating' | 'onClearSelection' | 'showGrid'
>;

const separator: ContextMenuItem = { kind: 'separator' };
const noop = () => {};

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
      disabled: !menu.canPaste,
      onSelect: menu.onPaste ?? noop,
    },
    {
      label: text['menu.edit.pasteImage'],
      icon: icon(ImagePlus),
      kbd: shortcut('edit.pasteImage'),
      disabled: !menu.canPasteImage,
      onSelect: menu.onPasteImage ?? noop,
    },
  ];
}

function canvasItems({ text, menu }: CanvasMenuSpot): ContextMenuItem[] {
  return [
    { label: text['menu.edit.canvasSize'], icon: icon(Maximize2), onSelect: menu.onOpenCanvasSize ?? noop },
    { label: text['menu.edit.resizeByDrag'], icon: icon(Frame), onSelect: menu.onBeginCanvasResize ?? noop },
    separator,
    { label: text['menu.edit.trimCanvas'], icon: icon(Shrink), onSelect: menu.onTrimCanvas ?? noop },
    { label: text['menu.edit.centerContent'], icon: icon(AlignCenter), onSelect: menu.onCenterContent ?? noop },
  ];
}

function selectionItems(spot: CanvasMenuSpot): ContextMenuItem[] {
  const { text, shortcut, menu } = spot;
  return [
    { label: text['menu.edit.copy'], icon: icon(Copy), kbd: shortcut('edit.copy'), onSelect: menu.onCopy ?? noop },
    { label: text['menu.edit.cut'], icon: icon(Scissors), kbd: shortcut('edit.cut'), onSelect: menu.onCut ?? noop },
    {
      label: text['menu.edit.layerViaCopy'],
      icon: icon(CopyPlus),
      kbd: shortcut('edit.layerViaCopy'),
      onSelect: menu.onLayerViaCopy ?? noop,
    },
    {
      label: text['menu.edit.layerViaCut'],
      icon: icon(Layers),
      kbd: shortcut('edit.layerViaCut'),
      onSelect: menu.onLayerViaCut ?? noop,
    },
    {
      label: text['menu.edit.fill'],
      icon: icon(PaintBucket),
      kbd: shortcut('edit.fillSelection'),
      onSelect: menu.onFillSelection ?? noop,
    },
    { label: text['common.delete'], icon: icon(Trash2), onSelect: menu.onDeleteSelection ?? noop },
    separator,
    {
      label: text['menu.edit.trimLayerToSelection'],
      icon: icon(Scan),
      onSelect: menu.onTrimLayerToSelection ?? noop,
    },
    { label: text['menu.edit.cropToSelection'], icon: icon(Crop), onSelect: menu.onCropToSelection ?? noop },
    separator,
    {
      label: text['slice.createFromSelection'],
      icon: icon(SquareDashed),
      onSelect: menu.onCreateSliceFromSelection ?? noop,
    },
    {
      label: text['menu.edit.newBrush'],
      icon: icon(Brush),
      kbd: shortcut('edit.newBrush'),
      onSelect: menu.onNewBrushFromSelection ?? noop,
    },
    separator,
    ...pasteItems(spot),
    separator,
    {
      label: text['menu.select.invert'],
      icon: icon(SquareDashed),
      kbd: shortcut('edit.invertSelection'),
      onSelect: menu.onInvertSelection ?? noop,
    },
    { label: text['canvas.deselect'], onSelect: menu.onClearSelection ?? noop },
  ];
}

function underlayItems({ text, menu }: CanvasMenuSpot): ContextMenuItem[] {
  if (!menu.underlayMenu) return [];
  return [
    separator,
    {
      label: text['canvas.underlayShow'],
      checked: menu.underlayMenu.visible,
      onSelect: menu.onUnderlayToggle ?? noop,
    },
    { label: text['canvas.underlayAdjust'], onSelect: menu.onUnderlayAdjustStart ?? noop },
    { label: text['canvas.underlayToWindow'], onSelect: menu.onUnderlayToWindow ?? noop },
    { label: text['canvas.underlayRemove'], onSelect: menu.onUnderlayRemove ?? noop },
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
      { label: text[commitKey], icon: icon(Check), onSelect: menu.onCommitFloating ?? noop },
      { label: text['dialog.common.cancel'], onSelect: menu.onCancelFloating ?? noop },
    ];
  }
  if (spot.onSelection) return selectionItems(spot);
  return [
    ...pasteItems(spot),
    separator,
    ...canvasItems(spot),
    separator,
    { label: text['menu.view.pixelGrid'], checked: menu.showGrid ?? true, onSelect: menu.onToggleGrid ?? noop },
    { label: text['menu.view.onionSkin'], checked: menu.showOnion ?? false, onSelect: menu.onToggleOnion ?? noop },
    ...underlayItems(spot),
  ];
}

/** The menu of the stage around the canvas; empty while a canvas-resize draft is open. */
export function marginMenuItems(spot: Pick<CanvasMenuSpot, 'text' | 'shortcut' | 'menu'>): ContextMenuItem[] {
  if (spot.menu.canvasResizeOpen) return [];
  const full = { ...spot, floating: null, onSelection: false, rightButtonTaken: false, warpTool: false };
  return [...pasteItems(full), separator, ...canvasItems(full)];
}
