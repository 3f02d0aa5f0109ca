import { useEffect } from 'react';
import type { EditorApi } from '../editor/editorApi';
import type { SettingsApi } from '../editor/settingsContext';
import type { UserKeymap } from '../editor/userKeymap';
import type { UiTextTable } from '../resources/uiTextCatalog';
import { shell } from '../shell';
import { isMacPlatform } from '../editor/macPlatform';
import { onionSkinFrames } from './onionSkinFrames';
import { exposeToTests } from './testHook';
import { copySelectedText, pasteClipboardText, selectAllText } from '../chrome/textClipboard';
import type { AppViewControl } from './useAppView';
import { useGlobalKeys } from './useGlobalKeys';
import { useKeymap } from './useKeymap';
import { useMenuCommands, type MenuCommands, type MenuCommandsInput } from './useMenuCommands';
import { useNativeMenuSync } from './useNativeMenuSync';
import { usePlayback, type Playback } from './usePlayback';
import { useSpringTools, type SpringTools } from './useSpringTools';
import { useStageWheel } from './useStageWheel';

/** What the menus take (their pixel size and settings come from the view and the settings here), and the keys' own. */
export interface KeyboardAndMenusInput extends Omit<MenuCommandsInput, 'pixelSize' | 'settings'> {
  appView: AppViewControl;
  settingsApi: Pick<SettingsApi, 'settings' | 'setSetting'>;
  text: UiTextTable;
  /** A modal dialog is open: keys, spring tools and the stage's input are off. */
  modalOpen: boolean;
  isoEnabled: boolean;
  /** Moves the active frame one place left or right. */
  moveActiveFrame: (delta: -1 | 1) => void;
  /** Picks a colour anywhere on the screen, or says why the window cannot. */
  screenEyedropper: () => void;
  /** Leaves the innermost entered part; false at the root document. */
  leavePart?: () => boolean;
}

export interface KeyboardAndMenus {
  keymap: UserKeymap;
  menu: MenuCommands;
  /** The application's own menu bar is in place: the window draws none. */
  nativeMenu: boolean;
  isMac: boolean;
  playback: Playback;
  springs: SpringTools;
  onionPrev: (() => readonly Uint8Array[]) | null;
  onionNext: (() => readonly Uint8Array[]) | null;
}

/**
 * The window's keyboard and menus over its editor, tabs, flows and view: the keymap, the menu
 * commands with the native menu kept in step, the global shortcuts, the tool keys and space bar,
 * wheel zoom, and playback with the onion skin it hides.
 */
export function useKeyboardAndMenus(input: KeyboardAndMenusInput): KeyboardAndMenus {
  const { editor, appView, zoom, toggles, settingsApi, text, modalOpen, isoEnabled, switchTool, screenEyedropper, actions, celRange } = input;
  const { settings } = settingsApi;
  const keymap = useKeymap();
  const pixelSize = appView.view.pixelSize;

  const menu = useMenuCommands({ ...input, pixelSize, settings: settingsApi });
  const nativeMenu = useNativeMenuSync({ handlers: menu.handlers, state: menu.state, keymap, text });
  const playback = usePlayback(editor, appView);
  useEffect(() => exposeToTests('playback', playback), [playback]);

  useGlobalKeys({
    keymap,
    editor,
    handlers: menu.handlers,
    blocked: modalOpen,
    insideShell: shell().kind !== 'browser',
    undoToggleMode: settings['undo.toggleMode'],
    copyFieldText: (cut) => void copySelectedText(cut),
    pasteFieldText: () => void pasteClipboardText(),
    selectFieldText: selectAllText,
    togglePlay: playback.toggle,
    stepFrame: playback.stepFrame,
    zoomToLevel: (size) => zoom.zoomTo(size, undefined, undefined, 'view'),
    mergeLayers: () => mergeActive(editor),
    screenEyedropper,
    switchTool,
    moveActiveFrame: input.moveActiveFrame,
    celRange,
    clearCels: actions.clearCels,
    deleteSelection: actions.deleteSelection,
    leavePart: input.leavePart,
  });

  const springs = useSpringTools({
    matches: keymap.matches,
    enabled: !modalOpen,
    currentTool: editor.currentTool,
    setToolDirect: (tool) => editor.setCurrentTool(tool),
    switchTool,
    commitTap: () => editor.commitFloating(),
    toolAvailable: (tool) => tool !== 'isoShape' || isoEnabled,
  });

  useStageWheel({
    scrollHostRef: appView.scrollHostRef,
    pixelSize,
    zoomTo: zoom.zoomTo,
    wheel: settings['zoom.wheel'],
    zoomCenter: settings['zoom.center'],
  });

  const onionShown = toggles.showOnion && !playback.playing;
  const onion = onionShown
    ? onionSkinFrames(
        editor.frames.map((frame) => frame.id),
        editor.activeFrameId,
        settings['onion.before'],
        settings['onion.after'],
      )
    : { previous: [], next: [] };
  const provider = (ids: readonly string[]) => (ids.length === 0 ? null : () => ids.map((id) => editor.frameComposite(id)));

  return {
    keymap,
    menu,
    nativeMenu,
    isMac: isMacPlatform(),
    playback,
    springs,
    onionPrev: provider(onion.previous),
    onionNext: provider(onion.next),
  };
}

/**
 * Merges as the layer key does: the selected layers when there are several, else an active group
 * into one layer, else the active layer into the one just below it among its siblings.
 */
function mergeActive(editor: EditorApi): void {
  const selected = editor.selectedLayerIds;
  if (selected.length >= 2) return editor.mergeLayers(selected);
  const active = editor.layers.find((layer) => layer.id === editor.activeLayerId);
  if (!active) return;
  if (active.kind === 'group') return editor.mergeLayers([active.id]);
  const siblings = editor.layers.filter((layer) => layer.parentId === active.parentId);
  const below = siblings[siblings.indexOf(active) - 1];
  if (below) editor.mergeLayers([below.id, active.id]);
}
