import { expect, test, type Page } from '@playwright/test';
import { plainDraftInputs } from '../ui/stage/plainDraftInputs';
import type { BenchScene } from '../ui/stage/stageTestBench';
import type { StageTestWindow } from './stageCanvas';
import { startEditor } from './startEditor';

/*
 * The painter's steps with inputs the editor cannot produce yet (drafts, onion skins, brushes,
 * underlays): each scene is painted into a plain canvas, lower layer then upper layer, and read
 * back pixel by pixel. Values in a scene that the page must build are written as
 * {bytes: [...]} (an RGBA buffer), {cells: [...]} (a set of "x,y" keys) or {picture: {...}} (a
 * canvas filled with one colour).
 */

type Json = unknown;

async function paint(page: Page, scene: Json): Promise<void> {
  await page.evaluate((described) => {
    const build = (value: unknown): unknown => {
      if (Array.isArray(value)) return value.map(build);
      if (value === null || typeof value !== 'object') return value;
      const record = value as Record<string, unknown>;
      if ('bytes' in record) return Uint8Array.from(record.bytes as number[]);
      if ('cells' in record) return new Set(record.cells as string[]);
      if ('picture' in record) {
        const { width, height, color } = record.picture as { width: number; height: number; color: string };
        const canvas = document.createElement('canvas');
        canvas.width = width;
        canvas.height = height;
        const ctx = canvas.getContext('2d')!;
        ctx.fillStyle = color;
        ctx.fillRect(0, 0, width, height);
        return canvas;
      }
      return Object.fromEntries(Object.entries(record).map(([key, inner]) => [key, build(inner)]));
    };
    (window as unknown as StageTestWindow).__uloTest.stageBench.paintScene(build(described) as BenchScene);
  }, scene);
}

function pixel(page: Page, x: number, y: number): Promise<number[]> {
  return page.evaluate(([px, py]) => (window as unknown as StageTestWindow).__uloTest.stageBench.scenePixel(px, py), [x, y] as const);
}

/** An RGBA buffer of a w × h picture, transparent but for the given pixels. */
function picture(width: number, height: number, pixels: [number, number, number[]][] = []): { bytes: number[] } {
  const bytes = new Array<number>(width * height * 4).fill(0);
  for (const [x, y, rgba] of pixels) bytes.splice((y * width + x) * 4, 4, ...rgba);
  return { bytes };
}

/** Translucent colours come back from a canvas rounded: channels within a few steps count as equal. */
function expectNear(found: number[], wanted: number[]): void {
  expect(found).toHaveLength(4);
  found.forEach((channel, i) => expect(Math.abs(channel - wanted[i]), `channel ${i} of ${found}`).toBeLessThanOrEqual(3));
}

const red = [255, 0, 0, 255];
const clear = [0, 0, 0, 0];

test.beforeEach(async ({ page }) => {
  await startEditor(page);
});

