import { afterEach, describe, expect, it, vi } from 'vitest';
import { packRgba } from '../core/document/color';
import type { Document } from '../core/document/document';
import { part } from '../core/document/documentFixtures';
import { joinedBytes } from '../core/document/joinedBytes';
import { toDocumentFile } from '../core/document/toDocumentFile';
import { setShellPort } from '../shell';
import { createBrowserShell } from '../shell/browserShell';
import { createFakeShell, type FakeShell } from '../shell/fakeShell';
import type { BatchArgs } from './batchArgs';
import { runBatch } from './batchRunner';
import { encodeGif } from './encodeGif';
import { firstDifference, framesDocument, heroSampleListing } from './exportFixtures';
import { heroSampleDocument } from './heroSampleDocument';
import { fastPngRgba, gifsicleInfo } from './independentImageReaders';
import { psdToolsReading } from './independentPsdReaders';

// Big buffers and outside readers: on a busy machine these take longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

const noOptions: BatchArgs = {
  files: [],
  recipes: [],
  kind: null,
  tag: null,
  split: null,
  scale: null,
  template: null,
  dir: null,
  json: true,
  out: null,
  list: false,
};

interface Run {
  shell: FakeShell;
  finished: { code: number; out: string; err: string };
  /** What was written, by root and relative path. */
  written: Map<string, Uint8Array>;
  ran: boolean;
}

/**
 * Runs the batch against a fake host holding the given files (documents or raw texts); a path
 * that is not among them fails to read like a missing file.
 */
async function runWith(args: Partial<BatchArgs>, files: Record<string, Document | string>): Promise<Run> {
  const shell = createFakeShell();
  const written = new Map<string, Uint8Array>();
  let finished = { code: -1, out: '', err: '' };
  shell.reply('batch_args', { result: { ...noOptions, files: Object.keys(files), ...args } });
  shell.reply('agent_read_ulo', ({ path }) => {
    const content = files[path as string];
    if (content === undefined) throw `No such file or directory (os error 2)`;
    return typeof content === 'string' ? content : JSON.stringify(toDocumentFile(content), null, 2);
  });
  shell.reply('batch_write_file', ({ root, rel, bytes }) => {
    written.set(`${root}|${rel}`, bytes as Uint8Array);
    return `${root}/${rel}`;
  });
  shell.reply('batch_finish', (finish) => void (finished = finish as Run['finished']));
  setShellPort(shell);
  const ran = await runBatch();
  return { shell, finished, written, ran };
}

afterEach(() => void setShellPort(createBrowserShell()));

