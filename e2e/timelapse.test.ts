import { expect, test, type Page } from '@playwright/test';
import { packRgba } from '../ui/core/document/color';
import { createDocument } from '../ui/core/document/createDocument';
import { toDocumentFile } from '../ui/core/document/toDocumentFile';
import { gifsicleInfo } from '../ui/io/independentImageReaders';
import { timelapseRecordName } from '../ui/io/timelapseRecordName';
import { cellCentre } from './stageCanvas';
import { emitHostEvent, hostCalls, startEditor, testHome, type TestWindow } from './startEditor';
import { mp4Facts } from './mp4Facts';

/*
 * The time-lapse by real pointer input in Chromium over the fake host: strokes recorded into the
 * record file, the dialog from the File menu, exports through the save dialog read back by gifsicle
 * and ffprobe, and the record file's faults.
 */

const docPath = '/art/hero.ulo';
const recordPath = `${testHome}/.ulo/timelapse/${timelapseRecordName(docPath)}`;
const notice = (page: Page) => page.locator('footer [role=status]');

function heroFile(side: number): string {
  const document = createDocument(side, side);
  document.palette.colors = [0, packRgba(200, 30, 30), packRgba(30, 160, 60)];
  return JSON.stringify(toDocumentFile(document), null, 2);
}

/** What the record file holds when the document opens: a text, nothing, or snapshots made in the page. */
type RecordAtStart = string | null | { count: number; side: number };

/**
 * Starts the editor with record files kept in a map of the page (read whole, appended to, removed),
 * then hands the document over as the system would, so that its record is merged as its tab comes up.
 */
async function startWithDocument(page: Page, record: RecordAtStart = null, side = 16) {
  const started = await startEditor(page, {
    replies: { 'plugin:fs|remove': { result: null } },
    files: { [docPath]: heroFile(side) },
  });
  await page.evaluate(
    ([path, text]) => {
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      const disk = new Map<string, string>();
      if (typeof text === 'string') disk.set(path, text);
      else if (text !== null) {
        // A square that grows row by row in two colours, as a picture drawn stroke by stroke would.
        const { count, side: size } = text;
        const lines = ['{"v":1}'];
        for (let k = 0; k < count; k++) {
          const rows = Math.max(1, Math.round(((k + 1) / count) * size));
          const rle: number[] = [];
          for (let y = 0; y < size; y++) {
            const width = y < rows ? Math.max(1, Math.round(((k + 1) * size) / count)) : 0;
            if (width > 0) rle.push(1 + (y % 2), width);
            if (width < size) rle.push(0, size - width);
          }
          lines.push(JSON.stringify({ t: 1_700_000_000_000 + k * 1000, w: size, h: size, palette: [0, 4280427775, 4294901760], rle }));
        }
        disk.set(path, `${lines.join('\n')}\n`);
      }
      fake.reply('plugin:fs|read_text_file', (args) => {
        const found = disk.get(String(args.path));
        if (found === undefined) throw 'No such file or directory (os error 2)';
        return found;
      });
      fake.reply('plugin:fs|write_text_file', (args) => {
        if (String(args.path) === path) disk.set(path, (disk.get(path) ?? '') + String(args.data));
        return null;
      });
      (window as unknown as { __recordDisk: Map<string, string> }).__recordDisk = disk;
    },
    [recordPath, record] as const,
  );
  await emitHostEvent(page, 'ulo://open-files', [docPath]);
  await expect(page.getByRole('tab', { name: 'hero.ulo' })).toHaveAttribute('aria-selected', 'true');
  return started;
}

const recordText = (page: Page) =>
  page.evaluate((path) => (window as unknown as { __recordDisk: Map<string, string> }).__recordDisk.get(path) ?? null, recordPath);

/** A pen stroke from one cell to another at the start's pixel size of 16. */
async function stroke(page: Page, from: [number, number], to: [number, number]) {
  const start = await cellCentre(page, from[0], from[1], 16);
  const end = await cellCentre(page, to[0], to[1], 16);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps: 4 });
  await page.mouse.up();
}

async function openTimelapse(page: Page) {
  await page.locator('[data-slot="menubar"]').getByRole('button', { name: 'File', exact: true }).click();
  await page.getByRole('menu', { name: 'File' }).getByRole('menuitem', { name: /^Time-lapse/ }).click();
  return page.getByRole('dialog', { name: 'Time-lapse' });
}

/** The bytes the page last wrote with `plugin:fs|write_file`, taken out as base64 a chunk at a time. */
async function lastWrittenFile(page: Page): Promise<{ path: string; bytes: Buffer }> {
  const { path, base64 } = await page.evaluate(() => {
    const calls = (window as unknown as TestWindow).__uloFakeShell.calls.filter((call) => call.cmd === 'plugin:fs|write_file');
    const { path: written, data } = calls[calls.length - 1].args as { path: string; data: Uint8Array };
    let binary = '';
    for (let at = 0; at < data.length; at += 0x8000) binary += String.fromCharCode(...data.subarray(at, at + 0x8000));
    return { path: written, base64: btoa(binary) };
  });
  return { path, bytes: Buffer.from(base64, 'base64') };
}

