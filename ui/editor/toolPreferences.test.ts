import { describe, expect, it } from 'vitest';
import { createMemoryStorage } from './memoryStorage';
import { readToolPreferences, toolPreferenceKeys, writeToolPreference } from './toolPreferences';

const defaults = {
  brushes: { pen: { kind: 'round', size: 1 }, eraser: { kind: 'round', size: 1 } },
  customBrushes: [],
  fillSampleAllLayers: false,
  moveScope: 'auto',
  wandContiguous: true,
  wandSampleAllLayers: false,
  pixelPerfect: false,
  isoShapeKind: 'cube',
  isoShapeEdges: false,
  shapeOutline: false,
  isoShapeChamfer: 0,
  lassoFillMode: 'freehand',
  lassoSelectMode: 'freehand',
  inks: { inks: { pen: 'solid', fill: 'solid', shape: 'solid' }, pattern: 'd12', ditherBg: 'transparent', shadeDir: 'darker' },
  gradientOpts: { source: 'fgbg', bands: false, reverse: false },
};

describe('tool preferences', () => {
  it('keeps fifteen entries under "uloeditor:" keys', () => {
    const keys = [...toolPreferenceKeys.values()];
    expect(new Set(keys).size).toBe(15);
    expect(keys.every((key) => key.startsWith('uloeditor:'))).toBe(true);
  });

  it('gives every default without entries, and without a storage the page may use', () => {
    expect(readToolPreferences(createMemoryStorage())).toEqual(defaults);
    expect(readToolPreferences(createMemoryStorage({}, true))).toEqual(defaults);
    expect(readToolPreferences(null)).toEqual(defaults);
  });

  it('repairs what is stored', () => {
    const storage = createMemoryStorage({
      'uloeditor:brushes': '{"pen":{"kind":"round","size":100}}',
      'uloeditor:customBrushes': 'not json',
      'uloeditor:wandContiguous': 'true',
      'uloeditor:pixelPerfect': '1',
      'uloeditor:moveScope': 'layer',
      'uloeditor:isoShapeKind': 'cone',
      'uloeditor:isoShapeChamfer': '65',
      'uloeditor:lassoFillMode': 'polygon',
      'uloeditor:inks': '{"fill":"shade"}',
      'uloeditor:gradient': '{"source":"ramp","bands":"yes","reverse":true}',
    });
    expect(readToolPreferences(storage)).toEqual({
      ...defaults,
      brushes: { pen: { kind: 'round', size: 64 }, eraser: { kind: 'round', size: 1 } },
      wandContiguous: false,
      pixelPerfect: true,
      isoShapeKind: 'cone',
      lassoFillMode: 'polygon',
      gradientOpts: { source: 'ramp', bands: false, reverse: true },
    });
  });

  it.each([
    ['12', 12],
    ['64', 64],
    ['2.5', 0],
    ['-1', 0],
    ['x', 0],
  ])('reads a chamfer of %j as %d', (stored, chamfer) => {
    expect(readToolPreferences(createMemoryStorage({ 'uloeditor:isoShapeChamfer': stored })).isoShapeChamfer).toBe(chamfer);
  });

  it('writes each preference in its stored form and reads it back', () => {
    const storage = createMemoryStorage();
    writeToolPreference(storage, 'pixelPerfect', true);
    writeToolPreference(storage, 'wandContiguous', false);
    writeToolPreference(storage, 'isoShapeChamfer', 7);
    writeToolPreference(storage, 'moveScope', 'all');
    writeToolPreference(storage, 'brushes', { pen: { kind: 'custom', brushId: 'b', mode: 'mask' }, eraser: { kind: 'square', size: 3 } });
    expect(Object.fromEntries(storage.entries)).toEqual({
      'uloeditor:pixelPerfect': '1',
      'uloeditor:wandContiguous': '0',
      'uloeditor:isoShapeChamfer': '7',
      'uloeditor:moveScope': 'all',
      'uloeditor:brushes': '{"pen":{"kind":"custom","brushId":"b","mode":"mask"},"eraser":{"kind":"square","size":3}}',
    });
    expect(readToolPreferences(storage)).toMatchObject({ pixelPerfect: true, wandContiguous: false, isoShapeChamfer: 7, moveScope: 'all' });
  });

  it('drops a write the storage refuses', () => {
    expect(() => writeToolPreference(createMemoryStorage({}, true), 'pixelPerfect', true)).not.toThrow();
  });
});
