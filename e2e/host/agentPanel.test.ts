import { expect, test } from '@playwright/test';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { dirname, join } from 'node:path';
import {
  clickOn,
  controlKey as control,
  enterKey as enter,
  isRunning,
  itemTexts,
  pageState,
  sendMessage,
  standInProgram,
  typeText,
  until,
} from './agentPanelDriving';
import { mcpRoad, type AgentRoad, type ToolAnswer } from './agentRoads';
import { holdClipboard } from './clipboardOwner';
import { endpointOf } from './toolServerEndpoint';
import { scratchFolder } from './uloeditor';
import { WebDriverSession } from './webDriverSession';
import { pointOf, xDrag } from './windowInput';
import { encodePng } from '../../ui/io/encodePng';

const red = '#c81e28';

function answerJson<T>(answer: ToolAnswer): T {
  const block = answer.content[0];
  if (block.type !== 'text') throw new Error('the tool answered with a picture');
  return JSON.parse(block.text) as T;
}

test.describe('the agent panel in the application', () => {
  test.describe.configure({ timeout: 180_000 });
  let editor: WebDriverSession;
  let road: AgentRoad | undefined;
  const pidFile = join(scratchFolder(), 'stand-in.pid');

  test.beforeEach(async () => {
    const home = scratchFolder();
    mkdirSync(join(home, '.uloeditor'), { recursive: true });
    writeFileSync(
      join(home, '.uloeditor', 'settings.json'),
      JSON.stringify({
        'agent.enabled': true,
        'agent.cliPath': standInProgram('claudeStandIn'),
        'agent.codexPath': standInProgram('codexStandIn'),
      }),
    );
    const sdk = dirname(dirname(createRequire(import.meta.url).resolve('@modelcontextprotocol/sdk/client/index.js')));
    editor = await WebDriverSession.start([], {
      home,
      env: { ULO_MCP_SDK: sdk, ULO_STAND_IN_PID_FILE: pidFile },
    });
    road = await mcpRoad((await endpointOf(editor)).url);
  });
  test.afterEach(async () => {
    await road?.close();
    await editor?.close();
  });

  /** The hex colour of one pixel of the first layer, read through the tool server. */
  const pixelAt = async (x: number, y: number) => {
    const described = answerJson<{ layers: { id: string }[] }>(await road!.call('ulo_describe'));
    const answer = await road!.call('ulo_read_pixels', { layerId: described.layers[0].id, format: 'hex' });
    return answerJson<{ pixels: string[][] }>(answer).pixels[y][x];
  };

  test('the Codex stand-in lists its model, its drawing lands as a chip and undoes with Ctrl+Z; the page going away ends it', async () => {
    const blue = '#1e64c8';
    const before = await pixelAt(2, 2);
    expect(before).not.toBe(blue);

    await clickOn(editor, '[data-dock-chip="agent"]');
    // The dock grows for the chat as far as the panels above it give room.
    expect(
      await pageState<number>(
        editor,
        `(() => { const h = document.querySelector('[data-panel-dock]').getBoundingClientRect().height; return h > 180 && h; })()`,
      ),
    ).toBeGreaterThan(180);
    await clickOn(editor, '[data-agent-engines] [data-engine="codex"]');
    // Codex starts at once, to list its models.
    expect(await pageState<string>(editor, `document.querySelector('[data-agent-codex-model]')?.textContent ?? ''`)).toContain(
      'GPT-5.1 Codex',
    );
    const pid = Number(readFileSync(pidFile, 'utf8'));
    expect(isRunning(pid)).toBe(true);

    await sendMessage(editor, 'make the sky blue');
    expect(
      await pageState(editor, `document.querySelector('[data-agent-tool][data-status="ok"]')?.textContent ?? ''`),
    ).toContain('ulo_apply_ops');
    expect(await pageState(editor, `${itemTexts('assistant')} === 'Done: make the sky blue' && ${itemTexts('assistant')}`)).toBe(
      'Done: make the sky blue',
    );
    expect(await pageState<string>(editor, `document.querySelector('[data-agent-status]')?.textContent ?? ''`)).toMatch(
      /^Codex · ChatGPT/,
    );
    expect(await pixelAt(2, 2)).toBe(blue);
    expect(Number(readFileSync(pidFile, 'utf8'))).toBe(pid);

    await editor.run(`document.activeElement.blur()`);
    await editor.pressKeys(control, 'z');
    expect(await until(async () => (await pixelAt(2, 2)) === before)).toBe(true);

    // A page that goes away (here: reloads) leaves no agent running behind it.
    await editor.run(`setTimeout(() => location.reload()); return true`);
    expect(await until(() => !isRunning(pid))).toBe(true);
  });

  test('a typed message reaches the stand-in agent, whose drawing lands and undoes with Ctrl+Z; a failed agent restarts; closing the tab ends it', async () => {
    const pixelAt11 = () => pixelAt(1, 1);
    const before = await pixelAt11();
    expect(before).not.toBe(red);

    await clickOn(editor, '[data-dock-chip="agent"]');
    await clickOn(editor, '[data-agent-input]');
    await typeText(editor, 'make the hero blink');
    await editor.pressKeys(enter);
    expect(
      await pageState(editor, `document.querySelector('[data-agent-tool][data-status="ok"]')?.textContent ?? ''`),
    ).toContain('ulo_apply_ops');
    expect(
      await pageState(
        editor,
        `[...document.querySelectorAll('[data-agent-item="assistant"]')].map((e) => e.textContent).join('|')`,
      ),
    ).toBe('Done: make the hero blink');
    expect(await pixelAt11()).toBe(red);
    const pid = Number(readFileSync(pidFile, 'utf8'));
    expect(isRunning(pid)).toBe(true);

    // The window's undo takes the agent's edit back.
    await editor.run(`document.activeElement.blur()`);
    await editor.pressKeys(control, 'z');
    expect(await until(async () => (await pixelAt11()) === before)).toBe(true);

    // An agent that ends with an error leaves its notice, and the next message starts it again.
    await clickOn(editor, '[data-agent-input]');
    await typeText(editor, 'fail now');
    await editor.pressKeys(enter);
    expect(await pageState(editor, `document.querySelector('[data-agent-item="notice"]')?.textContent ?? ''`)).toContain(
      'asked to fail',
    );
    expect(await until(() => !isRunning(pid))).toBe(true);
    await clickOn(editor, '[data-agent-input]');
    await typeText(editor, 'again');
    await editor.pressKeys(enter);
    expect(
      await pageState(
        editor,
        `[...document.querySelectorAll('[data-agent-item="assistant"]')].map((e) => e.textContent).at(-1) === 'Done: again'`,
      ),
    ).toBe(true);
    const second = Number(readFileSync(pidFile, 'utf8'));
    expect(second).not.toBe(pid);

    // Closing the tab ends its conversation's process.
    await editor.run(`document.activeElement.blur()`);
    await editor.pressKeys(control, 'w');
    const discard = await pageState<boolean>(
      editor,
      `[...document.querySelectorAll('button')].some((b) => b.textContent === "Don't Save") ||
       !document.querySelector('[data-agent-item]')`,
    );
    expect(discard).toBe(true);
    if (await editor.run<boolean>(`return [...document.querySelectorAll('button')].some((b) => b.textContent === "Don't Save")`)) {
      await editor.run(
        `[...document.querySelectorAll('button')].find((b) => b.textContent === "Don't Save").setAttribute('data-discard', '')`,
      );
      await clickOn(editor, '[data-discard]');
    }
    expect(await until(() => !isRunning(second))).toBe(true);
  });

  test('Ctrl+V in the message field attaches a copied picture file, else the clipboard picture, else pastes the text', async () => {
    const thumbs = `[...document.querySelectorAll('[data-agent-attachments] img')]`;
    /** Puts the offers on the X clipboard, presses Ctrl+V in the field and waits for what the page shows. */
    const pasteAndSee = async <T>(offers: Record<string, Uint8Array | string>, shown: string) => {
      const held = await holdClipboard(offers);
      try {
        await clickOn(editor, '[data-agent-input]');
        await editor.pressKeys(control, 'v');
        return await pageState<T>(editor, shown);
      } finally {
        await held.release();
      }
    };
    await clickOn(editor, '[data-dock-chip="agent"]');

    const file = encodePng(new Uint8Array([200, 30, 40, 255]), 1, 1);
    const filePath = join(scratchFolder(), 'hero shot.png');
    writeFileSync(filePath, file);
    const fileUri = `file://${filePath.split('/').map(encodeURIComponent).join('/')}\r\n`;
    // A copied file wins over a picture offered beside it.
    const picture = encodePng(new Uint8Array(3 * 2 * 4).fill(90), 3, 2);
    expect(await pasteAndSee<string>({ 'text/uri-list': fileUri, 'image/png': picture }, `${thumbs}.length === 1 && ${thumbs}[0].src`)).toBe(
      `data:image/png;base64,${Buffer.from(file).toString('base64')}`,
    );

    const sizes = await pasteAndSee<number[]>(
      { 'image/png': picture },
      `${thumbs}.length === 2 && ${thumbs}.every((img) => img.complete) && ${thumbs}.map((img) => img.naturalWidth)`,
    );
    expect(sizes).toEqual([1, 3]);

    expect(
      await pasteAndSee<string>({ UTF8_STRING: 'blink twice' }, `document.querySelector('[data-agent-input]').value`),
    ).toBe('blink twice');
    expect(await editor.run<number>(`return ${thumbs}.length`)).toBe(2);
  });

  test('switching the panel off in the settings dialog ends the agents of every tab', async () => {
    const started: number[] = [];
    const converse = async (message: string) => {
      await sendMessage(editor, message);
      const replied = await pageState(editor, `${itemTexts('assistant')} === 'Done: ${message}'`);
      const panel = await editor.run<string>(`return document.querySelector('[data-agent-panel]')?.textContent`);
      expect(replied, `the panel shows: ${panel}`).toBe(true);
      started.push(Number(readFileSync(pidFile, 'utf8')));
    };
    await clickOn(editor, '[data-dock-chip="agent"]');
    await converse('first tab');
    await editor.run(`document.activeElement.blur()`);
    await editor.pressKeys(control, 't');
    // The new tab has a conversation of its own, empty until its first message.
    expect(await pageState(editor, `!document.querySelector('[data-agent-item]')`)).toBe(true);
    await converse('second tab');
    expect(new Set(started).size).toBe(2);
    expect(started.every(isRunning)).toBe(true);

    await editor.run(`document.activeElement.blur()`);
    await editor.pressKeys(control, ',');
    await clickOn(editor, '[data-settings-category="agent"]');
    // The box sits at the end of its row, clear of the scroll bar the web view lays over the pane.
    await clickOn(editor, '[data-setting="agent.enabled"]');
    expect(await pageState(editor, `!document.querySelector('[data-setting="agent.enabled"]').checked`)).toBe(true);
    expect(await until(() => !started.some(isRunning))).toBe(true);
    expect(await editor.run<boolean>(`return document.querySelector('[data-dock-chip="agent"]') === null`)).toBe(true);
  });

  /** Sends a message and waits until the stand-in's answer to it is the last item. */
  const converse = async (message: string) => {
    await sendMessage(editor, message);
    const replied = await pageState(editor, `[...document.querySelectorAll('[data-agent-item="assistant"]')].at(-1)?.textContent === 'Done: ${message}'`);
    expect(replied, message).toBe(true);
  };
  const undoCaption = `[...document.querySelectorAll('[data-agent-panel] div')].some((line) => line.textContent === 'One Ctrl+Z undoes it')`;

  test('the undo caption follows an edit that changed the document, not one that changed nothing', async () => {
    await clickOn(editor, '[data-dock-chip="agent"]');
    // The stand-in draws the same red pixel at every message: the second one changes nothing.
    await converse('draw a red dot');
    expect(await pixelAt(1, 1)).toBe(red);
    expect(await pageState<boolean>(editor, undoCaption)).toBe(true);
    await converse('draw it again');
    expect(await pageState<number>(editor, `document.querySelectorAll('[data-agent-tool][data-status="ok"]').length`)).toBe(2);
    expect(await editor.run<boolean>(`return ${undoCaption};`)).toBe(false);
  });

  test('at its narrowest the panel keeps its model picker and suggestions inside, and a long conversation keeps every tool chip readable', async () => {
    await clickOn(editor, '[data-dock-chip="agent"]');
    const separator = await pointOf(editor, '[role=separator][aria-orientation=vertical]');
    const width = await editor.run<number>(`return window.innerWidth;`);
    xDrag([separator, { x: separator.x + 100, y: separator.y }, { x: width - 4, y: separator.y }]);
    const outside = await pageState<string[]>(
      editor,
      `(() => {
        const panel = document.querySelector('[data-agent-panel]').getBoundingClientRect();
        if (panel.width > 210) return null;
        const cut = [...document.querySelectorAll('[data-agent-model], [data-agent-empty] button')].filter((element) => {
          const box = element.getBoundingClientRect();
          // A closed picker shows its choice cut short by design; a button's words must all show.
          const cutWords = element.tagName === 'BUTTON' && element.scrollWidth > element.clientWidth + 1;
          return box.right > panel.right + 0.5 || cutWords;
        });
        return cut.map((element) => element.textContent);
      })()`,
    );
    expect(outside).toEqual([]);

    for (let turn = 1; turn <= 6; turn++) await converse(`turn ${turn}`);
    const list = await editor.run<{ overflowing: boolean; chips: number[] }>(
      `const chips = [...document.querySelectorAll('[data-agent-tool]')];
       const list = chips[0].parentElement;
       return { overflowing: list.scrollHeight > list.clientHeight, chips: chips.map((chip) => chip.getBoundingClientRect().height) };`,
    );
    expect(list.overflowing).toBe(true);
    expect(list.chips).toHaveLength(6);
    for (const height of list.chips) expect(height).toBeGreaterThanOrEqual(16);
  });
});