test.describe('the picture and what lies under and over it', () => {
  test('a composite or onion frame of the wrong size (the canvas just changed) draws nothing', async ({ page }) => {
    const errors: string[] = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await paint(page, {
      width: 4,
      height: 4,
      pixelSize: 4,
      base: {
        composite: picture(3, 3, [[0, 0, red]]),
        onion: { before: [picture(2, 2)], after: [], beforeColor: '#3f5896ff', afterColor: '#d6584eff', position: 'front' },
      },
    });
    expect(await pixel(page, 1, 1)).toEqual(clear);
    expect(errors).toEqual([]);
  });

  test('onion skins in front tint an opaque pixel; behind it, it hides them', async ({ page }) => {
    const composite = picture(4, 1, [[0, 0, red]]);
    const before = picture(4, 1, [
      [0, 0, [0, 0, 255, 255]],
      [1, 0, [0, 0, 255, 255]],
    ]);
    const onion = { before: [before], after: [], beforeColor: '#00ff0080', afterColor: '#000000ff' };
    await paint(page, { width: 4, height: 1, pixelSize: 4, base: { composite, onion: { ...onion, position: 'behind' } } });
    expect(await pixel(page, 1, 1)).toEqual(red);
    expect(await pixel(page, 5, 1)).toEqual([0, 255, 0, 128]);
    await paint(page, { width: 4, height: 1, pixelSize: 4, base: { composite, onion: { ...onion, position: 'front' } } });
    expect(await pixel(page, 1, 1)).toEqual([127, 128, 0, 255]);
  });

  test('frames farther from the active one are fainter: 0.55 of the alpha per step', async ({ page }) => {
    const frame = picture(1, 1, [[0, 0, red]]);
    const empty = picture(1, 1);
    const onion = { after: [], beforeColor: '#0000ffc8', afterColor: '#000000ff', position: 'behind' };
    await paint(page, { width: 1, height: 1, pixelSize: 2, base: { composite: empty, onion: { ...onion, before: [empty, frame] } } });
    // 200 × 0.55 = 110.
    expect(await pixel(page, 0, 0)).toEqual([0, 0, 255, 110]);
  });

  test('the part underlay shows at 30 %, a greyed reference underlay in grey', async ({ page }) => {
    await paint(page, {
      width: 4,
      height: 4,
      pixelSize: 4,
      base: { partUnderlay: { source: { picture: { width: 1, height: 1, color: '#ff0000' } }, x: 2, y: 1 } },
    });
    expect(await pixel(page, 9, 5)).toEqual([255, 0, 0, 77]);
    expect(await pixel(page, 5, 5)).toEqual(clear);
    await paint(page, {
      width: 4,
      height: 4,
      pixelSize: 4,
      base: {
        underlay: {
          source: { picture: { width: 2, height: 2, color: '#ff0000' } },
          rect: { x: 0, y: 0, w: 4, h: 4 },
          rot: 1,
          flipH: true,
          flipV: false,
          opacity: 1,
          above: false,
          desaturate: true,
        },
      },
    });
    expect(await pixel(page, 8, 8)).toEqual([76, 76, 76, 255]);
  });
});

test.describe('the mounted stage', () => {
  /** Mounts the stage over a 4 × 4 document at zoom 8 with one frame before the active one, opaque at one cell. */
  function mountWithOnionCell(page: Page, cell: number): Promise<void> {
    return page.evaluate((at) => {
      const frame = new Uint8Array(4 * 4 * 4);
      frame[at * 4 + 3] = 255;
      const before = [frame];
      (window as unknown as StageTestWindow).__uloTest.stageBench.mountStage({
        pixels: () => new Uint8Array(4 * 4 * 4),
        canvasSize: { width: 4, height: 4 },
        pixelSize: 8,
        currentTool: 'pen',
        showGrid: false,
        onionPrev: () => before,
      });
    }, cell);
  }

  /** The alpha of the stage's lower layer at the centre of cell (x, 0). */
  function shownAlpha(page: Page, x: number): Promise<number> {
    return page.evaluate((column) => {
      const canvas = document.querySelector<HTMLCanvasElement>('[data-stage-bench] [data-stage-layer=base]')!;
      return canvas.getContext('2d')!.getImageData(column * 8 + 4, 4, 1, 1).data[3];
    }, x);
  }

  test('shows the new neighbouring frame once the frames change, not the one it showed before', async ({ page }) => {
    await mountWithOnionCell(page, 0);
    // The before colour #3f589652 at full strength for the nearest frame.
    await expect.poll(() => shownAlpha(page, 0)).toBe(0x52);
    expect(await shownAlpha(page, 1)).toBe(0);
    await mountWithOnionCell(page, 1);
    await expect.poll(() => shownAlpha(page, 1)).toBe(0x52);
    expect(await shownAlpha(page, 0)).toBe(0);
  });

  test('floating pixels dragged past the left edge show their outside part at 35 % over the stage', async ({ page }) => {
    await page.evaluate(() => {
      (window as unknown as StageTestWindow).__uloTest.stageBench.mountStage({
        pixels: () => new Uint8Array(4 * 4 * 4),
        canvasSize: { width: 4, height: 4 },
        pixelSize: 8,
        currentTool: 'move',
        showGrid: false,
        floating: { x: -1, y: 1, width: 2, height: 1, pixels: [['#ff0000', '#00ff00']] },
      });
    });
    /** The RGBA of a stage layer of the mounted stage at the centre of cell (x, y). */
    const shown = (layer: string, x: number, y: number) =>
      page.evaluate(
        ([name, cx, cy]) => {
          const bench = document.querySelector('[data-stage-bench]')!;
          const sheet = bench.querySelector('[data-stage-canvas]')!;
          const origin = sheet.getBoundingClientRect();
          const style = getComputedStyle(sheet);
          const px = origin.left + parseFloat(style.borderLeftWidth) + cx * 8 + 4;
          const py = origin.top + parseFloat(style.borderTopWidth) + cy * 8 + 4;
          const canvas = bench.querySelector<HTMLCanvasElement>(`[data-stage-layer=${name}]`)!;
          const box = canvas.getBoundingClientRect();
          return [...canvas.getContext('2d')!.getImageData(Math.floor(px - box.left), Math.floor(py - box.top), 1, 1).data];
        },
        [layer, x, y] as const,
      );
    await expect.poll(() => shown('overflow', -1, 1)).toEqual([255, 0, 0, 89]);
    expect(await shown('live', 0, 1)).toEqual([0, 255, 0, 255]);
    // The part on the canvas is not drawn again over the stage.
    expect((await shown('overflow', 0, 1))[3]).toBe(0);
  });
});

