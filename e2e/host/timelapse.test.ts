import { expect, test } from '@playwright/test';
import { existsSync, readFileSync, realpathSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { packRgba } from '../../ui/core/document/color';
import { createDocument } from '../../ui/core/document/createDocument';
import { toDocumentFile } from '../../ui/core/document/toDocumentFile';
import { gifsicleInfo } from '../../ui/io/independentImageReaders';
import { pickTimelapseFrames } from '../../ui/io/pickTimelapseFrames';
import { timelapseRecordName } from '../../ui/io/timelapseRecordName';
import { mp4Facts } from '../mp4Facts';
import { scratchFolder } from './uloeditor';
import { answerSaveDialog } from './windowInput';
import { WebDriverSession } from './webDriverSession';

const sleep = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** Waits until `read` gives a value `holds` accepts; the last value read comes back either way. */
async function until<T>(read: () => T | Promise<T>, holds: (value: T) => boolean, attempts = 300): Promise<T> {
  let value = await read();
  for (let attempt = 0; attempt < attempts && !holds(value); attempt++) {
    await sleep(100);
    value = await read();
  }
  return value;
}

/**
 * The centre of the first element the selector finds whose text starts with `text` (any when null),
 * in viewport pixels, once it is scrolled into view as a user scrolls a long menu.
 */
function centreOf(editor: WebDriverSession, selector: string, text: string | null = null): Promise<{ x: number; y: number } | null> {
  return editor.run(
    `const element = [...document.querySelectorAll(args[0])].find((candidate) => args[1] === null || candidate.textContent.startsWith(args[1]));
     if (!element) return null;
     element.scrollIntoView({ block: 'nearest' });
     const box = element.getBoundingClientRect();
     return { x: box.left + box.width / 2, y: box.top + box.height / 2 };`,
    selector,
    text,
  );
}

async function clickOn(editor: WebDriverSession, selector: string, text: string | null = null): Promise<void> {
  const point = await until(() => centreOf(editor, selector, text), (found) => found !== null);
  if (!point) throw new Error(`nothing to click: ${selector} ${text ?? ''}`);
  await editor.clickAt(point);
}

const noticeText = (editor: WebDriverSession) =>
  editor.run<string | null>(`return document.querySelector('footer [role=status]')?.textContent ?? null;`);

/**
 * Exports through the dialog's Export button and the save dialog; waits for the file (written whole by
 * one rename) or the failure notice. An earlier export's notice may still be showing, so the notice
 * alone says nothing about this export until the file is there.
 */
async function exportTo(editor: WebDriverSession, path: string): Promise<Buffer> {
  await clickOn(editor, '[role=dialog] button', 'Export…');
  answerSaveDialog(path);
  const outcome = await until(
    async () => (existsSync(path) ? 'written' : await noticeText(editor)),
    (value) => value === 'written' || value === 'Time-lapse export failed',
  );
  expect(outcome).toBe('written');
  expect(await until(() => noticeText(editor), (text) => text === 'Time-lapse exported')).toBe('Time-lapse exported');
  return readFileSync(path);
}

test('twenty strokes by hand are recorded in the record file and export as a GIF and as an H.264 MP4', async () => {
  test.setTimeout(240_000);
  const folder = realpathSync(scratchFolder());
  const docPath = join(folder, 'sketch.ulo');
  const document = createDocument(16, 16);
  document.palette.colors = [0, packRgba(200, 40, 40), packRgba(40, 120, 220)];
  writeFileSync(docPath, JSON.stringify(toDocumentFile(document), null, 2));
  const editor = await WebDriverSession.start([docPath], { env: { LANG: 'C.UTF-8', LANGUAGE: '', LC_ALL: '' } });
  try {
    const recordPath = join(editor.home, '.ulo/timelapse', timelapseRecordName(docPath));
    const record = () => (existsSync(recordPath) ? readFileSync(recordPath, 'utf8') : '');
    // Opening the document starts its record with the header.
    expect(await until(record, (text) => text !== '')).toBe('{"v":1}\n');

    const stage = await editor.run<{ left: number; top: number; cell: number }>(`
      const sheet = document.querySelector('[data-stage-canvas]');
      const box = sheet.getBoundingClientRect();
      const style = getComputedStyle(sheet);
      const left = box.left + parseFloat(style.borderLeftWidth);
      return { left, top: box.top + parseFloat(style.borderTopWidth), cell: (box.right - parseFloat(style.borderRightWidth) - left) / 16 };`);
    const at = (x: number, y: number) => ({ x: stage.left + (x + 0.5) * stage.cell, y: stage.top + (y + 0.5) * stage.cell });
    // Sixteen rows across the left half, then four rows across the right half: every stroke paints new pixels.
    const strokes = [
      ...Array.from({ length: 16 }, (_, row) => [at(0, row), at(3, row), at(7, row)]),
      ...Array.from({ length: 4 }, (_, row) => [at(8, row * 4), at(12, row * 4), at(15, row * 4)]),
    ];
    for (const points of strokes) await editor.drag(points);

    const lines = (await until(record, (text) => text.split('\n').length >= 22)).split('\n');
    expect(lines).toHaveLength(22);
    expect(lines[0]).toBe('{"v":1}');
    expect(lines[21]).toBe('');
    const snapshots = lines.slice(1, 21).map((line) => JSON.parse(line) as Record<string, unknown>);
    for (const snapshot of snapshots) {
      expect(Object.keys(snapshot)).toEqual(['t', 'w', 'h', 'palette', 'rle']);
      expect([snapshot.w, snapshot.h]).toEqual([16, 16]);
    }
    // The last snapshot holds every painted pixel: 16 rows of 8, and 4 rows of 8 more.
    const lastRuns = snapshots[19].rle as number[];
    const painted = lastRuns.reduce((sum, value, i) => (i % 2 === 0 && value !== 0 ? sum + lastRuns[i + 1] : sum), 0);
    expect(painted).toBe(16 * 8 + 4 * 8);

    await clickOn(editor, '[data-slot="menubar"] button', 'File');
    await clickOn(editor, '[role=menuitem]', 'Time-lapse');
    expect(await until(() => centreOf(editor, '[role=dialog] span', '20 / 20'), (found) => found !== null)).not.toBeNull();
    const frames = pickTimelapseFrames(20, 30, 24).length;

    await clickOn(editor, '[role=dialog] button', 'GIF');
    const gif = gifsicleInfo(new Uint8Array(await exportTo(editor, join(folder, 'sketch-timelapse.gif'))));
    expect(gif).toContain(`${frames} images`);
    // Automatic scale for 16 × 16: 720 / 16 rounded up, at most 16.
    expect(gif).toContain('logical screen 256x256');
    expect(gif.match(/delay 0\.04s/g)).toHaveLength(frames);

    // The setup installs the GStreamer plugins that give this web view its H.264 encoder.
    await clickOn(editor, '[role=dialog] button', 'MP4');
    const facts = mp4Facts(await exportTo(editor, join(folder, 'sketch-timelapse.mp4')));
    // Each of the 20 snapshots shows a new picture, then the last one holds.
    expect(facts).toMatchObject({ codec: 'h264', width: 256, height: 256, frames, frameRate: '24/1', moovBeforeMdat: true, changedFrames: 19 });
    expect(facts.longestKeyFrameGapSeconds).toBeLessThanOrEqual(2);
  } finally {
    await editor.close();
  }
});
