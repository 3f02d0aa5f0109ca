import { describe, expect, it, vi } from 'vitest';
import { celKey } from '../core/document/cel';
import { cel, layer } from '../core/document/documentFixtures';
import type { Document } from '../core/document/document';
import { validateExportRecipe } from '../core/document/exportRecipeValidation';
import type { ExportRecipe } from '../core/document/exportRecipe';
import { flattenFrameIndices } from '../core/raster/flattenFrameIndices';
import { encodeExportOutput } from './encodeExportOutput';
import { framePixels, framesDocument } from './exportFixtures';
import { fastPngRgba, omggifFrames } from './independentImageReaders';
import { planExportRecipe } from './planExportRecipe';
import { readPsdFile } from './psdLibrary';
import type { SheetFrameJson, SpriteSheetJson } from './spriteSheetJson';

// Big buffers and outside readers: on a busy machine these take longer than the default limit.
vi.setConfig({ testTimeout: 30_000 });

function recipe(value: Record<string, unknown>): ExportRecipe {
  const validated = validateExportRecipe({ name: 'r', ...value });
  if (!validated.ok) throw new Error(validated.error);
  return validated.recipe;
}

function paths(document: Document, value: Record<string, unknown>, title = 'hero'): string[] {
  return planExportRecipe(document, recipe(value), { title }).entries.map((entry) => entry.path);
}

/** Twelve frames tagged: "run" over f1..f12 of a 12-frame document, "jump" over f3..f4. */
function taggedDocument(): Document {
  const document = framesDocument(12);
  document.tags = [
    { id: 'tag-run', name: 'run', fromFrameId: 'f12', toFrameId: 'f1', direction: 'forward', color: '#6E7074' },
    { id: 'tag-jump', name: 'jump', fromFrameId: 'f3', toFrameId: 'f4', direction: 'forward', color: '#8C7A5B' },
  ];
  return document;
}

/** Two more layers over the paint layer: "Layer 1" twice, the second inside a group. */
function layeredDocument(): Document {
  const document = framesDocument(2);
  document.layers.push(layer('a', { name: 'Layer 1' }), layer('g', { kind: 'group', name: 'group' }), layer('b', { name: 'Layer 1', parentId: 'g' }));
  for (const id of ['a', 'b']) document.cels.set(celKey(id, 'f1'), cel(id, 'f1', new Uint8Array(12).fill(id === 'a' ? 1 : 3)));
  return document;
}