test('strokes are recorded into the record file, and the dialog plays them and exports a GIF through the save dialog', async ({ page }) => {
  const { errors } = await startWithDocument(page);
  await expect.poll(() => recordText(page)).toBe('{"v":1}\n');
  for (let k = 0; k < 3; k++) await stroke(page, [1, 2 + 3 * k], [12, 2 + 3 * k]);
  await expect.poll(async () => (await recordText(page))?.split('\n').length).toBe(5);
  const lines = (await recordText(page))!.trim().split('\n').slice(1).map((line) => JSON.parse(line));
  expect(lines.map((line) => Object.keys(line))).toEqual(Array(3).fill(['t', 'w', 'h', 'palette', 'rle']));
  expect(new Set(lines.map((line) => `${line.w}x${line.h}`))).toEqual(new Set(['16x16']));

  const dialog = await openTimelapse(page);
  await expect(dialog.getByText('Snapshots')).toBeVisible();
  await expect(dialog.locator('[data-snapshot]')).toHaveAttribute('data-snapshot', '2');
  await expect(dialog.getByText('3 / 3')).toBeVisible();
  await dialog.getByRole('button', { name: 'Play' }).click();
  await expect(dialog.locator('[data-snapshot]')).not.toHaveAttribute('data-snapshot', '2');
  // A press at the slider's start stops playback there.
  await dialog.getByRole('slider', { name: 'Snapshot position' }).click({ position: { x: 1, y: 8 } });
  await expect(dialog.getByText('1 / 3')).toBeVisible();
  await expect(dialog.getByRole('button', { name: 'Play' })).toBeVisible();

  await dialog.getByRole('button', { name: 'GIF', exact: true }).click();
  await dialog.getByRole('group', { name: 'Scale' }).getByRole('button', { name: '2x' }).click();
  await expect(dialog.getByText('26 frames · 24fps · 32×32px (holds the finished piece for 1s)')).toBeVisible();
  await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:dialog|save', (args) => `/out/${String(args.defaultPath)}`));
  await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:fs|write_file', { result: null }));
  await dialog.getByRole('button', { name: 'Export…' }).click();
  await expect(notice(page)).toHaveText('Time-lapse exported');
  const saveAsked = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:dialog|save').map((call) => call.args);
  expect(saveAsked).toEqual([{ defaultPath: 'hero-timelapse.gif', filters: [{ name: 'Animated GIF', extensions: ['gif'] }] }]);
  const written = await lastWrittenFile(page);
  expect(written.path).toBe('/out/hero-timelapse.gif');
  const info = gifsicleInfo(new Uint8Array(written.bytes));
  expect(info).toContain('26 images');
  expect(info).toContain('logical screen 32x32');
  expect(info.match(/delay 0\.04s/g)).toHaveLength(26);
  expect(errors).toEqual([]);
});

test('1,000 snapshots of 512 × 512 export as H.264 MP4 with progress shown while the window keeps painting', async ({ page }) => {
  test.setTimeout(300_000);
  const { errors } = await startWithDocument(page, { count: 1000, side: 512 }, 512);
  const dialog = await openTimelapse(page);
  await expect(dialog.getByText('1000 / 1000')).toBeVisible();
  await expect(dialog.getByRole('button', { name: 'MP4', exact: true })).toHaveAttribute('aria-pressed', 'true');
  await dialog.getByRole('group', { name: 'Scale' }).getByRole('button', { name: '1x' }).click();
  await expect(dialog.getByText('743 frames · 24fps · 512×512px', { exact: false })).toBeVisible();

  await page.evaluate(() => {
    const fake = (window as unknown as TestWindow).__uloFakeShell;
    fake.reply('plugin:dialog|save', { result: '/out/hero-timelapse.mp4' });
    fake.reply('plugin:fs|write_file', { result: null });
  });
  await dialog.getByRole('button', { name: 'Export…' }).click();
  // The window paints between frames: the progress shown moves on several times before the end.
  const seen = new Set<string>();
  const progress = dialog.locator('progress');
  await expect
    .poll(async () => {
      const value = await progress.getAttribute('value').catch(() => null);
      if (value !== null && Number(value) < 743) seen.add(value);
      return seen.size;
    }, { timeout: 240_000 })
    .toBeGreaterThanOrEqual(3);
  await expect(notice(page)).toHaveText('Time-lapse exported', { timeout: 240_000 });
  await expect(progress).toHaveCount(0);

  const written = await lastWrittenFile(page);
  const facts = mp4Facts(written.bytes);
  expect(facts).toMatchObject({ codec: 'h264', width: 512, height: 512, frames: 743, frameRate: '24/1', moovBeforeMdat: true });
  expect(facts.longestKeyFrameGapSeconds).toBeLessThanOrEqual(2);
  expect(errors).toEqual([]);
});

