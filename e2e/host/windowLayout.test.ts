import { expect, test } from '@playwright/test';
import { execFileSync } from 'node:child_process';
import { editorWindowTitle, WebDriverSession } from './webDriverSession';

/** A region of the window as the page lays it out, with the colours it paints. */
interface Region {
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
  background: string;
  /** The colour of its right, left, top or bottom border, where it has one. */
  borders: { side: 'right' | 'left' | 'top' | 'bottom'; color: string }[];
}

type Rgb = [number, number, number];

function parseRgb(css: string): Rgb {
  const [r, g, b] = (/rgba?\((\d+), (\d+), (\d+)/.exec(css) ?? []).slice(1).map(Number);
  return [r, g, b];
}

/** What the X server shows of the window, as RGBA rows. */
function windowPicture(): { width: number; pixel: (x: number, y: number) => Rgb } {
  const info = execFileSync('xwininfo', ['-name', editorWindowTitle], { encoding: 'utf8' });
  const id = /Window id: (0x[0-9a-f]+)/.exec(info)![1];
  const width = Number(/Width: (\d+)/.exec(info)![1]);
  const shown = execFileSync('import', ['-window', id, '-depth', '8', 'rgba:-'], { maxBuffer: 64 << 20 });
  return {
    width,
    pixel: (x, y) => {
      const offset = (y * width + x) * 4;
      return [shown[offset], shown[offset + 1], shown[offset + 2]];
    },
  };
}

/** The colour most pixels of a rectangle show: its background, whatever text or marks lie on it. */
function commonColor(pixel: (x: number, y: number) => Rgb, x0: number, y0: number, x1: number, y1: number): Rgb {
  const counts = new Map<string, number>();
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const key = pixel(x, y).join();
      counts.set(key, (counts.get(key) ?? 0) + 1);
    }
  }
  const [best] = [...counts].sort((a, b) => b[1] - a[1])[0];
  return best.split(',').map(Number) as Rgb;
}

function expectClose(shown: Rgb, expected: Rgb, what: string): void {
  const off = Math.max(...shown.map((value, i) => Math.abs(value - expected[i])));
  expect(off, `${what}: shown ${shown.join()} for ${expected.join()}`).toBeLessThanOrEqual(6);
}

test('the window shows the editor’s layout: every region where the page puts it, in its own colours', async () => {
  const editor = await WebDriverSession.start([], { env: { LANG: 'C.UTF-8', LANGUAGE: '', LC_ALL: '' } });
  try {
    const regions = await editor.run<Region[]>(`
      while (!document.querySelector('[data-editor-root]')) await new Promise((resolve) => setTimeout(resolve, 50));
      await document.fonts.ready;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const found = {
        menubar: '[data-slot=menubar]',
        tabs: '[role=tablist]',
        options: '[data-slot=tool-options]',
        toolbox: '[data-slot=toolbox]',
        stage: '[data-slot=stage]',
        panels: '[data-slot=panels]',
        timeline: '[data-slot=timeline]',
        status: 'footer',
      };
      return Object.entries(found).map(([name, selector]) => {
        const element = document.querySelector(selector);
        const box = element.getBoundingClientRect();
        const style = getComputedStyle(element);
        const borders = ['right', 'left', 'top', 'bottom']
          .filter((side) => parseFloat(style.getPropertyValue('border-' + side + '-width')) >= 1)
          .map((side) => ({ side, color: style.getPropertyValue('border-' + side + '-color') }));
        return { name, x: box.x, y: box.y, width: box.width, height: box.height, background: style.backgroundColor, borders };
      });`);
    const region = new Map(regions.map((entry) => [entry.name, entry]));
    const at = (name: string) => region.get(name)!;

    // The grid: menu bar, tab strip and tool options across the top, the rail and the panel column
    // beside the stage, the timeline under the stage, the status bar across the foot of 800 × 600.
    expect(at('menubar')).toMatchObject({ x: 0, y: 0, width: 800, height: 32 });
    expect(at('tabs')).toMatchObject({ x: 0, y: 32, width: 800, height: 36 });
    expect(at('options')).toMatchObject({ x: 0, y: 68, width: 800, height: 40 });
    expect(at('toolbox')).toMatchObject({ x: 0, y: 108, width: 52 });
    expect(at('stage')).toMatchObject({ x: 52, y: 108, width: 500 });
    expect(at('panels')).toMatchObject({ x: 552, y: 108, width: 248, height: 600 - 26 - 108 });
    expect(at('timeline')).toMatchObject({ x: 0, y: at('stage').y + at('stage').height, width: 552 });
    expect(at('timeline').height).toBeGreaterThanOrEqual(110);
    expect(at('status')).toMatchObject({ x: 0, y: 574, width: 800, height: 26 });

    // What the display shows, region by region: each region's inside in its background colour,
    // each of its borders in the border colour.
    const { pixel } = windowPicture();
    for (const { name, x, y, width, height, background, borders } of regions) {
      const [left, top, right, bottom] = [Math.round(x), Math.round(y), Math.round(x + width), Math.round(y + height)];
      expectClose(commonColor(pixel, left + 3, top + 3, right - 3, bottom - 3), parseRgb(background), `${name} inside`);
      for (const { side, color } of borders) {
        const line = {
          right: [right - 1, top + 3, right, bottom - 3],
          left: [left, top + 3, left + 1, bottom - 3],
          top: [left + 3, top, right - 3, top + 1],
          bottom: [left + 3, bottom - 1, right - 3, bottom],
        }[side];
        expectClose(commonColor(pixel, line[0], line[1], line[2], line[3]), parseRgb(color), `${name} ${side} border`);
      }
    }
    // The regions are told apart: the tab strip is not the colour of the bars around it.
    expect(at('tabs').background).not.toBe(at('menubar').background);
  } finally {
    await editor.close();
  }
});
