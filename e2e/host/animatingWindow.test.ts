import { expect, test } from '@playwright/test';
import { join } from 'node:path';
import { animationFrameCount as frameCount, writeAnimationFile } from './animationFile';
import { scratchFolder } from './uloeditor';
import { until } from './waitUntil';
import { editorWindowId, paintsOnProcessor, WebDriverSession, webProcesses } from './webDriverSession';
import { xdotool } from './windowInput';

/*
 * An animator's first minute on a machine whose GL is the software rasterizer (as under Xvfb here):
 * a large animation played and its timeline scrolled through by real input. The web view once
 * painted such a run on a GPU thread that crashed inside the software driver within seconds.
 */

/** The frame the timeline shows as current, from its counter ("007 / 120"). */
const shownFrame = (editor: WebDriverSession) =>
  editor.run<number | null>(`const counter = document.querySelector('[data-frame-counter]');
    return counter ? Number(counter.textContent.split('/')[0]) : null;`);

test('a 120-frame, 16-layer animation plays for ten seconds and its timeline scrolls through every frame with the same web process', async () => {
  test.setTimeout(240_000);
  const path = join(scratchFolder(), 'walk.ulo');
  writeAnimationFile(path);
  const editor = await WebDriverSession.start([path]);
  try {
    const opened = await until(
      () => editor.run<string | null>(`return document.querySelector('[data-frame-counter]')?.textContent ?? null;`),
      (counter) => counter?.replace(/\s/g, '') === `01/${frameCount}`,
      1200,
    );
    expect(opened?.replace(/\s/g, '')).toBe(`01/${frameCount}`);
    const editorPid = editor.editorPid()!;
    const [webProcess] = webProcesses(editorPid);
    expect(webProcess).toBeDefined();
    // The window paints on the processor here: the GL renderer under Xvfb is a software one. It
    // draws the page as one picture, not in layers composed through GL, which the engine answers
    // as having no 3D transforms.
    expect(paintsOnProcessor(webProcess)).toBe(true);
    expect(await editor.run<boolean>('return matchMedia("(-webkit-transform-3d)").matches;')).toBe(false);

    const window = editorWindowId()!;
    xdotool('windowfocus', '--sync', window);
    const stage = await editor.run<{ x: number; y: number }>(
      `const box = document.querySelector('[data-stage-canvas]').getBoundingClientRect();
       return { x: Math.round(box.right + 12), y: Math.round(box.top + 12) };`,
    );
    // A click beside the canvas gives the page the keyboard without touching the document.
    xdotool('mousemove', '--sync', String(stage.x), String(stage.y), 'click', '1');
    xdotool('key', 'Return');

    // Ten seconds of playback, watched: the shown frame keeps moving and the web process stays.
    const seen = new Set<number>();
    const watchUntil = Date.now() + 10_000;
    while (Date.now() < watchUntil) {
      const frame = await shownFrame(editor);
      if (frame !== null) seen.add(frame);
      expect(webProcesses(editorPid)).toEqual([webProcess]);
      await new Promise((r) => setTimeout(r, 50));
    }
    expect(seen.size).toBeGreaterThan(5);
    xdotool('key', 'Return');

    // The timeline's grid scrolled by the wheel from its first frame to its last, then stepped
    // through every frame with the next-frame key.
    const grid = await editor.run<{ x: number; y: number; max: number }>(
      `const area = document.querySelector('[data-timeline-scroll]');
       area.scrollLeft = 0;
       const box = area.getBoundingClientRect();
       return { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2), max: area.scrollWidth - area.clientWidth };`,
    );
    expect(grid.max).toBeGreaterThan(0);
    xdotool('mousemove', '--sync', String(grid.x), String(grid.y));
    const scrolled = () => editor.run<number>(`return document.querySelector('[data-timeline-scroll]').scrollLeft;`);
    const atEnd = await until(
      async () => {
        // Shift with the wheel scrolls sideways.
        xdotool('keydown', 'shift', 'click', '--repeat', '20', '--delay', '15', '5', 'keyup', 'shift');
        return scrolled();
      },
      (left) => left >= grid.max - 1,
    );
    expect(atEnd).toBeGreaterThanOrEqual(grid.max - 1);
    expect(webProcesses(editorPid)).toEqual([webProcess]);

    xdotool('key', 'Home');
    await until(() => shownFrame(editor), (frame) => frame === 1);
    for (let frame = 2; frame <= frameCount; frame++) xdotool('key', 'Right');
    expect(await until(() => shownFrame(editor), (frame) => frame === frameCount)).toBe(frameCount);
    expect(webProcesses(editorPid)).toEqual([webProcess]);
  } finally {
    await editor.close();
  }
});