test.describe('drafts of the drawing tools', () => {
  const inputs = (tool: string, extra: Json = {}) => ({ ...plainDraftInputs(8, 8, tool, '#ff0000'), ...(extra as object) });
  const scene = (tool: string, drafts: Json, extra: Json = {}, gradient: Json = null) => ({
    width: 8,
    height: 8,
    pixelSize: 4,
    drafts,
    base: { drafts: { inputs: inputs(tool, extra), gradient, selection: null } },
  });

  test('a rectangle being dragged shows its outline cells in the current colour', async ({ page }) => {
    const shape = { anchor: { x: 1, y: 1 }, cursor: { x: 4, y: 3 }, constrain: false, fromCenter: false };
    await paint(page, scene('rect', { shape }));
    expect(await pixel(page, 1 * 4 + 2, 1 * 4 + 2)).toEqual(red);
    expect(await pixel(page, 4 * 4 + 2, 3 * 4 + 2)).toEqual(red);
    expect(await pixel(page, 2 * 4 + 2, 2 * 4 + 2)).toEqual(clear);
    // Without a colour the draft shows nothing.
    await paint(page, scene('rect', { shape }, { currentColor: null }));
    expect(await pixel(page, 1 * 4 + 2, 1 * 4 + 2)).toEqual(clear);
  });

  test('a select lasso shows its polygon at half strength in dark ink, and its clicked vertices', async ({ page }) => {
    const lasso = {
      points: [
        { x: 0, y: 0 },
        { x: 6, y: 0 },
        { x: 6, y: 6 },
      ],
      cursor: { x: 0, y: 6 },
      clickMode: true,
      constrain: false,
      straight: false,
    };
    await paint(page, scene('select-lasso', { lasso }));
    // A cell well inside: #14141A at 50 %.
    expect(await pixel(page, 4 * 4 + 2, 2 * 4 + 2)).toEqual([20, 20, 26, 128]);
    // The vertex mark at (6, 6) is white in the middle.
    expect(await pixel(page, 6 * 4 + 2, 6 * 4 + 2)).toEqual([255, 255, 255, 255]);
  });

  test('a gradient draft fills the canvas band by band and draws its axis', async ({ page }) => {
    const gradient = { anchor: { x: 0, y: 4 }, cursor: { x: 7, y: 4 }, constrain: false };
    await paint(page, scene('gradient', { gradient }, {}, { colors: ['#0000ff', '#00ff00'], bands: true }));
    expect(await pixel(page, 2, 2)).toEqual([0, 0, 255, 255]);
    expect(await pixel(page, 7 * 4 + 2, 2)).toEqual([0, 255, 0, 255]);
    // The axis joins the cell centres in the accent colour (on a pixel edge, so over two rows).
    const axis = await pixel(page, 3 * 4 + 2, 4 * 4 + 2);
    expect(axis[0]).toBeGreaterThan(30);
    expect(await pixel(page, 3 * 4 + 2, 4 * 4)).toEqual([0, 0, 255, 255]);
  });

  test('an iso solid shows in its face colours; an unsupported ratio shows nothing', async ({ page }) => {
    const iso = { key: 'k', anchor: { x: 3, y: 6 }, cursor: { x: 3, y: 2 }, height: null, releaseY: 6 };
    const faces = { top: '#ff0000', left: '#00ff00', right: '#0000ff' };
    await paint(page, scene('isoShape', { iso }, { isoFaces: faces }));
    const colours = new Set<string>();
    for (let y = 0; y < 8; y++) for (let x = 0; x < 8; x++) colours.add((await pixel(page, x * 4 + 2, y * 4 + 2)).join());
    expect(colours).toContain('255,0,0,255');
    await paint(page, scene('isoShape', { iso }, { isoFaces: faces, isoRatio: { ratioW: 2, ratioH: 2 } }));
    for (let y = 0; y < 8; y++) for (let x = 0; x < 8; x++) expect(await pixel(page, x * 4 + 2, y * 4 + 2)).toEqual(clear);
  });
});

