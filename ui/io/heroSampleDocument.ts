import { celKey } from '../core/document/cel';
import { parseHexColor } from '../core/document/color';
import type { Document } from '../core/document/document';
import { validateExportRecipe } from '../core/document/exportRecipeValidation';
import type { ExportRecipe } from '../core/document/exportRecipe';
import { tagColors } from '../core/document/frameTag';

/*
 * The sample document the repository ships as samples/hero.ulo, for the README's batch examples
 * and the tests: a 16 × 16 figure walking in four frames, with a translucent shadow on a layer
 * of its own, two tags, a slice and two saved recipes.
 */

const width = 16;
const height = 16;

/** Outline, skin, tunic, boots, and a shadow of partial alpha. */
const colours = ['#1a1c2c', '#f4b41b', '#3b5dc9', '#5d275d', '#00000060'];
const [outline, skin, tunic, boots, shadow] = [1, 2, 3, 4, 5];

function drawRect(pixels: Uint8Array, x: number, y: number, w: number, h: number, slot: number): void {
  for (let row = y; row < y + h; row++) pixels.fill(slot, row * width + x, row * width + x + w);
}

/** The figure in step `step` of 4: 0 and 1 stand (breathing), 2 and 3 stride. */
function figure(step: number): Uint8Array {
  const pixels = new Uint8Array(width * height);
  const bob = step === 1 ? 1 : 0;
  drawRect(pixels, 5, 1 + bob, 6, 6, outline);
  drawRect(pixels, 6, 2 + bob, 4, 4, skin);
  drawRect(pixels, 4, 7 + bob, 8, 5 - bob, tunic);
  const stride = step === 2 ? [4, 9] : step === 3 ? [6, 7] : [5, 8];
  for (const x of stride) drawRect(pixels, x, 12, 3, 3, boots);
  return pixels;
}

function shadowPixels(): Uint8Array {
  const pixels = new Uint8Array(width * height);
  drawRect(pixels, 4, 14, 8, 2, shadow);
  return pixels;
}

function recipe(value: Record<string, unknown>): ExportRecipe {
  const validated = validateExportRecipe(value);
  if (!validated.ok) throw new Error(validated.error);
  return validated.recipe;
}

export function heroSampleDocument(): Document {
  const frames = [1, 2, 3, 4].map((n) => ({ id: `frame-${n}`, durationMs: n <= 2 ? 200 : 120 }));
  const cels: Document['cels'] = new Map();
  // The shadow never changes: its four cels share one image.
  const shadowImage = shadowPixels();
  frames.forEach((frame, step) => {
    const shadowCel = { layerId: 'layer-shadow', frameId: frame.id, imageId: 'image-shadow', pixels: shadowImage };
    cels.set(celKey('layer-shadow', frame.id), shadowCel);
    const heroCel = { layerId: 'layer-hero', frameId: frame.id, imageId: `image-hero-${step}`, pixels: figure(step) };
    cels.set(celKey('layer-hero', frame.id), heroCel);
  });
  return {
    width,
    height,
    palette: { colors: [0, ...colours.map(parseHexColor)] },
    layers: [
      { id: 'layer-shadow', name: 'shadow', visible: true, opacity: 1 },
      { id: 'layer-hero', name: 'hero', visible: true, opacity: 1 },
    ],
    frames,
    cels,
    deformers: [],
    tweens: [],
    tags: [
      { id: 'tag-idle', name: 'idle', fromFrameId: 'frame-1', toFrameId: 'frame-2', direction: 'pingpong', color: tagColors[0] },
      { id: 'tag-walk', name: 'walk', fromFrameId: 'frame-3', toFrameId: 'frame-4', direction: 'forward', color: tagColors[1] },
    ],
    ramps: [],
    slices: [{ id: 'slice-head', name: 'head', x: 5, y: 1, w: 6, h: 6, export: true }],
    selections: [],
    terrains: [],
    clips: [],
    meta: { role: 'character', perspective: 'side' },
    exports: [
      recipe({ name: 'walk', kind: 'gif', tag: 'walk', scale: 4 }),
      recipe({ name: 'sheet', kind: 'spritesheet', split: 'tags', dir: 'sheets', sheet: { spacing: 1 } }),
    ],
  };
}
