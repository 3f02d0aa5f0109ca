/*
 * What a streamed agent reply costs the window in Chromium: the agent panel takes in a reply of
 * 2,000 pieces, one every 2 ms (several per display frame, as a busy program sends them), each a
 * line of the program's output that repeats the message with its text so far. Measured: the frame
 * rate while it streams, as the longest gap between two display frames (the floor) and the mean.
 * The plain reference in the same page: the same pieces at the same pace appended to a plain
 * element as text, no parsing and no components. Frame-rate limits stay on: the display's own rate is what
 * a user sees. Builds the test bundle into its own folder and serves it; run with
 * `make bench NAME=agentReplyStream`.
 */
import { openEditorInChromium } from './editorInChromium';

const pieces = 2000;
const rounds = 3;
const bundleDir = '.cache/bench-bundle-agent';

interface FrameRates {
  floorFps: number;
  meanFps: number;
}

/** Runs in the page: the display frames from the start (the panel's request was just sent) until the reply is whole, as rates. */
function framesWhile([kind, count]: ['panel' | 'plain', number]): Promise<FrameRates> {
  const lastWord = `word${count - 1} `;
  const begin = (): (() => boolean) => {
    if (kind === 'panel') {
      const assistant = () => document.querySelectorAll('[data-agent-item="assistant"]');
      return () => {
        const items = assistant();
        return items.length > 0 && (items[items.length - 1].textContent ?? '').trimEnd().endsWith(lastWord.trimEnd());
      };
    }
    const element = document.createElement('div');
    Object.assign(element.style, { position: 'fixed', right: '0', bottom: '0', width: '240px', height: '300px', overflow: 'auto' });
    document.body.append(element);
    for (let piece = 0; piece < count; piece++) {
      setTimeout(() => element.append(`word${piece} `), (piece + 1) * 2);
    }
    return () => (element.textContent ?? '').endsWith(lastWord);
  };
  return new Promise((resolve) => {
    const done = begin();
    const stamps: number[] = [];
    const tick = (now: number) => {
      stamps.push(now);
      if (!done()) return requestAnimationFrame(tick);
      let longest = 0;
      for (let index = 1; index < stamps.length; index++) longest = Math.max(longest, stamps[index] - stamps[index - 1]);
      const span = stamps[stamps.length - 1] - stamps[0];
      resolve({ floorFps: 1000 / longest, meanFps: ((stamps.length - 1) * 1000) / span });
    };
    requestAnimationFrame(tick);
  });
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function row(name: string, value: number, plain: number, unit: string): string {
  return `  ${name.padEnd(44)} ${value.toFixed(1).padStart(8)} ${unit}   plain ${plain.toFixed(1).padStart(8)} ${unit}   ×${(plain / value).toFixed(2)}`;
}

// React as the shipped bundle runs it: the benchmark runner's environment would otherwise give the
// development build, several times slower at rendering.
process.env.NODE_ENV = 'production';
const { page, close } = await openEditorInChromium({ bundleDir, port: 4276 });
try {
  const address = new URL(page.url());
  address.searchParams.set('agentMock', 'ok');
  await page.goto(address.toString());
  await page.locator('[data-editor-root]').waitFor();
  await page.evaluate(() => {
    (window as unknown as { __uloTest: { settings: { setSetting(key: string, value: unknown): void } } }).__uloTest.settings.setSetting(
      'agent.enabled',
      true,
    );
  });
  await page.locator('[data-dock-chip="agent"]').click();
  const panel: FrameRates[] = [];
  const plain: FrameRates[] = [];
  for (let round = 0; round < rounds; round++) {
    await page.locator('[data-agent-input]').fill(`stream ${pieces}`);
    await page.locator('[data-agent-input]').press('Enter');
    panel.push(await page.evaluate(framesWhile, ['panel', pieces] as ['panel', number]));
    await page.locator('[data-agent-reset]').click();
    plain.push(await page.evaluate(framesWhile, ['plain', pieces] as ['plain', number]));
  }
  console.log(`a streamed reply of ${pieces} pieces, one every 2 ms, in the agent panel (ratio: plain ÷ panel)`);
  console.log(row('lowest frame rate while it streams', median(panel.map((r) => r.floorFps)), median(plain.map((r) => r.floorFps)), 'fps'));
  console.log(row('mean frame rate while it streams', median(panel.map((r) => r.meanFps)), median(plain.map((r) => r.meanFps)), 'fps'));
} finally {
  await close();
}
