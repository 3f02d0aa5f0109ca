import { describe, expect, it } from 'vitest';
import { cel, fixtureDocument, frame, layer } from '../document/documentFixtures';
import { celKey } from '../document/cel';
import { History } from '../document/history';
import { toDocumentFile } from '../document/toDocumentFile';
import { executeOp } from './executeOp';
import type { Op } from './op';

/** A 2 × 2 picture of one layer "ink" over one frame, its palette holding red. */
function drawingHistory(): History {
  return new History(
    fixtureDocument({
      palette: { colors: [0, 0xff0000ff] },
      layers: [layer('ink')],
      frames: [frame('f1')],
      cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', Uint8Array.of(1, 0, 0, 1))]]),
    }),
  );
}

const long = (length: number) => 'n'.repeat(length);

describe('texts in ops are held to their limits before anything runs', () => {
  it.each<[string, Op, string]>([
    ['a layer name of 20 MB', { op: 'renameLayer', layerId: 'ink', name: long(20_000_000) }, 'name too long (20000000 characters, max 256)'],
    ['a layer name one past the limit', { op: 'addLayer', name: long(257) }, 'name too long (257 characters, max 256)'],
    ['an id', { op: 'deleteLayer', layerId: long(300) }, 'layerId too long (300 characters, max 256)'],
    ['a colour inside a pixel', { op: 'drawPixels', layerId: 'ink', pixels: [{ x: 0, y: 0, color: '#ff0000' }, { x: 1, y: 0, color: long(999) }] }, 'pixels[1].color too long (999 characters, max 256)'],
    ['a text to stamp', { op: 'drawText', layerId: 'ink', text: long(32_769), font: 'k4x6', x: 0, y: 0, color: '#ff0000' }, 'text too long (32769 characters, max 32768)'],
    ['a tag name', { op: 'addTag', name: long(257), fromFrameId: 'f1', toFrameId: 'f1' }, 'name too long (257 characters, max 256)'],
  ])('%s is refused with the limit, and the document stays as it was', (_case, op, error) => {
    const history = drawingHistory();
    const before = JSON.stringify(toDocumentFile(history.doc));
    expect(executeOp(history, op)).toEqual({ ok: false, error });
    expect(JSON.stringify(toDocumentFile(history.doc))).toBe(before);
    expect(history.revision).toBe(0);
  });

  it('takes texts at their limits', () => {
    const history = drawingHistory();
    expect(executeOp(history, { op: 'renameLayer', layerId: 'ink', name: long(256) })).toMatchObject({ ok: true });
    const stamped = executeOp(history, { op: 'drawText', layerId: 'ink', text: ' '.repeat(32_768), font: 'k4x6', x: 0, y: 0, color: '#ff0000' });
    expect(stamped).toMatchObject({ ok: true });
  });
});
