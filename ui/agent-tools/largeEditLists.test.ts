import { createHash } from 'node:crypto';
import { describe, expect, it, vi } from 'vitest';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { applyOpsTransaction } from '../core/ops/applyOpsTransaction';
import { readDocumentPixels } from '../core/ops/readDocumentPixels';
import { framesDocument } from '../io/exportFixtures';
import { agentRequestEvent, listenForAgentRequests } from './agentRequestListener';
import { agentWindow } from './agentToolFixtures';
import { slicedCheckPixels } from './pixelListsInSlices';

const [width, height] = [64, 48];
const colors = ['#c81e28', '#1e3cdc', '#28c81e'];

/** Ops of 4,000 pixels each, in rows across the canvas and in turns of colour, more pixels in all than a list checked at once. */
function manyPixelOps(count = Math.ceil((slicedCheckPixels * 1.5) / 4000)) {
  return Array.from({ length: count }, (_, k) => ({
    op: 'drawPixels',
    layerId: 'paint',
    palette: 'add',
    pixels: Array.from({ length: 4000 }, (_, p) => {
      const at = (k * 4000 + p * 7) % (width * height);
      return { x: at % width, y: Math.floor(at / width), color: colors[(k + p) % colors.length] };
    }),
  }));
}

/**
 * The document as its file has it, every byte of every cel included, short enough to compare: its
 * text's digest. Without the count of the agent's ops, which ops that ran before a refusal join too.
 */
const fileText = (window: ReturnType<typeof agentWindow>) =>
  createHash('sha256').update(JSON.stringify({ ...toDocumentFile(window.history.doc), agent: undefined })).digest('hex');

/** The pixels of the layer in the frame the agent draws in, as colour texts. */
const pixelsText = (window: ReturnType<typeof agentWindow>) =>
  JSON.stringify((readDocumentPixels(window.history.doc, { layerId: 'paint', format: 'hex' }) as unknown as { pixels: string[][] }).pixels);

/** Runs a list of ops as an agent's request through the request listener, and its answer. */
async function request(window: ReturnType<typeof agentWindow>, ops: unknown[], id = 1) {
  window.shell.emit(agentRequestEvent, { id, method: 'callTool', params: { name: 'ulo_apply_ops', args: { ops } } });
  return answerOf(window, id);
}

async function answerOf(window: ReturnType<typeof agentWindow>, id: number) {
  await vi.waitFor(() => expect(window.shell.calls.some((call) => call.cmd === 'mcp_respond' && call.args.id === id)).toBe(true));
  return window.shell.calls.find((call) => call.cmd === 'mcp_respond' && call.args.id === id)!.args.response;
}

function listeningWindow() {
  const window = agentWindow(framesDocument(2, width, height));
  window.shell.reply('mcp_respond', { result: null });
  window.shell.reply('mcp_started', { result: null });
  listenForAgentRequests(() => window.context);
  return window;
}

describe('a list of edits with many pixels', () => {
  it('lands as the same document and the same one undo step as the list applied at once', async () => {
    const ops = manyPixelOps();
    const sliced = listeningWindow();
    const before = fileText(sliced);
    const pixelsBefore = pixelsText(sliced);
    const answer = await request(sliced, ops);

    const atOnce = agentWindow(framesDocument(2, width, height));
    const applied = applyOpsTransaction(atOnce.history, structuredClone(ops));
    expect(applied.ok).toBe(true);
    expect(answer).toEqual({ ok: true, result: { content: [{ type: 'text', text: JSON.stringify(applied) }] } });
    expect(fileText(sliced)).toBe(fileText(atOnce));
    expect(fileText(sliced)).not.toBe(before);

    // One undo takes the whole list back (the colours it added stay in the palette, as they do for any list).
    expect(sliced.history.undo()).toBe(true);
    expect(atOnce.history.undo()).toBe(true);
    expect(fileText(sliced)).toBe(fileText(atOnce));
    expect(pixelsText(sliced)).toBe(pixelsBefore);
    expect(sliced.history.undo()).toBe(false);
  });

  it.each([
    ['an entry with a key it does not take', { x: 1, y: 1, color: colors[0], alpha: 1 }, "unknown key 'alpha' in pixels[3999]. Accepted: x, y, color"],
    ['a coordinate that is no integer', { x: 1.5, y: 1, color: colors[0] }, 'pixel coordinates must be integers, got: (1.5, 1)'],
    ['a pixel beyond the canvas', { x: width, y: 0, color: colors[0] }, `pixel out of bounds: (${width}, 0)`],
    ['a pixel far beyond what 32 bits hold', { x: 2 ** 40, y: 0, color: colors[0] }, `pixel out of bounds: (${2 ** 40}, 0)`],
    ['a colour of 300 characters', { x: 0, y: 0, color: '#'.repeat(300) }, 'pixels[3999].color too long (300 characters, max 256)'],
    ['a colour that is no colour', { x: 0, y: 0, color: 'nope' }, expect.stringContaining('nope')],
  ])('whose last op has %s changes nothing, leaves no step and says why', async (_, entry, why) => {
    const ops = manyPixelOps();
    ops.at(-1)!.pixels[3999] = entry as (typeof ops)[0]['pixels'][0];
    const window = listeningWindow();
    const before = fileText(window);
    const answer = (await request(window, ops)) as { ok: boolean; result: { content: { text: string }[]; isError: boolean } };
    expect(answer.result.isError).toBe(true);
    const text = answer.result.content[0].text;
    expect(text).toMatch(new RegExp(`^Error: op\\[${ops.length - 1}\\] failed: .+ \\(transaction rolled back\\)$`));
    expect(text.replace(/^Error: op\[\d+\] failed: /, '').replace(/ \(transaction rolled back\)$/, '')).toEqual(why);
    expect(fileText(window)).toBe(before);
    expect(window.history.undo()).toBe(false);
  });

  it('keeps the requests after it, and what the user does meanwhile, in their order around one step of its own', async () => {
    const window = listeningWindow();
    const before = pixelsText(window);
    const ops = manyPixelOps();
    window.shell.emit(agentRequestEvent, { id: 1, method: 'callTool', params: { name: 'ulo_apply_ops', args: { ops } } });
    // The user draws while the list is being prepared; the next request comes before it is applied.
    expect(window.shell.calls.some((call) => call.cmd === 'mcp_respond')).toBe(false);
    window.editor.runOp({ op: 'drawPixels', layerId: 'paint', pixels: [{ x: 0, y: 47, color: '#000000' }] });
    const afterUser = pixelsText(window);
    const last = { op: 'drawPixels', layerId: 'paint', palette: 'add', pixels: [{ x: 0, y: 0, color: '#ffffff' }] };
    window.shell.emit(agentRequestEvent, { id: 2, method: 'applyOp', params: { op: last } });
    expect(window.shell.calls.some((call) => call.cmd === 'mcp_respond')).toBe(false);

    await answerOf(window, 2);
    const answered = window.shell.calls.filter((call) => call.cmd === 'mcp_respond').map((call) => call.args.id);
    expect(answered).toEqual([1, 2]);
    // The later request drew over the list's pixel; each of the three is its own step, in order.
    expect((JSON.parse(pixelsText(window)) as string[][])[0][0]).toBe('#ffffff');
    window.history.undo();
    window.history.undo();
    expect(pixelsText(window)).toBe(afterUser);
    window.history.undo();
    expect(pixelsText(window)).toBe(before);
  });
});