describe('runBatch', () => {
  it('does nothing outside batch mode', async () => {
    setShellPort(createBrowserShell());
    expect(await runBatch()).toBe(false);
    for (const answer of [{ result: null }, { error: 'Command batch_args not found' }]) {
      const shell = createFakeShell();
      shell.reply('batch_args', answer);
      setShellPort(shell);
      expect(await runBatch()).toBe(false);
      expect(shell.calls.map((call) => call.cmd)).toEqual(['batch_args']);
    }
  });

  it('lists each document as indented JSON and writes nothing', async () => {
    const withParts = framesDocument(1);
    withParts.clips = [part('clip-arm'), { ...part('clip-leg'), exportMode: 'bake' }];
    withParts.layers.push({ id: 'g', name: 'group', visible: true, opacity: 1, kind: 'group' });
    const { finished, written, ran } = await runWith({ list: true }, { '/art/hero.ulo': heroSampleDocument(), '/art/parts.ulo': withParts });
    expect(ran).toBe(true);
    expect(written.size).toBe(0);
    expect(finished.code).toBe(0);
    expect(finished.err).toBe('');
    const hero = heroSampleListing('/art/hero.ulo');
    const parts = JSON.stringify(
      {
        file: '/art/parts.ulo',
        recipes: [],
        tags: [],
        layers: ['paint'],
        parts: [
          { name: 'clip-arm', exportMode: 'explode' },
          { name: 'clip-leg', exportMode: 'bake' },
        ],
      },
      null,
      2,
    );
    expect(finished.out).toBe(`${hero}\n${parts}`);
  });

  it('writes an ad-hoc export beside the document, or under --out, and prints the paths', async () => {
    const beside = await runWith({ kind: 'png', scale: 2 }, { '/art/hero.ulo': heroSampleDocument() });
    expect(beside.finished).toEqual({ code: 0, out: '/art/hero.png', err: '' });
    const png = fastPngRgba(beside.written.get('/art|hero.png')!);
    expect([png.width, png.height]).toEqual([32, 32]);

    const under = await runWith({ kind: 'sequence', tag: 'walk', dir: 'frames', out: '/tmp/export' }, { '/art/hero.ulo': heroSampleDocument() });
    expect(under.finished.out).toBe('/tmp/export/frames/hero_walk_001.png\n/tmp/export/frames/hero_walk_002.png');
    expect([...under.written.keys()]).toEqual(['/tmp/export|frames/hero_walk_001.png', '/tmp/export|frames/hero_walk_002.png']);
  });

  it('runs the saved recipes, all of them or those named, in order', async () => {
    const all = await runWith({}, { '/art/hero.ulo': heroSampleDocument() });
    expect(all.finished.out.split('\n')).toEqual([
      '/art/hero_walk.gif',
      '/art/sheets/hero_idle.png',
      '/art/sheets/hero_idle.json',
      '/art/sheets/hero_walk.png',
      '/art/sheets/hero_walk.json',
    ]);
    const named = await runWith({ recipes: ['walk'], kind: null }, { '/art/hero.ulo': heroSampleDocument() });
    expect(named.finished.out).toBe('/art/hero_walk.gif');
  });

  it('exports with the active palette variant', async () => {
    const document = framesDocument(1);
    document.palette.variants = [{ id: 'variant-night', name: 'night', colors: [null, null, packRgba(1, 2, 3)] }];
    document.palette.activeVariantId = 'variant-night';
    const { written } = await runWith({ kind: 'png' }, { '/art/night.ulo': document });
    // Pixel 1 of the first frame holds slot 2, which the variant turns to (1, 2, 3).
    expect([...fastPngRgba(written.get('/art|night.png')!).rgba.subarray(4, 8)]).toEqual([1, 2, 3, 255]);
  });

  it.each([
    ['a split the recipe does not know', { kind: 'png', split: 'frames' }, 'recipe.split must be one of none | tags | layers'],
    ['a psd with a scale', { kind: 'psd', scale: 2 }, 'psd writes the whole document as one file: drop tag / split / scale'],
    ['a recipe that is not saved', { recipes: ['a', 'walk'] }, "/art/hero.ulo: no recipe named 'a' (saved: walk, sheet)"],
    [
      'a split by layers with every layer hidden',
      { kind: 'png', split: 'layers', tag: 'fly' },
      "/art/hero.ulo [cli]: nothing to export (tag 'fly' not found — exporting every frame; document has no visible image layer — nothing to export)",
    ],
  ] as [string, Partial<BatchArgs>, string][])('fails with exit code 1 on %s, writing nothing', async (_, args, err) => {
    const document = heroSampleDocument();
    if (args.split === 'layers') document.layers.forEach((layer) => (layer.visible = false));
    const { finished, written } = await runWith(args, { '/art/hero.ulo': document });
    expect(finished).toEqual({ code: 1, out: '', err });
    expect(written.size).toBe(0);
  });

  it('refuses a plan whose outputs collide and a document without recipes', async () => {
    const twins = framesDocument(1);
    twins.layers.push({ id: 'twin', name: 'paint', visible: true, opacity: 1 });
    const collision = await runWith({ kind: 'png', split: 'layers' }, { '/art/twins.ulo': twins });
    expect(collision.finished.err).toBe('/art/twins.ulo [cli]: two outputs would land on twins_paint.png');
    const bare = await runWith({}, { '/art/bare.ulo': framesDocument(1) });
    expect(bare.finished.err).toBe(
      '/art/bare.ulo: no saved recipes — pass --kind png|gif|sequence|spritesheet|psd, or save a recipe in the app',
    );
  });

  it('writes PSD files from --kind psd and from saved psd recipes, which psd-tools reads', async () => {
    const adHoc = await runWith({ kind: 'psd' }, { '/art/hero.ulo': heroSampleDocument() });
    expect(adHoc.finished).toEqual({ code: 0, out: '/art/hero.psd', err: '' });
    // The whole animation: the shadow is one image throughout, the figure changes every step.
    const animation = psdToolsReading(adHoc.written.get('/art|hero.psd')!);
    expect(animation.layers.map((layer) => [layer.name, layer.children?.length ?? 0])).toEqual([
      ['shadow', 0],
      ['hero', 4],
    ]);
    expect(animation.resourceIds).toContain(4000);
    const document = heroSampleDocument();
    document.exports = [
      { name: 'layered', kind: 'psd', psdFrames: 'groups', dir: 'psd' },
      { name: 'still', kind: 'psd', psdFrames: 'current', template: '{title}_still' },
    ];
    const saved = await runWith({}, { '/art/hero.ulo': document });
    expect(saved.finished).toEqual({ code: 0, out: '/art/psd/hero.psd\n/art/hero_still.psd', err: '' });
    const groups = psdToolsReading(saved.written.get('/art|psd/hero.psd')!);
    expect(groups.layers.map((layer) => [layer.name, layer.visible])).toEqual([
      ['Frame 1', true],
      ['Frame 2', false],
      ['Frame 3', false],
      ['Frame 4', false],
    ]);
    const still = psdToolsReading(saved.written.get('/art|hero_still.psd')!);
    expect([still.layers.map((layer) => layer.name), still.resourceIds.includes(4000)]).toEqual([['shadow', 'hero'], false]);
  });

  it('writes only the image of a sprite sheet with --no-json', async () => {
    const { finished } = await runWith({ kind: 'spritesheet', json: false }, { '/art/hero.ulo': heroSampleDocument() });
    expect(finished).toEqual({ code: 0, out: '/art/hero.png', err: '' });
  });

  it('keeps the files of earlier documents when a later one fails, and stops there', async () => {
    const missing = await runWith({ kind: 'png', files: ['/art/hero.ulo', '/art/gone.ulo', '/art/other.ulo'] }, {
      '/art/hero.ulo': heroSampleDocument(),
      '/art/other.ulo': heroSampleDocument(),
    });
    expect(missing.finished).toEqual({ code: 1, out: '/art/hero.png', err: 'No such file or directory (os error 2)' });
    expect(missing.shell.calls.filter((call) => call.cmd === 'agent_read_ulo')).toHaveLength(2);

    const files = { '/art/hero.ulo': heroSampleDocument(), '/art/bad.ulo': '{"width": 0}', '/art/broken.ulo': '{' };
    const unreadable = await runWith({ kind: 'png', files: ['/art/hero.ulo', '/art/bad.ulo'] }, files);
    expect(unreadable.finished).toEqual({ code: 1, out: '/art/hero.png', err: '/art/bad.ulo: not a readable .ulo file' });
    const broken = await runWith({ kind: 'png', files: ['/art/broken.ulo'] }, files);
    expect(broken.finished.code).toBe(1);
    expect(broken.finished.err).toMatch(/JSON/);
  });
});