test.describe('guides, axes and slices', () => {
  test('base grid, terrain block and iso guide lines in their colours', async ({ page }) => {
    await paint(page, {
      width: 16,
      height: 16,
      pixelSize: 4,
      base: {
        guides: {
          pixelGridColor: null,
          baseGrid: { lines: [{ x0: 8, y0: 0, x1: 8, y1: 16 }], color: '#ff0000' },
          terrainBases: [{ tile: 1, baseX: 1, baseY: 1 }],
          terrainColor: '#00ff00',
          isoGuide: { lines: [{ x0: 0, y0: 12, x1: 16, y1: 12 }], color: '#0000ff' },
        },
      },
    });
    // The vertical base line at x = 8 covers screen column 32; the iso line lies on a pixel edge.
    expect(await pixel(page, 32, 20)).toEqual(red);
    expect(await pixel(page, 31, 20)).toEqual(clear);
    expect(await pixel(page, 4, 6)).toEqual([0, 255, 0, 255]);
    expect((await pixel(page, 20, 47))[2]).toBeGreaterThan(0);
  });

  test('a mirror axis is an accent line over a white halo', async ({ page }) => {
    await paint(page, {
      width: 8,
      height: 8,
      pixelSize: 4,
      base: { symmetry: { ax2: 8, by2: 8, mirrors: ['x'] } },
    });
    // The axis runs along x = 16; the 1 px accent line is blended over the halo on both columns.
    const [left, right, outside] = [await pixel(page, 15, 10), await pixel(page, 16, 10), await pixel(page, 18, 10)];
    for (const column of [left, right]) {
      expect(column[3]).toBeGreaterThan(200);
      expect(column[2]).toBeGreaterThan(column[0]);
    }
    expect(outside).toEqual(clear);
  });

  test('a slice near the top gets its name below it; the selected one is framed in the accent', async ({ page }) => {
    const slice = (y: number) => ({ id: 'slice-1', name: 'WWW', x: 2, y, w: 4, h: 2, export: true });
    const labelInk = async (top: number, bottom: number) => {
      let count = 0;
      for (let y = top; y < bottom; y++) for (let x = 18; x < 40; x++) if ((await pixel(page, x, y))[3] > 0) count++;
      return count;
    };
    const shot = (y: number) => ({
      width: 16,
      height: 16,
      pixelSize: 8,
      base: { slices: { slices: [slice(y)], selectedId: 'slice-1', withHandles: false } },
    });
    await paint(page, shot(1));
    // Top edge at 8 px: a baseline 4 px above it would sit at 4, less than 11, so the name goes below.
    expect(await labelInk(0, 7)).toBe(0);
    expect(await labelInk(26, 37)).toBeGreaterThan(0);
    // The top edge runs along y = 8.5, 2 px wide: row 8 is wholly accent.
    expect(await pixel(page, 30, 8)).toEqual([94, 120, 180, 255]);
    await paint(page, shot(4));
    expect(await labelInk(20, 28)).toBeGreaterThan(0);
  });
});

