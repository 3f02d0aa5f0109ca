import type { KeyPress } from '../editor/accelerator';
import type { EditorApi } from '../editor/editorApi';
import type { FrameStep } from '../editor/playbackSteps';
import type { UserKeymap } from '../editor/userKeymap';
import { zoomLevels } from '../editor/zoomSteps';
import { zoomLevelCommands } from '../editor/keymapTable';
import type { MenuHandlers } from './menuModel';
import { isTextField } from './textFieldTarget';
import type { CelSpan } from './useEditingActions';

/** The parts of a key event the window's key handling reads and acts on. */
export interface GlobalKeyEvent extends KeyPress {
  target: EventTarget | null;
  preventDefault(): void;
}

/** The editor actions the keys run directly. */
export type KeyEditor = Pick<
  EditorApi,
  | 'currentTool'
  | 'floating'
  | 'selection'
  | 'selectedSliceId'
  | 'frames'
  | 'brushes'
  | 'activeLayerId'
  | 'layerFromSelection'
  | 'duplicateLayer'
  | 'commitFloating'
  | 'cancelFloating'
  | 'beginMove'
  | 'nudgeFloating'
  | 'deleteSelection'
  | 'runOp'
  | 'swapColors'
  | 'toggleSymmetry'
  | 'toggleLayerAlphaLocked'
  | 'toggleLayerClipped'
  | 'addLayer'
  | 'setToolBrush'
  | 'disarmMoveTarget'
  | 'clearSelection'
  | 'setCurrentTool'
>;

export interface GlobalKeyContext {
  keymap: Pick<UserKeymap, 'matches'>;
  editor: KeyEditor;
  /** The menu commands; a missing one is a feature the window does not have yet. */
  handlers: Partial<MenuHandlers>;
  /** A modal dialog, a canvas-resize or a frame-order session is open: they take the keys themselves. */
  blocked: boolean;
  /** Running inside the application, where copy and paste in text fields go through the shell. */
  insideShell: boolean;
  undoToggleMode: boolean;
  copyFieldText: (cut: boolean) => void;
  pasteFieldText: () => void;
  selectFieldText: (field: Element | null) => void;
  togglePlay: () => void;
  stepFrame: (which: FrameStep) => void;
  /** Moves the active frame one place left or right in the timeline. */
  moveActiveFrame?: (delta: -1 | 1) => void;
  /** The cels chosen in the timeline, or null. */
  celRange?: () => CelSpan | null;
  /** Clears cels as the timeline's menu does, saying so when they were empty. */
  clearCels?: (cels: CelSpan) => void;
  /** Deletes the selected pixels, saying so when nothing was erased; the editor's own delete when absent. */
  deleteSelection?: () => void;
  /** Zooms to a pixel size around the middle of the view. */
  zoomToLevel: (pixelSize: number) => void;
  mergeLayers: () => void;
  screenEyedropper?: () => void;
  /** Chooses a tool, closing what the old one left open. */
  switchTool: (tool: string) => void;
}

/** Controls where Enter or Space already means something of their own. */
function insideControl(target: EventTarget | null): boolean {
  if (typeof Element === 'undefined' || !(target instanceof Element)) return false;
  return target.closest('button, a, select, summary, [role="menuitem"], [role="button"], [role="option"]') !== null;
}

const selectionTools: ReadonlySet<string> = new Set(['move', 'select-rect', 'select-lasso', 'select-wand']);

const arrowSteps: ReadonlyMap<string, [number, number]> = new Map([
  ['ArrowLeft', [-1, 0]],
  ['ArrowRight', [1, 0]],
  ['ArrowUp', [0, -1]],
  ['ArrowDown', [0, 1]],
]);

const frameKeys: readonly [string, FrameStep][] = [
  ['timeline.prevFrame', 'prev'],
  ['timeline.nextFrame', 'next'],
  ['timeline.firstFrame', 'first'],
  ['timeline.lastFrame', 'last'],
];