describe('long exports', () => {
  it('hands a GIF larger than one call to the host a piece at a time, and the pieces are the GIF', async () => {
    // Noise in 200 colours hardly compresses: 40 frames of 512 × 512 make a GIF of about 10 MB.
    const document = framesDocument(40, 512, 512);
    document.palette.colors = Array.from({ length: 200 }, (_, slot) => (slot === 0 ? 0 : packRgba(slot, 255 - slot, (slot * 7) & 255)));
    let state = 1;
    for (const cel of document.cels.values()) {
      cel.pixels = cel.pixels.map(() => {
        state = (Math.imul(state, 1103515245) + 12345) >>> 0;
        return 1 + ((state >>> 16) % 199);
      });
    }
    const shell = createFakeShell();
    const pieces: Uint8Array[] = [];
    let finished = { code: -1, out: '', err: '' };
    shell.reply('batch_args', { result: { ...noOptions, files: ['/art/noise.ulo'], kind: 'gif' } });
    shell.reply('agent_read_ulo', () => JSON.stringify(toDocumentFile(document)));
    shell.reply('batch_write_file_begin', ({ root, rel }) => (root === '/art' && rel === 'noise.gif' ? 3 : null));
    shell.reply('write_file_piece', ({ stream, data }) => void (stream === 3 && pieces.push((data as Uint8Array).slice())));
    shell.reply('write_file_end', ({ stream }) => (stream === 3 ? '/art/noise.gif' : null));
    shell.reply('batch_finish', (finish) => void (finished = finish as Run['finished']));
    setShellPort(shell);
    await runBatch();
    expect(finished).toEqual({ code: 0, out: '/art/noise.gif', err: '' });
    expect(pieces.length).toBeGreaterThan(1);
    const gif = joinedBytes(pieces);
    expect(firstDifference(gif, encodeGif(document))).toBeNull();
    expect(gifsicleInfo(gif)).toContain('40 images');
    expect(shell.calls.some((call) => call.cmd === 'batch_write_file')).toBe(false);
  });
});
