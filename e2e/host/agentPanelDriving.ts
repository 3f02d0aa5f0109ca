/*
 * Driving the agent panel in the real window: stand-in agent programs, their processes, and real
 * pointer and key input.
 */
import { chmodSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { scratchFolder } from './uloeditor';
import type { WebDriverSession } from './webDriverSession';

export const enterKey = '\uE007';
export const controlKey = '\uE009';

/** An executable copy of a stand-in agent program, run by this Node.js. */
export function standInProgram(name: string): string {
  const path = join(scratchFolder(), `${name}.mjs`);
  const source = readFileSync(fileURLToPath(new URL(`standIns/${name}.mjs`, import.meta.url)), 'utf8');
  writeFileSync(path, `#!${process.execPath}\n${source}`);
  chmodSync(path, 0o755);
  return path;
}

export function isRunning(pid: number): boolean {
  try {
    return !/^\d+ \(.*\) Z /.test(readFileSync(`/proc/${pid}/stat`, 'utf8'));
  } catch {
    return false;
  }
}

/** Whether `condition` came to hold within `limitMs`. */
export async function until(condition: () => boolean | Promise<boolean>, limitMs = 30_000): Promise<boolean> {
  for (let waited = 0; waited < limitMs; waited += 50) {
    if (await condition()) return true;
    await new Promise((done) => setTimeout(done, 50));
  }
  return condition();
}

/**
 * The page's answer to `expression` once it is truthy (or the last answer after a long wait: an
 * agent program's start takes long on a loaded machine). Each page script waits less than the
 * driver lets a script run.
 */
export async function pageState<T>(editor: WebDriverSession, expression: string): Promise<T> {
  let answer: T | undefined;
  for (let round = 0; round < 4 && !answer; round++) {
    answer = await editor.run<T>(
      `const read = () => (${expression});
       for (let waited = 0; !read() && waited < 15000; waited += 50) await new Promise((done) => setTimeout(done, 50));
       return read();`,
    );
  }
  return answer as T;
}

/** Clicks the middle of the element once it is there and has stopped moving (a panel that just opened may still grow). */
export async function clickOn(editor: WebDriverSession, selector: string): Promise<void> {
  const box = await editor.run<{ x: number; y: number } | null>(
    `const middle = () => { const r = document.querySelector(${JSON.stringify(selector)})?.getBoundingClientRect();
       return r && r.width > 0 ? { x: r.x + r.width / 2, y: r.y + r.height / 2 } : null; };
     const frame = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
     let last = null;
     for (let waited = 0; waited < 15000; waited += 50) {
       const now = middle();
       if (now && last && now.x === last.x && now.y === last.y) return now;
       last = now;
       await Promise.race([frame(), new Promise((done) => setTimeout(done, 50))]);
     }
     return middle();`,
  );
  if (box === null) throw new Error(`nothing to click at ${selector}`);
  await editor.clickAt(box);
}

export async function typeText(editor: WebDriverSession, text: string): Promise<void> {
  for (const character of text) await editor.pressKeys(character);
}

/** Types a message into the agent panel and sends it with Enter. */
export async function sendMessage(editor: WebDriverSession, text: string): Promise<void> {
  await clickOn(editor, '[data-agent-input]');
  await typeText(editor, text);
  await editor.pressKeys(enterKey);
}

/** The texts of the conversation's items of one kind ("user", "assistant", "notice", …), joined by "|". */
export function itemTexts(kind: string): string {
  return `[...document.querySelectorAll('[data-agent-item="${kind}"]')].map((e) => e.textContent).join('|')`;
}
