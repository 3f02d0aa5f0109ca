import { describe, expect, it, vi } from 'vitest';
import { EditorApi } from '../editor/editorApi';
import { resolveKeymap } from '../editor/resolveKeymap';
import { userKeymap } from '../editor/userKeymap';
import { dispatchGlobalKey, type GlobalKeyContext, type GlobalKeyEvent } from './globalKeyDispatch';
import type { MenuHandlerName } from './menuModel';

interface Press {
  ctrl?: boolean;
  shift?: boolean;
  alt?: boolean;
  target?: EventTarget | null;
}

function keyEvent(key: string, held: Press = {}): GlobalKeyEvent & { prevented: boolean } {
  const event = {
    key,
    ctrlKey: !!held.ctrl,
    metaKey: false,
    shiftKey: !!held.shift,
    altKey: !!held.alt,
    target: held.target ?? null,
    prevented: false,
    preventDefault: () => {
      event.prevented = true;
    },
  };
  return event;
}

/** A window around a real editor; every menu command and root action only records its name. */
function bench(patch: Partial<GlobalKeyContext> = {}) {
  const editor = new EditorApi({ width: 8, height: 8, toolStorage: null });
  const called: string[] = [];
  const record = (name: string) => () => void called.push(name);
  const handlerNames: MenuHandlerName[] = ['onOpenSettings', 'onUndo', 'onRedo', 'onStepBackward', 'onSave', 'onSaveAs', 'onCopy', 'onPaste', 'onSelectAll', 'onZoomIn', 'onToggleFocusMode', 'onToggleGrid', 'onDeselect'];
  const context: GlobalKeyContext = {
    keymap: userKeymap(resolveKeymap(new Map()), 'other'),
    editor,
    handlers: Object.fromEntries(handlerNames.map((name) => [name, record(name)])),
    blocked: false,
    insideShell: true,
    undoToggleMode: false,
    copyFieldText: (cut) => called.push(cut ? 'cutFieldText' : 'copyFieldText'),
    pasteFieldText: record('pasteFieldText'),
    selectFieldText: record('selectFieldText'),
    togglePlay: record('togglePlay'),
    stepFrame: (which) => called.push(`step ${which}`),
    zoomToLevel: (size) => called.push(`zoom ${size}`),
    mergeLayers: record('merge'),
    switchTool: (tool) => {
      called.push(`tool ${tool}`);
      editor.setCurrentTool(tool);
    },
    ...patch,
  };
  const press = (key: string, held: Press = {}) => {
    const event = keyEvent(key, held);
    dispatchGlobalKey(event, context);
    return event.prevented;
  };
  return { editor, called, press, context };
}

/** An element the dispatcher takes for a text field. */
class FakeField {
  tagName = 'INPUT';
  isContentEditable = false;
}
vi.stubGlobal('HTMLElement', FakeField);
vi.stubGlobal('Element', FakeField);
const field = new FakeField() as unknown as EventTarget;

