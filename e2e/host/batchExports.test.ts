import { expect, test } from '@playwright/test';
import { copyFileSync, existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { fromDocumentFile } from '../../ui/core/document/fromDocumentFile';
import { flattenFrameExport } from '../../ui/core/raster/blendFrame';
import { flattenFrameIndices } from '../../ui/core/raster/flattenFrameIndices';
import { heroSampleListing } from '../../ui/io/exportFixtures';
import { gifsicleInfo, imageMagickRgba, omggifFrames, pngcheckVerdict } from '../../ui/io/independentImageReaders';
import { identifyLayerNames, psdToolsReading } from '../../ui/io/independentPsdReaders';
import { runEditor, scratchFolder } from './uloeditor';

const sample = resolve(import.meta.dirname, '../../samples/hero.ulo');
const sampleDocument = fromDocumentFile(JSON.parse(readFileSync(sample, 'utf8')))!;

/** A copy of the sample document in a fresh folder, so that exports beside it land there. */
function sampleCopy(name = 'hero.ulo'): { folder: string; doc: string } {
  const folder = scratchFolder();
  const doc = join(folder, name);
  copyFileSync(sample, doc);
  return { folder, doc };
}

/** The straight RGBA of a frame of the sample, each pixel enlarged by the scale. */
function sampleFrameRgba(frameIndex: number, scale = 1): Uint8Array {
  const { width, height } = sampleDocument;
  const rgba = flattenFrameExport(sampleDocument, sampleDocument.frames[frameIndex].id);
  const out = new Uint8Array(width * height * scale * scale * 4);
  for (let y = 0; y < height * scale; y++) {
    for (let x = 0; x < width * scale; x++) {
      const from = (Math.floor(y / scale) * width + Math.floor(x / scale)) * 4;
      out.set(rgba.subarray(from, from + 4), (y * width * scale + x) * 4);
    }
  }
  return out;
}

test('a PNG export decodes with ImageMagick to exactly the palette colours, the translucent shadow included', async () => {
  const { folder, doc } = sampleCopy();
  const result = await runEditor(['-b', doc, '--kind', 'png', '--scale', '2']);
  expect(result).toEqual({ code: 0, stdout: `${join(folder, 'hero.png')}\n`, stderr: '' });
  const png = new Uint8Array(readFileSync(join(folder, 'hero.png')));
  expect(pngcheckVerdict(png)).toMatch(/^OK: /);
  const decoded = imageMagickRgba(png);
  expect([decoded.width, decoded.height]).toEqual([32, 32]);
  expect(Buffer.from(decoded.rgba).equals(Buffer.from(sampleFrameRgba(0, 2)))).toBe(true);
  // The shadow's colour, #00000060, survives with its alpha.
  expect([...decoded.rgba.subarray((31 * 32 + 8) * 4, (31 * 32 + 8) * 4 + 4)]).toEqual([0, 0, 0, 0x60]);
});

test('a GIF export loops forever with local tables, delays and transparency that gifsicle and omggif read', async () => {
  const { folder, doc } = sampleCopy();
  const result = await runEditor(['-b', doc, '--kind', 'gif', '--tag', 'walk', '--out', join(folder, 'out')]);
  expect(result).toEqual({ code: 0, stdout: `${join(folder, 'out', 'hero_walk.gif')}\n`, stderr: '' });
  const gif = new Uint8Array(readFileSync(join(folder, 'out', 'hero_walk.gif')));
  const info = gifsicleInfo(gif);
  expect(info).toContain('2 images');
  expect(info).toContain('loop forever');
  expect(info.match(/transparent 0\n\s+(local color table \[8\]\n[^+]*)?disposal background delay 0\.12s/g)).toHaveLength(2);
  expect(info).toMatch(/image #1 16x16 transparent 0\n\s+local color table \[8\]/);
  const decoded = omggifFrames(gif);
  decoded.frames.forEach((frame, n) => {
    const indices = flattenFrameIndices(sampleDocument, sampleDocument.frames[2 + n].id);
    const colours = sampleDocument.palette.colors;
    indices.forEach((slot, i) => {
      // The shadow (alpha 0x60) is below half opacity: GIF leaves it out.
      const shown = slot !== 0 && (colours[slot] & 255) >= 128;
      const pixel = [...frame.rgba.subarray(i * 4, i * 4 + 4)];
      const colour = colours[slot];
      expect(pixel).toEqual(shown ? [colour >>> 24, (colour >>> 16) & 255, (colour >>> 8) & 255, 255] : [0, 0, 0, 0]);
    });
  });
});

test("a sprite sheet's frame rectangles hold exactly the frames that a sequence exports", async () => {
  const { folder, doc } = sampleCopy();
  const sheetRun = await runEditor(['-b', doc, '--kind', 'spritesheet', '--scale', '2', '--dir', 'sheet']);
  expect(sheetRun.code).toBe(0);
  expect(sheetRun.stdout).toBe(`${join(folder, 'sheet', 'hero.png')}\n${join(folder, 'sheet', 'hero.json')}\n`);
  const framesRun = await runEditor(['-b', doc, '--kind', 'sequence', '--scale', '2', '--dir', 'frames']);
  expect(framesRun.code).toBe(0);
  const sheet = imageMagickRgba(new Uint8Array(readFileSync(join(folder, 'sheet', 'hero.png'))));
  const json = JSON.parse(readFileSync(join(folder, 'sheet', 'hero.json'), 'utf8'));
  expect(json.meta).toMatchObject({ app: 'uloeditor', version: '0.19.0', image: 'hero.png', size: { w: sheet.width, h: sheet.height } });
  const frameFiles = readdirSync(join(folder, 'frames')).sort();
  expect(frameFiles).toEqual(['hero_001.png', 'hero_002.png', 'hero_003.png', 'hero_004.png']);
  frameFiles.forEach((file, position) => {
    const own = imageMagickRgba(new Uint8Array(readFileSync(join(folder, 'frames', file))));
    const rect = json.frames[String(position)].frame;
    const cropped = new Uint8Array(rect.w * rect.h * 4);
    for (let y = 0; y < rect.h; y++) {
      const from = ((rect.y + y) * sheet.width + rect.x) * 4;
      cropped.set(sheet.rgba.subarray(from, from + rect.w * 4), y * rect.w * 4);
    }
    expect(Buffer.from(cropped).equals(Buffer.from(own.rgba))).toBe(true);
  });
});

test('a PSD export holds the animation that psd-tools and ImageMagick read', async () => {
  const { folder, doc } = sampleCopy();
  const result = await runEditor(['-b', doc, '--kind', 'psd']);
  expect(result).toEqual({ code: 0, stdout: `${join(folder, 'hero.psd')}\n`, stderr: '' });
  const psd = new Uint8Array(readFileSync(join(folder, 'hero.psd')));
  const reading = psdToolsReading(psd);
  expect([reading.width, reading.height]).toEqual([16, 16]);
  expect(reading.layers.map((layer) => [layer.name, layer.group, layer.children?.map((child) => child.name)])).toEqual([
    ['shadow', false, undefined],
    ['hero', true, ['hero 1', 'hero 2', 'hero 3', 'hero 4']],
  ]);
  expect(reading.resourceIds.filter((id) => id === 4000)).toHaveLength(1);
  expect(identifyLayerNames(psd).map((line) => line.split('|')[0])).toEqual(['', 'shadow', 'hero 1', 'hero 2', 'hero 3', 'hero 4']);
});

test('--list prints each document as indented JSON and writes nothing', async () => {
  const { folder, doc } = sampleCopy();
  const second = join(folder, 'second.ulo');
  copyFileSync(sample, second);
  const result = await runEditor(['-b', doc, second, '--list']);
  expect(result.code).toBe(0);
  expect(result.stderr).toBe('');
  expect(result.stdout).toBe(`${heroSampleListing(doc)}\n${heroSampleListing(second)}\n`);
  expect(readdirSync(folder).sort()).toEqual(['hero.ulo', 'second.ulo']);
});

test('the saved recipes run when no kind is given', async () => {
  const { folder, doc } = sampleCopy();
  const result = await runEditor(['-b', doc]);
  expect(result.code).toBe(0);
  expect(result.stdout.trim().split('\n')).toEqual(
    ['hero_walk.gif', 'sheets/hero_idle.png', 'sheets/hero_idle.json', 'sheets/hero_walk.png', 'sheets/hero_walk.json'].map((rel) =>
      join(folder, rel),
    ),
  );
  const sheet = JSON.parse(readFileSync(join(folder, 'sheets', 'hero_walk.json'), 'utf8'));
  expect(sheet.meta.frameTags).toEqual([{ name: 'walk', from: 0, to: 1, direction: 'forward', color: '#8C7A5Bff' }]);
});

test('when a later document is unreadable the earlier files stay, the error is printed and the exit code is 1', async () => {
  const { folder, doc } = sampleCopy();
  const broken = join(folder, 'broken.ulo');
  writeFileSync(broken, '{}');
  const result = await runEditor(['-b', doc, broken, '--kind', 'png']);
  expect(result).toEqual({
    code: 1,
    stdout: `${join(folder, 'hero.png')}\n`,
    stderr: `uloeditor: ${broken}: not a readable .ulo file\n`,
  });
  expect(existsSync(join(folder, 'hero.png'))).toBe(true);
});

test('refusals end with exit code 1 and one message, writing nothing', async () => {
  const { folder, doc } = sampleCopy();
  const cases: [string[], string][] = [
    [['--kind', 'psd', '--scale', '2'], 'psd writes the whole document as one file: drop tag / split / scale'],
    [['--kind', 'png', '--split', 'frames'], 'recipe.split must be one of none | tags | layers'],
    [['--recipe', 'run'], `${doc}: no recipe named 'run' (saved: walk, sheet)`],
  ];
  for (const [args, message] of cases) {
    const result = await runEditor(['-b', doc, ...args]);
    expect(result).toEqual({ code: 1, stdout: '', stderr: `uloeditor: ${message}\n` });
  }
  expect(readdirSync(folder)).toEqual(['hero.ulo']);
});
