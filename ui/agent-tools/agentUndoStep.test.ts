import { describe, expect, it } from 'vitest';
import { framesDocument } from '../io/exportFixtures';
import { agentWindow } from './agentToolFixtures';
import { agentEditUndoable } from './agentUndoStep';

const red = '#c81e28';
const draw = (x: number) => ({ op: 'drawPixels', layerId: 'paint', pixels: [{ x, y: 0, color: red }] });

type Window = ReturnType<typeof agentWindow>;

describe('whether one undo takes back the agent’s latest edit', () => {
  it.each<[string, boolean, (window: Window) => unknown]>([
    ['an op that drew', true, ({ run }) => run('applyOp', { op: draw(0) })],
    ['a list that drew', true, ({ run }) => run('applyOps', { ops: [draw(0), draw(1)] })],
    ['an op that changed nothing after one that drew', false, ({ run }) => (run('applyOp', { op: draw(0) }), run('applyOp', { op: draw(0) }))],
    ['a list that changed nothing', false, ({ run }) => (run('applyOps', { ops: [draw(0)] }), run('applyOps', { ops: [draw(0)] }))],
    ['a layer moved to where it is', false, ({ run }) => (run('applyOp', { op: draw(0) }), run('applyOp', { op: { op: 'moveLayer', layerId: 'paint', to: 0 } }))],
    ['an outline set to the one the layer has', false, ({ run }) => {
      run('applyOp', { op: { op: 'setLayerOutline', layerId: 'paint', outline: { width: 2 } } });
      run('applyOp', { op: { op: 'setLayerOutline', layerId: 'paint', outline: { width: 2, place: 'outside' } } });
    }],
    ['an edit that only renamed a layer', false, ({ run }) => run('applyOp', { op: { op: 'renameLayer', layerId: 'paint', name: 'ink' } })],
    ['a refused op after one that drew', false, ({ run }) => {
      run('applyOp', { op: draw(0) });
      expect(() => run('applyOp', { op: { op: 'drawPixels', layerId: 'nope', pixels: [] } })).toThrow();
    }],
    ['the user’s undo of the agent’s edit', false, ({ run, editor }) => (run('applyOp', { op: draw(0) }), editor.undo())],
    ['the user’s own edit after the agent’s', false, ({ run, editor }) => (run('applyOp', { op: draw(0) }), editor.runOp(draw(2)))],
    ['no agent edit at all', false, ({ editor }) => editor.runOp(draw(2))],
  ])('after %s: %s', (_case, undoable, act) => {
    const window = agentWindow(framesDocument(2));
    act(window);
    expect(agentEditUndoable(window.history)).toBe(undoable);
  });
});