describe('the window keys', () => {
  it.each<[string, string, Press, string[], boolean]>([
    ['Ctrl+Z undoes', 'z', { ctrl: true }, ['onUndo'], true],
    ['Ctrl+Shift+Z redoes', 'Z', { ctrl: true, shift: true }, ['onRedo'], true],
    ['Ctrl+, opens the settings', ',', { ctrl: true }, ['onOpenSettings'], true],
    ['Ctrl+S saves', 's', { ctrl: true }, ['onSave'], true],
    ['Ctrl+Shift+S saves as', 'S', { ctrl: true, shift: true }, ['onSaveAs'], true],
    ['Ctrl+C copies pixels', 'c', { ctrl: true }, ['onCopy'], true],
    ['Ctrl+A selects all', 'a', { ctrl: true }, ['onSelectAll'], true],
    ['Ctrl+= zooms in', '=', { ctrl: true }, ['onZoomIn'], true],
    ['Tab is focus mode', 'Tab', {}, ['onToggleFocusMode'], true],
    ['Ctrl+" is the pixel grid', '"', { ctrl: true, shift: true }, ['onToggleGrid'], true],
    ['3 zooms to 400 %', '3', {}, ['zoom 4'], true],
    ['ArrowRight steps a frame', 'ArrowRight', {}, ['step next'], true],
    ['Home goes to the first frame', 'Home', {}, ['step first'], true],
    ['Ctrl+E merges', 'e', { ctrl: true }, ['merge'], true],
    ['Enter on a single frame does nothing', 'Enter', {}, [], false],
    ['an unbound key does nothing', 'q', { ctrl: true }, [], false],
  ])('%s', (_name, key, held, calls, prevented) => {
    const { called, press } = bench();
    expect(press(key, held)).toBe(prevented);
    expect(called).toEqual(calls);
  });

  it('in a text field only the document-wide keys act, and copy, paste and select-all work on the field', () => {
    const { called, press, editor } = bench();
    const typing = { target: field };
    expect(press('x', typing)).toBe(false);
    expect(press('3', typing)).toBe(false);
    expect(press('Tab', typing)).toBe(false);
    expect(editor.currentColor).toBe(new EditorApi({ toolStorage: null }).currentColor);
    press('=', { ctrl: true, ...typing });
    press('z', { ctrl: true, ...typing });
    press('s', { ctrl: true, ...typing });
    press('c', { ctrl: true, ...typing });
    press('x', { ctrl: true, ...typing });
    press('v', { ctrl: true, ...typing });
    press('a', { ctrl: true, ...typing });
    press('d', { ctrl: true, ...typing });
    expect(called).toEqual(['onZoomIn', 'onUndo', 'onSave', 'copyFieldText', 'cutFieldText', 'pasteFieldText', 'selectFieldText']);
  });

  it('outside the application, copy and paste in a text field are left to the browser', () => {
    const { called, press } = bench({ insideShell: false });
    expect(press('c', { ctrl: true, target: field })).toBe(false);
    expect(press('v', { ctrl: true, target: field })).toBe(false);
    expect(called).toEqual([]);
  });

  it('does nothing at all while a dialog or a session that takes the keys is open', () => {
    const { called, press } = bench({ blocked: true });
    expect(press('z', { ctrl: true })).toBe(false);
    expect(called).toEqual([]);
  });

  it('in undo toggle mode Ctrl+Alt+Z steps back, but not with Shift', () => {
    const { called, press } = bench({ undoToggleMode: true });
    press('z', { ctrl: true, alt: true });
    press('Z', { ctrl: true, alt: true, shift: true });
    press('z', { ctrl: true });
    expect(called).toEqual(['onStepBackward', 'onUndo']);
  });

  it('X swaps the colours and Y turns symmetry on', () => {
    const { press, editor } = bench();
    editor.setCurrentColor('#ff0000');
    editor.setBackgroundColor('#0000ff');
    press('x');
    expect(editor.currentColor).toBe('#0000ff');
    press('y');
    expect(editor.symmetry).not.toBeNull();
  });

  it('arrows nudge a selection with the move tool, 8 px with Shift, but not with the pen', () => {
    const { press, editor, called } = bench();
    editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 1, y: 1, color: '#ff0000' }] });
    editor.setSelection(new Set(['1,1']));
    expect(press('ArrowRight')).toBe(true);
    expect(editor.floating).toBeNull();
    expect(called).toEqual(['step next']);
    editor.setCurrentTool('move');
    press('ArrowRight');
    press('ArrowDown', { shift: true });
    expect(editor.floating).toMatchObject({ x: 2, y: 9 });
  });

  it('the brush keys resize the pen within its limits', () => {
    const { press, editor } = bench();
    press('+', { shift: true });
    press('+', { shift: true });
    expect(editor.brushes.pen).toMatchObject({ size: 3 });
    for (let i = 0; i < 5; i++) press('-');
    expect(editor.brushes.pen).toMatchObject({ size: 1 });
  });

  it('Escape backs out: floating pixels, then the selection, then any tool to the pen', () => {
    const { press, editor, called } = bench();
    editor.runOp({ op: 'drawPixels', layerId: editor.activeLayerId, pixels: [{ x: 1, y: 1, color: '#ff0000' }] });
    editor.setSelection(new Set(['1,1']));
    editor.setCurrentTool('move');
    press('ArrowLeft');
    expect(editor.floating).not.toBeNull();
    expect(press('Escape')).toBe(true);
    expect(editor.floating).toBeNull();
    expect(press('Escape')).toBe(true);
    expect(editor.selection?.size ?? 0).toBe(0);
    editor.setCurrentTool('eyedropper');
    expect(press('Escape')).toBe(false);
    expect(editor.currentTool).toBe('pen');
    expect(called).toEqual(['tool pen']);
    expect(press('Escape')).toBe(false);
  });

  it('Delete clears the timeline\'s chosen cels when nothing is selected on the canvas, else the selected pixels', () => {
    const cels = { layerIds: ['layer-a'], frameIds: ['frame-1', 'frame-2'] };
    const { press, editor, called } = bench({
      celRange: () => cels,
      clearCels: (range) => called.push(`clear ${range.frameIds.join(',')}`),
      deleteSelection: () => called.push('delete pixels'),
    });
    expect(press('Delete')).toBe(true);
    editor.setSelection(new Set(['1,1']));
    press('Backspace');
    expect(called).toEqual(['clear frame-1,frame-2', 'delete pixels']);
  });
});