test('the video encoder is first asked when the dialog opens, and MP4 is then offered and chosen', async ({ page }) => {
  // Asking starts the media framework in the page's process; the window at rest must not have done so.
  await page.addInitScript(() => {
    const asked = { count: 0 };
    (window as unknown as { __mediaAsked: typeof asked }).__mediaAsked = asked;
    const canPlayType = HTMLMediaElement.prototype.canPlayType;
    HTMLMediaElement.prototype.canPlayType = function (type: string) {
      asked.count++;
      return canPlayType.call(this, type);
    };
  });
  await startWithDocument(page);
  await stroke(page, [2, 2], [9, 9]);
  const mediaAsked = () => page.evaluate(() => (window as unknown as { __mediaAsked: { count: number } }).__mediaAsked.count);
  expect(await mediaAsked()).toBe(0);
  const dialog = await openTimelapse(page);
  await expect(dialog.getByRole('button', { name: 'MP4', exact: true })).toHaveAttribute('aria-pressed', 'true');
  await expect(dialog.getByRole('button', { name: 'MP4', exact: true })).toBeEnabled();
  await expect(dialog.getByText('This system cannot encode MP4 video', { exact: false })).toHaveCount(0);
  expect(await mediaAsked()).toBe(1);
  // Closed and opened again, the answer is kept.
  await dialog.getByRole('button', { name: 'Close', exact: true }).click();
  await expect(dialog).toHaveCount(0);
  await expect((await openTimelapse(page)).getByRole('button', { name: 'MP4', exact: true })).toHaveAttribute('aria-pressed', 'true');
  expect(await mediaAsked()).toBe(1);
});

test('damaged record lines are skipped with a count, and a full disk stops recording with one notice', async ({ page }) => {
  const good = '{"t":1,"w":16,"h":16,"palette":[0,4278190335],"rle":[1,256]}';
  await startWithDocument(page, `{"v":1}\n${good}\nnot json\n{"t":2,"w":16,"h":16,"palette":[0,42`);
  await expect(notice(page)).toHaveText('Time-lapse: 2 damaged lines of the recording were skipped');

  await page.evaluate(() => (window as unknown as TestWindow).__uloFakeShell.reply('plugin:fs|write_text_file', { error: 'No space left on device (os error 28)' }));
  await stroke(page, [1, 1], [8, 1]);
  const stopped = 'Time-lapse recording stopped — the recording could not be written (No space left on device (os error 28))';
  await expect(notice(page)).toHaveText(stopped);
  await stroke(page, [1, 3], [8, 3]);
  const dialog = await openTimelapse(page);
  await expect(dialog.getByRole('checkbox', { name: 'Record this document' })).not.toBeChecked();
  // The file's one snapshot and the first stroke's; the second stroke came after recording stopped.
  await expect(dialog.getByText('2 / 2')).toBeVisible();
  const attempts = (await hostCalls(page)).filter((call) => call.cmd === 'plugin:fs|write_text_file' && call.args.path !== `${testHome}/.uloeditor/settings.json`);
  expect(attempts.map((call) => String(call.args.data).startsWith('\n'))).toEqual([true]);
});

test.describe('without an H.264 encoder', () => {
  test.beforeEach(async ({ page }) => {
    await page.addInitScript(() => {
      delete (window as unknown as { VideoEncoder?: unknown }).VideoEncoder;
    });
  });

  test('MP4 is offered disabled with the reason, and GIF is chosen and still exports', async ({ page }) => {
    await startWithDocument(page);
    await stroke(page, [2, 2], [9, 9]);
    const dialog = await openTimelapse(page);
    await expect(dialog.getByRole('button', { name: 'MP4', exact: true })).toBeDisabled();
    await expect(dialog.getByText('This system cannot encode MP4 video — export a GIF instead.')).toBeVisible();
    await expect(dialog.getByRole('button', { name: 'GIF', exact: true })).toHaveAttribute('aria-pressed', 'true');
    await page.evaluate(() => {
      const fake = (window as unknown as TestWindow).__uloFakeShell;
      fake.reply('plugin:dialog|save', { result: '/out/a.gif' });
      fake.reply('plugin:fs|write_file', { result: null });
    });
    await dialog.getByRole('button', { name: 'Export…' }).click();
    await expect(notice(page)).toHaveText('Time-lapse exported');
    expect(gifsicleInfo(new Uint8Array((await lastWrittenFile(page)).bytes))).toContain('24 images');
  });
});

test('in a plain browser the recording plays but cannot be exported, and says why', async ({ page }) => {
  await startEditor(page, { shell: 'browser', settings: { 'doc.newPalette': 'default' } });
  await stroke(page, [14, 15], [18, 15]);
  const dialog = await openTimelapse(page);
  await expect(dialog.getByText('1 / 1')).toBeVisible();
  await expect(dialog.getByText('Exporting works only in the desktop app, not in a web browser.')).toBeVisible();
  await expect(dialog.getByRole('button', { name: 'Export…' })).toBeDisabled();
  await dialog.getByRole('button', { name: 'Clear recording' }).click();
  await dialog.getByRole('button', { name: 'Press again to delete the recording' }).click();
  await expect(dialog.getByText('Nothing recorded yet', { exact: false })).toBeVisible();
});
