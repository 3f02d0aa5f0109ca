import { expect, test } from '@playwright/test';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { framesDocument } from '../../ui/io/exportFixtures';
import { mcpRoad, type AgentRoad, type ToolAnswer } from './agentRoads';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { until } from './waitUntil';
import { WebDriverSession } from './webDriverSession';

/** The text of an answer's first block. */
function answerText(answer: ToolAnswer): string {
  const block = answer.content[0];
  return block?.type === 'text' ? block.text : '';
}

interface Described {
  layers: { id: string }[];
  tabs: { id: string; path: string | null }[];
}

/** Waits until the page's own event entry is in place, so that wrapping it sticks. */
const pageBooted = `while (!document.querySelector('[data-editor-root]')) await new Promise((resolve) => setTimeout(resolve, 50));`;

test.describe('what agents are told', () => {
  test.describe.configure({ timeout: 180_000 });
  let editor: WebDriverSession;
  let road: AgentRoad;
  test.beforeEach(async () => {
    editor = await WebDriverSession.start([]);
    road = await mcpRoad((await endpointOf(editor)).url);
  });
  test.afterEach(async () => {
    await road?.close();
    await editor?.close();
  });

  const described = async () => JSON.parse(answerText(await road.call('ulo_describe'))) as Described;
  const pixelAt = async (documentId: string, layerId: string, x: number, y: number) => {
    const read = JSON.parse(answerText(await road.call('ulo_read_pixels', { documentId, layerId, format: 'hex' }))) as { pixels: string[][] };
    return read.pixels[y][x];
  };

  test('a request the window could not start in time never takes effect, and one it started is reported as still running', async () => {
    const folder = scratchFolder();
    const path = join(folder, 'slow.ulo');
    writeFileSync(path, JSON.stringify(toDocumentFile(framesDocument(1))));
    const start = await described();
    const [userTab] = start.tabs;
    const layerId = start.layers[0].id;
    const drawn = await road.call('ulo_apply_op', { op: { op: 'drawPixels', layerId, palette: 'add', pixels: [{ x: 1, y: 1, color: '#c81e28' }] } });
    expect(drawn.isError ?? false, answerText(drawn)).toBe(false);
    expect(await pixelAt(userTab.id, layerId, 1, 1)).toBe('#c81e28');

    // The page's reads of documents wait until the test lets them go: an open that has begun and takes long.
    await editor.run(`${pageBooted}
      const handler = window.webkit.messageHandlers.ulo;
      const post = handler.postMessage.bind(handler);
      window.__heldReads = [];
      handler.postMessage = (message) => message.cmd !== 'agent_read_ulo' ? post(message)
        : new Promise((resolve) => window.__heldReads.push(() => resolve(post(message))));`);
    const opening = road.call('ulo_open_document', { path }).then(
      (answer) => ({ answer: answerText(answer) }),
      (error: Error) => ({ error: error.message }),
    );
    expect(await until(() => editor.run<number>('return window.__heldReads.length;'), (held) => held === 1)).toBe(1);

    // Then the page is too busy to take any request in: one for an undo waits outside it.
    await editor.run(`
      const deliver = window.__uloShellEmit;
      window.__heldEvents = [];
      window.__uloShellEmit = (event, payload) => event === 'mcp:request' ? window.__heldEvents.push([event, payload]) : deliver(event, payload);
      window.__deliverHeld = () => { window.__uloShellEmit = deliver; for (const [event, payload] of window.__heldEvents) deliver(event, payload); };`);
    const undoing = road.call('ulo_undo').then(
      (answer) => ({ answer: answerText(answer) }),
      (error: Error) => ({ error: error.message }),
    );
    expect(await until(() => editor.run<number>('return window.__heldEvents.length;'), (held) => held === 1)).toBe(1);

    expect((await undoing as { error?: string }).error).toContain('the Ulo Editor window did not answer (is it open?)');
    expect((await opening as { error?: string }).error).toContain('still running: its result shows in ulo_describe');

    // The page catches up: the undo the agent was told failed is not made, the open it was told runs ends.
    await editor.run('window.__deliverHeld(); for (const release of window.__heldReads) release();');
    const after = await until(described, (view) => view.tabs.some((tab) => tab.path === path));
    expect(after.tabs.map((tab) => tab.path)).toContain(path);
    // The drawn pixel is still there in the tab it was drawn in.
    expect(await pixelAt(userTab.id, layerId, 1, 1)).toBe('#c81e28');
  });

  test('a damaged document says what is wrong, and a name with control characters is written nowhere', async () => {
    const folder = scratchFolder();
    const damaged = join(folder, 'damaged.ulo');
    const file = toDocumentFile(framesDocument(1));
    writeFileSync(damaged, JSON.stringify({ ...file, layers: 'none' }));
    const refused = await road.call('ulo_open_document', { path: damaged });
    expect(refused.isError).toBe(true);
    expect(answerText(refused)).toBe(`Error: failed to parse .ulo file: ${damaged}: unreadable document: layers is missing or not a list`);

    const hero = join(folder, 'hero.ulo');
    writeFileSync(hero, JSON.stringify(file));
    const { documentId } = JSON.parse(answerText(await road.call('ulo_open_document', { path: hero }))) as { documentId: string };
    const before = readdirSync(folder).sort();
    for (const to of ['x\n\x1b[31m.png', 'sub\x07/x.png', 'x\u009b31m.png']) {
      const exported = await road.call('ulo_export_file', { documentId, kind: 'png', to });
      expect(exported.isError, JSON.stringify(to)).toBe(true);
      expect(answerText(exported)).toContain('file names may not hold control characters');
    }
    expect(readdirSync(folder).sort()).toEqual(before);
    // An ordinary name still goes through.
    const written = await road.call('ulo_export_file', { documentId, kind: 'png', to: 'hero-1.png' });
    expect(written.isError ?? false, answerText(written)).toBe(false);
    expect(existsSync(join(folder, 'hero-1.png'))).toBe(true);
    expect(readFileSync(join(folder, 'hero-1.png')).subarray(1, 4).toString('latin1')).toBe('PNG');
  });
});