describe('planExportRecipe', () => {
  it('names single files from the title, the tag and the folder', () => {
    const document = taggedDocument();
    expect(paths(document, { kind: 'png' })).toEqual(['hero.png']);
    expect(paths(document, { kind: 'png', dir: 'out/sprites' })).toEqual(['out/sprites/hero.png']);
    expect(paths(document, { kind: 'gif', tag: 'jump', scale: 2 })).toEqual(['hero_jump.gif']);
    expect(paths(document, { kind: 'png', template: '{frame0}' })).toEqual(['untitled.png']);
    expect(paths(document, { kind: 'png' }, 'my--hero')).toEqual(['my-hero.png']);
    expect(paths(document, { kind: 'png' }, '//')).toEqual(['untitled.png']);
  });

  it('numbers sequences by the unit frame count', () => {
    const run = paths(taggedDocument(), { kind: 'sequence', tag: 'run' });
    expect([run.length, run[0], run[11]]).toEqual([12, 'hero_run_001.png', 'hero_run_012.png']);
    expect(paths(framesDocument(3), { kind: 'sequence', template: '{frame0}' })).toEqual(['000.png', '001.png', '002.png']);
    const long = paths(framesDocument(1200, 1, 1), { kind: 'sequence' });
    expect([long[0], long[1199]]).toEqual(['hero_0001.png', 'hero_1200.png']);
  });

  it('splits by tags, or warns and exports every frame when there are none', () => {
    expect(paths(taggedDocument(), { kind: 'gif', split: 'tags' })).toEqual(['hero_run.gif', 'hero_jump.gif']);
    const tagless = planExportRecipe(framesDocument(3), recipe({ kind: 'gif', split: 'tags' }), { title: 'hero' });
    expect(tagless.entries.map((entry) => entry.path)).toEqual(['hero.gif']);
    expect(tagless.warnings).toEqual(['document has no tags — exporting every frame as one unit']);
  });

  it('warns once about a tag that does not exist and exports every frame', () => {
    const plan = planExportRecipe(framesDocument(3), recipe({ kind: 'sequence', tag: 'fly' }), { title: 'hero' });
    expect(plan.entries).toHaveLength(3);
    expect(plan.warnings).toEqual(["tag 'fly' not found — exporting every frame"]);
  });

  it('splits by visible layers, each alone, and reports two layers of one name as a collision', () => {
    const document = layeredDocument();
    const plan = planExportRecipe(document, recipe({ kind: 'png', split: 'layers' }), { title: 'hero' });
    expect(plan.entries.map((entry) => entry.path)).toEqual(['hero_paint.png', 'hero_Layer 1.png', 'hero_Layer 1.png']);
    expect(plan.collision).toBe('hero_Layer 1.png');
    expect(plan.warnings).toEqual(['two outputs would land on the same path: hero_Layer 1.png']);
    // The layer inside the group renders alone, its group still shown.
    const inside = plan.entries[2].render();
    expect(inside.kind === 'png' && [...inside.rgba.subarray(4, 8)]).toEqual([30, 60, 220, 255]);
    const onlyPaint = plan.entries[0].render();
    expect(onlyPaint.kind === 'png' && [...onlyPaint.rgba.subarray(4, 8)]).toEqual([20, 180, 60, 255]);
  });

  it('has no entries when no image layer is visible', () => {
    const document = layeredDocument();
    document.layers.forEach((candidate) => (candidate.visible = candidate.kind === 'group'));
    const plan = planExportRecipe(document, recipe({ kind: 'png', split: 'layers' }), { title: 'hero' });
    expect(plan).toMatchObject({ entries: [], units: 0, collision: null, warnings: ['document has no visible image layer — nothing to export'] });
  });

  it('renders PNG and GIF entries from the unit frames at the recipe scale', () => {
    const document = taggedDocument();
    const [png] = planExportRecipe(document, recipe({ kind: 'png', tag: 'jump', scale: 2 }), { title: 'hero' }).entries;
    const image = fastPngRgba(encodeExportOutput(png.render()));
    expect([image.width, image.height]).toEqual([8, 6]);
    const [gif] = planExportRecipe(document, recipe({ kind: 'gif', tag: 'jump' }), { title: 'hero' }).entries;
    const output = gif.render();
    expect(output.kind).toBe('bytes');
    expect(omggifFrames(encodeExportOutput(output)).frames).toHaveLength(2);
    expect(flattenFrameIndices(document, 'f3')).toEqual(framePixels(2, 4, 3));
  });

  it('builds a sprite sheet once for its image and its description, whose cells match the frames exported alone', () => {
    const document = framesDocument(10, 16, 16);
    const sheetPlan = planExportRecipe(document, recipe({ kind: 'spritesheet', scale: 2, sheet: { spacing: 1 } }), {
      title: 'hero',
      appVersion: '0.19.0',
    });
    expect(sheetPlan.entries.map((entry) => entry.path)).toEqual(['hero.png', 'hero.json']);
    const [imageEntry, jsonEntry] = sheetPlan.entries;
    const sheet = fastPngRgba(encodeExportOutput(imageEntry.render()));
    expect([sheet.width, sheet.height]).toEqual([133, 100]);
    const jsonOutput = jsonEntry.render();
    if (jsonOutput.kind !== 'text') throw new Error('the description is text');
    expect(jsonOutput.text).toContain('\n  "meta": {\n');
    const json = JSON.parse(jsonOutput.text) as SpriteSheetJson;
    expect(json.meta.image).toBe('hero.png');
    const frames = planExportRecipe(document, recipe({ kind: 'sequence', scale: 2 }), { title: 'hero' }).entries;
    Object.values(json.frames as Record<string, SheetFrameJson>).forEach(({ frame: rect }, position) => {
      const own = fastPngRgba(encodeExportOutput(frames[position].render()));
      const cropped = new Uint8Array(rect.w * rect.h * 4);
      for (let y = 0; y < rect.h; y++) {
        cropped.set(sheet.rgba.subarray(((rect.y + y) * sheet.width + rect.x) * 4, ((rect.y + y) * sheet.width + rect.x + rect.w) * 4), y * rect.w * 4);
      }
      expect(cropped).toEqual(own.rgba);
    });
    expect(planExportRecipe(document, recipe({ kind: 'spritesheet', writeJson: false }), { title: 'hero' }).entries).toHaveLength(1);
  });

  it('plans one PSD file of the whole animation by default, and warns about unknown parts', () => {
    const plan = planExportRecipe(framesDocument(2), recipe({ kind: 'psd', parts: { arm: 'bake' } }), { title: 'hero' });
    expect(plan.entries.map((entry) => entry.path)).toEqual(['hero.psd']);
    expect(plan.warnings).toEqual(["part 'arm' not found — its setting is ignored"]);
    const output = plan.entries[0].render();
    if (output.kind !== 'bytes') throw new Error(`expected bytes, got ${output.kind}`);
    const read = readPsdFile(output.bytes, { skipThumbnail: true });
    // Two different frames of one layer: a group with one layer per image, and the timeline.
    expect(read.children?.map((layer) => [layer.name, layer.children?.map((child) => child.name)])).toEqual([
      ['paint', ['paint 1', 'paint 2']],
    ]);
    expect(read.imageResources?.animations?.frames).toHaveLength(2);
    const groups = planExportRecipe(framesDocument(2), recipe({ kind: 'psd', psdFrames: 'groups' }), { title: 'hero' });
    const grouped = groups.entries[0].render();
    if (grouped.kind !== 'bytes') throw new Error(`expected bytes, got ${grouped.kind}`);
    expect(readPsdFile(grouped.bytes, { skipThumbnail: true }).children?.map((layer) => layer.name)).toEqual(['Frame 1', 'Frame 2']);
  });
});