/**
 * The window's answer to a key: the keymap's commands tested in a fixed order, the first that
 * applies handling the key. In a text field only the document-wide commands (settings, undo,
 * redo, save, open, tabs, exports, zoom) act, and copy, paste and select-all work on the field.
 * Keys that match nothing are left alone.
 */
export function dispatchGlobalKey(event: GlobalKeyEvent, context: GlobalKeyContext): void {
  if (context.blocked) return;
  const { keymap, editor, handlers } = context;
  const is = (command: string) => keymap.matches(event, command);
  const inField = isTextField(event.target);
  const run = (action: (() => void) | undefined) => {
    event.preventDefault();
    action?.();
  };

  if (is('app.settings')) return run(handlers.onOpenSettings);
  const plainStepBack = (event.metaKey || event.ctrlKey) && event.altKey && !event.shiftKey && event.key.toLowerCase() === 'z';
  if (context.undoToggleMode && plainStepBack) return run(handlers.onStepBackward);
  if (is('edit.undo')) return run(handlers.onUndo);
  if (is('edit.redo')) return run(handlers.onRedo);
  if (is('file.saveAs')) return run(handlers.onSaveAs);
  if (is('file.exportSpriteSheet')) return run(handlers.onExportSpriteSheet);
  if (is('file.exportRecipe')) return run(handlers.onExportRecipe);
  if (is('file.repeatExport')) return run(handlers.onRepeatExport);
  if (is('file.save')) return run(handlers.onSave);
  if (is('file.open')) return run(handlers.onOpen);
  if (is('file.newTab')) return run(handlers.onNewTab);
  if (is('file.closeTab')) return run(handlers.onCloseTab);

  for (const [command, cut] of [
    ['edit.copy', false],
    ['edit.cut', true],
  ] as const) {
    if (!is(command)) continue;
    if (inField) return context.insideShell ? run(() => context.copyFieldText(cut)) : undefined;
    return run(cut ? handlers.onCut : handlers.onCopy);
  }
  if (is('edit.paste')) {
    if (inField) return context.insideShell ? run(context.pasteFieldText) : undefined;
    return run(handlers.onPaste);
  }
  if (is('edit.pasteImage')) return inField ? undefined : run(handlers.onPasteImage);
  if (is('edit.layerViaCut')) return inField ? undefined : run(handlers.onLayerViaCut);
  if (is('edit.layerViaCopy')) {
    if (inField) return;
    const hasSelection = (editor.selection?.size ?? 0) > 0;
    return run(() => (hasSelection ? editor.layerFromSelection('copy') : editor.duplicateLayer(editor.activeLayerId)));
  }
  if (is('edit.newBrush')) return inField ? undefined : run(handlers.onNewBrush);
  if (is('edit.selectAll')) {
    if (inField) return context.insideShell ? run(() => context.selectFieldText(event.target as Element)) : undefined;
    return run(handlers.onSelectAll);
  }
  if (is('edit.deselect')) return inField ? undefined : run(handlers.onDeselect);
  if (is('edit.invertSelection')) return inField ? undefined : run(handlers.onInvertSelection);

  if (is('view.zoomIn')) return run(handlers.onZoomIn);
  if (is('view.zoomOut')) return run(handlers.onZoomOut);
  if (is('view.fit')) return run(handlers.onZoomFit);
  if (is('view.actualSize')) return run(handlers.onZoomActualSize);

  if (inField) return;
  dispatchCanvasKey(event, context, is, run);
}

