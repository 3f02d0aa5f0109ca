import { afterEach, describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { frame, layer, part, placing } from '../core/document/documentFixtures';
import { History } from '../core/document/history';
import { ClipEditor } from '../editor/clipEditor';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { framesDocument } from '../io/exportFixtures';
import { fastPngRgba } from '../io/independentImageReaders';
import { decodeForgivingBase64 } from '../core/document/base64Bytes';
import { agentWindow, openInBackground } from './agentToolFixtures';
import { saveBaseline } from './saveBaselines';
import { toolOfMethod } from './dispatchTool';
import { toolDefinitions } from './toolDefinitions';
import type { ToolResult } from './toolResult';

/** A 4 × 3 document, one layer "paint" over frames f1 and f2; slot 1 is #c81e28, slot 2 #14b43c. */
function window4x3() {
  return agentWindow(framesDocument(2));
}

const red = '#c81e28';
/** The document's file text without the agent counter, which no rollback takes back. */
const fileText = (history: History) => JSON.stringify({ ...toDocumentFile(history.doc), agent: undefined });

afterEach(() => {
  vi.restoreAllMocks();
});

describe('edits through the bridge', () => {
  it('applies one op as one undo step, counts it and repaints the editor', () => {
    const { run, history, editor } = window4x3();
    const baseline = history.revision;
    const result = run('applyOp', { op: { op: 'drawPixels', layerId: 'paint', pixels: [{ x: 0, y: 0, color: red }, { x: 3, y: 2, color: red }] } });
    expect(result).toEqual({ ok: true, changed: 2 });
    expect(history.doc.agent?.ops).toBe(1);
    expect(saveBaseline(history)).toBe(baseline);
    expect(editor.compositePixels[0]).not.toBeUndefined();
    expect(run('undo')).toEqual({ undone: true });
    expect(run('undo')).toEqual({ undone: false });
    expect(run('redo')).toEqual({ redone: true });
    // The baseline stays where the agent's first change found the document.
    expect(saveBaseline(history)).toBe(baseline);
  });

  it('refuses colours outside the palette unless the op names a policy', () => {
    const { run, history } = window4x3();
    const op = { op: 'drawPixels', layerId: 'paint', pixels: [{ x: 1, y: 1, color: '#123456' }] };
    expect(() => run('applyOp', { op })).toThrow('color #123456 is not in the palette (palette policy: reject)');
    expect(history.doc.agent).toBeUndefined();
    expect(run('applyOp', { op: { ...op, palette: 'add' } })).toEqual({ ok: true, changed: 1 });
    expect(history.doc.palette.colors).toHaveLength(6);
  });

  it('rolls a failing list back whole, names the failing op and counts the ops that ran', () => {
    const { run, history } = window4x3();
    const before = fileText(history);
    const revision = history.revision;
    const ops = [
      { op: 'addLayer', name: 'ink' },
      { op: 'drawPixels', layerId: 'paint', pixels: [{ x: 0, y: 0, color: red }] },
      { op: 'drawPixels', layerId: 'nope', pixels: [] },
    ];
    expect(() => run('applyOps', { ops })).toThrow('op[2] failed: unknown layer: nope (transaction rolled back)');
    expect(fileText(history)).toBe(before);
    expect(history.revision).toBe(revision);
    expect(history.doc.agent?.ops).toBe(2);

    const done = run('applyOps', { ops: ops.slice(0, 2) }) as { results: { layerId?: string }[] };
    expect(done.results[0].layerId).toMatch(/^layer/);
    expect(run('undo')).toEqual({ undone: true });
    expect(history.doc.layers.map((layer) => layer.id)).toEqual(['paint']);
    expect(() => run('applyOps', { ops: 'x' })).toThrow('invalid argument `ops` of ulo_apply_ops: expected an array of objects, got "x"');
    expect(() => run('applyOps', { ops: [null] })).toThrow('invalid argument `ops[0]` of ulo_apply_ops: expected an object, got null');
  });

  it('aims at a background tab by documentId and keeps the live selection to the active one', async () => {
    const window = window4x3();
    const background = new History(framesDocument(1));
    const id = openInBackground(window, background);
    const masked = { op: 'fill', layerId: 'paint', x: 0, y: 0, color: red, mask: { selection: true } };
    expect(() => window.run('applyOp', { documentId: id, op: masked })).toThrow(
      /^mask:\{selection:true\} targets the GUI selection, which belongs to the ACTIVE document/,
    );
    expect(() => window.run('applyOp', { op: masked })).toThrow('mask:{selection:true} but the user has no active selection in the GUI');
    window.editor.selectAll();
    expect(window.run('applyOp', { op: masked })).toMatchObject({ ok: true });

    window.run('applyOp', { documentId: id, op: { op: 'clearLayer', layerId: 'paint' } });
    expect(background.doc.agent?.ops).toBe(1);
    expect(window.history.doc.agent?.ops).toBe(1);
    await expect(window.run('describe', { documentId: 'tab-99' })).rejects.toThrow(
      'unknown documentId: tab-99 (see ulo_describe.tabs for open documents)',
    );
  });

  it('lands an edit without documentId in the part the user entered, and one with the tab\'s id in its root document', () => {
    const document = framesDocument(2);
    document.clips.push({ ...part('clip-P', [layer('inner')]), frames: [frame('pf1')] });
    document.layers.push(placing('use', 'clip-P'));
    const window = agentWindow(document);
    window.editor.attachEditor(new ClipEditor(window.history, 'clip-P'), null);
    const dot = (layerId: string) => ({ op: 'drawPixels', layerId, pixels: [{ x: 0, y: 0, color: red }] });

    expect(window.run('applyOp', { op: dot('inner') })).toMatchObject({ ok: true });
    expect(window.history.doc.clips[0].cels.get(celKey('inner', 'pf1'))?.pixels[0]).toBe(1);
    expect(() => window.run('applyOp', { op: dot('paint') })).toThrow(/unknown layer: paint/);
    expect(window.run('applyOp', { documentId: window.tabs.activeTabId, op: dot('paint') })).toMatchObject({ ok: true });

    window.history.undo();
    window.history.undo();
    expect(window.history.doc.clips[0].cels.get(celKey('inner', 'pf1'))?.pixels[0] ?? 0).toBe(0);
  });

  it('fills in a saved pattern brush and refuses an unknown one', () => {
    const { run } = window4x3();
    const stroke = { op: 'drawStroke', layerId: 'paint', points: [{ x: 0, y: 0 }], brush: { kind: 'pattern', brushId: 'b9' } };
    expect(() => run('applyOp', { op: stroke })).toThrow('unknown brushId: b9 (see describe.brushes for the library)');
  });

  it('finishes the user\'s open stroke before any request', () => {
    const { run, editor, context } = window4x3();
    const finish = vi.spyOn(context, 'finishOpenStroke');
    run('describe');
    expect(finish).toHaveBeenCalledTimes(1);
    expect(editor.canUndo).toBe(false);
    expect(() => run('nope')).toThrow('unknown method: nope');
  });
});

describe('reading', () => {
  it('reads exact pixels and refuses unknown ids', () => {
    const { run } = window4x3();
    const readout = run('readPixels', { format: 'hex', frameId: 'f2' }) as { pixels: string[][] };
    expect(readout.pixels[0][0]).toBe('#14b43c');
    expect(() => run('readPixels', { layerId: 'x' })).toThrow('unknown layer: x');
  });

  it.each([
    [32, 16, 1024, 512],
    [undefined, 8, 512, 256],
    [3, 3, 192, 96],
  ])('a 64 × 32 screenshot asked at scale %s is taken at %s', (scale, taken, width, height) => {
    const { run } = agentWindow(framesDocument(1, 64, 32));
    const shot = run('screenshot', { scale }) as { png: string; width: number; height: number; scale: number };
    expect([shot.scale, shot.width, shot.height]).toEqual([taken, width, height]);
    const decoded = fastPngRgba(decodeForgivingBase64(shot.png)!);
    expect([decoded.width, decoded.height]).toEqual([width, height]);
  });

  it('describes the target with what the user looks at, the tabs and the colours', async () => {
    const window = window4x3();
    window.shell.reply('find_style_files', { result: [] });
    window.editor.setActiveFrame('f2');
    const described = (await window.run('describe')) as Record<string, unknown>;
    expect(described).toMatchObject({
      width: 4,
      height: 3,
      activeLayerId: 'paint',
      activeFrameId: 'f2',
      selection: null,
      brushes: [],
      activeColor: { fg: '#000000', bg: '#ffffff' },
      document: { path: null, dirty: false },
      documentId: 'tab-1',
      tabs: [{ id: 'tab-1', title: 'untitled-1', active: true, path: null, dirty: false }],
      reference: null,
    });
    expect(described).not.toHaveProperty('style');
    // Without a file there is nothing to look style files up from.
    expect(window.shell.calls.some((call) => call.cmd === 'find_style_files')).toBe(false);

    const other = new History(framesDocument(1));
    other.doc.layers.push({ id: 'top', name: 'top', visible: true, opacity: 1 });
    const id = openInBackground(window, other, '/art/b.ulo');
    const background = (await window.run('describe', { documentId: id })) as Record<string, unknown>;
    expect(background).toMatchObject({ activeLayerId: 'paint', activeFrameId: 'f1', documentId: id, document: { path: '/art/b.ulo' } });
  });

  it('adds the style of the files that apply, and leaves it out when they cannot be read', async () => {
    const window = window4x3();
    const id = openInBackground(window, new History(framesDocument(1)), '/p/art/b.ulo');
    window.shell.reply('find_style_files', (args) =>
      args.anchor === '/p/art/b.ulo' ? [{ path: '/p/ZURAREZO.md', text: '---\nline: 1\ncanon: hero.ulo\n---\nBody' }] : [],
    );
    const described = (await window.run('describe', { documentId: id })) as { style: unknown };
    expect(described.style).toMatchObject({ paths: ['/p/ZURAREZO.md'], rules: { line: 1 }, canon: ['/p/hero.ulo'], templates: [] });
    expect(described.style).toHaveProperty('note');

    vi.spyOn(console, 'error').mockImplementation(() => undefined);
    window.shell.reply('find_style_files', { error: 'boom' });
    expect(await window.run('describe', { documentId: id })).not.toHaveProperty('style');
  });

  it('reads the style files nearest first, one by its path, and nothing else', async () => {
    const window = window4x3();
    expect(await window.run('readStyle')).toMatch(/^No style defined: this document has no ZURAREZO\.md/);
    const id = openInBackground(window, new History(framesDocument(1)), '/p/a/b.ulo');
    window.shell.reply('find_style_files', {
      result: [
        { path: '/p/a/ZURAREZO.md', text: 'near' },
        { path: '/p/ZURAREZO.md', text: 'far' },
      ],
    });
    expect(await window.run('readStyle', { documentId: id })).toBe(
      '=== /p/a/ZURAREZO.md (nearest — wins on conflicts) ===\nnear\n\n=== /p/ZURAREZO.md ===\nfar',
    );
    expect(await window.run('readStyle', { documentId: id, path: '/p/ZURAREZO.md' })).toBe('=== /p/ZURAREZO.md ===\nfar');
    await expect(window.run('readStyle', { documentId: id, path: '/etc/passwd' })).rejects.toThrow(
      'not a style file of this document: /etc/passwd — ulo_read_style reads only the files listed in ulo_describe.style.paths (nearest-first: /p/a/ZURAREZO.md, /p/ZURAREZO.md)',
    );
  });

  it('returns a sprite sheet, and refuses one without frames', () => {
    const { run } = window4x3();
    const sheet = run('exportSpriteSheet', { scale: 2, layout: 'hstrip' }) as Record<string, unknown>;
    expect(sheet).toMatchObject({ width: 16, height: 6, columns: 2, rows: 1, cells: 2, frames: 2, skippedSlices: [] });
    expect((sheet.json as { meta: { image: string } }).meta.image).toBe('spritesheet.png');
    expect(() => run('exportSpriteSheet', { frameIds: ['nope'] })).toThrow('no frames to export (check frameIds against ulo_describe)');
    expect(() => run('exportSpriteSheet', { scale: 3 })).toThrow('scale must be one of 1, 2, 4, 8');
    expect(() => run('exportSpriteSheet', { layout: 'grid' })).toThrow(
      'invalid argument `layout` of ulo_export_spritesheet: expected one of "rows", "hstrip", "vstrip", got "grid"',
    );
  });
});

describe('the reference underlay', () => {
  /** A PNG header of the given size, in base64, with nothing after it. */
  function pngHeader(width: number, height: number): string {
    const bytes = new Uint8Array(33);
    bytes.set([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 13, 0x49, 0x48, 0x44, 0x52]);
    new DataView(bytes.buffer).setUint32(16, width);
    new DataView(bytes.buffer).setUint32(20, height);
    return Buffer.from(bytes).toString('base64');
  }

  it('refuses pictures too large to decode before the window sees them', async () => {
    const setReference = vi.fn(() => ({ placed: true }));
    const { run } = agentWindow(framesDocument(1), { setReference });
    await expect(run('setReference', { png: pngHeader(16_385, 10) })).rejects.toThrow(
      'could not decode png (expect base64 PNG, no data: prefix)',
    );
    await expect(run('setReference', { png: 'aGVsbG8gd29ybGQgdGhpcyBpcyBubyBwbmcgYXQgYWxs' })).rejects.toThrow(/^could not decode png/);
    expect(setReference).not.toHaveBeenCalled();
    expect(await run('setReference', { png: pngHeader(16_384, 16_384), x: 1 })).toEqual({ placed: true });
    expect(await run('setReference', { png: null })).toEqual({ placed: true });
    expect(setReference).toHaveBeenLastCalledWith({ png: null });
  });

  it('reads it only on the active document, within the side limits', () => {
    const getReference = vi.fn((maxSide: number) => (maxSide === 64 ? null : { png: 'x', width: maxSide }));
    const window = agentWindow(framesDocument(1), { getReference });
    const id = openInBackground(window, new History(framesDocument(1)));
    expect(() => window.run('getReference', { documentId: id })).toThrow(/^the reference underlay is view state of the ACTIVE document/);
    expect(() => window.run('getReference', { maxPx: 63 })).toThrow('maxPx must be an integer in 64..2048, got: 63');
    expect(() => window.run('getReference', { maxPx: 64 })).toThrow(/^no reference underlay on the active document/);
    expect(window.run('getReference', {})).toEqual({ png: 'x', width: 1024 });
  });
});

describe('tools through callTool', () => {
  it('lists the tools and runs every one of them', async () => {
    const window = window4x3();
    window.shell.reply('find_style_files', { result: [] });
    expect(window.run('listTools')).toBe(toolDefinitions);
    for (const tool of toolDefinitions) {
      const result = (await window.run('callTool', { name: tool.name })) as ToolResult;
      const text = result.content.at(-1)!;
      expect(text.type === 'text' && text.text, tool.name).not.toMatch(/unknown tool/);
    }
    expect(() => window.run('callTool', { name: 'ulo_nope', args: {} })).toThrow('unknown tool: ulo_nope');
  });

  it('answers an edit at once, and wraps failures as error results', async () => {
    const { run } = window4x3();
    const answer = run('callTool', {
      name: 'ulo_apply_op',
      args: { op: { op: 'drawPixels', layerId: 'paint', pixels: [{ x: 0, y: 0, color: red }] } },
    });
    expect(answer).toEqual({ content: [{ type: 'text', text: '{"ok":true,"changed":1}' }] });
    expect(run('callTool', { name: 'ulo_undo', args: { documentId: 'tab-7' } })).toEqual({
      content: [{ type: 'text', text: 'Error: unknown documentId: tab-7 (see ulo_describe.tabs for open documents)' }],
      isError: true,
    });
    const saved = (await run('callTool', { name: 'ulo_save_document', args: {} })) as ToolResult;
    expect(saved).toEqual({
      content: [{ type: 'text', text: 'Error: document has never been saved — it has no path. Ask the user to save it first (File > Save)' }],
      isError: true,
    });
  });

  it('says plainly what is missing in a window without an agent host', () => {
    const { run } = agentWindow(framesDocument(1), { getHost: () => null });
    expect(() => run('openDocument', { path: '/a.ulo' })).toThrow('file access unavailable in this build');
    expect(() => run('undo', { documentId: 'tab-1' })).toThrow('documentId targeting unavailable in this build');
  });
});

describe('methods called by name', () => {
  // Each row: a direct method with arguments its tool's schema refuses, and the tool call's refusal text.
  const outsideTheirSchema: { method: string; params: Record<string, unknown>; refusal: string }[] = [
    { method: 'screenshot', params: { scale: 0 }, refusal: 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got 0' },
    { method: 'screenshot', params: { scale: 1e9 }, refusal: 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got 1000000000' },
    {
      method: 'setReference',
      params: { png: null, opacity: 5 },
      refusal: 'invalid argument `opacity` of ulo_set_reference: expected a number from 0.05 to 1, got 5',
    },
    { method: 'applyOp', params: { op: {} }, refusal: 'invalid argument `op.op` of ulo_apply_op: it is required (a string)' },
    {
      method: 'applyOps',
      params: { ops: [{ op: 'renameLayer', layerId: 'paint', name: 'n'.repeat(257) }] },
      refusal: 'invalid argument `ops[0].name` of ulo_apply_ops: expected at most 256 characters, got 257',
    },
    { method: 'undo', params: { documentId: 7 }, refusal: 'invalid argument `documentId` of ulo_undo: expected a string, got 7' },
    { method: 'getReference', params: { maxPx: 10 }, refusal: 'maxPx must be an integer in 64..2048, got: 10' },
    {
      method: 'exportFile',
      params: { kind: 'svg' },
      refusal: 'unknown kind: svg (expected png | gif | sequence | spritesheet | autotile | psd)',
    },
  ];

  it.each(outsideTheirSchema)('refuses $method $params as its tool does, before anything runs', async ({ method, params, refusal }) => {
    const { run, history, context } = window4x3();
    const tool = toolOfMethod(method)!;
    const toolCall = (await run('callTool', { name: tool.name, args: params })) as ToolResult;
    expect(toolCall).toEqual({ content: [{ type: 'text', text: `Error: ${refusal}` }], isError: true });
    const finishStroke = vi.spyOn(context, 'finishOpenStroke');
    const before = fileText(history);
    expect(() => run(method, params)).toThrow(refusal);
    expect(fileText(history)).toBe(before);
    expect(finishStroke).not.toHaveBeenCalled();
  });

  it('runs a call that fits its schema, and methods without a tool as they are', () => {
    const { run } = window4x3();
    expect(run('screenshot', { scale: 2 })).toMatchObject({ width: 8, height: 6, scale: 2 });
    expect(run('listTools', { anything: [1] })).toBe(toolDefinitions);
    expect(() => run('nope', { scale: 0 })).toThrow('unknown method: nope');
  });
});
