import { describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, layer } from '../core/document/documentFixtures';
import type { FrameTag } from '../core/document/frameTag';
import { framesDocument } from './exportFixtures';
import { renderFrameImage } from './renderFrameImage';
import { buildSpriteSheet, sheetLayout, type SpriteSheetOptions } from './spriteSheet';
import type { SheetFrameJson } from './spriteSheetJson';

// Big buffers and outside readers: on a busy machine these take longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

const named = (options: Partial<SpriteSheetOptions> = {}): SpriteSheetOptions => ({ imageFileName: 'hero.png', ...options });

/** The w × h RGBA rectangle at (x, y) of an image `width` pixels wide. */
function crop(rgba: Uint8Array, width: number, rect: { x: number; y: number; w: number; h: number }): Uint8Array {
  const out = new Uint8Array(rect.w * rect.h * 4);
  for (let y = 0; y < rect.h; y++) out.set(rgba.subarray(((rect.y + y) * width + rect.x) * 4, ((rect.y + y) * width + rect.x + rect.w) * 4), y * rect.w * 4);
  return out;
}

function tag(name: string, from: string, to: string): FrameTag {
  return { id: `tag-${name}`, name, fromFrameId: from, toFrameId: to, direction: 'pingpong', color: '#6E7074' };
}

describe('sprite sheets', () => {
  it('lays 10 frames of 16 × 16 at scale 2 with spacing 1 into 4 columns and 3 rows', () => {
    const document = framesDocument(10, 16, 16);
    const sheet = buildSpriteSheet(document, named({ spacing: 1, scale: 2 }));
    expect(sheet).toMatchObject({ frames: 10, cells: 10, columns: 4, rows: 3, width: 133, height: 100, cellW: 32, cellH: 32 });
    const frames = sheet.json.frames as Record<string, SheetFrameJson>;
    expect(frames['9'].frame).toEqual({ x: 34, y: 67, w: 32, h: 32 });
    for (const [position, entry] of Object.entries(frames)) {
      expect(crop(sheet.rgba, sheet.width, entry.frame)).toEqual(renderFrameImage(document, `f${Number(position) + 1}`, 2).rgba);
    }
    // Spacing and the unused cells stay transparent black.
    expect(crop(sheet.rgba, sheet.width, { x: 0, y: 0, w: 133, h: 1 }).every((byte) => byte === 0)).toBe(true);
    expect(crop(sheet.rgba, sheet.width, { x: 67, y: 67, w: 66, h: 33 }).every((byte) => byte === 0)).toBe(true);
  });

  it.each([
    ['maxWidth 100 with cells of 32 and spacing 2', { wrap: { kind: 'maxWidth', maxWidth: 100 }, spacing: 2 }, 5, 2],
    ['a maxWidth below one cell', { wrap: { kind: 'maxWidth', maxWidth: 10 } }, 5, 1],
    ['3 columns', { wrap: { kind: 'columns', columns: 3 } }, 5, 3],
    ['more columns than cells', { wrap: { kind: 'columns', columns: 9 } }, 5, 5],
    ['hstrip', { layout: 'hstrip' }, 5, 5],
    ['vstrip', { layout: 'vstrip' }, 5, 1],
    ['auto over 5 cells', {}, 5, 3],
  ] as const)('%s gives the right columns', (_, options, frames, columns) => {
    const layout = sheetLayout(framesDocument(frames, 16, 16), named({ scale: 2, ...options }));
    expect(layout.columns).toBe(columns);
    expect(layout.rows).toBe(Math.ceil(frames / columns));
  });

  it('merges frames whose cels are linked, keeping one entry per frame', () => {
    const document = framesDocument(8, 4, 3);
    const [even, odd] = [document.cels.get('paint:f1')!, document.cels.get('paint:f2')!];
    document.frames.forEach((frame, k) => document.cels.set(celKey('paint', frame.id), { ...(k % 2 ? odd : even), frameId: frame.id }));
    const sheet = buildSpriteSheet(document, named({ mergeDuplicates: true, listType: 'array' }));
    expect([sheet.cells, sheet.frames]).toEqual([2, 8]);
    const entries = sheet.json.frames as ({ filename: string } & SheetFrameJson)[];
    expect(entries.map((entry) => entry.filename)).toEqual(['0', '1', '2', '3', '4', '5', '6', '7']);
    expect(new Set([0, 2, 4, 6].map((k) => JSON.stringify(entries[k].frame))).size).toBe(1);
    expect(entries[1].frame).not.toEqual(entries[0].frame);
    // A hidden layer with its own cels still tells frames apart.
    document.layers.push(layer('ghost', { visible: false }));
    document.cels.set(celKey('ghost', 'f3'), cel('ghost', 'f3', new Uint8Array(12)));
    expect(sheetLayout(document, named({ mergeDuplicates: true })).cells).toBe(3);
  });

  it('gives an empty sheet for no frames', () => {
    const sheet = buildSpriteSheet(framesDocument(3), named({ frameIds: ['nope'] }));
    expect([sheet.width, sheet.height, sheet.cells, sheet.rgba.length]).toEqual([0, 0, 0, 0]);
    expect(sheet.json.frames).toEqual({});
    expect(buildSpriteSheet(framesDocument(3), named({ frameIds: [], listType: 'array' })).json.frames).toEqual([]);
  });

  it('describes frames, tags and slices in the order readers expect', () => {
    const document = framesDocument(6, 4, 3, 80);
    document.tags = [tag('run', 'f5', 'f3'), tag('none', 'f1', 'f1'), tag('broken', 'f2', 'gone')];
    document.slices = [
      { id: 's1', name: 'corner', x: -4, y: -4, w: 8, h: 8, export: false },
      { id: 's2', name: 'outside', x: 9, y: 9, w: 2, h: 2, export: true },
    ];
    const sheet = buildSpriteSheet(document, named({ frameIds: ['f4', 'f5', 'f4'], scale: 2, appVersion: '0.19.0' }));
    expect(sheet.skippedSlices).toEqual(['outside']);
    expect(JSON.stringify(sheet.json)).toBe(
      JSON.stringify({
        frames: Object.fromEntries(
          [0, 1, 2].map((position) => [
            String(position),
            {
              frame: { x: (position % 2) * 8, y: Math.floor(position / 2) * 6, w: 8, h: 6 },
              rotated: false,
              trimmed: false,
              spriteSourceSize: { x: 0, y: 0, w: 8, h: 6 },
              sourceSize: { w: 8, h: 6 },
              duration: 80,
            },
          ]),
        ),
        meta: {
          app: 'uloeditor',
          version: '0.19.0',
          image: 'hero.png',
          format: 'RGBA8888',
          size: { w: 16, h: 12 },
          scale: '2',
          // f4 counts at its last position 2, f5 at 1; f3 is not exported.
          frameTags: [{ name: 'run', from: 1, to: 2, direction: 'pingpong', color: '#6E7074ff' }],
          slices: [{ name: 'corner', keys: [{ frame: 0, bounds: { x: 0, y: 0, w: 8, h: 6 } }] }],
        },
      }),
    );
  });
});
