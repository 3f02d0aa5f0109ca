import { plainDraftInputs } from './plainDraftInputs';
import { describe, expect, it } from 'vitest';
import { ditherPatterns } from '../core/raster/ditherPatterns';
import { isoDraftCells, lassoDraftCells, polylineDraftCells, shapeDraftCells, type DraftCell, type DraftInputs } from './draftCells';

const inputs: DraftInputs = plainDraftInputs(8, 4, 'line', '#112233');
const wholeCanvas = { x: 0, y: 0, w: 8, h: 4 };
const drag = (x0: number, y0: number, x1: number, y1: number) => ({
  anchor: { x: x0, y: y0 },
  cursor: { x: x1, y: y1 },
  constrain: false,
  fromCenter: false,
});
const cellTexts = (cells: readonly DraftCell[]) =>
  cells.map((cell) => `${cell.x},${cell.y}${cell.color === '#112233' ? '' : ` ${cell.color}`}`).sort();

describe('the cells of shape drafts', () => {
  it('draws the line in the current colour and drops cells off a canvas that does not wrap', () => {
    expect(cellTexts(shapeDraftCells(inputs, drag(5, 1, 9, 1), wholeCanvas))).toEqual(['5,1', '6,1', '7,1']);
  });

  it('brings cells past an edge round on the axis the tile mode wraps', () => {
    const tiled = { ...inputs, tile: 'x' as const };
    expect(cellTexts(shapeDraftCells(tiled, drag(6, 1, 9, 1), wholeCanvas))).toEqual(['0,1', '1,1', '6,1', '7,1']);
    expect(cellTexts(shapeDraftCells(tiled, drag(1, 2, 1, 5), wholeCanvas))).toEqual(['1,2', '1,3']);
  });

  it('mirrors every cell through the document symmetry', () => {
    // A vertical axis between columns 3 and 4.
    const mirrored = { ...inputs, symmetry: { ax2: 8, by2: 4, mirrors: ['x' as const] } };
    expect(cellTexts(shapeDraftCells(mirrored, drag(0, 0, 1, 0), wholeCanvas))).toEqual(['0,0', '1,0', '6,0', '7,0']);
  });

  it('shows nothing without a colour or for a tool that draws no shape', () => {
    expect(shapeDraftCells({ ...inputs, currentColor: null }, drag(0, 0, 3, 0), wholeCanvas)).toEqual([]);
    expect(shapeDraftCells({ ...inputs, currentTool: 'pen' }, drag(0, 0, 3, 0), wholeCanvas)).toEqual([]);
  });

  it('dithers a filled shape with the background colour or nothing, then traces its outline', () => {
    const tile = ditherPatterns.get('d12')!;
    const filled = { ...inputs, currentTool: 'rect-fill', shapeDither: { tile, bg: 'transparent' } };
    const half = shapeDraftCells(filled, drag(0, 0, 3, 1), wholeCanvas);
    expect(half).toHaveLength(4);
    const withBackground = shapeDraftCells({ ...filled, shapeDither: { tile, bg: '#ffffff' } }, drag(0, 0, 3, 1), wholeCanvas);
    expect(withBackground.filter((cell) => cell.color === '#ffffff')).toHaveLength(4);
    const outlined = shapeDraftCells({ ...filled, shapeOutline: '#abcdef' }, drag(0, 0, 3, 2), wholeCanvas);
    // The outline comes after the fill, so it is what the cell ends up showing.
    const last = new Map(outlined.map((cell) => [`${cell.x},${cell.y}`, cell.color]));
    expect([...last].filter(([, color]) => color === '#abcdef').map(([key]) => key).sort()).toEqual(
      ['0,0', '1,0', '2,0', '3,0', '0,1', '3,1', '0,2', '1,2', '2,2', '3,2'].sort(),
    );
    expect(last.get('1,1')).not.toBe('#abcdef');
  });

  it('snaps the polyline segment like a line', () => {
    const snapping = { ...inputs, currentTool: 'polyline', isoSnap: { mode: 'auto' as const, pattern: '2', degrees: 12 } };
    const segment = { anchor: { x: 0, y: 0 }, cursor: { x: 4, y: 1 }, constrain: false };
    // The 4:1 stair: four across, then one down.
    expect(cellTexts(polylineDraftCells(snapping, segment, wholeCanvas))).toEqual(['0,0', '1,0', '2,0', '3,0', '4,1']);
    expect(cellTexts(polylineDraftCells({ ...snapping, isoSnap: null }, segment, wholeCanvas))).not.toEqual(
      cellTexts(polylineDraftCells(snapping, segment, wholeCanvas)),
    );
  });
});

describe('the cells of iso and lasso drafts', () => {
  const iso = { ...inputs, width: 32, height: 32, currentTool: 'isoShape' };
  const base = { key: 'tab:32x32', anchor: { x: 10, y: 20 }, cursor: { x: 10, y: 16 }, height: null, releaseY: 20 };

  it('draws the solid as a wireframe in the current colour when the colour has no faces', () => {
    const cells = isoDraftCells(iso, base);
    expect(cells.length).toBeGreaterThan(0);
    expect(new Set(cells.map((cell) => cell.color))).toEqual(new Set(['#112233']));
  });

  it('takes face colours from the ramp, and the edge colour on lines when edges are on', () => {
    const faces = { top: '#aaaaaa', left: '#bbbbbb', right: '#cccccc' };
    const shaded = isoDraftCells({ ...iso, isoFaces: faces }, { ...base, height: 4 });
    expect(new Set(shaded.map((cell) => cell.color))).toEqual(new Set(['#aaaaaa', '#bbbbbb', '#cccccc']));
    const edged = isoDraftCells({ ...iso, isoFaces: faces, isoEdges: '#000000' }, { ...base, height: 4 });
    expect(new Set(edged.map((cell) => cell.color))).toEqual(new Set(['#aaaaaa', '#bbbbbb', '#cccccc', '#000000']));
  });

  it('draws nothing for a ratio the tool cannot draw', () => {
    expect(isoDraftCells({ ...iso, isoRatio: { ratioW: 2, ratioH: 2 } }, base)).toEqual([]);
  });

  it('fills the lasso with the segment to the pointer while vertices are clicked', () => {
    const lasso = { points: [{ x: 0, y: 0 }, { x: 3, y: 0 }], cursor: { x: 3, y: 3 }, clickMode: true, constrain: false, straight: false };
    const clicked = lassoDraftCells(inputs, lasso, '#112233');
    expect(clicked.some((cell) => cell.x === 3 && cell.y === 3)).toBe(true);
    const freehand = lassoDraftCells(inputs, { ...lasso, clickMode: false }, '#112233');
    expect(cellTexts(freehand)).toEqual(['0,0', '1,0', '2,0', '3,0']);
  });
});