test.describe('what follows the pointer and what moves by itself', () => {
  const hover = { x: 2, y: 2, offsetX: 0, offsetY: 0 };
  const live = (extra: Json) => ({ width: 6, height: 6, pixelSize: 8, live: extra });

  test('a one-cell pen with a colour shows only its half-strength fill; the eraser its outline', async ({ page }) => {
    await paint(page, live({ tool: 'pen', currentColor: '#ff0000', brushStamp: [{ x: 0, y: 0 }], hover }));
    expect(await pixel(page, 20, 20)).toEqual([255, 0, 0, 128]);
    expect(await pixel(page, 16, 20)).toEqual([255, 0, 0, 128]);
    await paint(page, live({ tool: 'eraser', currentColor: '#ff0000', brushStamp: [{ x: 0, y: 0 }], hover }));
    expect(await pixel(page, 20, 20)).toEqual(clear);
    expect(await pixel(page, 16, 20)).toEqual([20, 20, 26, 255]);
    // A bigger pen shows its fill and outline; a stroke under way hides the pen's outline.
    const stamp = [
      { x: 0, y: 0 },
      { x: 1, y: 0 },
    ];
    await paint(page, live({ tool: 'pen', currentColor: '#ff0000', brushStamp: stamp, hover }));
    expect(await pixel(page, 16, 20)).toEqual([20, 20, 26, 255]);
    await paint(page, { ...live({ tool: 'pen', currentColor: '#ff0000', brushStamp: stamp, hover }), drafts: { stroking: true } });
    expect(await pixel(page, 16, 20)).toEqual(clear);
  });

  test('the text preview follows the pointer at 60 %', async ({ page }) => {
    await paint(page, live({ tool: 'text', currentColor: '#0000ff', textPreview: { points: [{ x: 1, y: 0 }], height: 8 }, hover }));
    expect(await pixel(page, 3 * 8 + 4, 2 * 8 + 4)).toEqual([0, 0, 255, 153]);
    expect(await pixel(page, 2 * 8 + 4, 2 * 8 + 4)).toEqual(clear);
  });

  test('used colours blink red then white, outlined solid below zoom 4 and dashed from 4', async ({ page }) => {
    const usage = (pixelSize: number, now: number, blink = true) => ({
      width: 6,
      height: 6,
      pixelSize,
      live: { colorUsage: { cells: ['2,2'] }, now, blink },
    });
    await paint(page, usage(8, 100));
    expect(await pixel(page, 20, 20)).toEqual([214, 88, 78, 255]);
    await paint(page, usage(8, 1100));
    expect(await pixel(page, 20, 20)).toEqual([255, 255, 255, 255]);
    await paint(page, usage(8, 500));
    expect(await pixel(page, 20, 20)).toEqual(clear);
    await paint(page, usage(8, 100, false));
    expect(await pixel(page, 20, 20)).toEqual(clear);
    // The outline along the cell's top edge: dashes of 4, white then red.
    expect(await pixel(page, 17, 16)).toEqual([255, 255, 255, 255]);
    expect(await pixel(page, 21, 16)).toEqual([214, 88, 78, 255]);
    await paint(page, usage(3, 500));
    expect(await pixel(page, 7, 6)).toEqual([214, 88, 78, 255]);
  });

  test('the selection is tinted and outlined in marching ants, red after a refusal', async ({ page }) => {
    const selection = (phase: number, whiff: boolean) => ({
      width: 6,
      height: 6,
      pixelSize: 8,
      live: { selection: { cells: ['2,2', '3,2'] }, selectionLook: { phase, whiff, shift: 0 } },
    });
    await paint(page, selection(0, false));
    expectNear(await pixel(page, 20, 20), [63, 88, 150, 51]);
    const top = [await pixel(page, 17, 16), await pixel(page, 21, 16)];
    await paint(page, selection(4, false));
    // Four pixels on, white and dark have swapped places.
    expect([await pixel(page, 17, 16), await pixel(page, 21, 16)]).toEqual([top[1], top[0]]);
    await paint(page, selection(0, true));
    expectNear(await pixel(page, 20, 20), [214, 88, 78, 56]);
  });

  test('a selection being dragged out is lightly filled', async ({ page }) => {
    await paint(page, {
      width: 6,
      height: 6,
      pixelSize: 8,
      drafts: {
        selectionDrag: {
          kind: 'rect',
          mode: 'new',
          start: { x: 1, y: 1 },
          current: { x: 3, y: 3 },
          constrain: false,
          fromCenter: false,
        },
      },
    });
    expectNear(await pixel(page, 20, 20), [63, 88, 150, 38]);
    expect(await pixel(page, 40, 40)).toEqual(clear);
  });

  test('floating pixels past the edge come round on the axis the tile mode wraps', async ({ page }) => {
    const floating = { x: -1, y: 1, width: 2, height: 1, pixels: [['#ff0000', '#00ff00']] };
    await paint(page, live({ floating }));
    expect(await pixel(page, 4, 12)).toEqual([0, 255, 0, 255]);
    expect(await pixel(page, 5 * 8 + 4, 12)).toEqual(clear);
    await paint(page, live({ floating, tile: 'x' }));
    expect(await pixel(page, 5 * 8 + 4, 12)).toEqual(red);
  });
});
