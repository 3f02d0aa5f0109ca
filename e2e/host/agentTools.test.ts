import { expect, test } from '@playwright/test';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { toolDefinitions } from '../../ui/agent-tools/toolDefinitions';
import { fromDocumentFile } from '../../ui/core/document/fromDocumentFile';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { readDocumentPixels } from '../../ui/core/ops/readDocumentPixels';
import { encodePng } from '../../ui/io/encodePng';
import { framesDocument } from '../../ui/io/exportFixtures';
import { bridgeRoad, mcpRoad, type AgentRoad, type ToolAnswer } from './agentRoads';
import { discoveryOf } from './bridgeDiscovery';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';

/** The text block of an answer that must have succeeded, parsed. */
function answerValue(answer: ToolAnswer): unknown {
  expect(answer.isError ?? false, JSON.stringify(answer.content)).toBe(false);
  const text = answer.content.find((block) => block.type === 'text');
  return JSON.parse(text && 'text' in text ? text.text : 'null');
}

/** The width and height a base64 PNG's header declares. */
function pngSize(base64: string): [number, number] {
  const bytes = Buffer.from(base64, 'base64');
  expect(bytes.subarray(1, 4).toString('latin1')).toBe('PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
}

/** Every frame's flattened pixels of a `.ulo` file's text, in frame order. */
function filePixels(text: string): unknown[] {
  const document = fromDocumentFile(JSON.parse(text))!;
  return document.frames.map((frame) => readDocumentPixels(document, { frameId: frame.id, format: 'hex' }));
}

interface Described {
  width: number;
  height: number;
  palette: string[];
  layers: { id: string; kind?: string }[];
  frames: { id: string }[];
}

/** Drawn with palette 'add' on the new document, whose palette need not hold it; slot 1 of the fixture file. */
const color = '#c81e28';

/** What every agent road must do with the document the user looks at. */
function agentRoadTests(name: string, connect: () => Promise<AgentRoad>) {
  test.describe(name, () => {
    let road: AgentRoad;
    test.beforeAll(async () => {
      road = await connect();
    });
    test.afterAll(async () => {
      await road?.close();
    });

    const call = async (tool: string, args: Record<string, unknown> = {}) => answerValue(await road.call(tool, args));
    const layerPixels = async (layerId: string) =>
      ((await call('ulo_read_pixels', { layerId, format: 'hex' })) as { pixels: string[][] }).pixels;

    test('lists the 14 tools in order with their hints and schemas', async () => {
      const tools = await road.listTools();
      expect(tools).toHaveLength(14);
      expect(tools.map(({ name, annotations, description, inputSchema }) => ({ name, annotations, description, inputSchema }))).toEqual(
        toolDefinitions.map(({ name, annotations, description, inputSchema }) => ({ name, annotations, description, inputSchema })),
      );
    });

    test('draws pixels live, reads them back, and undoes them as one step', async () => {
      const described = (await call('ulo_describe')) as Described;
      const layerId = described.layers[0].id;
      const before = await layerPixels(layerId);
      const spots = [
        { x: 0, y: 0 },
        { x: 3, y: 1 },
        { x: described.width - 1, y: described.height - 1 },
      ];
      const drawn = await call('ulo_apply_ops', {
        ops: [{ op: 'drawPixels', layerId, palette: 'add', pixels: spots.map((spot) => ({ ...spot, color })) }],
      });
      expect(drawn).toEqual({ ok: true, results: [{ changed: 3 }] });

      const after = await layerPixels(layerId);
      const expected = before.map((row) => row.slice());
      for (const { x, y } of spots) expected[y][x] = color;
      expect(after).toEqual(expected);

      expect(await call('ulo_undo')).toEqual({ undone: true });
      expect(await layerPixels(layerId)).toEqual(before);
    });

    test('a list of megabytes lands whole, its pixels as one step and its texts as they were sent', async () => {
      const described = (await call('ulo_describe')) as Described & { layers: { name: string }[] };
      const [{ id: layerId, name: oldName }] = described.layers;
      const before = await layerPixels(layerId);
      // Quotes, a backslash, a line separator and letters beyond ASCII, which the road must carry as they are.
      const name = `it's "ink" \\ a\u2028b é 😀`;
      const { width, height } = described;
      const pixels = Array.from({ length: 60_000 }, (_, k) => ({ x: k % width, y: Math.floor(k / width) % height, color }));
      const drawn = (await call('ulo_apply_ops', {
        ops: [
          { op: 'renameLayer', layerId, name },
          { op: 'drawPixels', layerId, palette: 'add', pixels },
        ],
      })) as { ok: boolean; results: unknown[] };
      expect([drawn.ok, drawn.results.length]).toEqual([true, 2]);
      const now = (await call('ulo_describe')) as typeof described;
      expect(now.layers[0].name).toBe(name);
      expect((await layerPixels(layerId)).flat().every((pixel) => pixel === color)).toBe(true);

      expect(await call('ulo_undo')).toEqual({ undone: true });
      expect(await layerPixels(layerId)).toEqual(before);
      expect(await call('ulo_apply_op', { op: { op: 'renameLayer', layerId, name: oldName } })).toMatchObject({ ok: true });
    });

    test('a list whose third op fails answers the failing index and changes nothing', async () => {
      const described = (await call('ulo_describe')) as Described;
      const layerId = described.layers[0].id;
      const before = await layerPixels(layerId);
      const failed = await road.call('ulo_apply_ops', {
        ops: [
          { op: 'addLayer', name: 'ink' },
          { op: 'drawPixels', layerId, palette: 'add', pixels: [{ x: 1, y: 1, color }] },
          { op: 'drawPixels', layerId: 'nope', pixels: [{ x: 2, y: 2, color }] },
        ],
      });
      expect(failed).toEqual({
        content: [{ type: 'text', text: 'Error: op[2] failed: unknown layer: nope (transaction rolled back)' }],
        isError: true,
      });
      const now = (await call('ulo_describe')) as Described;
      expect([now.layers, now.palette]).toEqual([described.layers, described.palette]);
      expect(await layerPixels(layerId)).toEqual(before);
      // The rolled-back list left no step to undo.
      expect(await call('ulo_undo')).toEqual({ undone: false });
    });

    test('screenshots a 64 × 32 canvas within 1024 pixels a side, and refuses a scale outside 1–32', async () => {
      expect(await call('ulo_apply_op', { op: { op: 'resizeCanvas', width: 64, height: 32 } })).toMatchObject({ ok: true });
      try {
        for (const [scale, taken] of [
          [32, 16],
          [undefined, 8],
          [1, 1],
        ]) {
          const shot = await road.call('ulo_screenshot', scale === undefined ? {} : { scale });
          const [picture, text] = shot.content;
          expect(picture.type).toBe('image');
          expect(picture.type === 'image' && pngSize(picture.data)).toEqual([64 * taken!, 32 * taken!]);
          expect(answerValue({ content: [text] })).toEqual({ width: 64 * taken!, height: 32 * taken!, scale: taken });
        }
        for (const scale of [0, -5, 1e9]) {
          expect(await road.call('ulo_screenshot', { scale })).toEqual({
            content: [{ type: 'text', text: `Error: invalid argument \`scale\` of ulo_screenshot: expected an integer from 1 to 32, got ${scale}` }],
            isError: true,
          });
        }
      } finally {
        expect(await call('ulo_undo')).toEqual({ undone: true });
      }
    });
  });
}

test.describe('agent tools in the open editor', () => {
  let editor: WebDriverSession;
  test.beforeAll(async () => {
    editor = await WebDriverSession.start();
  });
  test.afterAll(async () => {
    await editor?.close();
  });

  agentRoadTests('through the MCP tool server', async () => mcpRoad((await endpointOf(editor)).url));
  agentRoadTests('through the WebSocket bridge', async () => {
    const { port, token } = (await discoveryOf(editor.home)).discovery;
    return bridgeRoad(port, token);
  });

  test("a stream of one-pixel edits shows on the stage as it comes, and the timeline's picture of the cel catches up", async () => {
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const call = async (tool: string, args: Record<string, unknown> = {}) => answerValue(await road.call(tool, args));
      const { layerId } = (await call('ulo_apply_op', { op: { op: 'addLayer', name: 'Stream' } })) as { layerId: string };
      const { frames } = (await call('ulo_describe')) as Described;
      const frameId = frames[0].id;
      const draw = (x: number, y: number, shown: string) =>
        call('ulo_apply_op', { op: { op: 'drawPixels', layerId, frameId, palette: 'add', pixels: [{ x, y, color: shown }] } });
      // The colours in the palette first, so that the stream changes pictures only.
      const [red, blue, green] = ['#c81e28', '#1e3cdc', '#0a7b3c'];
      const { width, height } = (await call('ulo_describe')) as Described;
      await draw(width - 1, height - 1, red);
      await draw(width - 1, 0, blue);
      await draw(0, height - 1, green);
      // The stage's canvas pixels of the green.
      const stageGreens = () =>
        editor.run<number>(
          `const canvas = document.querySelector('[data-stage-layer="base"]');
           const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
           let count = 0;
           for (let at = 0; at < data.length; at += 4) if (data[at] === 0x0a && data[at + 1] === 0x7b && data[at + 2] === 0x3c) count++;
           return count;`,
        );
      const oneGreen = await until(stageGreens, (count) => count > 0);
      expect(oneGreen).toBeGreaterThan(0);

      // The stream, each edit sent once the last is answered, ends on green in the top left corner.
      for (let k = 0; k < 20; k++) await draw(0, 0, k % 2 === 0 ? red : blue);
      await draw(0, 0, green);
      expect(await until(stageGreens, (count) => count === 2 * oneGreen)).toBe(2 * oneGreen);
      // The timeline's picture of the cel shows it too: its top left pixel is the cel's.
      const thumbnailCorner = () =>
        editor.run<string | null>(
          `const picture = document.querySelector('[data-cel="' + arguments[0] + '"] img');
           if (!picture || !picture.complete || picture.naturalWidth === 0) return null;
           const canvas = document.createElement('canvas');
           canvas.width = picture.naturalWidth;
           canvas.height = picture.naturalHeight;
           const context = canvas.getContext('2d');
           context.drawImage(picture, 0, 0);
           const [r, g, b] = context.getImageData(0, 0, 1, 1).data;
           return '#' + [r, g, b].map((part) => part.toString(16).padStart(2, '0')).join('');`,
          `${layerId}:${frameId}`,
        );
      expect(await until(thumbnailCorner, (shown) => shown === green)).toBe(green);
      // Every step taken back, so that the history is as the test found it.
      for (let steps = 0; steps < 100 && ((await call('ulo_undo')) as { undone: boolean }).undone; steps++);
      expect(((await call('ulo_describe')) as Described).layers.map((layer) => layer.id)).not.toContain(layerId);
    } finally {
      await road.close();
    }
  });

  test('the bridge answers its direct methods with the same refusals', async () => {
    const { port, token } = (await discoveryOf(editor.home)).discovery;
    const bridge = await bridgeRoad(port, token);
    try {
      const ops = [{ op: 'addLayer', name: 'ink' }, { op: 'addLayer', name: 'ink 2' }, { op: 'nope' }];
      const failed = await bridge.request('applyOps', { ops });
      expect(failed.ok).toBe(false);
      expect(!failed.ok && failed.error).toMatch(/^op\[2\] failed: .+ \(transaction rolled back\)$/);
      expect(await bridge.request('undo')).toEqual({ ok: true, result: { undone: false } });
      expect(await bridge.request('callTool', { name: 'ulo_nope' })).toEqual({ ok: false, error: 'unknown tool: ulo_nope' });

      // A method called by name is held to its tool's schema, with the tool's own words.
      for (const [method, params, tool] of [
        ['screenshot', { scale: 0 }, 'ulo_screenshot'],
        ['setReference', { png: null, opacity: 5 }, 'ulo_set_reference'],
        ['applyOp', { op: {} }, 'ulo_apply_op'],
        ['applyOps', { ops: [{ op: 'addLayer', name: 'n'.repeat(300) }] }, 'ulo_apply_ops'],
      ] as const) {
        const viaTool = await bridge.call(tool, params);
        expect(viaTool.isError, method).toBe(true);
        const [block] = viaTool.content;
        const refusal = block.type === 'text' ? block.text.replace(/^Error: /, '') : '';
        expect(refusal).toMatch(/^invalid argument /);
        expect(await bridge.request(method, params)).toEqual({ ok: false, error: refusal });
      }
      expect(await bridge.request('undo')).toEqual({ ok: true, result: { undone: false } });
    } finally {
      await bridge.close();
    }
  });

  test('a request of megabytes reaches the page as JSON text in pieces, is read between frames and is answered whole', async () => {
    // Notes how each forwarded request arrives at the page's event entries.
    await editor.run(`
      while (!document.querySelector('[data-editor-root]')) await new Promise((resolve) => setTimeout(resolve, 50));
      const deliver = window.__uloShellEmit;
      const deliverPiece = window.__uloShellEmitPiece;
      window.__requestPayloads = [];
      let pieces = [];
      window.__uloShellEmitPiece = (piece) => {
        pieces.push({ type: typeof piece, length: String(piece).length });
        deliverPiece(piece);
      };
      window.__uloShellEmit = (event, payload) => {
        if (event === 'mcp:request') window.__requestPayloads.push({ pieces: [...pieces, { type: typeof payload, length: String(payload).length }] });
        pieces = [];
        deliver(event, payload);
      };`);
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const pixels = Array.from({ length: 150_000 }, (_, k) => ({ x: k % 64, y: k % 61, color: '#000000' }));
      const refused = await road.call('ulo_apply_ops', { ops: [{ op: 'drawPixels', layerId: 'nope', pixels }] });
      expect(refused.isError).toBe(true);
      expect(JSON.stringify(refused.content)).toContain('unknown layer: nope');
      const seen = await editor.run<{ pieces: { type: string; length: number }[] }[]>('return window.__requestPayloads;');
      const { pieces } = seen.at(-1)!;
      expect(pieces.every((piece) => piece.type === 'string' && piece.length <= 1 << 20)).toBe(true);
      expect(pieces.reduce((sum, piece) => sum + piece.length, 0)).toBeGreaterThan(5_000_000);

      // Many ops whose very last pixel lies beyond the canvas: refused as a whole, with its reason.
      const described = answerValue(await road.call('ulo_describe')) as Described;
      const layerId = described.layers[0].id;
      const { width, height } = described;
      const readPixels = async () => answerValue(await road.call('ulo_read_pixels', { layerId, format: 'hex' }));
      const before = await readPixels();
      const ops = Array.from({ length: 40 }, (_, k) => ({
        op: 'drawPixels',
        layerId,
        palette: 'add',
        pixels: Array.from({ length: 4000 }, (_, p) => ({ x: (k + p) % width, y: p % height, color })),
      }));
      ops[39].pixels[3999] = { x: width, y: 0, color };
      expect(await road.call('ulo_apply_ops', { ops })).toEqual({
        content: [{ type: 'text', text: `Error: op[39] failed: pixel out of bounds: (${width}, 0) (transaction rolled back)` }],
        isError: true,
      });
      expect(await readPixels()).toEqual(before);
    } finally {
      await road.close();
    }
  });

  test('opens a document for an agent, saves it back and exports beside it, never over it', async () => {
    const folder = scratchFolder();
    const path = join(folder, 'hero.ulo');
    // Written compactly, so that the editor's rewrite shows in the text.
    const original = JSON.stringify(toDocumentFile(framesDocument(2)));
    writeFileSync(path, original);
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const opened = (await road.call('ulo_open_document', { path })).content[0];
      const { documentId } = JSON.parse(opened.type === 'text' ? opened.text : '{}') as { documentId: string };
      expect(documentId).toMatch(/^tab-\d+$/);

      // A clean document is rewritten as it is.
      expect(answerValue(await road.call('ulo_save_document', { documentId }))).toEqual({ path });
      const rewritten = readFileSync(path, 'utf8');
      expect(rewritten).not.toBe(original);
      expect(filePixels(rewritten)).toEqual(filePixels(original));

      // The agent's own change is saved.
      const { frames } = answerValue(await road.call('ulo_describe', { documentId })) as Described;
      const draw = { op: 'drawPixels', layerId: 'paint', frameId: frames[1].id, pixels: [{ x: 0, y: 2, color }] };
      answerValue(await road.call('ulo_apply_op', { documentId, op: draw }));
      expect(answerValue(await road.call('ulo_save_document', { documentId }))).toEqual({ path });
      const [first, second] = filePixels(readFileSync(path, 'utf8')) as { pixels: string[][] }[];
      expect(first).toEqual(filePixels(original)[0]);
      expect(second.pixels[2][0]).toBe(color);

      expect(answerValue(await road.call('ulo_export_file', { documentId, kind: 'png', to: 'out/hero.png' }))).toEqual({
        written: [join(folder, 'out', 'hero.png')],
      });
      expect(readFileSync(join(folder, 'out', 'hero.png')).subarray(1, 4).toString('latin1')).toBe('PNG');
      for (const to of ['hero.ulo', 'other.ULO']) {
        const refused = await road.call('ulo_export_file', { documentId, kind: 'gif', to });
        expect(refused.isError).toBe(true);
        expect(refused.content).toEqual([
          { type: 'text', text: `Error: export target ${to} would overwrite a document with image bytes — pick a .png or .gif name` },
        ]);
      }
      expect(readFileSync(path, 'utf8')).not.toMatch(/^GIF/);
    } finally {
      await road.close();
    }
  });

  test('a document named in capitals, as open-with takes it, opens for an agent and takes exports beside it', async () => {
    const folder = scratchFolder();
    const path = join(folder, 'B.ULO');
    writeFileSync(path, JSON.stringify(toDocumentFile(framesDocument(1))));
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const { documentId } = answerValue(await road.call('ulo_open_document', { path })) as { documentId: string };
      expect(documentId).toMatch(/^tab-\d+$/);
      expect(answerValue(await road.call('ulo_export_file', { documentId, kind: 'png', to: 'b.png' }))).toEqual({
        written: [join(folder, 'b.png')],
      });
      expect(readFileSync(join(folder, 'b.png')).subarray(1, 4).toString('latin1')).toBe('PNG');
    } finally {
      await road.close();
    }
  });

  test('a reference placed right after opening a document lies on it at once, and describe reports it', async () => {
    const path = join(scratchFolder(), 'rough.ulo');
    writeFileSync(path, JSON.stringify(toDocumentFile(framesDocument(1, 16, 8))));
    // A 4 × 2 picture: laid on the 16 × 8 canvas it fits at scale 4, from the top left.
    const png = Buffer.from(encodePng(new Uint8Array(4 * 2 * 4).fill(200), 4, 2)).toString('base64');
    const placed = { x: 0, y: 0, scale: 4, opacity: 1, above: false, desaturate: false, visible: true };
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const { documentId } = answerValue(await road.call('ulo_open_document', { path })) as { documentId: string };
      // No pause between the calls: the tab the agent opened is the one it works on straight away.
      expect(answerValue(await road.call('ulo_set_reference', { png, name: 'rough', opacity: 1 }))).toEqual({
        placed: true,
        imageWidth: 4,
        imageHeight: 2,
      });
      const read = await road.call('ulo_get_reference', { documentId });
      expect(read.isError ?? false, JSON.stringify(read.content)).toBe(false);
      const [picture, text] = read.content;
      expect(picture.type === 'image' && pngSize(picture.data)).toEqual([4, 2]);
      expect(answerValue({ content: [text] })).toEqual({ width: 4, height: 2, name: 'rough', imageWidth: 4, imageHeight: 2, placed });
      const described = answerValue(await road.call('ulo_describe', { documentId })) as { reference: unknown };
      expect(described.reference).toEqual({ name: 'rough', imageWidth: 4, imageHeight: 2, placed });

      expect(answerValue(await road.call('ulo_set_reference', { png: null }))).toEqual({ removed: true });
      expect((answerValue(await road.call('ulo_describe')) as { reference: unknown }).reference).toBeNull();
      const none = await road.call('ulo_get_reference');
      expect(none.isError).toBe(true);
      expect(none.content).toEqual([
        {
          type: 'text',
          text: 'Error: no reference underlay on the active document — ulo_describe.reference tells you when one exists; place one with ulo_set_reference, or the user can lay an image from a reference window',
        },
      ]);
    } finally {
      await road.close();
    }
  });

  test('arguments that break a tool\'s schema are refused by name before anything runs; a missing file is named', async () => {
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const before = answerValue(await road.call('ulo_describe')) as Described;
      const missing = join(scratchFolder(), 'missing.ulo');
      for (const [tool, args, message] of [
        ['ulo_apply_ops', {}, 'invalid argument `ops` of ulo_apply_ops: it is required (an array of objects)'],
        ['ulo_read_pixels', { format: 'rgb' }, 'invalid argument `format` of ulo_read_pixels: expected one of "index", "hex", got "rgb"'],
        ['ulo_screenshot', { scale: 'big' }, 'invalid argument `scale` of ulo_screenshot: expected an integer from 1 to 32, got "big"'],
        ['ulo_set_reference', { png: null, x: '3' }, 'invalid argument `x` of ulo_set_reference: expected a number from -65536 to 65536, got "3"'],
        ['ulo_open_document', { path: missing }, `cannot read ${missing}: No such file or directory (os error 2)`],
      ] as const) {
        expect(await road.call(tool, args), tool).toEqual({ content: [{ type: 'text', text: `Error: ${message}` }], isError: true });
      }
      const after = answerValue(await road.call('ulo_describe')) as Described;
      expect([after.layers, after.frames, after.palette]).toEqual([before.layers, before.frames, before.palette]);
    } finally {
      await road.close();
    }
  });

  test('a name of 20 MB and arguments outside their schema are refused with what is allowed, and the document saves as before', async () => {
    const path = join(scratchFolder(), 'bounded.ulo');
    writeFileSync(path, JSON.stringify(toDocumentFile(framesDocument(2))));
    const road = await mcpRoad((await endpointOf(editor)).url);
    try {
      const { documentId } = answerValue(await road.call('ulo_open_document', { path })) as { documentId: string };
      expect(answerValue(await road.call('ulo_save_document', { documentId }))).toEqual({ path });
      const saved = readFileSync(path);
      const layerId = 'paint';
      const refusals: [string, Record<string, unknown>, string][] = [
        [
          'ulo_apply_op',
          { documentId, op: { op: 'renameLayer', layerId, name: 'n'.repeat(20_000_000) } },
          'invalid argument `op.name` of ulo_apply_op: expected at most 256 characters, got 20000000',
        ],
        ['ulo_apply_op', { documentId, op: {} }, 'invalid argument `op.op` of ulo_apply_op: it is required (a string)'],
        [
          'ulo_apply_ops',
          { documentId, ops: [{ op: 'drawPixels', layerId, pixels: [{ x: 0, y: 0 }] }] },
          'op[0] failed: pixels[0] has no color: each pixel is {x,y,color} (transaction rolled back)',
        ],
        [
          'ulo_apply_op',
          { documentId, op: { op: 'drawPixels', layerId, pixels: [{ x: 0, y: 0, color, alpha: 1 }] } },
          "unknown key 'alpha' in pixels[0]. Accepted: x, y, color",
        ],
        ['ulo_set_reference', { png: null, opacity: 5 }, 'invalid argument `opacity` of ulo_set_reference: expected a number from 0.05 to 1, got 5'],
        ['ulo_export_file', { documentId, kind: 'webp' }, 'unknown kind: webp (expected png | gif | sequence | spritesheet | autotile | psd)'],
        ['ulo_export_file', { documentId, kind: 'png', scale: 3 }, 'scale must be one of 1, 2, 4, 8'],
      ];
      for (const [tool, args, message] of refusals) {
        expect(await road.call(tool, args), message).toEqual({ content: [{ type: 'text', text: `Error: ${message}` }], isError: true });
      }
      const described = answerValue(await road.call('ulo_describe', { documentId })) as Described & { tabs: { id: string; dirty: boolean }[] };
      expect(described.tabs.find((tab) => tab.id === documentId)?.dirty).toBe(false);
      expect(answerValue(await road.call('ulo_save_document', { documentId }))).toEqual({ path });
      expect(readFileSync(path).equals(saved)).toBe(true);
    } finally {
      await road.close();
    }
  });
});