/** The keys that act on the canvas and the timeline, never while typing in a field. */
function dispatchCanvasKey(
  event: GlobalKeyEvent,
  context: GlobalKeyContext,
  is: (command: string) => boolean,
  run: (action: (() => void) | undefined) => void,
): void {
  const { editor, handlers } = context;
  const tool = editor.currentTool;
  const floating = editor.floating !== null;
  const selectionNotEmpty = (editor.selection?.size ?? 0) > 0;

  if (is('view.focusMode')) return run(handlers.onToggleFocusMode);
  if (event.key === 'Enter' && floating) return editor.commitFloating();
  if (is('timeline.togglePlay')) {
    if (editor.frames.length > 1 && !insideControl(event.target)) run(context.togglePlay);
    return;
  }
  if (is('view.baseGrid')) return run(handlers.onToggleBaseGrid);
  if (is('view.pixelGrid')) return run(handlers.onToggleGrid);
  if (is('edit.flipH')) return run(handlers.onFlipHorizontal);
  if (is('edit.flipV')) return run(handlers.onFlipVertical);
  if (is('layer.new')) return run(() => editor.addLayer());
  if (is('timeline.moveFrameLeft')) return run(() => context.moveActiveFrame?.(-1));
  if (is('timeline.moveFrameRight')) return run(() => context.moveActiveFrame?.(1));

  const arrow = arrowSteps.get(event.key);
  if (arrow && (floating || (selectionNotEmpty && selectionTools.has(tool)))) {
    const step = event.shiftKey ? 8 : 1;
    return run(() => {
      if (!floating) editor.beginMove(0, 0, false, tool === 'move' ? undefined : false);
      editor.nudgeFloating(arrow[0] * step, arrow[1] * step);
    });
  }
  for (const [command, which] of frameKeys) if (is(command)) return run(() => context.stepFrame(which));

  if (is('edit.deleteSelection')) {
    const slice = editor.selectedSliceId;
    const cels = !selectionNotEmpty && !floating ? (context.celRange?.() ?? null) : null;
    return run(() => {
      if (tool === 'slice' && slice !== null) void editor.runOp({ op: 'deleteSlice', sliceId: slice });
      else if (cels && context.clearCels) context.clearCels(cels);
      else if (context.deleteSelection) context.deleteSelection();
      else editor.deleteSelection();
    });
  }
  if (is('edit.fillSelection')) return run(handlers.onFillSelection);
  if (is('edit.fillSelectionBg')) return run(handlers.onFillSelectionBg);
  if (is('tool.screenEyedropper')) return run(context.screenEyedropper);
  if (is('symmetry.toggle')) return run(() => editor.toggleSymmetry());
  if (is('color.swap')) return run(() => editor.swapColors());
  if (is('layer.alphaLock')) return run(() => editor.toggleLayerAlphaLocked(editor.activeLayerId));
  if (is('layer.clip')) return run(() => editor.toggleLayerClipped(editor.activeLayerId));
  if (is('layer.merge')) return run(context.mergeLayers);

  const level = zoomLevelCommands.findIndex((command) => is(command));
  if (level >= 0) return run(() => context.zoomToLevel(zoomLevels[level]));

  const brushTool = tool === 'pen' || tool === 'eraser' ? tool : null;
  const grow = is('brush.sizeUp') ? 1 : is('brush.sizeDown') ? -1 : 0;
  if (grow !== 0 && brushTool) {
    const brush = editor.brushes[brushTool];
    return run(() => {
      if (brush.kind !== 'custom') editor.setToolBrush(brushTool, { size: brush.size + grow });
    });
  }

  if (event.key === 'Escape') dispatchEscape(event, context);
}

/** Escape backs out of the innermost thing under way: floating pixels, the text tool, a selection. */
function dispatchEscape(event: GlobalKeyEvent, context: GlobalKeyContext): void {
  const { editor } = context;
  const tool = editor.currentTool;
  if (editor.floating !== null) {
    event.preventDefault();
    editor.cancelFloating();
  } else if (tool === 'text') {
    event.preventDefault();
    context.switchTool('pen');
  } else if (tool === 'move' || (editor.selection?.size ?? 0) > 0) {
    event.preventDefault();
    if (tool === 'move') editor.disarmMoveTarget();
    editor.clearSelection();
  } else if (tool !== 'pen') {
    context.switchTool('pen');
  }
}
