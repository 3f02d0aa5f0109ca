import { describe, expect, it, vi } from 'vitest';
import { dispatchTool } from './dispatchTool';

describe('a tool call', () => {
  it.each([
    ['ulo_describe', 'describe', { documentId: 'tab-2' }],
    ['ulo_read_style', 'readStyle', { documentId: 'tab-2', path: '/p' }],
    ['ulo_apply_op', 'applyOp', { op: { op: 'addLayer' }, documentId: 'tab-2' }],
    ['ulo_apply_ops', 'applyOps', { ops: [], documentId: 'tab-2' }],
    ['ulo_read_pixels', 'readPixels', 'all'],
    ['ulo_export_spritesheet', 'exportSpriteSheet', 'all'],
    ['ulo_set_reference', 'setReference', 'all'],
    ['ulo_undo', 'undo', { documentId: 'tab-2' }],
    ['ulo_redo', 'redo', { documentId: 'tab-2' }],
    ['ulo_open_document', 'openDocument', 'all'],
    ['ulo_save_document', 'saveDocument', 'all'],
    ['ulo_export_file', 'exportFile', 'all'],
  ])('%s runs %s and answers its value as text', (tool, method, params) => {
    const args = { documentId: 'tab-2', path: '/p', op: { op: 'addLayer' }, ops: [], png: null, extra: true };
    const run = vi.fn(() => ({ done: method }));
    expect(dispatchTool(tool, args, run)).toEqual({ content: [{ type: 'text', text: `{"done":"${method}"}` }] });
    expect(run).toHaveBeenCalledWith(method, params === 'all' ? args : params);
  });

  it('answers pictures as an image block followed by the rest as text', async () => {
    const shot = dispatchTool('ulo_screenshot', {}, () => ({ png: 'AAA', width: 8, height: 4, scale: 2, other: 1 }));
    expect(shot).toEqual({
      content: [
        { type: 'image', data: 'AAA', mimeType: 'image/png' },
        { type: 'text', text: '{"width":8,"height":4,"scale":2}' },
      ],
    });
    const reference = await dispatchTool('ulo_get_reference', {}, async () => ({ png: 'BBB', name: 'r', width: 2 }));
    expect(reference.content).toEqual([
      { type: 'image', data: 'BBB', mimeType: 'image/png' },
      { type: 'text', text: '{"name":"r","width":2}' },
    ]);
  });

  it('answers a text as it is, failures as errors, at once or later', async () => {
    expect(dispatchTool('ulo_read_style', {}, () => 'plain')).toEqual({ content: [{ type: 'text', text: 'plain' }] });
    expect(dispatchTool('ulo_undo', {}, () => {
      throw new Error('nothing here');
    })).toEqual({ content: [{ type: 'text', text: 'Error: nothing here' }], isError: true });
    expect(await dispatchTool('ulo_describe', {}, () => Promise.reject('shell text'))).toEqual({
      content: [{ type: 'text', text: 'Error: shell text' }],
      isError: true,
    });
  });

  it('refuses a name that is no tool before anything runs, and reads odd arguments as none', () => {
    const run = vi.fn();
    expect(() => dispatchTool('ulo_nope', {}, run)).toThrow('unknown tool: ulo_nope');
    expect(() => dispatchTool('toString', {}, run)).toThrow('unknown tool: toString');
    expect(run).not.toHaveBeenCalled();
    dispatchTool('ulo_read_pixels', 'text', run);
    expect(run).toHaveBeenCalledWith('readPixels', {});
  });

  it('refuses arguments that break the schema before anything runs, naming the argument', () => {
    const run = vi.fn();
    expect(dispatchTool('ulo_apply_ops', {}, run)).toEqual({
      content: [{ type: 'text', text: 'Error: invalid argument `ops` of ulo_apply_ops: it is required (an array of objects)' }],
      isError: true,
    });
    expect(dispatchTool('ulo_read_pixels', { format: 'rgb' }, run)).toMatchObject({ isError: true });
    expect(run).not.toHaveBeenCalled();
  });
});
