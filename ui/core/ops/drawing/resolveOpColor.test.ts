import { describe, expect, it } from 'vitest';
import { celKey, getCel } from '../../document/cel';
import { cel, fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { toDocumentFile } from '../../document/toDocumentFile';
import { executeOp } from '../executeOp';

/** A 2 × 2 picture on layer "ink" over slot 2, with red in slot 1. */
function inkHistory(): History {
  return new History(
    fixtureDocument({
      palette: { colors: [0, 0xff0000ff, 0x0000ffff] },
      layers: [layer('ink')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(2, 2, 2, 2))]]),
    }),
  );
}

function drawPixel(history: History, color: unknown, palette?: string) {
  return executeOp(history, { op: 'drawPixels', layerId: 'ink', palette, pixels: [{ x: 0, y: 0, color }] });
}

describe('colour texts of drawing ops', () => {
  it.each(['nope-123', '#zzzzzz', ' #ff0000', '#ff0000 ', '#fff', '#12345', '#1234567', 'red'])(
    'refuses %j, naming it, under every policy',
    (color) => {
      for (const palette of ['add', 'snap', 'reject']) {
        const history = inkHistory();
        const before = JSON.stringify(toDocumentFile(history.doc));
        expect(drawPixel(history, color, palette)).toEqual({
          ok: false,
          error: `color must be a color string (hex or transparent), got: ${color}`,
        });
        expect(JSON.stringify(toDocumentFile(history.doc))).toBe(before);
      }
    },
  );

  it.each<[unknown, number]>([
    ['#FF0000', 1],
    ['ff0000', 1],
    ['#ff0000ff', 1],
    ['transparent', 0],
    ['', 0],
    ['#ff000000', 0],
    [undefined, 0],
  ])('paints %j as slot %i', (color, slot) => {
    const history = inkHistory();
    expect(drawPixel(history, color)).toMatchObject({ ok: true });
    expect(getCel(history.doc, 'ink', 'f1')?.pixels[0]).toBe(slot);
    expect(history.doc.palette.colors).toHaveLength(3);
  });
});
