import { describe, expect, it } from 'vitest';
import { celKey } from '../../document/cel';
import { cel, fixtureDocument, layer, part, placing } from '../../document/documentFixtures';
import type { Document } from '../../document/document';
import { History } from '../../document/history';
import { importClip } from './importClip';

/** A one-row source whose one layer paints slots 1..n of its palette, one pixel each. */
function sourceWithColors(colors: number[]): Document {
  const pixels = Uint8Array.from(colors, (_, index) => index + 1);
  return fixtureDocument({
    width: colors.length,
    height: 1,
    palette: { colors: [0, ...colors] },
    layers: [layer('ink')],
    cels: new Map([[celKey('ink', 'f1'), cel('ink', 'f1', pixels)]]),
  });
}

/** Opaque colours that no palette of these tests holds: 0x10RRGG ff. */
const freshColors = (count: number) => Array.from({ length: count }, (_, index) => ((0x10 << 24) | ((index + 1) << 8) | 0xff) >>> 0);

describe('importClip', () => {
  it('numbers the name past the parts the document has, and a blank name becomes "Part"', () => {
    const target = fixtureDocument({ layers: [layer('bg')], clips: [{ ...part('a'), name: 'Part' }, { ...part('b'), name: 'Part 2' }] });
    for (const given of ['Part', '   ']) {
      const result = importClip(target, sourceWithColors([0xff0000ff]), { containerClipId: null, name: given });
      expect(result.ok && result.name).toBe('Part 3');
    }
  });

  it('refuses a full palette with the number of colours missing, and with nearest maps those to the nearest colours', () => {
    const palette = [0, ...Array.from({ length: 249 }, (_, index) => (((index + 1) << 24) | 0xff) >>> 0)];
    const target = fixtureDocument({ palette: { colors: palette }, layers: [layer('bg')] });
    expect(palette).toHaveLength(250);
    const source = sourceWithColors(freshColors(10));

    expect(importClip(target, source, { containerClipId: null, name: 'x' })).toEqual({ ok: false, reason: 'paletteFull', missing: 4 });
    expect(target.palette.colors).toHaveLength(250);

    const result = importClip(target, source, { containerClipId: null, name: 'x', nearest: true });
    if (!result.ok) throw new Error('refused');
    expect(result.addedColors).toBe(6);
    const history = new History(target);
    history.apply(result.command);
    expect(history.doc.palette.colors).toHaveLength(256);
    const imported = history.doc.clips.find((clip) => clip.id === result.clipId)!;
    const slots = Array.from(imported.cels.get(celKey('ink', 'f1'))!.pixels);
    expect(slots.slice(0, 6)).toEqual([250, 251, 252, 253, 254, 255]);
    // The last four colours (0x10 07..0a ff) are nearest to the appended 0x10 06 ff.
    expect(slots.slice(6)).toEqual([255, 255, 255, 255]);
  });

  it('reuses exact colours and adds an instance layer above the given layer, as one undo step', () => {
    const target = fixtureDocument({ palette: { colors: [0, 0xff0000ff] }, layers: [layer('bg'), layer('top')] });
    const result = importClip(target, sourceWithColors([0xff0000ff, 0x00ff00ff]), { containerClipId: null, name: 'Leaf', aboveLayerId: 'bg' });
    if (!result.ok) throw new Error('refused');
    const history = new History(target);
    history.apply(result.command);
    expect(history.doc.palette.colors).toEqual([0, 0xff0000ff, 0x00ff00ff]);
    expect(history.doc.layers.map((each) => each.id)).toEqual(['bg', result.layerId, 'top']);
    history.undo();
    expect(history.doc.layers.map((each) => each.id)).toEqual(['bg', 'top']);
    expect(history.doc.clips).toEqual([]);
    expect(history.doc.palette.colors).toEqual([0, 0xff0000ff]);
  });

  it('imports into a container part, with the parts the source places, and one undo removes all of it', () => {
    const target = fixtureDocument({ layers: [placing('use', 'clip-box')], clips: [part('clip-box', [layer('inside')])] });
    const source = fixtureDocument({ layers: [placing('s', 'clip-inner')], clips: [part('clip-inner'), part('clip-unused')] });
    expect(importClip(target, source, { containerClipId: 'clip-gone', name: 'x' })).toEqual({ ok: false, reason: 'unknownContainer' });

    const result = importClip(target, source, { containerClipId: 'clip-box', name: 'Nest' });
    if (!result.ok) throw new Error('refused');
    const history = new History(target);
    history.apply(result.command);
    expect(history.doc.clips).toHaveLength(3);
    expect(history.doc.clips[0].layers.map((each) => each.id)).toEqual(['inside', result.layerId]);
    expect(history.doc.layers.map((each) => each.id)).toEqual(['use']);
    history.undo();
    expect(history.doc.clips.map((clip) => clip.id)).toEqual(['clip-box']);
    expect(history.doc.clips[0].layers.map((each) => each.id)).toEqual(['inside']);
  });
});
