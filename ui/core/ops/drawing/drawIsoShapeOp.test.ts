import { describe, expect, it } from 'vitest';
import { getCel } from '../../document/cel';
import { fixtureDocument, layer } from '../../document/documentFixtures';
import { History } from '../../document/history';
import { executeOp } from '../executeOp';

const width = 20;
const height = 14;
/** Slots: 1 red, 2 green, 3 blue, 4 white, 5 yellow. */
const colors = [0, 0xff0000ff, 0x00ff00ff, 0x0000ffff, 0xffffffff, 0xffff00ff];
const faces = { top: '#00ff00', left: '#0000ff', right: '#ffffff' };
/** The 2:1 cube w 8, d 8, h 4 whose front, lowest corner is (8, 12). */
const cube = { shape: 'cube', x: 8, y: 12, ratio: [2, 1], size: { w: 8, d: 8, h: 4 } };

function drawIsoShape(fields: Record<string, unknown>) {
  const history = new History(fixtureDocument({ width, height, palette: { colors }, layers: [layer('ink')] }));
  const result = executeOp(history, { op: 'drawIsoShape', layerId: 'ink', color: '#ff0000', ...fields });
  const pixels = getCel(history.doc, 'ink', 'f1')?.pixels ?? new Uint8Array(width * height);
  return { result, pixels, history, at: (x: number, y: number) => pixels[y * width + x] };
}

describe('drawIsoShape', () => {
  it('fills the cube’s faces within its documented extent', () => {
    const { result, pixels } = drawIsoShape({ ...cube, faces });
    expect(result.ok).toBe(true);
    const painted = [...pixels.keys()].filter((at) => pixels[at] !== 0);
    const columns = painted.map((at) => at % width);
    const rows = painted.map((at) => Math.floor(at / width));
    expect([Math.min(...columns), Math.max(...columns), Math.min(...rows), Math.max(...rows)]).toEqual([0, 16, 0, 12]);
    expect(painted.filter((at) => at >= 12 * width).map((at) => at % width)).toEqual([8, 9]);
  });

  // Probes: the top's centre, inside the left face, inside the right face, the front bend, the lowest corner.
  it.each([
    ['a one-colour wireframe without faces', {}, [0, 0, 0, 1, 1]],
    ['faces in their own colours', { faces }, [2, 3, 4, 4, 4]],
    ['faces with the edges drawn over them', { faces, edges: '#ffff00' }, [2, 3, 4, 5, 5]],
  ])('draws %s', (_case, fields, slots) => {
    const { at } = drawIsoShape({ ...cube, ...fields });
    expect([at(8, 4), at(4, 9), at(12, 9), at(8, 10), at(8, 12)]).toEqual(slots);
  });

  it('judges a cone’s top colour by the palette policy although a cone draws no top', () => {
    const cone = { shape: 'cone', x: 8, y: 12, ratio: [2, 1], size: { dia: 8, h: 6 }, palette: 'reject' };
    const refused = drawIsoShape({ ...cone, faces: { ...faces, top: '#123456' } });
    expect(refused.result).toEqual({ ok: false, error: 'color #123456 is not in the palette (palette policy: reject)' });
    expect(getCel(refused.history.doc, 'ink', 'f1')).toBeUndefined();
    expect(refused.history.doc.palette.colors).toEqual(colors);

    const drawn = drawIsoShape({ ...cone, faces });
    expect(drawn.result.ok).toBe(true);
    expect(drawn.at(7, 4)).toBe(3);
    expect(drawn.at(8, 4)).toBe(4);
    expect(drawn.pixels.includes(2)).toBe(false);
  });

  it.each([
    ['its faces cover the whole canvas', { faces }, width * height],
    ['only its wireframe passes far off the canvas', {}, 0],
  ])('clips a solid reaching far past the canvas, where %s', (_case, fields, changed) => {
    const huge = { shape: 'cube', x: 10, y: 70000, ratio: [2, 1], size: { w: 65536, d: 65536, h: 65536 } };
    const { result, pixels } = drawIsoShape({ ...huge, ...fields });
    expect(result).toEqual({ ok: true, changed });
    if (changed > 0) expect(new Set(pixels)).toEqual(new Set([2]));
  });

  it.each([
    [{ ...cube, shape: 'pyramid', faces: null }, "faces must be {top, left, right} (omit it for a 1-color wireframe in 'color')"],
    [{ ...cube, faces: ['#ff0000'] }, "faces must be {top, left, right} (omit it for a 1-color wireframe in 'color')"],
    [{ ...cube, faces: { ...faces, front: '#ff0000' } }, "unknown faces key 'front'. Accepted: top, left, right"],
    [{ ...cube, faces: { top: '#ff0000', left: '#ff0000' } }, 'faces.right must be a color string (hex or transparent)'],
    [{ ...cube, faces: { ...faces, top: 1 } }, 'faces.top must be a color string (hex or transparent)'],
    [{ ...cube, faces, edges: 3 }, 'edges must be a color string (hex or transparent)'],
    [{ ...cube, edges: '#ff0000' }, 'edges needs faces \u2014 for a plain wireframe pass color without faces'],
    [{ ...cube, shape: 'pyramid' }, 'unknown iso shape: pyramid (expected cube | cylinder | cone)'],
    [{ ...cube, shape: { toString: 'x' } }, 'unknown iso shape: {"toString":"x"} (expected cube | cylinder | cone)'],
    [{ ...cube, shape: 'cylinder', size: { dia: 8, h: 4 }, chamfer: 0 }, 'chamfer is only for cube (cylinder is already round)'],
    [{ ...cube, size: { w: 7, d: 8, h: 4 } }, 'w must be a multiple of 2 (ratio 2:1)'],
    [{ ...cube, color: '#123456', palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
    [{ ...cube, faces: { ...faces, left: '#123456' }, palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
    [{ ...cube, faces, edges: '#123456', palette: 'reject' }, 'color #123456 is not in the palette (palette policy: reject)'],
  ])('refuses %j, leaving nothing behind', (fields, error) => {
    const { result, history } = drawIsoShape(fields);
    expect(result).toEqual({ ok: false, error });
    expect(getCel(history.doc, 'ink', 'f1')).toBeUndefined();
    expect(history.doc.palette.colors).toEqual(colors);
    expect(history.revision).toBe(0);
  });
});
